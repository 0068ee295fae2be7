#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>

namespace engine {

class SceneObject;
namespace scene {
class World;
}

// The position, rotation and scale of a scene object, embedded in it and living as long as it does. The world
// values are computed on demand by walking up the parents (scale, then rotation, then translation at each
// level), so they are always current.
class Transform final : public Object {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    std::string_view typeName() const override { return "Transform"; }
    SceneObject& object() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        stampChange();
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        localRotation_ = q.normalized();
        stampChange();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = Quat::euler(degrees);
        stampChange();
    }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        stampChange();
    }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vec3& degrees) { setRotation(Quat::euler(degrees)); }
    // The product of the local scales up to the root (rotation ignored).
    Vec3 lossyScale() const;

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    // Rotation only.
    Vec3 transformDirection(const Vec3& local) const;
    Vec3 inverseTransformDirection(const Vec3& world) const;
    // Rotation and scale, no translation.
    Vec3 transformVector(const Vec3& local) const;
    Vec3 inverseTransformVector(const Vec3& world) const;

    // The local axes in world space. Setting one rotates the transform so that that axis points along the vector
    // (forward through a look rotation with world up).
    Vec3 right() const { return rotation() * Vec3::right; }
    Vec3 up() const { return rotation() * Vec3::up; }
    Vec3 forward() const { return rotation() * Vec3::forward; }
    void setRight(const Vec3& direction);
    void setUp(const Vec3& direction);
    void setForward(const Vec3& direction);

    // Hierarchy, shared with SceneObject.
    Transform* parent() const;
    // With worldPositionStays the world position and rotation are kept, and the local scale is set so that the
    // lossy scale is kept as far as a local scale can express it; otherwise the local values are kept. A null
    // parent makes the object a root of the active scene.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    // Null when i is out of range.
    Transform* child(int i) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);  // clamped to the sibling range
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // True for the transform itself and its descendants.
    bool isChildOf(const Transform& ancestor) const;

    // "a/b/c": at each segment, the first direct child of that name in child order, active or not. Empty
    // segments are skipped, so an empty path gives this transform.
    Transform* find(std::string_view path) const;

    // Change stamps, so that an observer of a large subtree (a panel over thousands of cells) need not compare
    // every transform each frame. A write to the local values, or a change of parent, stamps the transform and
    // its ancestors with the current epoch; nothing written below a transform since an observer began an epoch
    // E leaves its stamp below E.
    std::uint64_t subtreeStamp() const { return subtreeStamp_; }
    // Begins a new epoch and returns it: writes from now on are stamped with it or a later one.
    static std::uint64_t beginChangeEpoch() { return ++changeEpoch_; }

private:
    friend class scene::World;

    void stampChange() {
        if (subtreeStamp_ != changeEpoch_) stampUpwards(false);
    }
    // Every ancestor of a transform stamped in the current epoch is stamped too, so the walk may stop at the
    // first one already stamped; after a change of parent the new ancestors are stamped whatever they hold.
    void stampUpwards(bool relinked);

    // Process-wide like the hierarchy clock: it only grows, so observers of any engine compare safely.
    inline static std::uint64_t changeEpoch_ = 1;
    std::uint64_t subtreeStamp_ = 0;

    SceneObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
