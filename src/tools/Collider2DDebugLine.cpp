/*
 * Draws the collider's bounding box with five cyan lines at each physics step: one diagonal and
 * the four edges. The box is the axis-aligned bounds, so a rotated or round shape is shown by its
 * enclosing rectangle.
 */
#include "tools/Collider2DDebugLine.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Overlay.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void Collider2DDebugLine::awake() {
    const int ui = engine::scene::layerFromName("UI");
    // A negative result means there is no such layer, and the object then keeps its own.
    if (ui >= 0) object().setLayer(ui);
}

void Collider2DDebugLine::fixedUpdate() {
    const engine::Color cyan(0, 1, 1, 1);
    // The bounds are read afresh for every line, as a collider moved by another step's callback would be.
    auto corners = [this](engine::Vec3& low, engine::Vec3& high) {
        const engine::Collider2D* collider = object().getComponent<engine::Collider2D>();
        if (!collider) return false;
        const engine::Bounds b = collider->bounds();
        low = b.min();
        high = b.max();
        return true;
    };
    engine::Vec3 l, h;
    // Only this first read ends the step; a later one that fails leaves the previous corners in
    // place.
    if (!corners(l, h)) return;
    engine::render::debugLine(l, h, cyan);
    corners(l, h);
    engine::render::debugLine(l, {l.x, h.y, l.z}, cyan);
    corners(l, h);
    engine::render::debugLine({l.x, h.y, l.z}, h, cyan);
    corners(l, h);
    engine::render::debugLine(h, {h.x, l.y, h.z}, cyan);
    corners(l, h);
    engine::render::debugLine({h.x, l.y, h.z}, l, cyan);
}
