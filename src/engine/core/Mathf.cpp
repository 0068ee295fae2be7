/*
 * Pure scalar helpers for rounding, wrapping and stepping. The int conversions round first, then
 * saturate as double, which holds every float and int exactly. pingPong and deltaAngle build on
 * repeat, so negative input wraps upwards.
 */
#include "engine/core/Mathf.h"

#include <climits>

namespace engine::mathf {

namespace {

template <class F>
F halfEven(F value) {
    // Large magnitudes (and inf) are already integral; NaN falls through unchanged.
    if (!(std::fabs(value) < F(1) / std::numeric_limits<F>::epsilon())) return value;
    F lower = std::floor(value);
    F diff = value - lower;  // exact: value and lower are less than 1 apart and of similar magnitude
    if (diff > F(0.5)) return lower + F(1);
    if (diff < F(0.5)) return lower;
    // For -2.5, lower is -3 and odd, so the tie goes up to -2.
    return std::fmod(lower, F(2)) == F(0) ? lower : lower + F(1);
}

int saturate(double value) {
    if (std::isnan(value)) return 0;
    // Bounds come before the cast, since converting an out-of-range double to int is undefined.
    if (value >= 2147483647.0) return INT_MAX;
    if (value <= -2147483648.0) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

float roundHalfEven(float value) { return halfEven(value); }
double roundHalfEven(double value) { return halfEven(value); }
float roundHalfAway(float value) { return std::round(value); }
double roundHalfAway(double value) { return std::round(value); }

int roundToInt(float value) { return saturate(halfEven(value)); }
int floorToInt(float value) { return saturate(std::floor(value)); }
int ceilToInt(float value) { return saturate(std::ceil(value)); }

float repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // repeat(-30, 360) floors to -1 and gives 330; the clamp catches rounding in the division.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float moveTowards(float current, float target, float maxDelta) {
    // Snapping prevents overshoot; a negative maxDelta moves away from target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float deltaAngle(float current, float target) {
    float delta = repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped 340 becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

}  // namespace engine::mathf
