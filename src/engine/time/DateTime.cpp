/*
 * Converts between calendar dates and a tick count that starts at 0001-01-01, and does date
 * arithmetic on that count. Calendar fields are not stored: reading one divides the ticks into
 * days and works out the date again, and building a date goes the opposite way through the same
 * month table. Spans are added directly to the ticks, while months and years go through the
 * calendar fields. Arithmetic that would leave years 1 to 9999 stops at the nearest end, whereas
 * invalid fields give no date at all.
 */
#include "engine/time/DateTime.h"

#include "engine/time/WallClock.h"

#include <array>

namespace engine {

namespace {

// Leap days make the cycles uneven: 400 years hold 97 of them (400 * 365 + 97), a century that
// ends in a common year 24, and four years with a leap year 1.
constexpr std::int64_t DaysPer400Years = 146'097;
constexpr std::int64_t DaysPer100Years = 36'524;
constexpr std::int64_t DaysPer4Years = 1'461;

// Entry m - 1 is the number of days before month m, and entry m the number up to its end, both for
// a common year. Users add the leap day themselves.
constexpr std::array<int, 13> CumulativeDays = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Days from 0001-01-01 to the first of the given month; the arguments must be valid.
std::int64_t daysFromCivil(int year, int month, int day) {
    const std::int64_t y = year - 1;
    // The first part counts the complete years before `year`. For 2000-03-01, y is 1999: 729635 +
    // 499 - 19 + 4 + 59 = 730178, and the leap day makes it 730179.
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + CumulativeDays[static_cast<std::size_t>(month - 1)];
    if (month > 2 && DateTime::isLeapYear(year)) ++days;
    return days + day - 1;
}

struct Civil {
    int year;
    int month;
    int day;
    int dayOfYear;  // 0-based
};

// Takes a day count from 0 up and peels off the largest cycle first. Day 146096 shows why both
// quotients are capped: n100 comes out as 4 and is set to 3, n4 is 24, then n1 comes out as 4 and
// is set to 3. That leaves day 365 of year 400, its 31 December; without the caps it would fall
// into year 401.
Civil civilFromDays(std::int64_t days) {
    const std::int64_t n400 = days / DaysPer400Years;
    days -= n400 * DaysPer400Years;
    std::int64_t n100 = days / DaysPer100Years;
    if (n100 == 4) n100 = 3;  // the last day of a 400-year cycle
    days -= n100 * DaysPer100Years;
    const std::int64_t n4 = days / DaysPer4Years;
    days -= n4 * DaysPer4Years;
    std::int64_t n1 = days / 365;
    if (n1 == 4) n1 = 3;  // the last day of a leap cycle
    days -= n1 * 365;

    Civil c{};
    c.year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    c.dayOfYear = static_cast<int>(days);
    const bool leap = DateTime::isLeapYear(c.year);
    int month = 1;
    while (month < 12) {
        // `next` is the end of `month`, so the leap day counts from February on, while monthStart
        // below includes it only from March. Day 59 is thus 29 February in a leap year and 1 March
        // in a common one.
        int next = CumulativeDays[static_cast<std::size_t>(month)] + (leap && month >= 2 ? 1 : 0);
        if (c.dayOfYear < next) break;
        ++month;
    }
    const int monthStart = CumulativeDays[static_cast<std::size_t>(month - 1)] + (leap && month > 2 ? 1 : 0);
    c.month = month;
    c.day = c.dayOfYear - monthStart + 1;
    return c;
}

Civil civil(std::int64_t ticks) { return civilFromDays(ticks / TimeSpan::TicksPerDay); }

std::int64_t clampTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

}  // namespace

bool DateTime::isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::daysInMonth(int year, int month) {
    // Returning 0 keeps the table indexes in range.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && isLeapYear(year)) return 29;
    return CumulativeDays[static_cast<std::size_t>(month)] - CumulativeDays[static_cast<std::size_t>(month - 1)];
}

std::optional<DateTime> DateTime::tryMake(int year, int month, int day, int hour, int minute, int second,
                                          int millisecond, Kind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // The month has to be checked before this, and the day before daysFromCivil, which checks
    // nothing itself. 29 February is refused in 1900 and accepted in 2000.
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    const std::int64_t ticks = daysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                               minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                               millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::fromUnixSeconds(std::int64_t seconds) {
    // Beyond ±10^12 s the result is out of range anyway; bounding first keeps the product from overflowing.
    constexpr std::int64_t bound = 1'000'000'000'000;
    if (seconds > bound) return DateTime(MaxTicks, Kind::Utc);
    if (seconds < -bound) return DateTime(0, Kind::Utc);
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, Kind::Utc);
}

DateTime DateTime::fromUnixMilliseconds(std::int64_t milliseconds) {
    // The same bound as for seconds, expressed in milliseconds.
    constexpr std::int64_t bound = 1'000'000'000'000'000;
    if (milliseconds > bound) return DateTime(MaxTicks, Kind::Utc);
    if (milliseconds < -bound) return DateTime(0, Kind::Utc);
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, Kind::Utc);
}

namespace {
// Rounds towards minus infinity, where plain division rounds towards zero. Half a second before
// the Unix epoch is therefore second -1, not 0, so times on either side of it do not share a
// second.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

std::int64_t DateTime::toUnixSeconds() const { return floorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond); }

std::int64_t DateTime::toUnixMilliseconds() const {
    return floorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

// Each of these getters repeats the whole conversion from ticks.
int DateTime::year() const { return civil(ticks_).year; }
int DateTime::month() const { return civil(ticks_).month; }
int DateTime::day() const { return civil(ticks_).day; }
int DateTime::dayOfYear() const { return civil(ticks_).dayOfYear + 1; }

// Sunday is 0 and Saturday 6. 2000-01-01 is day 730119, and 730120 % 7 = 6, a Saturday.
int DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::addTicks(std::int64_t ticks) const {
    // The sum has to saturate before it is clamped; an overflowed sum could wrap round to the
    // wrong end of the range.
    return DateTime(clampTicks(TimeSpan::saturatingAdd(ticks_, ticks)), kind_);
}

DateTime DateTime::operator-(TimeSpan span) const {
    return DateTime(clampTicks(TimeSpan::saturatingSub(ticks_, span.ticks())), kind_);
}

DateTime DateTime::addDays(double days) const { return *this + TimeSpan::fromDays(days); }
DateTime DateTime::addHours(double hours) const { return *this + TimeSpan::fromHours(hours); }
DateTime DateTime::addMinutes(double minutes) const { return *this + TimeSpan::fromMinutes(minutes); }
DateTime DateTime::addSeconds(double seconds) const { return *this + TimeSpan::fromSeconds(seconds); }
DateTime DateTime::addMilliseconds(double milliseconds) const {
    return *this + TimeSpan::fromMilliseconds(milliseconds);
}

DateTime DateTime::addMonths(int months) const {
    const Civil c = civil(ticks_);
    // Counts months from zero in 64 bits, so no `months` value overflows. 2024-01-31 plus one
    // month gives 24289, which is year 2024 and month 2; the day is then cut to 29. Going back one
    // month gives 29 January, so the operation is not reversible.
    const std::int64_t total = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + months;
    const std::int64_t year = floorDiv(total, 12);
    if (year < 1) return DateTime(0, kind_);
    if (year > 9999) return DateTime(MaxTicks, kind_);
    const int y = static_cast<int>(year);
    const int m = static_cast<int>(total - year * 12) + 1;
    const int maxDay = daysInMonth(y, m);
    const int d = c.day > maxDay ? maxDay : c.day;
    // The remainder carries the time of day over unchanged.
    return DateTime(daysFromCivil(y, m, d) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::addYears(int years) const {
    // A year count this large leaves the range whichever way it goes.
    if (years > 10000) return DateTime(MaxTicks, kind_);
    if (years < -10000) return DateTime(0, kind_);
    // The bounds above keep this product small. 29 February moved to a common year becomes 28
    // February through addMonths.
    return addMonths(years * 12);
}

DateTime DateTime::toLocal(const TimeZone& zone) const { return zone.toLocal(*this); }
DateTime DateTime::toUtc(const TimeZone& zone) const { return zone.toUtc(*this); }

}  // namespace engine
