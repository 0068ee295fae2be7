/*
 * Keeps a duration as one signed 64-bit tick count and does its arithmetic without wrapping. The
 * operators funnel into saturatingAdd and saturatingSub, and the compound forms reuse the
 * operators, so the overflow rule lives in those two helpers and in unary minus. Totals divide as
 * doubles and keep the fraction, while components divide as integers and drop it.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <limits>

namespace engine {

// A signed duration in ticks of 100 ns. Arithmetic saturates at minValue() / maxValue() instead of wrapping,
// so a hostile or corrupt duration read from data cannot flip sign.
class TimeSpan {
public:
    // Each unit is a whole multiple of the one before (1000, 60, 60, 24). The component getters
    // depend on this: they divide by their own unit and take the remainder by the next ratio.
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    // Any 64-bit value is a valid span, so nothing is checked; explicit keeps a bare integer from
    // becoming a duration unnoticed.
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

    static constexpr TimeSpan fromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick; out of range saturates, NaN gives zero.
    static TimeSpan fromDays(double days);
    static TimeSpan fromHours(double hours);
    static TimeSpan fromMinutes(double minutes);
    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromMilliseconds(double milliseconds);
    // Exact sum of whole components, saturating.
    static TimeSpan make(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                         std::int64_t milliseconds = 0);

    static constexpr TimeSpan zero() { return TimeSpan(0); }
    static constexpr TimeSpan minValue() { return TimeSpan(std::numeric_limits<std::int64_t>::min()); }
    static constexpr TimeSpan maxValue() { return TimeSpan(std::numeric_limits<std::int64_t>::max()); }

    constexpr std::int64_t ticks() const { return ticks_; }

    // The cast comes before the division, so 36 hours reads as 1.5 days. Beyond 2^53 ticks a
    // double can no longer hold every count exactly.
    double totalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double totalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double totalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double totalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double totalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // Components truncate toward zero and carry the sign of the span: -1.5 h has hours() -1, minutes() -30.
    constexpr int days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    // Whole days are removed by the remainder: a span of 36 hours has days() 1 and hours() 12.
    constexpr int hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    constexpr TimeSpan operator-() const {
        // The minimum has no positive counterpart in 64 bits, and negating it would be signed
        // overflow.
        return ticks_ == std::numeric_limits<std::int64_t>::min() ? maxValue() : TimeSpan(-ticks_);
    }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(saturatingAdd(ticks_, other.ticks_)); }
    // Adding the negated operand would not be equivalent: -1 minus minValue() is exactly
    // maxValue(), but negation saturates first and would end one tick short.
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(saturatingSub(ticks_, other.ticks_)); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    // Defaulting this also supplies operator==; spans order by signed ticks, negative ones first.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    static constexpr std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        // A sum overflows only when both operands share a sign, so the sign of b is enough to
        // choose the limit.
        if (__builtin_add_overflow(a, b, &r))
            return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
        return r;
    }
    static constexpr std::int64_t saturatingSub(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        // A difference overflows only when the signs differ, so a negative b means the result ran
        // past the maximum.
        if (__builtin_sub_overflow(a, b, &r))
            return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
        return r;
    }

private:
    std::int64_t ticks_ = 0;
};

}  // namespace engine
