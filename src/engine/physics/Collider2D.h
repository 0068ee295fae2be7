#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

// Base of the 2D colliders, used for point queries. They follow their object's world transform projected onto
// x, y (z is ignored).
class Collider2D : public Component {
    ENGINE_COMPONENT(Collider2D, Component)

public:
    bool isTrigger = false;

    bool participates() const;
    // Boundary included.
    virtual bool overlapPoint(Vec2 worldPoint) const = 0;
    // min, max, centre and size in world space (z 0).
    virtual Bounds bounds() const = 0;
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

class PolygonCollider2D : public Collider2D {
    ENGINE_COMPONENT(PolygonCollider2D, Collider2D)

public:
    // In local space; fewer than three points contain nothing.
    std::vector<Vec2> points;

    void setPoints(std::vector<Vec2> p) { points = std::move(p); }
    bool overlapPoint(Vec2 worldPoint) const override;
    Bounds bounds() const override;
    std::vector<Vec2> worldPoints() const;
};

namespace physics2d {

constexpr int kAllLayers = -1;

// Every participating 2D collider on an object in the mask that contains the point, in creation order.
std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask = kAllLayers);
// The first of overlapPointAll when `direction` is zero (the only use the game makes of it); a 2D ray along a
// direction is not supported and finds nothing.
Collider2D* raycast(Vec2 point, Vec2 direction, int layerMask = kAllLayers);

}  // namespace physics2d
}  // namespace engine
