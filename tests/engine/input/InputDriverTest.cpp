#include "engine/testkit/InputDriver.h"

#include "engine/input/Input.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testkit {
namespace {

// What the test engine does around the driver: a frame, then onFrame.
class Driven : public ::testing::Test {
protected:
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            input.beginFrame(queue, now);
            frames.push_back(input.touches());
            keys += input.keyDown(Key::Escape) ? 'D' : input.keyUp(Key::Escape) ? 'U' : '-';
            text.push_back(input.typedText());
            input.endFrame();
            driver.onFrame();
            now += 20'000;
        }
    }

    std::string phaseString() const {
        std::string out;
        for (const auto& f : frames) {
            if (f.empty()) {
                out += '.';
                continue;
            }
            switch (f[0].phase) {
                case TouchPhase::Began: out += 'B'; break;
                case TouchPhase::Moved: out += 'M'; break;
                case TouchPhase::Stationary: out += 'S'; break;
                case TouchPhase::Ended: out += 'E'; break;
                case TouchPhase::Cancelled: out += 'C'; break;
            }
        }
        return out;
    }

    InputQueue queue;
    Input input;
    InputDriver driver{queue};
    std::int64_t now = 0;
    std::vector<std::vector<Touch>> frames;
    std::string keys;
    std::vector<std::u16string> text;
};

TEST_F(Driven, TapIsDownInTheComingFrameAndUpInTheNext) {
    driver.tap(30, 40);
    EXPECT_EQ(queue.size(), 1u);  // only the landing is queued before the first step
    driver.tap(30, 40);
    step(5);
    EXPECT_EQ(phaseString(), "BEBE.");
    EXPECT_EQ(frames[0][0].position, Vec2(30, 40));
    EXPECT_EQ(frames[2][0].tapCount, 2);
    EXPECT_EQ(driver.pendingFrames(), 0);
}

TEST_F(Driven, DragLandsAtTheStartAndMovesInEvenSteps) {
    driver.drag({0, 0}, {40, 20}, 4);
    step(7);
    EXPECT_EQ(phaseString(), "BMMMME.");
    EXPECT_EQ(frames[0][0].position, Vec2(0, 0));
    EXPECT_EQ(frames[1][0].position, Vec2(10, 5));
    EXPECT_EQ(frames[1][0].deltaPosition, Vec2(10, 5));
    EXPECT_EQ(frames[4][0].position, Vec2(40, 20));
    EXPECT_EQ(frames[5][0].position, Vec2(40, 20));
}

TEST_F(Driven, GesturesContinueWhereThePreviousOneEnded) {
    driver.press(5, 5);
    driver.moveTo(25, 5, 2);
    driver.hold(2);
    driver.release();
    driver.tap(100, 100);
    step(9);
    EXPECT_EQ(phaseString(), "BMMSSEBE.");
    EXPECT_EQ(frames[6][0].position, Vec2(100, 100));
}

TEST_F(Driven, LongPressHoldsForTheGivenTimeThenLifts) {
    const int steps = driver.longPress(50, 60, 0.5f);
    EXPECT_EQ(steps, 27);
    step(steps);
    ASSERT_EQ(frames.size(), 27u);
    EXPECT_EQ(frames[0][0].phase, TouchPhase::Began);
    // Still held 0.5 s after landing (frame 26, 25 frames of 20 ms later), lifted in the frame after.
    EXPECT_EQ(frames[25][0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frames[26][0].phase, TouchPhase::Ended);
    EXPECT_EQ(frames[26][0].position, Vec2(50, 60));

    frames.clear();
    EXPECT_EQ(driver.longPress(1, 1, 0.05f, 20'000), 5);  // 2.5 frames round up to 3
}

TEST_F(Driven, KeysAndTextGoIntoTheComingFrameEvenDuringAGesture) {
    driver.drag({0, 0}, {10, 0}, 3);
    step();
    driver.key(Key::Escape);
    driver.type(u"hi");
    step(2);
    EXPECT_EQ(keys, "-DU");
    EXPECT_EQ(text, (std::vector<std::u16string>{u"", u"hi", u""}));
}

TEST_F(Driven, MisuseFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(driver.moveTo(1, 1, 2), "moveTo without a press");
    EXPECT_NONFATAL_FAILURE(driver.release(), "release without a press");
    driver.press(1, 1);
    EXPECT_NONFATAL_FAILURE(driver.press(2, 2), "already down");
    EXPECT_TRUE(driver.pressed());
}

TEST_F(Driven, TwoDriversAreTwoFingers) {
    InputDriver second(queue, 1);
    driver.press(10, 10);
    second.tap(90, 90);
    input.beginFrame(queue, 0);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[1].fingerId, 1);
}

}  // namespace
}  // namespace engine::testkit
