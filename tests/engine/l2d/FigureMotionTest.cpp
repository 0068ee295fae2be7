/*
 * Checks what moves a figure over time: queued motions and expressions, pendulum physics and pose
 * switches. Nothing waits for real time. A test sets the user clock by hand and calls apply(),
 * which works from that clock and writes parameters or part opacities into the fixture's model.
 * The rows of a table are steps on one timeline and not separate cases, because the queue, the
 * physics and the pose carry state from one apply() to the next, so reordering rows changes the
 * expected numbers.
 */
#include "engine/l2d/Model.h"
#include "engine/l2d/Motion.h"
#include "engine/l2d/Physics.h"
#include "engine/l2d/Runtime.h"
#include "engine/testkit/FigureBuilder.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace engine {
namespace figure_motion_test {

using l2d::Model;
using l2d::MotionQueue;

class FigureMotion : public ::testing::Test {
protected:
    FigureMotion() {
        l2d::initialize();
        testkit::FigureBuilder fig(100, 100);
        // E1 to E3 rest at 2 and not at 0, since a multiply starting from 0 would show no effect.
        fig.param("A", 0, 100).param("B", 0, 100).param("E1", -10, 10, 2).param("E2", -10, 10, 2);
        fig.param("E3", -10, 10, 2).param("T", -90, 90).param("X", -100, 100).param("H", -90, 90);
        // The pose learns which part is chosen from the parameter named VISIBLE: plus the part.
        // ARM_A2 has none, because it follows ARM_A.
        fig.param("VISIBLE:ARM_A", 0, 1).param("VISIBLE:ARM_B", 0, 1);
        fig.part("PA").part("ARM_A").part("ARM_A2").part("ARM_B");
        fig.rect("D", "PA", {0, 0, 10, 10}, {0, 0, 1, 1}, 0);
        model = Model::load(fig.json());
    }

    // Sets an absolute time in milliseconds, so the clock can also be moved backwards.
    static void at(std::int64_t ms) { l2d::setUserTimeMSec(ms); }

    // Declared before the model, so the model is destroyed first, while the engine is still alive.
    testkit::TestEngine t;
    std::unique_ptr<Model> model;
};

// Rises from 0 to 1 along half a cosine wave: 0.25 gives about 0.146, 0.5 gives 0.5 and 0.75 about
// 0.854. The values for x and 1 - x add up to 1.
float ease(float x) { return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * x); }

TEST_F(FigureMotion, TwoMotionsCrossFadeOnTheUserClock) {
    // After the curves come fade-in, fade-out and duration in milliseconds. Alone, the first
    // motion would run until 4000; the start of the second at 2000 sends it into its 1000 ms
    // fade-out early.
    auto one = l2d::Motion::load(testkit::figureMotion({{"A", {{0, 100}}}}, 1000, 1000, 4000));
    auto two = l2d::Motion::load(testkit::figureMotion({{"A", {{0, 0}}}}, 1000, 500, 2000));
    MotionQueue q;
    EXPECT_TRUE(q.isFinished());
    at(0);
    const MotionQueue::Entry first = q.start(one);
    EXPECT_EQ(first, 1u);
    struct Case {
        std::int64_t ms;
        float w1, w2;
        bool done1, done2, doneQueue;
        float a;  // A after applying the queue to A = 0
    };
    // At 2250 the first motion has 750 of its 1000 ms fade-out left and the second is 250 ms into
    // its fade-in. The second pulls A towards 0 and so scales what the first gave: 100·0.854·(1 -
    // 0.146), about 72.9.
    const float w75 = ease(0.75f);
    const float w25 = ease(0.25f);
    // clang-format off
    const std::vector<Case> cases = {
        {500,  0.5f, 0,    false, true,  false, 50},
        {2000, 1,    0,    false, false, false, 100},  // the second starts here: the first begins its fade-out
        {2250, w75,  w25,  false, false, false, 100 * w75 * (1 - w25)},
        {3000, 0,    1,    true,  false, false, 0},    // the first's fade-out is over
        {4000, 0,    0,    true,  true,  true,  0},    // the second's duration is over
    };
    // clang-format on
    MotionQueue::Entry second = 0;
    for (const Case& c : cases) {
        at(c.ms);
        // Until here second is 0, which is no started entry and reads as finished with weight 0.
        // The start comes after the clock is set, so the entry begins at 2000.
        if (c.ms == 2000) second = q.start(two);
        // apply() mixes into the value already there, so a value left over from the last row would
        // leak into this one.
        model->setParam("A", 0);
        q.apply(*model);
        const std::string when = "at " + std::to_string(c.ms);
        EXPECT_NEAR(q.weight(first), c.w1, 1e-5f) << when;
        EXPECT_NEAR(q.weight(second), c.w2, 1e-5f) << when;
        EXPECT_EQ(q.isFinished(first), c.done1) << when;
        EXPECT_EQ(q.isFinished(second), c.done2) << when;
        EXPECT_EQ(q.isFinished(), c.doneQueue) << when;
        EXPECT_NEAR(model->param("A"), c.a, 1e-3f) << when;
    }
    EXPECT_EQ(second, 2u);
    EXPECT_TRUE(q.isFinished(99)) << "an entry never started reads finished";
}

TEST_F(FigureMotion, ALoopWrapsAndEndsOnlyByStopAll) {
    // No duration is given, so it comes from the last key, at 1000 ms. The PA curve drives a
    // part's opacity and holds each key until the next: 250 ms in it reads 1, where a straight
    // line would give 0.5.
    auto loop = l2d::Motion::load(
        testkit::figureMotion({{"B", {{0, 0}, {1000, 100}}}, {"PA", {{0, 1}, {500, 0}}, true, true}}));
    loop->setLoop(true);
    EXPECT_EQ(loop->durationMs(), 1000.0f);
    MotionQueue q;
    at(10000);
    const MotionQueue::Entry e = q.start(loop);
    struct Case {
        std::int64_t ms;
        float b, part;
    };
    // Time counts from the start at 10000. The clock at 19500 is 9500 ms in, which wraps to 500,
    // so B is 50 and PA has just stepped to 0.
    const std::vector<Case> cases = {{10250, 25, 1}, {11250, 25, 1}, {11750, 75, 0}, {19500, 50, 0}};
    for (const Case& c : cases) {
        at(c.ms);
        q.apply(*model);
        EXPECT_FLOAT_EQ(model->param("B"), c.b) << c.ms;
        EXPECT_FLOAT_EQ(model->partOpacity("PA"), c.part) << c.ms;
        EXPECT_FALSE(q.isFinished(e)) << c.ms;
    }
    // Takes effect at once: the clock does not move and no apply() follows.
    q.stopAll();
    EXPECT_TRUE(q.isFinished(e));
    EXPECT_TRUE(q.isFinished());
}

TEST_F(FigureMotion, ExpressionsAddMultiplyAndSetAndEndOnlyWhenReplaced) {
    auto face = l2d::Expression::load(
        testkit::figureExpression({{"E1", 3, "add"}, {"E2", 3, "multiply"}, {"E3", 6, "set"}, {"NONE", 1}}, 1000));
    MotionQueue q;
    at(0);
    const MotionQueue::Entry e = q.start(face);
    struct Case {
        std::int64_t ms;
        float e1, e2, e3;
    };
    // From 2 each: at weight 0.5, 2 + 1.5, 2·(1 + 2·0.5), 2 + 4·0.5; at weight 1, 5, 6, 6.
    const std::vector<Case> cases = {{500, 3.5f, 4, 4}, {60000, 5, 6, 6}};
    for (const Case& c : cases) {
        at(c.ms);
        // Without the save here and the load below, the changes would pile up: the second row
        // would start E1 from 3.5 and not from 2.
        model->saveParams();
        q.apply(*model);
        EXPECT_FLOAT_EQ(model->param("E1"), c.e1) << c.ms;
        EXPECT_FLOAT_EQ(model->param("E2"), c.e2) << c.ms;
        EXPECT_FLOAT_EQ(model->param("E3"), c.e3) << c.ms;
        model->loadParams();
    }
    // Even after a minute the expression is still running. It ends when the next start() replaces
    // it.
    EXPECT_FALSE(q.isFinished(e));
    q.start(l2d::Expression::load(testkit::figureExpression({})));
    EXPECT_TRUE(q.isFinished(e)) << "replaced with no fade-out";
    EXPECT_THROW(l2d::Expression::load(testkit::figureExpression({{"E1", 1, "divide"}})), l2d::FormatError);
}

TEST_F(FigureMotion, APendulumFollowsSemiImplicitEulerInWholeSubSteps) {
    auto physics =
        l2d::Physics::load(testkit::figurePhysics({{1000, 0, 1, {{"T", "angle"}}, {{"H", "angle", 1.0f, 1.0f}}}}));
    at(1000);
    physics->apply(*model);
    EXPECT_EQ(physics->angleDegrees(0), 0.0f) << "the first apply only takes the state at rest";
    EXPECT_EQ(model->param("H"), 0.0f);

    // Tilted 10 degrees: by hand, two sub-steps of 1/60 s in 34 ms, then 6 in the 100 ms cap of a long pause.
    model->setParam("T", 10);
    const double dt = 1.0 / 60.0;
    const double tilt = 10.0 * std::numbers::pi / 180.0;
    double theta = 0.0;
    double omega = 0.0;
    // Angle and speed are captured by reference, so a row goes on from where the last one ended,
    // as the physics object does. With no steps the old angle is returned, which is what a clock
    // running backwards must leave.
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // The speed changes first and the new speed then moves the angle. With the two lines
            // swapped, the first step would leave the angle at 0. From rest, the two steps give
            // about 0.027 and then 0.081 degrees.
            omega += -(9800.0 / 1000.0) * std::sin(theta - tilt) * dt;
            theta += omega * dt;
        }
        return theta * 180.0 / std::numbers::pi;
    };
    struct Case {
        std::int64_t ms;
        int substeps;
    };
    // 34 ms: 2 steps, 0.67 ms left; +5000 ms capped at 100: 100.67 ms, 6 steps; backwards: none.
    const std::vector<Case> cases = {{1034, 2}, {6034, 6}, {3000, 0}};
    for (const Case& c : cases) {
        at(c.ms);
        physics->apply(*model);
        const double expected = steps(c.substeps);
        EXPECT_NEAR(physics->angleDegrees(0), expected, 1e-4) << c.ms;
        EXPECT_NEAR(model->param("H"), expected, 1e-4) << c.ms;
    }
}

TEST_F(FigureMotion, APoseSwitchFadesInTheChosenPartAndItsLinks) {
    // ARM_A2 is linked to ARM_A and must show the same opacity in each row. ARM_NONE is not a part
    // of the model, and the pose still loads and works for the others.
    auto pose = l2d::Pose::load(testkit::figurePose({{{"ARM_A", {"ARM_A2"}}, {"ARM_B"}, {"ARM_NONE"}}}, 500));
    struct Case {
        std::int64_t ms;
        float visibleB;
        float a, a2, b;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, 1, 0},             // none chosen: the first, at once
        {250, 1, 0.5f, 0.5f, 0.5f},  // B rises over 500 ms, the others give way
        {500, 1, 0, 0, 1},
        {600, 0, 0.2f, 0.2f, 0.8f},  // back to A: B gives way only as far as A has risen
    };
    // Only the parameter of ARM_B is set; at 0 the group falls back to its first part, ARM_A. From
    // 500 to 600 ms that part rises by 100/500 = 0.2.
    for (const Case& c : cases) {
        at(c.ms);
        model->setParam("VISIBLE:ARM_B", c.visibleB);
        pose->apply(*model);
        EXPECT_FLOAT_EQ(model->partOpacity("ARM_A"), c.a) << c.ms;
        EXPECT_FLOAT_EQ(model->partOpacity("ARM_A2"), c.a2) << c.ms;
        EXPECT_FLOAT_EQ(model->partOpacity("ARM_B"), c.b) << c.ms;
    }
}

}  // namespace figure_motion_test
}  // namespace engine
