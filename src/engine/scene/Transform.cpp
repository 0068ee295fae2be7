/*
 * Computes world-space values from local ones by walking the parent chain, and converts points,
 * directions and vectors both ways. Only local values are stored, so a world setter first converts
 * its argument into the parent's space and then stamps the change for observers. The parent links
 * belong to the owning SceneObject, so hierarchy queries read them there and changes of parent or
 * sibling order are passed to the World.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <climits>

namespace engine {

namespace {

// Inverse of a component-wise scale; a zero scale collapses that axis, so it maps back to 0.
Vec3 unscale(const Vec3& s, const Vec3& v) {
    // With scale (2, 0, 4), the vector (6, 5, 8) becomes (3, 0, 2); the test avoids a division by
    // zero.
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f, s.z != 0.0f ? v.z / s.z : 0.0f};
}

}  // namespace

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    // The point is taken into the parent's space, not this transform's own, because localPosition_
    // is what the parent's rotation and scale act upon.
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    stampChange();
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Each parent rotation multiplies from the left, so the rotation nearest the object is applied
    // first.
    for (const Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    // World rotation is parent times local, hence local is the parent's inverse times world.
    // Normalizing keeps rounding errors from building up over repeated sets.
    localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
    stampChange();
}

void Transform::stampUpwards(bool relinked) {
    for (Transform* t = this; t; t = t->parent()) {
        // When two siblings move in one epoch, the second stamps itself and stops at the parent,
        // which the first has already stamped together with everything above it.
        if (!relinked && t->subtreeStamp_ == changeEpoch_) return;
        t->subtreeStamp_ = changeEpoch_;
    }
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent()) s = Vec3::scale(p->localScale_, s);
    return s;
}

Mat4 Transform::localToWorld() const {
    Mat4 m = Mat4::trs(localPosition_, localRotation_, localScale_);
    for (const Transform* p = parent(); p; p = p->parent()) {
        m = Mat4::trs(p->localPosition_, p->localRotation_, p->localScale_) * m;
    }
    return m;
}

Mat4 Transform::worldToLocal() const { return localToWorld().inverse(); }

Vec3 Transform::transformPoint(const Vec3& local) const {
    Vec3 v = local;
    for (const Transform* t = this; t; t = t->parent()) {
        // A point at x 1 under scale 2 and position x 5, unrotated, becomes 7; a parent at the
        // origin with scale 3 then makes it 21.
        v = t->localPosition_ + t->localRotation_ * Vec3::scale(t->localScale_, v);
    }
    return v;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Transform* p = parent();
    // The recursion undoes the root's level first and this transform's last, the reverse of
    // transformPoint. In each level translation goes first, then rotation, then scale.
    const Vec3 v = p ? p->inverseTransformPoint(world) : world;
    return unscale(localScale_, localRotation_.inverse() * (v - localPosition_));
}

Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }

Vec3 Transform::inverseTransformDirection(const Vec3& world) const { return rotation().inverse() * world; }

Vec3 Transform::transformVector(const Vec3& local) const {
    Vec3 v = local;
    for (const Transform* t = this; t; t = t->parent()) v = t->localRotation_ * Vec3::scale(t->localScale_, v);
    return v;
}

Vec3 Transform::inverseTransformVector(const Vec3& world) const {
    const Transform* p = parent();
    const Vec3 v = p ? p->inverseTransformVector(world) : world;
    return unscale(localScale_, localRotation_.inverse() * v);
}

void Transform::setRight(const Vec3& direction) { setRotation(Quat::fromToRotation(Vec3::right, direction)); }

void Transform::setUp(const Vec3& direction) { setRotation(Quat::fromToRotation(Vec3::up, direction)); }

void Transform::setForward(const Vec3& direction) { setRotation(Quat::lookRotation(direction)); }

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent_;
    return p ? &p->transform_ : nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    scene::world().setParent(owner_, parent ? &parent->owner_ : nullptr, worldPositionStays);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (const Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return owner_.childCount(); }

Transform* Transform::child(int i) const {
    SceneObject* c = owner_.child(i);
    return c ? &c->transform_ : nullptr;
}

int Transform::siblingIndex() const {
    const std::vector<SceneObject*>* siblings = nullptr;
    if (owner_.parent_) {
        siblings = &owner_.parent_->children_;
    } else if (owner_.scene_) {
        siblings = &owner_.scene_->roots();
    }
    // An object with neither parent nor scene has no siblings and reports 0.
    if (!siblings) return 0;
    for (std::size_t i = 0; i < siblings->size(); ++i) {
        if ((*siblings)[i] == &owner_) return static_cast<int>(i);
    }
    return 0;
}

void Transform::setSiblingIndex(int index) { scene::world().setSiblingIndex(owner_, index); }

// The World clamps the index, so the largest int means the end of the list.
void Transform::setAsLastSibling() { setSiblingIndex(INT_MAX); }

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::find(std::string_view path) const {
    const SceneObject* at = &owner_;
    std::size_t pos = 0;
    // The bound includes path.size(), so an empty path still makes one pass with an empty segment
    // and returns this transform.
    while (at && pos <= path.size()) {
        const std::size_t slash = path.find('/', pos);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        const std::string_view segment = path.substr(pos, end - pos);
        // Steps past the slash. For "a/b" pos goes 0, 2, 4, and 4 exceeds the length 3, which ends
        // the loop.
        pos = end + 1;
        if (segment.empty()) continue;
        const SceneObject* next = nullptr;
        for (const SceneObject* c : at->children_) {
            if (c->name_ == segment) {
                next = c;
                break;
            }
        }
        // No match leaves at null, which ends the walk; there is no backtracking to another child
        // of the same name as an earlier segment.
        at = next;
    }
    return at ? const_cast<Transform*>(&at->transform_) : nullptr;
}

}  // namespace engine
