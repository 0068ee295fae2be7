/*
 * Checks the easing curves by value and the mapping from data numbers to curves. The first test
 * holds one row per curve, guards the row count against the last number in use, then evaluates
 * each row at both ends and at three inner points. The second turns plain integers into curves and
 * counts the warnings logged for numbers outside the range.
 */
#include "engine/testkit/TestEngine.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>

namespace engine::tween {
namespace {

// Every ease at t = 0, 1 and three inner points, against values worked out from the textbook closed forms
// (back overshoot 1.70158 and ×1.525 in-out; elastic amplitude 1, period 0.3 and 0.45 in-out; the four-piece
// bounce; flash as three half-waves shaped linear, in-quad, out-quad and in-out-quad).
TEST(EaseTest, EveryEaseMatchesItsClosedForm) {
    struct Case {
        Ease ease;
        std::array<float, 3> at;  // t = 0.25, 0.5, 0.75
    };
    // An out curve is its in curve turned around, out(t) = 1 - in(1 - t), so rows can be checked
    // against each other: OutBack at 0.25 is 1 - 0.1825903 = 0.8174097. InBack at 0.25 is 0.0625 *
    // (2.70158 * 0.25 - 1.70158) = -0.0641366. Back and elastic leave the range 0 to 1, so
    // evaluate must not clamp its result.
    const Case cases[] = {
        {Ease::Linear, {0.2500000f, 0.5000000f, 0.7500000f}},
        {Ease::InSine, {0.0761205f, 0.2928932f, 0.6173166f}},
        {Ease::OutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
        {Ease::InOutSine, {0.1464466f, 0.5000000f, 0.8535534f}},
        {Ease::InQuad, {0.0625000f, 0.2500000f, 0.5625000f}},
        {Ease::OutQuad, {0.4375000f, 0.7500000f, 0.9375000f}},
        {Ease::InOutQuad, {0.1250000f, 0.5000000f, 0.8750000f}},
        {Ease::InCubic, {0.0156250f, 0.1250000f, 0.4218750f}},
        {Ease::OutCubic, {0.5781250f, 0.8750000f, 0.9843750f}},
        {Ease::InOutCubic, {0.0625000f, 0.5000000f, 0.9375000f}},
        {Ease::InQuart, {0.0039062f, 0.0625000f, 0.3164062f}},
        {Ease::OutQuart, {0.6835938f, 0.9375000f, 0.9960938f}},
        {Ease::InOutQuart, {0.0312500f, 0.5000000f, 0.9687500f}},
        {Ease::InQuint, {0.0009766f, 0.0312500f, 0.2373047f}},
        {Ease::OutQuint, {0.7626953f, 0.9687500f, 0.9990234f}},
        {Ease::InOutQuint, {0.0156250f, 0.5000000f, 0.9843750f}},
        {Ease::InExpo, {0.0055243f, 0.0312500f, 0.1767767f}},
        {Ease::OutExpo, {0.8232233f, 0.9687500f, 0.9944757f}},
        {Ease::InOutExpo, {0.0156250f, 0.5000000f, 0.9843750f}},
        {Ease::InCirc, {0.0317542f, 0.1339746f, 0.3385622f}},
        {Ease::OutCirc, {0.6614378f, 0.8660254f, 0.9682458f}},
        {Ease::InOutCirc, {0.0669873f, 0.5000000f, 0.9330127f}},
        {Ease::InElastic, {-0.0055243f, -0.0156250f, 0.0883883f}},
        {Ease::OutElastic, {0.9116117f, 1.0156250f, 1.0055243f}},
        {Ease::InOutElastic, {0.0119694f, 0.5000000f, 0.9880306f}},
        {Ease::InBack, {-0.0641366f, -0.0876975f, 0.1825903f}},
        {Ease::OutBack, {0.8174097f, 1.0876975f, 1.0641366f}},
        {Ease::InOutBack, {-0.0996818f, 0.5000000f, 1.0996818f}},
        {Ease::InBounce, {0.0273438f, 0.2343750f, 0.5273438f}},
        {Ease::OutBounce, {0.4726562f, 0.7656250f, 0.9726562f}},
        {Ease::InOutBounce, {0.1171875f, 0.5000000f, 0.8828125f}},
        {Ease::Flash, {0.7500000f, 0.5000000f, 0.2500000f}},
        {Ease::InFlash, {0.5625000f, 0.7500000f, 0.0625000f}},
        {Ease::OutFlash, {0.9375000f, 0.2500000f, 0.4375000f}},
        {Ease::InOutFlash, {0.8750000f, 0.5000000f, 0.1250000f}},
    };
    // Ease numbers run from 1 (Linear) to 35 (InOutFlash), so raising the last number without
    // adding a row stops the test here.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kLastEaseNumber)) << "one row per ease";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        // The ends are compared exactly. The bare InExpo formula 2^(10(t - 1)) gives about 0.00098
        // at t = 0, so a curve like that needs its ends handled apart from the formula.
        EXPECT_EQ(evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(evaluate(c.ease, 0.25f), c.at[0], 2e-6f);
        EXPECT_NEAR(evaluate(c.ease, 0.5f), c.at[1], 2e-6f);
        EXPECT_NEAR(evaluate(c.ease, 0.75f), c.at[2], 2e-6f);
    }
    // The default is the out-quad; flash counts that cannot end at 1 are raised to the next odd one.
    EXPECT_EQ(evaluate(Ease::Unset, 0.25f), evaluate(Ease::OutQuad, 0.25f));
    // An even number of half-waves would finish on a falling one, at 0. A count of 2 therefore
    // acts as 3, and 4 acts as 5.
    EXPECT_EQ(evaluate(Ease::Flash, 0.4f, 2), evaluate(Ease::Flash, 0.4f, 3));
    // With five half-waves, t = 0.1 is 0.1 * 5 = 0.5 of the first one, which rises linearly to 1.
    EXPECT_NEAR(evaluate(Ease::Flash, 0.1f, 5), 0.5f, 1e-6f);
    EXPECT_EQ(evaluate(Ease::Flash, 1.0f, 4), 1.0f);
}

TEST(EaseTest, DataNumbersNameTheirEases) {
    testkit::TestEngine t;
    struct Case {
        int number;
        Ease ease;
    };
    // Number 0 stands for the default and gives the same curve as 6, without a warning.
    const Case cases[] = {{0, Ease::OutQuad},   {1, Ease::Linear},     {2, Ease::InSine},     {3, Ease::OutSine},
                          {4, Ease::InOutSine}, {5, Ease::InQuad},     {6, Ease::OutQuad},    {7, Ease::InOutQuad},
                          {17, Ease::InExpo},   {23, Ease::InElastic}, {28, Ease::InOutBack}, {31, Ease::InOutBounce},
                          {32, Ease::Flash},    {35, Ease::InOutFlash}};
    for (const Case& c : cases) EXPECT_EQ(easeFromNumber(c.number), c.ease) << c.number;
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0);

    // Numbers outside the range fall back to Linear, not to the out-quad default, and log one
    // warning per call.
    EXPECT_EQ(easeFromNumber(36), Ease::Linear);
    EXPECT_EQ(easeFromNumber(-1), Ease::Linear);
    EXPECT_EQ(t.log().count(LogLevel::Warning), 2);
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "unknown ease 36"));
}

}  // namespace
}  // namespace engine::tween
