/*
 * Finds scene objects by slash-separated paths and works out whether a touch would press one.
 * findPath() walks the names level by level and can say what it found instead. pressPoint() puts
 * an object through its checks in order, from active through collider, visibility and camera to
 * the hit test, and stops at the first that fails, so the result names the first obstacle. The
 * camera chosen by eventCameraFor() turns the collider's middle into the screen point that is
 * tested.
 */
#include "engine/widgets/UiReach.h"

#include "engine/devgui/Gui.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/Widget.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine::widgets {

std::vector<SceneObject*> sceneRoots() {
    std::vector<SceneObject*> out;
    for (Scene* s : scene::scenes().loaded()) {
        // Roots keep the order of the loaded scenes, so of two roots with the same name findPath()
        // takes the one from the earlier scene.
        for (SceneObject* r : s->roots()) out.push_back(r);
    }
    return out;
}

namespace uireach {

std::string listNames(const std::vector<SceneObject*>& objects) {
    std::string out;
    for (const SceneObject* o : objects) out += (out.empty() ? "" : ", ") + o->name();
    return out.empty() ? "(none)" : out;
}

}  // namespace uireach

SceneObject* findPath(std::string_view path, SceneObject* root, std::string* miss) {
    std::vector<SceneObject*> level = root ? root->children() : sceneRoots();
    SceneObject* at = root;
    bool any = false;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
        // Empty parts are skipped, so "/A//B/" means the same as "A/B".
        if (part.empty()) continue;
        any = true;
        // The first child with the name is taken and the search does not back up: with two objects
        // named A, of which only the second holds B, "A/B" is not found.
        const auto it =
            std::find_if(level.begin(), level.end(), [&](const SceneObject* o) { return o->name() == part; });
        if (it == level.end()) {
            if (miss) *miss = "no \"" + std::string(part) + "\"; found there: " + uireach::listNames(level);
            return nullptr;
        }
        at = *it;
        level = at->children();
    }
    // With a root, an empty path returns the root itself; without one the result is null.
    if (!any && !root && miss) *miss = "an empty path needs a root";
    return at;
}

std::string_view reachName(Reach reach) {
    switch (reach) {
        case Reach::Pressable: return "pressable";
        case Reach::Inactive: return "not shown";
        case Reach::NoCollider: return "without an enabled collider";
        case Reach::Invisible: return "invisible";
        case Reach::NoCamera: return "seen by no event camera";
        case Reach::Covered: return "covered";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

Camera* eventCameraFor(const SceneObject& o) {
    Camera* best = nullptr;
    for (Camera* c : render::cameras().all()) {
        if (!c->isActiveAndEnabled() || !c->seesLayer(o.layer())) continue;
        const EventCamera* e = c->object().getComponent<EventCamera>();
        if (!e || !e->isActiveAndEnabled()) continue;
        // The greatest depth wins, and of equal depths the first camera listed.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

Camera* eventCameraFor(const SceneObject& o, const Vec3& world) {
    Camera* best = nullptr;
    for (Camera* c : render::cameras().all()) {
        if (!c->isActiveAndEnabled() || !c->seesLayer(o.layer())) continue;
        const EventCamera* e = c->object().getComponent<EventCamera>();
        if (!e || !e->isActiveAndEnabled()) continue;
        const Vec3 s = c->worldToScreenPoint(world);
        const Rect r = c->pixelRect();
        // A camera counts only if the point falls in its pixel rectangle, edges included, so a
        // deeper-ranked camera that shows another part of the screen does not hide a suitable
        // lower one.
        if (s.x < r.x || s.y < r.y || s.x > r.x + r.width || s.y > r.y + r.height) continue;
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

PressPoint pressPoint(SceneObject& object) {
    PressPoint out;
    if (!object.activeInHierarchy()) return out;
    const BoxCollider* box = object.getComponent<BoxCollider>();
    // A box is preferred because its centre gives the point to press; with another collider the
    // object's own origin is used.
    const Collider* collider = box ? box : object.getComponent<Collider>();
    if (!collider || !collider->isActiveAndEnabled()) {
        out.reach = Reach::NoCollider;
        return out;
    }
    const Vec3 world = object.transform().transformPoint(box ? box->center : Vec3{});
    if (const Widget* w = object.getComponent<Widget>();
        w && (!w->enabled() || w->effectiveAlpha() <= 0.0f || !Panel::isInsideClipping(object, world))) {
        out.reach = Reach::Invisible;
        return out;
    }
    const Camera* cam = eventCameraFor(object, world);
    if (!cam) {
        out.reach = Reach::NoCamera;
        return out;
    }
    const Vec3 s = cam->worldToScreenPoint(world);
    out.screen = {s.x, s.y};
    const std::optional<PointerHit> hit = eventSystem().hitTest(out.screen);
    out.receiver = hit ? hit->object : nullptr;
    // The hit must be this very object: a child that receives the touch instead, or no hit at all,
    // counts as covered.
    out.reach = out.receiver == &object ? Reach::Pressable : Reach::Covered;
    if (out.reach == Reach::Pressable && devgui::coversPoint(out.screen)) {
        // A developer control lies over the middle: a person presses the part of the widget that still shows.
        out.reach = Reach::Covered;
        out.receiver = nullptr;
        // Only a box has a size here to search for another point.
        if (!box) return out;
        // The fractions run across the box from its centre: for a 100 by 40 box, 0.2 and 0.8 are
        // 30 to either side and 12 below or above. The first try is 12 above the middle.
        for (const float fy : {0.8f, 0.2f, 0.5f}) {
            for (const float fx : {0.5f, 0.2f, 0.8f}) {
                const Vec3 local{box->center.x + box->size.x * (fx - 0.5f), box->center.y + box->size.y * (fy - 0.5f),
                                 box->center.z};
                const Vec3 p = cam->worldToScreenPoint(object.transform().transformPoint(local));
                const Vec2 at{p.x, p.y};
                if (devgui::coversPoint(at)) continue;
                // Being clear of the developer controls is not enough, as another object may
                // receive the touch at this point.
                const std::optional<PointerHit> there = eventSystem().hitTest(at);
                if (!there || there->object != &object) continue;
                out.screen = at;
                out.receiver = &object;
                out.reach = Reach::Pressable;
                return out;
            }
        }
    }
    // If no point was free, the object stays covered with a null receiver, and out.screen is still
    // the middle.
    return out;
}

}  // namespace engine::widgets
