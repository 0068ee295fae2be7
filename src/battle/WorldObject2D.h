#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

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

    // ---- what effect objects use of a world object (battle/view/EffectItem.cpp) ----
    // When true, each new order is handed to UpdateSortOrder at once.
    bool mSyncOrderWithPos = false;
    // The node whose space Position is measured in; none: the scene's space.
    engine::Ref<engine::Transform> mWorldTransform;
    int CurrentSortOrder() const { return mSortOrder; }
    // Attaches a child world object, which then sorts with this one; twice is once.
    void Attach(WorldObject2D* child) {
        if (child == nullptr || child->mParent.get() == this) return;
        child->mParent = engine::Ref<WorldObject2D>(this);
    }
    engine::Vec2 Position2DLocal() const { return {mPositionLocal.x, mPositionLocal.y}; }
    void Position2DLocal(const engine::Vec2& pos) { PositionLocal({pos.x, pos.y, mPositionLocal.z}); }
    float HeightLocal() const { return mPositionLocal.z; }
    void HeightLocal(float height) { PositionLocal({mPositionLocal.x, mPositionLocal.y, height}); }
    // Applies the current order to what the object draws.
    virtual void UpdateSortOrder() {}
    engine::Ref<WorldObject2D> mParent;

protected:
    // Hook for the derived views: the order has changed.
    virtual void OnSortOrderChanged() {}

    engine::Vec3 mPositionLocal;
    int mSortOrder = 0;
};
