/*
 * Checks the scalar math helpers against literal expected results: rounding, conversion to int,
 * tolerant comparison, clamping, interpolation, wrapping and angles. The larger groups are tables
 * run through one loop, where SCOPED_TRACE names the failing row. The tests share no state, so
 * they can run in any order.
 */
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(CoreMathf, RoundingTable) {
    struct Case {
        float in;
        float halfEven, halfAway;
        int floor, ceil;
    };
    // The rows cluster around ties and their nearest float neighbours, where shortcuts break.
    // Adding 0.5 before truncating fails for a magnitude of 0.49999997f: the sum rounds up to 1.0f
    // in float, yet the right answer is 0. Negative zero compares equal to 0, so the sign of a
    // zero result is not checked.
    const Case cases[] = {
        {2.5f, 2, 3, 2, 3},
        {3.5f, 4, 4, 3, 4},
        {-2.5f, -2, -3, -3, -2},
        {-3.5f, -4, -4, -4, -3},
        {0.5f, 0, 1, 0, 1},
        {-0.5f, 0, -1, -1, 0},
        {1.5f, 2, 2, 1, 2},
        {2.4999998f, 2, 2, 2, 3},
        {2.5000002f, 3, 3, 2, 3},
        {-0.49999997f, 0, 0, -1, 0},
        {7.0f, 7, 7, 7, 7},
        {-1e-10f, 0, 0, -1, 0},
        {8388607.5f, 8388608, 8388608, 8388607, 8388608},  // the largest float with a fraction
        {16777216.0f, 16777216, 16777216, 16777216, 16777216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(mathf::roundHalfEven(c.in), c.halfEven);
        EXPECT_EQ(mathf::roundToInt(c.in), static_cast<int>(c.halfEven));
        EXPECT_EQ(mathf::roundHalfAway(c.in), c.halfAway);
        EXPECT_EQ(mathf::floorToInt(c.in), c.floor);
        EXPECT_EQ(mathf::ceilToInt(c.in), c.ceil);
    }
}

TEST(CoreMathf, RoundHalfEvenDouble) {
    EXPECT_EQ(mathf::roundHalfEven(2.5), 2.0);
    EXPECT_EQ(mathf::roundHalfEven(3.5), 4.0);
    EXPECT_EQ(mathf::roundHalfEven(-2.5), -2.0);
    // Doubles near 1e15 are 0.125 apart, so the added 0.5 is exact and this is a true tie, which
    // goes to the even 1e15. The next value is 2^52 - 0.5, the largest double with a fraction.
    EXPECT_EQ(mathf::roundHalfEven(1e15 + 0.5), 1e15);
    EXPECT_EQ(mathf::roundHalfEven(4503599627370495.5), 4503599627370496.0);
    EXPECT_TRUE(std::isnan(mathf::roundHalfEven(std::nan(""))));
}

TEST(CoreMathf, IntConversionsSaturate) {
    const float inf = std::numeric_limits<float>::infinity();
    // 3e9 is beyond INT_MAX (2147483647), and a plain cast of such a float is undefined behaviour
    // in C++. The conversions must therefore limit the value first, and NaN, which has no nearest
    // end, gives 0.
    EXPECT_EQ(mathf::roundToInt(3e9f), INT_MAX);
    EXPECT_EQ(mathf::floorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(mathf::ceilToInt(inf), INT_MAX);
    EXPECT_EQ(mathf::roundToInt(-inf), INT_MIN);
    EXPECT_EQ(mathf::roundToInt(std::nanf("")), 0);
    EXPECT_EQ(mathf::floorToInt(std::nanf("")), 0);
}

TEST(CoreMathf, Approximately) {
    // The tolerance lies between 5e-7 and 2e-6 of the magnitude. The pairs at 1e6 use the same
    // ratios: 0.5 passes and 2.0 fails.
    EXPECT_TRUE(mathf::approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(mathf::approximately(1.0f, 1.0f + 2e-6f));
    EXPECT_TRUE(mathf::approximately(1e6f, 1e6f + 0.5f));  // relative to the magnitude
    EXPECT_FALSE(mathf::approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(mathf::approximately(0.0f, 0.0f));
    EXPECT_TRUE(mathf::approximately(0.0f, -0.0f));
    EXPECT_FALSE(mathf::approximately(0.0f, 1e-30f));  // the absolute floor is tiny
    EXPECT_FALSE(mathf::approximately(std::nanf(""), std::nanf("")));
}

TEST(CoreMathf, SignOfZeroIsPositive) {
    EXPECT_EQ(mathf::sign(0.0f), 1.0f);
    EXPECT_EQ(mathf::sign(-0.0f), 1.0f);
    EXPECT_EQ(mathf::sign(3.0f), 1.0f);
    EXPECT_EQ(mathf::sign(-1e-30f), -1.0f);
}

TEST(CoreMathf, ClampLerpInverseLerp) {
    EXPECT_EQ(mathf::clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(mathf::clamp(-1, 0, 3), 0);
    EXPECT_EQ(mathf::clamp01(1.5f), 1.0f);
    EXPECT_EQ(mathf::lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_EQ(mathf::lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(mathf::lerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_EQ(mathf::inverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // Reversed ends work too: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_EQ(mathf::inverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_EQ(mathf::inverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_EQ(mathf::inverseLerp(5.0f, 5.0f, 5.0f), 0.0f);  // no division by zero
}

TEST(CoreMathf, RepeatPingPongMoveTowards) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // repeat wraps into [0, length), so -1 with length 3 gives 2 and 3 gives 0. pingPong has a
    // period of twice the length: 4 is one past the turn at 3 and comes back to 2. A zero or
    // negative length gives 0 for both.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},  {2.0f, 3.0f, 2.0f, 2.0f},  {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},  {-1.0f, 3.0f, 2.0f, 1.0f}, {7.5f, 3.0f, 1.5f, 1.5f},
        {-0.5f, 1.0f, 0.5f, 0.5f}, {5.0f, 0.0f, 0.0f, 0.0f},  {5.0f, -2.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " length=" << c.length);
        EXPECT_FLOAT_EQ(mathf::repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(mathf::pingPong(c.t, c.length), c.pingPong);
    }
    EXPECT_EQ(mathf::moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(mathf::moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(mathf::moveTowards(9.0f, 10.0f, 3.0f), 10.0f);   // lands exactly, no overshoot
    EXPECT_EQ(mathf::moveTowards(0.0f, 10.0f, -3.0f), -3.0f);  // a negative step moves away
}

TEST(CoreMathf, DeltaAngle) {
    struct Case {
        float current, target, delta;
    };
    // The result is the shorter signed turn: 350 to 10 is -340, which wraps to 20. An exact half
    // turn comes out as +180, not -180.
    const Case cases[] = {
        {0, 90, 90},   {0, 270, -90}, {350, 10, 20},  {10, 350, -20},
        {0, 180, 180}, {0, 540, 180}, {-720, 30, 30}, {90, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_FLOAT_EQ(mathf::deltaAngle(c.current, c.target), c.delta);
    }
}

}  // namespace
}  // namespace engine
