#pragma once

#include <cmath>
#include <limits>

// Scalar helpers with the game's rounding rules. Everything is single precision except the double
// overload of roundHalfEven, which the text formatter uses.
namespace engine::mathf {

inline constexpr float pi = 3.14159265358979323846f;
inline constexpr float deg2rad = pi / 180.0f;
inline constexpr float rad2deg = 180.0f / pi;
// The smallest positive float (a denormal): "anything above zero".
inline constexpr float epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float infinity = std::numeric_limits<float>::infinity();

// Ties go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. Independent of the FPU rounding mode.
float roundHalfEven(float value);
double roundHalfEven(double value);
// Ties go away from zero: 2.5 -> 3, -2.5 -> -3.
float roundHalfAway(float value);
double roundHalfAway(double value);

// Conversions to int saturate at the int range; NaN gives 0.
int roundToInt(float value);  // half to even
int floorToInt(float value);
int ceilToInt(float value);

inline float clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline int clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// Where `value` lies between a and b, in [0, 1]; 0 when a == b.
inline float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

// t wrapped into [0, length]; 0 when length is not positive.
float repeat(float t, float length);
// t bounced between 0 and length; 0 when length is not positive.
float pingPong(float t, float length);
float moveTowards(float current, float target, float maxDelta);
// Shortest signed difference from current to target, in degrees, in [-180, 180].
float deltaAngle(float current, float target);

// 1 for zero and positive values (and +0 / -0 alike), -1 otherwise.
inline float sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// |a - b| < max(1e-6 * max(|a|, |b|), 1e-37).
inline bool approximately(float a, float b) {
    float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::fmax(1e-6f * scale, 1e-37f);
}

}  // namespace engine::mathf
