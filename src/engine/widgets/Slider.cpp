/*
 * Turns presses and drags into a value through one shared step, followTouch.
 */
#include "engine/widgets/Slider.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void Slider::followTouch() {
    // When no touch position is found, the value stays.
    if (Vec3 at; touchOnBackground(at)) setValueFromWorld(at);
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
