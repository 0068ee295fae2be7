/*
 * Builds spans by two routes. Fractional units are scaled and rounded as doubles, then checked
 * against the 64-bit range; whole components stay in integers, with saturation at every
 * multiplication and addition.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>

namespace engine {

namespace {

TimeSpan fromScaled(double value, std::int64_t ticksPerUnit) {
    if (std::isnan(value)) return TimeSpan::zero();
    // std::round takes halves away from zero, so spans of opposite sign round symmetrically.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // The range tests, which also catch infinities, must precede the cast: converting a double
    // that does not fit is undefined behaviour.
    if (ticks >= limit) return TimeSpan::maxValue();
    if (ticks <= -limit) return TimeSpan::minValue();
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::int64_t saturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // A product that overflows has no zero factor, so the two signs alone pick the limit.
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

}  // namespace

TimeSpan TimeSpan::fromDays(double days) { return fromScaled(days, TicksPerDay); }
TimeSpan TimeSpan::fromHours(double hours) { return fromScaled(hours, TicksPerHour); }
TimeSpan TimeSpan::fromMinutes(double minutes) { return fromScaled(minutes, TicksPerMinute); }
TimeSpan TimeSpan::fromSeconds(double seconds) { return fromScaled(seconds, TicksPerSecond); }
TimeSpan TimeSpan::fromMilliseconds(double milliseconds) { return fromScaled(milliseconds, TicksPerMillisecond); }

TimeSpan TimeSpan::make(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                        std::int64_t milliseconds) {
    // Components may differ in sign: 1 day and -1 hour give 23 hours.
    std::int64_t t = saturatingMul(days, TicksPerDay);
    t = saturatingAdd(t, saturatingMul(hours, TicksPerHour));
    t = saturatingAdd(t, saturatingMul(minutes, TicksPerMinute));
    t = saturatingAdd(t, saturatingMul(seconds, TicksPerSecond));
    t = saturatingAdd(t, saturatingMul(milliseconds, TicksPerMillisecond));
    return TimeSpan(t);
}

}  // namespace engine
