/*
 * Implements the vector, quaternion, matrix, colour and bounds arithmetic, with its text forms and
 * bit-exact comparisons. Matrices are stored by column, so entry (row, col) is m[col * 4 + row],
 * and they multiply column vectors from the left. Quaternions keep half-angle sines in x, y, z and
 * the cosine in w, and q and -q mean the same rotation, which the interpolation and angle code
 * allows for. Degenerate input mostly gets a fixed answer (zero, identity or the unchanged value)
 * and not a NaN; a matrix index out of range throws.
 */
#include "engine/core/Math.h"

#include "engine/core/Error.h"
#include "engine/text/Utf.h"

#include <fmt/format.h>

#include <bit>
#include <ostream>

namespace engine {

namespace {

// sin and cos of an angle in degrees, exact at multiples of 90 so that right-angle rotations carry no noise.
void sinCosDeg(double deg, double& s, double& c) {
    // fmod leaves a value between -360 and 360, so the quadrant is between -4 and 4 and the
    // remaining angle at most 45 degrees either way. At a multiple of 90 that remainder is exactly
    // 0, where sin and cos are exact.
    double r = std::fmod(deg, 360.0);
    double quadrant = std::round(r / 90.0);
    double rad = (r - quadrant * 90.0) * (3.14159265358979323846 / 180.0);
    double sr = std::sin(rad);
    double cr = std::cos(rad);
    // % keeps the sign in C++, so 4 is added and the remainder taken again: -90 degrees has
    // quadrant -1, which becomes 3 and gives s = -1, c = 0. For 100 degrees the quadrant is 1 with
    // 10 degrees left, so s = cos 10 and c = -sin 10.
    switch (((static_cast<int>(quadrant) % 4) + 4) % 4) {
        case 0:
            s = sr;
            c = cr;
            break;
        case 1:
            s = cr;
            c = -sr;
            break;
        case 2:
            s = -sr;
            c = -cr;
            break;
        default:
            s = -cr;
            c = sr;
            break;
    }
}

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Into [0, 360), also after rounding to float.
float wrapDegrees(double deg) {
    double r = std::fmod(deg, 360.0);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    // A tiny negative angle such as -1e-9 becomes just under 360 in double but rounds to 360.0f as
    // a float. The negated test also turns a NaN into 0.
    if (!(f < 360.0f)) f = 0.0f;
    return f + 0.0f;  // no -0
}

// Takes the entries row by row and expects a pure rotation, without scale. Each branch works out
// one component from the diagonal and divides by s, four times that component; picking a large one
// keeps the divisor away from 0. The identity has trace 3, so s = 4 and w = 1. A half turn about x
// has diagonal 1, -1, -1 and trace -1, so the second branch gives x = 1.
Quat fromMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22) {
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Compares representations, not values: 0 and -0 differ, and a NaN equals another with the same
// bits.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

void checkIndex(int i, const char* what) {
    if (i < 0 || i > 3) throw Error(fmt::format("Mat4 {} index {} outside 0..3", what, i));
}

// The steps the vector kinds share, each kind with its own zero.
template <class V>
V normalizedOf(const V& v) {
    float mag = v.magnitude();
    // The comparison is false for a NaN length as well, so that also gives zero.
    return mag > detail::kNormalizeMin ? v / mag : V::zero;
}
template <class V>
V moveTowardsOf(const V& current, const V& target, float maxDistanceDelta) {
    V d = target - current;
    float sqr = d.sqrMagnitude();
    // The squares are compared to save a root. A negative step never counts as arriving, although
    // its square could, and moves away from the target. From a distance of 5, a step of 6 returns
    // target itself, free of rounding, while a step of 2 goes on to the division. The zero test
    // keeps that division from being 0 / 0.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}
template <class V>
float angleOf(const V& from, const V& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient of parallel vectors just past 1, where acos gives NaN. The
    // result is unsigned, from 0 to 180 degrees.
    return std::acos(mathf::clamp(V::dot(from, to) / denom, -1.0f, 1.0f)) * mathf::rad2deg;
}

}  // namespace

// ---- vectors

Vec2 Vec2::normalized() const { return normalizedOf(*this); }
float Vec2::distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
Vec2 Vec2::moveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
    return moveTowardsOf(current, target, maxDistanceDelta);
}
float Vec2::angle(Vec2 from, Vec2 to) { return angleOf(from, to); }

Vec3 Vec3::normalized() const { return normalizedOf(*this); }
float Vec3::distance(const Vec3& a, const Vec3& b) { return (a - b).magnitude(); }
Vec3 Vec3::moveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
    return moveTowardsOf(current, target, maxDistanceDelta);
}
float Vec3::angle(const Vec3& from, const Vec3& to) { return angleOf(from, to); }
// Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2, 0,
// 0) has dot 6 and square 4, so the result is 1.5 * (2, 0, 0) = (3, 0, 0).
Vec3 Vec3::project(const Vec3& v, const Vec3& onNormal) {
    float sqr = onNormal.sqrMagnitude();
    if (sqr < 1e-15f) return zero;
    return onNormal * (dot(v, onNormal) / sqr);
}
// A normal too short to project on gives a zero projection, so v comes back unchanged.
Vec3 Vec3::projectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - project(v, planeNormal); }
// The normal must have unit length, since it is not normalised here. (1, -1, 0) against (0, 1, 0)
// has dot -1 and comes back as (1, 1, 0).
Vec3 Vec3::reflect(const Vec3& direction, const Vec3& normal) {
    return direction - normal * (2.0f * dot(normal, direction));
}
Vec3 Vec3::clampMagnitude(const Vec3& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Also returns a zero vector before the division below. (3, 4, 0) with a limit of 2 goes on
    // and becomes (1.2, 1.6, 0).
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vec4 Vec4::normalized() const { return normalizedOf(*this); }
float Vec4::distance(const Vec4& a, const Vec4& b) { return (a - b).magnitude(); }
Vec4 Vec4::moveTowards(const Vec4& current, const Vec4& target, float maxDistanceDelta) {
    return moveTowardsOf(current, target, maxDistanceDelta);
}

// ---- quaternions

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    double sx, cx, sy, cy, sz, cz;
    // Quaternions are built from half angles. A turn of 180 about one axis asks for 90 here, where
    // sinCosDeg is exact, so euler(0, 180, 0) is exactly (0, 1, 0, 0).
    sinCosDeg(0.5 * xDeg, sx, cx);
    sinCosDeg(0.5 * yDeg, sy, cy);
    sinCosDeg(0.5 * zDeg, sz, cz);
    // qy * qx * qz: z is applied first, y last.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vec3 Quat::eulerAngles() const {
    // Entries of the rotation matrix Ry * Rx * Rz, in double for stable angles near the poles.
    double qx = x, qy = y, qz = z, qw = w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (n <= 0.0 || !std::isfinite(n)) return {};
    // Dividing by the squared length lets a quaternion that is not quite unit length give correct
    // matrix entries without a square root.
    double s = 2.0 / n;
    double m02 = s * (qx * qz + qw * qy);
    double m22 = 1.0 - s * (qx * qx + qy * qy);
    double m12 = s * (qy * qz - qw * qx);
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1.0 - s * (qx * qx + qz * qz);
    double m00 = 1.0 - s * (qy * qy + qz * qz);
    double m20 = s * (qx * qz - qw * qy);

    // m12 is minus the sine of x. Rounding may take it slightly outside -1 to 1, which asin would
    // answer with NaN.
    double sinX = std::fmax(-1.0, std::fmin(1.0, -m12));
    double ex, ey, ez;
    // The limit is about 0.06 degrees from the pole. Outside it, m02 and m22 are sin y and cos y,
    // both times cos x, and m10 and m11 the same for z; the shared factor is positive and drops
    // out of atan2.
    if (std::fabs(sinX) < 0.9999995) {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(m02, m22) * kRadToDeg;
        ez = std::atan2(m10, m11) * kRadToDeg;
    } else {
        // Looking straight up or down: y and z turn about the same axis, so put it all in y. asin is too
        // sensitive this close to 1 to be worth asking.
        ex = sinX > 0.0 ? 90.0 : -90.0;
        // With z taken as 0, the first matrix column is (cos y, 0, -sin y), which still gives y
        // when cos x has vanished.
        ey = std::atan2(-m20, m00) * kRadToDeg;
        ez = 0.0;
    }
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Quat Quat::angleAxis(float angleDeg, const Vec3& axis) {
    Vec3 a = axis.normalized();
    // normalized() returns zero for an axis too short to have a direction, and no rotation is the
    // answer then.
    if (a.sqrMagnitude() == 0.0f) return identity;
    double s, c;
    sinCosDeg(0.5 * angleDeg, s, c);
    float sf = static_cast<float>(s);
    return {a.x * sf, a.y * sf, a.z * sf, static_cast<float>(c)};
}

Quat Quat::fromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 f = from.normalized();
    Vec3 t = to.normalized();
    if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) return identity;
    float d = Vec3::dot(f, t);
    // Near a dot of -1 both the cross product and 1 + d below go to 0, which would leave nothing
    // to normalise.
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to `from`.
        Vec3 axis = Vec3::cross(Vec3::right, f);
        // The first cross product vanishes when `from` lies along Vec3::right, so another axis is
        // tried.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::up, f);
        axis.normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vec3 c = Vec3::cross(f, t);
    // The cross product has length sin a = 2 sin(a/2) cos(a/2), and 1 + d is 2 cos(a/2) squared,
    // so normalising leaves the half-angle sine and cosine without trigonometry. From (1, 0, 0) to
    // (0, 1, 0) this is (0, 0, 1, 1), normalised to a quarter turn about z.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vec3 r = Vec3::cross(up, f);
    // When up is zero or runs along forward there is no sideways direction, so the shortest turn
    // is used and the roll is left to it.
    if (r.sqrMagnitude() < 1e-12f) return fromToRotation(Vec3::forward, f);
    r.normalize();
    // The up axis is worked out again from f and r, so the caller's up need not be perpendicular
    // to forward. Both are unit length and at right angles, so u needs no normalising.
    Vec3 u = Vec3::cross(f, r);
    // The columns of the rotation matrix are r, u and f.
    return fromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quat Quat::slerp(const Quat& a, const Quat& b, float t) { return slerpUnclamped(a, b, mathf::clamp01(t)); }

// t outside 0 to 1 carries on along the same arc past either end; rotateTowards relies on this for
// negative steps.
Quat Quat::slerpUnclamped(const Quat& a, const Quat& b, float t) {
    Quat e = b;
    float d = dot(a, b);
    if (d < 0.0f) {
        // The other hemisphere holds the same rotation along the shorter arc.
        e = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // Close together, sinTheta nears 0 and the division loses its precision, while straight
    // weights differ hardly at all. A dot that rounding took above 1 also ends here and never
    // reaches acos.
    if (d > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(d);
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quat{a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb}.normalized();
}

Quat Quat::lerp(const Quat& a, const Quat& b, float t) {
    t = mathf::clamp01(t);
    // Negating b when the dot is negative keeps to the shorter arc, as in slerpUnclamped. The
    // straight blend is cheaper than slerp but does not turn at an even speed.
    float sign = dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t;
    float wb = t * sign;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat Quat::rotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
    float total = angle(from, to);
    if (total == 0.0f) return to;
    // The cap at 1 stops at the target: with 90 degrees to go, a step of 30 gives t = 1/3 and a
    // step of 120 gives 1. The test above keeps total from being a zero divisor.
    return slerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / total));
}

float Quat::angle(const Quat& a, const Quat& b) {
    // Answers equal inputs before rounding in the dot product can turn them into a small nonzero
    // angle.
    if (a == b) return 0.0f;
    // The absolute value treats q and -q as one rotation, so the result stays within 0 to 180
    // degrees. Both inputs are expected at unit length.
    double d = std::fmin(std::fabs(static_cast<double>(dot(a, b))), 1.0);
    return static_cast<float>(2.0 * std::acos(d) * kRadToDeg);
}

// Dividing the conjugate by the squared length inverts quaternions of other lengths too. The
// negated test sends a zero or NaN length to identity.
Quat Quat::inverse(const Quat& q) {
    float n = dot(q, q);
    if (!(n > 0.0f)) return identity;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quat Quat::normalized() const {
    float mag = std::sqrt(dot(*this, *this));
    if (!(mag > detail::kNormalizeMin)) return identity;
    return {x / mag, y / mag, z / mag, w / mag};
}

// ---- matrices

Mat4 Mat4::zero() {
    // A new Mat4 is the identity, as isIdentity shows, so it has to be cleared here; translation,
    // scaling and ortho instead set just the entries that differ.
    Mat4 r;
    r.m.fill(0.0f);
    return r;
}

Mat4 Mat4::translation(const Vec3& t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::rotation(const Quat& q) { return trs(Vec3::zero, q, Vec3::one); }

Mat4 Mat4::scaling(const Vec3& s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// Equals translation * rotation * scaling, with the scale applied first: each rotation column is
// multiplied by one component of s. A quarter turn about z with s.x = 2 has first column (0, 2,
// 0), so the point (1, 0, 0) lands there before t is added. q must be unit length, as nothing here
// normalises it.
Mat4 Mat4::trs(const Vec3& t, const Quat& q, const Vec3& s) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Mat4 r;
    r.m = {(1.0f - (yy + zz)) * s.x,
           (xy + wz) * s.x,
           (xz - wy) * s.x,
           0.0f,
           (xy - wz) * s.y,
           (1.0f - (xx + zz)) * s.y,
           (yz + wx) * s.y,
           0.0f,
           (xz + wy) * s.z,
           (yz - wx) * s.z,
           (1.0f - (xx + yy)) * s.z,
           0.0f,
           t.x,
           t.y,
           t.z,
           1.0f};
    return r;
}

// Maps the box to -1..1 on each axis, looking down -z: z = -zNear gives -1 and z = -zFar gives 1.
// With left 0 and right 800, x = 0 goes to -1 and x = 800 to 1. Each pair of limits must differ,
// since their differences are divisors.
Mat4 Mat4::ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Mat4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -2.0f / (zFar - zNear);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// The field of view is the vertical one: 90 degrees gives f = 1, and the horizontal scale is that
// divided by aspect.
Mat4 Mat4::perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovYDeg * mathf::deg2rad * 0.5f);
    Mat4 r = zero();
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (zFar + zNear) / (zNear - zFar);
    // Puts -z into w, so the later divide by w shrinks what is farther away. It starts from zero()
    // because m[15] must be 0 here, not the identity's 1.
    r.m[11] = -1.0f;
    r.m[14] = 2.0f * zFar * zNear / (zNear - zFar);
    return r;
}

float Mat4::get(int row, int col) const {
    checkIndex(row, "row");
    checkIndex(col, "column");
    // Row 1 of column 3 is m[13], the y translation.
    return m[static_cast<std::size_t>(col * 4 + row)];
}

void Mat4::set(int row, int col, float value) {
    checkIndex(row, "row");
    checkIndex(col, "column");
    m[static_cast<std::size_t>(col * 4 + row)] = value;
}

Vec4 Mat4::column(int col) const {
    checkIndex(col, "column");
    auto i = static_cast<std::size_t>(col * 4);
    return {m[i], m[i + 1], m[i + 2], m[i + 3]};
}

Vec4 Mat4::row(int r) const {
    checkIndex(r, "row");
    auto i = static_cast<std::size_t>(r);
    // Neighbours in a row lie four entries apart, since storage runs down the columns.
    return {m[i], m[i + 4], m[i + 8], m[i + 12]};
}

void Mat4::setColumn(int col, const Vec4& v) {
    checkIndex(col, "column");
    auto i = static_cast<std::size_t>(col * 4);
    m[i] = v.x;
    m[i + 1] = v.y;
    m[i + 2] = v.z;
    m[i + 3] = v.w;
}

namespace {

// The adjugate by 2x2 sub-determinants of the top and bottom row pairs; returns the determinant.
float adjugate(const std::array<float, 16>& a, std::array<float, 16>* out) {
    // a(r, c) = a[c * 4 + r]
    auto e = [&a](int r, int c) { return a[static_cast<std::size_t>(c * 4 + r)]; };
    // s0 to s5 come from rows 0 and 1, c0 to c5 from rows 2 and 3. Each s is paired in the
    // determinant with the c of the two other columns: s0 uses columns 0 and 1, c5 uses 2 and 3.
    float s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    float s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    float s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    float s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    float s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    float s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    float c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    float c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    float c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    float c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    float c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    float c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Lets determinant() skip the sixteen entries it has no use for.
    if (!out) return det;
    // out must not be the array a refers to, as the entries below are still read while others are
    // written; inverse() passes a fresh matrix.
    auto set = [out](int r, int c, float v) { (*out)[static_cast<std::size_t>(c * 4 + r)] = v; };
    set(0, 0, e(1, 1) * c5 - e(1, 2) * c4 + e(1, 3) * c3);
    set(0, 1, -e(0, 1) * c5 + e(0, 2) * c4 - e(0, 3) * c3);
    set(0, 2, e(3, 1) * s5 - e(3, 2) * s4 + e(3, 3) * s3);
    set(0, 3, -e(2, 1) * s5 + e(2, 2) * s4 - e(2, 3) * s3);
    set(1, 0, -e(1, 0) * c5 + e(1, 2) * c2 - e(1, 3) * c1);
    set(1, 1, e(0, 0) * c5 - e(0, 2) * c2 + e(0, 3) * c1);
    set(1, 2, -e(3, 0) * s5 + e(3, 2) * s2 - e(3, 3) * s1);
    set(1, 3, e(2, 0) * s5 - e(2, 2) * s2 + e(2, 3) * s1);
    set(2, 0, e(1, 0) * c4 - e(1, 1) * c2 + e(1, 3) * c0);
    set(2, 1, -e(0, 0) * c4 + e(0, 1) * c2 - e(0, 3) * c0);
    set(2, 2, e(3, 0) * s4 - e(3, 1) * s2 + e(3, 3) * s0);
    set(2, 3, -e(2, 0) * s4 + e(2, 1) * s2 - e(2, 3) * s0);
    set(3, 0, -e(1, 0) * c3 + e(1, 1) * c1 - e(1, 2) * c0);
    set(3, 1, e(0, 0) * c3 - e(0, 1) * c1 + e(0, 2) * c0);
    set(3, 2, -e(3, 0) * s3 + e(3, 1) * s1 - e(3, 2) * s0);
    set(3, 3, e(2, 0) * s3 - e(2, 1) * s1 + e(2, 2) * s0);
    return det;
}

}  // namespace

float Mat4::determinant() const { return adjugate(m, nullptr); }

Mat4 Mat4::inverse() const {
    Mat4 r;
    float det = adjugate(m, &r.m);
    // A matrix without an inverse, or whose determinant overflowed, gives the zero matrix and no
    // exception. Just an exact 0 counts as singular, so a very small determinant still goes
    // through.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    float inv = 1.0f / det;
    for (float& v : r.m) v *= inv;
    return r;
}

Mat4 Mat4::transpose() const {
    Mat4 r;
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t k = 0; k < 4; ++k) r.m[c * 4 + k] = m[k * 4 + c];
    return r;
}

// Exact comparison without tolerance: a product that should cancel but carries rounding is not the
// identity.
bool Mat4::isIdentity() const { return m == Mat4{}.m; }

Vec3 Mat4::multiplyPoint(const Vec3& p) const {
    Vec3 r = multiplyPoint3x4(p);
    // w comes from the bottom row. It is 1 for translations, rotations and scalings, so the
    // division matters for projections; a w of 0 has no finite point, and the undivided one is
    // returned.
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (w == 0.0f) return r;
    return r / w;
}

// The product applies b first and then a. c is the column and k the row of the result.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (std::size_t c = 0; c < 4; ++c) {
        for (std::size_t k = 0; k < 4; ++k) {
            r.m[c * 4 + k] = a.m[k] * b.m[c * 4] + a.m[4 + k] * b.m[c * 4 + 1] + a.m[8 + k] * b.m[c * 4 + 2] +
                             a.m[12 + k] * b.m[c * 4 + 3];
        }
    }
    return r;
}

// No division by w takes place. A v.w of 1 adds the translation column and a v.w of 0 leaves it
// out, as suits directions.
Vec4 operator*(const Mat4& a, const Vec4& v) {
    const auto& m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// ---- colours

Color32::Color32(const Color& c)
    : r(static_cast<std::uint8_t>(mathf::roundToInt(mathf::clamp01(c.r) * 255.0f))),
      g(static_cast<std::uint8_t>(mathf::roundToInt(mathf::clamp01(c.g) * 255.0f))),
      b(static_cast<std::uint8_t>(mathf::roundToInt(mathf::clamp01(c.b) * 255.0f))),
      a(static_cast<std::uint8_t>(mathf::roundToInt(mathf::clamp01(c.a) * 255.0f))) {}

// ---- bounds

bool Bounds::contains(const Vec3& p) const {
    Vec3 lo = min(), hi = max();
    // Points on a face count as inside.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& o) const {
    Vec3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    // Boxes that just touch count as intersecting. They are apart as soon as one axis shows a gap.
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

// Cuts the ray's line against the box's three pairs of planes and keeps the overlap of the ranges.
// For a box from -1 to 1, an origin of (-5, 0, 0) and direction (1, 0, 0), x gives 4 to 6 and the
// distance is 4. Distances are in multiples of the direction's length.
bool Bounds::intersectRay(const Ray& ray, float* distance) const {
    const float lo[3] = {center.x - extents.x, center.y - extents.y, center.z - extents.z};
    const float hi[3] = {center.x + extents.x, center.y + extents.y, center.z + extents.z};
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    float tNear = -mathf::infinity;
    float tFar = mathf::infinity;
    for (int i = 0; i < 3; ++i) {
        // Handled apart because an origin exactly on a plane would give 0 / 0 below.
        if (d[i] == 0.0f) {
            // Parallel to this slab: either always inside it or never.
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        // A negative direction meets the high plane first.
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::fmax(tNear, t1);
        tFar = std::fmin(tFar, t2);
        if (tNear > tFar) return false;
    }
    // The whole box lies behind the origin.
    if (tFar < 0.0f) return false;
    // Written on a hit and left alone on a miss. When the origin is inside the box, the entry
    // point lies behind it and the value is negative.
    if (distance) *distance = tNear;
    return true;
}

// ---- exact equality

bool exactlyEqual(Vec2 a, Vec2 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }
bool exactlyEqual(const Vec3& a, const Vec3& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}
bool exactlyEqual(const Vec4& a, const Vec4& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z) && sameBits(a.w, b.w);
}
bool exactlyEqual(const Quat& a, const Quat& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z) && sameBits(a.w, b.w);
}
bool exactlyEqual(const Color& a, const Color& b) {
    return sameBits(a.r, b.r) && sameBits(a.g, b.g) && sameBits(a.b, b.b) && sameBits(a.a, b.a);
}
bool exactlyEqual(const Mat4& a, const Mat4& b) {
    for (std::size_t i = 0; i < 16; ++i)
        if (!sameBits(a.m[i], b.m[i])) return false;
    return true;
}

// ---- text

std::string Vec2::toString() const { return fmt::format("({}, {})", x, y); }
std::string Vec3::toString() const { return fmt::format("({}, {}, {})", x, y, z); }
std::string Vec4::toString() const { return fmt::format("({}, {}, {}, {})", x, y, z, w); }
std::string Quat::toString() const { return fmt::format("({}, {}, {}, {})", x, y, z, w); }
std::string Color::toString() const { return fmt::format("RGBA({}, {}, {}, {})", r, g, b, a); }
std::string Color32::toString() const { return fmt::format("RGBA({}, {}, {}, {})", r, g, b, a); }
std::string Rect::toString() const { return fmt::format("(x:{}, y:{}, width:{}, height:{})", x, y, width, height); }
std::string Bounds::toString() const {
    return fmt::format("Center: {}, Extents: {}", center.toString(), extents.toString());
}
std::string Mat4::toString() const {
    std::string s;
    for (int r = 0; r < 4; ++r) {
        auto i = static_cast<std::size_t>(r);
        // Prints one matrix row per line, although storage goes by column.
        s += fmt::format("{}\t{}\t{}\t{}\n", m[i], m[i + 4], m[i + 8], m[i + 12]);
    }
    return s;
}

std::ostream& operator<<(std::ostream& os, Vec2 v) { return os << v.toString(); }
std::ostream& operator<<(std::ostream& os, const Vec3& v) { return os << v.toString(); }
std::ostream& operator<<(std::ostream& os, const Vec4& v) { return os << v.toString(); }
std::ostream& operator<<(std::ostream& os, const Quat& q) { return os << q.toString(); }
std::ostream& operator<<(std::ostream& os, const Mat4& m) { return os << m.toString(); }
std::ostream& operator<<(std::ostream& os, const Color& c) { return os << c.toString(); }
std::ostream& operator<<(std::ostream& os, Color32 c) { return os << c.toString(); }
std::ostream& operator<<(std::ostream& os, const Rect& r) { return os << r.toString(); }
std::ostream& operator<<(std::ostream& os, const Bounds& b) { return os << b.toString(); }

bool Color::fromHex(std::string_view s, Color& out) {
    if (s.starts_with('#')) s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 1, so the six-digit form is opaque.
    float channel[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int hi = text::asciiHexValue(s[i]);
        const int lo = text::asciiHexValue(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make 0 to 255, scaled to 0 to 1: "#ff8000" gives 1, about 0.502 and 0.
        channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Assigned after all digits have passed, so a failed parse leaves out as it was.
    out = {channel[0], channel[1], channel[2], channel[3]};
    return true;
}

}  // namespace engine
