#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"

#include <cstdint>

namespace engine::testkit {

// A wall clock that moves only when a test says so, or with each frame's unscaled delta when asked to.
class FakeWallClock : public WallClock {
public:
    // 2024-01-01 00:00 UTC.
    FakeWallClock();
    explicit FakeWallClock(DateTime utc);

    DateTime utcNow() const override { return now_; }

    // The value's ticks are taken as UTC whatever its kind.
    void set(DateTime utc) { now_ = utc.withKind(DateTimeKind::Utc); }
    void advance(TimeSpan span) { now_ = now_ + span; }

    void advanceWithFrames(bool on) { withFrames_ = on; }
    bool advancesWithFrames() const { return withFrames_; }
    // Called by the test engine at the start of every frame with that frame's unscaled delta.
    void onFrame(std::int64_t unscaledMicros);

private:
    DateTime now_;
    bool withFrames_ = false;
};

// A fixed offset that a test can change between frames. UTC+8 by default.
class FakeTimeZone : public FixedTimeZone {
public:
    FakeTimeZone() : FixedTimeZone(8.0) {}
    explicit FakeTimeZone(double hours) : FixedTimeZone(hours) {}

    void setOffset(double hours) { offset_ = TimeSpan::fromHours(hours); }
    void setOffset(TimeSpan offset) { offset_ = offset; }
};

}  // namespace engine::testkit
