/*
 * Keeps an object's position in two frames at once, mPosIn3D and the parent-relative
 * mPosIn3DLocal, and derives its node's place and sort order from them. The setters go through
 * Place, which stores the given frame, converts to the other, moves the node, refreshes the order
 * if y changed and then notifies the attached children. x and y are the ground position and z is
 * the height, which only shifts the node along y.
 */
#include "present/WorldObject2D.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace WorldObject2D_cpp {

constexpr std::int64_t kOrderPerUnit = 40;
constexpr std::int64_t kUnattachedBase = -10000;
constexpr std::int64_t kLowestOrder = -25000;
constexpr std::int32_t kAttachedRaise = 40;

// floor(y * 40) in single precision, as a whole number kept far inside 32 bits: a position gone to infinity or
// NaN must not turn into an undefined conversion.
std::int64_t FloorOfScaled(float y) {
    const float scaled = y * static_cast<float>(kOrderPerUnit);
    if (std::isnan(scaled)) return 0;
    // An infinite y ends at plus or minus 1e12, which fits 64 bits; CalculateSortOrder then brings
    // the sum into the 32-bit range.
    constexpr double kBound = 1.0e12;
    return static_cast<std::int64_t>(std::clamp(std::floor(static_cast<double>(scaled)), -kBound, kBound));
}

}  // namespace WorldObject2D_cpp

void WorldObject2D::Position(const engine::Vec3& pos) { Place(pos, true); }
void WorldObject2D::Position2D(const engine::Vec2& pos) { Place({pos.x, pos.y, mPosIn3D.z}, true); }
void WorldObject2D::Height(float height) { Place({mPosIn3D.x, mPosIn3D.y, height}, true); }
void WorldObject2D::PositionLocal(const engine::Vec3& pos) { Place(pos, false); }
void WorldObject2D::Position2DLocal(const engine::Vec2& pos) { Place({pos.x, pos.y, mPosIn3DLocal.z}, false); }
void WorldObject2D::HeightLocal(float height) { Place({mPosIn3DLocal.x, mPosIn3DLocal.y, height}, false); }

void WorldObject2D::Place(const engine::Vec3& pos, bool isCustom) {
    engine::Vec3& given = isCustom ? mPosIn3D : mPosIn3DLocal;
    // An exact comparison: a height alone keeps the y, and so the order.
    const bool yChanged = pos.y != given.y;
    given = pos;
    if (isCustom) {
        mPosIn3DLocal = DefaultToCustom(ParentNode(), CustomToDefault(mPosIn3D));
    } else {
        mPosIn3D = DefaultToCustom(CustomToDefault(ParentNode(), mPosIn3DLocal));
    }
    PlaceNode();
    if (yChanged) {
        // mCurrentSortOrder is kept up to date even while syncing is off; the flag decides only
        // whether UpdateSortOrder follows.
        CalculateSortOrder();
        if (mSyncOrderWithPos) UpdateSortOrder();
    }
    OnPositionChangedNotify();
}

void WorldObject2D::PlaceNode() {
    if (!attached()) return;
    // A local position of (3, 2, 1) puts the node at (3, 3, 0); the stored y stays 2, so height
    // does not affect the order.
    transform().setLocalPosition({mPosIn3DLocal.x, mPosIn3DLocal.y + mPosIn3DLocal.z, 0.0f});
}

void WorldObject2D::CalculateSortOrder() {
    if (mParent) {
        mCurrentSortOrder = mSortOrderOffset + WorldObject2D_cpp::kAttachedRaise;
        return;
    }
    // A larger y gives a lower order: offset 5 and y 2.5 give 5 - 100 - 10000 = -10095. With
    // offset 0 the lowest order, -25000, is reached at y 375.
    const std::int64_t v = std::int64_t{mSortOrderOffset} - WorldObject2D_cpp::FloorOfScaled(mPosIn3DLocal.y) +
                           WorldObject2D_cpp::kUnattachedBase;
    mCurrentSortOrder = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, WorldObject2D_cpp::kLowestOrder, std::numeric_limits<std::int32_t>::max()));
}

void WorldObject2D::OnPositionChangedNotify() {
    OnPositionChanged();
    // By index against the current count: a child's order change may attach or detach others meanwhile.
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (WorldObject2D* child = mChildren[i].get()) {
            child->NotifyPositionChangedFromParent();
        } else {
            engine::log(engine::LogLevel::Warning, "WorldObject2D", "Child is null");
        }
    }
}

// Only the order is refreshed here; the child's stored positions stay as they are.
void WorldObject2D::NotifyPositionChangedFromParent() {
    CalculateSortOrder();
    if (mSyncOrderWithPos) UpdateSortOrder();
}

void WorldObject2D::Attach(WorldObject2D* child) {
    if (!child) return;
    if (std::find(mChildren.begin(), mChildren.end(), child) != mChildren.end()) return;
    mChildren.emplace_back(child);
    child->mParent = this;
}

// Leaves the child's mParent as it is; ResetPlace clears its own after calling this.
void WorldObject2D::Detach(WorldObject2D* child) {
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it != mChildren.end()) mChildren.erase(it);
}

void WorldObject2D::onDestroy() {
    if (WorldObject2D* parent = mParent.get()) parent->Detach(this);
}

// The fields are written directly rather than through Place, so the node does not move and no
// child is notified.
void WorldObject2D::ResetPlace() {
    if (WorldObject2D* parent = mParent.get()) parent->Detach(this);
    mParent = nullptr;
    mChildren.clear();
    mSyncOrderWithPos = false;
    mSortOrderOffset = 0;
    mWorldTransform = nullptr;
    mCurrentSortOrder = 0;
    mPosIn3D = {kPosStart, kPosStart, kPosStart};
    mPosIn3DLocal = {kPosStart, kPosStart, kPosStart};
}

// Null while attached() is false or when the node has no parent; the conversions below then return
// the point unchanged.
engine::Transform* WorldObject2D::ParentNode() const { return attached() ? transform().parent() : nullptr; }

engine::Vec3 WorldObject2D::CustomToDefault(const engine::Transform* root, const engine::Vec3& p) {
    return root ? root->transformPoint(p) : p;
}

engine::Vec3 WorldObject2D::DefaultToCustom(const engine::Transform* root, const engine::Vec3& p) {
    return root ? root->inverseTransformPoint(p) : p;
}
