/*
 * Animates a transform's local scale between its resting size and a pressed size. Pointer events
 * call scaleTo, which records start, goal and time; update then interpolates until the goal is
 * reached. Goals are relative to base_, which targetTransform captures once, before the first
 * change.
 */
#include "engine/widgets/ButtonScale.h"

#include "engine/core/Fields.h"
#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/EventSystem.h"

namespace engine {

Transform* ButtonScale::targetTransform() {
    Transform* t = target.get();
    if (!t && attached()) t = &transform();
    if (t && !initialised_) {
        base_ = t->localScale();
        initialised_ = true;
    }
    return t;
}

void ButtonScale::awake() { targetTransform(); }

void ButtonScale::scaleTo(const Vec3& factor) {
    Transform* t = targetTransform();
    if (!t) return;
    from_ = t->localScale();
    // Multiplies the resting scale, not the current one, so repeated presses don't compound: base
    // 2 with factor 0.95 gives 1.9.
    to_ = {base_.x * factor.x, base_.y * factor.y, base_.z * factor.z};
    startMicros_ = clock().realTimeMicros();
    running_ = true;
    // Jumping here also keeps update from dividing by a zero duration.
    if (duration <= 0.0f) {
        t->setLocalScale(to_);
        running_ = false;
    }
}

void ButtonScale::update() {
    if (!running_) return;
    Transform* t = targetTransform();
    if (!t) {
        running_ = false;
        return;
    }
    const float f = mathf::clamp01(static_cast<float>(clock().realTimeMicros() - startMicros_) / (duration * 1e6f));
    t->setLocalScale(from_ + (to_ - from_) * f);
    if (f >= 1.0f) running_ = false;
}

void ButtonScale::onDisable() {
    if (Transform* t = targetTransform()) t->setLocalScale(base_);
    running_ = false;
}

void ButtonScale::onPointerPress(bool down) { scaleTo(down ? pressed : Vec3{1.0f, 1.0f, 1.0f}); }

void ButtonScale::onPointerDragOver(SceneObject*) {
    const widgets::TouchInfo* touch = widgets::eventSystem().currentTouch();
    // Only a touch that began on this object presses it again on sliding back.
    if (touch && touch->pressed.get() == &object()) scaleTo(pressed);
}

void ButtonScale::onPointerDragOut(SceneObject*) { scaleTo({1.0f, 1.0f, 1.0f}); }

ENGINE_FIELDS(ButtonScale, target, duration, hover, pressed)

}  // namespace engine
