// The crafting screen drawn by the capture backend, to be looked at: the list with masked rows, the quantity panel
// and the empty-list tip; and the armour tab over the sample tables, which names its armour.

#include "app/GConst.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "packet/PacketData.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ItemStacks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/bag/UI_Maker.h"
#include "ui/frame/UI_FilterSortCommon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture that fills the store with a small hand-made set of recipes, items and weapons, so the
// screen can be drawn without a server. The numbers are picked to put different row states side by
// side in one picture. A test that wants other tables resets the store and loads its own before
// opening the screen.
class UI_MakerCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        UI_FilterSortCommon::ResetStore();
        ui_test::InstallLayouts(t);
        GData::LaboratoryLevel = 3;
        GData::mRoleData.gameCoin = 1200;
        GData::mCommonStrDic.insert_or_assign(81000, TTextData{81000, u"Held"});
        GData::mCommonStrDic.insert_or_assign(20011, TTextData{20011, u"ATK "});
        for (std::uint16_t id : {901, 902, 903}) Item(id, id == 901 ? u"Iron ore" : id == 902 ? u"Gem" : u"Oil");
        // Twelve ore, one gem and no oil split the weapon recipes: 500, 502 and 504 have their
        // materials, while 501 lacks a gem, 503 its oil and 505 four gems. Recipe 502 also costs
        // 1500, more than the 1200 coins held.
        Own(901, 12);
        Own(902, 1);
        Item(301, u"Hi-potion");
        Item(302, u"Elixir");
        // Six weapons with rareVal 2, 3, 4, 5, 2, 3.
        for (std::uint16_t i = 0; i < 6; ++i) Weapon(500 + i, static_cast<std::uint8_t>(2 + i % 4));
        GData::mMaker_Weapon = {Recipe(500, 1, 300, {{901, 2}}),           Recipe(501, 1, 800, {{901, 3}, {902, 2}}),
                                Recipe(502, 2, 1500, {{901, 1}}),          Recipe(503, 2, 200, {{903, 1}}),
                                Recipe(504, 3, 100, {{901, 4}, {902, 1}}), Recipe(505, 3, 900, {{902, 5}})};
        // One gem is held, so recipe 301 can be made once; 302 needs oil, which is not held at
        // all.
        GData::mMaker_Other = {Recipe(301, 1, 150, {{901, 2}, {902, 1}}, 3), Recipe(302, 2, 900, {{903, 3}}, 3)};
    }
    void TearDown() override {
        UI_Maker::CloseAndDestroy();
        // The closed screen gets two frames before the store and the pictures it draws from are
        // cleared.
        t.step(2);
        UI_FilterSortCommon::ResetStore();
        RMSPreLoadMgr::ClearResObjs();
        GData::ResetStore();
    }
    // Material slots past the given list keep the defaults of TMakerData. The kind stays 0 for
    // weapon recipes and is 3 for the item recipes above.
    static TMakerData Recipe(std::uint16_t id, std::uint8_t level, std::int32_t cost,
                             std::vector<std::pair<std::uint16_t, std::uint16_t>> materials, std::uint8_t kind = 0) {
        TMakerData r;
        r.MakerId = id;
        r.MakerLevel = level;
        r.Cost = cost;
        r.ItemKind = kind;
        for (std::size_t i = 0; i < materials.size(); ++i) {
            r.MaterialId[i] = materials[i].first;
            r.MaterialCount[i] = materials[i].second;
        }
        return r;
    }
    static void Item(std::uint16_t id, const std::u16string& name) { ui_test::ItemWithPicture(id, name); }
    static void Own(std::uint16_t id, std::uint16_t count) { ui_test::OwnItem(id, count); }
    // Attack and name both come from the id: 500 gets 100 and "Blade No. 1", 505 gets 100 + 5 * 40
    // = 300 and "Blade No. 6". Stats and name live in separate tables, and both need a row under
    // the same id.
    static void Weapon(std::uint16_t id, std::uint8_t rare) {
        TWeapon row;
        row.weaponID = id;
        row.rareVal = rare;
        row.baseAtk = static_cast<std::uint16_t>(100 + id % 10 * 40);
        row.occuType = 1;
        GData::mWeaponDic.insert_or_assign(id, row);
        TTwoTextData str;
        str.textID = id;
        str.textStr1 = engine::text::PooledText(u"Blade No. " + engine::text::toUtf16(std::to_string(id - 499)));
        GData::mWeaponStrDic.insert_or_assign(id, str);
    }
};

TEST_F(UI_MakerCaptureTest, CapturesOfTheListThePanelAndTheEmptyTip) {
    UI_Maker::Inst()->Value_OpenMaker();
    ASSERT_TRUE(t.stepUntil([] { return UI_Maker::Inst()->IsLoaded(); }, 300));
    // Ten more frames after loading, so the first picture is not taken in the very frame the
    // layout arrives.
    t.step(10);
    engine::testkit::UiDriver ui(t, &UI_Maker::Inst()->object());
    Shot("ui_crafting_weapons_masked");

    ASSERT_TRUE(ui.tap("UI_Maker/TopPageS/3"));
    ASSERT_TRUE(ui.tap("UI_Maker/ListFrame/CardAllObjectSeat/1"));  // high to low: 302, then 301
    ASSERT_TRUE(ui.tap("UI_Maker/InfoS/MakerInfo/AddButton"));
    Shot("ui_crafting_item_quantity");
    // Looks at the last captured frame, so it has to follow the quantity picture before another
    // one is taken.
    EXPECT_TRUE(ui_test::DrawnAt(ui, capture->lastFrame(), "UI_Maker/InfoS/MakerInfo/AddButton"));
    // The panel is closed first, so the next tap goes to the list's own switch.
    ASSERT_TRUE(ui.tap("UI_Maker/InfoS/MakerInfo/B_Close"));

    ASSERT_TRUE(ui.tap("UI_Maker/CanMake"));
    // With the switch on, only recipes with their materials at hand are listed. Both item recipes
    // need some, so an empty bag leaves no row and the tip appears. Clearing the vector does not
    // tell the screen, hence the explicit rebuild.
    GData::PlayerItemBag.clear();
    UI_Maker::Inst()->Open_MakerList(E_BagKind::OtherItemBag);
    Shot("ui_crafting_empty_tip");
}

// The client tells armour from weapons by its id, so the sample recipes of the armour tab name the sample armour.
TEST_F(UI_MakerCaptureTest, TheArmourTabOfTheSampleTablesNamesItsArmour) {
    // Drops the hand-made tables from SetUp, so an armour name found below can only come from the
    // sample tables. Level and coins are set again after the reset.
    GData::ResetStore();
    GData::LaboratoryLevel = 2;
    GData::mRoleData.gameCoin = 50000;
    const support::sample::TableFiles tables = support::sample::sampleTables(support::sample::kSmall);
    for (const std::string_view name :
         {GConst::FILE_NAME_EQUIP_DATA, GConst::FILE_NAME_EQUIPSTR_DATA, GConst::FILE_NAME_ITEM_DATA,
          GConst::FILE_NAME_ITEMSTR_DATA, GConst::FILE_NAME_MAKERDATA, GConst::FILE_NAME_COMMSTR_DATA}) {
        PacketData pd;
        // A fresh packet for each table keeps the bytes of one file from running into the next. A
        // name absent from the sample set makes at() throw, which fails the test.
        pd.PushBytes(tables.at(std::string(name)));
        ASSERT_TRUE(GData::LoadDataFile(name, pd)) << name;
    }
    UI_Maker::Inst()->Value_OpenMaker();
    ASSERT_TRUE(t.stepUntil([] { return UI_Maker::Inst()->IsLoaded(); }, 300));
    t.step(10);
    engine::testkit::UiDriver ui(t, &UI_Maker::Inst()->object());
    ASSERT_TRUE(ui.tap("UI_Maker/TopPageS/2"));
    Shot("ui_crafting_armour_sample");
    std::vector<std::u16string> shown;
    // Searches the labels under the whole screen by the sample names' prefix, so the test depends
    // neither on row order nor on how many recipes the sample holds.
    for (const engine::Label* label : UI_Maker::Inst()->object().getComponentsInChildren<engine::Label>())
        if (label->text().starts_with(u"Armour ")) shown.push_back(label->text());
    EXPECT_FALSE(shown.empty()) << "the armour tab names no armour";
}

}  // namespace
