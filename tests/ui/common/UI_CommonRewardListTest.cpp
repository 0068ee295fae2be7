/*
 * Opens the reward list screen with sample groups and checks its rows, tabs and closing. The
 * fixture installs layouts and item names, Groups supplies the data, and Open steps the engine
 * until the screen has loaded, after which the tests read rows and tabs from it. The screen is a
 * shared instance and the names sit in a static store, so a test closes the screen before opening
 * it again and the store is reset around each test.
 */
#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/common/UI_CommonRewardList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;

TCommReward Line(std::uint8_t kind, std::int32_t pra1, std::int32_t amount, std::int32_t v1, std::int32_t v2,
                 bool got) {
    return TCommReward{TCommItemData{kind, 3, {pra1, amount}}, v1, v2, got};
}

class UI_CommonRewardListTest : public ui_test::ScreenCaptureTest {
protected:
    UI_CommonRewardListTest() : ScreenCaptureTest(Drawing::EveryFrame) {}

    void SetUp() override {
        ui_test::InstallLayouts(t);
        // Emptied first, then filled with four names whose ids are the kinds used by Groups.
        GData::ResetStore();
        for (auto [id, text] : std::vector<std::pair<std::int32_t, std::u16string>>{
                 {1, u"Gold"}, {2, u"Gems"}, {21, u"Friend points"}, {22, u"Character EXP"}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text});
    }
    void TearDown() override { GData::ResetStore(); }

    // A second value of 0, or one equal to the first, gives a single number; a larger one gives a
    // range, such as 100~200. The groups have 6, 3 and 8 lines, so going through the tabs in order
    // first hides rows and then has to add some. The last flag, set for the tower, switches on the
    // stars and the tower info.
    static std::vector<TCommRewardGrp> Groups() {
        TCommRewardGrp points{u"Points", u"Class points earned this season", u"{0} points", {}, false};
        points.rewardList = {Line(1, 0, 5000, 100, 0, true),    Line(2, 1, 50, 100, 100, true),
                             Line(21, 0, 200, 100, 200, false), Line(22, 0, 12000, 300, 499, false),
                             Line(1, 0, 20000, 500, 0, false),  Line(2, 2, 300, 1000, 0, false)};
        TCommRewardGrp time{u"Play time", u"Minutes played today", u"{0} min", {}, false};
        time.rewardList = {Line(1, 0, 100, 30, 0, true), Line(21, 0, 10, 60, 0, false), Line(2, 1, 5, 90, 120, false)};
        TCommRewardGrp tower{u"Tower", u"Floors cleared", u"Floor {0}", {}, true};
        for (int i = 0; i < 8; ++i) tower.rewardList.push_back(Line(1, 0, 1000 * (i + 1), 10 * (i + 1), 0, i < 2));
        return {points, time, tower};
    }

    UI_CommonRewardList* Open(std::int32_t startIdx, std::vector<TCommRewardGrp> groups) {
        UI_CommonRewardList* ui = UI_CommonRewardList::Inst();
        ui->OpenCommonRewardList(startIdx, std::move(groups));
        // EXPECT is used because ASSERT works only in functions that return void. A screen that
        // has not loaded within 200 frames is reported, and the test goes on.
        EXPECT_TRUE(t.stepUntil([ui] { return ui->IsLoaded(); }, 200));
        return ui;
    }
    static std::size_t ActiveRows(UI_CommonRewardList* ui) {
        std::size_t n = 0;
        // The condition groups as (row && active) ? 1 : 0, so an empty Ref counts as not showing.
        for (const auto& row : ui->Rows()) n += row && row->activeSelf() ? 1 : 0;
        return n;
    }
    // Nothing is checked for null here: the row, the named child and its label must exist, which
    // is why the row count is asserted before the first use.
    static std::u16string RowText(UI_CommonRewardList* ui, std::size_t i, const char* name) {
        return ui->Rows()[i]->findDescendant(name)->getComponent<engine::Label>()->text();
    }
};

TEST_F(UI_CommonRewardListTest, RowsShowTitlesRangesAndGotMarksAndAreReusedAcrossTabs) {
    UI_CommonRewardList* ui = Open(0, Groups());
    EXPECT_EQ(ui->NowIdx(), 0);
    ASSERT_EQ(ui->Rows().size(), 6u);
    EXPECT_EQ(RowText(ui, 0, "L_Top"), u"100 points") << "no second value";
    EXPECT_EQ(RowText(ui, 1, "L_Top"), u"100 points") << "the same second value";
    EXPECT_EQ(RowText(ui, 2, "L_Top"), u"100~200 points");
    EXPECT_EQ(RowText(ui, 3, "L_Top"), u"300~499 points");
    EXPECT_EQ(RowText(ui, 0, "L_Name"), u"Gold") << "the name without the amount";
    EXPECT_EQ(RowText(ui, 0, "L_Num"), u"X5,000");
    EXPECT_TRUE(ui->Rows()[0]->findDescendant("Get")->activeSelf());
    EXPECT_FALSE(ui->Rows()[2]->findDescendant("Get")->activeSelf());
    // The star is faded out through its alpha, so that is the value to read: 0 here, 1 in the
    // tower group.
    EXPECT_EQ(ui->Rows()[0]->findDescendant("S_Star")->getComponent<engine::Sprite>()->alpha(), 0.0f);
    auto* listener = ui->Rows()[0]->findDescendant("RewardObject")->getComponent<engine::EventListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->onClick.size(), 1u) << "a row's reward opens its detail";
    // Rows step down the list from the template's place.
    const float y0 = ui->Rows()[0]->transform().localPosition().y;
    EXPECT_FLOAT_EQ(ui->Rows()[5]->transform().localPosition().y, y0 - 5 * 175.0f);
    t.step(10);
    const std::string path = engine::testkit::saveCapture(*capture, "ui_reward_list");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(engine::io::exists(path));

    // A shorter group hides the surplus rows; its own tab again does nothing.
    ui->ClickedTopButton(ui->Tab(1));
    EXPECT_EQ(ui->NowIdx(), 1);
    EXPECT_EQ(ui->Rows().size(), 6u);
    EXPECT_EQ(ActiveRows(ui), 3u);
    EXPECT_EQ(RowText(ui, 2, "L_Top"), u"90~120 min");
    // A marker to detect a refill: if clicking the open tab filled the rows again, this text would
    // go back to "30 min".
    ui->Rows()[0]->findDescendant("L_Top")->getComponent<engine::Label>()->setText(u"touched");
    ui->ClickedTopButton(ui->Tab(1));
    EXPECT_EQ(RowText(ui, 0, "L_Top"), u"touched");

    // The tower group is longer: rows are added, the tower info and the stars show.
    ui->ClickedTopButton(ui->Tab(2));
    EXPECT_EQ(ui->Rows().size(), 8u);
    EXPECT_EQ(ActiveRows(ui), 8u);
    EXPECT_EQ(RowText(ui, 7, "L_Top"), u"Floor 80");
    EXPECT_EQ(ui->Rows()[7]->findDescendant("S_Star")->getComponent<engine::Sprite>()->alpha(), 1.0f);
    // Two levels up from a row is a node that has both info blocks below it.
    SceneObject* root = ui->Rows()[0]->parent()->parent();
    EXPECT_TRUE(root->findDescendant("G_TowerInfo")->activeSelf());
    EXPECT_FALSE(root->findDescendant("Grp_Info")->activeSelf());
    EXPECT_EQ(root->findDescendant("G_TowerInfo")->findDescendant("L_Text")->getComponent<engine::Label>()->text(),
              u"Floors cleared");
    t.step(10);
    engine::testkit::saveCapture(*capture, "ui_reward_list_tower");

    // Closing destroys the rows with the screen.
    std::vector<engine::Ref<SceneObject>> rows = ui->Rows();
    ui->CloseUI();
    t.step();
    EXPECT_FALSE(UI_CommonRewardList::IsExist());
    for (const auto& row : rows) EXPECT_FALSE(row);
}

TEST_F(UI_CommonRewardListTest, TabsSitSideBySideAndOnlyFiveShow) {
    std::vector<TCommRewardGrp> groups = Groups();
    while (groups.size() < 7) groups.push_back(groups.front());
    UI_CommonRewardList* ui = Open(1, groups);
    EXPECT_EQ(ui->NowIdx(), 1) << "the start group opens first";
    // x runs along the right edge of the tabs so far, and a tab is placed by its centre. With a
    // label 100 wide, w is 186, the centre lies 93 past the start and the next tab begins at 186.
    float x = UI_CommonRewardList::BTN_START_X_POS;
    for (std::size_t i = 0; i < UI_CommonRewardList::TAB_COUNT; ++i) {
        SceneObject* tab = ui->Tab(i);
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(tab->activeSelf());
        const float w = static_cast<float>(tab->findDescendant("L1")->getComponent<engine::Label>()->width()) + 86.0f;
        x += w;
        EXPECT_FLOAT_EQ(tab->transform().localPosition().x, x - w / 2.0f) << i;
    }
    // Closing and stepping a frame lets the old screen go, so that the next Open does not work on
    // the one still showing seven groups.
    ui->CloseUI();
    t.step();

    // Fewer groups hide the other tabs; a tab past the groups, or a bad start index, opens nothing.
    ui = Open(9, {Groups()[1]});
    // Index 9 with a single group selects nothing, so NowIdx is -1, yet the screen loads and its
    // one tab can still be clicked.
    EXPECT_EQ(ui->NowIdx(), -1);
    EXPECT_TRUE(ui->Tab(0)->activeSelf());
    EXPECT_FALSE(ui->Tab(1)->activeSelf());
    ui->ClickedTopButton(ui->Tab(3));
    EXPECT_EQ(ui->NowIdx(), -1);
    ui->ClickedTopButton(ui->Tab(0));
    EXPECT_EQ(ui->NowIdx(), 0);
    EXPECT_EQ(ActiveRows(ui), 3u);
}

}  // namespace
