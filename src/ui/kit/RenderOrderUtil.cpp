/*
 * Turns a layer value and a height into one sorting order and writes it to renderers or to a
 * panel. The overloads that take a height go through SortingOrderFor, so an object and a panel
 * given the same layer and height get the same number.
 */
#include "ui/kit/RenderOrderUtil.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"

#include <cmath>

namespace {

void SetOrderOn(engine::SceneObject& object, int order) {
    for (engine::Renderer* renderer : object.getComponents<engine::Renderer>()) renderer->sortingOrder = order;
}

}  // namespace

int RenderOrderUtil::SortingOrderFor(ERenderLayer rLayer, float targetY) {
    // The product in single precision, as the field computes it: -0.26 gives floor(-10.4) = -11.
    const float scaled = targetY * 40.0f;
    // The floor is subtracted, so a greater height gives a smaller order: targetY 1.5 gives 60,
    // and the result is the layer value minus 10060.
    return static_cast<int>(rLayer) - static_cast<int>(std::floor(scaled)) - 10000;
}

void RenderOrderUtil::ModifyRenderOrder(engine::SceneObject* gObj, ERenderLayer rLayer, float targetY) {
    ModifyRenderOrder(gObj, SortingOrderFor(rLayer, targetY));
}

void RenderOrderUtil::ModifyRenderOrder(engine::SceneObject* gObj, int sOrder) {
    if (!gObj) return;
    SetOrderOn(*gObj, sOrder);
    for (engine::SceneObject* child : gObj->children()) {
        SetOrderOn(*child, sOrder);
        for (engine::SceneObject* grandchild : child->children()) SetOrderOn(*grandchild, sOrder);
    }
}

void RenderOrderUtil::ModifyRenderOrder(engine::Panel* tPanel, ERenderLayer rLayer, float targetY) {
    if (tPanel) tPanel->setSortingOrder(SortingOrderFor(rLayer, targetY));
}
