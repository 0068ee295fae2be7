#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Camera;
class SceneObject;

// The root of the 2D UI: its scale is 2 / activeHeight, so one local unit below it is one design pixel, and its
// camera (orthographic size 1) sees activeHeight design pixels from the bottom of the screen to the top.
// Layout field: "activeHeight".
class UIRoot : public Component {
    ENGINE_COMPONENT(UIRoot, Component)

public:
    static constexpr const char* kRootName = "UI Root (2D)";
    static constexpr const char* kCameraName = "Camera";

    int activeHeight() const { return activeHeight_; }
    // Values below 1 are refused with a warning.
    void setActiveHeight(int height);
    // Design units per screen pixel: activeHeight / screen height.
    float pixelSizeAdjustment() const;

    // The first UIRoot on an active object, or null.
    static UIRoot* find();
    // The object "UI Root (2D)" on the UI layer with a UIRoot (design height from the project settings) and its
    // child "Camera": an orthographic camera of size 1 that sees the UI layer, marked as an event camera.
    static SceneObject* create();
    // The camera below this root, or null.
    Camera* camera() const;

private:
    void awake() override;
    void apply();
    void fieldsChanged();

    int activeHeight_ = 1280;
};

// Marks a camera that delivers pointer events to the colliders in its culling mask. Event cameras are tried in
// descending camera depth. Layout field: "ui" (true: hits ranked by UI key; false: nearest hit wins).
class EventCamera : public Component {
    ENGINE_COMPONENT(EventCamera, Component)

public:
    bool ui = true;

    // The camera on the same object, or null.
    Camera* camera() const;
};

namespace widgets {
// activeHeight of the first UI root / screen height; with no root, the design height of the project settings.
float pixelSizeAdjustment();
}  // namespace widgets

}  // namespace engine
