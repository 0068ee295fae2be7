#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// First 64-bit outputs of xoshiro256** seeded through SplitMix64, from a separate reference implementation.
// (That implementation reproduces the published SplitMix64 outputs for seed 0, 0xe220a8397b1dcdaf ..., and the
// published xoshiro256** outputs for the state {1, 2, 3, 4}: 11520, 0, 1509978240, 1215971899390074240.)
constexpr std::array<std::uint64_t, 5> kSeed0 = {0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL,
                                                 0x6aa594f1262d2d2cULL, 0xbba5ad4a1f842e59ULL};
constexpr std::array<std::uint64_t, 5> kSeed42 = {0x15780b2e0c2ec716ULL, 0x6104d9866d113a7eULL, 0xae17533239e499a1ULL,
                                                  0xecb8ad4703b360a1ULL, 0xfde6dc7fe2ec5e64ULL};

double toDouble(std::uint64_t x) { return static_cast<double>(x >> 11) * 0x1.0p-53; }

TEST(CoreRandom, KnownOutputsForASeed) {
    Random r0(0);
    for (std::uint64_t x : kSeed0) EXPECT_EQ(r0.nextDouble(), toDouble(x));

    // Each operation maps one output as the table says.
    Random r(42);
    EXPECT_EQ(r.nextDouble(), toDouble(kSeed42[0]));
    EXPECT_EQ(r.next(10, 110), 10 + static_cast<int>(std::floor(toDouble(kSeed42[1]) * 100.0)));
    EXPECT_EQ(r.value(), static_cast<float>(kSeed42[2] >> 40) / 16777215.0f);
    float v = static_cast<float>(kSeed42[3] >> 40) / 16777215.0f;
    EXPECT_EQ(r.range(-5.0f, 5.0f), -5.0f + 10.0f * v);
    EXPECT_EQ(r.next(), static_cast<int>(std::floor(toDouble(kSeed42[4]) * 2147483647.0)));

    // Re-seeding restarts the sequence.
    r.seed(0);
    EXPECT_EQ(r.nextDouble(), toDouble(kSeed0[0]));
}

TEST(CoreRandom, EveryCallConsumesOneOutputEvenOnEmptyRanges) {
    struct Case {
        std::string call;
        std::function<double(Random&)> draw;
        double expected;  // the result on an empty range
    };
    const std::vector<Case> cases = {
        {"next(1, 1)", [](Random& r) { return r.next(1, 1); }, 1},
        {"next(5, 3)", [](Random& r) { return r.next(5, 3); }, 5},
        {"next(0)", [](Random& r) { return r.next(0); }, 0},
        {"next(-4)", [](Random& r) { return r.next(-4); }, 0},
        {"range(7, 7)", [](Random& r) { return r.range(7, 7); }, 7},
        {"range(2.5f, 2.5f)", [](Random& r) { return r.range(2.5f, 2.5f); }, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Random r(42);
        EXPECT_EQ(c.draw(r), c.expected);
        EXPECT_EQ(r.nextDouble(), toDouble(kSeed42[1]));  // exactly one output was used
    }
    // The non-empty forms consume one output too.
    Random r(42);
    r.next(3);
    r.next();
    r.value();
    r.range(0, 10);
    EXPECT_EQ(r.nextDouble(), toDouble(kSeed42[4]));
}

TEST(CoreRandom, ValueIncludesBothEnds) {
    // Seeds whose first output has its top 24 bits all set, and all clear (found by search).
    EXPECT_EQ(Random(8280086).value(), 1.0f);
    EXPECT_EQ(Random(15115159).value(), 0.0f);
    EXPECT_EQ(Random(8280086).range(2.0f, 4.0f), 4.0f);
    EXPECT_EQ(Random(15115159).range(2.0f, 4.0f), 2.0f);
    // nextDouble never reaches 1, so the integer ranges stay below their maximum.
    EXPECT_LT(Random(8280086).nextDouble(), 1.0);
    EXPECT_EQ(Random(8280086).next(0, 3), 2);
    // The widest range is computed in double without overflowing int (values from the reference).
    EXPECT_EQ(Random(8280086).next(INT_MIN, INT_MAX), 2147483416);
    EXPECT_EQ(Random(15115159).next(INT_MIN, INT_MAX), -2147483506);
}

TEST(CoreRandom, DistributionOverAFixedSeed) {
    Random r(12345);
    constexpr int kDraws = 60000;
    std::array<int, 6> buckets{};
    double sum = 0;
    float lo = 1, hi = 0;
    for (int i = 0; i < kDraws; ++i) {
        int n = r.next(0, 6);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 6);
        ++buckets[static_cast<std::size_t>(n)];
        double d = r.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        sum += d;
        float v = r.value();
        lo = std::fmin(lo, v);
        hi = std::fmax(hi, v);
        int m = r.next(-3, 4);
        ASSERT_GE(m, -3);
        ASSERT_LT(m, 4);
    }
    for (int count : buckets) EXPECT_NEAR(count, kDraws / 6, 400);  // about 4 standard deviations
    EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

}  // namespace
}  // namespace engine
