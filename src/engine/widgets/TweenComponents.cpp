/*
 * Connects the generic from/to tween to concrete properties of the transform, the widget or the
 * panel. A step enters through apply(), which calls the between() specialisation for the value
 * type and passes the result to the component's setValue(); value() reads the same property back.
 * Widgets and panels are looked up at each call, so one added or removed between steps is taken
 * into account.
 */
#include "engine/widgets/TweenComponents.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"

namespace engine {

ENGINE_FIELDS(TweenPosition, from, to)
ENGINE_FIELDS(TweenScale, from, to)
ENGINE_FIELDS(TweenRotation, from, to)
ENGINE_FIELDS(TweenAlpha, from, to)
ENGINE_FIELDS(TweenColor, from, to)
ENGINE_FIELDS(TweenWidth, from, to)
ENGINE_FIELDS(TweenHeight, from, to)

template <>
Vec3 UITweenerOf<Vec3>::between(float t) const {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
}
template <>
float UITweenerOf<float>::between(float t) const {
    return from + (to - from) * t;
}
template <>
Color UITweenerOf<Color>::between(float t) const {
    // Alpha moves with the other channels, so a tween meant to keep the opacity needs the same
    // alpha in from and to.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
template <>
int UITweenerOf<int>::between(float t) const {
    // Interpolated in float and rounded once at the end: from 100 to 105 at t = 0.5 gives 102.5,
    // which becomes 102.
    return mathf::roundToInt(static_cast<float>(from) + static_cast<float>(to - from) * t);
}

namespace {

Widget* widgetOf(const Component& c) { return c.object().getComponent<Widget>(); }

}  // namespace

Vec3 TweenPosition::value() const { return transform().localPosition(); }
void TweenPosition::setValue(const Vec3& v) { transform().setLocalPosition(v); }

TweenScale::TweenScale() { from = to = Vec3::one; }
Vec3 TweenScale::value() const { return transform().localScale(); }
void TweenScale::setValue(const Vec3& v) { transform().setLocalScale(v); }

// The three angles are interpolated separately, so 0 to 270 passes 135 halfway.
Vec3 TweenRotation::value() const { return transform().localEulerAngles(); }
void TweenRotation::setValue(const Vec3& v) { transform().setLocalEulerAngles(v); }

TweenAlpha::TweenAlpha() { from = to = 1.0f; }
float TweenAlpha::value() const {
    // The widget takes precedence: with both on the object, the panel's alpha is neither read here
    // nor written by setValue().
    if (const Widget* w = widgetOf(*this)) return w->alpha();
    const Panel* p = object().getComponent<Panel>();
    return p ? p->alpha() : 1.0f;
}
void TweenAlpha::setValue(const float& v) {
    if (Widget* w = widgetOf(*this)) {
        w->setAlpha(v);
    } else if (Panel* p = object().getComponent<Panel>()) {
        p->setAlpha(v);
    }
}

TweenColor::TweenColor() { from = to = Color::white; }
Color TweenColor::value() const {
    const Widget* w = widgetOf(*this);
    return w ? w->color() : Color::white;
}
void TweenColor::setValue(const Color& v) {
    if (Widget* w = widgetOf(*this)) w->setColor(v);
}

// Replaces the base's initial 0, so a tween without authored ends asks for a width of 100 and not
// 0.
TweenWidth::TweenWidth() { from = to = 100; }
int TweenWidth::value() const {
    const Widget* w = widgetOf(*this);
    return w ? w->width() : 0;
}
void TweenWidth::setValue(const int& v) {
    if (Widget* w = widgetOf(*this)) w->setWidth(v);
}

TweenHeight::TweenHeight() { from = to = 100; }
int TweenHeight::value() const {
    const Widget* w = widgetOf(*this);
    return w ? w->height() : 0;
}
void TweenHeight::setValue(const int& v) {
    if (Widget* w = widgetOf(*this)) w->setHeight(v);
}

}  // namespace engine
