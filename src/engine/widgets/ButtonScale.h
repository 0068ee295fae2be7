#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

#include <cstdint>

namespace engine {

class Transform;

// Scales a target while a touch holds the object (pressed) and back when it lets go or slides off, over
// `duration` seconds of real time. Layout keys: target (the object's own transform when empty), duration, hover,
// pressed.
class ButtonScale : public Component, public PointerHandler {
    ENGINE_COMPONENT(ButtonScale, Component)

public:
    Ref<Transform> target;
    float duration = 0.2f;
    Vec3 hover{1.1f, 1.1f, 1.1f};
    Vec3 pressed{0.95f, 0.95f, 0.95f};

    void awake() override;
    void update() override;
    void onDisable() override;

    void onPointerPress(bool down) override;
    void onPointerDragOver(SceneObject* dragged) override;
    void onPointerDragOut(SceneObject* dragged) override;

private:
    Transform* targetTransform();
    void scaleTo(const Vec3& factor);

    Vec3 base_{1.0f, 1.0f, 1.0f};
    bool initialised_ = false;
    Vec3 from_;
    Vec3 to_;
    std::int64_t startMicros_ = 0;
    bool running_ = false;
};

}  // namespace engine
