/*
 * Checks Guid text and ordering together with the two sources that make Guids. The counter source
 * gives repeatable values for comparison, and the random one is checked only for its fixed digits
 * and for repeats.
 */
#include "engine/core/Guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace engine {
namespace {

TEST(CoreGuid, CounterSourceCountsInTheLastBytes) {
    CounterGuidSource source;
    GuidSource& s = source;
    Guid a = s.next();
    Guid b = s.next();
    EXPECT_EQ(a.toString(), "00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(b.toString(), "00000000-0000-0000-0000-000000000002");
    EXPECT_NE(a, b);
    EXPECT_LT(a, b);

    CounterGuidSource big(0x0123456789abcdefULL);
    // The start value itself comes out first, its 64 bits in the last eight bytes, highest byte
    // first.
    EXPECT_EQ(big.next().toString(), "00000000-0000-0000-0123-456789abcdef");
    source.reset();
    // reset goes back to the first value, so Guids from before and after it can be equal.
    EXPECT_EQ(source.next(), a);
}

TEST(CoreGuid, TextRoundTripAndBadInput) {
    Guid g;
    // Sixteen different bytes, f0 to ff, make a swapped byte order visible in the text.
    for (std::size_t i = 0; i < 16; ++i) g.bytes[i] = static_cast<std::uint8_t>(0xf0 + i);
    const std::string text = "f0f1f2f3-f4f5-f6f7-f8f9-fafbfcfdfeff";
    EXPECT_EQ(g.toString(), text);  // bytes in order, lower case
    EXPECT_EQ(Guid::parse(text), g);
    EXPECT_EQ(Guid::parse("F0F1F2F3-F4F5-F6F7-F8F9-FAFBFCFDFEFF"), g);
    EXPECT_EQ(Guid::parse("{" + text + "}"), g);
    EXPECT_TRUE(Guid().isEmpty());
    EXPECT_EQ(Guid().toString(), "00000000-0000-0000-0000-000000000000");

    for (const char* bad : {"", "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff", "f0f1f2f3-f4f5-f6f7-f8f9-fafbfcfdfef",
                            "f0f1f2f3-f4f5-f6f7-f8f9-fafbfcfdfeffa", "g0f1f2f3-f4f5-f6f7-f8f9-fafbfcfdfeff",
                            "f0f1f2f3-f4f5-f6f7-f8f9+fafbfcfdfeff", "{f0f1f2f3-f4f5-f6f7-f8f9-fafbfcfdfeff"}) {
        EXPECT_FALSE(Guid::parse(bad).has_value()) << bad;
    }
}

TEST(CoreGuid, RandomSourceGivesVersion4) {
    RandomGuidSource source;
    std::unordered_set<Guid> seen;
    for (int i = 0; i < 32; ++i) {
        Guid g = source.next();
        std::string s = g.toString();
        // Two groups and two hyphens come first, 8 + 1 + 4 + 1 = 14, so this is the first digit of
        // the third group; index 19 is the first of the fourth.
        EXPECT_EQ(s[14], '4') << s;                                          // version
        EXPECT_NE(std::string("89ab").find(s[19]), std::string::npos) << s;  // variant 10xx
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 32u);
}

}  // namespace
}  // namespace engine
