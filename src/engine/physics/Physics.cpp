#include "engine/physics/Physics.h"

#include "engine/core/ScratchClaim.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

constexpr float kTieDistance = 1e-6f;

struct Ranked {
    Hit hit;
    std::size_t preOrder;
};

// Equal distances: what comes later in pre-order is drawn on top, so it comes first.
bool nearerOrOnTop(const Ranked& a, const Ranked& b) {
    // Relative beyond 1: distances computed through different transforms differ in their last bits.
    const float tie = kTieDistance * std::fmax(1.0f, std::fmax(a.hit.distance, b.hit.distance));
    if (std::fabs(a.hit.distance - b.hit.distance) >= tie) return a.hit.distance < b.hit.distance;
    return a.preOrder > b.preOrder;
}

// A stable sort: the hits of one object keep their component order. A ray meets a few colliders, and an insertion
// sort needs no buffer; std::stable_sort (which takes one from the heap) is left for long lists.
constexpr std::size_t kInsertionSortLimit = 64;

void rank(std::vector<Ranked>& found) {
    if (found.size() > kInsertionSortLimit) {
        std::stable_sort(found.begin(), found.end(), nearerOrOnTop);
        return;
    }
    for (std::size_t i = 1; i < found.size(); ++i) {
        const Ranked moving = found[i];
        std::size_t j = i;
        for (; j > 0 && nearerOrOnTop(moving, found[j - 1]); --j) found[j] = found[j - 1];
        found[j] = moving;
    }
}

// The ranking list of the cast in progress, kept between casts. A cast started from inside another (a collider's
// test does not cast, but nothing forbids it) uses a list of its own.
thread_local std::vector<Ranked> t_found;
thread_local bool t_foundBusy = false;

void collect(const Ray& ray, float maxDistance, int layerMask, std::vector<Ranked>& found) {
    std::size_t index = 0;
    scene::world().visitObjects(
        [&](SceneObject& o) {
            ++index;
            if (!inLayerMask(o.layer(), layerMask)) return false;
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
    rank(found);
}

}  // namespace

void raycastAll(const Ray& ray, std::vector<Hit>& out, float maxDistance, int layerMask) {
    out.clear();
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return;
    ScratchClaim<std::vector<Ranked>> claim(t_found, t_foundBusy);
    std::vector<Ranked>& found = claim.get();
    found.clear();
    collect(ray, maxDistance, layerMask, found);
    // Emptied again: a cast from inside the walk may have written into the same list.
    out.clear();
    out.reserve(found.size());
    for (const Ranked& r : found) out.push_back(r.hit);
}

std::vector<Hit> raycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<Hit> out;
    raycastAll(ray, out, maxDistance, layerMask);
    return out;
}

std::optional<Hit> raycast(const Ray& ray, float maxDistance, int layerMask) {
    thread_local std::vector<Hit> hits;
    raycastAll(ray, hits, maxDistance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace engine::physics
