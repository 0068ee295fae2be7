/*
 * Fills GData's static bags and tables by hand, so that bag tests run on a known inventory. The
 * Add functions append an owned entry, write a table row, or do both; those that append return the
 * entry's index, which a test can compare with the list BagLogic::Indexes() reads back from
 * UI_Bag2. BagScreen adds the layouts and steps the engine until the screen has loaded. Because
 * the data is static, the fixtures clear it before and after each test.
 */
#pragma once

// A player's owned cards, equipment and items for the bag screen's tests, with the table rows they need.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "res/RMSPreLoadMgr.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/bag/UI_EqMachining.h"
#include "ui/frame/UI_FilterSortCommon.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bag_test {

// Each bag has its own index range, so an index also tells its bag: the third weapon gets 2002.
// The ranges are 1000 wide, so a 1001st card would get 2000, the index of the first weapon.
constexpr std::int32_t kCharOrder = 1000;
constexpr std::int32_t kWeaponOrder = 2000;
constexpr std::int32_t kArmorOrder = 3000;
constexpr std::int32_t kItemOrder = 4000;

struct CharRow {
    std::uint16_t cardId = 0;
    std::uint8_t occu = 0;
    std::uint8_t rare = 3;
    std::uint8_t wpType = 10;
    // With 0, AddChar() stores cardId as the row's npcID.
    std::uint16_t npc = 0;
    std::uint8_t canSell = 0;
    std::uint8_t race = 0;
};

inline void Text(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

// Adds the card's row (first time) and an owned card; returns its card index.
inline std::int32_t AddChar(const CharRow& c, std::uint32_t sn = 0, std::uint16_t level = 1, std::uint8_t rank = 0,
                            bool lock = false) {
    // Only the first CharRow of a card id counts. A second call with another rare adds a card but
    // leaves the row as it was, unlike AddWeapon() and AddArmor(), which write theirs on each
    // call.
    if (!GData::mBattleCharDic.count(c.cardId)) {
        TBattleCharData row{};
        row.charID = c.cardId;
        row.npcID = c.npc ? c.npc : c.cardId;
        row.occuType = c.occu;
        row.rareVal = c.rare;
        row.wpType = c.wpType;
        row.canSell = c.canSell;
        row.race = c.race;
        GData::mBattleCharDic[c.cardId] = row;
    }
    TCharacterData card{};
    card.CardID = c.cardId;
    // An sn of 0 asks for the bag size plus one, so the first card gets 1. Given numbers are not
    // compared with those in use: after a first card with sn 2, a second one left at 0 also gets
    // 2.
    card.SN = sn ? sn : static_cast<std::uint32_t>(GData::PlayerCharacterBag.size() + 1);
    card.Level = level;
    card.Rank = rank;
    card.Lock = lock;
    card.Index = kCharOrder + static_cast<std::int32_t>(GData::PlayerCharacterBag.size());
    GData::PlayerCharacterBag.push_back(card);
    return card.Index;
}

inline std::int32_t AddWeapon(std::uint16_t id, std::uint8_t occu, std::uint8_t rare, std::uint8_t level,
                              std::int32_t user = -1, std::uint32_t sn = 0, bool lock = false) {
    // Starts from the row already there, so fields a test has set by hand survive and only the
    // three below change.
    TWeapon row = GData::mWeaponDic.count(id) ? GData::mWeaponDic[id] : TWeapon{};
    row.weaponID = id;
    row.occuType = occu;
    row.rareVal = rare;
    GData::mWeaponDic[id] = row;
    TWeaponData w{};
    w.EquipmentID = id;
    w.SN = sn ? sn : static_cast<std::uint32_t>(GData::PlayerWeaponBag.size() + 1);
    w.Level = level;
    w.User_Index = user;
    w.Lock = lock;
    w.Index = kWeaponOrder + static_cast<std::int32_t>(GData::PlayerWeaponBag.size());
    GData::PlayerWeaponBag.push_back(w);
    return w.Index;
}

inline std::int32_t AddArmor(std::uint16_t id, std::uint8_t kind, std::uint8_t rare, std::uint8_t level,
                             std::int32_t user = -1, std::uint32_t sn = 0) {
    // Starts from an empty row, so fields set by hand for this id are lost. Change the row after
    // this call.
    TArmor row{};
    row.armorID = id;
    row.armorKind = kind;
    row.rareVal = rare;
    GData::mArmorDic[id] = row;
    TArmorData a{};
    a.EquipmentID = id;
    a.SN = sn ? sn : static_cast<std::uint32_t>(GData::PlayerEquipmentBag.size() + 1);
    a.Level = level;
    a.User_Index = user;
    a.Index = kArmorOrder + static_cast<std::int32_t>(GData::PlayerEquipmentBag.size());
    GData::PlayerEquipmentBag.push_back(a);
    return a.Index;
}

// Writes no table row; for a bead, AddBeadRow() supplies it.
inline std::int32_t AddItem(std::int32_t itemId, std::uint16_t count = 1, std::uint32_t sn = 0) {
    TItemData item{};
    item.ItemId = itemId;
    item.ItemCount = count;
    item.SN = sn ? sn : static_cast<std::uint32_t>(GData::PlayerItemBag.size() + 1);
    item.Index = kItemOrder + static_cast<std::int32_t>(GData::PlayerItemBag.size());
    GData::PlayerItemBag.push_back(item);
    return item.Index;
}

inline void AddBeadRow(std::uint16_t itemId, std::uint8_t rare, std::uint8_t beadKind) {
    TBeadItem row{};
    row.itemID = itemId;
    row.rareVal = rare;
    row.beadKind = beadKind;
    GData::mBeadItemDic[itemId] = row;
}

inline void ClearAll() {
    GData::ResetStore();
    UI_Bag2::ResetStatics();
    UI_FilterSortCommon::ResetStore();
    // These two are hooks a test may set. One left in place would still be active in the next
    // test.
    UI_EqMachining::mBeadSetKindCheck = nullptr;
    UI_NoviceTeaching::mScriptedCheckNovice = nullptr;
    RMSPreLoadMgr::ClearResObjs();
}

// The bag's logic on a screen object whose layout is never loaded.
class BagLogic : public ui_test::ScreenCaptureTest {
protected:
    // draw: frames go to a capture backend, with the font loaded.
    explicit BagLogic(bool draw = false)
        : ScreenCaptureTest(draw ? std::make_shared<engine::render::CaptureBackend>() : nullptr, Drawing::EveryFrame) {}
    void SetUp() override {
        ClearAll();
        GData::BattleTeam.fill(EmptyTeam());
    }
    void TearDown() override { ClearAll(); }
    static TBattleTeam EmptyTeam() {
        // Puts -1 in every seat, a value no Add function returns, so none of the owned cards is in
        // a team.
        TBattleTeam team{};
        team.charIdx.fill(-1);
        return team;
    }
    UI_Bag2& Bag() { return *UI_Bag2::Inst(); }
    // The card indexes of the list of the bag kind on screen, in list order.
    std::vector<std::int32_t> Indexes() {
        std::vector<std::int32_t> out;
        UI_Bag2& b = Bag();
        switch (b.mBagKind) {
            case E_BagKind::CharacterBag:
                for (const auto& e : b.CharacterBag()) out.push_back(e.Index);
                break;
            case E_BagKind::EquipmentBag_Atk:
                for (const auto& e : b.EquipWeaponBag()) out.push_back(e.Index);
                break;
            case E_BagKind::EquipmentBag_Def:
                for (const auto& e : b.EquipDefBag()) out.push_back(e.Index);
                break;
            // Every kind not named above reads OtherBag(), so a kind with a list of its own needs
            // a case here.
            default:
                for (const auto& e : b.OtherBag()) out.push_back(e.Index);
        }
        return out;
    }
};

// The screen with its layout, loaded through the real resource path.
class BagScreen : public BagLogic {
protected:
    explicit BagScreen(bool draw = false) : BagLogic(draw) {}
    void SetUp() override {
        BagLogic::SetUp();
        // Comes after the base SetUp(), so that its clearing cannot touch what is installed here.
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        // The screen goes first, with two steps for its deferred destroy, so that it never runs on
        // emptied data.
        UI_Bag2::CloseAndDestroy();
        t.step(2);
        BagLogic::TearDown();
    }
    void OpenCharacters() {
        UI_Bag2::Inst()->Value_OpenNomalBag_Character(UI_CharacterInfomation::EInfoPage::File);
        // Gives up after 60 steps. ASSERT_TRUE leaves only this function, so the calling test
        // carries on after a failure unless it checks for one.
        ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::Inst()->IsLoaded(); }, 60));
        t.step(2);
    }
    void CloseBag() {
        UI_Bag2::CloseAndDestroy();
        t.step(2);
    }
    engine::SceneObject* Cell(const std::string& name) {
        UI_Bag2& b = Bag();
        // The list can hold empty references, which are skipped. The first box with the name wins.
        for (const auto& ref : b.BoxObject())
            if (ref && ref->name() == name) return ref.get();
        return nullptr;
    }
    // Gives 1e9 when the seat is absent or has no active child of that name, so a hidden marker
    // fails a position check instead of passing as 0.
    float MarkerY(std::string_view name) {
        engine::SceneObject* seat = Bag().DragBox_ObjectBoxSeat().get();
        if (!seat) return 1e9f;
        for (engine::SceneObject* child : seat->children())
            if (child->name() == name && child->activeSelf()) return child->transform().localPosition().y;
        return 1e9f;
    }
};

}  // namespace bag_test
