#include "engine/physics/Collider.h"

#include "engine/core/Fields.h"

#include "engine/scene/SceneObject.h"

#include <cmath>

namespace engine {

namespace {

// Where the ray o + t·d enters and leaves [lo, hi] on every axis; the parameter t is the same in every space
// the ray is carried into by an affine map, so a local-space test gives world distances.
std::optional<float> slab(const Vec3& o, const Vec3& d, const Vec3& lo, const Vec3& hi) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z};
    const float ds[3] = {d.x, d.y, d.z};
    const float los[3] = {lo.x, lo.y, lo.z};
    const float his[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < los[i] || os[i] > his[i]) return std::nullopt;
            continue;
        }
        float t1 = (los[i] - os[i]) / ds[i];
        float t2 = (his[i] - os[i]) / ds[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::fmax(enter, t1);
        leave = std::fmin(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    if (leave < 0.0f) return std::nullopt;
    return std::fmax(enter, 0.0f);
}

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
    const Vec3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    return slab(o, d, center - half, center + half);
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
