#include "engine/widgets/DraggableCamera.h"

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Widget.h"

#include <cmath>

namespace engine {

namespace DraggableCamera_cpp {

// Closer than this (world units) counts as inside the bounds, and ends the spring: floats far from the origin
// (a board kept beside the screen at x 20000) are a few thousandths apart.
constexpr float kInside = 0.05f;

// The displacement along one axis that puts the view [c - half, c + half] inside [lo, hi]; content smaller than
// the view puts the view's low edge on lo (alignLow) or its high edge on hi.
float AxisOffset(float c, float half, float lo, float hi, bool alignLow) {
    if (hi - lo < 2.0f * half) return alignLow ? (lo + half) - c : (hi - half) - c;
    if (c - half < lo) return (lo + half) - c;
    if (c + half > hi) return (hi - half) - c;
    return 0.0f;
}

}  // namespace DraggableCamera_cpp

Camera* DraggableCamera::camera() const { return attached() ? object().getComponent<Camera>() : nullptr; }

void DraggableCamera::measureBounds() {
    bounds_.reset();
    const SceneObject* root = rootForBounds.get();
    if (!root || !root->activeInHierarchy()) return;
    for (const Widget* w : root->getComponentsInChildren<Widget>()) {
        if (!w->isActiveAndEnabled()) continue;
        for (const Vec3& c : w->worldCorners()) {
            if (!bounds_)
                bounds_ = Bounds(c, {});
            else
                bounds_->encapsulate(c);
        }
    }
}

Vec3 DraggableCamera::outOfBounds() const {
    const Camera* cam = camera();
    if (!bounds_ || !cam) return {};
    const Vec3 c = transform().position();
    const float halfH = cam->orthographicSize;
    const float halfW = halfH * cam->aspect();
    const Vec3 lo = bounds_->min();
    const Vec3 hi = bounds_->max();
    Vec3 d{DraggableCamera_cpp::AxisOffset(c.x, halfW, lo.x, hi.x, true),
           DraggableCamera_cpp::AxisOffset(c.y, halfH, lo.y, hi.y, false), 0.0f};
    // A locked axis is never pushed.
    if (scale.x == 0.0f) d.x = 0.0f;
    if (scale.y == 0.0f) d.y = 0.0f;
    return d;
}

void DraggableCamera::moveBy(const Vec3& world) {
    if (world.x == 0.0f && world.y == 0.0f && world.z == 0.0f) return;
    transform().setPosition(transform().position() + world);
}

bool DraggableCamera::restrict(bool immediately) {
    const Vec3 d = outOfBounds();
    if (d.sqrMagnitude() < DraggableCamera_cpp::kInside * DraggableCamera_cpp::kInside) return false;
    drag_.stop();
    if (immediately) {
        spring_.reset();
        moveBy(d);
    } else {
        spring_ = transform().position() + d;
    }
    return true;
}

bool DraggableCamera::constrainToBounds(bool immediately) {
    measureBounds();
    return restrict(immediately);
}

void DraggableCamera::press(bool down) {
    if (!isActiveAndEnabled()) return;
    if (down) {
        drag_.grab();
        spring_.reset();
        measureBounds();
        drag_.lastMicros = clock().realTimeMicros();
        return;
    }
    if (!drag_.pressed) return;
    drag_.pressed = false;
    drag_.dragging = false;
    drag_.release(dragEffect);
    restrict(dragEffect == DragEffect::None);
}

void DraggableCamera::drag(Vec2 screenDelta) {
    const Camera* cam = camera();
    if (!isActiveAndEnabled() || !cam) return;
    if (!drag_.pressed) press(true);
    drag_.dragging = true;
    // The world distance the finger covered on the camera's screen; the camera moves the other way.
    const Vec3 from = cam->screenToWorldPoint({0.0f, 0.0f, 0.0f});
    const Vec3 to = cam->screenToWorldPoint({screenDelta.x, screenDelta.y, 0.0f});
    Vec3 d{(from.x - to.x) * scale.x, (from.y - to.y) * scale.y, 0.0f};
    drag_.follow(d, clock().realTimeMicros());
    if (outOfBounds().sqrMagnitude() > DraggableCamera_cpp::kInside * DraggableCamera_cpp::kInside) d = d * 0.5f;
    moveBy(d);
}

void DraggableCamera::update() {
    const float dt = drag_.elapsed(clock().realTimeMicros());
    if (drag_.pressed || dt <= 0.0f) return;
    if (spring_) {
        const Vec3 pos = transform().position();
        const Vec3 left = *spring_ - pos;
        if (left.sqrMagnitude() < DraggableCamera_cpp::kInside * DraggableCamera_cpp::kInside) {
            transform().setPosition(*spring_);
            spring_.reset();
        } else {
            moveBy(left * (1.0f - std::exp(-kRestrictStrength * dt)));
        }
        return;
    }
    if (!drag_.momentum) return;
    moveBy(drag_.velocity * dt);
    drag_.decay(dt);
    drag_.settle();
    if (outOfBounds().sqrMagnitude() > DraggableCamera_cpp::kInside * DraggableCamera_cpp::kInside) restrict(false);
}

void DraggableCamera::onDisable() {
    drag_.clear();
    spring_.reset();
}

void CameraDragArea::onPointerPress(bool pressed) {
    if (DraggableCamera* cam = draggableCamera.get()) cam->press(pressed);
}

void CameraDragArea::onPointerDrag(Vec2 delta) {
    if (DraggableCamera* cam = draggableCamera.get()) cam->drag(delta);
}

ENGINE_FIELDS(DraggableCamera, rootForBounds, scale, dragEffect)
ENGINE_FIELDS(CameraDragArea, draggableCamera)

}  // namespace engine
