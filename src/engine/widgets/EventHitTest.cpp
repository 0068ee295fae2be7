// Which collider a touch reaches: the event cameras' rays, ranked the way the widgets are drawn.

#include "engine/core/ScratchClaim.h"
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
// Written into `out`, whose room is kept: the hover tests every frame while a finger is held.
void eventCameras(std::vector<EventView>& out) {
    out.clear();
    for (Camera* c : render::cameras().all()) {
        if (!c->isActiveAndEnabled()) continue;
        const EventCamera* marker = c->object().getComponent<EventCamera>();
        if (!marker || !marker->isActiveAndEnabled()) continue;
        out.push_back({c, marker->ui});
    }
    // Depth and creation order rank every pair, so a plain sort gives the one order there is, without the buffer
    // a stable sort takes.
    std::sort(out.begin(), out.end(), [](const EventView& a, const EventView& b) {
        if (a.camera->depth != b.camera->depth) return a.camera->depth > b.camera->depth;
        return a.camera->creationIndex() > b.camera->creationIndex();
    });
}

// The lists of the test in progress, kept between tests; a test from inside another gets lists of its own.
struct HitTestLists {
    std::vector<EventView> cameras;
    std::vector<physics::Hit> hits;
};
thread_local HitTestLists t_lists;
thread_local bool t_listsBusy = false;

}  // namespace

std::optional<PointerHit> EventSystem::hitTest(Vec2 screen) const {
    ScratchClaim<HitTestLists> claim(t_lists, t_listsBusy);
    HitTestLists& lists = claim.get();
    eventCameras(lists.cameras);
    std::vector<physics::Hit>& hits = lists.hits;
    for (const EventView& view : lists.cameras) {
        Camera& cam = *view.camera;
        const Rect pixels = cam.pixelRect();
        if (screen.x < pixels.xMin() || screen.x > pixels.xMax() || screen.y < pixels.yMin() ||
            screen.y > pixels.yMax()) {
            continue;
        }
        const Ray ray = cam.screenPointToRay({screen.x, screen.y, 0.0f});
        const float reach = std::max(0.0f, cam.farClip - cam.nearClip);
        physics::raycastAll(ray, hits, reach, static_cast<int>(cam.cullingMask));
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
