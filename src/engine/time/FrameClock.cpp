/*
 * Banks each frame's scaled time in an accumulator and pays it out in fixed steps. beginFrame must
 * run first; the caller then repeats takeFixedStep until it returns false.
 */
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameClock::beginFrame(std::int64_t deltaMicros, std::int64_t realDeltaMicros) {
    deltaMicros = std::max<std::int64_t>(deltaMicros, 0);
    realDeltaMicros = std::max<std::int64_t>(realDeltaMicros, 0);
    ++frameCount_;
    unscaledDelta_ = deltaMicros;
    unscaledTime_ += deltaMicros;
    realTime_ += realDeltaMicros;
    // The cap comes before the scale: 500'000 at scale 0.5 gives 166'650, while unscaledTime_
    // still gains 500'000.
    const double scaled = static_cast<double>(std::min(deltaMicros, maxDelta_)) * static_cast<double>(timeScale_);
    // nearbyint rounds half to even under the default rounding mode.
    scaledDelta_ = static_cast<std::int64_t>(std::nearbyint(scaled));
    time_ += scaledDelta_;
    fixedAccumulator_ += scaledDelta_;
}

bool FrameClock::takeFixedStep() {
    // A remainder stays for later frames: 50'000 gives two default steps and leaves 10'000.
    if (fixedAccumulator_ < fixedDelta_) return false;
    fixedAccumulator_ -= fixedDelta_;
    return true;
}

float FrameClock::delta() const {
    if (inFixedStep_) return fixedDelta();
    return toSeconds(scaledDelta_);
}

}  // namespace engine
