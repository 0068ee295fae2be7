// The bag's entry points and the set-ups they run: mode, page, tabs and bag; the forced class filter of the
// choosers; the tabs and header texts.

#include "app/SceneObjectUtil.h"
#include "engine/text/Utf.h"
#include "rules/GFunction.h"
#include "ui/bag/BagFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace bag_test {
namespace {

using S = UI_Bag2::E_BagState;
using K = E_BagKind;

// Opens the bag through its real entry points and looks at the result on the loaded screen. Open
// runs an entry and waits for loading, the small readers below fetch tabs, labels and remembered
// filters, and CloseBag has to come before the next Open in the same test.
class UI_Bag2ModesTest : public BagScreen {
protected:
    void SetUp() override {
        // The override replaces the base set-up, so that has to be called explicitly, and first.
        // Tests address the records by literal index: characters from 1000, weapons from 2000,
        // armour from 3000, items from 4000. The characters have class 2 and wpType 23, values the
        // filter tests rely on.
        BagScreen::SetUp();
        for (int i = 0; i < 3; ++i) AddChar({static_cast<std::uint16_t>(101 + i), 2, 3, 23});
        AddWeapon(501, 2, 3, 1);
        AddWeapon(502, 5, 3, 1);
        AddArmor(601, 3, 3, 1);
        AddItem(701, 3);
    }
    // Loading takes several steps, so the helper advances until the bag reports itself loaded,
    // with 60 as the limit, and then one step more. ASSERT_TRUE leaves the function with a plain
    // return, which is why this returns void.
    void Open(const std::function<void(UI_Bag2&)>& entry) {
        entry(Bag());
        ASSERT_TRUE(t.stepUntil([] { return UI_Bag2::Inst()->IsLoaded(); }, 60));
        t.step(1);
    }
    // The visible tabs, left to right.
    std::vector<std::string> Tabs() {
        // Child order need not match what the player sees, so the active tabs are paired with
        // their x position and sorted by it.
        std::vector<std::pair<float, std::string>> shown;
        for (engine::SceneObject* tab : Bag().TopPageS()->children())
            if (tab->activeSelf()) shown.emplace_back(tab->transform().localPosition().x, tab->name());
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> names;
        for (const auto& [x, name] : shown) names.push_back(name);
        return names;
    }
    // The name has to be that of an existing tab, as the result of find is used directly.
    float TabX(const std::string& name) { return Bag().TopPageS()->transform().find(name)->localPosition().x; }
    // Reads back the filter groups stored for a page. This shows what a set-up saved there,
    // independently of the list it produced.
    std::vector<std::vector<std::uint16_t>> Remembered(ESortPage page) {
        return UI_FilterSortCommon::GetSortData(page, TSortFilterDataSave{}).FilterData;
    }
    std::u16string LabelOf(std::string_view name) {
        engine::SceneObject* found =
            SceneObjectUtil::FindChildSceneObjectByName(engine::Ref<engine::SceneObject>(&Bag().object()), name);
        engine::Label* label = found ? found->getComponent<engine::Label>() : nullptr;
        return label ? label->text() : u"<none>";
    }
};

TEST_F(UI_Bag2ModesTest, EveryEntryPointRunsItsSetUp) {
    // The task number alone does not identify an entry point: both equipment sales run task 12,
    // enhancing and decorating run 14, reordering and forging run 15. State, kind, page and tabs
    // are therefore compared as well. The tabs are listed by position, so {"P3", "P2"} means that
    // the armour tab stands first.
    struct Case {
        const char* name;
        std::function<void(UI_Bag2&)> entry;
        std::uint16_t task;
        S state;
        K kind;
        ESortPage page;
        std::vector<std::string> tabs;
    };
    // The card is copied once from the store, and the lambdas capture that copy by value, so they
    // do not depend on a reference into the bag's records.
    TCharacterData card = GData::PlayerCharacterBag[0];
    const Case cases[] = {
        {"browse characters",
         [](UI_Bag2& b) { b.Value_OpenNomalBag_Character(UI_CharacterInfomation::EInfoPage::Equip); },
         2,
         S::Normal,
         K::CharacterBag,
         ESortPage::Bag_Character_Nomal,
         {"P1"}},
        {"browse equipment",
         [](UI_Bag2& b) { b.Value_OpenNomalBag_WAO(); },
         10,
         S::Normal,
         K::EquipmentBag_Atk,
         ESortPage::Bag_Weapon_Nomal,
         {"P2", "P3", "P4", "P5"}},
        {"battle member",
         [](UI_Bag2& b) { b.Value_BattleSettingBag(TBattleTeam{}, 1, false, nullptr); },
         1,
         S::CharBattleSetting,
         K::CharacterBag,
         ESortPage::Bag_Character_Nomal,
         {"P1"}},
        {"battle item",
         [](UI_Bag2& b) {
             // Two empty slots, with the first one chosen. An index of -1 means that the slot
             // carries no item.
             b.Value_BattleItemSetting({{-1, 0}, {-1, 0}}, 0);
         },
         5,
         S::WAO_BattleChoose,
         K::OtherItemBag,
         ESortPage::Bag_Other_Designation,
         {"P4"}},
        {"weapon slot",
         [card](UI_Bag2& b) { b.Value_WeaponSetBag(card, -1, nullptr); },
         3,
         S::WAO_BattleChoose,
         K::EquipmentBag_Atk,
         ESortPage::Bag_Weapon_Designation,
         {"P2"}},
        {"armour slot",
         [card](UI_Bag2& b) { b.Value_ArmorSetBag(card, -1, 3, nullptr); },
         4,
         S::WAO_BattleChoose,
         K::EquipmentBag_Def,
         ESortPage::Bag_Armor_Designation,
         {"P3"}},
        {"quick wear",
         [card](UI_Bag2& b) { b.Value_SpeedWear(card); },
         9,
         S::SpeedWear,
         K::EquipmentBag_Atk,
         ESortPage::Bag_Weapon_Designation,
         {"P2", "P3"}},
        {"strengthen card",
         [](UI_Bag2& b) { b.Value_Strengthen_Character1(1000); },
         6,
         S::Strengthen1,
         K::CharacterBag,
         ESortPage::Bag_Character_Strengthen1,
         {"P1"}},
        {"materials",
         [](UI_Bag2& b) { b.Value_Strengthen_Character2(1000, {1001}); },
         7,
         S::Strengthen2,
         K::CharacterBag,
         ESortPage::Bag_Character_Strengthen2,
         {"P1"}},
        {"star-up",
         [](UI_Bag2& b) { b.Value_Evolution_Character(1000); },
         8,
         S::Evolution,
         K::CharacterBag,
         ESortPage::Bag_Character_Evolution,
         {"P1"}},
        {"gene unlock",
         [](UI_Bag2& b) { b.Value_GeneUnlock_Character(1000); },
         20,
         S::GeneUnlock,
         K::CharacterBag,
         ESortPage::Bag_Character_GeneUnlock,
         {"P1"}},
        {"potential",
         [](UI_Bag2& b) { b.Value_PotentialTable_Character(); },
         21,
         S::PotentialTable,
         K::CharacterBag,
         ESortPage::Bag_Character_PotentialTable,
         {"P1"}},
        {"sell characters",
         [](UI_Bag2& b) { b.Value_Sell_Character(); },
         11,
         S::Sell,
         K::CharacterBag,
         ESortPage::Bag_Character_Designation,
         {"P1"}},
        {"sell armour",
         [](UI_Bag2& b) { b.Value_Sell_WAO(K::EquipmentBag_Def); },
         12,
         S::Sell,
         K::EquipmentBag_Def,
         ESortPage::Bag_Armor_Designation_Filter,
         {"P2", "P3", "P4", "P5"}},
        {"sell beads",
         [](UI_Bag2& b) { b.Value_Sell_WAO(K::BeadIteamBag); },
         12,
         S::Sell,
         K::BeadIteamBag,
         ESortPage::Bag_Bead,
         {"P2", "P3", "P4", "P5"}},
        {"enhance armour",
         [](UI_Bag2& b) { b.Value_Equip_Select(-1, 3000, S::EqEnhance); },
         14,
         S::EqEnhance,
         K::EquipmentBag_Def,
         ESortPage::Bag_Armor_Enhance,
         {"P3", "P2"}},
        {"decorate",
         [](UI_Bag2& b) { b.Value_Equip_Select(-1, -1, S::EqDecoration); },
         14,
         S::EqDecoration,
         K::EquipmentBag_Atk,
         ESortPage::Bag_Weapon_Enhance,
         {"P2", "P3"}},
        {"reorder",
         [](UI_Bag2& b) { b.Value_ReOrder(2000); },
         15,
         S::WpReorder,
         K::EquipmentBag_Atk,
         ESortPage::Bag_Weapon_Enhance,
         {"P2"}},
        {"forge",
         [](UI_Bag2& b) { b.Value_Forging(2001); },
         15,
         S::WpForging,
         K::EquipmentBag_Atk,
         ESortPage::Bag_Weapon_Enhance,
         {"P2"}},
        {"search team",
         [](UI_Bag2& b) { b.Value_SearchTeamBag(TSearchTeam{}, 2, nullptr); },
         16,
         S::CharSeachTeamSetting,
         K::CharacterBag,
         ESortPage::Bag_Character_Nomal,
         {"P1"}},
        {"morale",
         [](UI_Bag2& b) { b.Value_Morale(); },
         18,
         S::Morale,
         K::CharacterBag,
         ESortPage::Bag_Character_Nomal,
         {"P1"}},
        {"bead",
         [](UI_Bag2& b) { b.Value_Decoration(4000); },
         19,
         S::BeadSelect,
         K::BeadIteamBag,
         ESortPage::Bag_Bead,
         {"P5"}},
    };
    // Closing after each case keeps the mode, tabs and selection of one entry point from leaking
    // into the next. The trace adds the case name to a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.entry);
        EXPECT_EQ(Bag().LastSetUpTask(), c.task);
        EXPECT_EQ(Bag().mBagState, c.state);
        EXPECT_EQ(Bag().mBagKind, c.kind);
        EXPECT_EQ(Bag().BagSortPage(), c.page);
        EXPECT_EQ(Tabs(), c.tabs);
        CloseBag();
    }
}

TEST_F(UI_Bag2ModesTest, EntryPointsKeepWhatTheCallerHandsOver) {
    Open([](UI_Bag2& b) { b.Value_OpenNomalBag_Character(UI_CharacterInfomation::EInfoPage::Equip); });
    EXPECT_EQ(Bag().CharInfoOpenPage(), UI_CharacterInfomation::EInfoPage::Equip);
    CloseBag();

    // The list object stays the same, whatever the caller hands in (the list itself included).
    const std::vector<std::int32_t>* list = &UI_Bag2::Get_SelectIndexS;
    // The argument passed below is the very list the entry point fills. An implementation that
    // clears the target before copying would lose both indexes, so finding {1000, 1001} afterwards
    // guards against that. The address is compared too, because holders of a reference to the list
    // must keep seeing it.
    UI_Bag2::Get_SelectIndexS = {1000, 1001};
    Open([](UI_Bag2& b) { b.Value_Strengthen_Character2(1002, UI_Bag2::Get_SelectIndexS); });
    EXPECT_EQ(&UI_Bag2::Get_SelectIndexS, list);
    EXPECT_EQ(UI_Bag2::Get_SelectIndexS, (std::vector<std::int32_t>{1000, 1001}));
    EXPECT_EQ(UI_Bag2::Get_SelectIndex, 1002);
    CloseBag();
    // An empty list empties the same object instead of leaving the earlier indexes in place.
    Open([](UI_Bag2& b) { b.Value_Strengthen_Character2(1002, {}); });
    EXPECT_TRUE(UI_Bag2::Get_SelectIndexS.empty());
    EXPECT_EQ(&UI_Bag2::Get_SelectIndexS, list);
    CloseBag();

    // The weapon index takes precedence: with both 2000 and 3000 given, the weapon bag opens and
    // the armour index becomes -1. Armour opens when it is the one index given, and with neither
    // the weapon bag is the default.
    struct EqCase {
        std::int32_t wp, ar;
        S state;
        K kind;
        std::int32_t selWp, selAr;
    };
    for (const EqCase& c : {EqCase{2000, 3000, S::EqEnhance, K::EquipmentBag_Atk, 2000, -1},
                            EqCase{-1, 3000, S::EqEnhance, K::EquipmentBag_Def, -1, 3000},
                            EqCase{-1, -1, S::EqDecoration, K::EquipmentBag_Atk, -1, -1}}) {
        Open([c](UI_Bag2& b) { b.Value_Equip_Select(c.wp, c.ar, c.state); });
        EXPECT_EQ(Bag().mBagKind, c.kind) << c.wp << " " << c.ar;
        EXPECT_EQ(UI_Bag2::EqSelWpIdx, c.selWp);
        EXPECT_EQ(UI_Bag2::EqSelArIdx, c.selAr);
        CloseBag();
    }

    // An index that matches nothing gives the empty record.
    TCharacterData stranger{};
    // Neither 77 nor 99 belongs to a stored record. The empty record is recognised by a card or
    // equipment id of 0, and for the weapon also by an index of -1.
    stranger.Index = 77;
    Open([stranger](UI_Bag2& b) { b.Value_WeaponSetBag(stranger, 99, nullptr); });
    EXPECT_EQ(Bag().Port_Character().CardID, 0);
    EXPECT_EQ(Bag().Port_Weapon().EquipmentID, 0);
    EXPECT_EQ(Bag().Port_Weapon().Index, -1);
    CloseBag();
}

TEST_F(UI_Bag2ModesTest, ItemsOtherSlotsCarryAreListedOnceAndNotTheChosenSlots) {
    // Removes the item added in SetUp, so that the four stacks below are the whole stock.
    GData::PlayerItemBag.clear();
    const std::int32_t a1 = AddItem(801, 3), b1 = AddItem(802, 2), a2 = AddItem(801, 5), c1 = AddItem(803, 1);
    // Slot 1 is the chosen one and carries c1, so the slots to look at are 0 and 2. Both carry
    // item 801, in separate stacks; adding the stacks of 801 once per slot would give four entries
    // instead of a1 and a2.
    Open([&](UI_Bag2& b) { b.Value_BattleItemSetting({{a1, 1}, {c1, 1}, {a2, 1}}, 1); });
    EXPECT_EQ(Bag().SelectIndex(), (std::vector<std::int32_t>{a1, a2})) << "801 once per stack, 803 not";
    EXPECT_EQ(UI_Bag2::Get_BattleItem.bagIndex, c1);
    (void)b1;
}

TEST_F(UI_Bag2ModesTest, TheChoosersForceTheClassIntoTheFirstFilterGroup) {
    // A weapon page remembering (2, 5) in group 0 and a second group: group 0 becomes the class alone.
    TSortFilterDataSave saved{};
    // The groups have to be stored before the bag opens, because the set-up reads the page's
    // remembered filter and writes it back. {{2, 5}, {3}} turns into {{2}, {3}}: the first group
    // is replaced as a whole, not extended, and the second is kept.
    saved.FilterData = {{2, 5}, {3}};
    UI_FilterSortCommon::SetSortData(ESortPage::Bag_Weapon_Designation, saved);
    TCharacterData card = GData::PlayerCharacterBag[0];  // occuType 2, wpType 23
    Open([card](UI_Bag2& b) { b.Value_WeaponSetBag(card, -1, nullptr); });
    EXPECT_EQ(Remembered(ESortPage::Bag_Weapon_Designation), (std::vector<std::vector<std::uint16_t>>{{2}, {3}}));
    CloseBag();

    // Quick wear narrows by wpType / 10: 23 -> 2.
    UI_FilterSortCommon::SetSortData(ESortPage::Bag_Weapon_Designation, TSortFilterDataSave{});
    // The page was reset to no groups just before, so the {2} found here was put there by this
    // set-up and is not a leftover of the weapon slot. The division is an integer one, which drops
    // the 3 of 23.
    Open([card](UI_Bag2& b) { b.Value_SpeedWear(card); });
    EXPECT_EQ(Remembered(ESortPage::Bag_Weapon_Designation), (std::vector<std::vector<std::uint16_t>>{{2}}));
    EXPECT_TRUE(Bag().mSpeedWearPanel.Info_SpeedWear->activeSelf());
    CloseBag();

    // A page with no groups gets one; the armour kind and the item kind 1 the same way.
    Open([card](UI_Bag2& b) { b.Value_ArmorSetBag(card, -1, 4, nullptr); });
    // The armour kind passed by the caller, 4, ends up in the filter, not a value of the
    // character.
    EXPECT_EQ(Remembered(ESortPage::Bag_Armor_Designation), (std::vector<std::vector<std::uint16_t>>{{4}}));
    CloseBag();
    Open([](UI_Bag2& b) { b.Value_BattleItemSetting({{-1, 0}}, 0); });
    EXPECT_EQ(Remembered(ESortPage::Bag_Other_Designation), (std::vector<std::vector<std::uint16_t>>{{1}}));
}

TEST_F(UI_Bag2ModesTest, TabsStandInTheirSlotsInTheOrderGiven) {
    Open([](UI_Bag2& b) { b.Value_OpenNomalBag_Character(UI_CharacterInfomation::EInfoPage::File); });
    // Positions follow the order of the ids handed in, not their numbers. The first slot is at
    // -258 and the slots are 172 apart, so P3 goes to -258 and P2 to -258 + 172 = -86.
    Bag().TopPageS_OpenMultipleNoChoose({3, 2});
    EXPECT_EQ(TabX("P3"), -258.0f);
    EXPECT_EQ(TabX("P2"), -86.0f);
    // An id of 0 is skipped without using up a slot: P3 is third in the list but takes the second
    // slot at -86, and P5 takes the fourth at -258 + 3 * 172 = 258.
    Bag().TopPageS_OpenMultipleNoChoose({2, 0, 3, 4, 5});
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"P2", "P3", "P4", "P5"}));
    EXPECT_EQ(TabX("P3"), -86.0f) << "id 0 leaves no gap";
    EXPECT_EQ(TabX("P5"), 258.0f);
    // The single-tab display hides the four tabs shown before, so nothing of the previous
    // arrangement may remain active.
    Bag().TopPageS_OneShow(u"Choose");
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"P0"}));
}

TEST_F(UI_Bag2ModesTest, TabsSwitchBagsByMode) {
    // Browsing: another tab opens its bag at the remembered scroll; the tab of the bag shown does nothing.
    UI_Bag2::Static_PanelMoveSeat_Armor = 0.0f;
    Open([](UI_Bag2& b) { b.Value_OpenNomalBag_WAO(); });
    Bag().TopPages_Choose(&Bag().TopPageS()->transform().find("P3")->object());
    EXPECT_EQ(Bag().mBagKind, K::EquipmentBag_Def);
    EXPECT_EQ(Bag().BagSortPage(), ESortPage::Bag_Armor_Nomal);
    // The list is emptied by hand as a marker. SetUp provides one armour piece, so a rebuild would
    // fill the list again, and an empty list proves that choosing the tab already shown did
    // nothing.
    Bag().EquipDefBag().clear();
    Bag().TopPages_Choose(&Bag().TopPageS()->transform().find("P3")->object());
    EXPECT_TRUE(Bag().EquipDefBag().empty()) << "the bag shown is not rebuilt";
    CloseBag();

    // Selling: a switch empties the selection of the bag left; the same tab keeps it and rebuilds.
    Text(20113, u"sell-right");
    Text(20111, u"char-right");
    // The texts are registered before opening, so they are there when the set-up fills the header
    // labels. The two differ, which makes it visible that a sale uses 20113 and not 20111.
    Open([](UI_Bag2& b) { b.Value_Sell_WAO(K::EquipmentBag_Atk); });
    Bag().SelectIndex() = {2000};
    Bag().TopPages_Choose(&Bag().TopPageS()->transform().find("P2")->object());
    EXPECT_EQ(Bag().SelectIndex(), (std::vector<std::int32_t>{2000}));
    EXPECT_EQ(LabelOf("L_Right"), u"sell-right");
    // Moving from weapons to armour drops the chosen weapon 2000. The page changes as well, to the
    // one selling uses for armour, not the browsing page.
    Bag().TopPages_Choose(&Bag().TopPageS()->transform().find("P3")->object());
    EXPECT_TRUE(Bag().SelectIndex().empty());
    EXPECT_EQ(Bag().BagSortPage(), ESortPage::Bag_Armor_Designation_Filter);
    // Items are selected with an amount and kept apart from SelectIndex, as index 4000 with amount
    // 1 here. After going through the item tab to the bead tab, this selection has to be empty
    // too.
    Bag().SelectIndex_Count() = {{4000, 1}};
    Bag().TopPages_Choose(&Bag().TopPageS()->transform().find("P4")->object());
    Bag().TopPages_Choose(&Bag().TopPageS()->transform().find("P5")->object());
    EXPECT_TRUE(Bag().SelectIndex_Count().empty());
    EXPECT_EQ(Bag().mBagKind, K::BeadIteamBag);
    CloseBag();

    // Quick wear: the armour tab opens the armour under its own page.
    TCharacterData card = GData::PlayerCharacterBag[0];
    Open([card](UI_Bag2& b) { b.Value_SpeedWear(card); });
    Bag().TopPages_Choose(&Bag().TopPageS()->transform().find("P3")->object());
    EXPECT_EQ(Bag().mBagKind, K::EquipmentBag_Def);
    // The quick-wear armour page differs from the one used when a single armour slot is filled, so
    // the two remember their filters separately. The piece from SetUp is listed under it.
    EXPECT_EQ(Bag().BagSortPage(), ESortPage::Bag_Armor_SpeedWear);
    EXPECT_EQ(Bag().EquipDefBag().size(), 1u);
}

TEST_F(UI_Bag2ModesTest, SortTextsAndTheCountFollowTheBag) {
    // The kind texts are numbered 120000 plus the kind, and 120101 to 120104 hold the direction
    // suffixes "-1" to "-4". Each expected string thus shows which two ids were looked up.
    for (int k = 1; k <= 14; ++k) Text(120000 + k, u"k" + engine::text::toUtf16(std::to_string(k)));
    for (int d = 120101; d <= 120104; ++d) Text(d, u"-" + engine::text::toUtf16(std::to_string(d - 120100)));
    struct Case {
        std::uint16_t k;
        bool high;
        std::u16string text;
    };
    // The suffix depends on kind and direction: kind 3 uses 4 for high and 3 for low, kind 4 uses
    // 1 for high and 2 for low, and kind 1 has none in either direction. Kinds 0 and 15 give an
    // empty string.
    for (const Case& c : {Case{3, true, u"k3-4"}, Case{3, false, u"k3-3"}, Case{4, false, u"k4-2"},
                          Case{4, true, u"k4-1"}, Case{1, true, u"k1"}, Case{1, false, u"k1"},
                          Case{14, false, u"k14-2"}, Case{15, true, u""}, Case{0, false, u""}})
        EXPECT_EQ(UI_Bag2::CardSortIdToString(c.k, c.high), c.text) << c.k << " " << c.high;

    Text(20101, u"Cards");
    Text(20102, u"Pieces");
    // insert_or_assign replaces an entry that may already exist under the id, where a plain insert
    // would keep the old text.
    GData::mUIStrDic.insert_or_assign(20044, TTextData{20044, u"Low"});
    GData::mUIStrDic.insert_or_assign(20045, TTextData{20045, u"High"});
    GData::PlayerWeaponBagCountMax = 40;
    GData::PlayerCharacterBagCountMax = 50;
    // Stored for the weapon page before opening, since the header takes kind and direction from
    // the remembered data. Kind 3 from high to low gives "k3-4", the text "High" and a vertically
    // flipped arrow.
    TSortFilterDataSave high{};
    high.SortKind = 3;
    high.SortHTOL = true;
    UI_FilterSortCommon::SetSortData(ESortPage::Bag_Weapon_Nomal, high);
    Open([](UI_Bag2& b) { b.Value_OpenNomalBag_WAO(); });
    EXPECT_EQ(LabelOf("Order_1"), u"k3-4");
    EXPECT_EQ(Bag().LblSortText()->text(), u"High");
    EXPECT_EQ(Bag().ImgSort()->flip(), engine::SpriteFlip::Vertically);
    EXPECT_EQ(Bag().LblQuantity()->text(), u"2/40");
    EXPECT_EQ(Bag().LblQuantityTitle()->text(), u"Pieces");
    // Beads have no count in the header, so the object is hidden and its text emptied. Going on to
    // armour checks that the count comes back.
    Bag().TopPages_Choose(&Bag().TopPageS()->transform().find("P5")->object());
    EXPECT_FALSE(Bag().QuantityObj()->activeSelf());
    EXPECT_EQ(Bag().LblQuantity()->text(), u"");
    Bag().TopPages_Choose(&Bag().TopPageS()->transform().find("P3")->object());
    EXPECT_TRUE(Bag().QuantityObj()->activeSelf());
    CloseBag();
    // Nothing was stored for the character page, so the arrow is not flipped; the direction saved
    // for weapons does not carry over. The count is the three cards of SetUp against the limit of
    // 50.
    Open([](UI_Bag2& b) { b.Value_OpenNomalBag_Character(UI_CharacterInfomation::EInfoPage::File); });
    EXPECT_EQ(Bag().LblQuantity()->text(), u"3/50");
    EXPECT_EQ(Bag().LblQuantityTitle()->text(), u"Cards");
    EXPECT_EQ(Bag().ImgSort()->flip(), engine::SpriteFlip::Nothing);
}

}  // namespace
}  // namespace bag_test
