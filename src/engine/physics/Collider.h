#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

namespace physics {
struct OrientedBox;
class TriggerSystem;
}  // namespace physics

// Base of the 3D colliders, which serve trigger contacts and every ray cast (widget colliders are flat boxes).
// Its enabled flag is the component's: a disabled collider is neither hit nor touched.
class Collider : public Component {
    ENGINE_COMPONENT(Collider, Component)

public:
    bool isTrigger = false;

    // Whether ray casts and contacts see it now: enabled, on an object active in the hierarchy and not being
    // destroyed.
    bool participates() const;

    // The distance along `ray` (normalised direction) where it enters the collider, 0 when it starts inside;
    // nothing when it misses or the collider is degenerate (a zero scale).
    virtual std::optional<float> intersect(const Ray& ray) const = 0;
    // World-space bounds that enclose the collider.
    virtual Bounds bounds() const = 0;
    // The collider as a box in world space, for trigger contacts; false for a shape that makes none.
    virtual bool orientedBox(physics::OrientedBox&) const { return false; }

    Collider() = default;
    // A copy is a new collider: it has no contacts and no previous position.
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}
    Collider& operator=(const Collider& other) {
        isTrigger = other.isTrigger;
        return *this;
    }

protected:
    // Joins the trigger contacts of the running engine; switching off forgets the collider's pairs.
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

    // The shape's own fields (a box's centre and size), which the contacts compare between steps to tell a
    // collider that was changed in place: they are plain fields that nothing is told about.
    using ShapeFields = std::array<float, 6>;
    virtual ShapeFields shapeFields() const { return {}; }

private:
    friend class physics::TriggerSystem;

    Vec3 lastCenter_;
    std::size_t registryIndex_ = 0;
    std::uint32_t contactEpoch_ = 0;
    bool hasLastCenter_ = false;
    bool registered_ = false;
};

// A box of `size` around `center`, both in the object's local space, so that it turns, scales and mirrors with
// the object's world transform. A zero size component makes a flat box that is hit on its face.
class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, Collider)

public:
    Vec3 center;
    Vec3 size{1.0f, 1.0f, 1.0f};

    std::optional<float> intersect(const Ray& ray) const override;
    Bounds bounds() const override;
    bool orientedBox(physics::OrientedBox& out) const override;
    // The eight corners in world space.
    std::array<Vec3, 8> worldCorners() const;

protected:
    ShapeFields shapeFields() const override { return {center.x, center.y, center.z, size.x, size.y, size.z}; }
};

}  // namespace engine
