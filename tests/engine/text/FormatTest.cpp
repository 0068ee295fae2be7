/*
 * Pins the text produced by composite format strings for numbers, strings, dates and durations,
 * comparing it as UTF-8 so that failures are readable. Most tests hand a table of finished results
 * to one shared checker. Formatting therefore happens while the table is being built, and a test
 * that counts warnings has to create its log capture before that. Malformed placeholders and
 * unsuitable formats are expected to yield usable text plus a warning, not a failure.
 */
#include "engine/text/Format.h"

#include "engine/text/Utf.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::text {
namespace {

// The text is already formatted when a row is constructed; the checker only compares it.
struct Case {
    std::u16string actual;
    const char* expected;
};

// The row number is the only link from a failure back to its table entry, since the format string
// itself is not kept. It counts from 0.
void expectAll(std::initializer_list<Case> cases) {
    int row = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(toUtf8(c.actual), c.expected) << "row " << row;
        ++row;
    }
}

// The value is taken from tryMake without a check, so callers must pass a date and time that
// exist.
DateTime dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0,
            DateTimeKind kind = DateTimeKind::Unspecified) {
    return DateTime::tryMake(y, mo, d, h, mi, s, ms, kind).value();
}

TEST(FormatTest, StandardIntegerFormats) {
    test::LogCapture log;
    // Hexadecimal output of a negative number follows the width of the argument's type: -1 is FF
    // as int8 and FFFFFFFF as int32. That is why the rows spell out their integer types; dropping
    // one changes the expected text. D counts digits without the sign, so -7 with D3 is -007.
    expectAll({
        {format(u"{0:D3}", 7), "007"},
        {format(u"{0:D3}", -7), "-007"},
        {format(u"{0:D}", 1234), "1234"},
        {format(u"{0:D2}", 12345), "12345"},
        {format(u"{0:d5}", std::uint8_t{42}), "00042"},
        {format(u"{0:D}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {format(u"{0:X2}", 10), "0A"},
        {format(u"{0:X2}", 255), "FF"},
        {format(u"{0:x}", 0xBEEF), "beef"},
        {format(u"{0:X2}", std::int8_t{-1}), "FF"},
        {format(u"{0:X}", std::int16_t{-2}), "FFFE"},
        {format(u"{0:X}", std::int32_t{-1}), "FFFFFFFF"},
        {format(u"{0:x}", std::int64_t{-1}), "ffffffffffffffff"},
        {format(u"{0:X8}", std::uint16_t{0xABC}), "00000ABC"},
        {format(u"{0:N0}", 1234567), "1,234,567"},
        {format(u"{0:N}", 1234), "1,234.00"},
        {format(u"{0:N0}", -999), "-999"},
        {format(u"{0:N0}", std::numeric_limits<std::uint64_t>::max()), "18,446,744,073,709,551,615"},
        {format(u"{0:F1}", 7), "7.0"},
        {format(u"{0:P0}", 12345), "1,234,500%"},
        {format(u"{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {format(u"{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {format(u"{0:G2}", 12345), "1.2E+04"},
        {format(u"{0:G}", 12345), "12345"},
    });
    // Valid formats must stay silent, so correct text accompanied by a warning still fails.
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST(FormatTest, StandardFloatingFormatsRoundHalfAwayOnTheExactValue) {
    test::LogCapture log;
    // Rounding looks at the exact binary value, not the decimal literal. 0.125 is stored exactly,
    // so it is a true tie and goes away from zero to 0.13, while 2.675 is stored slightly low and
    // gives 2.67. P multiplies by 100 before rounding: 0.125 becomes 12.5 and then 13%. A negative
    // value that rounds to zero loses its sign, as -0.0001 with F3 shows.
    expectAll({
        {format(u"{0:F2}", 3.14159), "3.14"},
        {format(u"{0:F0}", 2.5), "3"},
        {format(u"{0:F0}", -2.5), "-3"},
        {format(u"{0:F0}", 3.5), "4"},
        {format(u"{0:F2}", 0.125), "0.13"},
        {format(u"{0:F2}", 2.675), "2.67"},  // that double lies below 2.675
        {format(u"{0:F2}", 1.005), "1.00"},
        {format(u"{0:F1}", 0.25f), "0.3"},
        {format(u"{0:F9}", 0.1f), "0.100000001"},  // the float's own digits, not 0.1
        {format(u"{0:F}", 2.0), "2.00"},
        {format(u"{0:F3}", -0.0001), "0.000"},
        {format(u"{0:F0}", 1e21), "1000000000000000000000"},
        {format(u"{0:F2}", 9.995), "9.99"},
        {format(u"{0:F2}", 9.9951), "10.00"},
        {format(u"{0:N2}", -1234567.891), "-1,234,567.89"},
        {format(u"{0:N0}", 999.5), "1,000"},
        {format(u"{0:N1}", 0.05), "0.1"},
        {format(u"{0:P0}", 0.125), "13%"},
        {format(u"{0:P}", 0.5), "50.00%"},
        {format(u"{0:P1}", -0.0125), "-1.3%"},
        {format(u"{0:P0}", 0.005f), "0%"},  // the float lies below 0.005
        {format(u"{0:F2}", std::nan("")), "NaN"},
        {format(u"{0:N0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
        {format(u"{0:G3}", 1234.5678), "1.23E+03"},
        {format(u"{0:G3}", 0.0012345), "0.00123"},
        {format(u"{0:G4}", 99.996), "100"},
    });
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST(FormatTest, DefaultFloatingTextIsShortestRoundTrip) {
    // Without a precision the text is the shortest that reads back as the same value in the
    // argument's own type, so 0.1f gives 0.1 here although F9 shows 0.100000001. The rows also fix
    // where exponents begin for doubles: 123456789012345 is plain but 1e15 is not, and 0.00001 is
    // plain but 1.5e-6 is not. A negative zero keeps its sign here.
    expectAll({
        {format(u"{0}", 12.5f), "12.5"},
        {format(u"{0}", 0.1f), "0.1"},
        {format(u"{0}", 1.0f / 3.0f), "0.33333334"},
        {format(u"{0}", 16777216.0f), "16777216"},
        {format(u"{0}", 0.1), "0.1"},
        {format(u"{0}", 1.0 / 3.0), "0.3333333333333333"},
        {format(u"{0}", 100.0), "100"},
        {format(u"{0:G}", -2.5), "-2.5"},
        {format(u"{0}", 123456789012345.0), "123456789012345"},
        {format(u"{0}", 1e15), "1E+15"},
        {format(u"{0}", 1e16), "1E+16"},
        {format(u"{0}", -1.25e20f), "-1.25E+20"},
        {format(u"{0}", 0.0001), "0.0001"},
        {format(u"{0}", 0.00001), "0.00001"},
        {format(u"{0}", 1.5e-6), "1.5E-06"},
        {format(u"{0}", 5e-324), "5E-324"},
        {format(u"{0}", std::numeric_limits<double>::max()), "1.7976931348623157E+308"},
        {format(u"{0}", 0.0), "0"},
        {format(u"{0}", -0.0), "-0"},
        {format(u"{0}", std::nan("")), "NaN"},
        {format(u"{0}", std::numeric_limits<float>::infinity()), "Infinity"},
        {format(u"{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
        {format(u"{0:R}", 0.3), "0.3"},
    });
}

TEST(FormatTest, CustomNumericFormats) {
    test::LogCapture log;
    // Semicolons separate the positive, negative and zero sections. The negative section receives
    // the magnitude, so -5 with (0) gives (5); if that section is empty, the first one is used and
    // the minus sign returns. The zero section is chosen after rounding, which is why -0.001 at
    // two decimals prints zero. Each comma right after the integer digits divides by 1000: 1234567
    // with "0," becomes 1234.567 and prints 1235. Quoted or escaped characters are copied as they
    // are.
    expectAll({
        {format(u"{0:000}", 7), "007"},
        {format(u"{0:000}", 1234), "1234"},
        {format(u"{0:000}", -7), "-007"},
        {format(u"{0:#,0}", 1234567), "1,234,567"},
        {format(u"{0:#,0}", -1234), "-1,234"},
        {format(u"{0:#,0}", 0), "0"},
        {format(u"{0:#,##0.00}", 1234.5), "1,234.50"},
        {format(u"{0:0.0}", 2.25), "2.3"},
        {format(u"{0:0.0}", 0.05), "0.1"},
        {format(u"{0:0.0}", -0.04), "0.0"},
        {format(u"{0:0.0}", 12), "12.0"},
        {format(u"{0:0.##}", 1.0), "1"},
        {format(u"{0:0.##}", 1.235), "1.24"},  // that double lies above 1.235
        {format(u"{0:#.##}", 0.5), ".5"},
        {format(u"{0:#}", 0), ""},
        {format(u"{0:#0#}", 5), "05"},
        {format(u"{0:0;(0);zero}", 5), "5"},
        {format(u"{0:0;(0);zero}", -5), "(5)"},
        {format(u"{0:0;(0);zero}", 0), "zero"},
        {format(u"{0:0.00;(0.00);zero}", -0.001), "zero"},
        {format(u"{0:0;;zero}", -5), "-5"},
        {format(u"{0:+0;-0}", 3), "+3"},
        {format(u"{0:0;(0);z;ignored}", 0), "z"},
        {format(u"{0:0%}", 0.256), "26%"},
        {format(u"{0:0.0%}", 0.5), "50.0%"},
        {format(u"{0:0,}", 1234567), "1235"},
        {format(u"{0:0,,.0}", 1250000.0), "1.3"},
        {format(u"{0:'#'0}", 5), "#5"},
        {format(u"{0:\\#0}", 5), "#5"},
        {format(u"{0:0' pts'}", 12), "12 pts"},
        {format(u"{0:00-00}", 1234), "12-34"},
        {format(u"{0:0.0}", std::nan("")), "NaN"},
        {format(u"{0:0.0}", 12.5f), "12.5"},
        {format(u"{0:00}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
    });
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST(FormatTest, ArgumentsAlignmentAndBraces) {
    const std::u16string u16 = u"名前";
    // The bytes C3 A9 are the UTF-8 form of é, so the expected héllo shows that narrow arguments
    // are decoded and not widened byte by byte.
    const std::string u8 = "h\xC3\xA9llo";
    // A null text pointer must format as empty text.
    const char16_t* nullText = nullptr;
    // The format is applied first and the padding second: 7 with D3 becomes 007 and is then padded
    // to five units. A positive width pads on the left, a negative one on the right, and text
    // longer than the width is never cut. Doubled braces stand for one literal brace, so {{{0}}}
    // is a literal brace, the argument, and another literal brace.
    expectAll({
        {format(u"{2}:{0}_{1}", u"a", 2, 'c'), "c:a_2"},
        {format(u"{0} {0}", 1), "1 1"},
        {format(u"{0}/{1}", true, false), "True/False"},
        {format(u"{0}{1}", u'x', u16), "x名前"},
        {format(u"{0}", u8), "héllo"},
        {format(u"{0}|{1}", "utf8", nullText), "utf8|"},
        {format(u"{0:D3}", u"text"), "text"},  // formats do not apply to text
        {format(u"[{0,5}]", 42), "[   42]"},
        {format(u"[{0,-5}]", 42), "[42   ]"},
        {format(u"[{0,5:D3}]", 7), "[  007]"},
        {format(u"[{0 , -4 :X}]", 255), "[FF  ]"},
        {format(u"[{0,2}]", u"abcdef"), "[abcdef]"},
        {format(u"[{0,3}]", u16), "[ 名前]"},
        {format(u"{{0}}"), "{0}"},
        {format(u"{{{0}}}", 5), "{5}"},
        {format(u"}}{{"), "}{"},
        {format(u""), ""},
        {format(u"plain"), "plain"},
    });
    EXPECT_EQ(format8("{0} = {1:N1}", "x", 2.25), "x = 2.3");
    EXPECT_EQ(toString(1234567, u"N0"), u"1,234,567");
    EXPECT_EQ(toString(2.5f), u"2.5");
}

// A counting label rewrites one kept text: the old text is replaced whole, and once the storage has grown to the
// longest text no new block is taken (the data pointer stays).
TEST(FormatTest, FormattingIntoAKeptTextReplacesItInItsOwnStorage) {
    // The initial text has 39 units and the longest result below has 12, so no call here needs
    // more storage and the pointer check at the end is meaningful.
    std::u16string kept = u"a much longer text than any count below";
    const char16_t* storage = kept.data();
    formatInto(kept, u"{0} min", 59);
    EXPECT_EQ(kept, u"59 min");
    formatInto(kept, u"[{0,5}] {1}", 7, u"left");
    EXPECT_EQ(kept, u"[    7] left");
    // An empty format still replaces the old text, leaving an empty string instead of the previous
    // label.
    formatInto(kept, u"");
    EXPECT_EQ(kept, u"");
    EXPECT_EQ(kept.data(), storage);
    EXPECT_EQ(format(u"{0} min", 59), u"59 min");
}

TEST(FormatTest, MalformedPlaceholdersAreCopiedWithOneWarning) {
    struct Bad {
        const char16_t* format;
        const char* expected;
    };
    // Every row is formatted with the single argument 5, so {1}, {3} and {9} refer to arguments
    // that do not exist. A faulty placeholder is copied as written and the good ones around it are
    // still filled in: {1}{0} gives {1}5. An index or width that is too large is treated as a
    // fault as well.
    const Bad cases[] = {
        {u"{0", "{0"},
        {u"{x}", "{x}"},
        {u"{3}", "{3}"},
        {u"a}b", "a}b"},
        {u"{}", "{}"},
        {u"{ 0}", "{ 0}"},
        {u"{-1}", "{-1}"},
        {u"{0,}", "{0,}"},
        {u"{0,x}", "{0,x}"},
        {u"{0:abc", "{0:abc"},
        {u"{99999999999999999999}", "{99999999999999999999}"},
        {u"{0,1000000}", "{0,1000000}"},
        {u"{x} {y} {9}", "{x} {y} {9}"},  // one warning for the call, not one per fault
        {u"{a {0}!", "{a 5!"},            // the fault ends where the next placeholder begins
        {u"{1}{0}", "{1}5"},
        {u"Lv.{0} {", "Lv.5 {"},
    };
    for (const Bad& c : cases) {
        // A new capture for each row makes the expected count of 1 apply to that one call.
        test::LogCapture log;
        EXPECT_EQ(toUtf8(format(c.format, 5)), c.expected) << toUtf8(c.format);
        EXPECT_EQ(log.count(LogLevel::Warning), 1) << toUtf8(c.format);
        // The next check reads the first line, so an empty log has to end the test here instead of
        // being indexed.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines()[0].sender, "Format");
    }
}

TEST(FormatTest, FormatsThatDoNotFitTheArgumentFallBackWithAWarning) {
    // One capture spans the whole test, so the counts accumulate: 1 after the first call and 5
    // after all five.
    test::LogCapture log;
    // When a format does not suit the argument's type, the value is printed as if no format had
    // been given. 1.5 with D3 therefore gives 1.5, neither rounded nor padded.
    EXPECT_EQ(toUtf8(format(u"{0:D3}", 1.5)), "1.5");
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(toUtf8(format(u"{0:X}", 2.5f)), "2.5");
    EXPECT_EQ(toUtf8(format(u"{0:Z}", 12)), "12");
    EXPECT_EQ(toUtf8(format(u"{0:Q}", dt(2024, 1, 2))), "01/02/2024 00:00:00");
    EXPECT_EQ(toUtf8(format(u"{0:Q}", TimeSpan::fromHours(1))), "01:00:00");
    EXPECT_EQ(log.count(LogLevel::Warning), 5);
}

TEST(FormatTest, DateAndTimeFormats) {
    // The milliseconds and the Utc kind both matter below: o prints 123 ms as seven digits,
    // .1230000, and ends in Z because of the kind.
    const DateTime t = dt(2024, 3, 5, 14, 7, 9, 123, DateTimeKind::Utc);  // a Tuesday
    // A lone letter selects a standard format, so d gives the whole short date, whereas the same
    // letter inside a longer pattern gives the day number. The percent sign in %M forces the
    // pattern meaning for a single letter. Fractions are truncated, not rounded, and F drops
    // trailing zeros along with the point before them, so 9 s with no milliseconds prints 09. On
    // the 12-hour clock both midnight and noon show as 12.
    expectAll({
        {format(u"{0:yy/MM/dd HH:mm:ss }", t), "24/03/05 14:07:09 "},
        {format(u"{0:MM/dd HH:mm}", t), "03/05 14:07"},
        {format(u"{0:yyyyMMdd}", t), "20240305"},
        {format(u"{0:yyMMddHHmmss}", t), "240305140709"},
        {format(u"{0:dddd, MMMM d}", t), "Tuesday, March 5"},
        {format(u"{0:ddd d MMM}", t), "Tue 5 Mar"},
        {format(u"{0:hh:mm tt}", t), "02:07 PM"},
        {format(u"{0:h:mm t}", dt(2024, 1, 1, 0, 30)), "12:30 A"},
        {format(u"{0:hh tt}", dt(2024, 1, 1, 12)), "12 PM"},
        {format(u"{0:H:m:s}", t), "14:7:9"},
        {format(u"{0:M/d/y}", dt(2009, 6, 1)), "6/1/9"},
        {format(u"{0:yyyy-MM-dd}", dt(1, 1, 1)), "0001-01-01"},
        {format(u"{0:ss.fff|ff|f}", t), "09.123|12|1"},
        {format(u"{0:ss.FFF}", dt(2024, 1, 1, 0, 0, 9, 100)), "09.1"},
        {format(u"{0:ss.FFF}", dt(2024, 1, 1, 0, 0, 9)), "09"},
        {format(u"{0:yyyy'年'M'月'd'日'}", t), "2024年3月5日"},
        {format(u"{0:'day' \\d: d}", t), "day d: 5"},
        {format(u"{0:%M}", t), "3"},
        {format(u"{0}", t), "03/05/2024 14:07:09"},
        {format(u"{0:d}", t), "03/05/2024"},
        {format(u"{0:t}", t), "14:07"},
        {format(u"{0:T}", t), "14:07:09"},
        {format(u"{0:s}", t), "2024-03-05T14:07:09"},
        {format(u"{0:u}", t), "2024-03-05 14:07:09Z"},
        {format(u"{0:o}", t), "2024-03-05T14:07:09.1230000Z"},
        {format(u"{0:D}", t), "Tuesday, 05 March 2024"},
        {format(u"{0,8:HH:mm}", t), "   14:07"},
    });
}

TEST(FormatTest, DurationFormats) {
    // One day, 2 hours, 3 minutes, 4 seconds and 500 ms: each component differs, so a swapped
    // field shows up in the text.
    const TimeSpan span = TimeSpan::make(1, 2, 3, 4, 500);
    // The default form leaves out the days and the fraction when they are zero, and writes seven
    // fraction digits otherwise. g trims the fraction instead, and G always prints both. In custom
    // patterns h is the hour component and not the total, so this span gives 02 and not 26;
    // separators there are quoted or escaped. The minimum value lies one tick further from zero
    // than the maximum, so its last digit is 8 where the other has 7.
    expectAll({
        {format(u"{0}", span), "1.02:03:04.5000000"},
        {format(u"{0}", TimeSpan::zero()), "00:00:00"},
        {format(u"{0}", TimeSpan::fromMinutes(-90)), "-01:30:00"},
        {format(u"{0}", TimeSpan::fromSeconds(1.5)), "00:00:01.5000000"},
        {format(u"{0}", TimeSpan::maxValue()), "10675199.02:48:05.4775807"},
        {format(u"{0}", TimeSpan::minValue()), "-10675199.02:48:05.4775808"},
        {format(u"{0:c}", TimeSpan::fromHours(25)), "1.01:00:00"},
        {format(u"{0:g}", span), "1:2:03:04.5"},
        {format(u"{0:g}", TimeSpan::fromSeconds(-65)), "-0:01:05"},
        {format(u"{0:G}", TimeSpan::fromSeconds(65)), "0:00:01:05.0000000"},
        {format(u"{0:hh\\:mm}", span), "02:03"},
        {format(u"{0:mm':'ss}", span), "03:04"},
        {format(u"{0:dd'd' h'h'}", span), "01d 2h"},
        {format(u"{0:ss\\.ff}", span), "04.50"},
    });
}

}  // namespace
}  // namespace engine::text
