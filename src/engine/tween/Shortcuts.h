#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <memory>

namespace engine {
class Transform;
namespace render {
class Material;
}
}  // namespace engine

// Tweens of the values the game moves most, each tagged with its target so that it ends silently when the target
// goes. The start is read when the tween starts running, after its delay.
namespace engine::tween {

// The local position, on the default ease.
Tween localMove(Transform& transform, const Vec3& end, float seconds);

// One jump arc to `end`: x and z move linearly, y rises by `power` above where it started (out-sine) in the first
// half and falls to end.y (in-sine) in the second.
Sequence localJump(Transform& transform, const Vec3& end, float power, float seconds);

// The uniform local scale (x, y, z all set to the value), from the x scale.
Tween localScale(Transform& transform, float end, float seconds);

// The alpha of the material's main colour ("_Color"); red, green and blue are read afresh at each step. Ends
// silently once nobody else holds the material.
Tween fadeAlpha(const std::shared_ptr<render::Material>& material, float end, float seconds);

}  // namespace engine::tween
