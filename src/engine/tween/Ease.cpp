/*
 * Turns linear progress into eased progress and maps data numbers to the eases that select a
 * curve. evaluate settles NaN, out-of-range input and both ends first, then picks a formula or a
 * family helper, so the helpers it calls can assume progress strictly inside 0 to 1. The back and
 * elastic curves leave that range on their way. Nothing is kept between calls.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Log.h"

#include <array>
#include <cmath>

namespace engine::tween {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

// Indexed by the enum's value, so the order must follow Ease exactly. The size comes from
// kLastEaseNumber: an omitted name would compile and leave an empty entry at the end.
constexpr std::array<std::string_view, kLastEaseNumber + 1> kNames = {
    "Unset",      "Linear",       "InSine",     "OutSine",    "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",    "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",    "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
    "Flash",      "InFlash",      "OutFlash",   "InOutFlash",
};

// Multiplies n factors of t; an n below 1 still returns t.
float inPow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
// The in curve turned by half a turn: t = 0.25 with n = 2 gives 1 - 0.5625 = 0.4375.
float outPow(float t, int n) { return 1.0f - inPow(1.0f - t, n); }
// Each half runs at double speed and half height, and both meet at 0.5. For t = 0.75 and n = 2 the
// result is 1 - 0.25 * 0.5 = 0.875.
float inOutPow(float t, int n) {
    if (t < 0.5f) return inPow(2.0f * t, n) * 0.5f;
    return 1.0f - inPow(2.0f - 2.0f * t, n) * 0.5f;
}

// Amplitude 1, so the phase shift is a quarter period.
float inElastic(float t, float period) {
    // With this shift the sine is -1 at u = 0, so the leading minus makes the curve arrive at 1.
    const float s = period / 4.0f;
    const float u = t - 1.0f;
    return -(std::exp2(10.0f * u) * std::sin((u - s) * 2.0f * kPi / period));
}
float outElastic(float t, float period) {
    const float s = period / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}
float inOutElastic(float t) {
    const float p = kElasticInOutPeriod;
    const float s = p / 4.0f;
    // u runs from -1 to 1. At u = 0 the wave is -1, and both branches give 0.5, so the halves join
    // without a jump.
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - s) * 2.0f * kPi / p);
    if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * wave;
    return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

// Cuts t into equal segments that alternately rise and fall, each shaped by the ease. With 3
// half-waves, t = 0.5 scales to 1.5: segment 1, halfway through, falling. InFlash then gives 1 -
// 0.25 = 0.75.
float flash(Ease shape, float t, int halfWaves) {
    if (halfWaves < 1) halfWaves = 1;
    // The last segment has an even index only when the count is odd, and only an even segment
    // rises to 1.
    if (halfWaves % 2 == 0) ++halfWaves;
    const float scaled = t * static_cast<float>(halfWaves);
    const float k = std::floor(scaled);
    const float u = scaled - k;
    float v = u;
    switch (shape) {
        case Ease::InFlash: v = inPow(u, 2); break;
        case Ease::OutFlash: v = outPow(u, 2); break;
        case Ease::InOutFlash: v = inOutPow(u, 2); break;
        default: break;
    }
    const bool rising = static_cast<long long>(k) % 2 == 0;
    return rising ? v : 1.0f - v;
}

}  // namespace

Ease easeFromNumber(int number) {
    if (number >= 0 && number <= kLastEaseNumber) {
        // Zero is resolved to the default here, so callers do not receive Unset from this
        // function.
        return number == 0 ? kDefaultEase : static_cast<Ease>(number);
    }
    logf(LogLevel::Warning, "Tween", "unknown ease {}: linear", number);
    return Ease::Linear;
}

std::string_view easeName(Ease ease) {
    const auto n = static_cast<std::size_t>(ease);
    return n < kNames.size() ? kNames[n] : std::string_view("Linear");
}

// Four parabolas of equal curvature. Since n is d squared, the first reaches 1 at t = 1/d; the
// later ones dip to 0.75, 0.9375 and 0.984375 and touch 1 at each joint. The input is not clamped
// here.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float evaluate(Ease ease, float t, int flashes) {
    // The ends are exact whatever the formula's rounding; NaN counts as the start.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return inPow(t, 2);
        case Ease::Unset:
        case Ease::OutQuad: return outPow(t, 2);
        case Ease::InOutQuad: return inOutPow(t, 2);
        case Ease::InCubic: return inPow(t, 3);
        case Ease::OutCubic: return outPow(t, 3);
        case Ease::InOutCubic: return inOutPow(t, 3);
        case Ease::InQuart: return inPow(t, 4);
        case Ease::OutQuart: return outPow(t, 4);
        case Ease::InOutQuart: return inOutPow(t, 4);
        case Ease::InQuint: return inPow(t, 5);
        case Ease::OutQuint: return outPow(t, 5);
        case Ease::InOutQuint: return inOutPow(t, 5);
        // The formula alone would start at 2^-10, about 0.001; the early return above supplies the
        // exact 0.
        case Ease::InExpo: return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            if (t < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
            return (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
        case Ease::InElastic: return inElastic(t, kElasticPeriod);
        case Ease::OutElastic: return outElastic(t, kElasticPeriod);
        case Ease::InOutElastic: return inOutElastic(t);
        // Negative until t is about 0.63, which is the pull back before the move: t = 0.5 gives
        // about -0.088.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
            const float w = u - 2.0f;
            return 0.5f * (w * w * ((kBackInOut + 1.0f) * w + kBackInOut) + 2.0f);
        }
        case Ease::InBounce: return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce:
            // Both arguments are remapped to run within 0 to 1, the range outBounce expects.
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: return flash(ease, t, flashes);
    }
    // Reached only by a value that matches no enumerator, which then behaves as linear, in line
    // with easeName.
    return t;
}

}  // namespace engine::tween
