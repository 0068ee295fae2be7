/*
 * Fits an object's box collider to what the UI shows there, a widget's rectangle or a panel's clip
 * region.
 */
#include "engine/widgets/WidgetColliders.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"

namespace engine::widgets {

BoxCollider* fitColliderToWidget(SceneObject& object) {
    const Widget* w = object.getComponent<Widget>();
    if (!w) return nullptr;
    BoxCollider* box = object.getOrAddComponent<BoxCollider>();
    const Rect r = w->localRect();
    // The rectangle starts at its corner, the box at its centre: 100 x 40 with a top-left pivot
    // gives (50, -20).
    box->center = {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f};
    box->size = {r.width, r.height, 0.0f};
    return box;
}

BoxCollider* addColliderFromClip(Panel& panel) {
    BoxCollider* box = panel.object().getOrAddComponent<BoxCollider>();
    // x and y are already the centre here, so nothing is halved.
    const Vec4 r = panel.finalClipRegion();
    box->center = {r.x, r.y, 0.0f};
    box->size = {r.z, r.w, 0.0f};
    return box;
}

}  // namespace engine::widgets
