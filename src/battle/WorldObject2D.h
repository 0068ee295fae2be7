#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// An object of the 2D battle world: placed in its world space, drawn in front of what stands higher.
class WorldObject2D : public engine::Component {
    ENGINE_COMPONENT(WorldObject2D, engine::Component)

public:
    // Sorting order per world unit of height: lower on screen is drawn later.
    static constexpr float kOrderPerUnit = -1.0f;

    const engine::Vec3& PositionLocal() const { return mPositionLocal; }
    // Places the object at a position of its world space and recalculates its drawing order.
    void PositionLocal(const engine::Vec3& pos);

    // The drawing order that PositionLocal gave it.
    int SortOrder() const { return mSortOrder; }

protected:
    // Hook for the derived views: the order has changed.
    virtual void OnSortOrderChanged() {}

    engine::Vec3 mPositionLocal;
    int mSortOrder = 0;
};
