#include "engine/render/Damage.h"

#include "engine/core/Room.h"
#include "engine/render/ItemRevisions.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine::render {

std::uint64_t nextDrawRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

namespace {
std::atomic<bool> g_useRevisions{true};
}  // namespace

void useItemRevisions(bool on) { g_useRevisions.store(on, std::memory_order_relaxed); }
bool itemRevisionsUsed() { return g_useRevisions.load(std::memory_order_relaxed); }

namespace damage {

// A pixel position to an int, held inside a range no frame reaches (NaN included, at the low end).
inline int holdFloor(float v) {
    constexpr float kLimit = 1 << 30;
    if (!(v > -kLimit)) return -(1 << 30);
    if (v > kLimit) return 1 << 30;
    return static_cast<int>(std::floor(v));
}

inline int holdCeil(float v) {
    constexpr float kLimit = 1 << 30;
    if (!(v > -kLimit)) return -(1 << 30);
    if (v > kLimit) return 1 << 30;
    return static_cast<int>(std::ceil(v));
}

// Rounded as the rasteriser's clear rounds, NaN held at the low end.
inline int holdRound(float v) {
    constexpr float kLimit = 1 << 30;
    if (!(v > -kLimit)) return -(1 << 30);
    if (v > kLimit) return 1 << 30;
    return static_cast<int>(std::lround(v));
}

void Hasher::texture(const Texture2D* t) {
    word(reinterpret_cast<std::uintptr_t>(t));
    if (t) word(static_cast<std::uint64_t>(t->wrapMode()));
}

// Vertices and clips are hashed as their bytes, which holds only while they have no padding.
static_assert(sizeof(Vertex) == sizeof(float) * 5 + sizeof(Color32));
static_assert(sizeof(ClipRect) == sizeof(float) * (16 + 4 + 2));

std::uint64_t viewHash(const CameraView& view) {
    Hasher h;
    h.bytes(view.worldToCamera.m.data(), sizeof view.worldToCamera.m);
    h.number(view.orthographicSize);
    h.number(view.pixelRect.x);
    h.number(view.pixelRect.y);
    h.number(view.pixelRect.width);
    h.number(view.pixelRect.height);
    h.word(static_cast<std::uint64_t>(view.clear));
    h.bytes(&view.background, sizeof view.background);
    return h.h;
}

// The pixels Rasterizer::clear fills for a view: its rect rounded, within the frame.
PixelRect clearedPixels(const CameraView& view, int width, int height) {
    if (view.clear != ClearMode::SolidColor) return {};
    const Rect& r = view.pixelRect;
    const PixelRect p{holdRound(r.xMin()), holdRound(r.yMin()), holdRound(r.xMax()), holdRound(r.yMax())};
    return p.intersect({0, 0, width, height});
}

// The smallest box around points, then widened.
struct Box {
    float x0 = std::numeric_limits<float>::infinity();
    float y0 = std::numeric_limits<float>::infinity();
    float x1 = -std::numeric_limits<float>::infinity();
    float y1 = -std::numeric_limits<float>::infinity();
    bool bad = false;

    void add(const Vec3& p, float pad = 0.0f) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            bad = true;
            return;
        }
        x0 = std::min(x0, p.x - pad);
        y0 = std::min(y0, p.y - pad);
        x1 = std::max(x1, p.x + pad);
        y1 = std::max(y1, p.y + pad);
    }
};

}  // namespace damage

PixelRect PixelRect::intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelRect{} : r;
}

PixelRect PixelRect::unite(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect pixelsTouched(const Rect& r, int width, int height) {
    const PixelRect p{damage::holdFloor(r.xMin()), damage::holdFloor(r.yMin()), damage::holdCeil(r.xMax()),
                      damage::holdCeil(r.yMax())};
    return p.intersect({0, 0, width, height});
}

void DamageRegion::add(const PixelRect& r) {
    if (r.empty()) return;
    for (const PixelRect& have : rects_)
        if (have.contains(r)) return;
    rects_.push_back(r);
    // A frame that changes a great many small things is merged as it goes, so the lists stay short.
    if (rects_.size() > 8 * kMaxRects) merge();
}

std::int64_t DamageRegion::area() const {
    std::int64_t a = 0;
    for (const PixelRect& r : rects_) a += r.area();
    return a;
}

void DamageRegion::merge() {
    // What a merge of two costs: the pixels the box around both adds to them.
    auto waste = [](const PixelRect& a, const PixelRect& b) {
        return a.unite(b).area() - a.area() - b.area() + a.intersect(b).area();
    };
    // Overlapping rectangles, and those whose box wastes little (a quarter of the larger one, or a small square's
    // worth), become their box: always the first such pair in the list's order. Each merge leaves one fewer, so this
    // ends.
    auto joins = [&](const PixelRect& a, const PixelRect& b) {
        return a.overlaps(b) || waste(a, b) <= std::max<std::int64_t>(std::max(a.area(), b.area()) / 4, 64 * 64);
    };
    auto take = [&](std::size_t i, std::size_t j) {
        rects_[i] = rects_[i].unite(rects_[j]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
    };
    // Every pair led by a rectangle before `grown` that leaves `grown` out was looked at and stays apart: after a
    // merge only the grown one's pairs and those after it need a look, which finds the pair a look from the start
    // of the list would (a frame of many small changes merged in one sweep, not one sweep a merge).
    std::size_t grown = 0;
    for (;;) {
        bool merged = false;
        for (std::size_t i = 0; i < grown && !merged; ++i)
            if (joins(rects_[i], rects_[grown])) {
                take(i, grown);
                grown = i;
                merged = true;
            }
        for (std::size_t i = grown; i < rects_.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects_.size() && !merged; ++j)
                if (joins(rects_[i], rects_[j])) {
                    take(i, j);
                    grown = i;
                    merged = true;
                }
        if (merged) continue;
        if (rects_.size() <= kMaxRects) return;
        // Too many still: the pair that wastes least.
        std::size_t bi = 0, bj = 1;
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < rects_.size(); ++i)
            for (std::size_t j = i + 1; j < rects_.size(); ++j)
                if (const std::int64_t w = waste(rects_[i], rects_[j]); w < best) best = w, bi = i, bj = j;
        take(bi, bj);
        grown = bi;
    }
}

namespace damage {

// Everything of an item but its vertices and glyphs: two items alike here differ only in some of those.
std::uint64_t frameHash(const DrawItem& item) {
    Hasher h;
    h.word(static_cast<std::uint64_t>(item.kind) | static_cast<std::uint64_t>(item.blend) << 8 |
           static_cast<std::uint64_t>(item.effect) << 16 | static_cast<std::uint64_t>(item.clipCount) << 24);
    // A run drawn from its kept image differs from its glyphs drawn one by one.
    h.word(item.runOwner ? 1 : 0);
    h.texture(item.texture);
    h.texture(item.alphaTexture);
    h.bytes(item.indices.data(), item.indices.size() * sizeof(std::uint32_t));
    h.number(item.lineWidth);
    h.word(item.vertices.size());
    h.word(item.glyphs.size());
    h.color(item.effectColor);
    h.number(item.effectDistance.x);
    h.number(item.effectDistance.y);
    const int clips = std::min<int>(item.clipCount, DrawItem::kMaxClips);
    h.bytes(item.clips.data(), static_cast<std::size_t>(clips) * sizeof(ClipRect));
    return h.h;
}

bool sameGlyph(const GlyphQuad& a, const GlyphQuad& b) {
    return a.codePoint == b.codePoint && a.flags == b.flags && a.size == b.size && a.color == b.color &&
           std::memcmp(a.corners.data(), b.corners.data(), sizeof a.corners) == 0;
}

bool sameVertex(const Vertex& a, const Vertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The content hash from the item's frame hash, worked out once for both.
std::uint64_t contentHash(const DrawItem& item, std::uint64_t frame) {
    Hasher h;
    h.word(frame);
    h.bytes(item.vertices.data(), item.vertices.size() * sizeof(Vertex));
    h.bytes(item.glyphs.data(), item.glyphs.size() * sizeof(GlyphQuad));
    return h.h;
}

}  // namespace damage

std::uint64_t contentHash(const DrawItem& item) {
    damage::Hasher h;
    h.word(damage::contentHash(item, damage::frameHash(item)));
    h.word(item.texture ? item.texture->revision() : 0);
    h.word(item.alphaTexture ? item.alphaTexture->revision() : 0);
    return h.h;
}

namespace damage {

// A glyph's box with what may reach past it: its slant or weight, and the effect's copies a distance off.
void addGlyph(Box& box, const Mat4& toScreen, const DrawItem& item, const GlyphQuad& g) {
    // Each corner taken to the screen once: the box's height is that of its first two.
    const std::array<Vec3, 4> p{toScreen.multiplyPoint3x4(g.corners[0]), toScreen.multiplyPoint3x4(g.corners[1]),
                                toScreen.multiplyPoint3x4(g.corners[2]), toScreen.multiplyPoint3x4(g.corners[3])};
    const float tall = (p[1] - p[0]).magnitude();
    const float unit = g.size > 0.0f ? tall / g.size : 0.0f;
    float pad = tall + 2.0f;
    if (item.effect != LabelEffect::None)
        pad += (std::fabs(item.effectDistance.x) + std::fabs(item.effectDistance.y)) * unit;
    if (!std::isfinite(pad)) {
        box.bad = true;
        return;
    }
    for (const Vec3& c : p) box.add(c, pad);
}

// The box of every glyph of a glyph item, with what may reach past each.
Box glyphBox(const Mat4& toScreen, const DrawItem& item) {
    Box box;
    for (const GlyphQuad& g : item.glyphs) addGlyph(box, toScreen, item, g);
    return box;
}

// Whether one of the item's clipping panels leaves nothing of the triangles through these points: a pixel is drawn
// only where its position in each panel's plane, interpolated between its triangle's vertices', lies inside that
// panel's region, so vertices all beyond one side of a region draw nothing, wherever they are on the screen. A list
// panel's content scrolled out of sight is such, and changes there change no pixel.
template <class Points>
bool clippedAway(const DrawItem& item, const Points& points) {
    const int clips = std::min<int>(item.clipCount, DrawItem::kMaxClips);
    for (int c = 0; c < clips; ++c) {
        const ClipRect& clip = item.clips[static_cast<std::size_t>(c)];
        const Rect& r = clip.region;
        // Beyond by more than the rounding of the raster's interpolation, so that a vertex on an edge stays drawn.
        constexpr float kSlack = 0.01f;
        bool left = true, right = true, below = true, above = true, any = false;
        for (const Vec3& world : points) {
            const Vec3 q = clip.worldToPanel.multiplyPoint3x4(world);
            // NaN fails every comparison and so keeps the points drawn.
            left = left && q.x < r.xMin() - kSlack;
            right = right && q.x > r.xMax() + kSlack;
            below = below && q.y < r.yMin() - kSlack;
            above = above && q.y > r.yMax() + kSlack;
            any = true;
        }
        if (any && (left || right || below || above)) return true;
    }
    return false;
}

// The screen box outside which a clipping panel lets nothing through, when the panel's plane and the screen both see
// the world flat (neither reads its depth, as a UI camera and a UI panel do): then a pixel's position in the panel is
// a function of its screen position alone, and every pixel the region passes lies in the box of its corners. False,
// bounding nothing, for any other panel. An item partly in a scrolled list's sight is cut to the list's region.
bool addClipRegion(Box& box, const Mat4& toScreen, const ClipRect& clip) {
    const Mat4& p = clip.worldToPanel;
    const auto flat = [](float a, float b) { return a == 0.0f && b == 0.0f; };
    if (!flat(toScreen.m[8], toScreen.m[9]) || !flat(p.m[8], p.m[9])) return false;
    // panel = [a b; c d] · world + t, in x and y.
    const float a = p.m[0], b = p.m[4], c = p.m[1], d = p.m[5];
    const float det = a * d - b * c;
    if (!std::isfinite(det) || det == 0.0f) return false;
    const Rect& r = clip.region;
    for (const float x : {r.xMin(), r.xMax()})
        for (const float y : {r.yMin(), r.yMax()}) {
            const float u = x - p.m[12], v = y - p.m[13];
            // A pixel's slack: the raster reaches the edge through its own rounding.
            box.add(toScreen.multiplyPoint3x4({(d * u - b * v) / det, (a * v - c * u) / det, 0.0f}), 1.0f);
        }
    return !box.bad && box.x0 <= box.x1;
}

// The boxes on the screen of those of an item's clipping panels that bound it, in order: worked out once for all
// the parts of an item that changed, not once for each.
struct ClipCut {
    Box regions[DrawItem::kMaxClips];
    int count = 0;
};

ClipCut clipCutOf(const Mat4& toScreen, const DrawItem& item) {
    ClipCut cut;
    const int clips = std::min<int>(item.clipCount, DrawItem::kMaxClips);
    for (int c = 0; c < clips; ++c) {
        Box region;
        if (addClipRegion(region, toScreen, item.clips[static_cast<std::size_t>(c)])) cut.regions[cut.count++] = region;
    }
    return cut;
}

void cutToClips(Box& box, const ClipCut& cut) {
    if (box.bad) return;
    for (int c = 0; c < cut.count; ++c) {
        const Box& region = cut.regions[c];
        box.x0 = std::max(box.x0, region.x0);
        box.y0 = std::max(box.y0, region.y0);
        box.x1 = std::min(box.x1, region.x1);
        box.y1 = std::min(box.y1, region.y1);
    }
    if (box.x0 > box.x1 || box.y0 > box.y1) box = Box{};
}

// Cuts a box to every one of the item's clipping panels that bounds it on the screen.
void cutToClips(Box& box, const Mat4& toScreen, const DrawItem& item) {
    if (box.bad) return;
    cutToClips(box, clipCutOf(toScreen, item));
}

// The box of an item's triangles that its clipping panels leave something of.
void addShownTriangles(Box& box, const Mat4& toScreen, const DrawItem& item) {
    const std::size_t n = item.vertices.size();
    const std::vector<std::uint32_t>& ix = item.indices;
    const std::size_t count = ix.empty() ? n - n % 3 : ix.size() - ix.size() % 3;
    for (std::size_t t = 0; t < count; t += 3) {
        const std::size_t i0 = ix.empty() ? t : ix[t], i1 = ix.empty() ? t + 1 : ix[t + 1],
                          i2 = ix.empty() ? t + 2 : ix[t + 2];
        if (i0 >= n || i1 >= n || i2 >= n) continue;
        const std::array<Vec3, 3> corners{item.vertices[i0].pos, item.vertices[i1].pos, item.vertices[i2].pos};
        if (clippedAway(item, corners)) continue;
        for (const Vec3& p : corners) box.add(toScreen.multiplyPoint3x4(p));
    }
}

// The pixels of a box, a pixel's slack either way, within the view's.
PixelRect boxPixels(const Box& box, const PixelRect& viewPixels) {
    if (box.bad) return viewPixels;
    if (box.x0 > box.x1) return {};
    const PixelRect r{holdFloor(box.x0) - 1, holdFloor(box.y0) - 1, holdCeil(box.x1) + 1, holdCeil(box.y1) + 1};
    return r.intersect(viewPixels);
}

// The pixels that every one of the cut's clip regions lets through, as boxPixels gives them; empty without one.
PixelRect clipPixels(const ClipCut& cut, const PixelRect& viewPixels) {
    if (cut.count == 0) return {};
    constexpr float kFar = std::numeric_limits<float>::infinity();
    Box box{-kFar, -kFar, kFar, kFar};
    cutToClips(box, cut);
    return boxPixels(box, viewPixels);
}

}  // namespace damage

PixelRect screenBounds(const CameraView& view, const DrawItem& item, int width, int height) {
    const PixelRect viewPixels = pixelsTouched(view.pixelRect, width, height);
    const Mat4 toScreen = view.worldToScreenMatrix();
    damage::Box box;
    switch (item.kind) {
        case DrawKind::Triangles:
        case DrawKind::Particles:
            if (item.clipCount == 0) {
                for (const Vertex& v : item.vertices) box.add(toScreen.multiplyPoint3x4(v.pos));
            } else {
                damage::addShownTriangles(box, toScreen, item);
            }
            break;
        case DrawKind::Lines: {
            const float pad = std::max(item.lineWidth, 0.0f) * 0.5f + 1.0f;
            for (const Vertex& v : item.vertices) box.add(toScreen.multiplyPoint3x4(v.pos), pad);
            break;
        }
        case DrawKind::Glyphs: box = damage::glyphBox(toScreen, item); break;
    }
    // Lines are left whole: their width is drawn past the segment and this cut is not proven for them.
    if (item.kind != DrawKind::Lines) damage::cutToClips(box, toScreen, item);
    return damage::boxPixels(box, viewPixels);
}

namespace damage {

std::uint64_t revisionOf(const Texture2D* t) { return t ? t->revision() : 0; }

// The screen box of what shows of a texture's changed texels in one triangle. The raster reads the texel under each
// pixel's centre along texture positions interpolated straight across the triangle on the screen, so the pixels
// reading a texel of the changed part lie where the triangle's map from texture to screen takes that part (cut to
// the texture positions the triangle covers): the box of those corners. The part is widened by a texel for the
// rounding, and held at the texture's edge it runs on past it, as clamped reads do. False when the triangle's
// texture positions wrap (any texel may show anywhere).
bool addChangedTexels(Box& box, const std::array<Vec3, 3>& p, const std::array<Vec2, 3>& t, const Texture2D& texture,
                      const TexelRect& changed) {
    constexpr float kFar = std::numeric_limits<float>::infinity();
    const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    const float tu0 = std::min({t[0].x, t[1].x, t[2].x}), tu1 = std::max({t[0].x, t[1].x, t[2].x});
    const float tv0 = std::min({t[0].y, t[1].y, t[2].y}), tv1 = std::max({t[0].y, t[1].y, t[2].y});
    if (!std::isfinite(tu0) || !std::isfinite(tu1) || !std::isfinite(tv0) || !std::isfinite(tv1)) return false;
    if (texture.wrapMode() == TextureWrapMode::Repeat && (tu0 < 0.0f || tv0 < 0.0f || tu1 > 1.0f || tv1 > 1.0f))
        return false;
    const float u0 = std::max(tu0, changed.x0 <= 0 ? -kFar : static_cast<float>(changed.x0 - 1) / w);
    const float u1 = std::min(tu1, changed.x1 >= texture.width() ? kFar : static_cast<float>(changed.x1 + 1) / w);
    const float v0 = std::max(tv0, changed.y0 <= 0 ? -kFar : static_cast<float>(changed.y0 - 1) / h);
    const float v1 = std::min(tv1, changed.y1 >= texture.height() ? kFar : static_cast<float>(changed.y1 + 1) / h);
    if (u0 > u1 || v0 > v1) return true;  // nothing of the part in this triangle
    const float au = t[1].x - t[0].x, av = t[1].y - t[0].y, bu = t[2].x - t[0].x, bv = t[2].y - t[0].y;
    const float det = au * bv - bu * av;
    Box tri;
    for (const Vec3& q : p) tri.add(q);
    // A triangle whose texture positions lie on a line shows one line of texels stretched across it: all of it.
    if (!(std::fabs(det) > 1e-12f) || tri.bad) {
        if (tri.bad) return false;
        for (const Vec3& q : p) box.add(q);
        return true;
    }
    Box part;
    for (const float u : {u0, u1})
        for (const float v : {v0, v1}) {
            const float du = u - t[0].x, dv = v - t[0].y;
            const float a = (du * bv - bu * dv) / det, b = (au * dv - du * av) / det;
            part.add(p[0] + (p[1] - p[0]) * a + (p[2] - p[0]) * b);
        }
    if (part.bad) return false;
    // Both boxes hold every pixel in question; their overlap does too.
    box.add({std::max(part.x0, tri.x0), std::max(part.y0, tri.y0), 0.0f});
    box.add({std::min(part.x1, tri.x1), std::min(part.y1, tri.y1), 0.0f});
    return true;
}

}  // namespace damage

DamageTracker::DamageTracker() {
    parts_.reserve(2 * kMaxParts);
    // The slots freed in a frame: a screen's first change would otherwise grow the list.
    free_.reserve(256);
}

bool DamageTracker::damageTexels(const CameraView& view, const DrawItem& item, const Entry& before) {
    if (item.kind != DrawKind::Triangles || !item.texture ||
        damage::revisionOf(item.alphaTexture) != before.alphaRevision)
        return false;
    const TexelRect* changed = item.texture->changedSince(before.textureRevision);
    if (!changed) return false;
    if (changed->empty()) return true;
    const Mat4 toScreen = view.worldToScreenMatrix();
    const std::size_t n = item.vertices.size();
    const std::vector<std::uint32_t>& ix = item.indices;
    const std::size_t count = ix.empty() ? n - n % 3 : ix.size() - ix.size() % 3;
    damage::Box box;
    for (std::size_t t = 0; t < count; t += 3) {
        const std::size_t i0 = ix.empty() ? t : ix[t], i1 = ix.empty() ? t + 1 : ix[t + 1],
                          i2 = ix.empty() ? t + 2 : ix[t + 2];
        if (i0 >= n || i1 >= n || i2 >= n) continue;
        const std::array<Vec3, 3> world{item.vertices[i0].pos, item.vertices[i1].pos, item.vertices[i2].pos};
        if (damage::clippedAway(item, world)) continue;
        const std::array<Vec3, 3> screen{toScreen.multiplyPoint3x4(world[0]), toScreen.multiplyPoint3x4(world[1]),
                                         toScreen.multiplyPoint3x4(world[2])};
        const std::array<Vec2, 3> uv{item.vertices[i0].uv, item.vertices[i1].uv, item.vertices[i2].uv};
        if (!damage::addChangedTexels(box, screen, uv, *item.texture, *changed)) return false;
    }
    damage::cutToClips(box, toScreen, item);
    region_.add(damage::boxPixels(box, pixelsTouched(view.pixelRect, width_, height_)).intersect(before.bounds));
    return true;
}

bool DamageTracker::damageParts(const CameraView& view, const DrawItem& before, const DrawItem& after,
                                const PixelRect& beforeBounds) {
    const PixelRect viewPixels = pixelsTouched(view.pixelRect, width_, height_);
    const Mat4 toScreen = view.worldToScreenMatrix();
    parts_.clear();
    moved_.clear();
    // Many changed parts (a panel's icons fading together) still cover far fewer pixels than a large batch: once
    // the kept room is full they go on to the item's own region, which merges those that overlap, for as long as
    // that covers fewer pixels than the item itself. Past that its whole bounds are as good, and the caller damages
    // them. The parts' areas are not simply summed: the pieces of a figure shifting by less than a pixel each give
    // two boxes nearly the same, over pieces that lie on one another, so the sum soon passes the figure's bounds
    // while what moved is only some of its pieces.
    std::int64_t covered = 0;
    bool flushed = false;
    const std::int64_t whole = beforeBounds.area();
    auto inMoved = [&](const PixelRect& r) {
        for (const PixelRect& m : moved_.rects())
            if (m.contains(r)) return true;
        return false;
    };
    auto flush = [&] {
        for (const PixelRect& p : parts_) moved_.add(p);
        parts_.clear();
        moved_.merge();
        covered = moved_.area();
        flushed = true;
    };
    auto addPart = [&](const PixelRect& r) {
        if (r.empty()) return true;
        // A quad's two triangles, and a part that only changed colour, give the same box twice in a row.
        if (!parts_.empty() && parts_.back().contains(r)) return true;
        if (inMoved(r)) return true;
        if (parts_.size() == parts_.capacity()) {
            flush();
            if (covered >= whole) return false;
        }
        covered += r.area();
        parts_.push_back(r);
        return true;
    };
    const damage::ClipCut cutBefore = damage::clipCutOf(toScreen, before);
    const damage::ClipCut cutAfter = damage::clipCutOf(toScreen, after);
    if (after.kind == DrawKind::Glyphs) {
        for (std::size_t g = 0; g < after.glyphs.size(); ++g) {
            if (damage::sameGlyph(before.glyphs[g], after.glyphs[g])) continue;
            damage::Box a, b;
            damage::addGlyph(a, toScreen, before, before.glyphs[g]);
            damage::addGlyph(b, toScreen, after, after.glyphs[g]);
            damage::cutToClips(a, cutBefore);
            damage::cutToClips(b, cutAfter);
            if (!addPart(damage::boxPixels(a, viewPixels)) || !addPart(damage::boxPixels(b, viewPixels))) return false;
        }
    } else if (after.kind == DrawKind::Triangles || after.kind == DrawKind::Particles) {
        const std::size_t n = after.vertices.size();
        changed_.assign(n, 0);
        bool any = false;
        for (std::size_t v = 0; v < n; ++v)
            if (!damage::sameVertex(before.vertices[v], after.vertices[v])) changed_[v] = 1, any = true;
        if (!any) return true;
        const std::vector<std::uint32_t>& ix = after.indices;
        const std::size_t count = ix.empty() ? n - n % 3 : ix.size() - ix.size() % 3;
        // Under the same clips, a triangle that kept its corners where they were (an icon fading) has the same box
        // and shows the same before and after: worked out once.
        const int clips = std::min<int>(after.clipCount, DrawItem::kMaxClips);
        const bool sameClips =
            before.clipCount == after.clipCount && std::memcmp(before.clips.data(), after.clips.data(),
                                                               static_cast<std::size_t>(clips) * sizeof(ClipRect)) == 0;
        for (std::size_t t = 0; t < count; t += 3) {
            const std::size_t i0 = ix.empty() ? t : ix[t], i1 = ix.empty() ? t + 1 : ix[t + 1],
                              i2 = ix.empty() ? t + 2 : ix[t + 2];
            if (i0 >= n || i1 >= n || i2 >= n || !(changed_[i0] || changed_[i1] || changed_[i2])) continue;
            const std::array<Vec3, 3> was{before.vertices[i0].pos, before.vertices[i1].pos, before.vertices[i2].pos};
            const std::array<Vec3, 3> is{after.vertices[i0].pos, after.vertices[i1].pos, after.vertices[i2].pos};
            const bool stayed = sameClips && std::memcmp(was.data(), is.data(), sizeof was) == 0;
            damage::Box a, b;
            for (const Vec3& p : was) a.add(toScreen.multiplyPoint3x4(p));
            const bool wasShown = !damage::clippedAway(before, was);
            damage::cutToClips(a, cutBefore);
            if (stayed) {
                if (wasShown && !addPart(damage::boxPixels(a, viewPixels))) return false;
                continue;
            }
            for (const Vec3& p : is) b.add(toScreen.multiplyPoint3x4(p));
            const bool isShown = !damage::clippedAway(after, is);
            damage::cutToClips(b, cutAfter);
            if ((wasShown && !addPart(damage::boxPixels(a, viewPixels))) ||
                (isShown && !addPart(damage::boxPixels(b, viewPixels))))
                return false;
        }
    } else {
        return false;
    }
    if (flushed && covered >= whole) {
        flush();
        if (covered >= whole) return false;
    }
    // Changes that reach across a small clip region (a ticker's strip, a running greeting's) damage the whole
    // region: the same rectangle each frame while the text runs through it, so that the capture can keep what the
    // items below the changed one leave there. Smaller changes in it (an icon fading in a panel) stay as they are.
    const PixelRect strip = damage::clipPixels(cutAfter, viewPixels);
    PixelRect changed;
    for (const PixelRect& r : moved_.rects()) changed = changed.unite(r);
    for (const PixelRect& r : parts_) changed = changed.unite(r);
    const bool across =
        (changed.x0 <= strip.x0 && changed.x1 >= strip.x1) || (changed.y0 <= strip.y0 && changed.y1 >= strip.y1);
    if (!changed.empty() && !strip.empty() && strip.area() <= kKeptArea && strip.contains(changed) && across) {
        region_.add(strip);
        return true;
    }
    for (const PixelRect& r : moved_.rects()) region_.add(r);
    for (const PixelRect& r : parts_) region_.add(r);
    return true;
}

bool DamageTracker::damageRun(const CameraView& view, const DrawItem& before, const DrawItem& after,
                              const PixelRect& beforeBounds, const PixelRect& afterBounds) {
    if (after.kind != DrawKind::Glyphs || before.glyphs.size() != after.glyphs.size() || after.glyphs.empty())
        return false;
    for (std::size_t g = 0; g < after.glyphs.size(); ++g)
        if (damage::sameGlyph(before.glyphs[g], after.glyphs[g])) return false;
    // Each bounds holds every pixel its item can change, cut to its clips: together every pixel that changed.
    const PixelRect changed = beforeBounds.unite(afterBounds);
    const PixelRect strip = damage::clipPixels(damage::clipCutOf(view.worldToScreenMatrix(), after),
                                               pixelsTouched(view.pixelRect, width_, height_));
    if (!changed.empty() && !strip.empty() && strip.area() <= kKeptArea && strip.contains(changed)) {
        region_.add(strip);
    } else {
        region_.add(beforeBounds);
        region_.add(afterBounds);
    }
    return true;
}

PixelRect DamageTracker::boundsOf(const CameraView& view, const DrawItem& item, const Entry* was, Entry& is) const {
    is.run = {};
    if (item.kind != DrawKind::Glyphs || item.runRevision == 0 || item.glyphs.empty())
        return screenBounds(view, item, width_, height_);
    const Mat4 toScreen = view.worldToScreenMatrix();
    const Vec3 anchor = toScreen.multiplyPoint3x4(item.glyphs.front().corners[0]);
    damage::Box box;
    if (was && was->run.revision == item.runRevision) {
        // Its glyphs moved as one with the first (the run revision says so): the box about it stands. Taken about
        // the anchor afresh each frame, the rounding does not add up over a long run.
        box.add({anchor.x + was->run.x0, anchor.y + was->run.y0, 0.0f});
        box.add({anchor.x + was->run.x1, anchor.y + was->run.y1, 0.0f});
    } else {
        box = damage::glyphBox(toScreen, item);
    }
    if (!box.bad && box.x0 <= box.x1 && std::isfinite(anchor.x + anchor.y))
        is.run = {item.runRevision, box.x0 - anchor.x, box.y0 - anchor.y, box.x1 - anchor.x, box.y1 - anchor.y};
    damage::cutToClips(box, toScreen, item);
    return damage::boxPixels(box, pixelsTouched(view.pixelRect, width_, height_));
}

void DamageTracker::beginFrame(int width, int height) {
    if (width != width_ || height != height_) whole_ = true;
    width_ = width;
    height_ = height;
    cur_.count = 0;
    region_.clear();
}

namespace {

// A copy into a pooled slot that keeps room to spare where it must grow, so that a slot given a slightly longer
// item now and then (a label counting up) does not allocate again at each new length. A slot that grows at all
// grows to hold the largest item seen (up to a few kilobytes of it): the slots are handed round among items of
// every size, and slots grown only as far as each item asked kept growing long after the screen had settled. It
// grows with a quarter to spare besides, so that a list's labels laid again a few glyphs longer (a countdown
// turning from hours to minutes) fit the room it had.
void copyIntoSlot(DrawItem& slot, const DrawItem& item, SlotRoom& largest) {
    constexpr std::size_t kVertices = 256, kIndices = 384, kGlyphs = 96;
    largest.vertices = std::max(largest.vertices, std::min(item.vertices.size(), kVertices));
    largest.indices = std::max(largest.indices, std::min(item.indices.size(), kIndices));
    largest.glyphs = std::max(largest.glyphs, std::min(item.glyphs.size(), kGlyphs));
    auto grow = [](auto& list, std::size_t n, std::size_t most) {
        if (list.capacity() < n) reserveRoom(list, std::max(n + n / 4, most));
    };
    grow(slot.vertices, item.vertices.size(), largest.vertices);
    grow(slot.indices, item.indices.size(), largest.indices);
    grow(slot.glyphs, item.glyphs.size(), largest.glyphs);
    slot = item;
}

}  // namespace

namespace Damage_cpp {
// The free slots a new item may take: the ones freed last.
constexpr std::size_t kLookedAt = 64;
}  // namespace Damage_cpp

std::uint32_t DamageTracker::takeSlot(const DrawItem& item) {
    if (free_.empty()) {
        pool_.emplace_back();
        return static_cast<std::uint32_t>(pool_.size() - 1);
    }
    // The copy keeps the slot's room, so a slot that already has room for the item takes it without allocating;
    // of those, the one with the least room to spare, which leaves the larger ones to the larger items. Only the
    // slots freed last are looked at, so that a long free list costs no more than a short one.
    const std::size_t first = free_.size() > Damage_cpp::kLookedAt ? free_.size() - Damage_cpp::kLookedAt : 0;
    std::size_t chosen = free_.size() - 1;
    std::size_t spare = std::numeric_limits<std::size_t>::max();
    for (std::size_t k = first; k < free_.size(); ++k) {
        const DrawItem& slot = pool_[free_[k]];
        if (slot.vertices.capacity() < item.vertices.size() || slot.indices.capacity() < item.indices.size() ||
            slot.glyphs.capacity() < item.glyphs.size())
            continue;
        const std::size_t room = (slot.vertices.capacity() - item.vertices.size()) * sizeof(Vertex) +
                                 (slot.indices.capacity() - item.indices.size()) * sizeof(std::uint32_t) +
                                 (slot.glyphs.capacity() - item.glyphs.size()) * sizeof(GlyphQuad);
        if (room < spare) spare = room, chosen = k;
    }
    const std::uint32_t s = free_[chosen];
    free_[chosen] = free_.back();
    free_.pop_back();
    return s;
}

void DamageTracker::keepGlyphRoom(std::size_t room) {
    // Only the slots takeSlot looks at count.
    const std::size_t first = free_.size() > Damage_cpp::kLookedAt ? free_.size() - Damage_cpp::kLookedAt : 0;
    for (std::size_t k = first; k < free_.size(); ++k)
        if (pool_[free_[k]].glyphs.capacity() >= room) return;
    if (free_.empty()) {
        free_.push_back(static_cast<std::uint32_t>(pool_.size()));
        pool_.emplace_back();
    }
    reserveRoom(pool_[free_.back()].glyphs, room);
}

void DamageTracker::damagePass(const Pass& pass) {
    region_.add(pass.cleared);
    for (const Entry& e : pass.entries) region_.add(e.bounds);
}

void DamageTracker::addPass(const CameraView& view, std::span<const DrawItem* const> items) {
    const std::size_t index = cur_.count++;
    if (cur_.passes.size() < cur_.count) cur_.passes.emplace_back();
    Pass& pass = cur_.passes[index];
    pass.view = view;
    pass.view.camera = nullptr;  // kept past the frame; the pixels need only the mapping
    pass.viewHash = damage::viewHash(view);
    pass.cleared = damage::clearedPixels(view, width_, height_);
    pass.entries.clear();
    // The items that were not null line up with the entries.
    std::vector<const DrawItem*>& live = live_;
    live.clear();
    // An item handed over with the revision it had in this pass last frame is what it was then: its hashes are
    // taken over instead of read again (the hashes leave the frame's size and the view out, so they hold across
    // either changing). The previous pass's entries are looked through about the place the item would have there,
    // as the items mostly come in that order: every item moves the place on, so that a run of items read afresh
    // (those without a revision) does not leave the ones after it looking where the run began.
    const Pass* known = index < prev_.count && itemRevisionsUsed() ? &prev_.passes[index] : nullptr;
    std::size_t cursor = 0;
    auto reading = [&](std::uint64_t revision) -> const Entry* {
        const std::size_t at = cursor++;
        if (!known || revision == 0) return nullptr;
        constexpr std::size_t kLookAround = 8;
        const std::vector<Entry>& was = known->entries;
        // Ahead first, then behind: an item put in before this one moves it on, one taken out moves it back.
        for (std::size_t k = 0; k < kLookAround; ++k) {
            if (at + k < was.size() && was[at + k].revision == revision) {
                cursor = at + k + 1;
                return &was[at + k];
            }
            if (k > 0 && k <= at && at - k < was.size() && was[at - k].revision == revision) {
                cursor = at - k + 1;
                return &was[at - k];
            }
        }
        return nullptr;
    };
    for (const DrawItem* item : items) {
        if (!item) continue;
        live.push_back(item);
        Entry e;
        if (const Entry* was = reading(item->revision)) {
            e.frame = was->frame;
            e.hash = was->hash;
            ++reused_;
        } else {
            e.frame = damage::frameHash(*item);
            e.hash = damage::contentHash(*item, e.frame);
            ++hashed_;
        }
        e.revision = item->revision;
        e.textureRevision = damage::revisionOf(item->texture);
        e.alphaRevision = damage::revisionOf(item->alphaTexture);
        pass.entries.push_back(e);
    }

    // After a change of size nothing is compared: the kept bounds were cut to the old frame.
    Pass* before = !whole_ && index < prev_.count ? &prev_.passes[index] : nullptr;
    if (before && before->viewHash != pass.viewHash) {
        damagePass(*before);
        before = nullptr;
    }
    if (!before) region_.add(pass.cleared);

    // A walk along both lists that matches equal items in order, looking a few items ahead for one that was
    // put in or taken out; whatever it leaves unmatched is damage. Any matching in order is correct, since a
    // pixel outside the damage is covered by the same matched items, in the same order, in both frames.
    constexpr std::size_t kLookAhead = 8;
    std::vector<Entry>& old = before ? before->entries : pass.entries;
    std::size_t i = 0;
    std::size_t j = 0;
    const std::size_t no = before ? old.size() : 0;
    std::vector<Entry>& now = pass.entries;
    // A matched item covers what it covered (same content, same view); only new ones are measured.
    auto same = [](const Entry& a, const Entry& b) {
        return a.hash == b.hash && a.textureRevision == b.textureRevision && a.alphaRevision == b.alphaRevision;
    };
    auto take = [&](std::size_t oi, std::size_t nj, bool unchanged) {
        old[oi].kept = true;
        now[nj].slot = old[oi].slot;
        now[nj].bounds = old[oi].bounds;
        now[nj].run = old[oi].run;
        now[nj].kept = false;
        now[nj].same = unchanged;
    };
    auto fresh = [&](std::size_t nj, const DrawItem& item) {
        now[nj].slot = takeSlot(item);
        now[nj].kept = false;
        now[nj].same = false;
        now[nj].bounds = boundsOf(pass.view, item, nullptr, now[nj]);
        const bool grows = pool_[now[nj].slot].glyphs.capacity() < item.glyphs.size();
        copyIntoSlot(pool_[now[nj].slot], item, largest_);
        if (grows) keepGlyphRoom(pool_[now[nj].slot].glyphs.capacity());
        // Room to compare it vertex by vertex later, made while the copy allocates anyway.
        if (changed_.size() < item.vertices.size()) changed_.resize(item.vertices.size());
        region_.add(now[nj].bounds);
    };
    // The same item with some of its vertices or glyphs changed: damages what changed, its new bounds taken.
    auto changedInPlace = [&](const Entry& was, Entry& is, const DrawItem& item) {
        is.bounds = boundsOf(pass.view, item, &was, is);
        const DrawItem& kept = pool_[was.slot];
        return damageRun(pass.view, kept, item, was.bounds, is.bounds) ||
               damageParts(pass.view, kept, item, was.bounds);
    };
    while (j < now.size()) {
        if (i >= no) {
            fresh(j, *live[j]);
            ++j;
            continue;
        }
        if (same(old[i], now[j])) {
            take(i++, j++, true);
            continue;
        }
        // The same item showing a texture handed over again: only where its changed texels show.
        if (old[i].hash == now[j].hash && damageTexels(pass.view, *live[j], old[i])) {
            take(i++, j++, false);
            continue;
        }
        std::size_t skipOld = 0, skipNew = 0;
        for (std::size_t k = 1; k <= kLookAhead && i + k < no; ++k)
            if (same(old[i + k], now[j])) {
                skipOld = k;
                break;
            }
        for (std::size_t k = 1; k <= kLookAhead && j + k < now.size(); ++k)
            if (same(now[j + k], old[i])) {
                skipNew = k;
                break;
            }
        if (skipOld > 0 && (skipNew == 0 || skipOld <= skipNew)) {
            for (; skipOld > 0; --skipOld, ++i) region_.add(old[i].bounds);
        } else if (skipNew > 0) {
            for (; skipNew > 0; --skipNew, ++j) fresh(j, *live[j]);
        } else if (old[i].frame == now[j].frame && old[i].textureRevision == now[j].textureRevision &&
                   old[i].alphaRevision == now[j].alphaRevision && changedInPlace(old[i], now[j], *live[j])) {
            // The same item with some of its vertices or glyphs changed: only those parts are damage, and the
            // kept copy is brought up to date in its slot.
            old[i].kept = true;
            now[j].slot = old[i].slot;
            now[j].kept = false;
            now[j].same = false;
            copyIntoSlot(pool_[now[j].slot], *live[j], largest_);
            ++i, ++j;
        } else {
            region_.add(old[i++].bounds);
            fresh(j, *live[j]);
            ++j;
        }
    }
    for (; i < no; ++i) region_.add(old[i].bounds);
}

void DamageTracker::damage(const PixelRect& r) { region_.add(r.intersect({0, 0, width_, height_})); }

const DamageRegion& DamageTracker::endFrame(bool everything) {
    if (!whole_)
        for (std::size_t p = cur_.count; p < prev_.count; ++p) damagePass(prev_.passes[p]);
    // The previous frame's items that no pass took over go back to the pool.
    for (std::size_t p = 0; p < prev_.count; ++p)
        for (const Entry& e : prev_.passes[p].entries)
            if (!e.kept) {
                free_.push_back(e.slot);
                // A free slot holds no label's run alive: the kept image goes with the label.
                pool_[e.slot].runOwner.reset();
            }
    std::swap(prev_, cur_);
    cur_.count = 0;
    if (everything || whole_) {
        region_.clear();
        region_.add({0, 0, width_, height_});
        whole_ = false;
    } else {
        region_.merge();
    }
    return region_;
}

std::uint64_t DamageTracker::itemKey(std::size_t pass, std::size_t item) const {
    const Entry& e = prev_.passes[pass].entries[item];
    damage::Hasher h;
    h.word(e.hash);
    h.word(e.textureRevision);
    h.word(e.alphaRevision);
    return h.h;
}

void DamageTracker::passItems(std::size_t pass, std::vector<const DrawItem*>& out) const {
    out.clear();
    for (const Entry& e : prev_.passes[pass].entries) out.push_back(&pool_[e.slot]);
}

}  // namespace engine::render
