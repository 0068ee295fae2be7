#pragma once

#include "engine/core/Mathf.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// Single-precision geometry. `==` on vectors and colours is approximate (squared distance below 1e-10), on
// quaternions |dot| > 1 - 1e-6; `exactlyEqual` compares bit patterns. Conversions between vector sizes are
// explicit so that a dropped z never happens silently.
namespace engine {

struct Vec3;
struct Vec4;

namespace detail {
inline constexpr float kNormalizeMin = 1e-5f;  // shorter vectors normalise to zero
inline constexpr float kEqualSqr = 1e-10f;
}  // namespace detail

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    explicit Vec2(const Vec3& v);
    explicit Vec2(const Vec4& v);

    static const Vec2 zero, one, up, down, left, right;

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec2 normalized() const;
    void normalize() { *this = normalized(); }
    std::string toString() const;

    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b);
    static Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }
    static Vec2 moveTowards(Vec2 current, Vec2 target, float maxDistanceDelta);
    static Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vec2 min(Vec2 a, Vec2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vec2 max(Vec2 a, Vec2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float angle(Vec2 from, Vec2 to);
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    explicit constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    explicit Vec3(const Vec4& v);

    static const Vec3 zero, one, up, down, left, right, forward, back;

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec3 normalized() const;
    void normalize() { *this = normalized(); }
    std::string toString() const;

    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(const Vec3& a, const Vec3& b);
    static Vec3 lerpUnclamped(const Vec3& a, const Vec3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }
    static Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
    static Vec3 scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 min(const Vec3& a, const Vec3& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vec3 max(const Vec3& a, const Vec3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static float angle(const Vec3& from, const Vec3& to);
    static Vec3 project(const Vec3& v, const Vec3& onNormal);
    static Vec3 projectOnPlane(const Vec3& v, const Vec3& planeNormal);
    static Vec3 reflect(const Vec3& direction, const Vec3& normal);
    static Vec3 clampMagnitude(const Vec3& v, float maxLength);
};

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit constexpr Vec4(const Vec3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    explicit constexpr Vec4(Vec2 v, float z_ = 0.0f, float w_ = 0.0f) : x(v.x), y(v.y), z(z_), w(w_) {}

    static const Vec4 zero, one;

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec4 normalized() const;
    void normalize() { *this = normalized(); }
    std::string toString() const;

    Vec4& operator+=(const Vec4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    Vec4& operator-=(const Vec4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    Vec4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    Vec4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static float dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float distance(const Vec4& a, const Vec4& b);
    static Vec4 lerpUnclamped(const Vec4& a, const Vec4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vec4 lerp(const Vec4& a, const Vec4& b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }
    static Vec4 moveTowards(const Vec4& current, const Vec4& target, float maxDistanceDelta);
    static Vec4 scale(const Vec4& a, const Vec4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vec4 min(const Vec4& a, const Vec4& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
    }
    static Vec4 max(const Vec4& a, const Vec4& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
    }
};

inline constexpr Vec2 Vec2::zero{0.0f, 0.0f};
inline constexpr Vec2 Vec2::one{1.0f, 1.0f};
inline constexpr Vec2 Vec2::up{0.0f, 1.0f};
inline constexpr Vec2 Vec2::down{0.0f, -1.0f};
inline constexpr Vec2 Vec2::left{-1.0f, 0.0f};
inline constexpr Vec2 Vec2::right{1.0f, 0.0f};
inline constexpr Vec3 Vec3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Vec3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Vec3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 Vec3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Vec3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vec4 Vec4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vec4 Vec4::one{1.0f, 1.0f, 1.0f, 1.0f};

inline Vec2::Vec2(const Vec3& v) : x(v.x), y(v.y) {}
inline Vec2::Vec2(const Vec4& v) : x(v.x), y(v.y) {}
inline Vec3::Vec3(const Vec4& v) : x(v.x), y(v.y), z(v.z) {}

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
inline Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
inline bool operator==(Vec2 a, Vec2 b) { return (a - b).sqrMagnitude() < detail::kEqualSqr; }

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, const Vec3& a) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator/(const Vec3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline bool operator==(const Vec3& a, const Vec3& b) { return (a - b).sqrMagnitude() < detail::kEqualSqr; }

inline Vec4 operator+(const Vec4& a, const Vec4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Vec4 operator-(const Vec4& a, const Vec4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vec4 operator-(const Vec4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline Vec4 operator*(const Vec4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
inline Vec4 operator*(float s, const Vec4& a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
inline Vec4 operator/(const Vec4& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
inline bool operator==(const Vec4& a, const Vec4& b) { return (a - b).sqrMagnitude() < detail::kEqualSqr; }

// Unit quaternion (x, y, z, w). Default-constructed it is the identity, not zero.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quat identity;

    // Degrees; applies z, then x, then y, about the fixed axes.
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(const Vec3& degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    // Each component in [0, 360).
    Vec3 eulerAngles() const;

    // Identity for a zero axis.
    static Quat angleAxis(float angleDeg, const Vec3& axis);
    // Shortest rotation taking `from` onto `to`; identity when either is zero.
    static Quat fromToRotation(const Vec3& from, const Vec3& to);
    // Rotation whose +z looks along `forward` and whose +y is as close to `up` as possible. Identity for a zero
    // forward; when `up` is parallel to `forward` the shortest rotation from +z is used.
    static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up);
    static Quat slerp(const Quat& a, const Quat& b, float t);  // t clamped to [0, 1]
    static Quat slerpUnclamped(const Quat& a, const Quat& b, float t);
    static Quat lerp(const Quat& a, const Quat& b, float t);  // normalised, t clamped
    static Quat rotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);
    // Angle in degrees between two rotations, in [0, 180]; 0 when they compare equal.
    static float angle(const Quat& a, const Quat& b);
    static float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Conjugate over the squared norm, so it also inverts a quaternion that is not unit; identity for zero.
    static Quat inverse(const Quat& q);

    // Identity for a zero quaternion.
    Quat normalized() const;
    void normalize() { *this = normalized(); }
    Quat inverse() const { return inverse(*this); }
    std::string toString() const;
};

inline constexpr Quat Quat::identity{0.0f, 0.0f, 0.0f, 1.0f};

inline Quat operator*(const Quat& a, const Quat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Quat& operator*=(Quat& a, const Quat& b) { return a = a * b; }
// Rotates v by q.
inline Vec3 operator*(const Quat& q, const Vec3& v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = 2.0f * Vec3::cross(u, v);
    return v + q.w * t + Vec3::cross(u, t);
}
inline bool operator==(const Quat& a, const Quat& b) { return std::fabs(Quat::dot(a, b)) > 1.0f - 1e-6f; }

// 4x4 matrix, column-major: entry (row, col) is m[col * 4 + row]; the translation is m[12..14].
// Default-constructed it is the identity.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return Mat4{}; }
    static Mat4 zero();
    static Mat4 translation(const Vec3& t);
    static Mat4 rotation(const Quat& q);
    static Mat4 scaling(const Vec3& s);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Mat4 trs(const Vec3& t, const Quat& q, const Vec3& s);
    // Clip space with z in [-1, 1], as OpenGL-style backends expect.
    static Mat4 ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Mat4 perspective(float fovYDeg, float aspect, float zNear, float zFar);

    // Checked access: throws engine::Error outside 0..3.
    float get(int row, int col) const;
    void set(int row, int col, float value);
    Vec4 column(int col) const;
    Vec4 row(int r) const;
    void setColumn(int col, const Vec4& v);
    Vec3 position() const { return {m[12], m[13], m[14]}; }

    float determinant() const;
    // General inverse; the zero matrix when singular.
    Mat4 inverse() const;
    Mat4 transpose() const;
    bool isIdentity() const;

    // Full projective transform: divides by w unless w is 0.
    Vec3 multiplyPoint(const Vec3& p) const;
    // Affine transform, ignoring the bottom row.
    Vec3 multiplyPoint3x4(const Vec3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Rotation and scale only.
    Vec3 multiplyVector(const Vec3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    std::string toString() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4 operator*(const Mat4& a, const Vec4& v);

// RGBA with float channels, normally in [0, 1]. Default-constructed it is (0, 0, 0, 0).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static const Color white, black, clear, red, green, blue, yellow, cyan, magenta, gray;

    static Color lerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static Color lerp(const Color& x, const Color& y, float t) { return lerpUnclamped(x, y, mathf::clamp01(t)); }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return std::fmax(r, std::fmax(g, b)); }
    std::string toString() const;
    // "RRGGBB" or "RRGGBBAA" in hexadecimal digits, a leading '#' allowed; false, and `out` untouched, otherwise.
    static bool fromHex(std::string_view text, Color& out);
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};

inline Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
inline Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Channel-wise product, as a tint multiplies a colour.
inline Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
inline Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
inline Color operator*(float s, const Color& x) { return x * s; }
inline Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
inline bool operator==(const Color& x, const Color& y) {
    Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < detail::kEqualSqr;
}

// RGBA with byte channels. Converting from Color clamps each channel to [0, 1] and rounds to the nearest byte.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color32(const Color& c);
    // From 0xRRGGBBAA.
    static constexpr Color32 fromRgba(std::uint32_t rgba) {
        return {std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16), std::uint8_t(rgba >> 8), std::uint8_t(rgba)};
    }
    constexpr std::uint32_t rgba() const {
        return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | std::uint32_t(a);
    }
    Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    explicit operator Color() const { return toColor(); }
    std::string toString() const;

    friend constexpr bool operator==(Color32, Color32) = default;
};

// Axis-aligned rectangle from (x, y) with a width and height. `contains` is half-open ([min, max)) and
// `overlaps` strict, both on the normalised rectangle, so a negative width or height still works.
// `==` is exact.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr Rect(Vec2 position, Vec2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect minMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float xMin() const { return std::fmin(x, x + width); }
    float yMin() const { return std::fmin(y, y + height); }
    float xMax() const { return std::fmax(x, x + width); }
    float yMax() const { return std::fmax(y, y + height); }
    Vec2 min() const { return {xMin(), yMin()}; }
    Vec2 max() const { return {xMax(), yMax()}; }
    Vec2 position() const { return {x, y}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    bool contains(Vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool contains(const Vec3& p) const { return contains(Vec2(p)); }
    bool overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    std::string toString() const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A ray with a normalised direction (zero when constructed from a zero vector).
struct Ray {
    Vec3 origin;
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vec3& origin_, const Vec3& direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box by centre and extents (half the size). `contains` and `intersects` include the faces.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    Bounds() = default;
    Bounds(const Vec3& center_, const Vec3& extents_) : center(center_), extents(extents_) {}
    static Bounds fromCenterSize(const Vec3& center, const Vec3& size) { return {center, size * 0.5f}; }
    static Bounds fromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    void setMinMax(const Vec3& min, const Vec3& max) { *this = fromMinMax(min, max); }

    bool contains(const Vec3& p) const;
    bool intersects(const Bounds& o) const;
    void encapsulate(const Vec3& p) { setMinMax(Vec3::min(min(), p), Vec3::max(max(), p)); }
    void encapsulate(const Bounds& o) { setMinMax(Vec3::min(min(), o.min()), Vec3::max(max(), o.max())); }
    // Grows the size by `amount` on every axis.
    void expand(float amount) { extents += Vec3(amount, amount, amount) * 0.5f; }
    Vec3 closestPoint(const Vec3& p) const { return Vec3::max(min(), Vec3::min(max(), p)); }
    // Slab test. On a hit, `distance` (when given) is the entry distance along the ray, negative when the origin
    // lies inside. A flat box (a zero extent) is hit on its face.
    bool intersectRay(const Ray& ray, float* distance = nullptr) const;
    std::string toString() const;
};

inline bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

// Bitwise comparison: +0 and -0 differ, a NaN equals the same NaN.
bool exactlyEqual(Vec2 a, Vec2 b);
bool exactlyEqual(const Vec3& a, const Vec3& b);
bool exactlyEqual(const Vec4& a, const Vec4& b);
bool exactlyEqual(const Quat& a, const Quat& b);
bool exactlyEqual(const Color& a, const Color& b);
bool exactlyEqual(const Mat4& a, const Mat4& b);

// Readable output, for test failure messages and log lines.
std::ostream& operator<<(std::ostream& os, Vec2 v);
std::ostream& operator<<(std::ostream& os, const Vec3& v);
std::ostream& operator<<(std::ostream& os, const Vec4& v);
std::ostream& operator<<(std::ostream& os, const Quat& q);
std::ostream& operator<<(std::ostream& os, const Mat4& m);
std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, Color32 c);
std::ostream& operator<<(std::ostream& os, const Rect& r);
std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace engine
