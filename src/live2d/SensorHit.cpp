/*
 * Finds which touch area of one figure lies under a world point, and the bounds of an area. Best
 * queries the whole "UI" layer, drops colliders outside the figure's tree with IsUnder, and keeps
 * the highest priority. It holds no state but the layer mask, worked out on the first call.
 */
#include "live2d/SensorHit.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "live2d/UI_SensorArea.h"

namespace SensorHit {

namespace {

bool IsUnder(const engine::SceneObject* object, const engine::SceneObject& root) {
    for (; object; object = object->parent()) {
        if (object == &root) return true;
    }
    return false;
}

}  // namespace

std::int32_t Best(const engine::SceneObject& figure, engine::Vec2 worldPoint, std::vector<engine::Collider2D*>& hits) {
    static const int uiMask = [] {
        const int layer = engine::scene::layerFromName("UI");
        // Layer 5 gives the mask 32; an unknown layer gives 0, as shifting by a negative count is
        // undefined.
        return layer < 0 ? 0 : 1 << layer;
    }();
    engine::physics2d::overlapPointAll(worldPoint, hits, uiMask);
    std::int32_t bestArea = -1;
    // Starting at -1 means that an area needs a priority of 0 or more to be chosen.
    std::int32_t bestPriority = -1;
    for (engine::Collider2D* collider : hits) {
        const engine::SceneObject& owner = collider->object();
        if (!IsUnder(&owner, figure)) continue;
        const auto* area = owner.getComponent<UI_SensorArea>();
        if (!area) continue;
        if (area->priority > bestPriority) {
            bestArea = area->areaIdx;
            bestPriority = area->priority;
        }
    }
    return bestArea;
}

engine::Bounds BoundsOf(const UI_SensorArea* area) {
    if (!area) return {};
    const auto* collider = area->object().getComponent<engine::PolygonCollider2D>();
    return collider ? collider->bounds() : engine::Bounds{};
}

}  // namespace SensorHit
