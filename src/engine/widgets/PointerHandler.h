#pragma once

#include "engine/core/Math.h"

namespace engine {

class Input;
class SceneObject;

// What a component implements to receive pointer events from the event system. Events go to every component of
// the target object that implements it, in component order; they do not bubble to parents. Inside a handler,
// widgets::eventSystem().currentTouch() describes the touch.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void onPointerPress(bool /*pressed*/) {}
    virtual void onPointerClick() {}
    virtual void onPointerDoubleClick() {}
    virtual void onPointerLongPress() {}
    virtual void onPointerDragStart() {}
    // The screen-pixel movement of this frame.
    virtual void onPointerDrag(Vec2 /*delta*/) {}
    virtual void onPointerDragEnd() {}
    virtual void onPointerDragOver(SceneObject* /*dragged*/) {}
    virtual void onPointerDragOut(SceneObject* /*dragged*/) {}
    virtual void onPointerDrop(SceneObject* /*dragged*/) {}
    // Input focus gained or lost.
    virtual void onPointerSelect(bool /*selected*/) {}
    // Wheel steps; positive scrolls toward the start.
    virtual void onPointerScroll(float /*amount*/) {}
    // To the selected object, in the frames with typed text or a Return, Backspace or Tab key.
    virtual void onKeyboardInput(const Input& /*input*/) {}
};

}  // namespace engine
