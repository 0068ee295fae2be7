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

// A Random of its own unless another source is plugged in: the game's rules draw through one of these, so that a
// test can script every roll while the rest of the program keeps the same calls. The plugged source stays the
// caller's; copying or assigning a Random over this one unplugs it.
class InjectableRandom final : public RandomSource {
public:
    explicit InjectableRandom(std::uint64_t seed = 0) : own_(seed) {}
    InjectableRandom& operator=(const Random& own) {
        own_ = own;
        source_ = nullptr;
        return *this;
    }
    // The generator of its own (what draws when nothing is plugged in).
    operator Random() const { return own_; }

    void seed(std::uint64_t seed) { own_.seed(seed); }
    // Draws go to source from now on; null goes back to the generator of its own.
    void inject(RandomSource* source) { source_ = source; }
    RandomSource* injected() const { return source_; }

    double nextDouble() override { return active().nextDouble(); }
    int next(int minInclusive, int maxExclusive) override { return active().next(minInclusive, maxExclusive); }
    int next(int maxExclusive) override { return active().next(maxExclusive); }
    int next() override { return active().next(); }
    float value() override { return active().value(); }
    float range(float minInclusive, float maxInclusive) override { return active().range(minInclusive, maxInclusive); }
    int range(int minInclusive, int maxExclusive) override { return active().range(minInclusive, maxExclusive); }

private:
    RandomSource& active() { return source_ != nullptr ? *source_ : static_cast<RandomSource&>(own_); }

    Random own_;
    RandomSource* source_ = nullptr;
};

// The engine's presentation generator (talk lines, idle picks, shake offsets), kept apart from the game-rules
// generator so that cosmetic draws never shift a roll. Defined by the runtime.
RandomSource& random();

}  // namespace engine
