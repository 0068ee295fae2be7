#include "engine/physics/Collider.h"

#include "engine/core/Fields.h"

#include "engine/scene/SceneObject.h"

#include <cmath>

namespace engine {

namespace {

bool usable(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool Collider::participates() const {
    return attached() && enabled() && object().activeInHierarchy() && !isMarkedForDestroy();
}

std::optional<float> BoxCollider::intersect(const Ray& ray) const {
    const Mat4 toWorld = transform().localToWorld();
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
    return std::fmax(s, 0.0f) / length;
}

std::array<Vec3, 8> BoxCollider::worldCorners() const {
    const Mat4 toWorld = transform().localToWorld();
    const Vec3 h = size * 0.5f;
    std::array<Vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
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

}  // namespace engine
