#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime TimeZone::toLocal(DateTime utc) const {
    if (utc.kind() == DateTimeKind::Local) return utc;
    const DateTime instant = utc.withKind(DateTimeKind::Utc);
    return (instant + utcOffset(instant)).withKind(DateTimeKind::Local);
}

DateTime TimeZone::toUtc(DateTime local) const {
    if (local.kind() == DateTimeKind::Utc) return local;
    // The offset is a function of the UTC instant we are looking for: guess with the local ticks, then correct
    // once with the offset at the guessed instant. Exact for fixed zones and away from transitions.
    const DateTime asUtc = local.withKind(DateTimeKind::Utc);
    const DateTime guess = asUtc - utcOffset(asUtc);
    return asUtc - utcOffset(guess);
}

SystemTimeZone::SystemTimeZone() { tzset(); }

TimeSpan SystemTimeZone::utcOffset(DateTime utc) const {
    const std::time_t t = static_cast<std::time_t>(utc.toUnixSeconds());
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return TimeSpan::zero();
    // The broken-down local time read back as if it were UTC differs from the instant by the offset.
    const std::time_t shifted = timegm(&local);
    const std::int64_t seconds = static_cast<std::int64_t>(shifted) - static_cast<std::int64_t>(t);
    // Real zones stay within a day of UTC; anything else means the conversion failed.
    if (seconds <= -86'400 || seconds >= 86'400) return TimeSpan::zero();
    return TimeSpan(seconds * TimeSpan::TicksPerSecond);
}

DateTime SystemWallClock::utcNow() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(DateTime::UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

}  // namespace engine
