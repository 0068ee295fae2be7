#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

constexpr float kTieDistance = 1e-6f;

bool inMask(int layer, int mask) { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u); }

}  // namespace

std::vector<Hit> raycastAll(const Ray& ray, float maxDistance, int layerMask) {
    struct Ranked {
        Hit hit;
        std::size_t preOrder;
    };
    std::vector<Ranked> found;
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return {};
    std::size_t index = 0;
    scene::world().visitObjects(
        [&](SceneObject& o) {
            ++index;
            if (!inMask(o.layer(), layerMask)) return false;
            for (Component* c : o.components()) {
                auto* collider = detail::componentAs<Collider>(c);
                if (!collider || !collider->participates()) continue;
                const std::optional<float> t = collider->intersect(ray);
                if (!t || *t > maxDistance) continue;
                found.push_back({{collider, &o, ray.getPoint(*t), *t}, index});
            }
            return false;
        },
        true);
    // Equal distances: what comes later in pre-order is drawn on top, so it comes first.
    std::stable_sort(found.begin(), found.end(), [](const Ranked& a, const Ranked& b) {
        // Relative beyond 1: distances computed through different transforms differ in their last bits.
        const float tie = kTieDistance * std::fmax(1.0f, std::fmax(a.hit.distance, b.hit.distance));
        if (std::fabs(a.hit.distance - b.hit.distance) >= tie) return a.hit.distance < b.hit.distance;
        return a.preOrder > b.preOrder;
    });
    std::vector<Hit> out;
    out.reserve(found.size());
    for (const Ranked& r : found) out.push_back(r.hit);
    return out;
}

std::optional<Hit> raycast(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<Hit> all = raycastAll(ray, maxDistance, layerMask);
    if (all.empty()) return std::nullopt;
    return all.front();
}

}  // namespace engine::physics
