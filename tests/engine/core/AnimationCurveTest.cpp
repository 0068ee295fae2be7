#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(CoreCurve, EmptyAndSingleKey) {
    AnimationCurve none;
    EXPECT_EQ(none.evaluate(0.0f), 0.0f);
    EXPECT_EQ(none.evaluate(5.0f), 0.0f);

    AnimationCurve one{Keyframe(2.0f, 7.0f, 3.0f, 3.0f)};
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(one.evaluate(t), 7.0f) << t;
}

TEST(CoreCurve, LinearIsStraightAndClampedOutside) {
    AnimationCurve line = AnimationCurve::linear(1.0f, 10.0f, 3.0f, 20.0f);
    struct Case {
        float t, v;
    };
    const Case cases[] = {{-5, 10}, {1, 10}, {1.5f, 12.5f}, {2, 15}, {2.9f, 19.5f}, {3, 20}, {50, 20}};
    for (const Case& c : cases) EXPECT_NEAR(line.evaluate(c.t), c.v, 1e-5f) << c.t;

    // Equal times give a jump instead of a division by zero.
    AnimationCurve jump = AnimationCurve::linear(1.0f, 0.0f, 1.0f, 5.0f);
    EXPECT_EQ(jump.evaluate(0.5f), 0.0f);
    EXPECT_EQ(jump.evaluate(1.0f), 5.0f);
}

TEST(CoreCurve, HermiteUsesTangentsAndSegments) {
    // Zero tangents: the smoothstep shape 3s^2 - 2s^3.
    AnimationCurve ease = AnimationCurve::easeInOut(0.0f, 0.0f, 2.0f, 1.0f);
    EXPECT_NEAR(ease.evaluate(0.5f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.evaluate(1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.evaluate(1.5f), 0.84375f, 1e-6f);

    // Tangents are slopes per unit of time: a segment twice as long bulges twice as far.
    AnimationCurve bump{Keyframe(0, 0, 0, 4), Keyframe(2, 0, -4, 0), Keyframe(3, 1, 0, 0)};
    EXPECT_NEAR(bump.evaluate(1.0f), 2.0f, 1e-6f);  // h10 * dt * m0 + h11 * dt * m1 = 0.125*2*4 + 0.125*2*4
    EXPECT_NEAR(bump.evaluate(2.5f), 0.5f, 1e-6f);  // the next segment starts from its own keys
    EXPECT_EQ(bump.evaluate(2.0f), 0.0f);

    // An infinite tangent holds the start value of its segment.
    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step{Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)};
    EXPECT_EQ(step.evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.evaluate(1.0f), 5.0f);
}

TEST(CoreCurve, KeysStaySortedAndBadInputIsRefused) {
    AnimationCurve c{Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10)};
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].time, 0.0f);
    EXPECT_EQ(c.keys()[2].time, 2.0f);

    EXPECT_EQ(c.addKey(1.5f, 15.0f), 2);
    EXPECT_EQ(c.addKey(-1.0f, -10.0f), 0);
    EXPECT_EQ(c.addKey(1.0f, 99.0f), 3);  // after the key already at 1
    EXPECT_EQ(c.evaluate(1.0f), 99.0f);   // at a shared time the later key applies
    EXPECT_EQ(c.length(), 6);

    EXPECT_EQ(c.moveKey(0, Keyframe(3.0f, 30.0f)), 5);
    EXPECT_EQ(c.evaluate(10.0f), 30.0f);
    EXPECT_EQ(c.moveKey(9, Keyframe(0, 0)), -1);
    EXPECT_FALSE(c.removeKey(-1));
    EXPECT_FALSE(c.removeKey(6));
    EXPECT_TRUE(c.removeKey(5));
    EXPECT_EQ(c.length(), 5);

    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(c.addKey(nan, 1.0f), -1);
    EXPECT_EQ(c.addKey(std::numeric_limits<float>::infinity(), 1.0f), -1);
    EXPECT_EQ(c.length(), 5);
    EXPECT_EQ(AnimationCurve({Keyframe(nan, 1), Keyframe(0, 2)}).length(), 1);
    EXPECT_EQ(c.evaluate(nan), c.keys().front().value);  // no search on NaN
}

}  // namespace
}  // namespace engine
