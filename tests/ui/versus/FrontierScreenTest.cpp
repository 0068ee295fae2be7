// The frontier's information page on its layout: the named children, the pages' back stack (also across the ranking
// board), the reward lists' rows and markers, the hide switch, rows recycled as the list scrolls, the message
// marquee's width limit, and the rankings as the event road answers them, a cut-short one changing nothing.

#include "data/GData.h"
#include "data/GPageStates.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "support/peers/EventRoad.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"
#include "ui/versus/UI_Frontier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FrontierScreenTest_cpp {

using Page = UI_Frontier::EShowPage;
// Ends in a slash, so the tests append the child's path as it stands in the layout.
const std::string kRoot = "UI Root (2D)/Camera/UI_Frontier/UI_Frontier/";

// Connects the game socket as the login does and sets the player at 300 points and rank 12. The
// tests then call the page's own button methods and read the result from the scene.
class FrontierScreenTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        UI_Frontier::ResetStatics();
        for (const auto& [id, text] : std::vector<std::pair<std::int32_t, std::u16string>>{{50028, u"No comment"},
                                                                                           {50184, u"No. {0}"},
                                                                                           {50185, u"No. {0}-{1}"},
                                                                                           {130008, u"Points {0}"},
                                                                                           {130009, u"Rank {0}"}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text});
        // The 300 points are picked to fall exactly on a reward threshold used below, and they
        // show up in the page's points label.
        GData::mFrontierNowPoint = 300;
        GData::mFrontierNowRank = 12;
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    // The page is closed and given two steps before its statics are reset. The first page to show
    // is such a static, so without the reset a later test could open on the rank rewards.
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_Frontier::CloseAndDestroy();
        t.step(2);
        UI_Frontier::ResetStatics();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    // Opens the page and steps until it is loaded, 300 steps at most. The reference is to the
    // single instance and ends with CloseAndDestroy, so a test that closes the page calls this
    // again. It uses EXPECT because a fatal gtest assertion cannot be used in a function that
    // returns a value.
    UI_Frontier& Opened() {
        UI_Frontier::Inst()->OpenFrontierInfo();
        EXPECT_TRUE(t.stepUntil([] { return UI_Frontier::Inst()->IsLoaded(); }, 300));
        t.step(1);
        return *UI_Frontier::Inst();
    }
    // Replaces the list with n rewards, one for each single rank: entry 0 is rank 1, entry 15 is
    // rank 16. It must run before the reward page is shown, since the page builds its rows from
    // this list.
    static void RankRewards(int n) {
        GData::mFRankRewardList.clear();
        for (int i = 1; i <= n; ++i)
            GData::mFRankRewardList.push_back(
                {.rewardKind = 1, .itemId = 0, .rewardRankParm1 = i, .rewardRankParm2 = i});
    }
    static void PointRewards(const std::vector<int>& points) {
        GData::mFPointRewardList.clear();
        for (const int p : points) GData::mFPointRewardList.push_back({.rewardKind = 2, .itemId = 0, .rewardPoint = p});
    }
    float LocalY(const std::string& path) { return Ui().find(kRoot + path)->transform().localPosition().y; }
    // A row's object is named after the entry it shows, so these names tell which part of the list
    // is on the screen.
    static std::vector<std::string> RowNames(const UI_Frontier& f) {
        std::vector<std::string> out;
        for (const auto& row : f.RewardRows()) out.push_back(row.mObj->name());
        return out;
    }
};

TEST_F(FrontierScreenTest, TheLayoutHoldsWhatTheScreenLooksUp) {
    Opened();
    // A missing child is reported with its path and the loop goes on, so one run names all that
    // are missing.
    for (const char* path :
         {"EventInfo/B_Rank", "EventInfo/B_Pt", "EventInfo/PlayerRank", "EventInfo/SummaryLabel", "EventInfo/TextLabel",
          "EventInfo/EventTexture", "RankReward/B_BestPlayer", "RankReward/B_AroundPlayer", "PtReward/B_Hide/Sprite",
          "List/TopObject", "List/BottomObject", "RewardSample/Get", "RewardSample/CardObject", "RewardSample/L_Pt",
          "RewardSample/L_Name", "PlayerSample/LabelPanel/L_Message", "PlayerSample/RankPicture4", "PlayerSample/L_Pt",
          "PlayerSample/MainPicture"})
        EXPECT_NE(Ui().find(kRoot + path), nullptr) << path;
    EXPECT_NE(Ui().find(kRoot + "List")->getComponent<engine::Panel>(), nullptr);
    EXPECT_EQ(Ui().text(kRoot + "EventInfo/PlayerRank/L_Pt"), u"Points 300");
}

TEST_F(FrontierScreenTest, PagesGoBackTheWayTheyCameAndTheBoardBringsTheRankRewardsBack) {
    RankRewards(3);
    PointRewards({100});
    UI_Frontier& f = Opened();
    EXPECT_EQ(f.ShowPage(), Page::MAIN);
    f.B_RankReward();
    f.B_PointReward();
    EXPECT_EQ(f.ShowPage(), Page::POINT_REWARD);
    EXPECT_TRUE(Ui().activeSelf(kRoot + "PtReward"));
    EXPECT_FALSE(Ui().activeSelf(kRoot + "EventInfo"));
    // Each page opened was put on top of the last: main, rank rewards, point rewards. Going back
    // takes them off in reverse, and the list is hidden again on the main page.
    f.BackUI();
    EXPECT_EQ(f.ShowPage(), Page::RANK_REWARD);
    f.BackUI();
    EXPECT_EQ(f.ShowPage(), Page::MAIN);
    EXPECT_FALSE(Ui().activeSelf(kRoot + "List"));

    // The board: the page reopens on the rank rewards, with the main page under it.
    f.B_RankReward();
    // Receiving the board's data records the page to return to in a static, which outlives the
    // screen destroyed just below.
    f.ReciveSeverPlayerData();
    EXPECT_EQ(UI_Frontier::mFirstPage, Page::RANK_REWARD);
    UI_Frontier::CloseAndDestroy();
    t.step(2);
    UI_Frontier& again = Opened();
    EXPECT_EQ(again.ShowPage(), Page::RANK_REWARD);
    // The reopened page has only been told its first page, yet going back from it must reach the
    // main page and not close the screen.
    again.BackUI();
    EXPECT_EQ(again.ShowPage(), Page::MAIN);
}

TEST_F(FrontierScreenTest, RewardListsHoldSixOrSevenRowsAndTheMarkersSpanTheWholeList) {
    struct Case {
        int rewards;
        std::size_t rows;
        int dataCount;
        float bottom;
    };
    // Long lists keep six row objects and count the rest as data: 7 rewards give 6 rows and 1, 20
    // give 6 and 14. Their bottom marker lies 190 lower for each reward, so 320 - 190 * 7 = -1010
    // and 320 - 190 * 20 = -3480. With 5 rewards or none it stays at 320.
    for (const Case c : {Case{0, 0, 0, 320}, Case{5, 5, 5, 320}, Case{7, 6, 1, -1010}, Case{20, 6, 14, -3480}}) {
        RankRewards(c.rewards);
        UI_Frontier& f = Opened();
        f.B_RankReward();
        EXPECT_EQ(f.RewardRows().size(), c.rows) << c.rewards;
        EXPECT_EQ(f.DataCount(), c.dataCount) << c.rewards;
        EXPECT_FLOAT_EQ(LocalY("List/BottomObject"), c.bottom) << c.rewards;
        EXPECT_FLOAT_EQ(LocalY("List/TopObject"), 320.0f);
        // Each case gets a page of its own, so neither rows nor scroll position carry over into
        // the next.
        UI_Frontier::CloseAndDestroy();
        t.step(2);
    }
    // Equal bounds give the text with one number, differing bounds the text with a range: 4 and 4
    // become "No. 4", 5 and 9 become "No. 5-9".
    GData::mFRankRewardList = {{.rewardKind = 1, .rewardRankParm1 = 4, .rewardRankParm2 = 4},
                               {.rewardKind = 1, .rewardRankParm1 = 5, .rewardRankParm2 = 9}};
    UI_Frontier& f = Opened();
    f.B_RankReward();
    EXPECT_EQ(Ui().text(kRoot + "List/0/L_Pt"), u"No. 4");
    EXPECT_EQ(Ui().text(kRoot + "List/1/L_Pt"), u"No. 5-9");
    EXPECT_FALSE(Ui().activeSelf(kRoot + "List/0/Get"));
}

TEST_F(FrontierScreenTest, TheHideSwitchLeavesOutReachedPointRewards) {
    // With 300 points the first reward is passed, the second is met exactly and counts as reached,
    // and the third is still open. Hiding therefore leaves just the 500.
    PointRewards({100, 300, 500});
    UI_Frontier& f = Opened();
    f.B_PointReward();
    ASSERT_EQ(f.RewardRows().size(), 3u);
    EXPECT_EQ(Ui().text(kRoot + "List/1/L_Pt"), u"300pt");
    EXPECT_TRUE(Ui().activeSelf(kRoot + "List/1/Get"));  // at the threshold
    EXPECT_FALSE(Ui().activeSelf(kRoot + "List/2/Get"));
    f.B_PointHide();
    // The switch takes effect over some steps, so the list is read only after twenty of them.
    t.step(20);
    ASSERT_EQ(f.RewardData().size(), 1u);
    EXPECT_EQ(f.RewardData()[0].rewardPoint, 500);
    f.B_PointHide();
    t.step(20);
    EXPECT_EQ(f.RewardData().size(), 3u);

    // The points are taken when the page is set up.
    GData::mFrontierNowPoint = 900;
    // Opening the page again is what takes over the new 900 points. All three rewards are then
    // reached, and hiding them leaves no rows.
    f.B_PointReward();
    f.B_PointHide();
    t.step(20);
    f.ResetList();
    EXPECT_TRUE(f.RewardRows().empty());
    EXPECT_FLOAT_EQ(LocalY("List/BottomObject"), 405.0f);
}

TEST_F(FrontierScreenTest, RowsAreRecycledAtEachStepOf190) {
    RankRewards(20);
    UI_Frontier& f = Opened();
    f.B_RankReward();
    engine::Panel* list = Ui().find(kRoot + "List")->getComponent<engine::Panel>();
    // Puts the list s units down, which is a negative clip offset, and then calls the drag handler
    // by hand. The sign of the drag tells the handler which way the list moves.
    const auto scrollTo = [&](float s, bool up) {
        list->setClipOffset({0.0f, -s});
        f.RewardListOnDragEvent(nullptr, {0.0f, up ? 1.0f : -1.0f});
    };
    // One unit short of a row's height of 190 nothing moves; at 190 the first row goes to the end
    // and is renamed from 0 to 6.
    scrollTo(189.0f, true);
    EXPECT_EQ(f.ListIdx(), 0);
    scrollTo(190.0f, true);
    EXPECT_EQ(f.ListIdx(), 1);
    EXPECT_EQ(RowNames(f), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    // Entry n lies at 225 - 190 * n whichever row object shows it, so entry 6 is at -915.
    EXPECT_FLOAT_EQ(f.RewardRows().back().mObj->transform().localPosition().y, 225.0f - 190.0f * 6);
    // A jump of many rows between two drag events: every step is taken.
    scrollTo(190.0f * 10 + 5, true);
    // 1905 / 190 gives 10 whole rows. The rows shown are 10 to 15, and entry 15 holds the reward
    // for rank 16.
    EXPECT_EQ(f.ListIdx(), 10);
    EXPECT_EQ(RowNames(f).front(), "10");
    EXPECT_EQ(Ui().text(kRoot + "List/15/L_Pt"), u"No. 16");
    // Never past the last row.
    scrollTo(190.0f * 40, true);
    // 20 rewards less the 6 rows shown make 14 the highest first row, although an offset of 40
    // rows was asked for.
    EXPECT_EQ(f.ListIdx(), 14);
    EXPECT_EQ(RowNames(f).back(), "19");
    scrollTo(0.0f, false);
    EXPECT_EQ(f.ListIdx(), 0);
    EXPECT_EQ(RowNames(f), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_FLOAT_EQ(f.RewardRows().front().mObj->transform().localPosition().y, 225.0f);
}

TEST_F(FrontierScreenTest, AMessageRunsOnlyPast430) {
    // The limit itself still fits: a width of 430 stands still and 431 runs.
    EXPECT_FALSE(UI_Frontier::TPlayerBox::MessageRuns(430.0f));
    EXPECT_TRUE(UI_Frontier::TPlayerBox::MessageRuns(431.0f));
    EXPECT_FALSE(UI_Frontier::TPlayerBox::MessageRuns(0.0f));
}

TEST_F(FrontierScreenTest, TheRoadsRankingsFillTheListsAndACutShortOneChangesNothing) {
    const peers::events::State::Frontier road = peers::EventRoad::SampleFrontier();
    UI_Frontier& f = Opened();
    // The type asked for decides which list a reply fills, 1 the top list and 2 the one around the
    // player, so it has to be set before the reply is delivered.
    GFrontierAsked::SetRankListType(1);
    Deliver(16, 21, wire::Writer().raw(peers::EventRoad::RankingReply(road, 1)));
    ASSERT_EQ(GData::mFTop100PlayerRankList.size(), road.top.size());
    EXPECT_EQ(GData::mFTop100PlayerRankList[0].playerName, road.top[0].playerName);
    EXPECT_EQ(GData::mFTop100PlayerRankList[11].playerRank, 12);
    EXPECT_EQ(GData::mFrontierRankSN, road.rankSN);
    (void)f;

    std::vector<std::uint8_t> cut = peers::EventRoad::RankingReply(road, 2);
    // Losing three bytes breaks the reply off near its end, when nearly all of it could already be
    // read.
    cut.resize(cut.size() - 3);
    GFrontierAsked::SetRankListType(2);
    // Set to a known value first: the good reply has already stored the road's number, so a wrong
    // overwrite with the same number would not be noticed.
    GData::mFrontierRankSN = 1;
    Deliver(16, 21, wire::Writer().raw(cut));
    EXPECT_TRUE(GData::mFAroundPlayerRankList.empty());
    EXPECT_EQ(GData::mFrontierRankSN, 1);
    // The top list from the first reply is still whole, and the list around the player was not
    // partly filled.
    EXPECT_EQ(GData::mFTop100PlayerRankList.size(), road.top.size());
}

}  // namespace FrontierScreenTest_cpp
