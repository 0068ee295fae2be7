#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
namespace {

constexpr std::int64_t kInputFrame = 20'000;

// Drives one Input the way the runtime does: phase 1 takes the queue, phase 16 clears the frame's flags.
class InputFrames : public ::testing::Test {
protected:
    void step() {
        input.beginFrame(queue, now);
        seen.push_back(input.touches());
        input.endFrame();
        now += kInputFrame;
    }
    // begin only, so the frame's state can be read
    const Input& begin() {
        input.beginFrame(queue, now);
        now += kInputFrame;
        return input;
    }

    InputQueue queue;
    Input input;
    std::int64_t now = 0;
    std::vector<std::vector<Touch>> seen;
};

std::string phases(const std::vector<Touch>& touches) {
    std::string out;
    for (const Touch& t : touches) {
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began: out += 'B'; break;
            case TouchPhase::Moved: out += 'M'; break;
            case TouchPhase::Stationary: out += 'S'; break;
            case TouchPhase::Ended: out += 'E'; break;
            case TouchPhase::Cancelled: out += 'C'; break;
        }
    }
    return out;
}

TEST_F(InputFrames, SameFrameTapBeginsInOneFrameAndEndsInTheNext) {
    queue.touchDown(0, 100, 200);
    queue.touchUp(0);

    const Input& f1 = begin();
    ASSERT_EQ(f1.touchCount(), 1);
    EXPECT_EQ(f1.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(f1.touches()[0].position, Vec2(100, 200));
    EXPECT_TRUE(f1.pointerDown(0));
    EXPECT_TRUE(f1.pointerHeld(0));
    EXPECT_FALSE(f1.pointerUp(0));
    EXPECT_FALSE(f1.pointerDown(1));
    EXPECT_EQ(f1.pointerPosition(), Vec2(100, 200));
    input.endFrame();

    const Input& f2 = begin();
    ASSERT_EQ(f2.touchCount(), 1);
    EXPECT_EQ(f2.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f2.touches()[0].deltaPosition, Vec2(0, 0));
    EXPECT_FALSE(f2.pointerDown(0));
    EXPECT_TRUE(f2.pointerUp(0));
    EXPECT_FALSE(f2.pointerHeld(0));
    input.endFrame();

    const Input& f3 = begin();
    EXPECT_EQ(f3.touchCount(), 0);
    EXPECT_FALSE(f3.pointerUp(0));
    EXPECT_EQ(f3.pointerPosition(), Vec2(100, 200));  // the pointer stays where it was last
    EXPECT_EQ(f3.touch(0), nullptr);
}

TEST_F(InputFrames, HeldTouchIsStationaryWithoutMovesAndCarriesDeltas) {
    queue.touchDown(3, 10, 10);
    step();  // began
    step();  // nothing queued
    queue.touchMove(3, 14, 13);
    queue.touchMove(3, 20, 18);  // two moves in one frame sum up
    step();
    queue.touchMove(3, 20, 18);  // a move to where it already is
    step();
    queue.touchUp(3, 25, 18);  // lifted somewhere else: moved there, then ended
    step();
    step();

    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(phases(seen[0]), "3B");
    EXPECT_EQ(phases(seen[1]), "3S");
    EXPECT_EQ(seen[1][0].deltaPosition, Vec2(0, 0));
    EXPECT_EQ(phases(seen[2]), "3M");
    EXPECT_EQ(seen[2][0].deltaPosition, Vec2(10, 8));
    EXPECT_EQ(seen[2][0].position, Vec2(20, 18));
    EXPECT_EQ(phases(seen[3]), "3S");
    EXPECT_EQ(phases(seen[4]), "3E");
    EXPECT_EQ(seen[4][0].deltaPosition, Vec2(5, 0));
    EXPECT_EQ(phases(seen[5]), "");
}

TEST_F(InputFrames, EventsAfterALiftWaitForTheNextFrame) {
    // Two full taps and a cancelled touch queued at once each keep their own frames.
    queue.touchDown(0, 50, 50);
    queue.touchUp(0);
    queue.touchDown(0, 52, 50);
    queue.touchUp(0);
    queue.touchDown(0, 300, 300);
    queue.touchCancel(0);
    for (int i = 0; i < 7; ++i) step();

    std::vector<std::string> got;
    for (const auto& frame : seen) got.push_back(phases(frame));
    EXPECT_EQ(got, (std::vector<std::string>{"0B", "0E", "0B", "0E", "0B", "0C", ""}));
    EXPECT_EQ(seen[2][0].position, Vec2(52, 50));
    EXPECT_EQ(seen[2][0].tapCount, 2);  // the second tap of a quick pair at one place
    EXPECT_EQ(seen[4][0].tapCount, 1);  // far from the last tap
    EXPECT_TRUE(queue.empty());
}

TEST_F(InputFrames, TapCountNeedsAQuickReturnToThePlaceOfAStillTap) {
    struct Case {
        const char* name;
        std::int64_t gapFrames;  // frames between the first lift and the second landing
        Vec2 second;
        bool firstDrags;
        int expected;
    };
    const Case cases[] = {
        {"quick, same place", 2, {102, 100}, false, 2},
        {"too late", 30, {100, 100}, false, 1},
        {"too far", 2, {200, 100}, false, 1},
        {"first one was a drag", 2, {150, 100}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.reset();
        queue.touchDown(1, 100, 100);
        step();
        if (c.firstDrags) queue.touchMove(1, 150, 100);
        queue.touchUp(1);
        step();
        for (std::int64_t i = 0; i < c.gapFrames; ++i) step();
        queue.touchDown(1, c.second.x, c.second.y);
        const Input& f = begin();
        ASSERT_EQ(f.touchCount(), 1);
        EXPECT_EQ(f.touches()[0].tapCount, c.expected);
        queue.touchUp(1);
        step();
        step();
    }
}

TEST_F(InputFrames, KeysAreDownOnlyInTheirFrame) {
    queue.keyPress(Key::Escape);
    queue.keyDown(Key::A);
    queue.keyDown(Key::None);  // not a key: ignored

    const Input& f1 = begin();
    EXPECT_TRUE(f1.keyDown(Key::Escape));
    EXPECT_TRUE(f1.key(Key::Escape));
    EXPECT_FALSE(f1.keyUp(Key::Escape));
    EXPECT_TRUE(f1.keyDown(Key::A));
    EXPECT_TRUE(f1.anyKeyDown());
    EXPECT_FALSE(f1.key(Key::None));
    input.endFrame();
    EXPECT_FALSE(input.keyDown(Key::Escape));  // cleared at frame end

    queue.keyDown(Key::A);  // a repeat of a held key is no new press
    const Input& f2 = begin();
    EXPECT_FALSE(f2.keyDown(Key::Escape));
    EXPECT_FALSE(f2.key(Key::Escape));
    EXPECT_TRUE(f2.keyUp(Key::Escape));
    EXPECT_FALSE(f2.keyDown(Key::A));
    EXPECT_TRUE(f2.key(Key::A));
    input.endFrame();

    queue.keyUp(Key::A);
    queue.keyPress(Key::Alpha7);
    queue.keyPress(Key::Alpha7);  // the second press waits until the first is released
    const Input& f3 = begin();
    EXPECT_TRUE(f3.keyUp(Key::A));
    EXPECT_FALSE(f3.key(Key::A));
    EXPECT_FALSE(f3.keyUp(Key::Escape));
    EXPECT_TRUE(f3.keyDown(Key::Alpha7));
    input.endFrame();

    std::string presses;
    for (int i = 0; i < 4; ++i) {
        const Input& f = begin();
        presses += f.keyDown(Key::Alpha7) ? 'D' : f.keyUp(Key::Alpha7) ? 'U' : '-';
        input.endFrame();
    }
    EXPECT_EQ(presses, "UDU-");
}

TEST_F(InputFrames, TypedTextBelongsToOneFrame) {
    queue.typeText(u"ab");
    queue.typeText(u"\u4e2d");
    queue.typeText(u"");
    EXPECT_EQ(begin().typedText(), u"ab\u4e2d");
    input.endFrame();
    EXPECT_EQ(input.typedText(), u"");

    queue.typeText(u"c");
    EXPECT_EQ(begin().typedText(), u"c");
    input.endFrame();
    EXPECT_EQ(begin().typedText(), u"");
}

TEST_F(InputFrames, MultiTouchOnReportsFingersInLandingOrder) {
    queue.touchDown(7, 1, 1);
    queue.touchDown(2, 5, 5);
    step();
    queue.touchMove(2, 6, 5);
    queue.touchUp(7);
    step();
    step();

    EXPECT_EQ(phases(seen[0]), "7B 2B");
    EXPECT_EQ(phases(seen[1]), "7E 2M");
    EXPECT_EQ(phases(seen[2]), "2S");
}

TEST_F(InputFrames, PinchFollowsTheDistanceOfTheFirstTwoFingers) {
    struct Frame {
        std::vector<std::tuple<int, float, float>> moves;  // finger, x, y; in the first two frames it lands
        float distance;
        float delta;
    };
    const std::vector<Frame> frames = {
        {{{0, 100, 100}}, 0, 0},                     // one finger: no pinch
        {{{1, 200, 100}}, 100, 0},                   // the second lands: no change yet
        {{{1, 250, 100}}, 150, 50},                  // spread
        {{{0, 130, 100}, {1, 230, 100}}, 100, -50},  // both move: pinched together
        {{}, 100, 0},                                // held still
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const auto& [id, x, y] : frames[i].moves) {
            if (i <= 1) {
                queue.touchDown(id, x, y);
            } else {
                queue.touchMove(id, x, y);
            }
        }
        const Input& in = begin();
        EXPECT_FLOAT_EQ(in.pinchDistance(), frames[i].distance) << "frame " << i;
        EXPECT_FLOAT_EQ(in.pinchDelta(), frames[i].delta) << "frame " << i;
        input.endFrame();
    }
}

TEST_F(InputFrames, MultiTouchOffReportsOnlyTheFirstFinger) {
    input.setMultiTouch(false);
    queue.touchDown(0, 10, 10);
    queue.touchDown(1, 500, 500);
    const Input& f1 = begin();
    EXPECT_EQ(phases(f1.touches()), "0B");
    EXPECT_EQ(f1.pointerPosition(), Vec2(10, 10));
    input.endFrame();

    queue.touchMove(1, 600, 600);  // the hidden finger moves the pointer no more than it is reported
    queue.touchUp(0);
    const Input& f2 = begin();
    EXPECT_EQ(phases(f2.touches()), "0E");
    EXPECT_EQ(f2.pointerPosition(), Vec2(10, 10));
    input.endFrame();

    // The second finger is still down, but it never began as far as the game knows: it stays unreported.
    EXPECT_EQ(phases(begin().touches()), "");
    input.endFrame();
    queue.touchUp(1);
    step();
    queue.touchDown(1, 40, 40);  // once every finger is up, a new one is the first again
    EXPECT_EQ(phases(begin().touches()), "1B");
}

TEST_F(InputFrames, SwitchingMultiTouchOffKeepsOnlyTheFirstHeldFinger) {
    queue.touchDown(4, 1, 1);
    queue.touchDown(5, 2, 2);
    step();
    input.setMultiTouch(false);
    step();
    queue.touchUp(4);
    step();
    step();
    EXPECT_EQ(phases(seen[0]), "4B 5B");
    EXPECT_EQ(phases(seen[1]), "4S");
    EXPECT_EQ(phases(seen[2]), "4E");
    EXPECT_EQ(phases(seen[3]), "");
}

TEST_F(InputFrames, StrayAndBrokenEventsAreHarmless) {
    test::LogCapture log;
    queue.touchMove(9, 1, 1);  // a finger that never landed
    queue.touchUp(9);
    queue.touchCancel(9);
    queue.touchDown(1, std::numeric_limits<float>::quiet_NaN(), 3);
    queue.touchDown(2, 1, std::numeric_limits<float>::infinity());
    step();
    EXPECT_EQ(phases(seen[0]), "");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].formatted(), "[W] (InputQueue) touch event with a non-finite position dropped");

    queue.touchDown(1, 5, 5);
    queue.touchDown(1, 8, 5);  // landing twice is a move
    step();
    step();
    EXPECT_EQ(phases(seen[1]), "1B");
    EXPECT_EQ(seen[1][0].position, Vec2(8, 5));
    EXPECT_EQ(phases(seen[2]), "1S");

    for (int id = 100; id < 140; ++id) queue.touchDown(id, 1, 1);  // a backend that never lifts
    step();
    EXPECT_EQ(seen[3].size(), 32u);
    EXPECT_EQ(log.lines().back().level, LogLevel::Warning);
}

TEST(InputKeys, NamesCoverEveryKey) {
    EXPECT_EQ(keyName(Key::Escape), "Escape");
    EXPECT_EQ(keyName(Key::Alpha0), "Alpha0");
    EXPECT_EQ(keyName(Key::Alpha9), "Alpha9");
    EXPECT_EQ(keyName(Key::A), "A");
    EXPECT_EQ(keyName(Key::Z), "Z");
    EXPECT_EQ(keyName(Key::LeftArrow), "LeftArrow");
    EXPECT_EQ(keyName(Key::Control), "Control");
    EXPECT_EQ(keyName(static_cast<Key>(200)), "None");
}

}  // namespace
}  // namespace engine
