// The equipment compare pop-up on its real layout: the two sides, the rise or fall, the growing rows, and the
// confirmation that hands the change to the character screen.

#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "rules/GFunction.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/frame/UI_CommonUIMini.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_MsgBoxTitle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Empties the static store on both sides of a test. As a member of the fixture it is built after
// the base class and destroyed before it, so the last reset runs while the base's engine still
// exists.
struct MiniStoreGuard {
    MiniStoreGuard() { GData::ResetStore(); }
    ~MiniStoreGuard() { GData::ResetStore(); }
};

void MiniText(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}
// Turns an id into a text of its own, 10133 into "C10133", so that a check on a label also tells
// which string id the pop-up looked up.
std::u16string MiniMarker(std::int32_t id) { return engine::text::toUtf16("C" + std::to_string(id)); }

// Ends in a slash because the tests append the name of a button or label to it.
const std::string kMiniBox = "UI Root (2D)/Camera/UI_MsgBox/UI_MsgBox/TweenParent/";

class UI_CommonUIMiniTest : public ui_test::ScreenCaptureTest {
protected:
    UI_CommonUIMiniTest() : ScreenCaptureTest(Drawing::EveryFrame) {}

    void SetUp() override {
        ui_test::InstallLayouts(t);
        for (std::int32_t id : {10108, 10109, 10110, 10131, 10132, 10133, 10134, 20137, 50017})
            MiniText(id, MiniMarker(id));
        // Replaces the marker that the loop has just stored for 10108. It has to come after the
        // loop: the other way round the marker would win, and there would be no {0} to take the
        // price.
        MiniText(10108, u"Unbinding costs {0} coins.");
        GData::mUIStrDic.insert_or_assign(9001, TTextData{9001, u"ATK"});
        GData::mUIStrDic.insert_or_assign(9002, TTextData{9002, u"DEF"});
        // Four rows of eleven prices: the row is the rarity minus 1 and the column is the level.
        // All cells but one are 0, so a price of 750 in a message can only come from the cell for
        // rarity 3 and level 1, which is 2 * 11 + 1 = 23.
        GData::mEqRemovePriceAy.assign(44, 0);
        GData::mEqRemovePriceAy[2 * 11 + 1] = 750;  // rarity 3, level 1
    }

    void Weapon(std::uint16_t id, std::uint8_t rareVal, std::uint16_t baseAtk, std::vector<std::uint16_t> effects) {
        TWeapon w;
        w.weaponID = id;
        w.occuType = 1;
        w.rareVal = rareVal;
        w.baseAtk = baseAtk;
        // Effects keep their position, so a 0 in the middle of the list stays in the record as an
        // effect without an id. Entries after the third are dropped.
        for (std::size_t i = 0; i < effects.size() && i < 3; ++i) w.equipEft[i].skillEftID = effects[i];
        GData::mWeaponDic.insert_or_assign(id, w);
        GData::mWeaponStrDic.insert_or_assign(
            id, TTwoTextData{id, engine::text::toUtf16("Weapon " + std::to_string(id)), u""});
    }
    // Puts a copy of weapon id into bag 2 and returns the index made of bag and place, which is
    // what the pop-up is opened with. Each call in a test needs its own bagIndex. The user is the
    // index of the wearing character, -1 for nobody.
    std::int32_t OwnWeapon(std::uint16_t id, std::uint8_t bagIndex, std::uint8_t level = 0, std::int32_t user = -1) {
        TWeaponData owned;
        owned.EquipmentID = id;
        owned.BagOrder = 2;
        owned.BagIndex = bagIndex;
        owned.Level = level;
        owned.User_Index = user;
        owned.AtkOrderVal = 5;
        // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void.
        EXPECT_TRUE(GFunction::Bag_AddWeaponData(owned));
        return GFunction::GetCardIndex(2, bagIndex);
    }
    // Writes both the table record and the owned piece, with rarity 1 and no level. A test that
    // needs another rarity or level has to change the stored records afterwards.
    std::int32_t OwnArmor(std::uint16_t id, std::uint8_t kind, std::uint16_t def, std::uint8_t bagIndex) {
        TArmor a;
        a.armorKind = kind;
        a.rareVal = 1;
        a.baseDef = def;
        GData::mArmorDic.insert_or_assign(id, a);
        GData::mArmorStrDic.insert_or_assign(
            id, TTwoTextData{id, engine::text::toUtf16("Armour " + std::to_string(id)), u""});
        TArmorData owned;
        owned.EquipmentID = id;
        owned.BagOrder = 3;
        owned.BagIndex = bagIndex;
        EXPECT_TRUE(GFunction::Bag_AddDefData(owned));
        return GFunction::GetCardIndex(3, bagIndex);
    }
    void Open(EBagType type, std::int32_t oldIdx, std::int32_t newIdx) {
        UI_CommonUIMini::Inst()->OpenCompareInfo(type, oldIdx, newIdx);
        // The layout loads over some frames after the first opening, and the groups that Old() and
        // New() return are of use only once it is there. The two further steps let the opened
        // pop-up fill in its rows.
        ASSERT_TRUE(t.stepUntil([] { return UI_CommonUIMini::Inst()->IsLoaded(); }, 60));
        t.step(2);
    }
    const UI_CommonUIMini::TInfoGroup& Old() { return UI_CommonUIMini::Inst()->OldGroup(); }
    const UI_CommonUIMini::TInfoGroup& New() { return UI_CommonUIMini::Inst()->NewGroup(); }
    // The rows of a list that are in view, as (y, text).
    static std::vector<std::pair<float, std::u16string>> Shown(
        const std::vector<UI_CommonUIMini::TSkillContent>& rows) {
        std::vector<std::pair<float, std::u16string>> out;
        // Rows that are not needed stay in the list and are parked at x 800, so the length of the
        // list does not tell how many rows are seen. The rows come out in list order.
        for (const auto& r : rows)
            if (r.transSkill->localPosition().x != 800.0f)
                out.emplace_back(r.transSkill->localPosition().y, r.lblSkill->text());
        return out;
    }
    void Save(const char* name) {
        ASSERT_TRUE(ui_test::SettleFrameTasks(t, 400));
        t.step(5);
        const std::string path = engine::testkit::saveCapture(*capture, name);
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(engine::io::exists(path));
    }

    MiniStoreGuard store;
    engine::testkit::UiDriver ui{t};
};

TEST_F(UI_CommonUIMiniTest, TheNewSideShowsTheRiseOrFall) {
    struct Case {
        const char* name;
        std::uint16_t oldDef, newDef;
        std::u16string up, down;
        std::string arrow;
        float alpha;
    };
    // The difference is new minus old: 45 to 30 puts 15 in the falling label, 30 to 45 puts 15 in
    // the rising one. Equal values put "---" in the falling label and hide the arrow through its
    // alpha.
    const Case cases[] = {
        {"fall", 45, 30, u"", u"15", "UIp_129b", 1.0f},
        {"rise", 30, 45, u"15", u"", "UIp_129a", 1.0f},
        {"equal", 40, 40, u"", u"---", "UIp_129a", 0.0f},
    };
    // Serves as bag place and as part of the armour id, and goes up after each piece. The three
    // cases so use places 1 to 6 and ids 2001 to 2006, and no piece replaces an earlier one.
    std::uint8_t bag = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t oldIdx = OwnArmor(static_cast<std::uint16_t>(2000 + bag), 2, c.oldDef, bag);
        ++bag;
        const std::int32_t newIdx = OwnArmor(static_cast<std::uint16_t>(2000 + bag), 2, c.newDef, bag);
        ++bag;
        Open(EBagType::Armor, oldIdx, newIdx);
        EXPECT_EQ(New().lblValueUP->text(), c.up);
        EXPECT_EQ(New().lblValueDN->text(), c.down);
        EXPECT_EQ(New().imgUpOrDn->alpha(), c.alpha);
        // With equal values the arrow is transparent, so its sprite name does not matter and is
        // left unchecked.
        if (c.alpha > 0) {
            EXPECT_EQ(New().imgUpOrDn->spriteName(), c.arrow);
        }
        EXPECT_EQ(Old().lblValue->text(), engine::text::toUtf16(std::to_string(c.oldDef)));
        // The bracket splits the value into base and gain; a piece without a level gains nothing,
        // hence "(45 + 0)" in the first case.
        EXPECT_EQ(Old().lblAddValue->text(), engine::text::toUtf16("(" + std::to_string(c.oldDef) + " + 0)"));
        EXPECT_EQ(Old().lblValueTitle->text(), u"DEF");
        EXPECT_EQ(Old().lblTitle->text(), MiniMarker(10133));
        EXPECT_EQ(New().lblTitle->text(), MiniMarker(10134));
        EXPECT_FALSE(Old().skOrderObj->activeSelf()) << "armour has no attack order";
        EXPECT_FALSE(New().skOrderObj->activeSelf());
        // Cancelling hides the pop-up but keeps the instance, which the next case opens again.
        UI_CommonUIMini::Inst()->CancelClick();
        t.step();
        EXPECT_FALSE(UI_CommonUIMini::Inst()->Visible());
    }
}

TEST_F(UI_CommonUIMiniTest, RowsFollowTheEffectsAndSlotsAndGrowAsNeeded) {
    // The three weapons differ in both counts. Effects with an id: 2, 3 and 1. Decoration slots,
    // which follow the rarity: one for rarity 3, two for rarity 4 and none for rarity 2.
    Weapon(1001, 3, 100, {501, 0, 503});
    Weapon(1002, 4, 120, {501, 502, 503});
    Weapon(1003, 2, 90, {501});
    const std::int32_t a = OwnWeapon(1001, 1, 0, -1);
    const std::int32_t b = OwnWeapon(1002, 2);
    const std::int32_t c = OwnWeapon(1003, 3);
    Open(EBagType::Weapon, c, a);
    const float step = UI_CommonUIMini::Inst()->SkillYOffset();
    // Rows grow downwards, so the step must be negative; the positions below are all worked out
    // from it, as y0 plus the row number times the step.
    ASSERT_LT(step, 0.0f);
    const float y0 = New().skillContentBasic[0].transSkill->localPosition().y;
    // Effect 2 has id 0 and leaves no gap; rarity 3 has one empty decoration slot right below.
    const auto basic = Shown(New().skillContentBasic);
    ASSERT_EQ(basic.size(), 2u);
    EXPECT_FLOAT_EQ(basic[1].first, y0 + step);
    const auto deco = Shown(New().skillContentDeco);
    ASSERT_EQ(deco.size(), 1u);
    // The slot row is placed by the number of rows shown above it: two effects take y0 and y0 +
    // step, so the slot comes third.
    EXPECT_FLOAT_EQ(deco[0].first, y0 + 2 * step);
    EXPECT_EQ(deco[0].second, MiniMarker(20137));
    EXPECT_EQ(Shown(Old().skillContentDeco).size(), 0u) << "rarity 2 has no slot";
    EXPECT_TRUE(New().skOrderObj->activeSelf());
    EXPECT_EQ(New().imgSkillOrderAy[0]->spriteName(), GFunction::GetWeaponAtkOrder(1));
    EXPECT_EQ(Old().lblTitle->text(), MiniMarker(10131));
    EXPECT_EQ(New().lblTitle->text(), MiniMarker(10132));

    // Opened again without closing first, so the side has to adapt the rows it already has. Weapon
    // 1002 needs three effect rows where 1001 needed two.
    UI_CommonUIMini::Inst()->OpenCompareInfo(EBagType::Weapon, c, b);
    t.step();
    EXPECT_EQ(New().skillContentBasic.size(), 3u) << "the side made the rows it lacked";
    EXPECT_EQ(Shown(New().skillContentBasic).size(), 3u);
    EXPECT_EQ(Shown(New().skillContentDeco).size(), 2u);

    // One effect is left to show, so two of the three rows must move out of view; otherwise texts
    // of the weapon before would remain on the screen.
    UI_CommonUIMini::Inst()->OpenCompareInfo(EBagType::Weapon, c, c);
    t.step();
    EXPECT_EQ(New().skillContentBasic.size(), 3u) << "rows stay for later openings";
    EXPECT_EQ(Shown(New().skillContentBasic).size(), 1u) << "the others are parked";
    EXPECT_EQ(Shown(New().skillContentDeco).size(), 0u);
}

TEST_F(UI_CommonUIMiniTest, AMissingPieceShowsTheEmptyRecord) {
    Weapon(1001, 3, 100, {});
    const std::int32_t a = OwnWeapon(1001, 1);
    // Index -1 belongs to no piece. That side falls back to empty values, and the other side
    // counts its rise from 0, which gives 100 - 0 = 100.
    Open(EBagType::Weapon, -1, a);
    EXPECT_EQ(Old().lblName->text(), u"");
    EXPECT_EQ(Old().lblValue->text(), u"0");
    EXPECT_EQ(Old().lblAddValue->text(), u"(0 + 0)");
    EXPECT_EQ(New().lblValueUP->text(), u"100");
    EXPECT_EQ(Shown(Old().skillContentBasic).size(), 0u);
}

// Confirming asks with the unbinding cost; its two answers hand the change over in the two ways, the third none.
TEST_F(UI_CommonUIMiniTest, ConfirmationHandsTheChangeToTheCharacterScreen) {
    struct Case {
        const char* button;
        const char16_t* expected;  // the character screen's confirmation, or nullptr for none
    };
    // The character screen answers with its own confirmation of the slot's change.
    const Case cases[] = {{"B_Right", u"Unbind for 750?"}, {"B_Left", u"Take it off?"}, {"B_Third", nullptr}};
    // The two texts differ, so the one that appears tells which way the change was handed over.
    // The {0} is filled with the same price of 750.
    MiniText(10112, u"Unbind for {0}?");
    MiniText(10113, u"Take it off?");
    const std::int32_t oldIdx = OwnArmor(2001, 3, 45, 1);
    const std::int32_t newIdx = OwnArmor(2002, 3, 50, 2);
    // The helper stored rarity 1. Rarity 3 here and level 1 below are both needed to reach the one
    // price that is not 0; the changed copies must be written back, as the pop-up reads the store.
    TArmor rare = GData::mArmorDic[2001];
    rare.rareVal = 3;
    GData::mArmorDic.insert_or_assign(2001, rare);
    TArmorData worn = GFunction::FindEquipmentByIndex(oldIdx);
    worn.Level = 1;
    GFunction::SetEquipmentData(worn);
    TCharacterData wearer;
    wearer.Index = 1000;
    // Slot 3 matches the armour kind 3 of both pieces, so the new piece is a change for the slot
    // in which the old one is worn.
    wearer.EquipmentIndex[3] = oldIdx;
    UI_CharacterInfomation::SetData(wearer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        t.log().clear();
        // Removes the box left by the case before. If it stayed, the wait for the character
        // screen's box would end at once on the old one, and the case that expects none would find
        // it.
        UI_MsgBoxTitle::CloseAndDestroy();
        Open(EBagType::Armor, oldIdx, newIdx);
        ui.click("UI Root (2D)/Camera/UI_CommonUIMini/UI_CommonUIMini/InfoS/Info_Details/B_Right");
        ASSERT_TRUE(t.stepUntil(
            [&] {
                // A loaded box is not enough: the click needs an enabled collider on the button.
                // The order of the conditions matters too, since the button can be looked up only
                // once the box exists and is loaded.
                return UI_MsgBox::IsExist() && UI_MsgBox::Inst()->IsLoaded() &&
                       ui.find(kMiniBox + "B_Right")->getComponent<engine::BoxCollider>()->enabled();
            },
            60));
        EXPECT_EQ(ui.text(kMiniBox + "L_Msg"), u"Unbinding costs 750 coins.");
        EXPECT_EQ(UI_MsgBox::Inst()->BtnNum(), 3);
        ui.click(kMiniBox + c.button);
        ASSERT_TRUE(t.stepUntil([] { return !UI_MsgBox::Inst()->Visible(); }, 60));
        t.step(2);
        if (c.expected) {
            ASSERT_TRUE(
                t.stepUntil([] { return UI_MsgBoxTitle::IsExist() && UI_MsgBoxTitle::Inst()->IsLoaded(); }, 60));
            EXPECT_EQ(ui.text("UI Root (2D)/Camera/UI_MsgBoxTitle/UI_MsgBoxTitle/L_Msg"), std::u16string(c.expected));
        } else {
            EXPECT_FALSE(UI_MsgBoxTitle::ExistAndVisible());
        }
        EXPECT_TRUE(UI_CommonUIMini::Inst()->Visible()) << "the pop-up waits behind the box";
    }
}

TEST_F(UI_CommonUIMiniTest, CaptureOfTwoWeapons) {
    MiniText(20137, u"Empty decoration slot");
    MiniText(10131, u"Worn now");
    MiniText(10132, u"Chosen");
    TCharStrData name;
    name.charID = 31;
    name.charName = u"Aria";
    GData::mCharStrDic.insert_or_assign(31, name);
    // The name is reached in steps: the weapon's user index leads to this character in bag 1,
    // place 1, whose card id 31 leads to the name "Aria". The character must therefore be in the
    // bag too.
    TCharacterData wearer;
    wearer.CardID = 31;
    wearer.BagOrder = 1;
    wearer.BagIndex = 1;
    ASSERT_TRUE(GFunction::Bag_AddCharacterData(wearer));
    Weapon(1001, 3, 100, {});
    Weapon(1002, 4, 130, {});
    const std::int32_t a = OwnWeapon(1001, 1, 0, GFunction::GetCardIndex(1, 1));
    const std::int32_t b = OwnWeapon(1002, 2);
    Open(EBagType::Weapon, a, b);
    EXPECT_EQ(Old().lblEquiper->text(), u"Aria");
    Save("ui_common_compare_weapons");
}

}  // namespace
