/*
 * Saves two pictures of the page frame: one with both bars over a page that draws nothing, one
 * with the menu overlay open on top. SetUp installs the layouts and fills the global role data
 * before the bar is opened, so the numbers drawn are the same in each run. The test then opens
 * something, settles the frame tasks and takes the shot, in that order, so no picture catches a
 * page change half way.
 */
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "rules/GFunction.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/FrameSettle.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The page frame drawn by the capture backend: both bars over an empty page, then with the menu panel open.
class MainBarsCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    MainBarsCaptureTest() : ScreenCaptureTest(Drawing::EveryFrame) {}

    void SetUp() override {
        ui_test::InstallLayouts(t);
        TRoleData& role = GData::mRoleData;
        role = TRoleData{};
        role.roleLV = 23;
        role.nowAct = 37;
        role.maxAct = 60;
        // Set relative to the clock, 135 seconds (2 min 15 s) ahead, so the countdown does not
        // depend on when the test runs.
        role.actRecTime = GFunction::GetRealTimeTotalSecs() + 135.0;
        role.freeMoney = 1200;
        role.payMoney = 80;
        role.gameCoin = 456789;
    }
    void TearDown() override { GData::mRoleData = TRoleData{}; }

    void Settle() { ASSERT_TRUE(ui_test::SettleFrameTasks(t, 400, 15)); }
    void Save(const char* name) { ASSERT_TRUE(shots.Shot(*capture, name)); }
};

TEST_F(MainBarsCaptureTest, ThePageFrameWithBothBars) {
    UI_MainBottom* bar = UI_MainBottom::Inst();
    bar->openLvAPage(EPage::CHARACTER_INFO, nullptr, nullptr, u"Character", true, 1, true, true);
    Settle();
    Save("ui_page_frame");
    engine::testkit::UiDriver ui(t, &UI_MainBottom::Inst()->object());
    EXPECT_TRUE(ui_test::DrawnAt(ui, capture->lastFrame(), "UI_MainBottom/DownBtnGrp/B_Main"));
    bar->openLvBPage(EPage::MENU, nullptr, nullptr, u"", true, true);
    Settle();
    Save("ui_page_frame_menu");
}

}  // namespace
