#pragma once

#include "engine/text/Format.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The running clocks and the duration texts that the connections and the store's records read. The shared game
// functions (rules/GFunction.h) take them over with the server time and the calendar, which stay there.
class GTimes {
public:
    // Real running time in seconds since start-up (see the definition for why it is not the device clock).
    static double GetRealTimeTotalSecs();
    static double GetRealTimeTotalMinutes() { return GetRealTimeTotalSecs() / 60.0; }
    // The same clock in 100 ns ticks, for the countdowns kept as a count of seconds and the moment it was received:
    // the stamp and every reading of it must take this one clock.
    static std::int64_t GetRealTimeTicks();
    static double SecondsSinceRealTicks(std::int64_t stampTicks);
    // The whole seconds a countdown shows: rounded down and held to 0 .. 4294967295, so that a stamp or a count out
    // of range shows as run out or as its longest rather than reaching the cast.
    static std::uint32_t CountdownSecs(double left);
    // A wait stamped at countStartSec on the game clock has lasted longer than checkTime; an unstamped one (0 or
    // below) counts as over.
    static bool ChkTimeOut(double countStartSec, double checkTime);
    // Adds deltaTime to aTime; at checkTime or more, aTime goes back to 0 and the result is true.
    static bool ChkTimeOut(float& aTime, float deltaTime, float checkTime);
    // "h:mm:ss" with hours not limited to 24.
    static std::u16string GetFullTime(std::uint32_t timeSec);
    // "m:ss" below an hour, else as GetFullTime.
    static std::u16string GetSimpleTime(std::uint32_t timeSec);

    // The same texts written at the front of a caller's buffer, for the countdowns that rewrite a label every
    // second: a buffer of kTimeUnits holds the longest ("1193046:28:15"); a shorter one that cannot hold the whole
    // text gets nothing (an empty view).
    static constexpr std::size_t kTimeUnits = 16;
    static std::u16string_view WriteFullTime(std::span<char16_t> out, std::uint32_t timeSec);
    static std::u16string_view WriteSimpleTime(std::span<char16_t> out, std::uint32_t timeSec);
};
