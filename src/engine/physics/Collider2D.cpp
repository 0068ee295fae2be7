/*
 * Answers which 2D colliders contain a world point, using one registry of raw pointers shared by
 * all shapes. Colliders insert themselves at awake and are removed on destroy or destruction, and
 * the queries at the end walk that list in order, filtering by layer, participation and shape.
 * Boxes and polygons go through one even-odd test on projected points, circles through a distance
 * check. Shapes are projected anew on each call, so a moved transform needs no notification.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Fields.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Boundary included: a point on an edge (within a small tolerance) counts as inside.
bool onSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const Vec2 ap = p - a;
    // The cross product grows with the edge's length, so the limit does too: on an edge from (0,0)
    // to (10,0) the limit is 1e-4, and a point 0.000005 above it gives 5e-5 and counts as on the
    // line.
    const float cross = ab.x * ap.y - ab.y * ap.x;
    const float len = std::fmax(std::fabs(ab.x) + std::fabs(ab.y), 1e-12f);
    if (std::fabs(cross) > 1e-5f * len) return false;
    // The point is on the line by now; its projection must also fall between the two ends.
    const float dot = ab.x * ap.x + ab.y * ap.y;
    return dot >= -1e-6f && dot <= ab.x * ab.x + ab.y * ab.y + 1e-6f;
}

// Even-odd over the points given by `at(i)`, i < n, with the boundary included.
template <class At>
bool inPolygon(Vec2 p, std::size_t n, At at) {
    if (n < 3) return false;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested as well.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = at(i);
        const Vec2 b = at(j);
        if (onSegment(p, a, b)) return true;
        // The two strict comparisons skip horizontal edges, which keeps the division away from
        // zero, and count a vertex shared by two edges consistently. For (0.5, 0.5) in the unit
        // square only the edge at x = 1 lies to the right, so the flag flips once and the point is
        // inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool inPolygon(Vec2 p, const std::vector<Vec2>& poly) {
    return inPolygon(p, poly.size(), [&poly](std::size_t i) { return poly[i]; });
}

// The box around `n` points given one by one by `at`: a shape's world points need no list of their own.
template <class PointAt>
Bounds boundsOf(std::size_t n, PointAt at) {
    if (n == 0) return {};
    Vec2 lo = at(0);
    Vec2 hi = lo;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = at(i);
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    }
    return Bounds::fromMinMax({lo.x, lo.y, 0.0f}, {hi.x, hi.y, 0.0f});
}

Bounds boundsOf(const std::vector<Vec2>& pts) {
    return boundsOf(pts.size(), [&](std::size_t i) { return pts[i]; });
}

Vec2 project(const Mat4& m, Vec2 local) {
    const Vec3 w = m.multiplyPoint3x4({local.x, local.y, 0.0f});
    return {w.x, w.y};
}

}  // namespace

namespace collider2d_index {

// Every 2D collider alive, in creation order (they join at awake, which follows creation).
std::vector<Collider2D*>& colliders2d() {
    static std::vector<Collider2D*> all;
    // The static initialiser adds the hook once, on first use; a reset then empties the list
    // without touching the colliders.
    static const bool hooked = (addResetHook([] { all.clear(); }), true);
    (void)hooked;
    return all;
}

void unregister(Collider2D* c) {
    std::vector<Collider2D*>& all = colliders2d();
    auto it = std::find(all.begin(), all.end(), c);
    // A missing entry is normal: onDestroy() and the destructor both come here, and a reset may
    // have emptied the list before.
    if (it != all.end()) all.erase(it);
}

}  // namespace collider2d_index

using collider2d_index::colliders2d;

// The registry holds raw pointers, so a collider that goes without onDestroy() must still be taken
// out.
Collider2D::~Collider2D() { collider2d_index::unregister(this); }

void Collider2D::awake() {
    std::vector<Collider2D*>& all = colliders2d();
    // Kept sorted by creation, so a query needs no sort.
    auto at = std::upper_bound(all.begin(), all.end(), this, [](const Collider2D* a, const Collider2D* b) {
        return a->creationSerial() < b->creationSerial();
    });
    // upper_bound lands just past an equal serial, so a collider already listed sits right before
    // the position and is not inserted twice.
    if (at == all.begin() || *(at - 1) != this) all.insert(at, this);
}

void Collider2D::onDestroy() { collider2d_index::unregister(this); }

bool Collider2D::participates() const {
    return attached() && enabled() && object().activeInHierarchy() && !isMarkedForDestroy();
}

std::vector<Vec2> BoxCollider2D::worldPoints() const {
    const Mat4 m = transform().localToWorld();
    const Vec2 h = size * 0.5f;
    // The corners must follow the outline; swapping two neighbours would make it cross itself, and
    // the even-odd test would lose part of the box.
    return {project(m, offset + Vec2{-h.x, -h.y}), project(m, offset + Vec2{h.x, -h.y}),
            project(m, offset + Vec2{h.x, h.y}), project(m, offset + Vec2{-h.x, h.y})};
}

bool BoxCollider2D::overlapPoint(Vec2 p) const { return inPolygon(p, worldPoints()); }

Bounds BoxCollider2D::bounds() const { return boundsOf(worldPoints()); }

Vec2 CircleCollider2D::worldCenter() const { return project(transform().localToWorld(), offset); }

float CircleCollider2D::worldRadius() const {
    const Vec3 s = transform().lossyScale();
    // A circle stays a circle under uneven scale: radius 0.5 with scales 2 and -3 gives 0.5 * 3 =
    // 1.5.
    return std::fabs(radius) * std::fmax(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::overlapPoint(Vec2 p) const {
    const Vec2 d = p - worldCenter();
    const float r = worldRadius();
    return d.x * d.x + d.y * d.y <= r * r;
}

Bounds CircleCollider2D::bounds() const {
    const Vec2 c = worldCenter();
    const float r = worldRadius();
    // The second argument is the half extent, so the radius goes in undoubled.
    return Bounds({c.x, c.y, 0.0f}, {r, r, 0.0f});
}

std::vector<Vec2> PolygonCollider2D::worldPoints() const {
    const Mat4 m = transform().localToWorld();
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back(project(m, p));
    return out;
}

bool PolygonCollider2D::overlapPoint(Vec2 p) const {
    const Mat4 m = transform().localToWorld();
    // Points are projected as the test asks for them, which spares the list that worldPoints()
    // would allocate.
    return inPolygon(p, points.size(), [&](std::size_t i) { return project(m, points[i]); });
}

void PolygonCollider2D::setPoints(std::span<const float> xy, const Mat4& map) {
    // `xy` must not view this collider's own points, since resizing may move or drop their
    // storage.
    points.resize(xy.size() / 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3 v = map.multiplyPoint3x4({xy[2 * i], xy[2 * i + 1], 0.0f});
        points[i] = {v.x, v.y};
    }
}

// Asked every frame of a figure's touch for each of its sensors, so the points are not listed first.
Bounds PolygonCollider2D::bounds() const {
    const Mat4 m = transform().localToWorld();
    return boundsOf(points.size(), [&](std::size_t i) { return project(m, points[i]); });
}

ENGINE_FIELDS(Collider2D, isTrigger)
ENGINE_FIELDS(BoxCollider2D, size, offset)
ENGINE_FIELDS(CircleCollider2D, radius, offset)
ENGINE_FIELDS(PolygonCollider2D, points)

namespace physics2d {

void overlapPointAll(Vec2 point, std::vector<Collider2D*>& out, int layerMask) {
    out.clear();
    // This walks the live registry, so an overlapPoint() that created or destroyed a collider
    // would invalidate the loop.
    for (Collider2D* collider : colliders2d()) {
        if (!inLayerMask(collider->object().layer(), layerMask)) continue;
        if (collider->participates() && collider->overlapPoint(point)) out.push_back(collider);
    }
}

std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask) {
    std::vector<Collider2D*> out;
    overlapPointAll(point, out, layerMask);
    return out;
}

// Disabled and inactive colliders are counted too, as long as they are registered.
std::size_t colliderCount() { return colliders2d().size(); }

Collider2D* raycast(Vec2 point, Vec2 direction, int layerMask) {
    if (!(direction == Vec2{})) return nullptr;
    std::vector<Collider2D*> all = overlapPointAll(point, layerMask);
    // The front is the earliest created collider, not the nearest or the topmost one.
    return all.empty() ? nullptr : all.front();
}

}  // namespace physics2d
}  // namespace engine
