#pragma once

#include <cstdint>

namespace engine {

// The frame clock counts whole microseconds so that summed time is exact; the float and double
// readings are derived from the counters.
class FrameClock {
public:
    static constexpr std::int64_t kDefaultFixedDelta = 20'000;
    static constexpr std::int64_t kDefaultMaxDelta = 333'300;

    // Begins a frame: frame counter, unscaled and real time, then the scaled delta
    // round-half-even(min(delta, maxDelta) * timeScale), which also feeds the fixed-step accumulator.
    void beginFrame(std::int64_t deltaMicros, std::int64_t realDeltaMicros);

    // True while another fixed step is due this frame; takes one fixed delta off the accumulator.
    bool takeFixedStep();
    void setInFixedStep(bool inside) { inFixedStep_ = inside; }
    bool inFixedStep() const { return inFixedStep_; }

    std::int64_t frameCount() const { return frameCount_; }
    float delta() const;
    float unscaledDelta() const { return toSeconds(unscaledDelta_); }
    double time() const { return static_cast<double>(time_) / 1e6; }
    double unscaledTime() const { return static_cast<double>(unscaledTime_) / 1e6; }
    double realtimeSinceStartup() const { return static_cast<double>(realTime_) / 1e6; }
    float fixedDelta() const { return toSeconds(fixedDelta_); }
    float maximumDelta() const { return toSeconds(maxDelta_); }
    float timeScale() const { return timeScale_; }
    // Takes effect from the next frame's delta. Negative scales count as 0.
    void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    std::int64_t timeMicros() const { return time_; }
    std::int64_t unscaledTimeMicros() const { return unscaledTime_; }
    std::int64_t realTimeMicros() const { return realTime_; }
    std::int64_t scaledDeltaMicros() const { return scaledDelta_; }
    std::int64_t unscaledDeltaMicros() const { return unscaledDelta_; }
    std::int64_t fixedDeltaMicros() const { return fixedDelta_; }

    void setFixedDeltaMicros(std::int64_t micros) { fixedDelta_ = micros > 0 ? micros : kDefaultFixedDelta; }
    void setMaxDeltaMicros(std::int64_t micros) { maxDelta_ = micros > 0 ? micros : kDefaultMaxDelta; }

private:
    // Through double, so that 20 ms reads as the float nearest to 0.02.
    static float toSeconds(std::int64_t micros) { return static_cast<float>(static_cast<double>(micros) / 1e6); }

    std::int64_t frameCount_ = 0;
    std::int64_t unscaledDelta_ = 0;
    std::int64_t unscaledTime_ = 0;
    std::int64_t realTime_ = 0;
    std::int64_t scaledDelta_ = 0;
    std::int64_t time_ = 0;
    std::int64_t fixedAccumulator_ = 0;
    std::int64_t fixedDelta_ = kDefaultFixedDelta;
    std::int64_t maxDelta_ = kDefaultMaxDelta;
    float timeScale_ = 1.0f;
    bool inFixedStep_ = false;
};

// The running engine's frame clock.
FrameClock& clock();

}  // namespace engine
