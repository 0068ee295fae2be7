#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <vector>

// An object of the 2D battle world. It keeps its place three ways in step: in the custom space of a root node
// (x, y on the ground, z the height), relative to the parent node of its own node, and as that node's local
// position (x, y + height, 0), so the height lifts it straight up on the screen. Its draw order follows its ground
// y (lower on the screen draws in front); the views turn that number into real drawing order in UpdateSortOrder.
// World objects can be attached to one another; a parent passes every position change on to its children.
class WorldObject2D : public engine::Component {
    ENGINE_COMPONENT(WorldObject2D, engine::Component)

public:
    // The start of both positions, so that a first position with a y of 0 still counts as a change of y.
    static constexpr float kPosStart = 0.0001f;

    // The world object this one is attached to.
    engine::Ref<WorldObject2D> mParent;
    // Attached children, in order of attachment; a destroyed one stays listed.
    std::vector<engine::Ref<WorldObject2D>> mChildren;
    // Each recalculation of the sort order is applied at once through UpdateSortOrder.
    bool mSyncOrderWithPos = false;
    // The layer offset: a render layer (ERenderLayer) or an event's layer offset.
    std::int32_t mSortOrderOffset = 0;
    // The custom root; unset or destroyed, custom space is world space.
    engine::Ref<engine::Transform> mWorldTransform;

    // The position in custom space (x, y on the ground, z the height).
    const engine::Vec3& Position() const { return mPosIn3D; }
    void Position(const engine::Vec3& pos);
    // The position relative to the parent node of the object's node (x, y on the ground, z the height).
    const engine::Vec3& PositionLocal() const { return mPosIn3DLocal; }
    void PositionLocal(const engine::Vec3& pos);
    // Ground x and y; setting them keeps the height.
    engine::Vec2 Position2D() const { return {mPosIn3D.x, mPosIn3D.y}; }
    void Position2D(const engine::Vec2& pos);
    engine::Vec2 Position2DLocal() const { return {mPosIn3DLocal.x, mPosIn3DLocal.y}; }
    void Position2DLocal(const engine::Vec2& pos);
    // The height alone never changes the sort order.
    float Height() const { return mPosIn3D.z; }
    void Height(float height);
    float HeightLocal() const { return mPosIn3DLocal.z; }
    void HeightLocal(float height);

    std::int32_t CurrentSortOrder() const { return mCurrentSortOrder; }

    // Appends the child (once) and makes this its parent. The child's order changes at its next position change
    // or this object's, so creators attach before they place the child.
    void Attach(WorldObject2D* child);
    // Removes the child from the list when it is there; the child keeps its parent reference.
    void Detach(WorldObject2D* child);
    // The parent moved: the order is worked out again; the child itself is not moved.
    void NotifyPositionChangedFromParent();

protected:
    // The destruction step: detaches from a living parent. A view's own clean-up calls this first.
    void onDestroy() override;
    // Detached and back at the place and order of a new world object, for a copy that is handed out again.
    void ResetPlace();
    // The order was recalculated while mSyncOrderWithPos is on; the base draws nothing itself.
    virtual void UpdateSortOrder() { OnSortOrderChanged(); }
    // Earlier name of UpdateSortOrder, still filled by views written against it.
    virtual void OnSortOrderChanged() {}
    // Called first on every position change, even one that changed nothing.
    virtual void OnPositionChanged() {}

    std::int32_t mCurrentSortOrder = 0;
    engine::Vec3 mPosIn3D{kPosStart, kPosStart, kPosStart};
    engine::Vec3 mPosIn3DLocal{kPosStart, kPosStart, kPosStart};

private:
    // Stores pos as the custom position (isCustom) or the local one, works out the other, places the node,
    // re-sorts when that y changed, and notifies.
    void Place(const engine::Vec3& pos, bool isCustom);
    void PlaceNode();
    void CalculateSortOrder();
    void OnPositionChangedNotify();
    // The object's node's parent node; null when the object has no node or the node is a root.
    engine::Transform* ParentNode() const;

    engine::Vec3 CustomToDefault(const engine::Vec3& p) const { return CustomToDefault(mWorldTransform.get(), p); }
    engine::Vec3 DefaultToCustom(const engine::Vec3& p) const { return DefaultToCustom(mWorldTransform.get(), p); }
    // The root's full point transform (position, rotation, scale) and its inverse; the identity without a root.
    static engine::Vec3 CustomToDefault(const engine::Transform* root, const engine::Vec3& p);
    static engine::Vec3 DefaultToCustom(const engine::Transform* root, const engine::Vec3& p);
};
