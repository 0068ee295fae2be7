#include "engine/testkit/FakeWallClock.h"

namespace engine::testkit {

namespace {
constexpr std::int64_t TicksPerMicrosecond = 10;
// 2024-01-01 00:00: 738 885 days after 0001-01-01.
constexpr DateTime DefaultStart(738'885 * TimeSpan::TicksPerDay, DateTimeKind::Utc);
}  // namespace

FakeWallClock::FakeWallClock() : now_(DefaultStart) {}

FakeWallClock::FakeWallClock(DateTime utc) : now_(utc.withKind(DateTimeKind::Utc)) {}

void FakeWallClock::onFrame(std::int64_t unscaledMicros) {
    if (!withFrames_ || unscaledMicros <= 0) return;
    // Bounded first so that the product cannot overflow; the date clamps long before.
    constexpr std::int64_t bound = 1'000'000'000'000'000;
    now_ = now_.addTicks(unscaledMicros > bound ? bound * TicksPerMicrosecond : unscaledMicros * TicksPerMicrosecond);
}

}  // namespace engine::testkit
