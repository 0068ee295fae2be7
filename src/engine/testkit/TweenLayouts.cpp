/*
 * Makes layout components for tweens, each a type name with its two ends and a duration. Vector
 * tweens go through vectors and single-number tweens through numbers, while tweenColor sets its
 * ends itself because colors have their own setter.
 */
#include "engine/testkit/TweenLayouts.h"

namespace engine::testkit {

namespace {

// V picks the vec overload. The chained setters return a reference to c, which is then returned by
// value.
template <class V>
LayoutComponent vectors(const char* type, const V& from, const V& to, float duration) {
    LayoutComponent c(type);
    c.vec("from", from).vec("to", to).set("duration", duration);
    return c;
}

// Both ends share the type N, so widths and heights reach set() as ints and alphas as floats.
template <class N>
LayoutComponent numbers(const char* type, N from, N to, float duration) {
    LayoutComponent c(type);
    c.set("from", from).set("to", to).set("duration", duration);
    return c;
}

}  // namespace

LayoutComponent tweenPosition(const Vec3& from, const Vec3& to, float duration) {
    return vectors("TweenPosition", from, to, duration);
}
LayoutComponent tweenScale(const Vec3& from, const Vec3& to, float duration) {
    return vectors("TweenScale", from, to, duration);
}
LayoutComponent tweenRotation(const Vec3& from, const Vec3& to, float duration) {
    return vectors("TweenRotation", from, to, duration);
}
LayoutComponent tweenAlpha(float from, float to, float duration) { return numbers("TweenAlpha", from, to, duration); }
LayoutComponent tweenColor(const Color& from, const Color& to, float duration) {
    LayoutComponent c("TweenColor");
    c.color("from", from).color("to", to).set("duration", duration);
    return c;
}
LayoutComponent tweenWidth(int from, int to, float duration) { return numbers("TweenWidth", from, to, duration); }
LayoutComponent tweenHeight(int from, int to, float duration) { return numbers("TweenHeight", from, to, duration); }

}  // namespace engine::testkit
