#include "engine/widgets/Slider.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/EventSystem.h"

#include <cmath>

namespace engine {

void Slider::followTouch() {
    const widgets::TouchInfo* touch = widgets::eventSystem().currentTouch();
    Camera* cam = touch ? touch->camera.get() : nullptr;
    const Widget* bg = background.get() ? background.get() : foreground.get();
    if (!cam || !bg) return;
    // Where the touch's ray meets the background's plane.
    const Ray ray = cam->screenPointToRay({touch->position.x, touch->position.y, 0.0f});
    const Vec3 normal = bg->transform().forward();
    const float facing = Vec3::dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-8f) return;
    const float t = Vec3::dot(bg->transform().position() - ray.origin, normal) / facing;
    setValueFromWorld(ray.getPoint(t));
}

void Slider::onPointerPress(bool pressed) {
    if (pressed) {
        followTouch();
    } else if (onDragFinished) {
        onDragFinished();
    }
}

void Slider::onPointerDrag(Vec2) { followTouch(); }

}  // namespace engine
