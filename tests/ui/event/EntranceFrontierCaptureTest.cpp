// The event entrance with every event open and the frontier's pages drawn at 720x1280 over the sample content and
// written as captures.

#include "engine/testkit/UiDriver.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/event/UI_EventEntrance.h"
#include "ui/versus/UI_Frontier.h"

namespace EntranceFrontierCaptureTest_cpp {

class EntranceFrontierCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    // Both screens keep static state, so it is cleared after the shared screen setup and before a
    // test first calls Inst().
    void SetUp() override {
        StartScreens(1);
        UI_EventEntrance::ResetStatics();
        UI_Frontier::ResetStatics();
    }
    // The screens are closed while the shared setup still stands; their statics are cleared last,
    // so nothing set during closing reaches the next test.
    void TearDown() override {
        UI_EventEntrance::CloseAndDestroy();
        UI_Frontier::CloseAndDestroy();
        EndScreens();
        UI_EventEntrance::ResetStatics();
        UI_Frontier::ResetStatics();
    }
};

TEST_F(EntranceFrontierCaptureTest, TheEntranceWithEveryEventOpenIsDrawn) {
    GData::mPlayerLoginInfo.NotInReview = true;
    // 0x0F sets the four lowest bits, one for each money event. Together with the three banners
    // that don't depend on these bits this gives the seven expected below.
    GData::mMoneyEvtOpenStat = 0x0F;
    GData::mMoneyEvtItemCntAy[1] = 3;
    GData::mIsMoneyEvtHint = 0x01;
    UI_EventEntrance::Inst()->Show(true);
    Loaded<UI_EventEntrance>();
    // Loaded isn't enough for a picture: the banners are built over further frames, so a capture
    // taken earlier could show a partial list.
    ASSERT_TRUE(t.stepUntil([] { return !UI_EventEntrance::Inst()->IsBuilding(); }, 300));
    t.step(10);
    EXPECT_EQ(UI_EventEntrance::Inst()->BannerList().size(), 7u);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "event_entrance"));
}

TEST_F(EntranceFrontierCaptureTest, TheFrontiersPagesAreDrawn) {
    GData::mFrontierNowPoint = 450;
    GData::mFrontierNowRank = 12;
    UI_Frontier::Inst()->OpenFrontierInfo();
    Loaded<UI_Frontier>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "frontier_main"));
    // The two reward views are opened in turn on the same screen, each with 30 frames to settle
    // before its capture.
    UI_Frontier::Inst()->B_RankReward();
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "frontier_rank_rewards"));
    UI_Frontier::Inst()->B_PointReward();
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "frontier_point_rewards"));
}

}  // namespace EntranceFrontierCaptureTest_cpp
