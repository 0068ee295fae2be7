/*
 * Tints a target widget by button state: a pointer handler picks a state, setState looks up its
 * colour and either applies it or records a fade, and update carries that fade out frame by frame.
 * The widget's own colour has to be captured as the normal one before anything tints it, so
 * setState and the default colour accessors go through init first.
 */
#include "engine/widgets/ButtonColor.h"

#include "engine/core/Fields.h"
#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/EventSystem.h"

namespace engine {

namespace {

Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

Widget* ButtonColor::target() const {
    if (Widget* w = tweenTarget.get()) return w;
    return attached() ? object().getComponent<Widget>() : nullptr;
}

// Does nothing until a target exists, so later calls retry; once captured, the colour is not read
// from the widget again.
void ButtonColor::init() const {
    if (initialised_) return;
    if (const Widget* w = target()) {
        default_ = w->color();
        initialised_ = true;
    }
}

const Color& ButtonColor::defaultColor() const {
    init();
    return default_;
}

void ButtonColor::setDefaultColor(const Color& c) {
    init();
    default_ = c;
    // Set even when no target was found, or a later init would overwrite this colour with the
    // widget's own.
    initialised_ = true;
    if (state_ == ButtonState::Normal) setState(ButtonState::Normal, true);
}

Color ButtonColor::colorOf(ButtonState s) const {
    switch (s) {
        case ButtonState::Normal: return defaultColor();
        case ButtonState::Hover: return hover;
        case ButtonState::Pressed: return pressed;
        case ButtonState::Disabled: return disabledColor;
    }
    return defaultColor();
}

void ButtonColor::awake() { init(); }

void ButtonColor::setState(ButtonState s, bool immediate) {
    init();
    state_ = s;
    Widget* w = target();
    if (!w) return;
    const Color to = colorOf(s);
    if (immediate || !isActiveAndEnabled()) {
        w->setColor(to);
        fading_ = false;
        return;
    }
    // Starting from the widget's current colour, not the old state's, lets a change in mid-fade
    // continue without a jump.
    fadeFrom_ = w->color();
    fadeTo_ = to;
    fadeStartMicros_ = clock().realTimeMicros();
    fading_ = true;
}

void ButtonColor::update() {
    if (!fading_) return;
    Widget* w = target();
    if (!w) {
        fading_ = false;
        return;
    }
    // After 0.05 s, t is 50000 / 200000 = 0.25, so a channel going from 1.0 to 0.72 shows 0.93.
    const float t =
        mathf::clamp01(static_cast<float>(clock().realTimeMicros() - fadeStartMicros_) / (kFadeSeconds * 1e6f));
    w->setColor(lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1.0f) fading_ = false;
}

void ButtonColor::onDisable() {
    // A button hidden in the middle of a press comes back in its resting colour.
    if (state_ == ButtonState::Pressed || state_ == ButtonState::Hover) setState(ButtonState::Normal, true);
    // Ends a fade still running towards Normal or Disabled on its final colour instead of leaving
    // it half-way.
    if (fading_) {
        if (Widget* w = target()) w->setColor(fadeTo_);
        fading_ = false;
    }
}

void ButtonColor::onPointerPress(bool down) {
    if (!reactsToPointer()) return;
    setState(down ? ButtonState::Pressed : ButtonState::Normal, false);
}

void ButtonColor::onPointerDragOver(SceneObject*) {
    if (!reactsToPointer()) return;
    const widgets::TouchInfo* touch = widgets::eventSystem().currentTouch();
    if (touch && touch->pressed.get() == &object()) setState(ButtonState::Pressed, false);
}

void ButtonColor::onPointerDragOut(SceneObject*) {
    if (!reactsToPointer()) return;
    setState(ButtonState::Normal, false);
}

ENGINE_FIELDS(ButtonColor, tweenTarget, hover, pressed, disabledColor)

}  // namespace engine
