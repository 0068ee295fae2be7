#pragma once

#include "engine/time/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>

namespace engine {

class TimeZone;
// The engine's current time zone; defined by the runtime (see WallClock.h).
TimeZone& timeZone();

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

// A calendar instant in ticks of 100 ns since 0001-01-01 00:00 (proleptic Gregorian), from minValue()
// (0001-01-01) to maxValue() (9999-12-31 23:59:59.9999999).
//
// Arithmetic never overflows silently: a result outside that range clamps to minValue() / maxValue(). Building a
// date from components goes through tryMake, which rejects invalid components instead of clamping, because those
// come from tables and a wrong date must stay visible as "no date".
class DateTime {
public:
    using Kind = DateTimeKind;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] clamp.
    constexpr explicit DateTime(std::int64_t ticks, Kind kind = Kind::Unspecified)
        : ticks_(ticks < 0          ? 0
                 : ticks > MaxTicks ? MaxTicks
                                    : ticks),
          kind_(kind) {}

    // Empty when a component is out of range (month 13, February 30, hour 24, year 0 or 10000, ...).
    static std::optional<DateTime> tryMake(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                           int millisecond = 0, Kind kind = Kind::Unspecified);

    static constexpr DateTime minValue() { return DateTime(0); }
    static constexpr DateTime maxValue() { return DateTime(MaxTicks); }

    static bool isLeapYear(int year);
    // 0 for a month outside 1..12.
    static int daysInMonth(int year, int month);

    // 1970-01-01 00:00 plus `seconds`, as a UTC value; no zone shift. Clamps to the representable range.
    static DateTime fromUnixSeconds(std::int64_t seconds);
    static DateTime fromUnixMilliseconds(std::int64_t milliseconds);
    // Whole seconds since 1970-01-01 of the ticks as they are, rounded down (kind ignored).
    std::int64_t toUnixSeconds() const;
    std::int64_t toUnixMilliseconds() const;

    constexpr std::int64_t ticks() const { return ticks_; }
    constexpr Kind kind() const { return kind_; }
    constexpr DateTime withKind(Kind kind) const { return DateTime(ticks_, kind); }

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    // 1 for January 1st.
    int dayOfYear() const;
    // Sunday = 0 ... Saturday = 6.
    int dayOfWeek() const;
    // Midnight of the same day, same kind.
    DateTime date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan timeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Fractional amounts are rounded to the nearest tick. All clamp at minValue() / maxValue().
    DateTime addTicks(std::int64_t ticks) const;
    DateTime addDays(double days) const;
    DateTime addHours(double hours) const;
    DateTime addMinutes(double minutes) const;
    DateTime addSeconds(double seconds) const;
    DateTime addMilliseconds(double milliseconds) const;
    // The day of month is clamped to the target month: Jan 31 + 1 month = Feb 28 or 29.
    DateTime addMonths(int months) const;
    DateTime addYears(int years) const;

    // Unspecified counts as UTC for toLocal and as local for toUtc; a value already of the target kind is
    // returned unchanged.
    DateTime toLocal(const TimeZone& zone) const;
    DateTime toUtc(const TimeZone& zone) const;
    // Through the engine's time zone.
    DateTime toLocal() const { return toLocal(timeZone()); }
    DateTime toUtc() const { return toUtc(timeZone()); }

    DateTime operator+(TimeSpan span) const { return addTicks(span.ticks()); }
    DateTime operator-(TimeSpan span) const;
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

    // Compare the instants' ticks only; the kind takes no part.
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

private:
    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
};

}  // namespace engine
