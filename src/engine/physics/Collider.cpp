/*
 * Turns a collider's transform and shape fields into world-space geometry for ray casts and
 * trigger contacts. The base class enters the trigger registry at awake and leaves it on destroy,
 * while the box answers rays through intersect() and trigger steps through orientedBox(). Both
 * derive their result from the current localToWorld() matrix and cache nothing here.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Fields.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/Triggers.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace engine {

namespace {

bool usable(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Collider::awake() { physics::triggers().add(*this); }

void Collider::onDisable() {
    // A trigger step compares this epoch with the one stored in each contact, so raising it makes
    // old pairs count as forgotten, without an exit.
    ++contactEpoch_;
    // Otherwise the next step would sweep from the place where the collider was switched off.
    hasLastCenter_ = false;
}

void Collider::onDestroy() {
    // triggers() throws when no engine runs, so it is reached only by a collider that joined.
    if (registered_) physics::triggers().remove(*this);
}

bool BoxCollider::orientedBox(physics::OrientedBox& out) const {
    const Mat4 m = transform().localToWorld();
    out.center = m.multiplyPoint3x4(center);
    // On false the trigger step leaves the collider out and forgets its last centre.
    if (!usable(out.center)) return false;
    float length[3];
    for (int i = 0; i < 3; ++i) {
        const Vec4 col = m.column(i);
        // A column's length is the world scale along that local axis: a scale of 2 on x with size
        // 1 gives half[0] = 1 * 0.5 * 2 = 1.
        const Vec3 v{col.x, col.y, col.z};
        length[i] = v.magnitude();
        out.axis[i] = length[i] > 1e-20f ? v / length[i] : Vec3::zero;
    }
    // A zero scale flattens the box along that axis; its direction is then the one square to the other two.
    for (int i = 0; i < 3; ++i) {
        // overlaps() projects onto these axes, and a zero axis could never separate two boxes.
        // With two axes flattened the cross product vanishes too, hence the fallback.
        if (!(out.axis[i] == Vec3::zero)) continue;
        const Vec3 n = Vec3::cross(out.axis[(i + 1) % 3], out.axis[(i + 2) % 3]);
        const Vec3 fallback[3] = {Vec3::right, Vec3::up, Vec3::forward};
        out.axis[i] = n.sqrMagnitude() > 1e-12f ? n.normalized() : fallback[i];
    }
    const float s[3] = {size.x, size.y, size.z};
    for (int i = 0; i < 3; ++i) {
        out.half[i] = std::fabs(s[i]) * 0.5f * length[i];
        if (!std::isfinite(out.half[i])) return false;
    }
    return true;
}

bool Collider::participates() const {
    return attached() && enabled() && object().activeInHierarchy() && !isMarkedForDestroy();
}

std::optional<float> BoxCollider::intersect(const Ray& ray) const {
    const Mat4 toWorld = transform().localToWorld();
    // Only the transform can fail here; a zero size leaves the matrix invertible, so a flat box
    // can still be hit.
    if (std::fabs(toWorld.determinant()) < 1e-30f) return std::nullopt;
    const Mat4 toLocal = toWorld.inverse();
    const Vec3 o = toLocal.multiplyPoint3x4(ray.origin);
    const Vec3 d = toLocal.multiplyVector(ray.direction);
    if (!usable(o) || !usable(d)) return std::nullopt;
    // Local distances along the normalised local direction are world distances divided by its length.
    const float length = d.magnitude();
    if (length < 1e-20f) return std::nullopt;
    const Vec3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    float s = 0.0f;
    if (!Bounds(center, half).intersectRay(Ray(o, d), &s)) return std::nullopt;
    // Under a uniform scale of 2 a unit direction has local length 0.5, so a local distance of 3
    // becomes 3 / 0.5 = 6 in the world.
    return std::fmax(s, 0.0f) / length;
}

std::array<Vec3, 8> BoxCollider::worldCorners() const {
    const Mat4 toWorld = transform().localToWorld();
    const Vec3 h = size * 0.5f;
    std::array<Vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the side on x, y and z: i = 5 gives +x, -y, +z.
        const Vec3 local{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                         center.z + ((i & 4) ? h.z : -h.z)};
        out[static_cast<std::size_t>(i)] = toWorld.multiplyPoint3x4(local);
    }
    return out;
}

Bounds BoxCollider::bounds() const {
    const std::array<Vec3, 8> c = worldCorners();
    Vec3 lo = c[0];
    Vec3 hi = c[0];
    for (const Vec3& p : c) {
        lo = Vec3::min(lo, p);
        hi = Vec3::max(hi, p);
    }
    return Bounds::fromMinMax(lo, hi);
}

ENGINE_FIELDS(Collider, isTrigger)
ENGINE_FIELDS(BoxCollider, center, size)
ENGINE_FIELDS(RigidBody, isKinematic, useGravity)

}  // namespace engine
