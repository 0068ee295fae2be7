/*
 * Stores a world object's position, moves its transform when attached, and derives the drawing
 * order from its height.
 */
#include "battle/WorldObject2D.h"

#include "engine/scene/SceneObject.h"

#include <cmath>

void WorldObject2D::PositionLocal(const engine::Vec3& pos) {
    mPositionLocal = pos;
    if (attached()) transform().setLocalPosition(pos);
    const float order = std::round(pos.y * kOrderPerUnit);
    // A height of 90 gives -90 plus the offset; a non-finite or huge order counts as 0, since
    // casting it to int could be undefined.
    mSortOrder = (std::isfinite(order) && std::fabs(order) < 1.0e6f ? static_cast<int>(order) : 0) + mSortOrderOffset;
    OnSortOrderChanged();
    if (mSyncOrderWithPos) UpdateSortOrder();
}
