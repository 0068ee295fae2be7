/*
 * Checks the direct integer writers in three ways: against literal text, against the general
 * formatter for grouped output, and against buffers that are too small. Wide and narrow output are
 * both covered, as are writing to a fixed buffer and appending to a string. The rule shared by the
 * fixed-buffer calls is all or nothing: either the whole number is written or the buffer keeps its
 * contents.
 */
#include "engine/text/Decimal.h"

#include "engine/text/Format.h"
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace engine::text {
namespace {

TEST(DecimalTest, WritesSignsPaddingAndTheExtremes) {
    struct Case {
        std::int64_t value;
        int minDigits;
        const char* expected;
    };
    // minDigits counts digits only, so -7 at 3 gives four units, "-007". The minimum int64 value
    // has no positive counterpart in its type, which makes it the row that catches a plain
    // negation.
    const Case cases[] = {
        {0, 1, "0"},
        {7, 1, "7"},
        {-7, 1, "-7"},
        {1234567890, 1, "1234567890"},
        {7, 3, "007"},
        {-7, 3, "-007"},
        {12345, 2, "12345"},
        {0, 0, "0"},                     // fewer than one digit is asked as one
        {5, 40, "0000000000000000005"},  // more than 19 is asked as 19
        {std::numeric_limits<std::int64_t>::max(), 1, "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), 1, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        std::array<char16_t, kMaxDecimalUnits> buffer{};
        EXPECT_EQ(toUtf8(decimal(buffer, c.value, c.minDigits)), c.expected) << c.value << " at " << c.minDigits;
        // The "x=" prefix shows that appending keeps the text already there.
        std::u16string appended = u"x=";
        appendDecimal(appended, c.value, c.minDigits);
        EXPECT_EQ(toUtf8(appended), std::string("x=") + c.expected) << c.value << " at " << c.minDigits;
        std::string ascii = "x=";
        appendDecimal(ascii, c.value, c.minDigits);
        EXPECT_EQ(ascii, std::string("x=") + c.expected) << c.value << " at " << c.minDigits;
    }
}

TEST(DecimalTest, GroupsThousandsAsTheGroupedFormatDoes) {
    // Values sit on both sides of the places where a separator appears, such as 999 and 1000 or
    // 999999 and 1000000, with negatives to show that the sign is not counted as a digit of a
    // group.
    const std::int64_t values[] = {0,
                                   7,
                                   -7,
                                   999,
                                   1000,
                                   -1000,
                                   12345,
                                   -123456,
                                   1234567,
                                   100000,
                                   -999999,
                                   999999,
                                   1000000,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t v : values) {
        std::u16string text = u"X";
        appendGroupedDecimal(text, v);
        // The general formatter supplies the expected text, so a change to either path that makes
        // them disagree fails here.
        EXPECT_EQ(toUtf8(text), "X" + toUtf8(format(u"{0:#,0}", v))) << v;
    }
}

TEST(DecimalTest, WritesNothingWhereTheWholeNumberDoesNotFit) {
    std::array<char16_t, 4> buffer{u'a', u'b', u'c', u'd'};
    // Each of these three calls needs five units and the buffer has four: five digits, a sign with
    // four digits, and one digit padded to five. The result is 0 and the letters must survive.
    EXPECT_EQ(writeDecimal(buffer, 12345), 0u);
    EXPECT_EQ(writeDecimal(buffer, -1234), 0u);
    EXPECT_EQ(writeDecimal(buffer, 5, 5), 0u);
    EXPECT_EQ(toUtf8(std::u16string_view(buffer.data(), buffer.size())), "abcd");
    // Four units fill the buffer exactly, so no room is needed for a terminator.
    EXPECT_EQ(writeDecimal(buffer, -123), 4u);
    EXPECT_EQ(toUtf8(std::u16string_view(buffer.data(), buffer.size())), "-123");
    // Zero still takes one digit, so it does not fit in an empty span.
    EXPECT_EQ(writeDecimal(std::span<char16_t>(), 0), 0u);
    std::array<char, 3> ascii{'a', 'b', 'c'};
    EXPECT_EQ(writeDecimal(ascii, 1000), 0u);
    EXPECT_EQ(std::string_view(ascii.data(), ascii.size()), "abc");
}

}  // namespace
}  // namespace engine::text
