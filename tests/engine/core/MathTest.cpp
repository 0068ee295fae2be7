/*
 * Checks vectors, quaternions, matrices, colours, rectangles and boxes with values that can be
 * worked out by hand. Three strengths of comparison are used: exactlyEqual where the bits must
 * match, == where a small built-in tolerance is right, and expectNear where the tolerance has to
 * be chosen. Rotations are often compared as quaternions or by what they do to a vector, because
 * different Euler angles can mean the same rotation. The tests share only the two expectNear
 * helpers.
 */
#include "engine/core/Error.h"
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// The tolerance applies to each component by itself, unlike ==, which goes by distance. Each
// message prints both vectors, so one failing component shows its neighbours too.
void expectNear(const Vec3& actual, const Vec3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tol) << actual << " vs " << expected;
}

void expectNear(const Mat4& actual, const Mat4& expected, float tol = 1e-4f) {
    for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tol) << "entry " << i;
}

TEST(CoreMath, ApproximateVersusExactEquality) {
    // These two lines fix the tolerance of == from both sides: a squared distance of 2.5e-11 is
    // equal and 4e-10 is not.
    EXPECT_EQ(Vec3(1, 2, 3), Vec3(1, 2, 3.000005f));  // squared distance 2.5e-11
    EXPECT_NE(Vec3(1, 2, 3), Vec3(1, 2, 3.00002f));   // 4e-10
    EXPECT_FALSE(exactlyEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.000005f)));
    EXPECT_TRUE(exactlyEqual(Vec3(1, 2, 3), Vec3(1, 2, 3)));
    EXPECT_EQ(Vec3(0, 0, 0), Vec3(0, -0.0f, 0));
    EXPECT_FALSE(exactlyEqual(Vec3(0, 0, 0), Vec3(0, -0.0f, 0)));  // bitwise

    EXPECT_EQ(Vec2(1, 1), Vec2(1.000001f, 1));
    EXPECT_EQ(Vec4(1, 2, 3, 4), Vec4(1, 2, 3, 4.000001f));
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f), Color(0.500001f, 0.5f, 0.5f));
    EXPECT_NE(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5f, 0.5f, 0.5f, 0.99f));
    EXPECT_FALSE(exactlyEqual(Color(0.5f, 0.5f, 0.5f), Color(0.500001f, 0.5f, 0.5f)));

    // A quaternion and its negation are the same rotation.
    Quat q = Quat::euler(10, 20, 30);
    EXPECT_EQ(q, Quat(-q.x, -q.y, -q.z, -q.w));
    EXPECT_FALSE(exactlyEqual(q, Quat(-q.x, -q.y, -q.z, -q.w)));
    // One degree apart is close for quaternions, with a dot product of cos(0.5°), about 0.99996,
    // and must still count as different.
    EXPECT_NE(q, Quat::euler(10, 20, 31));
}

TEST(CoreMath, VectorOperations) {
    Vec3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_TRUE(exactlyEqual(a + b, Vec3(5, -3, 9)));
    EXPECT_TRUE(exactlyEqual(a - b, Vec3(-3, 7, -3)));
    EXPECT_TRUE(exactlyEqual(a * 2.0f, Vec3(2, 4, 6)));
    EXPECT_TRUE(exactlyEqual(a / 2.0f, Vec3(0.5f, 1, 1.5f)));
    EXPECT_EQ(Vec3::dot(a, b), 12.0f);
    EXPECT_TRUE(exactlyEqual(Vec3::cross(Vec3::right, Vec3::up), Vec3::forward));
    EXPECT_TRUE(exactlyEqual(Vec3::cross(a, b), Vec3(27, 6, -13)));
    EXPECT_EQ(Vec3(3, 4, 0).magnitude(), 5.0f);
    EXPECT_EQ(Vec3(3, 4, 0).normalized(), Vec3(0.6f, 0.8f, 0));
    EXPECT_TRUE(exactlyEqual(Vec3(1e-6f, 0, 0).normalized(), Vec3::zero));  // too short to have a direction
    EXPECT_EQ(Vec3::distance(a, b), std::sqrt(9.0f + 49.0f + 9.0f));
    // lerp clamps its factor, so 2 acts as 1 and gives b; lerpUnclamped goes on past the end.
    EXPECT_EQ(Vec3::lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vec3::lerpUnclamped(Vec3::zero, Vec3(1, 2, 3), 2.0f), Vec3(2, 4, 6));
    EXPECT_EQ(Vec3::moveTowards(Vec3::zero, Vec3(10, 0, 0), 4.0f), Vec3(4, 0, 0));
    // The target is 1 away and the step is 4: the result is the target itself, with no overshoot.
    EXPECT_TRUE(exactlyEqual(Vec3::moveTowards(Vec3(9, 0, 0), Vec3(10, 0, 0), 4.0f), Vec3(10, 0, 0)));
    EXPECT_TRUE(exactlyEqual(Vec3::scale(a, b), Vec3(4, -10, 18)));
    EXPECT_TRUE(exactlyEqual(Vec3::min(a, b), Vec3(1, -5, 3)));
    EXPECT_TRUE(exactlyEqual(Vec3::max(a, b), Vec3(4, 2, 6)));
    EXPECT_FLOAT_EQ(Vec3::angle(Vec3::right, Vec3(1, 1, 0)), 45.0f);
    EXPECT_EQ(Vec3::reflect(Vec3(1, -1, 0), Vec3::up), Vec3(1, 1, 0));

    Vec2 p(3, 4);
    EXPECT_EQ(p.magnitude(), 5.0f);
    // p has length 5, so a step of 2.5 goes half way.
    EXPECT_EQ(Vec2::moveTowards(Vec2::zero, p, 2.5f), Vec2(1.5f, 2));
    EXPECT_TRUE(exactlyEqual(Vec2::lerp(Vec2::zero, p, 0.5f), Vec2(1.5f, 2)));

    // Conversions drop or add components explicitly.
    EXPECT_TRUE(exactlyEqual(Vec2(Vec3(1, 2, 3)), Vec2(1, 2)));
    EXPECT_TRUE(exactlyEqual(Vec3(Vec2(1, 2)), Vec3(1, 2, 0)));
    // w is dropped and not divided by; the division belongs to Mat4::multiplyPoint.
    EXPECT_TRUE(exactlyEqual(Vec3(Vec4(1, 2, 3, 4)), Vec3(1, 2, 3)));
    EXPECT_TRUE(exactlyEqual(Vec4(Vec3(1, 2, 3), 1.0f), Vec4(1, 2, 3, 1)));
}

TEST(CoreMath, EulerRoundTrips) {
    // Each x is below 90 or above 270. Only there does a triple read back as itself; past the pole
    // another triple is returned, as shown below.
    const Vec3 cases[] = {{0, 0, 0},      {10, 20, 30},   {45, 0, 0},   {0, 90, 0}, {0, 0, 270},
                          {30, 200, 310}, {300, 15, 100}, {89, 45, 10}, {271, 5, 6}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(e);
        // The tolerance is in degrees. 89 and 271 lie close to the poles, where a small rounding
        // error in the quaternion moves the angles most.
        expectNear(Quat::euler(e).eulerAngles(), e, 2e-3f);
    }
    // Angles outside [0, 360) read back wrapped; one beyond the pole reads back as another triple of the same
    // rotation.
    expectNear(Quat::euler(-10, 370, -90).eulerAngles(), Vec3(350, 10, 270), 2e-3f);
    Quat over = Quat::euler(120, 0, 0);
    // A pitch of 120 is read as 180 - 120 = 60 with y and z turned by 180.
    expectNear(over.eulerAngles(), Vec3(60, 180, 180), 2e-3f);
    EXPECT_EQ(Quat::euler(over.eulerAngles()), over);

    // Straight up or down (gimbal lock) still gives a triple of the same rotation.
    for (float x : {90.0f, 270.0f}) {
        // At the pole y and z turn about the same line, so 30 and 40 can't be told apart any more.
        // Only the rotation is compared, not the angles.
        Quat q = Quat::euler(x, 30, 40);
        Vec3 read = q.eulerAngles();
        EXPECT_EQ(Quat::euler(read), q) << read;
    }

    // Every component lands in [0, 360), also for values that round to 360 in float.
    for (float a : {-1e-5f, -360.0f, 359.99999f, 720.0f, -0.0f}) {
        // Floats near 360 are about 3e-5 apart, so -1e-5 + 360 rounds to 360 itself and has to be
        // brought back to 0.
        Vec3 read = Quat::euler(0, a, 0).eulerAngles();
        EXPECT_GE(read.y, 0.0f) << a;
        EXPECT_LT(read.y, 360.0f) << a;
        // -0.0f passes the >= 0 check, so its sign needs a check of its own.
        EXPECT_FALSE(std::signbit(read.y)) << a;
    }
}

TEST(CoreMath, EulerOrderIsZThenXThenY) {
    Quat q = Quat::euler(30, 40, 50);
    // A product applies its rightmost factor first, so z turns first, then x, then y. The stepwise
    // form below applies the same three one at a time.
    Quat composed =
        Quat::angleAxis(40, Vec3::up) * Quat::angleAxis(30, Vec3::right) * Quat::angleAxis(50, Vec3::forward);
    EXPECT_EQ(q, composed);
    Vec3 v(1, 2, 3);
    Vec3 stepwise =
        Quat::angleAxis(40, Vec3::up) * (Quat::angleAxis(30, Vec3::right) * (Quat::angleAxis(50, Vec3::forward) * v));
    expectNear(q * v, stepwise);
    // Signs of single-axis rotations.
    expectNear(Quat::euler(0, 90, 0) * Vec3::right, Vec3(0, 0, -1));
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward, Vec3(0, -1, 0));
    expectNear(Quat::euler(0, 0, 90) * Vec3::right, Vec3(0, 1, 0));
}

TEST(CoreMath, YHalfTurnMirrorsXAndZExactly) {
    // In float the cosine of half the angle, 90 degrees, comes out near -4e-8 instead of 0. The
    // exact comparisons demand that no trace of it reaches the results, through the quaternion,
    // the matrix or the angles.
    Quat q = Quat::euler(0, 180, 0);
    EXPECT_TRUE(exactlyEqual(q * Vec3(1, 2, 3), Vec3(-1, 2, -3)));
    EXPECT_TRUE(exactlyEqual(Mat4::trs(Vec3::zero, q, Vec3::one).multiplyPoint3x4(Vec3(1, 2, 3)), Vec3(-1, 2, -3)));
    EXPECT_TRUE(exactlyEqual(q.eulerAngles(), Vec3(0, 180, 0)));
}

TEST(CoreMath, QuaternionAngleSlerpInverse) {
    Quat a = Quat::euler(0, 0, 0);
    Quat b = Quat::euler(0, 90, 0);
    EXPECT_NEAR(Quat::angle(a, b), 90.0f, 1e-3f);
    EXPECT_EQ(Quat::angle(b, b), 0.0f);
    EXPECT_NEAR(Quat::angle(a, Quat::euler(0, 270, 0)), 90.0f, 1e-3f);  // the shorter way round

    EXPECT_EQ(Quat::slerp(a, b, 0.5f), Quat::euler(0, 45, 0));
    EXPECT_EQ(Quat::slerp(a, b, 0.0f), a);
    EXPECT_EQ(Quat::slerp(a, b, 1.5f), b);  // clamped
    // A factor of 2 doubles the 90 degree turn instead of stopping at b.
    EXPECT_EQ(Quat::slerpUnclamped(a, b, 2.0f), Quat::euler(0, 180, 0));
    // Interpolating to the negated target takes the same short path.
    Quat negB(-b.x, -b.y, -b.z, -b.w);
    // The dot product with negB is negative. Without a change of sign the path would be the 270
    // degrees the other way round, and its middle would be -135 and not 45.
    EXPECT_EQ(Quat::slerp(a, negB, 0.5f), Quat::euler(0, 45, 0));
    // Nearly equal rotations do not divide by a vanishing sine.
    Quat c = Quat::euler(0, 10.001f, 0);
    EXPECT_EQ(Quat::slerp(Quat::euler(0, 10, 0), c, 0.5f), Quat::euler(0, 10.0005f, 0));

    EXPECT_EQ(Quat::rotateTowards(a, b, 30.0f), Quat::euler(0, 30, 0));
    // The step is a limit in degrees: 120 is more than the 90 left, so the result is b.
    EXPECT_EQ(Quat::rotateTowards(a, b, 120.0f), b);

    Quat q = Quat::euler(15, 130, 290);
    EXPECT_EQ(q * q.inverse(), Quat::identity);
    expectNear(q.inverse() * (q * Vec3(1, 2, 3)), Vec3(1, 2, 3));
    EXPECT_EQ(Quat::angleAxis(90, Vec3(0, 5, 0)), b);  // the axis is normalised
    // An axis without length can't be normalised; the result is identity and not NaN.
    EXPECT_TRUE(exactlyEqual(Quat::angleAxis(90, Vec3::zero), Quat::identity));
}

TEST(CoreMath, FromToAndLookRotation) {
    struct Case {
        Vec3 from, to;
    };
    // The inputs need not be unit vectors. The opposite pairs are the hard ones: their cross
    // product is zero, so it gives no axis and some perpendicular one must be used.
    const Case cases[] = {{Vec3::right, Vec3::up},        {Vec3(1, 2, 3), Vec3(-2, 0.5f, 1)},
                          {Vec3::forward, Vec3::forward}, {Vec3::forward, Vec3::back},
                          {Vec3::right, Vec3::left},      {Vec3(0, 3, 0), Vec3(0, -1, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Only the place where from lands is checked, since for opposite vectors many rotations
        // are right.
        expectNear(Quat::fromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized());
    }
    EXPECT_NEAR(Quat::angle(Quat::identity, Quat::fromToRotation(Vec3::right, Vec3::up)), 90.0f, 1e-3f);
    EXPECT_TRUE(exactlyEqual(Quat::fromToRotation(Vec3::zero, Vec3::up), Quat::identity));

    EXPECT_EQ(Quat::lookRotation(Vec3::forward), Quat::identity);
    EXPECT_EQ(Quat::lookRotation(Vec3::right), Quat::euler(0, 90, 0));
    EXPECT_EQ(Quat::lookRotation(Vec3::back), Quat::euler(0, 180, 0));
    Vec3 fwd(1, -2, 3);
    Quat look = Quat::lookRotation(fwd, Vec3::up);
    expectNear(look * Vec3::forward, fwd.normalized());
    // fwd and up are not perpendicular here. Forward is met exactly, while up only decides the
    // roll, so the turned up merely has to point to the upper side.
    EXPECT_NEAR(Vec3::dot(look * Vec3::right, Vec3::up), 0.0f, 1e-5f);  // no roll: right stays horizontal
    EXPECT_GT(Vec3::dot(look * Vec3::up, Vec3::up), 0.0f);
    // An up leaning 45 degrees towards right is a turn of -45 about z, which is 315.
    EXPECT_EQ(Quat::lookRotation(Vec3::forward, Vec3(1, 1, 0)), Quat::euler(0, 0, 315));
    // Degenerate inputs: zero forward, and up parallel to forward.
    EXPECT_TRUE(exactlyEqual(Quat::lookRotation(Vec3::zero), Quat::identity));
    // Up along forward leaves the roll open, so only the forward direction is checked.
    expectNear(Quat::lookRotation(Vec3::up, Vec3::up) * Vec3::forward, Vec3::up);
}

TEST(CoreMath, Mat4TrsAndInverse) {
    Vec3 t(3, -4, 5);
    Quat r = Quat::euler(20, 75, -30);
    Vec3 s(2, 0.5f, 3);
    Mat4 m = Mat4::trs(t, r, s);
    // Column-major with the translation in entries 12..14.
    EXPECT_EQ(m.m[12], 3.0f);
    EXPECT_EQ(m.m[13], -4.0f);
    EXPECT_EQ(m.m[14], 5.0f);
    // get takes row, then column: row 0 of column 3 is entry 3 * 4 + 0 = 12.
    EXPECT_EQ(m.get(0, 3), 3.0f);
    EXPECT_EQ(m.m[15], 1.0f);

    Vec3 p(1, 2, 3);
    // The order is scale, rotate, translate; rotating before an uneven scale would shear the
    // result.
    Vec3 expected = t + r * Vec3::scale(s, p);
    expectNear(m.multiplyPoint3x4(p), expected);
    // The bottom row of a trs matrix is 0, 0, 0, 1, so w is 1 and the division changes nothing.
    expectNear(m.multiplyPoint(p), expected);
    // A direction takes the scale and the rotation but not the translation.
    expectNear(m.multiplyVector(p), r * Vec3::scale(s, p));
    expectNear(m, Mat4::translation(t) * Mat4::rotation(r) * Mat4::scaling(s));

    Mat4 inv = m.inverse();
    expectNear(m * inv, Mat4::identity());
    expectNear(inv * m, Mat4::identity());
    expectNear(inv.multiplyPoint3x4(m.multiplyPoint3x4(p)), p);
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);  // the product of the scales

    // A projective matrix inverts too, and multiplyPoint divides by w.
    Mat4 proj = Mat4::perspective(60, 1.5f, 0.3f, 100);
    expectNear(proj * proj.inverse(), Mat4::identity());
    // The view looks along -z, so the near plane lies at z = -0.3 and maps to -1, while the far
    // plane at -100 maps to 1.
    Vec3 nearCentre = proj.multiplyPoint(Vec3(0, 0, -0.3f));
    EXPECT_NEAR(nearCentre.z, -1.0f, 1e-4f);
    Vec3 farCentre = proj.multiplyPoint(Vec3(0, 0, -100));
    EXPECT_NEAR(farCentre.z, 1.0f, 1e-3f);

    // Singular: the zero matrix, no NaN.
    EXPECT_TRUE(exactlyEqual(Mat4::scaling(Vec3(1, 0, 1)).inverse(), Mat4::zero()));
    // A default Mat4 is the identity, not the zero matrix that stands for a failed inverse.
    EXPECT_TRUE(Mat4{}.isIdentity());
    EXPECT_TRUE(exactlyEqual(m.transpose().transpose(), m));
    EXPECT_THROW(m.get(4, 0), Error);
    EXPECT_THROW(m.column(-1), Error);
}

TEST(CoreMath, ColorAndColor32) {
    EXPECT_EQ(Color::lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::lerp(Color::black, Color::white, 3.0f), Color::white);
    EXPECT_EQ(Color(0.5f, 1, 0.2f, 0.5f) * Color(0.5f, 0.5f, 1, 1), Color(0.25f, 0.5f, 0.2f, 0.5f));
    // The factor applies to alpha too: 1 becomes 0.5.
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 1) * 0.5f, Color(0.1f, 0.2f, 0.3f, 0.5f));

    Color32 c(Color(1.0f, 0.5f, 0.0f, 0.2f));
    EXPECT_EQ(c, Color32(255, 128, 0, 51));
    EXPECT_EQ(Color32(Color(2.0f, -1.0f, 0.999f, 1.0f)), Color32(255, 0, 255, 255));  // clamped
    EXPECT_EQ(Color32(10, 20, 30, 40).toColor(), Color(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 40 / 255.0f));
    for (int v : {0, 1, 127, 128, 254, 255}) {
        auto b = static_cast<std::uint8_t>(v);
        EXPECT_EQ(Color32(Color32(b, b, b, b).toColor()), Color32(b, b, b, b)) << v;  // bytes survive a round trip
    }
    // Red is in the highest byte of the number and alpha in the lowest.
    EXPECT_EQ(Color32::fromRgba(0x11223344u), Color32(0x11, 0x22, 0x33, 0x44));
    EXPECT_EQ(Color32(0x11, 0x22, 0x33, 0x44).rgba(), 0x11223344u);
}

TEST(CoreMath, RectContainsAndOverlaps) {
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(exactlyEqual(r.min(), Vec2(10, 20)));
    EXPECT_TRUE(exactlyEqual(r.max(), Vec2(40, 60)));
    EXPECT_TRUE(exactlyEqual(r.center(), Vec2(25, 40)));
    EXPECT_TRUE(r.contains(Vec2(10, 20)));   // min edge inside
    EXPECT_FALSE(r.contains(Vec2(40, 30)));  // max edge outside
    EXPECT_TRUE(r.contains(Vec2(39.9f, 59.9f)));
    EXPECT_TRUE(r.contains(Vec3(15, 25, 100)));  // z ignored
    Rect flipped(40, 60, -30, -40);              // the same area from the other corner
    EXPECT_TRUE(flipped.contains(Vec2(25, 40)));
    // With negative sizes the stored corner is the larger one: 40 - 30 = 10 and 60 - 40 = 20 give
    // the true minimum.
    EXPECT_TRUE(exactlyEqual(flipped.min(), r.min()));

    EXPECT_TRUE(r.overlaps(Rect(35, 55, 10, 10)));
    EXPECT_FALSE(r.overlaps(Rect(40, 20, 10, 10)));  // touching edges only
    EXPECT_TRUE(r.overlaps(flipped));
    EXPECT_TRUE(r.overlaps(Rect(0, 0, 100, 100)));  // enclosing
    EXPECT_EQ(Rect::minMaxRect(10, 20, 40, 60), r);
}

TEST(CoreMath, Bounds) {
    // The second argument is the half size, so extents of 1 make a box 2 wide, from 0 to 2 in x.
    Bounds b(Vec3(1, 2, 3), Vec3(1, 1, 1));
    EXPECT_TRUE(exactlyEqual(b.min(), Vec3(0, 1, 2)));
    EXPECT_TRUE(exactlyEqual(b.max(), Vec3(2, 3, 4)));
    EXPECT_TRUE(exactlyEqual(b.size(), Vec3(2, 2, 2)));
    EXPECT_TRUE(b.contains(Vec3(2, 3, 4)));  // faces included
    EXPECT_FALSE(b.contains(Vec3(2.01f, 3, 4)));

    // Boxes that touch do intersect, unlike Rect, where shared edges are not an overlap.
    EXPECT_TRUE(b.intersects(Bounds(Vec3(3, 2, 3), Vec3(1, 1, 1))));  // touching faces
    EXPECT_FALSE(b.intersects(Bounds(Vec3(3.1f, 2, 3), Vec3(1, 1, 1))));

    Bounds grown = b;
    // Only the sides the point lies beyond move: x down to -2 and z up to 10, while y already
    // holds 2.
    grown.encapsulate(Vec3(-2, 2, 10));
    EXPECT_EQ(grown.min(), Vec3(-2, 1, 2));
    EXPECT_EQ(grown.max(), Vec3(2, 3, 10));
    grown.encapsulate(Bounds(Vec3(0, 0, 0), Vec3(5, 5, 0)));
    EXPECT_EQ(grown.min(), Vec3(-5, -5, 0));
    EXPECT_EQ(grown.max(), Vec3(5, 5, 10));
    EXPECT_EQ(Bounds::fromMinMax(Vec3(0, 1, 2), Vec3(2, 3, 4)), b);

    float d = 0;
    // The ray starts at z = -5 and the box at z = 2, so the distance is 7.
    EXPECT_TRUE(b.intersectRay(Ray(Vec3(1, 2, -5), Vec3::forward), &d));
    EXPECT_FLOAT_EQ(d, 7.0f);
    EXPECT_FALSE(b.intersectRay(Ray(Vec3(1, 2, -5), Vec3::back)));
    // x stays at 5 along the whole ray, outside the box's 0 to 2, so it misses however far it
    // goes.
    EXPECT_FALSE(b.intersectRay(Ray(Vec3(5, 2, -5), Vec3::forward)));
    EXPECT_TRUE(b.intersectRay(Ray(Vec3(1, 2, 3), Vec3::up), &d));  // from inside: negative entry
    // The ray starts at y = 2 and the face behind it is at y = 1, hence -1. Callers can't take a
    // hit to mean a distance of zero or more.
    EXPECT_FLOAT_EQ(d, -1.0f);
    // A flat box is hit on its face.
    Bounds flat(Vec3(0, 0, 0), Vec3(1, 1, 0));
    // A box without depth is entered and left at the same distance, 2, and that must still count
    // as a hit.
    EXPECT_TRUE(flat.intersectRay(Ray(Vec3(0.5f, 0.5f, -2), Vec3::forward), &d));
    EXPECT_FLOAT_EQ(d, 2.0f);
    // This ray runs parallel to the flat box at z = -2 and never reaches its plane.
    EXPECT_FALSE(flat.intersectRay(Ray(Vec3(0.5f, 0.5f, -2), Vec3::right)));
}

}  // namespace
}  // namespace engine
