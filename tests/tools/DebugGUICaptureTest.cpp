/*
 * Shows the debug overlay over the home screen and saves a picture of each page. One test brings
 * up an engine that draws into a capture backend, opens the home, adds the overlay, fills its
 * console and two of its text fields, then walks through the modes 0 to 6, stepping frames before
 * each picture.
 */
#include "app/DLog.h"
#include "app/FrameTaskManager.h"
#include "content/build/DevContent.h"
#include "data/GData.h"
#include "engine/assets/Assets.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "support/ui/ScreenLayouts.h"
#include "tools/DebugGUI.h"
#include "ui/home/UI_Home.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Every page of the overlay drawn over the home screen, for a person to look at.
TEST(DebugGUICapture, EveryPageOverTheHome) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t(ui_test::DrawnInto(capture));
    GData::ResetStore();
    UI_Home::ResetState();
    // The warning sign as a local run ships it, among the built-in resources.
    ASSERT_TRUE(engine::io::createDirectories(t.dataDir() + "/Resources"));
    for (const auto& [path, bytes] : content::shippedDevPictures())
        ASSERT_TRUE(engine::io::writeAll(t.dataDir() + "/" + path, bytes));
    const auto danger = engine::assets::resources().load<engine::render::Texture2D>("danger");
    ASSERT_TRUE(danger);
    EXPECT_EQ(danger->width(), 48);
    ui_test::InstallLayouts(t);
    // The debug flag is static and outlives the test, so its value is kept and put back at the
    // end.
    const bool saved = DLog::mIsDebug;
    DLog::mIsDebug = true;
    UI_Home::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_Home::Inst()->Initialized(); }, 200));
    t.step(20);
    DebugGUI* overlay = engine::scene::createObject("Main")->addComponent<DebugGUI>();
    // Sixty lines stay below the hundred after which the console drops old ones. Each seventh
    // line, from 7 to 56, carries colour markup, which makes eight red ones.
    for (int i = 1; i <= 60; ++i) {
        DLog::Log(nullptr, i % 7 == 0 ? "[c][ff6060]red line {0}[-][/c]" : "a log line with a longer text {0}", i);
    }
    overlay->mPraIdStr = u"6";
    overlay->mPra1Str = u"99999";
    for (int page = 0; page <= 6; ++page) {
        SCOPED_TRACE(page);
        overlay->SetUIMode(static_cast<DebugGUIMode>(page));
        t.step(3);
        EXPECT_FALSE(engine::testkit::saveCapture(*capture, "devtools_page_" + std::to_string(page)).empty());
    }
    DLog::mIsDebug = saved;
    UI_Home::ResetState();
    GData::ResetStore();
}

}  // namespace
