/*
 * Turns a value from 0 to 1 into the look of a foreground widget and the place of a thumb.
 * setValue() cleans the input, stores it, lays the widgets out through the virtual forceUpdate()
 * and only then runs onChange, so handlers see the bar already updated. The geometry helpers work
 * in world space and go the other way, from a touched point to a value.
 */
#include "engine/widgets/ProgressBar.h"

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Sprite.h"

#include <cmath>

namespace engine {

namespace {
ProgressBar* g_currentProgressBar = nullptr;
}

ProgressBar* ProgressBar::current() { return g_currentProgressBar; }

// Clamps first, then rounds to the nearest step, with ties going to the even step. With 5 steps,
// 0.6 becomes 2.4, rounds to 2 and gives 0.5; 0.125 becomes 0.5, rounds to 0 and gives 0.
float ProgressBar::snapped(float v) const {
    v = mathf::clamp01(v);
    if (numberOfSteps >= 2) {
        const float n = static_cast<float>(numberOfSteps - 1);
        v = mathf::roundHalfEven(v * n) / n;
    }
    return v;
}

void ProgressBar::setValue(float v) {
    if (!std::isfinite(v)) return;
    v = snapped(v);
    // Until the widgets were laid out once, an equal value still goes on to forceUpdate(), but it
    // runs no event.
    if (applied_ && v == value_) return;
    const bool changed = v != value_;
    value_ = v;
    forceUpdate();
    if (!changed) return;
    ProgressBar* previous = g_currentProgressBar;
    g_currentProgressBar = this;
    onChange.execute(attached() ? &object() : nullptr);
    g_currentProgressBar = previous;
}

void ProgressBar::setAlpha(float a) {
    alpha_ = mathf::clamp01(a);
    for (const Ref<Widget>& w : {foreground, background, thumb}) {
        if (Widget* widget = w.get()) widget->setAlpha(alpha_);
    }
}

void ProgressBar::start() {
    // The authored value takes the value rules without an event.
    value_ = std::isfinite(value_) ? snapped(value_) : 1.0f;
    starting_ = true;
    forceUpdate();
    starting_ = false;
}

void ProgressBar::forceUpdate() {
    applied_ = true;
    if (Widget* fg = foreground.get()) {
        auto* sprite = detail::componentAs<Sprite>(fg);
        if (sprite && sprite->type() == SpriteType::Filled) {
            sprite->setFillAmount(value_);
        } else {
            // Measured once, before the first resize. Reading the current size each time would
            // compound: 200 at 0.5 gives 100, and the next update would give 50.
            if (fullSize_ < 0) fullSize_ = horizontal() ? fg->width() : fg->height();
            const int length = mathf::roundToInt(static_cast<float>(fullSize_) * value_);
            if (horizontal()) {
                fg->setWidth(length);
            } else {
                fg->setHeight(length);
            }
        }
    }
    if (Widget* th = thumb.get()) {
        Vec3 from;
        Vec3 to;
        if (extent(from, to)) th->transform().setPosition(from + (to - from) * value_);
    }
    onValueApplied();
}

// The line joins the midpoints of two opposite edges, so it follows a rotated or scaled widget.
// Without a background the foreground serves instead; false means neither is there.
bool ProgressBar::extent(Vec3& from, Vec3& to) const {
    const Widget* bg = background.get();
    if (!bg) bg = foreground.get();
    if (!bg) return false;
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const auto c = bg->worldCorners();
    const Vec3 left = (c[0] + c[1]) * 0.5f;
    const Vec3 right = (c[2] + c[3]) * 0.5f;
    const Vec3 bottom = (c[0] + c[3]) * 0.5f;
    const Vec3 top = (c[1] + c[2]) * 0.5f;
    from = horizontal() ? left : bottom;
    to = horizontal() ? right : top;
    if (reversed()) std::swap(from, to);
    return true;
}

bool ProgressBar::along(const Vec3& world, float& out) const {
    Vec3 from;
    Vec3 to;
    if (!extent(from, to)) return false;
    const Vec3 axis = to - from;
    const float len2 = Vec3::dot(axis, axis);
    if (len2 <= 0.0f) return false;
    // Projects the point onto the line, so its distance to the side does not matter. From x = 10
    // to x = 210, a point at x = 60 gives 50 * 200 / 40000 = 0.25. Points beyond the ends give
    // results outside 0 to 1, which setValue() clamps.
    out = Vec3::dot(world - from, axis) / len2;
    return true;
}

void ProgressBar::setValueFromWorld(const Vec3& world) {
    if (float v = 0.0f; along(world, v)) setValue(v);
}

bool ProgressBar::touchOnBackground(Vec3& out) const {
    const Widget* bg = background.get() ? background.get() : foreground.get();
    return bg && widgets::touchOnPlane(*bg, out);
}

void engineDeclareFields_(const ProgressBar*, detail::FieldSink& sink) {
    sink.add<&ProgressBar::foreground>("foreground");
    sink.add<&ProgressBar::background>("background");
    sink.add<&ProgressBar::thumb>("thumb");
    sink.add<&ProgressBar::fillDirection>("fillDirection");
    sink.add<&ProgressBar::numberOfSteps>("numberOfSteps");
    sink.add<&ProgressBar::onChange>("onChange");
    sink.add<&ProgressBar::value_>("value");
}
[[maybe_unused]] static const bool g_progressFields = detail::registerFields<ProgressBar>();

}  // namespace engine
