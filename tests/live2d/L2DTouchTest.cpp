/*
 * Plays scripted pointer input frame by frame into a touch recogniser and checks which gestures
 * come out. A component on the same object steps the recogniser in its update and stores a copy of
 * its state, so flags that are up for a single step can still be seen afterwards. The fixture sums
 * these copies into counts and reads a few end values straight from the recogniser. One test runs
 * a table of gestures on both sides of the limits; the other pins the steps at which a hold turns
 * into a touch and a drag.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/InputDriver.h"
#include "engine/testkit/TestEngine.h"
#include "live2d/L2DTouch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace l2d_touch_test {

// Steps the recogniser in its update, as a screen does, and keeps what each step showed.
class TouchScreen : public engine::Component {
    ENGINE_COMPONENT(TouchScreen, engine::Component)

public:
    engine::Ref<L2DTouch> touch;
    std::vector<TouchDetail> steps;

protected:
    void update() override {
        // Must come before the copy below, so that entry i shows the result of frame i and not of
        // the frame before it.
        touch->ProcessTouches();
        steps.push_back(touch->mCurrentTouch);
    }
};

struct Counts {
    // firstDrag is the index of the first step with the drag flag up; it starts at -1 because 0 is
    // a valid step.
    int touched = 0, upslashed = 0, brushed = 0, firstDrag = -1, brushCount = 0;
    bool endedAtLast = false;
    float lastSlashSpeed = -1.0f;
};

class L2DTouchTest : public ::testing::Test {
protected:
    L2DTouchTest() {
        engine::SceneObject* o = engine::scene::createObject("Screen");
        screen = o->addComponent<TouchScreen>();
        screen->touch = o->addComponent<L2DTouch>();
    }
    // Runs a script of the input driver (20 ms frames) and sums up the steps.
    Counts Play(const std::function<void(engine::testkit::InputDriver&)>& script, int frames) {
        script(t.input());
        // Drops the frames of an earlier script, so that step indexes count from the start of this
        // one.
        screen->steps.clear();
        t.step(frames);
        Counts c;
        for (std::size_t i = 0; i < screen->steps.size(); ++i) {
            const TouchDetail& d = screen->steps[i];
            // Each step with the flag up adds one, so a total of 1 means the gesture showed in
            // exactly one step.
            c.touched += d.touched;
            c.upslashed += d.upslashed;
            c.brushed += d.brushed;
            if (d.draging && c.firstDrag < 0) c.firstDrag = static_cast<int>(i);
        }
        c.brushCount = screen->touch->mCurrentTouch.mBrushCount;
        c.endedAtLast = screen->touch->mCurrentTouch.touchEnded;
        c.lastSlashSpeed = screen->touch->SlashSpeed();
        return c;
    }

    engine::testkit::TestEngine t;
    TouchScreen* screen = nullptr;
};

TEST_F(L2DTouchTest, TheGestureTable) {
    using Driver = engine::testkit::InputDriver;
    struct Row {
        const char* what;
        std::function<void(Driver&)> script;
        // Must outlast the script by enough steps for the release to be handled and the gesture
        // flags to drop, as the checks on the last step need both.
        int frames;
        int touched, upslashed, brushed, brushCount;
        bool drags;
    };
    // The scripts below capture this point by reference, so it has to outlive the rows.
    const engine::Vec2 at{300, 500};
    const std::vector<Row> rows = {
        {"tap after 0.04 s",
         [&](Driver& d) {
             d.press(at);
             d.hold(2);
             d.release();
         },
         8, 1, 0, 0, 0, false},
        {"still hold 0.3 s",
         [&](Driver& d) {
             d.press(at);
             d.hold(15);
             d.release();
         },
         20, 1, 0, 0, 0, true},
        {"2 px then rest 0.2 s",
         [&](Driver& d) {
             d.press(at);
             // The pointer moves, but by less than the 3 px a stroke must exceed, so this still
             // counts as a hold: one touch, then a drag.
             d.moveTo(at.x + 2, at.y);
             d.hold(10);
             d.release();
         },
         16, 1, 0, 0, 0, true},
        {"quick 30 px up",
         [&](Driver& d) {
             d.press(at);
             d.moveTo(at.x, at.y + 30, 2);
             d.release();
         },
         6, 0, 1, 0, 0, false},
        {"quick 30 px down",
         [&](Driver& d) {
             d.press(at);
             d.moveTo(at.x, at.y - 30, 2);
             d.release();
         },
         6, 1, 0, 0, 0, false},
        {"quick 30 px sideways",
         [&](Driver& d) {
             d.press(at);
             d.moveTo(at.x + 30, at.y, 2);
             d.release();
         },
         6, 1, 0, 0, 0, false},
        {"quick 12 up 22 across",
         [&](Driver& d) {
             d.press(at);
             // About 25 px long and 29 degrees above the horizontal, yet still an upward slash,
             // while the level stroke of the row before is a plain touch.
             d.moveTo(at.x + 22, at.y + 12, 2);
             d.release();
         },
         6, 0, 1, 0, 0, false},
        {"stroke to 3 px exactly",
         [&](Driver& d) {
             d.press(at);
             d.moveTo(at.x + 3, at.y, 3);
             d.hold(6);
             d.release();
         },
         14, 1, 0, 0, 0, true},
        {"stroke to 3.01 px",
         [&](Driver& d) {
             d.press(at);
             // Near 300 a float is exact to far better than 0.01, so this end point surely lies
             // past the 3 px limit that the row before only reaches.
             d.moveTo(at.x + 3.01f, at.y, 3);
             d.hold(6);
             d.release();
         },
         14, 0, 0, 1, 1, true},
        {"back and forth, three turns",
         [&](Driver& d) {
             d.press(at);
             d.hold(6);
             // Four runs with three turns between them: out to 40, back to 5, out to 45, back to
             // 3. Each run gives one brush, hence 4.
             d.moveTo(at.x + 40, at.y, 4);
             d.moveTo(at.x + 5, at.y, 5);
             d.moveTo(at.x + 45, at.y, 5);
             d.moveTo(at.x + 3, at.y, 6);
             d.release();
         },
         32, 1, 0, 4, 4, true},  // the still start is a hold touch too
    };
    // The rows share one recogniser, so each also checks that the touch before it left nothing
    // behind: the last row expects a brush count of 4, not 5, although the row before it ended at
    // 1.
    for (const Row& r : rows) {
        const Counts c = Play(r.script, r.frames);
        EXPECT_EQ(c.touched, r.touched) << r.what;
        EXPECT_EQ(c.upslashed, r.upslashed) << r.what;
        EXPECT_EQ(c.brushed, r.brushed) << r.what;
        EXPECT_EQ(c.brushCount, r.brushCount) << r.what;
        EXPECT_EQ(c.firstDrag >= 0, r.drags) << r.what;
        // The phase stays after the release; the gesture flags do not.
        EXPECT_TRUE(c.endedAtLast) << r.what;
        const TouchDetail& last = screen->steps.back();
        EXPECT_FALSE(last.touched || last.upslashed || last.brushed) << r.what;
    }
}

TEST_F(L2DTouchTest, AHoldTouchesOnceAtTheTenthOfASecondAndDragsFromFifteenHundredths) {
    t.input().press(300, 500);
    t.input().hold(15);
    t.step(16);
    int firstTouched = -1, firstDrag = -1, touches = 0;
    for (std::size_t i = 0; i < screen->steps.size(); ++i) {
        const TouchDetail& d = screen->steps[i];
        if (d.touched && firstTouched < 0) firstTouched = static_cast<int>(i);
        if (d.draging && firstDrag < 0) firstDrag = static_cast<int>(i);
        touches += d.touched;
    }
    // Step 0 begins the touch; the held time counts from step 1, 0.02 s a step (five of them in float fall just
    // short of 0.1, so the sixth reaches it).
    EXPECT_EQ(firstTouched, 6);
    // At step 7 the touch has been held for 0.14 s, short of 0.15; step 8 brings it to 0.16 s.
    EXPECT_EQ(firstDrag, 8);
    EXPECT_EQ(touches, 1);
    EXPECT_FLOAT_EQ(screen->touch->SlashSpeed(), 0.0f);
}

}  // namespace l2d_touch_test
