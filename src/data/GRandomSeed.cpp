/*
 * Keeps one optional seed shared by the whole process, which ForStart prefers to the clock.
 */
#include "data/GRandomSeed.h"

namespace GRandomSeed_cpp {

std::optional<std::uint32_t>& fixedSeed() {
    static std::optional<std::uint32_t> seed;
    return seed;
}

}  // namespace GRandomSeed_cpp

void GRandomSeed::SetFixed(std::optional<std::uint32_t> seed) { GRandomSeed_cpp::fixedSeed() = seed; }

std::optional<std::uint32_t> GRandomSeed::Fixed() { return GRandomSeed_cpp::fixedSeed(); }

std::uint32_t GRandomSeed::ForStart(std::int64_t clockTicks) {
    // A fixed 0 counts as set; unset, ticks of 4294967301 give 5.
    return GRandomSeed_cpp::fixedSeed().value_or(static_cast<std::uint32_t>(clockTicks));
}
