#pragma once

#include <cstdint>
#include <optional>

// The seed the store's initialisation gives the rules' generator (GData::mRandomSeed). Unset, it is the wall clock's
// ticks, as on a device, so that no two runs roll alike; a tour or a test fixes it, so that two runs from one seed
// roll every battle alike and send the same reports.
struct GRandomSeed {
    static void SetFixed(std::optional<std::uint32_t> seed);
    static std::optional<std::uint32_t> Fixed();
    // The fixed seed, else the clock's ticks taken to 32 bits.
    static std::uint32_t ForStart(std::int64_t clockTicks);
};
