/*
 * Moves a scroll view's panel so that a chosen child sits at the middle of its clip region.
 * recenter picks the nearest active child and hands it to centerOn, which turns the offset into a
 * panel move and starts a spring.
 */
#include "engine/widgets/CenterOnChild.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpringPanel.h"

#include <limits>

namespace engine {

namespace {

Vec3 viewCentre(const Panel& panel) {
    const Vec4 r = panel.finalClipRegion();
    return {r.x, r.y, 0.0f};
}

}  // namespace

ScrollView* CenterOnChild::view() {
    // Searches from the parent upwards and registers with the view it finds; the cached result
    // keeps later calls from registering again.
    if (!view_ && attached() && object().parent()) {
        if (ScrollView* sv = object().parent()->getComponentInParent<ScrollView>()) {
            view_ = sv;
            sv->centerers_.emplace_back(this);
        }
    }
    return view_.get();
}

void CenterOnChild::start() { view(); }

void CenterOnChild::centerOn(SceneObject& child) {
    ScrollView* sv = view();
    Panel* panel = sv ? sv->panel() : nullptr;
    if (!panel) return;
    const Transform& pt = panel->transform();
    const Vec3 inPanel = pt.inverseTransformPoint(child.transform().position());
    const Vec3 d = viewCentre(*panel) - inPanel;
    const Vec3 s = pt.localScale();
    // The offset is in panel space, so scale and rotation bring it into the space of
    // localPosition: a child 300 right of centre in an unrotated panel at scale 0.5 gives -150
    // before constrain.
    const Vec3 move = sv->constrain(pt.localRotation() * Vec3{d.x * s.x, d.y * s.y, 0.0f});
    sv->drag_.stop();
    centered_ = &child;
    // The callback holds a Ref and checks it, as this component may be gone when the spring ends.
    Ref<CenterOnChild> self(this);
    SpringPanel::begin(panel->object(), pt.localPosition() + move, springStrength, [self] {
        CenterOnChild* c = self.get();
        if (c && c->onFinished) c->onFinished();
    });
    if (onCenter) onCenter(&child);
}

bool CenterOnChild::recenter() {
    ScrollView* sv = view();
    Panel* panel = sv ? sv->panel() : nullptr;
    if (!panel) return false;
    const Transform& pt = panel->transform();
    const Vec3 centre = viewCentre(*panel);
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (SceneObject* c : object().children()) {
        if (!c->activeInHierarchy()) continue;
        const Vec3 d = sv->constrain(pt.inverseTransformPoint(c->transform().position()) - centre);
        const float dist = d.sqrMagnitude();
        // The strict comparison keeps the earlier child on a tie.
        if (dist < bestDistance) {
            bestDistance = dist;
            best = c;
        }
    }
    if (!best) return false;
    centerOn(*best);
    return true;
}

ENGINE_FIELDS(CenterOnChild, springStrength)

}  // namespace engine
