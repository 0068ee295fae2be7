#pragma once

#include <array>
#include <cstdint>

namespace engine {

// The operations every generator offers. Integer ranges are [min, max) and give `min` when max <= min;
// `value` and the float `range` include both ends.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // In [0, 1).
    virtual double nextDouble() = 0;
    // In [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    virtual int next(int minInclusive, int maxExclusive) = 0;
    // next(0, maxExclusive); 0 when maxExclusive <= 0.
    virtual int next(int maxExclusive) = 0;
    // next(0, 2147483647).
    virtual int next() = 0;
    // In [0, 1] inclusive.
    virtual float value() = 0;
    // min + (max - min) * value(), both ends included.
    virtual float range(float minInclusive, float maxInclusive) = 0;
    // next(minInclusive, maxExclusive).
    virtual int range(int minInclusive, int maxExclusive) = 0;
};

// xoshiro256** with its state seeded through SplitMix64. Every call consumes exactly one 64-bit output, also on
// an empty range, so the number of draws stays what the game rules count.
class Random final : public RandomSource {
public:
    explicit Random(std::uint64_t seed = 0) { this->seed(seed); }

    void seed(std::uint64_t seed);

    double nextDouble() override;
    int next(int minInclusive, int maxExclusive) override;
    int next(int maxExclusive) override { return next(0, maxExclusive); }
    int next() override { return next(0, 2147483647); }
    float value() override;
    float range(float minInclusive, float maxInclusive) override;
    int range(int minInclusive, int maxExclusive) override { return next(minInclusive, maxExclusive); }

private:
    std::uint64_t draw();

    std::array<std::uint64_t, 4> s_{};
};

// The engine's presentation generator (talk lines, idle picks, shake offsets), kept apart from the game-rules
// generator so that cosmetic draws never shift a roll. Defined by the runtime.
RandomSource& random();

}  // namespace engine
