// The level presents on their layout and over the game connection, the claims answered by the event reward road:
// the named children, the rows of a bought series in their order and states, a claim and a refusal, a series not
// bought, the rows recycled while the list scrolls, and a claim on a row whose name is no level.

#include "data/GData.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "rules/GFunction.h"
#include "support/peers/EventRewardRoad.h"
#include "ui/event/UI_LvPresent.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace LvPresentScreenTest_cpp {

// The trailing slash is part of the constant: tests append a child path directly, as in kRoot +
// "B_Buy".
const std::string kRoot = "UI Root (2D)/Camera/UI_LvPresent/UI_LvPresent/";

// Each test starts with series 1 bought and collected up to level 10, series 2 not bought, and a
// player of level 30. The screen reads that state from GData, while `road` holds a second copy for
// the answering side. A test that changes one and then claims has to change the other too, or the
// road answers from a different state than the screen shows.
class LvPresentScreenTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        // Assigned after the store reset, so nothing the reset does can undo it; the screen's
        // requests then go out over the bench's own connection.
        GData::mQEVSocket = game;
        // The checks below compare against these exact texts. {0} is filled in by the screen:
        // 50206 with the series' highest level gives "Rewards up to level 40", and 50207 with a
        // step's level gives "Level 20".
        for (const auto& [id, text] :
             std::vector<std::pair<std::int32_t, std::u16string>>{{50201, u"Not yet"},
                                                                  {50202, u"Level too low"},
                                                                  {50203, u"Collected"},
                                                                  {50204, u"You got {0}."},
                                                                  {50205, u"Price "},
                                                                  {50206, u"Rewards up to level {0}"},
                                                                  {50207, u"Level {0}"},
                                                                  {50211, u"Claim"},
                                                                  {50212, u"The claim failed."}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(text)});
        Series(1, {10, 20, 30, 40});
        Series(2, {5, 15});
        GData::mLvPresentPID.insert_or_assign(1, u"com.game.lvpresent1");
        GData::mLvPresentPID.insert_or_assign(2, u"com.game.lvpresent2");
        Hold(1, true, 10);
        Hold(2, false, 0);
        // Level 30 splits series 1 into three states: 10 is collected, 20 and 30 are within reach,
        // and 40 is still too high.
        GData::mRoleData.roleLV = 30;
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        // A fatal failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
        // Entry 0 answers for series 1. Its values repeat Hold(1, true, 10) and roleLV above, so
        // the road accepts level 20 as the next claim.
        road.series[0] = {true, 10};
        road.playerLv = 30;
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_LvPresent::CloseAndDestroy();
        // The closed windows get two frames to go away before the store they read from is emptied.
        t.step(2);
        GData::ResetStore();
        LoginBench::TearDown();
    }
    // A series of steps at these levels, each paying 100 coins a level.
    static void Series(std::uint8_t sn, const std::vector<int>& levels) {
        engine::TableVec<TLvPresent> steps;
        for (const int lv : levels) {
            TLvPresent p;
            // Levels are narrowed to one byte, so a series can't use steps above 255.
            p.playerLv = static_cast<std::uint8_t>(lv);
            p.rewardData.itemKind = 1;
            // The second parameter is the amount: the step for level 40 pays 4000.
            p.rewardData.itemPraAy = {0, 100 * lv};
            steps.push_back(p);
        }
        GData::mLvPresentDataDic.insert_or_assign(sn, std::move(steps));
    }
    static void Hold(std::uint8_t sn, bool bought, std::uint8_t collected) {
        // The struct takes the collected level before the bought flag, the reverse of this
        // helper's parameters.
        GData::mNowLvPresentData.insert_or_assign(sn, TNowLvPresentData{sn, collected, bought});
    }
    UI_LvPresent& Opened() {
        UI_LvPresent::OpenLvPresent();
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void. A screen that fails to load is recorded as a failure and the test runs
        // on.
        EXPECT_TRUE(t.stepUntil([] { return UI_LvPresent::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *UI_LvPresent::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    // Rows are named after their step's level, so the list of names is both the order on screen
    // and the way to find a row by path. A box without an object gives an empty string, which
    // keeps the positions of the others.
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (const UI_LvPresent::TRewardBox& box : UI_LvPresent::Inst()->RewardBoxList())
            out.push_back(box.mObj ? box.mObj->name() : "");
        return out;
    }
    std::string Row(const std::string& level) { return kRoot + "RewardList/" + level + "/"; }
    peers::EventRewardRoad::State road;
};

TEST_F(LvPresentScreenTest, EveryNamedChildOfTheLayoutIsThere) {
    Opened();
    for (const char* p :
         {"Button/Tab_1", "Button/Tab_1/Background", "Button/Tab_1/Label", "Button/Tab_2", "B_Buy", "B_Buy/PayText",
          "InfoText", "RewardList", "RewardList/RewardBoxSample", "RewardList/RewardBoxSample/Mask",
          "RewardList/RewardBoxSample/B_Clear", "RewardList/RewardBoxSample/B_Clear/Label",
          "RewardList/RewardBoxSample/L_State", "RewardList/RewardBoxSample/L_InfoText",
          "RewardList/RewardBoxSample/G_Reward", "RewardList/BottomObject"})
        EXPECT_NE(Ui().find(kRoot + p), nullptr) << p;
    EXPECT_EQ(UI_LvPresent::Inst()->Tabs().size(), 2u);
}

TEST_F(LvPresentScreenTest, ABoughtSeriesListsWhatIsLeftFirstAndOnlyItsFirstStepIsClaimable) {
    UI_LvPresent& screen = Opened();
    EXPECT_EQ(screen.NowSN(), 1) << "the first series that has collected a step";
    // The collected step 10 sinks below the open ones, although its level is the lowest.
    EXPECT_EQ(Order(), (std::vector<std::string>{"20", "30", "40", "10"}));
    struct Case {
        const char* level;
        bool mask, button;
        std::u16string state, caption;
    };
    // Level 30 is within the player's reach but waits for 20, hence "Not yet"; 40 is above the
    // player's level 30. The collected row keeps its button under the mask, with "Collected" as
    // its caption.
    for (const Case& c : {Case{"20", false, true, u"", u"Claim"}, Case{"30", true, false, u"Not yet", u""},
                          Case{"40", true, false, u"Level too low", u""}, Case{"10", true, true, u"", u"Collected"}}) {
        EXPECT_EQ(Ui().activeSelf(Row(c.level) + "Mask"), c.mask) << c.level;
        EXPECT_EQ(Ui().activeSelf(Row(c.level) + "B_Clear"), c.button) << c.level;
        EXPECT_EQ(Ui().plainText(Row(c.level) + "L_State"), c.state) << c.level;
        // The caption is compared only where the button shows; for the other rows the empty
        // caption in the table is unused.
        if (c.button) {
            EXPECT_EQ(Ui().plainText(Row(c.level) + "B_Clear/Label"), c.caption) << c.level;
        }
    }
    EXPECT_EQ(Ui().plainText(Row("20") + "L_InfoText"), u"Level 20");
    EXPECT_FALSE(Ui().activeSelf(kRoot + "B_Buy")) << "a bought series has nothing to buy";
    EXPECT_TRUE(Ui().activeSelf(kRoot + "Button/Tab_2")) << "series 1 bought: the second tab shows";
    EXPECT_EQ(Ui().plainText(kRoot + "InfoText"), u"Rewards up to level 40");

    // The claim of level 20, answered by the road: the reward's amount, then 30 first and 20 collected last.
    ASSERT_TRUE(Ui().tap(Row("20") + "B_Clear"));
    t.step(2);
    // ASSERT, because the next lines index the first frame.
    ASSERT_EQ(SentAs(14, 6).size(), 1u);
    // The claim carries the series number and the step's level, one byte each: series 1, level 20.
    EXPECT_EQ(SentAs(14, 6)[0].payload, (std::vector<std::uint8_t>{1, 20}));
    const auto replies = peers::EventRewardRoad::Answer(road, {14, 6, 0, {}, SentAs(14, 6)[0].payload});
    ASSERT_EQ(replies.size(), 1u);
    // The streamed message is evaluated only when the check fails, so faults[0] is never read from
    // an empty list.
    EXPECT_TRUE(road.faults.empty()) << road.faults[0];
    Deliver(14, 6, wire::Writer().raw(replies[0].payload));
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    // The newly collected 20 goes behind 10, so collected steps stand in ascending order after the
    // open ones.
    EXPECT_EQ(Order(), (std::vector<std::string>{"30", "40", "10", "20"}));
    EXPECT_EQ(GData::mNowLvPresentData.at(1).nowLvPresent, 20);
    // With 20 collected, 30 is the first open step and equals the player's level, so it becomes
    // claimable.
    EXPECT_TRUE(Ui().activeSelf(Row("30") + "B_Clear"));
    EXPECT_EQ(Ui().plainText(Row("30") + "B_Clear/Label"), u"Claim");
    // The reward's box is closed first; otherwise it would still be visible and the check after
    // the refusal would prove nothing.
    UI_MsgBox::CloseAndDestroy();
    t.step(2);

    // Refused: its message, the list as it was.
    Deliver(14, 6, wire::Writer().u8(0));
    EXPECT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(Order(), (std::vector<std::string>{"30", "40", "10", "20"}));
}

TEST_F(LvPresentScreenTest, ASeriesNotBoughtShowsItsPriceAndNoClaim) {
    // Replaces the bought state from SetUp before the screen opens. Only the screen's side
    // changes, since no claim reaches the road here.
    Hold(1, false, 0);
    UI_LvPresent& screen = Opened();
    EXPECT_EQ(screen.NowSN(), 1);
    // Levels 10 to 30 are within the player's reach and are masked all the same: without the
    // purchase no step can be claimed.
    for (const char* level : {"10", "20", "30", "40"}) {
        EXPECT_TRUE(Ui().activeSelf(Row(level) + "Mask")) << level;
        EXPECT_FALSE(Ui().activeSelf(Row(level) + "B_Clear")) << level;
    }
    EXPECT_TRUE(Ui().activeSelf(kRoot + "B_Buy"));
    // Only the six characters of the prefix are compared; what follows, the price itself, is left
    // open.
    EXPECT_EQ(Ui().plainText(kRoot + "B_Buy/PayText").substr(0, 6), u"Price ");
    EXPECT_FALSE(Ui().activeSelf(kRoot + "Button/Tab_2")) << "series 1 not bought: no second tab";
    // A series with no product has no buy button.
    GData::mLvPresentPID.erase(1);
    // Showing the open screen again makes it read the product table anew.
    screen.Show(true);
    EXPECT_FALSE(Ui().activeSelf(kRoot + "B_Buy"));
}

TEST_F(LvPresentScreenTest, ScrollingRecyclesTheRowsAndBack) {
    // Eight steps against six row objects, so the last two can only appear by reusing rows that
    // scrolled out.
    Series(1, {10, 20, 30, 40, 50, 60, 70, 80});
    Hold(1, true, 0);
    // Level 90 is above every step, so the player's level hides no claim; only the order of the
    // steps matters.
    GData::mRoleData.roleLV = 90;
    UI_LvPresent& screen = Opened();
    ASSERT_EQ(screen.RewardBoxList().size(), 6u);
    engine::ScrollView* view = Ui().find(kRoot + "RewardList")->getComponent<engine::ScrollView>();
    ASSERT_NE(view, nullptr);
    // Two row heights plus one unit, to be just past the point where the first two rows have left
    // the view.
    view->moveRelative({0.0f, 2.0f * UI_LvPresent::BOX_SPACING + 1.0f, 0.0f});
    t.step(2);
    // A reference to the screen's own list, so the checks after scrolling back read the current
    // rows.
    const auto& rows = screen.RewardBoxList();
    // The first two objects now carry entries 6 and 7. Entry n sits at 175 - 160 * n, so entry 6
    // (level 70) is at -785 and entry 7 (level 80) at -945.
    EXPECT_EQ(rows[0].mObj->name(), "70");
    EXPECT_EQ(rows[1].mObj->name(), "80");
    EXPECT_FLOAT_EQ(rows[0].mObj->transform().localPosition().y, 175.0f - 160.0f * 6);
    EXPECT_FLOAT_EQ(rows[1].mObj->transform().localPosition().y, 175.0f - 160.0f * 7);
    view->moveRelative({0.0f, -2.0f * UI_LvPresent::BOX_SPACING - 1.0f, 0.0f});
    t.step(2);
    EXPECT_EQ(rows[0].mObj->name(), "10");
    EXPECT_EQ(rows[1].mObj->name(), "20");
    EXPECT_FLOAT_EQ(rows[0].mObj->transform().localPosition().y, 175.0f);
    EXPECT_TRUE(Ui().activeSelf(Row("10") + "B_Clear")) << "entry 0 is claimable again once back in its row";
}

TEST_F(LvPresentScreenTest, EveryRebuildShowsTheFirstRowWholeAtTheTopOfTheList) {
    Series(1, {10, 20, 30, 40, 50, 60, 70, 80});
    Hold(1, true, 0);
    UI_LvPresent& screen = Opened();
    engine::SceneObject* list = Ui().find(kRoot + "RewardList");
    ASSERT_NE(list, nullptr);
    engine::Panel* panel = list->getComponent<engine::Panel>();
    engine::ScrollView* view = list->getComponent<engine::ScrollView>();
    // Both are dereferenced by the lambdas below, so the test stops here if either is missing.
    ASSERT_TRUE(panel && view);
    // The first row's top edge (its background is 150 high) against the top of what the panel shows.
    const auto gap = [&] {
        // Rows are positioned by their centre, so half of 150 is added: a first row at 175 has its
        // top edge at 250. The row is fetched on each call because a rebuild may change the list.
        return panel->viewMax().y - (screen.RewardBoxList()[0].mObj->transform().localPosition().y + 75.0f);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // The cases build on each other: the second leaves the list scrolled before switching, and the
    // third returns from the page the second opened. Reordering them changes what is tested.
    const Case cases[] = {
        {"opened", [] {}},
        {"scrolled three rows, then the second series",
         [&] {
             view->moveRelative({0.0f, 3.0f * UI_LvPresent::BOX_SPACING, 0.0f});
             t.step(2);
             screen.B_SwitchPage(Ui().find(kRoot + "Button/Tab_2"));
         }},
        {"the first series again", [&] { screen.B_SwitchPage(Ui().find(kRoot + "Button/Tab_1")); }},
    };
    for (const Case& c : cases) {
        c.act();
        t.step(2);
        // One unit of tolerance either way: a leftover scroll of even one row, 160 units, fails.
        EXPECT_NEAR(gap(), 0.0f, 1.0f) << c.what;
    }
}

TEST_F(LvPresentScreenTest, ARowWhoseNameIsNoLevelClaimsNothing) {
    UI_LvPresent& screen = Opened();
    engine::SceneObject* row = screen.RewardBoxList()[0].mObj.get();
    // The digit 2 followed by the capital letter O. A lenient parse that stops at the first
    // non-digit would read level 2, so this demands that the whole name be a number.
    row->setName("2O");
    // Emptied so that the count of one error below covers this claim alone.
    t.log().clear();
    // The handler is called with the row's button directly, without going through a tap.
    screen.B_GetReward(screen.RewardBoxList()[0].getBtn.get());
    t.step(2);
    EXPECT_TRUE(SentAs(14, 6).empty());
    EXPECT_EQ(t.log().count(engine::LogLevel::Error), 1);
}

}  // namespace LvPresentScreenTest_cpp
