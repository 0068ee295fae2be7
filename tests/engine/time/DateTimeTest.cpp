/*
 * Checks calendar dates and time spans that are both held as counts of 100-nanosecond ticks, dates
 * counting from the first day of year 1. Building a date from components can fail and gives an
 * optional, whereas arithmetic does not fail: it stops at the ends of the range. A date also
 * carries a kind, which arithmetic preserves and comparison ignores, so an equality check on dates
 * says nothing about the kind and the tests check it separately. Expected dates come from a shared
 * helper, which relies on tryMake being right.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

namespace DateTimeTest_cpp {
// Builds a date from components that the caller knows to be valid. An invalid date is reported as
// a failure, but the test goes on with a default DateTime, so later failures in the same test may
// only follow from this one.
DateTime make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0,
              DateTimeKind kind = DateTimeKind::Unspecified) {
    auto t = DateTime::tryMake(y, mo, d, h, mi, s, ms, kind);
    EXPECT_TRUE(t.has_value()) << y << "-" << mo << "-" << d;
    return t.value_or(DateTime());
}
}  // namespace DateTimeTest_cpp

TEST(DateTimeTest, TryMakeRejectsInvalidComponents) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        bool valid;
    };
    // The leap-day rows cover the three rules: 2024 divides by 4, 1900 by 100 but not 400, and
    // 2000 by 400. The last row is the lowest int, written as a difference because 2147483648 does
    // not fit an int; range checks must come before any arithmetic on the year.
    const Case cases[] = {
        {2024, 2, 29, 0, 0, 0, 0, true},
        {2023, 2, 29, 0, 0, 0, 0, false},
        {1900, 2, 29, 0, 0, 0, 0, false},
        {2000, 2, 29, 0, 0, 0, 0, true},
        {2024, 4, 31, 0, 0, 0, 0, false},
        {2024, 0, 1, 0, 0, 0, 0, false},
        {2024, 13, 1, 0, 0, 0, 0, false},
        {2024, 1, 0, 0, 0, 0, 0, false},
        {2024, 1, 32, 0, 0, 0, 0, false},
        {2024, 1, 1, 24, 0, 0, 0, false},
        {2024, 1, 1, 0, 60, 0, 0, false},
        {2024, 1, 1, 0, 0, 60, 0, false},
        {2024, 1, 1, 0, 0, 0, 1000, false},
        {2024, 1, 1, -1, 0, 0, 0, false},
        {0, 1, 1, 0, 0, 0, 0, false},
        {10000, 1, 1, 0, 0, 0, 0, false},
        {1, 1, 1, 0, 0, 0, 0, true},
        {9999, 12, 31, 23, 59, 59, 999, true},
        {-2147483647 - 1, 1, 1, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime::tryMake(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms).has_value(), c.valid)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
    }
}

TEST(DateTimeTest, ComponentsOfKnownDates) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        int dayOfWeek, dayOfYear;
    };
    // dayOfWeek counts from Sunday as 0 and dayOfYear from 1, so 29 February is day 31 + 29 = 60
    // and a leap year ends on day 366.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1, 1},              // the first day was a Monday
        {1970, 1, 1, 0, 0, 0, 0, 4, 1},           // Thursday
        {2000, 1, 1, 12, 30, 15, 250, 6, 1},      // Saturday
        {2000, 2, 29, 23, 59, 59, 999, 2, 60},    // Tuesday, leap day
        {2024, 1, 1, 0, 0, 0, 0, 1, 1},           // Monday
        {2024, 12, 31, 8, 0, 0, 0, 2, 366},       // Tuesday, end of a leap year
        {2023, 12, 31, 0, 0, 0, 0, 0, 365},       // Sunday
        {9999, 12, 31, 23, 59, 59, 999, 5, 365},  // Friday
    };
    for (const Case& c : cases) {
        const DateTime t = DateTimeTest_cpp::make(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.minute(), c.mi);
        EXPECT_EQ(t.second(), c.s);
        EXPECT_EQ(t.millisecond(), c.ms);
        EXPECT_EQ(t.dayOfWeek(), c.dayOfWeek) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.dayOfYear(), c.dayOfYear) << c.y << "-" << c.mo << "-" << c.d;
        // date() drops the time of day and timeOfDay() drops the date, so between them they cover
        // the whole value.
        EXPECT_EQ(t.date(), DateTimeTest_cpp::make(c.y, c.mo, c.d));
        EXPECT_EQ(t.timeOfDay(), TimeSpan::make(0, c.h, c.mi, c.s, c.ms));
    }
    EXPECT_EQ(DateTimeTest_cpp::make(1, 1, 1), DateTime::minValue());
    // A millisecond is 10,000 ticks, so 9999 more ticks after .999 reach the last tick of year
    // 9999; one more would be year 10000.
    EXPECT_EQ(DateTimeTest_cpp::make(9999, 12, 31, 23, 59, 59, 999).addTicks(9999), DateTime::maxValue());
}

// Days follow each other through the whole calendar, and components and construction agree on every day of the
// first two 400-year cycles and of the last centuries (the calendar repeats every 400 years).
TEST(DateTimeTest, EveryDayRoundTrips) {
    // Counts whole days since 0001-01-01, which is day 0. It must advance through the unchecked
    // years too, or the dates checked after them would be compared with the wrong day.
    std::int64_t dayNumber = 0;
    for (int y = 1; y <= 9999; ++y) {
        // Years 1 to 800 and 9600 to 9999 are checked day by day, about 438,000 days; the rest add
        // just their month lengths.
        const bool checked = y <= 800 || y >= 9600;
        for (int mo = 1; mo <= 12; ++mo) {
            const int days = DateTime::daysInMonth(y, mo);
            if (!checked) {
                dayNumber += days;
                continue;
            }
            for (int d = 1; d <= days; ++d, ++dayNumber) {
                const DateTime t(dayNumber * TimeSpan::TicksPerDay);
                // A plain comparison with FAIL stops the test at the first wrong day. One error in
                // the calendar would otherwise be reported again for a great many later days.
                if (t.day() != d || t.month() != mo || t.year() != y) {
                    FAIL() << "day " << dayNumber << " reads " << t.year() << "-" << t.month() << "-" << t.day()
                           << ", expected " << y << "-" << mo << "-" << d;
                }
                const auto built = DateTime::tryMake(y, mo, d);
                // The opposite direction: components back to ticks. The optional is tested first
                // because reading an empty one is undefined.
                if (!built || built->ticks() != t.ticks()) FAIL() << "tryMake " << y << "-" << mo << "-" << d;
            }
        }
    }
    // After the loop dayNumber is the number of days in 9999 years, 3,652,059, so it stands for
    // the first day past the range, and one tick less is the last valid tick.
    EXPECT_EQ(dayNumber * TimeSpan::TicksPerDay - 1, DateTime::MaxTicks);
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::isLeapYear(2024));
    EXPECT_TRUE(DateTime::isLeapYear(2000));
    EXPECT_FALSE(DateTime::isLeapYear(1900));
    EXPECT_FALSE(DateTime::isLeapYear(2023));
    EXPECT_EQ(DateTime::daysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::daysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::daysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::daysInMonth(2023, 12), 31);
    // A month outside 1 to 12 has length 0, so a check of the form day <= daysInMonth(y, m)
    // rejects it without a separate month test.
    EXPECT_EQ(DateTime::daysInMonth(2023, 0), 0);
    EXPECT_EQ(DateTime::daysInMonth(2023, 13), 0);
}

TEST(DateTimeTest, AddMonthsClampsTheDayAndKeepsTimeOfDay) {
    const DateTime jan31 = DateTimeTest_cpp::make(2024, 1, 31, 10, 20, 30, 400, DateTimeKind::Utc);
    // February 2024 has no 31st, so the day drops to 29; it does not run over into March.
    EXPECT_EQ(jan31.addMonths(1), DateTimeTest_cpp::make(2024, 2, 29, 10, 20, 30, 400));
    // 13 months are added in one step: straight to February 2025, with its 28 days. Going by way
    // of a clamped intermediate month could lose days, as the next but one case shows, where -13
    // keeps the 31st.
    EXPECT_EQ(jan31.addMonths(13), DateTimeTest_cpp::make(2025, 2, 28, 10, 20, 30, 400));
    EXPECT_EQ(jan31.addMonths(-2), DateTimeTest_cpp::make(2023, 11, 30, 10, 20, 30, 400));
    EXPECT_EQ(jan31.addMonths(-13), DateTimeTest_cpp::make(2022, 12, 31, 10, 20, 30, 400));
    // The expected dates above are Unspecified and still compare equal, so the kind needs its own
    // check.
    EXPECT_EQ(jan31.addMonths(1).kind(), DateTimeKind::Utc);
    // addYears clamps in the same way: 29 February becomes the 28th unless the target year is a
    // leap year.
    EXPECT_EQ(DateTimeTest_cpp::make(2024, 2, 29).addYears(1), DateTimeTest_cpp::make(2025, 2, 28));
    EXPECT_EQ(DateTimeTest_cpp::make(2024, 2, 29).addYears(4), DateTimeTest_cpp::make(2028, 2, 29));
    EXPECT_EQ(DateTimeTest_cpp::make(2024, 2, 29).addYears(-24), DateTimeTest_cpp::make(2000, 2, 29));
}

TEST(DateTimeTest, ArithmeticClampsAtTheRangeEnds) {
    const DateTime mid = DateTimeTest_cpp::make(2024, 6, 15, 12);
    EXPECT_EQ(DateTime::maxValue().addTicks(1), DateTime::maxValue());
    EXPECT_EQ(DateTime::minValue() - TimeSpan(1), DateTime::minValue());
    // The sum has to be limited without first overflowing a signed 64-bit count, which would be
    // undefined behaviour.
    EXPECT_EQ(mid + TimeSpan::maxValue(), DateTime::maxValue());
    EXPECT_EQ(mid - TimeSpan::maxValue(), DateTime::minValue());
    // Subtracting the lowest span moves forward to the upper end. Computing it as adding the
    // negated span depends on negation staying in range.
    EXPECT_EQ(mid - TimeSpan::minValue(), DateTime::maxValue());
    // 1e300 days is far beyond a 64-bit tick count, and converting such a double to an integer is
    // undefined, so the limit must be applied before the conversion.
    EXPECT_EQ(mid.addDays(1e300), DateTime::maxValue());
    EXPECT_EQ(mid.addDays(-1e300), DateTime::minValue());
    // NaN compares false with both limits, so it needs its own case; it counts as adding nothing.
    EXPECT_EQ(mid.addDays(std::nan("")), mid);
    // Three months before March of year 1 would be December of year 0, so the result is the very
    // first moment, not a clamped day in some month. The next case is the same at the top, where
    // November 9999 plus 2 is January 10000.
    EXPECT_EQ(DateTimeTest_cpp::make(1, 3, 1).addMonths(-3), DateTime::minValue());
    EXPECT_EQ(DateTimeTest_cpp::make(9999, 11, 1).addMonths(2), DateTime::maxValue());
    EXPECT_EQ(mid.addMonths(std::numeric_limits<int>::max()), DateTime::maxValue());
    EXPECT_EQ(mid.addMonths(std::numeric_limits<int>::min()), DateTime::minValue());
    // The largest int times 12 does not fit an int, so turning years into months needs a wider
    // type or an earlier limit.
    EXPECT_EQ(mid.addYears(std::numeric_limits<int>::max()), DateTime::maxValue());
    EXPECT_EQ(mid.addYears(-8000), DateTime::minValue());
    // The constructor clamps its tick count as well, so arithmetic that ends in it cannot leave
    // the range.
    EXPECT_EQ(DateTime(-5).ticks(), 0);
    EXPECT_EQ(DateTime(std::numeric_limits<std::int64_t>::max()), DateTime::maxValue());
}

TEST(DateTimeTest, FractionalAddsRoundToTicks) {
    const DateTime t = DateTimeTest_cpp::make(2024, 1, 1);
    EXPECT_EQ(t.addHours(1.5), DateTimeTest_cpp::make(2024, 1, 1, 1, 30));
    EXPECT_EQ(t.addDays(-1), DateTimeTest_cpp::make(2023, 12, 31));
    EXPECT_EQ(t.addMinutes(90), DateTimeTest_cpp::make(2024, 1, 1, 1, 30));
    EXPECT_EQ(t.addSeconds(-0.5), DateTimeTest_cpp::make(2023, 12, 31, 23, 59, 59, 500));
    // A quarter of a millisecond is 2,500 of its 10,000 ticks; it must not be rounded to whole
    // milliseconds first.
    EXPECT_EQ((t.addMilliseconds(0.25) - t).ticks(), 2500);
    // 1e-7 seconds is exactly one tick, the smallest step that can be added.
    EXPECT_EQ((t.addSeconds(1e-7) - t).ticks(), 1);
}

TEST(DateTimeTest, UnixSeconds) {
    EXPECT_EQ(DateTime::fromUnixSeconds(0), DateTimeTest_cpp::make(1970, 1, 1));
    EXPECT_EQ(DateTime::fromUnixSeconds(0).kind(), DateTimeKind::Utc);
    // 1704067200 is 19,723 days of 86,400 seconds.
    EXPECT_EQ(DateTime::fromUnixSeconds(1704067200), DateTimeTest_cpp::make(2024, 1, 1));
    EXPECT_EQ(DateTime::fromUnixSeconds(-86400), DateTimeTest_cpp::make(1969, 12, 31));
    // The 999 milliseconds are dropped: 1.999 seconds past midnight counts as 1. For times before
    // 1970 rounding down differs from dropping the fraction, as -0.5 then gives -1 and not 0.
    EXPECT_EQ(DateTimeTest_cpp::make(2024, 1, 1, 0, 0, 1, 999).toUnixSeconds(), 1704067201);
    // Rounded down, also before the epoch.
    EXPECT_EQ(DateTimeTest_cpp::make(1969, 12, 31, 23, 59, 59, 500).toUnixSeconds(), -1);
    EXPECT_EQ(DateTimeTest_cpp::make(1969, 12, 31, 23, 59, 59, 500).toUnixMilliseconds(), -500);
    EXPECT_EQ(DateTime::fromUnixMilliseconds(1704067200123), DateTimeTest_cpp::make(2024, 1, 1, 0, 0, 0, 123));
    // Seconds are scaled by 10,000,000 to get ticks, which overflows 64 bits for these inputs, so
    // the range must be checked before multiplying.
    EXPECT_EQ(DateTime::fromUnixSeconds(std::numeric_limits<std::int64_t>::max()), DateTime::maxValue());
    EXPECT_EQ(DateTime::fromUnixSeconds(std::numeric_limits<std::int64_t>::min()), DateTime::minValue());
    EXPECT_EQ(DateTime::fromUnixMilliseconds(std::numeric_limits<std::int64_t>::min()), DateTime::minValue());
    // The round trip is compared in seconds because the fraction of maxValue() is lost on the way,
    // so the dates themselves would differ.
    EXPECT_EQ(DateTime::fromUnixSeconds(DateTime::maxValue().toUnixSeconds()).toUnixSeconds(),
              DateTime::maxValue().toUnixSeconds());
}

TEST(DateTimeTest, DifferencesAndComparisonsIgnoreKind) {
    const DateTime a = DateTimeTest_cpp::make(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    const DateTime b = DateTimeTest_cpp::make(2024, 2, 28, 12, 0, 0, 0, DateTimeKind::Local);
    // 2024 is a leap year, so from noon on 28 February to midnight on 1 March is 12 + 24 = 36
    // hours. One date is Utc and the other Local, yet no zone offset enters the difference.
    EXPECT_EQ(a - b, TimeSpan::fromHours(36));
    EXPECT_EQ(b - a, TimeSpan::fromHours(-36));
    EXPECT_EQ(b + (a - b), a);
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(a == a.withKind(DateTimeKind::Local));
    DateTime c = b;
    c += TimeSpan::fromDays(1);
    c -= TimeSpan::fromHours(12);
    // 28 February 12:00 plus a day is the 29th at 12:00, and less 12 hours is the 29th at
    // midnight.
    EXPECT_EQ(c, DateTimeTest_cpp::make(2024, 2, 29));
    EXPECT_EQ(c.kind(), DateTimeKind::Local);
}

TEST(TimeSpanTest, ComponentsAndTotals) {
    // The arguments run from days down to milliseconds.
    const TimeSpan t = TimeSpan::make(1, 2, 3, 4, 5);
    EXPECT_EQ(t.days(), 1);
    EXPECT_EQ(t.hours(), 2);
    EXPECT_EQ(t.minutes(), 3);
    EXPECT_EQ(t.seconds(), 4);
    EXPECT_EQ(t.milliseconds(), 5);
    // Totals cover the whole span, so the day adds 24 to the 2 hours, while hours() above gives
    // just the part left over after whole days.
    EXPECT_DOUBLE_EQ(t.totalHours(), 26.0 + 3.0 / 60 + 4.0 / 3600 + 0.005 / 3600);
    EXPECT_DOUBLE_EQ(TimeSpan::fromMinutes(90).totalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::fromHours(36).totalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::fromSeconds(2.5).totalMilliseconds(), 2500.0);
    EXPECT_DOUBLE_EQ(TimeSpan::fromMilliseconds(1500).totalSeconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::fromDays(1).totalMinutes(), 1440.0);

    // Negative spans truncate toward zero in every component.
    const TimeSpan n = -TimeSpan::make(0, 1, 30, 15, 250);
    // Rounding down would give -1 days here and positive smaller parts. With truncation the parts
    // share the sign and still add up to the span.
    EXPECT_EQ(n.days(), 0);
    EXPECT_EQ(n.hours(), -1);
    EXPECT_EQ(n.minutes(), -30);
    EXPECT_EQ(n.seconds(), -15);
    EXPECT_EQ(n.milliseconds(), -250);
}

TEST(TimeSpanTest, ConversionsRoundAndSaturate) {
    EXPECT_EQ(TimeSpan::fromMilliseconds(0.00005).ticks(), 1);  // half a tick rounds away from zero
    EXPECT_EQ(TimeSpan::fromMilliseconds(-0.00005).ticks(), -1);
    // 0.1 has no exact binary form, so the product is rounded to the nearest tick rather than cut
    // off.
    EXPECT_EQ(TimeSpan::fromSeconds(0.1).ticks(), 1'000'000);
    EXPECT_EQ(TimeSpan::fromDays(1e300), TimeSpan::maxValue());
    EXPECT_EQ(TimeSpan::fromDays(-1e300), TimeSpan::minValue());
    // Infinity goes to the end of the range like any too large number, while NaN, which has no
    // direction, becomes zero.
    EXPECT_EQ(TimeSpan::fromHours(std::numeric_limits<double>::infinity()), TimeSpan::maxValue());
    EXPECT_EQ(TimeSpan::fromHours(std::nan("")), TimeSpan::zero());
    // The number of days alone fits 64 bits, but its ticks do not, so the multiplication itself
    // has to saturate.
    EXPECT_EQ(TimeSpan::make(std::numeric_limits<std::int64_t>::max(), 0, 0, 0), TimeSpan::maxValue());
}

TEST(TimeSpanTest, ArithmeticSaturates) {
    const TimeSpan a = TimeSpan::fromSeconds(90);
    const TimeSpan b = TimeSpan::fromSeconds(30);
    EXPECT_EQ(a + b, TimeSpan::fromMinutes(2));
    EXPECT_EQ(a - b, TimeSpan::fromMinutes(1));
    EXPECT_EQ(-a, TimeSpan::fromSeconds(-90));
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(-a < b);
    EXPECT_EQ(TimeSpan::maxValue() + TimeSpan(1), TimeSpan::maxValue());
    EXPECT_EQ(TimeSpan::minValue() - TimeSpan(1), TimeSpan::minValue());
    // Adding a negative span at the lower end, and subtracting one at the upper end, must saturate
    // as well, so the limit depends on the sign of the operand and not just on the operator.
    EXPECT_EQ(TimeSpan::minValue() + TimeSpan(-1), TimeSpan::minValue());
    EXPECT_EQ(TimeSpan::maxValue() - TimeSpan(-1), TimeSpan::maxValue());
    // Negation stays in range too: the lowest span turns into the highest.
    EXPECT_EQ(-TimeSpan::minValue(), TimeSpan::maxValue());
    TimeSpan c = a;
    c += b;
    c -= TimeSpan::fromMinutes(1);
    EXPECT_EQ(c, TimeSpan::fromMinutes(1));
}

}  // namespace
}  // namespace engine
