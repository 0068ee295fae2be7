#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <span>
#include <vector>

namespace engine {

// Base of the 2D colliders, used for point queries. They follow their object's world transform projected onto
// x, y (z is ignored). Every collider is listed in a registry from its creation to its destruction, so that a
// query looks at the colliders and not at the whole scene.
class Collider2D : public Component {
    ENGINE_COMPONENT(Collider2D, Component)

public:
    bool isTrigger = false;

    ~Collider2D() override;

    bool participates() const;
    // Boundary included.
    virtual bool overlapPoint(Vec2 worldPoint) const = 0;
    // min, max, centre and size in world space (z 0).
    virtual Bounds bounds() const = 0;

protected:
    void awake() override;
    void onDestroy() override;
};

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D, Collider2D)

public:
    Vec2 size{1.0f, 1.0f};
    Vec2 offset;

    bool overlapPoint(Vec2 worldPoint) const override;
    Bounds bounds() const override;
    std::vector<Vec2> worldPoints() const;
};

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D, Collider2D)

public:
    float radius = 0.5f;
    Vec2 offset;

    bool overlapPoint(Vec2 worldPoint) const override;
    Bounds bounds() const override;
    Vec2 worldCenter() const;
    // The radius scaled by the larger of the object's x and y scales.
    float worldRadius() const;
};

// A self-crossing outline contains a point by the even-odd rule: a point is inside when a ray from it crosses the
// outline an odd number of times (the middle of a figure eight's crossing is outside). Points on an edge are in.
class PolygonCollider2D : public Collider2D {
    ENGINE_COMPONENT(PolygonCollider2D, Collider2D)

public:
    // In local space; fewer than three points contain nothing.
    std::vector<Vec2> points;

    void setPoints(std::vector<Vec2> p) { points = std::move(p); }
    // From a flat x0, y0, x1, y1, ... array through an affine map (z 0 in, x and y out), reusing the storage.
    // An odd trailing value is ignored.
    void setPoints(std::span<const float> xy, const Mat4& map);
    bool overlapPoint(Vec2 worldPoint) const override;
    Bounds bounds() const override;
    std::vector<Vec2> worldPoints() const;
};

namespace physics2d {

using engine::kAllLayers;

// Every participating 2D collider on an object in the mask that contains the point, in creation order. The
// mask may be a camera's culling mask (all 32 bits).
std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask = kAllLayers);
// The same into the caller's buffer (cleared first); it allocates only when the buffer must grow.
void overlapPointAll(Vec2 point, std::vector<Collider2D*>& out, int layerMask = kAllLayers);
// Colliders alive now, for tests and diagnostics.
std::size_t colliderCount();
// The first of overlapPointAll when `direction` is zero (the only use the game makes of it); a 2D ray along a
// direction is not supported and finds nothing.
Collider2D* raycast(Vec2 point, Vec2 direction, int layerMask = kAllLayers);

}  // namespace physics2d
}  // namespace engine
