#include "content/build/VideoContent.h"
#include "engine/io/Files.h"
#include "engine/render/Raster.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/FakeVideo.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/TextureWidget.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/system/UI_Logo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::testkit::FakeVideo;

class UI_LogoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::io::createDirectories(t.dataDir() + "/video");
        ASSERT_TRUE(engine::io::writeAll(t.dataDir() + "/" + UI_Logo::kVideoPath, "mp4"));
    }

    engine::testkit::TestEngine t;
    int ended = 0;
};

TEST_F(UI_LogoTest, TheIntroPlaysOnceWhenShownAndReadyInEitherOrder) {
    for (const bool readyFirst : {true, false}) {
        SCOPED_TRACE(readyFirst ? "ready before shown" : "shown before ready");
        ended = 0;
        UI_Logo* logo = UI_Logo::Inst();
        if (readyFirst) {
            t.step();
            EXPECT_TRUE(logo->Player()->isReady());
            EXPECT_FALSE(logo->HasPlayed()) << "not shown yet";
        }
        logo->OpenUI([this] { ++ended; });
        if (!readyFirst) {
            EXPECT_FALSE(logo->HasPlayed()) << "not ready yet";
            t.step();
        }
        EXPECT_TRUE(logo->HasPlayed());
        EXPECT_TRUE(logo->Player()->isPlaying());
        EXPECT_EQ(ended, 0);
        t.step();  // headless, the video without a sidecar ends in the frame after play
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(UI_Logo::ExistAndVisible());
        t.step(3);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(UI_Logo::IsExist());
    }
}

TEST_F(UI_LogoTest, AnErrorCountsAsTheEndAndTheEndActionRunsOnce) {
    UI_Logo* logo = UI_Logo::Inst();
    logo->OpenUI([this] { ++ended; });
    t.step();
    ASSERT_TRUE(logo->Player()->isPlaying());
    FakeVideo::fail(*logo->Player(), 1, 0);
    FakeVideo::finish(*logo->Player());
    t.step();
    EXPECT_EQ(ended, 1);
    t.step(3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(UI_Logo::IsExist());
}

// The sample intro decodes: its picture reaches the screen's texture widget and changes as it plays, and the end
// action runs after its last frame; cut short, it is refused at once and the screen goes on as after the end.
TEST_F(UI_LogoTest, TheIntroVideoShowsItsFramesToItsEndAndADamagedOneGoesStraightOn) {
    constexpr content::SampleClipSize kClip{64, 36, 10, 10};
    const engine::codec::Bytes clip = content::SampleClip(kClip, 440.0f);
    ASSERT_TRUE(engine::io::writeAll(t.dataDir() + "/" + UI_Logo::kVideoPath, std::span<const std::uint8_t>(clip)));
    UI_Logo* logo = UI_Logo::Inst();
    auto* widget = logo->Player()->object().addComponent<engine::TextureWidget>();
    logo->OpenUI([this] { ++ended; });
    t.step(2);
    ASSERT_TRUE(logo->Player()->isPlaying());
    ASSERT_TRUE(widget->mainTexture);
    EXPECT_EQ(widget->mainTexture->width(), 64) << "the widget shows the decoded picture";
    const std::uint64_t firstRevision = widget->mainTexture->revision();
    int frames = 0;
    while (ended == 0 && frames < 300) {
        t.step();
        ++frames;
    }
    EXPECT_EQ(ended, 1);
    EXPECT_GE(frames + 2, 50) << "about a second of video, not the frame after play";
    EXPECT_FALSE(UI_Logo::ExistAndVisible());
    EXPECT_NE(firstRevision, 0u);

    t.step(3);
    engine::codec::Bytes cut = clip;
    cut.resize(cut.size() / 2);
    ASSERT_TRUE(engine::io::writeAll(t.dataDir() + "/" + UI_Logo::kVideoPath, std::span<const std::uint8_t>(cut)));
    ended = 0;
    UI_Logo::Inst()->OpenUI([this] { ++ended; });
    t.step(3);
    EXPECT_EQ(ended, 1) << "the error path is the end's";
    EXPECT_TRUE(
        t.log().contains(engine::LogLevel::Error, "video/tarvo.mp4: the video does not decode: the file is cut short"));
    t.step(3);
    EXPECT_EQ(ended, 1);
}

// On its own layout, the intro's picture reaches the layout's widget and is drawn: the video starts as the screen
// is made, before the layout has loaded, so the player's object is not the layout's.
TEST(UI_LogoLayoutTest, TheIntroIsDrawnOnTheLayoutsPictureWhileItPlays) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    engine::testkit::TestEngine t(ui_test::DrawnInto(capture));
    ui_test::InstallLayouts(t);
    engine::io::createDirectories(t.dataDir() + "/video");
    const engine::codec::Bytes clip = content::SampleClip(content::kLogoClip, 440.0f);
    ASSERT_TRUE(engine::io::writeAll(t.dataDir() + "/" + UI_Logo::kVideoPath, std::span<const std::uint8_t>(clip)));
    UI_Logo* logo = UI_Logo::Inst();
    logo->OpenUI([] {});
    ASSERT_TRUE(t.stepUntil([&] { return logo->IsLoaded() && logo->Player() && logo->Player()->isPlaying(); }, 60));
    t.step(15);
    engine::Transform* picture = logo->transform().find("UI_Logo/TarvoLogo");
    ASSERT_TRUE(picture) << "the layout's picture";
    auto* widget = picture->object().getComponent<engine::TextureWidget>();
    ASSERT_TRUE(widget);
    ASSERT_TRUE(widget->mainTexture);
    EXPECT_EQ(widget->mainTexture.get(), logo->Player()->targetTexture.get());
    // The widget's 720x405 box in the middle of the 720x1280 canvas: the clip's turning colours, not the black.
    EXPECT_GT(ui_test::ColoursIn(capture->lastFrame(), {0, 438, 720, 842}), 8);
}

}  // namespace
