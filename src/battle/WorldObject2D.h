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
    // The position in the battle's 2D world space (x, y, depth).
    const engine::Vec3& Position() const { return mPositionLocal; }
    // Added to the order the position gives.
    int mSortOrderOffset = 0;
    // The parent moved: the order is worked out again.
    void NotifyPositionChangedFromParent() { PositionLocal(mPositionLocal); }

protected:
    // Hook for the derived views: the order has changed.
    virtual void OnSortOrderChanged() {}

    engine::Vec3 mPositionLocal;
    int mSortOrder = 0;
};
