#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

class UI_SensorArea;

// The hit test both figure kinds share: the engine's point query on the "UI" layer, keeping only the sensor areas
// of one figure's object tree, where a strictly higher priority wins (so the first listed of equal ones stays).
namespace SensorHit {

// The best area id under the world point, or -1. `hits` is the caller's buffer, kept between calls.
std::int32_t Best(const engine::SceneObject& figure, engine::Vec2 worldPoint, std::vector<engine::Collider2D*>& hits);
// The world bounds of an area's polygon; empty for none.
engine::Bounds BoundsOf(const UI_SensorArea* area);

}  // namespace SensorHit
