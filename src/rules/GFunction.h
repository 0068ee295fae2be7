#pragma once

#include <cstdint>

// The shared game functions. Only what the app frame calls so far; kept inline because the rules folder has no
// library yet.
class GFunction {
public:
    // Sets (setValue 1 or more) or clears bit bitIdx of the byte; an index outside 0..7 leaves it unchanged.
    static void SetBit0_7(std::uint8_t& byteData, std::int32_t bitIdx, std::int32_t setValue) {
        if (bitIdx < 0 || bitIdx > 7) return;
        const auto mask = static_cast<std::uint8_t>(1u << bitIdx);
        if (setValue >= 1)
            byteData = static_cast<std::uint8_t>(byteData | mask);
        else
            byteData = static_cast<std::uint8_t>(byteData & ~mask);
    }
};
