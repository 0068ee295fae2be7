/*
 * Renders two screens through the capture backend and saves a frame of each, with a rough
 * brightness check to catch an empty picture. Each test opens its screen, waits for the layout,
 * steps past the opening animation and then saves. That order matters, as a capture holds the last
 * drawn frame, whatever state the screen is in.
 */
#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_LoadingLong.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Frames of the screens drawn by the capture backend, written as PNG files to look at.
class UiCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    UiCaptureTest() : ScreenCaptureTest(Drawing::EveryFrame) {}

    void SetUp() override {
        // Only the common strings are handled by the fixture; a test that needs another dictionary
        // fills and clears it itself.
        GData::mCommonStrDic.clear();
        GData::mCommonStrDic.insert_or_assign(50249, TTextData{50249, u"OK"});
        GData::mCommonStrDic.insert_or_assign(50250, TTextData{50250, u"Cancel"});
        ui_test::InstallLayouts(t);
    }
    void TearDown() override { GData::mCommonStrDic.clear(); }

    // The sum of red, green and blue at a screen pixel (y up).
    int At(int x, int y) const {
        const engine::render::Image* frame = capture->lastFrame();
        // -1 lies below the sum of a black pixel, 0, so a missing frame fails both kinds of check:
        // -1 > -1 and -1 > 0 are false.
        return frame ? engine::testkit::pixelSum(*frame, x, y) : -1;
    }
};

TEST_F(UiCaptureTest, AMessageBoxWithTwoButtons) {
    UI_MsgBox::Inst()->ShowTwoBtnMsg(u"The download stopped.\nTry again?", nullptr, nullptr, true, {});
    // Loading takes a varying number of frames, so the fixed 15 for the opening are counted only
    // from its end.
    ASSERT_TRUE(t.stepUntil([] { return UI_MsgBox::Inst()->IsLoaded(); }, 60));
    t.step(15);  // past the opening
    const std::string path = engine::testkit::saveCapture(*capture, "ui_msgbox_two_buttons");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(engine::io::exists(path));
    EXPECT_GT(At(360, 640), At(20, 20)) << "the board is lighter than the dimmed screen around it";
}

TEST_F(UiCaptureTest, TheLongLoadingScreenWithATip) {
    GData::mTipStrDic.clear();
    // With a single entry in the dictionary, the tip on the picture is the same in every run.
    GData::mTipStrDic.insert_or_assign(1, TTextUshortIdData{1, u"Tip: five fight better than one."});
    UI_LoadingLong::OpenUI(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_LoadingLong::Inst()->IsLoaded(); }, 60));
    UI_LoadingLong::mNeedNum = 10;
    t.step(20);  // past the fade-in, the bar at 1 - 0/10
    const std::string path = engine::testkit::saveCapture(*capture, "ui_loading_long");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(engine::io::exists(path));
    EXPECT_GT(At(360, 640), 0);
    GData::mTipStrDic.clear();
}

}  // namespace
