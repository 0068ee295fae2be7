// The running clocks and the duration texts.

#include "data/GTimes.h"

#include "data/GData.h"
#include "engine/text/Decimal.h"
#include "engine/time/FrameClock.h"

#include <initializer_list>
#include <limits>

// Real running time comes from the engine's monotonic real clock, which keeps counting through pauses, time
// scale 0 and time spent in the background, rather than from the device's wall clock minus the start-up stamp:
// a player who sets the device clock forward must not get action points, energies or request throttles early.
// Decided once for the whole game: every recovery deadline (action points included, which some screens describe
// as counting on the game clock) is stored and read in these seconds.
double GTimes::GetRealTimeTotalSecs() { return engine::clock().realtimeSinceStartup(); }

std::int64_t GTimes::GetRealTimeTicks() { return engine::clock().realTimeMicros() * 10; }

double GTimes::SecondsSinceRealTicks(std::int64_t stampTicks) {
    return static_cast<double>(GetRealTimeTicks() - stampTicks) / 1e7;
}

std::uint32_t GTimes::CountdownSecs(double left) {
    if (!(left > 0.0)) return 0;
    if (left >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(left);
}

bool GTimes::ChkTimeOut(double countStartSec, double checkTime) {
    if (countStartSec <= 0.0) return true;
    if (GData::mGameSec <= countStartSec) return false;
    return GData::mGameSec - countStartSec > checkTime;
}

bool GTimes::ChkTimeOut(float& aTime, float deltaTime, float checkTime) {
    const float sum = aTime + deltaTime;
    if (sum >= checkTime) {
        aTime = 0.0f;
        return true;
    }
    aTime = sum;
    return false;
}

namespace GTimes_cpp {

// "<lead>:<mm>[:<ss>]" from the parts given, the lead unpadded and the rest two digits; nothing when out is short.
std::u16string_view WriteParts(std::span<char16_t> out, std::initializer_list<std::uint32_t> parts) {
    std::size_t at = 0;
    bool first = true;
    for (const std::uint32_t part : parts) {
        if (!first) {
            if (at >= out.size()) return {};
            out[at++] = u':';
        }
        const std::size_t n = engine::text::writeDecimal(out.subspan(at), part, first ? 1 : 2);
        if (n == 0) return {};
        at += n;
        first = false;
    }
    return {out.data(), at};
}

}  // namespace GTimes_cpp

std::u16string_view GTimes::WriteFullTime(std::span<char16_t> out, std::uint32_t timeSec) {
    return GTimes_cpp::WriteParts(out, {timeSec / 3600, timeSec % 3600 / 60, timeSec % 60});
}

std::u16string_view GTimes::WriteSimpleTime(std::span<char16_t> out, std::uint32_t timeSec) {
    if (timeSec < 3600) return GTimes_cpp::WriteParts(out, {timeSec / 60, timeSec % 60});
    return WriteFullTime(out, timeSec);
}

std::u16string GTimes::GetFullTime(std::uint32_t timeSec) {
    char16_t buffer[kTimeUnits];
    return std::u16string(WriteFullTime(buffer, timeSec));
}

std::u16string GTimes::GetSimpleTime(std::uint32_t timeSec) {
    char16_t buffer[kTimeUnits];
    return std::u16string(WriteSimpleTime(buffer, timeSec));
}
