#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

// The rules that turn UTC instants into local wall time.
class TimeZone {
public:
    virtual ~TimeZone() = default;

    // Offset of local time from UTC at the UTC instant `utc` (its kind is ignored): +8 h for UTC+8.
    virtual TimeSpan utcOffset(DateTime utc) const = 0;

    // UTC (or Unspecified) to local; a Local value is returned unchanged.
    DateTime toLocal(DateTime utc) const;
    // Local (or Unspecified) to UTC; a UTC value is returned unchanged. Around a daylight-saving change, a local
    // time that does not exist or exists twice resolves to one of the neighbouring offsets.
    DateTime toUtc(DateTime local) const;
};

// A constant offset: the server calendar (UTC+8), or a test's zone.
class FixedTimeZone : public TimeZone {
public:
    explicit FixedTimeZone(TimeSpan offset) : offset_(offset) {}
    explicit FixedTimeZone(double hours) : offset_(TimeSpan::fromHours(hours)) {}

    TimeSpan utcOffset(DateTime) const override { return offset_; }
    TimeSpan offset() const { return offset_; }

protected:
    TimeSpan offset_;
};

// The operating system's rules for the device's zone (TZ, /etc/localtime).
class SystemTimeZone : public TimeZone {
public:
    SystemTimeZone();
    TimeSpan utcOffset(DateTime utc) const override;
};

class WallClock {
public:
    virtual ~WallClock() = default;

    // The current instant, of kind Utc.
    virtual DateTime utcNow() const = 0;

    DateTime localNow(const TimeZone& zone) const { return zone.toLocal(utcNow()); }
    // Through the engine's time zone.
    DateTime localNow() const;
};

// Reads the operating system's clock: the only place in the engine that does.
class SystemWallClock : public WallClock {
public:
    DateTime utcNow() const override;
};

// The engine's current clock and zone; defined by the runtime over its EngineConfig.
WallClock& wallClock();
TimeZone& timeZone();

inline DateTime WallClock::localNow() const { return localNow(timeZone()); }

}  // namespace engine
