/*
 * Turns a 64-bit seed into a repeatable stream of numbers. seed fills the four state words, draw
 * advances them, and the public calls each scale one draw to their range.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {

// k must stay within 1 to 63, as a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t splitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

void Random::seed(std::uint64_t seed) {
    std::uint64_t sm = seed;
    for (auto& word : s_) word = splitMix64(sm);
}

std::uint64_t Random::draw() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below; the order of these updates defines the sequence.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::nextDouble() { return static_cast<double>(draw() >> 11) * 0x1.0p-53; }

int Random::next(int minInclusive, int maxExclusive) {
    double d = nextDouble();
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracting as int could overflow. With 3, 7 and d = 0.6, span is 4, offset 2 and the result
    // 5.
    double span = static_cast<double>(maxExclusive) - static_cast<double>(minInclusive);
    double offset = std::floor(d * span);
    // d * span is below span in exact arithmetic; keep it there after rounding too.
    if (offset >= span) offset = span - 1.0;
    return static_cast<int>(static_cast<double>(minInclusive) + offset);
}

// Dividing by the largest 24-bit value makes 1.0 reachable.
float Random::value() { return static_cast<float>(draw() >> 40) / 16777215.0f; }

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
