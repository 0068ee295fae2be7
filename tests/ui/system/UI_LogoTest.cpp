#include "engine/io/Files.h"
#include "engine/testkit/FakeVideo.h"
#include "engine/testkit/TestEngine.h"
#include "ui/system/UI_Logo.h"

#include <gtest/gtest.h>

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

}  // namespace
