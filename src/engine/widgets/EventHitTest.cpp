// Which collider a touch reaches: the event cameras' rays, ranked the way the widgets are drawn.

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"

#include <algorithm>

namespace engine::widgets {

namespace {

struct EventView {
    Camera* camera;
    bool ui;
};

// Enabled event cameras on active objects, highest depth first; of equal depth the later one is drawn on top.
std::vector<EventView> eventCameras() {
    std::vector<EventView> out;
    for (Camera* c : render::cameras().all()) {
        if (!c->isActiveAndEnabled()) continue;
        const EventCamera* marker = c->object().getComponent<EventCamera>();
        if (!marker || !marker->isActiveAndEnabled()) continue;
        out.push_back({c, marker->ui});
    }
    std::stable_sort(out.begin(), out.end(), [](const EventView& a, const EventView& b) {
        if (a.camera->depth != b.camera->depth) return a.camera->depth > b.camera->depth;
        return a.camera->creationIndex() > b.camera->creationIndex();
    });
    return out;
}

}  // namespace

std::optional<PointerHit> EventSystem::hitTest(Vec2 screen) const {
    for (const EventView& view : eventCameras()) {
        Camera& cam = *view.camera;
        const Rect pixels = cam.pixelRect();
        if (screen.x < pixels.xMin() || screen.x > pixels.xMax() || screen.y < pixels.yMin() ||
            screen.y > pixels.yMax()) {
            continue;
        }
        const Ray ray = cam.screenPointToRay({screen.x, screen.y, 0.0f});
        const float reach = std::max(0.0f, cam.farClip - cam.nearClip);
        std::vector<physics::Hit> hits = physics::raycastAll(ray, reach, static_cast<int>(cam.cullingMask));
        std::erase_if(hits, [](const physics::Hit& h) { return !Panel::isInsideClipping(*h.object, h.point); });
        if (hits.empty()) continue;
        if (!view.ui) return PointerHit{hits.front().object, hits.front(), &cam};
        // What is drawn on top takes the touch; colliders without a panel above them rank below all others, by
        // distance (the order raycastAll gives).
        const physics::Hit* best = nullptr;
        std::optional<UIKey> bestKey;
        for (const physics::Hit& h : hits) {
            const std::optional<UIKey> key = uiKey(*h.object);
            if (!best || (key && (!bestKey || *bestKey < *key))) {
                best = &h;
                bestKey = key;
            }
        }
        return PointerHit{best->object, *best, &cam};
    }
    return std::nullopt;
}

}  // namespace engine::widgets
