#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/ScrollView.h"

#include <cstdint>
#include <optional>

namespace engine {

class Camera;

// Lets the player drag the view of the camera on its object: the presses and drags of colliders with a
// CameraDragArea move the camera against the finger, so that what it shows follows the finger. The view is kept
// within the world bounds of the active widgets below rootForBounds (none: anywhere): content at least as large
// as the view on an axis keeps the view inside it; smaller content puts the view's left and top edges on the
// content's. Drag deltas are screen pixels, turned into world units through the camera; scale multiplies them
// per axis (0 locks an axis).
//
// Motion is widget motion (real time, no time scale), as a scroll view's: while dragging, velocity
// v = 0.5·v + 0.5·d/dt; after a release with momentum the camera moves by v·dt each frame and v decays by e^(−9·dt)
// until |v| < 1 unit/s or the view leaves its bounds. Out of bounds a spring of strength 13 brings it back
// (dragEffect none: at once), and dragging moves it at half rate meanwhile. The bounds are measured when a press
// begins and kept until the next one.
// Layout keys: rootForBounds, scale, dragEffect.
class DraggableCamera : public Component {
    ENGINE_COMPONENT(DraggableCamera, Component)

public:
    static constexpr float kRestrictStrength = 13.0f;
    static constexpr float kMomentumDecay = DragMomentum::kDecay;

    Ref<SceneObject> rootForBounds;
    Vec2 scale{1.0f, 1.0f};
    DragEffect dragEffect = DragEffect::MomentumAndSpring;

    void press(bool down);
    void drag(Vec2 screenDelta);
    // Measures the bounds again and brings the view inside them, at once or by the spring; false when it was
    // inside already.
    bool constrainToBounds(bool immediately);

    bool isDragging() const { return drag_.dragging; }
    bool isMoving() const { return drag_.momentum || spring_.has_value(); }
    const Vec3& velocity() const { return drag_.velocity; }

private:
    void update() override;
    void onDisable() override;

    Camera* camera() const;
    void measureBounds();
    // The world displacement that brings the view inside the measured bounds.
    Vec3 outOfBounds() const;
    void moveBy(const Vec3& world);
    bool restrict(bool immediately);

    DragMomentum drag_;
    std::optional<Vec3> spring_;  // the world position the spring pulls to
    std::optional<Bounds> bounds_;
};

// Passes the presses and drags of its object's collider on to a draggable camera. Layout key: draggableCamera.
class CameraDragArea : public Component, public PointerHandler {
    ENGINE_COMPONENT(CameraDragArea, Component)

public:
    Ref<DraggableCamera> draggableCamera;

    void onPointerPress(bool pressed) override;
    void onPointerDrag(Vec2 delta) override;
};

}  // namespace engine
