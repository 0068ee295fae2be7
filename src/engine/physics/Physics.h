#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"

#include <limits>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class SceneObject;

namespace physics {

// One ray-cast hit. The pointers stay valid until the next destroy flush.
struct Hit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Vec3 point;
    float distance = 0.0f;
};

using engine::kAllLayers;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The nearest hit of the colliders that participate (enabled, active) on objects whose layer is in `layerMask`,
// within `maxDistance` along the ray. Hits closer together than 1e-6 go to the collider whose object comes later
// in pre-order (it is the one drawn on top).
std::optional<Hit> raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
// Every hit, nearest first, ties as above.
std::vector<Hit> raycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
// The same hits written into `out` (emptied first), whose room is kept: a caster that runs every frame (the
// pointer's hover while a finger is held) allocates nothing once the room has grown to the most hits it has seen.
void raycastAll(const Ray& ray, std::vector<Hit>& out, float maxDistance = kInfinity, int layerMask = kAllLayers);
}  // namespace physics
}  // namespace engine
