/*
 * Pins down what the number parsers accept: a whole string with optional outer space and one sign,
 * in UTF-16 or narrow form, with no partial reads. Results are optionals, so a failed parse is
 * told apart from a parsed zero. The integer tests probe the limits of several widths, and the
 * floating-point test covers rounding, special values and both ends of the range.
 */
#include "engine/text/Parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::text {
namespace {

TEST(ParseTest, IntegersAcceptOneSignAndSurroundingSpace) {
    EXPECT_EQ(parseInt<int>(u"42"), 42);
    EXPECT_EQ(parseInt<int>(u"  -42\t\r\n"), -42);
    EXPECT_EQ(parseInt<int>(u"+7"), 7);
    EXPECT_EQ(parseInt<int>(u"007"), 7);
    EXPECT_EQ(parseInt<int>("123"), 123);

    // The full-width digits are here because being a digit in Unicode is not enough, and "0x10"
    // and "1e3" because an integer has neither a base prefix nor an exponent.
    for (const char16_t* bad :
         {u"", u"   ", u"-", u"+", u"12a", u"a12", u"1 2", u"+-1", u"--1", u"- 1", u"1.0", u"0x10", u"１２", u"1e3"}) {
        EXPECT_FALSE(parseInt<int>(bad).has_value()) << "accepted a bad integer";
    }
}

TEST(ParseTest, IntegerLimitsOfEveryWidth) {
    EXPECT_EQ(parseInt<std::uint8_t>(u"255"), 255);
    EXPECT_FALSE(parseInt<std::uint8_t>(u"256"));
    EXPECT_FALSE(parseInt<std::uint8_t>(u"-1"));
    // A minus sign is no error in itself for an unsigned type: the value decides, so -0 passes
    // where -1 fails.
    EXPECT_EQ(parseInt<std::uint8_t>(u"-0"), 0);
    EXPECT_EQ(parseInt<std::int8_t>(u"-128"), -128);
    EXPECT_FALSE(parseInt<std::int8_t>(u"128"));
    EXPECT_FALSE(parseInt<std::int8_t>(u"-129"));
    EXPECT_EQ(parseInt<std::int16_t>(u"-32768"), -32768);
    EXPECT_FALSE(parseInt<std::int16_t>(u"32768"));
    EXPECT_EQ(parseInt<std::uint16_t>(u"65535"), 65535);
    EXPECT_EQ(parseInt<std::int32_t>(u"2147483647"), 2147483647);
    EXPECT_EQ(parseInt<std::int32_t>(u"-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(parseInt<std::int32_t>(u"2147483648"));
    EXPECT_EQ(parseInt<std::uint32_t>(u"4294967295"), 4294967295u);
    EXPECT_FALSE(parseInt<std::uint32_t>(u"4294967296"));
    EXPECT_EQ(parseInt<std::int64_t>(u"-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(parseInt<std::int64_t>(u"9223372036854775808"));
    EXPECT_EQ(parseInt<std::uint64_t>(u"18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(parseInt<std::uint64_t>(u"18446744073709551616"));
    EXPECT_FALSE(parseInt<std::uint64_t>(u"99999999999999999999999999"));
    EXPECT_EQ(parseInt<long long>("-5"), -5);
    EXPECT_EQ(parseInt<unsigned long>("5"), 5u);
}

TEST(ParseTest, FloatingPointIsInvariant) {
    EXPECT_EQ(parseDouble(u"1.5"), 1.5);
    EXPECT_EQ(parseDouble(u" -2.25 "), -2.25);
    EXPECT_EQ(parseDouble(u"+.5"), 0.5);
    EXPECT_EQ(parseDouble(u"2."), 2.0);
    EXPECT_EQ(parseDouble(u"1e3"), 1000.0);
    EXPECT_EQ(parseDouble(u"1.5E-3"), 0.0015);
    EXPECT_EQ(parseDouble("0.1"), 0.1);
    EXPECT_EQ(parseFloat(u"0.1"), 0.1f);  // rounded once, to float
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218; the tie goes to the
    // even significand.
    EXPECT_EQ(parseFloat(u"16777217"), 16777216.0f);
    EXPECT_EQ(parseDouble(u"Infinity"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseDouble(u"-infinity"), -std::numeric_limits<double>::infinity());
    // The fallback 0 is not NaN, so an empty result fails here too.
    EXPECT_TRUE(std::isnan(parseDouble(u"NaN").value_or(0)));

    // Too large fails; too small is zero.
    EXPECT_FALSE(parseDouble(u"1e400"));
    EXPECT_FALSE(parseFloat(u"1e39"));
    // The digits are 2^128, just past the largest finite float (about 3.4028235e38).
    EXPECT_FALSE(parseFloat(u"-340282366920938463463374607431768211456"));
    EXPECT_EQ(parseDouble(u"1e-400"), 0.0);
    EXPECT_EQ(parseFloat(u"0.000000000000000000000000000000000000000000000001"), 0.0f);
    // Underflow keeps the sign, which a comparison cannot show because -0.0 == 0.0. The positive
    // fallback makes an empty result fail.
    EXPECT_TRUE(std::signbit(parseDouble(u"-1e-400").value_or(1)));

    for (const char16_t* bad : {u"", u" ", u".", u"-", u"e5", u"1e", u"1e+", u"1.5.2", u"1,5", u"1,000", u"12a",
                                u"0x1p3", u"inf", u"nan1", u"--1", u"1 .5", u"１.５"}) {
        EXPECT_FALSE(parseDouble(bad).has_value()) << "accepted a bad number";
        EXPECT_FALSE(parseFloat(bad).has_value()) << "accepted a bad number";
    }
}

}  // namespace
}  // namespace engine::text
