// The class ladder's result and reward lists drawn at 720x1280 and written as captures: a won battle counted up,
// its first reward pop-up, a lost battle, and the reward lists of wins, rankings and ranks.

#include "data/GData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/versus/pvp/UI_PvpClassReward.h"
#include "ui/versus/pvp/UI_PvpFinish.h"

#include <gtest/gtest.h>

namespace ClassLadderCaptureTest_cpp {

constexpr std::uint32_t kMe = 100001;

class ClassLadderCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreens(kMe);
        GData::mPvpData.rank = 20;
        GData::mPvpData.classVal = 3;
        GData::mPvpData.playVal = 12;
        GData::mPvpData.winVal = 5;
    }
    void TearDown() override {
        UI_PvpFinish::CloseAndDestroy();
        UI_PvpClassReward::CloseAndDestroy();
        UI_MainBottom::CloseAndDestroy();
        EndScreens();
        UI_PvpFinish::setPvpClassWin(false, 0, 0);
    }
    // The result of a battle shown and counted to its end.
    void Finished(bool win, std::int32_t life, std::int32_t turns, std::int32_t rank, std::int32_t point,
                  std::int32_t difficulty) {
        UI_PvpFinish::setPvpClassWin(win, life, turns);
        UI_PvpFinish::setPvpClassFinish(rank, point, difficulty, u"Ember", 5, 0);
        Loaded<UI_PvpFinish>();
        ASSERT_TRUE(t.stepUntil([] { return !UI_PvpFinish::Inst()->Counting(); }, 600));
        t.step(30);
    }
};

TEST_F(ClassLadderCaptureTest, AWonResultItsPopUpAndALostResultAreDrawn) {
    // From no points to past every point reward: the first tap shows the first of them.
    GData::mPvpData.point = 0;
    Finished(true, 3, 6, 14, 99999, 1);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "ranked_result_win"));
    UI_PvpFinish::Inst()->clickScreen(nullptr);
    t.step(30);
    EXPECT_TRUE(UI_PvpFinish::Inst()->PopUpShown());
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "ranked_result_popup"));
    UI_PvpFinish::CloseAndDestroy();
    t.step(3);

    GData::mPvpData.point = 1000;
    Finished(false, 2, 10, 24, 952, 3);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "ranked_result_loss"));
}

TEST_F(ClassLadderCaptureTest, TheRewardListsAreDrawn) {
    using Page = UI_PvpClassReward::EClassRewardPage;
    UI_PvpClassReward* screen = UI_PvpClassReward::Inst();
    screen->openPvpClassReward(Page::Win);
    Loaded<UI_PvpClassReward>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "ranked_rewards_wins"));
    screen->openPvpClassReward(Page::Ranking);
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "ranked_rewards_ranking"));
    screen->openPvpClassReward(Page::Rank);
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "ranked_rewards_ranks"));
}

}  // namespace ClassLadderCaptureTest_cpp
