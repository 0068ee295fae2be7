#include "engine/render/Raster.h"

#include "engine/render/raster/Kept.h"
#include "engine/render/raster/Pixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

// The rasteriser's fills: triangles by their edges, upright rectangles by their sides, each row's spans cut by the
// clips and faded by their soft bands, and the items made of triangles and lines.
namespace engine::render {

namespace raster {

// A triangle edge, its endpoints in a canonical order so that two triangles sharing it find the same crossing
// for every row.
struct Edge {
    float ax, ay, bx, by;   // canonical endpoints (lower y first, then lower x)
    int side;               // +1: pixels right of the crossing are inside; -1: left; 0: horizontal
    bool owns;              // top-left rule: the edge's own pixels belong to this triangle
    bool horizontalInside;  // for a horizontal edge: the rows on its inner side
    bool upright;           // a vertical edge at a finite column, which every row crosses at that column
    float hy;
    int bound;  // for an upright edge, the first (left edge) or last (right edge) column it leaves inside
};

// The first column right of a left edge crossing a row at xs, or the last one left of a right edge, whose pixel
// centre the edge leaves inside (the top-left rule: an edge owns the centres it passes through).
inline int columnBound(const Edge& e, float xs) {
    if (e.side > 0) return e.owns ? ceilToInt(xs - 0.5f) : floorToInt(xs - 0.5f) + 1;
    return e.owns ? floorToInt(xs - 0.5f) : ceilToInt(xs - 0.5f) - 1;
}

// The edge from p to q of a counter-clockwise triangle.
inline Edge edgeOf(const ScreenVertex& p, const ScreenVertex& q) {
    Edge e;
    const float dy = q.y - p.y;
    // Counter-clockwise with y up: an edge going down is a left edge (inside to its right); going left while
    // horizontal is a top edge (inside below it).
    if (dy == 0.0f) {
        e.side = 0;
        e.hy = p.y;
        e.horizontalInside = q.x < p.x;  // top edge: inside is below (y < hy)
        e.owns = q.x < p.x;
    } else {
        e.side = dy < 0.0f ? 1 : -1;
        e.owns = dy < 0.0f;
        e.horizontalInside = false;
        e.hy = 0.0f;
    }
    if (p.y < q.y || (p.y == q.y && p.x < q.x)) {
        e.ax = p.x, e.ay = p.y, e.bx = q.x, e.by = q.y;
    } else {
        e.ax = q.x, e.ay = q.y, e.bx = p.x, e.by = p.y;
    }
    e.upright = dy != 0.0f && e.ax == e.bx && std::isfinite(e.ax) && std::isfinite(e.ay) && std::isfinite(e.by);
    e.bound = e.upright ? columnBound(e, e.ax) : 0;
    return e;
}

// A triangle set up for its rows: counter-clockwise, its attributes as planes from its first vertex, its edges,
// and the rows and columns of the bounds it can touch.
struct Triangle {
    const ScreenVertex* v[3];
    float x0, y0;
    Plane pu, pv;
    Plane pc[4];
    Plane pClip[DrawItem::kMaxClips][2];
    ClipBox box[DrawItem::kMaxClips];
    int clips;
    bool clipsFinite;  // the clips' steps along a row, regions and softness
    bool flatColor;
    std::uint32_t tint;  // the first vertex's colour packed, the one colour of a flat-coloured triangle
    Edge edges[3];
    float minY, maxY;
    int rowLo, rowHi, colLo, colHi;
};

// The triangle's edges from its vertices, in their drawing order.
inline void setUpEdges(Triangle& t) {
    for (int k = 0; k < 3; ++k) t.edges[k] = edgeOf(*t.v[k], *t.v[(k + 1) % 3]);
}

// False when the triangle is degenerate (or has NaN positions) or lies outside the bounds. Without `edges` its edges
// are left for setUpEdges, for rows found without them.
bool setUpTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const DrawItem& item,
                   const Rect& bounds, Triangle& t, bool edges = true) {
    t.v[0] = &a, t.v[1] = &b, t.v[2] = &c;
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(std::fabs(area) > 1e-12f)) return false;
    if (area < 0.0f) std::swap(t.v[1], t.v[2]);
    const ScreenVertex& p0 = *t.v[0];
    const ScreenVertex& p1 = *t.v[1];
    const ScreenVertex& p2 = *t.v[2];
    const PlaneBasis basis(p0, p1, p2);
    t.x0 = p0.x, t.y0 = p0.y;
    t.pu = basis.plane(p0.u, p1.u, p2.u);
    t.pv = basis.plane(p0.v, p1.v, p2.v);
    t.flatColor = std::memcmp(p0.c, p1.c, sizeof p0.c) == 0 && std::memcmp(p0.c, p2.c, sizeof p0.c) == 0;
    // Packed once here rather than on each of the triangle's rows.
    t.tint = tintOf(p0);
    // One colour is read from the first vertex; only a shaded triangle steps its colours.
    if (!t.flatColor)
        for (int k = 0; k < 4; ++k) t.pc[k] = basis.plane(p0.c[k], p1.c[k], p2.c[k]);
    t.clips = clipsOf(item);
    t.clipsFinite = true;
    for (int k = 0; k < t.clips; ++k) {
        for (int d = 0; d < 2; ++d) t.pClip[k][d] = basis.plane(p0.clip[k][d], p1.clip[k][d], p2.clip[k][d]);
        const ClipBox& r = t.box[k] = ClipBox(item.clips[static_cast<std::size_t>(k)]);
        for (const float f : {t.pClip[k][0].dx, t.pClip[k][1].dx, r.x0, r.x1, r.y0, r.y1, r.softX, r.softY})
            t.clipsFinite = t.clipsFinite && std::isfinite(f);
    }
    if (edges) setUpEdges(t);

    t.minY = std::min({a.y, b.y, c.y});
    t.maxY = std::max({a.y, b.y, c.y});
    const float minX = std::min({a.x, b.x, c.x});
    const float maxX = std::max({a.x, b.x, c.x});
    t.rowLo = std::max(ceilToInt(bounds.yMin() - 0.5f), floorToInt(t.minY - 0.5f));
    t.rowHi = std::min(ceilToInt(bounds.yMax() - 0.5f) - 1, floorToInt(t.maxY - 0.5f) + 1);
    t.colLo = std::max(ceilToInt(bounds.xMin() - 0.5f), floorToInt(minX - 0.5f));
    t.colHi = std::min(ceilToInt(bounds.xMax() - 0.5f) - 1, floorToInt(maxX - 0.5f) + 1);
    return t.rowLo <= t.rowHi && t.colLo <= t.colHi;
}

// Where the row through yc crosses a sloping edge.
inline float crossingOf(const Edge& e, float yc) {
    // On an upright edge the interpolation adds a zero to its column: the same crossing without the division.
    return e.upright ? e.ax : e.ax + (e.bx - e.ax) * ((yc - e.ay) / (e.by - e.ay));
}

// The columns [lo, hi] of the row through yc whose pixel centres the triangle owns. False when there are none.
// A crossing already worked out for edge `known` (an edge two triangles share) is taken as it is.
inline bool rowSpan(const Triangle& t, float yc, int& lo, int& hi, int known = -1, float knownX = 0.0f) {
    if (yc < t.minY || yc > t.maxY) return false;  // a sliver row outside the triangle
    lo = t.colLo;
    hi = t.colHi;
    for (int k = 0; k < 3; ++k) {
        const Edge& e = t.edges[k];
        if (e.side == 0) {
            const bool inside =
                e.horizontalInside ? (yc < e.hy || (e.owns && yc == e.hy)) : (yc > e.hy || (e.owns && yc == e.hy));
            if (!inside) return false;
            continue;
        }
        if (yc < e.ay || yc > e.by) continue;  // the row misses this edge's span
        // An upright edge bounds every row it crosses at the one column worked out with it.
        const int bound = e.upright ? e.bound : columnBound(e, k == known ? knownX : crossingOf(e, yc));
        if (e.side > 0) {
            lo = std::max(lo, bound);
        } else {
            hi = std::min(hi, bound);
        }
    }
    return lo <= hi;
}

// The attributes at the centre of a span's first pixel; along the row each steps by its plane's dx.
struct SpanStart {
    int column;
    float u, v;
    float c[4];
    float clip[DrawItem::kMaxClips][2];
};

// Without `clipped` the clip positions are left out, for a span that no clip test reads.
inline SpanStart spanStart(const Triangle& t, int column, float yc, bool clipped = true) {
    SpanStart s;
    s.column = column;
    const float dxs = static_cast<float>(column) + 0.5f - t.x0;
    const float dys = yc - t.y0;
    s.u = t.pu.at(dxs, dys);
    s.v = t.pv.at(dxs, dys);
    if (!t.flatColor)
        for (int k = 0; k < 4; ++k) s.c[k] = t.pc[k].at(dxs, dys);
    if (clipped)
        for (int k = 0; k < t.clips; ++k)
            for (int d = 0; d < 2; ++d) s.clip[k][d] = t.pClip[k][d].at(dxs, dys);
    return s;
}

// Trims the span [lo, hi] to the pixels inside every hard clip. False when none is left.
inline bool clipSpan(const Triangle& t, const SpanStart& s, int& lo, int& hi) {
    if (t.clips == 0) return true;
    return trimSpan(lo, hi, [&](int i) {
        const float k = static_cast<float>(i - s.column);
        for (int c = 0; c < t.clips; ++c) {
            const float px = s.clip[c][0] + t.pClip[c][0].dx * k;
            const float py = s.clip[c][1] + t.pClip[c][1].dx * k;
            if (!t.box[c].inside(px, py)) return false;
        }
        return true;
    });
}

// Pixel by pixel: interpolated colours, the combine mode's alpha texture, soft clip edges and additive blending.
// Attributes step from the span's start (s.column), whichever part [lo, hi] of it is drawn.
void shadeSpan(std::uint32_t* row, int lo, int hi, const Triangle& t, const SpanStart& s, const DrawItem& item,
               const Sampler& tex, const Sampler* alphaTex) {
    const BlendMode blend = item.blend;
    std::uint32_t cr = 255, cg = 255, cb = 255, ca = 255;
    if (t.flatColor) {
        const ScreenVertex& first = *t.v[0];
        cr = static_cast<std::uint32_t>(first.c[0]);
        cg = static_cast<std::uint32_t>(first.c[1]);
        cb = static_cast<std::uint32_t>(first.c[2]);
        ca = static_cast<std::uint32_t>(first.c[3]);
    }
    for (int i = lo; i <= hi; ++i) {
        const float k = static_cast<float>(i - s.column);
        std::uint32_t tx = tex.fetch(s.u + t.pu.dx * k, s.v + t.pv.dx * k);
        if (alphaTex) {
            const std::uint32_t m = alphaTex->fetch(s.u + t.pu.dx * k, s.v + t.pv.dx * k);
            const std::uint32_t a = alphaTex->kind == Sampler::Kind::Alpha ? (m >> 24) : (m & 0xFF);
            tx = (tx & 0x00FFFFFFu) | (a << 24);
        }
        if (!t.flatColor) {
            auto chan = [&](int c) { return channelByte(s.c[c] + t.pc[c].dx * k); };
            cr = chan(0), cg = chan(1), cb = chan(2), ca = chan(3);
        }
        std::uint32_t sr = div255((tx & 0xFF) * cr);
        std::uint32_t sg = div255(((tx >> 8) & 0xFF) * cg);
        std::uint32_t sb = div255(((tx >> 16) & 0xFF) * cb);
        std::uint32_t sa = div255((tx >> 24) * ca);
        if (t.clips > 0) {
            float f = 1.0f;
            for (int c = 0; c < t.clips && f > 0.0f; ++c) {
                const ClipBox& r = t.box[c];
                const float px = s.clip[c][0] + t.pClip[c][0].dx * k;
                const float py = s.clip[c][1] + t.pClip[c][1].dx * k;
                if (!r.inside(px, py)) {
                    f = 0.0f;
                    break;
                }
                if (r.softX > 0.0f) f = std::min(f, clamp01(std::min(px - r.x0, r.x1 - px) / r.softX));
                if (r.softY > 0.0f) f = std::min(f, clamp01(std::min(py - r.y0, r.y1 - py) / r.softY));
            }
            if (f <= 0.0f) continue;
            if (f < 1.0f) sa = static_cast<std::uint32_t>(static_cast<float>(sa) * f + 0.5f);
        }
        std::uint32_t& d = row[i];
        if (blend == BlendMode::Opaque) {
            d = pack(sr, sg, sb, 255);
            continue;
        }
        if (sa == 0) continue;
        const std::uint32_t dr = d & 0xFF, dg = (d >> 8) & 0xFF, db = (d >> 16) & 0xFF, da = d >> 24;
        if (blend == BlendMode::Additive) {
            d = pack(std::min<std::uint32_t>(255, dr + div255(sr * sa)),
                     std::min<std::uint32_t>(255, dg + div255(sg * sa)),
                     std::min<std::uint32_t>(255, db + div255(sb * sa)), std::min<std::uint32_t>(255, da + sa));
            continue;
        }
        if (sa == 255) {
            d = pack(sr, sg, sb, 255);
            continue;
        }
        const std::uint32_t ia = 255 - sa;
        d = pack(div255(sr * sa + dr * ia), div255(sg * sa + dg * ia), div255(sb * sa + db * ia),
                 div255(255 * sa + da * ia));
    }
}

// Whether pixel i of the span lies inside every clip's region and, with `band`, so far inside each soft edge that
// the fade leaves its alpha whole: the test shadeSpan makes, made the same way.
inline bool clipsHold(const Triangle& t, const SpanStart& s, int i, bool band) {
    const float k = static_cast<float>(i - s.column);
    for (int c = 0; c < t.clips; ++c) {
        const ClipBox& r = t.box[c];
        const float px = s.clip[c][0] + t.pClip[c][0].dx * k;
        const float py = s.clip[c][1] + t.pClip[c][1].dx * k;
        if (!r.inside(px, py)) return false;
        if (!band) continue;
        if (r.softX > 0.0f && clamp01(std::min(px - r.x0, r.x1 - px) / r.softX) < 1.0f) return false;
        if (r.softY > 0.0f && clamp01(std::min(py - r.y0, r.y1 - py) / r.softY) < 1.0f) return false;
    }
    return true;
}

// With finite clip positions, steps, regions and softness a clip's position moves one way along a row and no test
// of clipsHold meets a NaN, so the pixels that pass it are one run.
inline bool clipsAreFinite(const Triangle& t, const SpanStart& s) {
    if (!t.clipsFinite) return false;
    for (int c = 0; c < t.clips; ++c)
        if (!std::isfinite(s.clip[c][0]) || !std::isfinite(s.clip[c][1])) return false;
    return true;
}

// Whether the texel columns of unfadedRuns' two runs ([lo, mid) on triangle a's, [mid, hi] on b's) all lie inside
// the texture. The columns of each run move one way along it, so its ends tell: a position's column is in
// [0, width) exactly when the position is (NaN is not).
inline bool runsInsideTexture(const Sampler& tex, int lo, int mid, int hi, const Triangle& ta, const SpanStart& sa,
                              const Triangle& tb, const SpanStart& sb) {
    const float width = static_cast<float>(tex.width);
    auto inside = [&](const Triangle& t, const SpanStart& s, int from, int to) {
        if (from > to) return true;
        const float kLo = static_cast<float>(from - s.column), kHi = static_cast<float>(to - s.column);
        const float uLo = s.u + t.pu.dx * kLo, uHi = s.u + t.pu.dx * kHi;
        return uLo >= 0.0f && uLo < width && uHi >= 0.0f && uHi < width;
    };
    return inside(ta, sa, lo, mid - 1) && inside(tb, sb, mid, hi);
}

// The bytes of texel row `row` (repeated or held at the edge, as fetch reads it).
inline const std::uint8_t* texelRow(const Sampler& tex, int row) {
    return tex.data + static_cast<std::size_t>(tex.wrap(row, tex.height)) * static_cast<std::size_t>(tex.width) *
                          (tex.kind == Sampler::Kind::Alpha ? 1 : 4);
}

// The pixels [lo, hi] of a flat-coloured row (alpha or opaque blending) that no clip fades or cuts: [lo, mid) of
// triangle a's span, stepped from sa, and [mid, hi] of triangle b's, stepped from sb (the two triangles of a quad,
// of one colour and one texel row there, vRow: the first run's v as a whole row; a single span passes itself twice).
// What shadeSpan gives them, without its clip test, and eight at a time where the texel row is one and its columns
// lie inside it.
void unfadedRuns(std::uint32_t* row, int lo, int mid, int hi, const Triangle& ta, const SpanStart& sa,
                 const Triangle& tb, const SpanStart& sb, int vRow, const DrawItem& item, const Sampler& tex) {
    const std::uint32_t tint = ta.tint;
    const bool white = tint == 0xFFFFFFFFu;
    const BlendMode blend = item.blend;
    if (tex.kind == Sampler::Kind::White || tex.kind == Sampler::Kind::Solid) {
        const std::uint32_t c = white ? tex.solid : modulate(tex.solid, tint);
        if (blend == BlendMode::Opaque) {
            fillPixels(row + lo, static_cast<std::size_t>(hi - lo + 1), c | 0xFF000000u);
        } else {
            blendSolid(row + lo, hi - lo + 1, c);
        }
        return;
    }
    int i = lo;
#if defined(RASTER_AVX2)
    if (blend != BlendMode::Opaque && ta.pv.dx == 0.0f && tb.pv.dx == 0.0f && hasAvx2()) {
        if (runsInsideTexture(tex, lo, mid, hi, ta, sa, tb, sb)) {
            const bool alpha = tex.kind == Sampler::Kind::Alpha;
            const std::uint8_t* texRow = texelRow(tex, vRow);
            const Tint m = tintOf(tint, alpha);
            auto run = alpha ? (m == Tint::White ? blendColumns8<true, Tint::White> : blendColumns8<true, Tint::Fade>)
                       : m == Tint::White ? blendColumns8<false, Tint::White>
                       : m == Tint::Fade  ? blendColumns8<false, Tint::Fade>
                                          : blendColumns8<false, Tint::Full>;
            i += run(row + lo, hi - lo + 1, texRow, tex.width, ColumnRun{sa.u, ta.pu.dx, lo - sa.column}, mid - lo,
                     ColumnRun{sb.u, tb.pu.dx, mid - sb.column}, tint);
        }
    }
#endif
    for (; i <= hi; ++i) {
        const bool inA = i < mid;
        const Triangle& t = inA ? ta : tb;
        const SpanStart& s = inA ? sa : sb;
        const float k = static_cast<float>(i - s.column);
        const std::uint32_t tx = tex.fetch(s.u + t.pu.dx * k, s.v + t.pv.dx * k);
        put(row[i], white ? tx : modulate(tx, tint), blend);
    }
}

inline void unfadedSpan(std::uint32_t* row, int lo, int hi, const Triangle& t, const SpanStart& s, const DrawItem& item,
                        const Sampler& tex) {
    unfadedRuns(row, lo, hi + 1, hi, t, s, t, s, floorToInt(s.v), item, tex);
}

#if defined(RASTER_AVX2)
// unfadedRuns for the rows of one quad that its eight-pixel blend takes (a blend other than opaque, one texel row a
// row, a texture's own texels), with that blend chosen once for all of them; a row whose columns leave the texture
// goes through unfadedRuns itself.
template <bool Alpha, Tint M>
struct EightPixelRuns {
    ColumnBlend<Alpha, M> blend;
    const DrawItem& item;
    const Sampler& tex;

    EightPixelRuns(std::uint32_t tint, const DrawItem& i, const Sampler& t) : blend(tint), item(i), tex(t) {}

    [[gnu::target("avx2")]] void operator()(std::uint32_t* row, int lo, int mid, int hi, const Triangle& ta,
                                            const SpanStart& sa, const Triangle& tb, const SpanStart& sb,
                                            int vRow) const {
        if (!runsInsideTexture(tex, lo, mid, hi, ta, sa, tb, sb)) {
            unfadedRuns(row, lo, mid, hi, ta, sa, tb, sb, vRow, item, tex);
            return;
        }
        blend(row + lo, hi - lo + 1, texelRow(tex, vRow), tex.width, ColumnRun{sa.u, ta.pu.dx, lo - sa.column},
              mid - lo, ColumnRun{sb.u, tb.pu.dx, mid - sb.column});
    }
};
#endif

// Trims [lo, hi] to where a test holds that, along it, holds on one run reaching an end of it, everywhere or
// nowhere; by halving, so that a long span costs a few tests. False when it holds nowhere.
template <class Holds>
bool trimToRun(int& lo, int& hi, Holds&& holds) {
    if (lo > hi) return false;
    const bool first = holds(lo), last = holds(hi);
    if (first == last) return first;
    int in = first ? lo : hi, out = first ? hi : lo;
    while (in - out > 1 || out - in > 1) {
        const int mid = in + (out - in) / 2;
        (holds(mid) ? in : out) = mid;
    }
    (first ? hi : lo) = in;
    return true;
}

// Trims [lo, hi] to the pixels that pass clipsHold. Each clip's side (its minimum or maximum along x or y, with
// its soft band when `band`) is passed on one run reaching an end of the span, as its position moves one way
// along the row; each is trimmed to in turn.
enum class ClipRun : std::uint8_t { None, Run, Unsure };

ClipRun trimToClips(int& lo, int& hi, const Triangle& t, const SpanStart& s, bool band) {
    for (int c = 0; c < t.clips; ++c) {
        const ClipBox& r = t.box[c];
        for (int d = 0; d < 2; ++d) {
            const float r0 = d == 0 ? r.x0 : r.y0;
            const float r1 = d == 0 ? r.x1 : r.y1;
            const float soft = band ? (d == 0 ? r.softX : r.softY) : 0.0f;
            auto at = [&](int i) { return s.clip[c][d] + t.pClip[c][d].dx * static_cast<float>(i - s.column); };
            if (!trimToRun(lo, hi, [&](int i) {
                    const float p = at(i);
                    return !(p < r0) && (!(soft > 0.0f) || (p - r0) / soft >= 1.0f);
                }))
                return ClipRun::None;
            if (!trimToRun(lo, hi, [&](int i) {
                    const float p = at(i);
                    return !(p >= r1) && (!(soft > 0.0f) || (r1 - p) / soft >= 1.0f);
                }))
                return ClipRun::None;
        }
    }
    // The run's ends pass the whole test, and so then do the pixels between them.
    return clipsHold(t, s, lo, band) && clipsHold(t, s, hi, band) ? ClipRun::Run : ClipRun::Unsure;
}

// Whether the whole triangle lies so far inside every clip's region, and with `band` inside its soft bands, that
// clipsHold holds on every pixel it owns. Clip positions are affine over the screen, so those of the pixel centres
// lie between the corners' own; the margin is kept far wider than what working them out along a row rounds off,
// and a sliver, whose steps round off more, is left to the row-by-row tests.
bool clearOfClipEdges(const Triangle& t, bool band) {
    if (!t.clipsFinite) return false;
    const ScreenVertex &a = *t.v[0], &b = *t.v[1], &c = *t.v[2];
    const float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    if (!std::isfinite(w) || !std::isfinite(h) || !(w * w + h * h <= 1000.0f * area)) return false;
    for (int k = 0; k < t.clips; ++k) {
        const ClipBox& r = t.box[k];
        for (int d = 0; d < 2; ++d) {
            const float p0 = a.clip[k][d], p1 = b.clip[k][d], p2 = c.clip[k][d];
            if (!std::isfinite(p0) || !std::isfinite(p1) || !std::isfinite(p2) || !std::isfinite(t.pClip[k][d].dy))
                return false;
            const float lo = std::min({p0, p1, p2}), hi = std::max({p0, p1, p2});
            const float r0 = d == 0 ? r.x0 : r.y0, r1 = d == 0 ? r.x1 : r.y1;
            const float soft = d == 0 ? r.softX : r.softY;
            const float keep = band && soft > 0.0f ? soft : 0.0f;
            const float margin = 1e-3f * (1.0f + std::fabs(r0) + std::fabs(r1) + std::fabs(lo) + std::fabs(hi) + keep);
            if (!(lo - r0 >= keep + margin) || !(r1 - hi >= keep + margin)) return false;
        }
    }
    return true;
}

#if defined(RASTER_AVX2)
// shadeSpan's pixels [lo, hi] of a flat-coloured span blended by alpha, with no alpha texture, along one texel row
// whose columns all lie inside the texture (a list's icons and glyphs in its soft band), eight at a time: each lane
// works out its texel, tint, clip positions and fade with the operations shadeSpan makes, in its order, so the
// pixels are the same. A lane that any clip leaves out or fades to nothing keeps its pixel; every clip is looked at
// where shadeSpan stops at the first that does, which leaves out the same pixels and fades the others alike.
// shadeSpan's fade by one soft side on eight lanes: std::min(f, clamp01(std::min(p - p0, p1 - p) / soft)), with
// std::min(a, b) as b < a ? b : a.
[[gnu::target("avx2")]] inline __m256 softFade8(__m256 f, __m256 p, __m256 p0, __m256 p1, float soft) {
    const __m256 one = _mm256_set1_ps(1.0f), nought = _mm256_setzero_ps();
    const __m256 a = _mm256_sub_ps(p, p0), b = _mm256_sub_ps(p1, p);
    const __m256 d = _mm256_blendv_ps(a, b, _mm256_cmp_ps(b, a, _CMP_LT_OQ));
    __m256 q = _mm256_div_ps(d, _mm256_set1_ps(soft));
    q = _mm256_blendv_ps(q, nought, _mm256_cmp_ps(q, nought, _CMP_LT_OQ));
    q = _mm256_blendv_ps(q, one, _mm256_cmp_ps(q, one, _CMP_GT_OQ));
    return _mm256_blendv_ps(f, q, _mm256_cmp_ps(q, f, _CMP_LT_OQ));
}

template <bool Alpha>
[[gnu::target("avx2")]] void bandSpan8(std::uint32_t* row, int lo, int hi, const Triangle& t, const SpanStart& s,
                                       const Sampler& tex) {
    const std::uint8_t* texRow = texelRow(tex, floorToInt(s.v));
    const Tint8 tint8(t.tint);
    const __m256i white = _mm256_set1_epi32(0x00FFFFFF);
    const __m256 one = _mm256_set1_ps(1.0f), nought = _mm256_setzero_ps(), half = _mm256_set1_ps(0.5f);
    const __m256 u0 = _mm256_set1_ps(s.u), du = _mm256_set1_ps(t.pu.dx);
    for (int i = lo; i <= hi; i += 8) {
        const int count = std::min(8, hi - i + 1);
        const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), kLanes8());
        const __m256 k = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(i - s.column), kLanes8()));
        const __m256i x = _mm256_cvttps_epi32(_mm256_add_ps(u0, _mm256_mul_ps(du, k)));
        const __m256i texels = rowTexels8<Alpha>(texRow, tex.width, x, _mm256_cvtsi256_si32(x), count, white);
        // The tint on every channel: div255(texel · tint), as shadeSpan's four products.
        const __m256i tinted = tintTexels8(texels, tint8);
        __m256 f = one;
        __m256 keep = _mm256_castsi256_ps(live);
        for (int c = 0; c < t.clips; ++c) {
            const ClipBox& r = t.box[c];
            const __m256 px =
                _mm256_add_ps(_mm256_set1_ps(s.clip[c][0]), _mm256_mul_ps(_mm256_set1_ps(t.pClip[c][0].dx), k));
            const __m256 py =
                _mm256_add_ps(_mm256_set1_ps(s.clip[c][1]), _mm256_mul_ps(_mm256_set1_ps(t.pClip[c][1].dx), k));
            const __m256 x0 = _mm256_set1_ps(r.x0), x1 = _mm256_set1_ps(r.x1);
            const __m256 y0 = _mm256_set1_ps(r.y0), y1 = _mm256_set1_ps(r.y1);
            // inside: !(px < x0 || px >= x1 || py < y0 || py >= y1)
            const __m256 out =
                _mm256_or_ps(_mm256_or_ps(_mm256_cmp_ps(px, x0, _CMP_LT_OQ), _mm256_cmp_ps(px, x1, _CMP_GE_OQ)),
                             _mm256_or_ps(_mm256_cmp_ps(py, y0, _CMP_LT_OQ), _mm256_cmp_ps(py, y1, _CMP_GE_OQ)));
            keep = _mm256_andnot_ps(out, keep);
            if (r.softX > 0.0f) f = softFade8(f, px, x0, x1, r.softX);
            if (r.softY > 0.0f) f = softFade8(f, py, y0, y1, r.softY);
        }
        keep = _mm256_and_ps(keep, _mm256_cmp_ps(f, nought, _CMP_GT_OQ));
        // sa · f + 0.5, truncated, where the fade is partial.
        const __m256i sa = _mm256_srli_epi32(tinted, 24);
        const __m256i faded = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(sa), f), half));
        __m256i alpha = _mm256_castps_si256(
            _mm256_blendv_ps(_mm256_castsi256_ps(sa), _mm256_castsi256_ps(faded), _mm256_cmp_ps(f, one, _CMP_LT_OQ)));
        alpha = _mm256_and_si256(alpha, _mm256_castps_si256(keep));
        const __m256i src = _mm256_or_si256(_mm256_and_si256(tinted, white), _mm256_slli_epi32(alpha, 24));
        alignas(32) std::uint32_t pixels[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(pixels),
                           _mm256_maskload_epi32(reinterpret_cast<const int*>(row + i), live));
        blendTexels8<false, Tint::White>(pixels, src, tint8);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(row + i), live,
                               _mm256_load_si256(reinterpret_cast<const __m256i*>(pixels)));
    }
}
#endif

// The pixels [lo, hi] of a flat-coloured span under soft clips that the fade may reach: through bandSpan8 where it
// can take them, else shadeSpan.
void bandSpan(std::uint32_t* row, int lo, int hi, const Triangle& t, const SpanStart& s, const DrawItem& item,
              const Sampler& tex) {
#if defined(RASTER_AVX2)
    if (item.blend == BlendMode::Alpha && (tex.kind == Sampler::Kind::Rgba || tex.kind == Sampler::Kind::Alpha) &&
        t.pv.dx == 0.0f && hasAvx2() && runsInsideTexture(tex, lo, hi + 1, hi, t, s, t, s)) {
        if (tex.kind == Sampler::Kind::Alpha) {
            bandSpan8<true>(row, lo, hi, t, s, tex);
        } else {
            bandSpan8<false>(row, lo, hi, t, s, tex);
        }
        return;
    }
#endif
    shadeSpan(row, lo, hi, t, s, item, tex, nullptr);
}

// A flat-coloured span under soft clips: the pixels outside a clip stay as they are, those the fade leaves whole
// are drawn by unfadedSpan, and only the rest, along the soft edges, are shaded pixel by pixel.
void softClippedSpan(std::uint32_t* row, int lo, int hi, const Triangle& t, const SpanStart& s, const DrawItem& item,
                     const Sampler& tex) {
    if (!clipsAreFinite(t, s)) {
        shadeSpan(row, lo, hi, t, s, item, tex, nullptr);
        return;
    }
    // Most rows of a clipped list lie well inside its panel. Each clip side's test moves one way along the row, so
    // a span whose two ends pass every test, soft bands included, passes it everywhere.
    if (clipsHold(t, s, lo, true) && clipsHold(t, s, hi, true)) {
        unfadedSpan(row, lo, hi, t, s, item, tex);
        return;
    }
    int insideLo = lo, insideHi = hi;
    const ClipRun inside = trimToClips(insideLo, insideHi, t, s, false);
    if (inside == ClipRun::None) return;
    if (inside == ClipRun::Run) lo = insideLo, hi = insideHi;
    int bandLo = lo, bandHi = hi;
    if (inside != ClipRun::Run || trimToClips(bandLo, bandHi, t, s, true) != ClipRun::Run) {
        bandSpan(row, lo, hi, t, s, item, tex);
        return;
    }
    if (lo < bandLo) bandSpan(row, lo, bandLo - 1, t, s, item, tex);
    unfadedSpan(row, bandLo, bandHi, t, s, item, tex);
    if (bandHi < hi) bandSpan(row, bandHi + 1, hi, t, s, item, tex);
}

// The frame's pixels and the window that draws write in, as the row fills take them.
struct Target {
    std::uint32_t* pixels;
    int width, height;
    int x0, y0, x1, y1;

    Target(Image& image, int wx0, int wy0, int wx1, int wy1)
        : pixels(reinterpret_cast<std::uint32_t*>(image.rgba.data())),
          width(image.width),
          height(image.height),
          x0(wx0),
          y0(wy0),
          x1(wx1),
          y1(wy1) {}

    // Row j from the bottom.
    std::uint32_t* row(int j) const {
        return pixels + static_cast<std::size_t>(height - 1 - j) * static_cast<std::size_t>(width);
    }
};

// Row by row, a set-up triangle: the row's span between the edges, and either the fast span (one tint, hard clips
// trimmed off its ends) or the shaded one.
void fillTriangleRows(const Target& f, const Triangle& t, const DrawItem& item, const Sampler& tex,
                      const Sampler* alphaTex) {
    if (t.colHi < f.x0 || t.colLo >= f.x1) return;
    const bool fast = t.flatColor && !alphaTex && item.blend != BlendMode::Additive && !hasSoftClip(item);
    const bool banded = !fast && t.flatColor && !alphaTex && item.blend != BlendMode::Additive &&
                        softClipBands.load(std::memory_order_relaxed);
    const std::uint32_t tint = t.tint;
    // Most glyphs and icons of a clipped list lie well inside its panel: no row of theirs needs the clip tests.
    const bool clear = (fast || banded) && t.clips > 0 && clearOfClipEdges(t, banded);
    for (int j = std::max(t.rowLo, f.y0), last = std::min(t.rowHi, f.y1 - 1); j <= last; ++j) {
        const float yc = static_cast<float>(j) + 0.5f;
        int lo, hi;
        if (!rowSpan(t, yc, lo, hi)) continue;
        // Attributes start where the whole span starts; the window only cuts what is written.
        const SpanStart s = spanStart(t, lo, yc, !clear);
        std::uint32_t* row = f.row(j);
        if (!fast) {
            const int wlo = std::max(lo, f.x0), whi = std::min(hi, f.x1 - 1);
            if (wlo > whi) continue;
            if (banded && clear) {
                unfadedSpan(row, wlo, whi, t, s, item, tex);
            } else if (banded) {
                softClippedSpan(row, wlo, whi, t, s, item, tex);
            } else {
                shadeSpan(row, wlo, whi, t, s, item, tex, alphaTex);
            }
        } else if (clear || clipSpan(t, s, lo, hi)) {
            const int wlo = std::max(lo, f.x0), whi = std::min(hi, f.x1 - 1);
            if (wlo > whi) continue;
            const float k0 = static_cast<float>(lo - s.column);
            fastSpan(row + wlo, whi - wlo + 1, tex, s.u + t.pu.dx * k0, s.v + t.pv.dx * k0, t.pu.dx, t.pv.dx, tint,
                     item.blend, wlo - lo);
        }
    }
}

// The item and texture of a quad whose soft clips its triangles may come near (fillQuad): each of its rows is drawn
// joined only where every pixel of both its spans passes every clip test, soft bands included, and otherwise span by
// span as the triangle fill draws it.
struct BandRows {
    const DrawItem& item;
    const Sampler& tex;

    // Whether the span [lo, hi] passes every clip test at both ends, and so, as softClippedSpan finds it, between.
    static bool clear(const Triangle& t, const SpanStart& s, int lo, int hi) {
        return clipsAreFinite(t, s) && clipsHold(t, s, lo, true) && clipsHold(t, s, hi, true);
    }
};

// One row of a quad's two triangles under soft clips (fillQuad), its pixels through runs (unfadedRuns' arguments but
// the item and texture): the spans [wloA, whiA] of triangle a (starting at loA) and [wloB, whiB] of triangle b
// (starting at loB), cut to the window, either empty when wlo > whi. The two spans of a row, which meet at the shared
// edge, go in one go, each pixel on its own triangle's planes; spans apart or overlapping each as its triangle draws
// it, the first triangle's first. With `band`, a row that a clip cuts or fades is left to softClippedSpan, span by
// span, as the triangle fill leaves it.
template <class Runs>
inline void joinedRow(std::uint32_t* row, float yc, const Triangle& ta, int loA, int wloA, int whiA, const Triangle& tb,
                      int loB, int wloB, int whiB, const Runs& runs, const BandRows* band) {
    const bool inA = wloA <= whiA, inB = wloB <= whiB;
    if (!inA && !inB) return;
    const SpanStart sa = inA ? spanStart(ta, loA, yc, band != nullptr) : SpanStart{};
    const SpanStart sb = inB ? spanStart(tb, loB, yc, band != nullptr) : SpanStart{};
    if (band && !((!inA || BandRows::clear(ta, sa, wloA, whiA)) && (!inB || BandRows::clear(tb, sb, wloB, whiB)))) {
        if (inA) softClippedSpan(row, wloA, whiA, ta, sa, band->item, band->tex);
        if (inB) softClippedSpan(row, wloB, whiB, tb, sb, band->item, band->tex);
        return;
    }
    // Spans that meet, read from one texel row: one run.
    if (inA && inB) {
        // Equal positions lie in one row without working it out twice.
        const int rowA = floorToInt(sa.v);
        if (sb.v == sa.v || floorToInt(sb.v) == rowA) {
            if (whiA + 1 == wloB) {
                runs(row, wloA, wloB, whiB, ta, sa, tb, sb, rowA);
                return;
            }
            if (whiB + 1 == wloA) {
                runs(row, wloB, wloA, whiA, tb, sb, ta, sa, rowA);
                return;
            }
        }
    }
    if (inA) runs(row, wloA, whiA + 1, whiA, ta, sa, ta, sa, floorToInt(sa.v));
    if (inB) runs(row, wloB, whiB + 1, whiB, tb, sb, tb, sb, floorToInt(sb.v));
}

// The rows of a quad's two triangles under soft clips that neither comes near (fillQuad), row by row as joinedRow
// draws them, each triangle's span found through its edges.
template <class Runs>
void joinedRows(const Target& f, const Triangle& ta, const Triangle& tb, int sharedA, int sharedB, const Runs& runs,
                const BandRows* band) {
    float crossing = 0.0f;
    // A row's span of one triangle, cut to the window: empty (wlo > whi) when it has none there.
    auto span = [&](const Triangle& t, int shared, int j, float yc, int& lo, int& wlo, int& whi) {
        int hi;
        if (j < t.rowLo || j > t.rowHi || !rowSpan(t, yc, lo, hi, shared, crossing)) return;
        wlo = std::max(lo, f.x0), whi = std::min(hi, f.x1 - 1);
    };
    for (int j = std::max(std::min(ta.rowLo, tb.rowLo), f.y0), last = std::min(std::max(ta.rowHi, tb.rowHi), f.y1 - 1);
         j <= last; ++j) {
        const float yc = static_cast<float>(j) + 0.5f;
        int loA = 0, wloA = 0, whiA = -1, loB = 0, wloB = 0, whiB = -1;
        if (sharedA >= 0 && !ta.edges[sharedA].upright) crossing = crossingOf(ta.edges[sharedA], yc);
        span(ta, sharedA, j, yc, loA, wloA, whiA);
        span(tb, sharedB, j, yc, loB, wloB, whiB);
        joinedRow(f.row(j), yc, ta, loA, wloA, whiA, tb, loB, wloB, whiB, runs, band);
    }
}

// joinedRows for a rectangle upright on the screen, fillQuad's triangles a from its bottom-left corner through the
// top right to the top left, b from there through the bottom right: each row's spans follow from the rectangle's
// sides and the one diagonal crossing, with exactly the columns the triangles' edges give (a's left side and top,
// b's right side and bottom, the diagonal b's own).
template <class Runs>
void uprightRows(const Target& f, const Triangle& ta, const Triangle& tb, const Runs& runs, const BandRows* band) {
    const ScreenVertex &bl = *ta.v[0], &tr = *ta.v[1];
    const float x0 = bl.x, y0 = bl.y, w = tr.x - bl.x, h = tr.y - bl.y;
    const int loA = std::max(ta.colLo, ceilToInt(x0 - 0.5f)), wloA = std::max(loA, f.x0);
    const int hiB = std::min(tb.colHi, ceilToInt(tr.x - 0.5f) - 1), whiB = std::min(hiB, f.x1 - 1);
    for (int j = std::max(ta.rowLo, f.y0), last = std::min(ta.rowHi, f.y1 - 1); j <= last; ++j) {
        const float yc = static_cast<float>(j) + 0.5f;
        if (yc < y0 || yc > tr.y) continue;
        const int cut = ceilToInt(x0 + w * ((yc - y0) / h) - 0.5f);
        const int whiA = std::min(std::min(ta.colHi, cut - 1), f.x1 - 1);
        const int loB = std::max(tb.colLo, cut);
        // The bottom side owns no pixel centre on it.
        const int wloB = yc > y0 ? std::max(loB, f.x0) : whiB + 1;
        joinedRow(f.row(j), yc, ta, loA, wloA, whiA, tb, loB, wloB, whiB, runs, band);
    }
}

// A quad as its two triangles, each given in the order it is drawn in (which vertex comes first fixes its planes),
// with exactly the pixels two triangle fills give. Under soft clips (the glyphs, icons and sliced sprites inside a
// list's panel), the two spans of a row that no clip cuts or fades, which meet at the shared edge, are drawn in one
// go, each pixel on its own triangle's planes: one call a row in place of two, with the same texel columns and rows.
// The rest goes through the triangle fill.
void fillQuad(const Target& f, const std::array<const ScreenVertex*, 3>& a, const std::array<const ScreenVertex*, 3>& b,
              const DrawItem& item, const Sampler& tex, const Rect& bounds) {
    // A rectangle upright on the screen, as drawQuad gives it (a glyph's, an underline's): a from its bottom-left
    // corner up to the top right, b from there on round. Joined, its rows need no look at the triangles' edges.
    const ScreenVertex &bl = *a[0], &tl = *a[1], &tr = *a[2], &br = *b[2];
    const bool upright = uprightQuads.load(std::memory_order_relaxed) && b[0] == a[0] && b[1] == a[2] && bl.x == tl.x &&
                         tr.x == br.x && bl.y == br.y && tl.y == tr.y && tr.x > bl.x && tr.y > bl.y;
    Triangle ta, tb;
    const bool hasA = setUpTriangle(*a[0], *a[1], *a[2], item, bounds, ta, !upright);
    const bool hasB = setUpTriangle(*b[0], *b[1], *b[2], item, bounds, tb, !upright);
    const bool joinable = hasA && hasB && ta.flatColor && tb.flatColor && ta.tint == tb.tint &&
                          item.blend != BlendMode::Additive && ta.clips > 0 && hasSoftClip(item) &&
                          softClipBands.load(std::memory_order_relaxed);
    // A quad that reaches into a soft band or over a clip's edge (a list's icon near its ends) is joined as well,
    // row by row where its clips leave both spans whole: its other rows go span by span.
    const bool clear = joinable && clearOfClipEdges(ta, true) && clearOfClipEdges(tb, true);
    const bool joined = clear || (joinable && ta.clipsFinite && tb.clipsFinite);
    const BandRows bandRows{item, tex};
    const BandRows* band = clear ? nullptr : &bandRows;
    if (!joined) {
        if (hasA) {
            if (upright) setUpEdges(ta);
            fillTriangleRows(f, ta, item, tex, nullptr);
        }
        if (hasB) {
            if (upright) setUpEdges(tb);
            fillTriangleRows(f, tb, item, tex, nullptr);
        }
        return;
    }
    // Otherwise the edge the two share, found by its endpoints (each triangle keeps them in one order): its crossing
    // of a row is worked out once for both.
    int sharedA = -1, sharedB = -1;
    for (int i = 0; i < 3 && sharedA < 0 && !upright; ++i)
        for (int k = 0; k < 3; ++k) {
            const Edge &ea = ta.edges[i], &eb = tb.edges[k];
            if (ea.side != 0 && eb.side != 0 && ea.ax == eb.ax && ea.ay == eb.ay && ea.bx == eb.bx && ea.by == eb.by) {
                sharedA = i, sharedB = k;
                break;
            }
        }
    auto rows = [&](const auto& runs) {
        if (upright) {
            uprightRows(f, ta, tb, runs, band);
        } else {
            joinedRows(f, ta, tb, sharedA, sharedB, runs, band);
        }
    };
#if defined(RASTER_AVX2)
    // Where every row would take the eight-pixel blend, the choices unfadedRuns makes on each row from the quad alone
    // (the texture's kind, the tint's way, the blend) are made here once.
    if (tex.kind != Sampler::Kind::White && tex.kind != Sampler::Kind::Solid && item.blend != BlendMode::Opaque &&
        ta.pv.dx == 0.0f && tb.pv.dx == 0.0f && hasAvx2()) {
        const std::uint32_t tint = ta.tint;
        const bool alpha = tex.kind == Sampler::Kind::Alpha;
        const Tint m = tintOf(tint, alpha);
        if (alpha && m == Tint::White) {
            rows(EightPixelRuns<true, Tint::White>(tint, item, tex));
        } else if (alpha) {
            rows(EightPixelRuns<true, Tint::Fade>(tint, item, tex));
        } else if (m == Tint::White) {
            rows(EightPixelRuns<false, Tint::White>(tint, item, tex));
        } else if (m == Tint::Fade) {
            rows(EightPixelRuns<false, Tint::Fade>(tint, item, tex));
        } else {
            rows(EightPixelRuns<false, Tint::Full>(tint, item, tex));
        }
        return;
    }
#endif
    rows([&](std::uint32_t* row, int lo, int mid, int hi, const Triangle& t0, const SpanStart& s0, const Triangle& t1,
             const SpanStart& s1, int vRow) { unfadedRuns(row, lo, mid, hi, t0, s0, t1, s1, vRow, item, tex); });
}

}  // namespace raster

void Rasterizer::clear(const Rect& pixelRect, Color32 color) {
    using raster::roundToInt;
    const int x0 = std::max(winX0_, roundToInt(pixelRect.xMin()));
    const int x1 = std::min(winX1_, roundToInt(pixelRect.xMax()));
    const int y0 = std::max(winY0_, roundToInt(pixelRect.yMin()));
    const int y1 = std::min(winY1_, roundToInt(pixelRect.yMax()));
    const std::uint32_t a = keepAlpha_ ? color.a : 255;
    const std::uint32_t c =
        raster::pack(raster::div255(color.r * a), raster::div255(color.g * a), raster::div255(color.b * a), a);
    if (y0 >= y1 || x0 >= x1) return;
    // One row filled, the others copied from it: a copy moves a row many pixels at a time, the fill one by one.
    std::uint32_t* first = frameRow(y0);
    raster::fillPixels(first + x0, static_cast<std::size_t>(x1 - x0), c);
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t);
    for (int y = y0 + 1; y < y1; ++y) std::memcpy(frameRow(y) + x0, first + x0, bytes);
}

void Rasterizer::drawTriangles(const CameraView& view, const DrawItem& item, std::size_t first) {
    using namespace raster;
    const std::size_t n = item.vertices.size();
    if (n < 3 || image_.empty()) return;
    const Sampler& tex = sampler(item.texture);
    const Sampler* alphaTex = item.alphaTexture ? &sampler(item.alphaTexture) : nullptr;
    const Mat4 toScreen = view.worldToScreenMatrix();
    const std::vector<ScreenVertex>& sv = screenVerticesOf(toScreen, item, tex);
    const Rect bounds = frameBounds(view, image_);
    const std::size_t count = item.indices.empty() ? n - n % 3 : item.indices.size() - item.indices.size() % 3;
    const bool rectsAllowed = !alphaTex && item.blend != BlendMode::Additive && !hasSoftClip(item);
    // Under soft clips a quad's two triangles are filled together, which the rectangle fill cannot (its texel
    // columns are not the triangles').
    const bool softQuads = !alphaTex && item.blend != BlendMode::Additive && !rectsAllowed;
    // Whether no pixel centre of the window can lie in the box of these vertices (NaN never says so).
    const float wx0 = static_cast<float>(winX0_), wx1 = static_cast<float>(winX1_);
    const float wy0 = static_cast<float>(winY0_), wy1 = static_cast<float>(winY1_);
    auto missesWindow = [&](std::initializer_list<std::size_t> corners) {
        bool below = true, above = true, left = true, right = true;
        for (const std::size_t i : corners) {
            below = below && sv[i].y < wy0, above = above && sv[i].y > wy1;
            left = left && sv[i].x < wx0, right = right && sv[i].x > wx1;
        }
        return below || above || left || right;
    };
    for (std::size_t t = first - first % 3; t < count; t += 3) {
        std::size_t i0 = t, i1 = t + 1, i2 = t + 2;
        if (!item.indices.empty()) {
            i0 = item.indices[t];
            i1 = item.indices[t + 1];
            i2 = item.indices[t + 2];
            if (i0 >= n || i1 >= n || i2 >= n) continue;
            // Two triangles (a, b, c) and (c, d, a): a quad, passed over whole when it cannot reach the window,
            // and filled row by row in one go when it is an axis-aligned rectangle (the pixels are the same as
            // the two triangles would give).
            const std::uint32_t* next = item.indices.data() + t + 3;
            if (t + 6 <= count && next[0] == i2 && next[2] == i0 && next[1] < n) {
                const std::size_t i3 = next[1];
                if (missesWindow({i0, i1, i2, i3}) ||
                    (rectsAllowed && fillRect(sv[i0], sv[i1], sv[i2], sv[i3], item, tex, bounds))) {
                    t += 3;
                    continue;
                }
                if (softQuads) {
                    fillQuad(Target(image_, winX0_, winY0_, winX1_, winY1_), {&sv[i0], &sv[i1], &sv[i2]},
                             {&sv[i2], &sv[i3], &sv[i0]}, item, tex, bounds);
                    t += 3;
                    continue;
                }
            }
            // Two triangles (a, b, c) and (a, c, d), as the widgets make their quads: passed over whole as well, and
            // under soft clips filled as a quad. The rectangle fill is left out: it steps its texel positions from
            // the rectangle's corners, these triangles from their own first vertices, and the two can part at a
            // texel's edge.
            if (t + 6 <= count && next[0] == i0 && next[1] == i2 && next[2] < n) {
                const std::size_t i3 = next[2];
                if (missesWindow({i0, i1, i2, i3})) {
                    t += 3;
                    continue;
                }
                if (softQuads) {
                    fillQuad(Target(image_, winX0_, winY0_, winX1_, winY1_), {&sv[i0], &sv[i1], &sv[i2]},
                             {&sv[i0], &sv[i2], &sv[i3]}, item, tex, bounds);
                    t += 3;
                    continue;
                }
            }
        }
        if (!missesWindow({i0, i1, i2})) fillTriangle(sv[i0], sv[i1], sv[i2], item, tex, alphaTex, bounds);
    }
}

const std::vector<raster::ScreenVertex>& Rasterizer::screenVerticesOf(const Mat4& toScreen, const DrawItem& item,
                                                                      const raster::Sampler& tex) {
    using namespace raster;
    auto work = [&](std::vector<ScreenVertex>& sv) {
        const std::size_t n = item.vertices.size();
        sv.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Vertex& v = item.vertices[i];
            sv[i] = screenVertex(toScreen.multiplyPoint3x4(v.pos), v.uv, v.color, tex);
            setClipPositions(sv[i], item, v.pos);
        }
    };
    if (!holding_ || item.vertices.size() < kHeldMinVertices) {
        work(*screenVertices_);
        return *screenVertices_;
    }
    for (std::size_t k = 0; k < heldCount_; ++k) {
        HeldVertices& h = (*held_)[k];
        if (h.item == &item && h.tex == &tex && h.toScreen.m == toScreen.m) return h.vertices;
    }
    if (held_->size() <= heldCount_) held_->emplace_back();
    HeldVertices& h = (*held_)[heldCount_++];
    h.item = &item;
    h.toScreen = toScreen;
    h.tex = &tex;
    work(h.vertices);
    return h.vertices;
}

namespace raster {

// Four corners that make an axis-aligned rectangle with one tint and axis-aligned texture coordinates, as the
// pixel centres it owns within the bounds and how u and v step over them.
struct RectSpans {
    enum Shape { NotARect, Empty, Pixels } shape = NotARect;
    const ScreenVertex* xs0 = nullptr;  // a vertex on each vertical side, left first
    const ScreenVertex* xs1 = nullptr;
    const ScreenVertex* ys0 = nullptr;  // a vertex on each horizontal side, bottom first
    const ScreenVertex* ys1 = nullptr;
    float x0 = 0, y0 = 0;
    int colLo = 0, colHi = -1, rowLo = 0, rowHi = -1;
    float du = 0, dv = 0, uStart = 0;

    // v at the centres of row j.
    RowPositions rowPositions() const { return {ys0->v, dv, y0}; }
    float vAt(int j) const { return rowPositions().at(j); }
};

RectSpans rectSpans(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const ScreenVertex& d,
                    const Rect& bounds) {
    RectSpans r;
    if (std::memcmp(a.c, b.c, sizeof a.c) != 0 || std::memcmp(a.c, c.c, sizeof a.c) != 0 ||
        std::memcmp(a.c, d.c, sizeof a.c) != 0)
        return r;
    // Either a-b and c-d are vertical sides (a-d, b-c horizontal), or the other way round; u must follow x
    // alone and v follow y alone.
    if (a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y && a.u == b.u && c.u == d.u && a.v == d.v && b.v == c.v) {
        r.xs0 = &a, r.xs1 = &c, r.ys0 = &a, r.ys1 = &b;
    } else if (a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x && a.v == b.v && c.v == d.v && a.u == d.u &&
               b.u == c.u) {
        r.xs0 = &a, r.xs1 = &b, r.ys0 = &a, r.ys1 = &c;
    } else {
        return r;
    }
    if (r.xs0->x > r.xs1->x) std::swap(r.xs0, r.xs1);
    if (r.ys0->y > r.ys1->y) std::swap(r.ys0, r.ys1);
    const float x0 = r.xs0->x, x1 = r.xs1->x, y0 = r.ys0->y, y1 = r.ys1->y;
    r.shape = RectSpans::Empty;
    if (!(x1 > x0) || !(y1 > y0)) return r;  // empty (or NaN): nothing to draw, and nothing for triangles either
    // The triangles' rule: left and top edges own their pixel centres, right and bottom edges do not.
    r.colLo = std::max(ceilToInt(x0 - 0.5f), ceilToInt(bounds.xMin() - 0.5f));
    r.colHi = std::min(ceilToInt(x1 - 0.5f) - 1, ceilToInt(bounds.xMax() - 0.5f) - 1);
    r.rowLo = std::max(floorToInt(y0 - 0.5f) + 1, ceilToInt(bounds.yMin() - 0.5f));
    r.rowHi = std::min(floorToInt(y1 - 0.5f), ceilToInt(bounds.yMax() - 0.5f) - 1);
    if (r.colLo > r.colHi || r.rowLo > r.rowHi) return r;
    r.shape = RectSpans::Pixels;
    r.x0 = x0;
    r.y0 = y0;
    r.du = (r.xs1->u - r.xs0->u) / (x1 - x0);
    r.dv = (r.ys1->v - r.ys0->v) / (y1 - y0);
    r.uStart = r.xs0->u + r.du * (static_cast<float>(r.colLo) + 0.5f - x0);
    return r;
}

// Whether every texel spans read between two texture positions (16.16 texels, either way round) is opaque.
bool opaqueTexels(const Sampler& s, std::int64_t u0, std::int64_t u1, std::int64_t v0, std::int64_t v1) {
    if (s.kind == Sampler::Kind::White || s.kind == Sampler::Kind::Solid) return (s.solid >> 24) == 255;
    auto range = [](std::int64_t a, std::int64_t b, int side, bool repeat, int& lo, int& hi) {
        const std::int64_t first = std::min(a, b) >> 16, last = std::max(a, b) >> 16;
        if (repeat && (first < 0 || last >= side)) {
            lo = 0, hi = side - 1;  // wrapped: any texel may be read
            return;
        }
        // Held at the edge texels, as the clamped reads are.
        lo = static_cast<int>(std::clamp<std::int64_t>(first, 0, side - 1));
        hi = static_cast<int>(std::clamp<std::int64_t>(last, 0, side - 1));
    };
    int x0, x1, y0, y1;
    range(u0, u1, s.width, s.repeat, x0, x1);
    range(v0, v1, s.height, s.repeat, y0, y1);
    const bool alpha = s.kind == Sampler::Kind::Alpha;
    for (int y = y0; y <= y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width);
        if (alpha ? !std::all_of(s.data + row + x0, s.data + row + x1 + 1, [](std::uint8_t a) { return a == 255; })
                  : !texelsMatch(s.data + row * 4, x0, x1, 0xFF000000u, 0xFF000000u))
            return false;
    }
    return true;
}

}  // namespace raster

std::optional<std::size_t> Rasterizer::opaqueCover(const CameraView& view, const DrawItem& item) {
    using namespace raster;
    if (item.kind != DrawKind::Triangles || item.indices.size() < 6 || item.alphaTexture ||
        item.blend == BlendMode::Additive || item.clipCount > 0 || image_.empty())
        return std::nullopt;
    const Sampler& tex = sampler(item.texture);
    const Mat4 toScreen = view.worldToScreenMatrix();
    const Rect bounds = frameBounds(view, image_);
    const std::size_t n = item.vertices.size();
    const std::vector<std::uint32_t>& ix = item.indices;
    // The screen positions are worked out only once a quad might cover: a batch whose quads all fade (a row of
    // marks) is passed over without them.
    const std::vector<ScreenVertex>* screen = nullptr;
    const float wx0 = static_cast<float>(winX0_), wx1 = static_cast<float>(winX1_);
    const float wy0 = static_cast<float>(winY0_), wy1 = static_cast<float>(winY1_);
    // Quads start at whole triangles, as the draw takes them.
    for (std::size_t t = (ix.size() / 3 - 2) * 3 + 3; t >= 3;) {
        t -= 3;
        const std::uint32_t i0 = ix[t], i1 = ix[t + 1], i2 = ix[t + 2], i3 = ix[t + 4];
        if (ix[t + 3] != i2 || ix[t + 5] != i0 || i0 >= n || i1 >= n || i2 >= n || i3 >= n) continue;
        // A blended quad covers only at its full alpha: a fading one is passed over before its box is looked at.
        if (item.blend != BlendMode::Opaque && item.vertices[i0].color.a != 255) continue;
        if (!screen) screen = &screenVerticesOf(toScreen, item, tex);
        const std::vector<ScreenVertex>& sv = *screen;
        const ScreenVertex* q[4] = {&sv[i0], &sv[i1], &sv[i2], &sv[i3]};
        // A quad whose corners' box leaves out a pixel centre at the window's edge cannot cover it.
        const float qx0 = std::min({q[0]->x, q[1]->x, q[2]->x, q[3]->x});
        const float qx1 = std::max({q[0]->x, q[1]->x, q[2]->x, q[3]->x});
        const float qy0 = std::min({q[0]->y, q[1]->y, q[2]->y, q[3]->y});
        const float qy1 = std::max({q[0]->y, q[1]->y, q[2]->y, q[3]->y});
        if (qx0 > wx0 + 0.5f || qx1 < wx1 - 0.5f || qy0 > wy0 + 0.5f || qy1 < wy1 - 0.5f) continue;
        const RectSpans r = rectSpans(*q[0], *q[1], *q[2], *q[3], bounds);
        if (r.shape != RectSpans::Pixels || r.colLo > winX0_ || r.colHi < winX1_ - 1 || r.rowLo > winY0_ ||
            r.rowHi < winY1_ - 1)
            continue;
        if (item.blend == BlendMode::Opaque) return t;
        // The positions the spans step through, exactly as fastSpan steps them: u along a row, v once per row.
        const std::int64_t fu = fixedPosition(r.uStart), fdu = fixedStep(r.du);
        const std::int64_t u0 = fu + fdu * (winX0_ - r.colLo), u1 = fu + fdu * (winX1_ - 1 - r.colLo);
        std::int64_t v0 = fixedPosition(r.vAt(winY0_)), v1 = v0;
        for (int j = winY0_ + 1; j < winY1_; ++j) {
            const std::int64_t v = fixedPosition(r.vAt(j));
            v0 = std::min(v0, v), v1 = std::max(v1, v);
        }
        if (opaqueTexels(tex, u0, u1, v0, v1)) return t;
    }
    return std::nullopt;
}

bool Rasterizer::fillRect(const raster::ScreenVertex& a, const raster::ScreenVertex& b, const raster::ScreenVertex& c,
                          const raster::ScreenVertex& d, const DrawItem& item, const raster::Sampler& tex,
                          const Rect& bounds) {
    using namespace raster;
    const RectSpans r = rectSpans(a, b, c, d, bounds);
    if (r.shape == RectSpans::NotARect) return false;
    if (r.shape == RectSpans::Empty || r.colHi < winX0_ || r.colLo >= winX1_) return true;
    const int colLo = r.colLo, colHi = r.colHi, rowLo = r.rowLo, rowHi = r.rowHi;
    const float du = r.du, uStart = r.uStart;
    const std::uint32_t tint = tintOf(a);
    const int clips = clipsOf(item);
    // Clip coordinates are affine over the screen: planes through three corners, taken from the frame's origin.
    Plane clipPlane[DrawItem::kMaxClips][2];
    ClipBox box[DrawItem::kMaxClips];
    const PlaneBasis basis(a, b, c);
    for (int k = 0; k < clips; ++k) {
        box[k] = ClipBox(item.clips[static_cast<std::size_t>(k)]);
        for (int dim = 0; dim < 2; ++dim) {
            Plane& p = clipPlane[k][dim];
            p = basis.plane(a.clip[k][dim], b.clip[k][dim], c.clip[k][dim]);
            p.f0 = p.f0 - p.dx * a.x - p.dy * a.y;
        }
    }
    const int firstRow = std::max(rowLo, winY0_), lastRow = std::min(rowHi, winY1_ - 1);
    if (clips == 0) {
        // Every row has the same columns: one plan draws them all. Its start is worked out as a trimmed row's is,
        // zero columns on (a NaN step stays NaN).
        const int wlo = std::max(colLo, winX0_), whi = std::min(colHi, winX1_ - 1);
        if (wlo <= whi && firstRow <= lastRow)
            SpanPlan(tex, uStart + du * 0.0f, du, whi - wlo + 1, tint, item.blend, wlo - colLo)
                .rows(frameRow(firstRow) + wlo, -static_cast<std::ptrdiff_t>(image_.width), firstRow, lastRow,
                      r.rowPositions());
        return true;
    }
    std::optional<SpanPlan> plan;
    int planLo = 0, planWlo = 0, planWhi = 0;
    for (int j = firstRow; j <= lastRow; ++j) {
        const float yc = static_cast<float>(j) + 0.5f;
        int lo = colLo, hi = colHi;
        const bool any = clips == 0 || trimSpan(lo, hi, [&](int i) {
                             const float xc = static_cast<float>(i) + 0.5f;
                             for (int k = 0; k < clips; ++k)
                                 if (!box[k].inside(clipPlane[k][0].at(xc, yc), clipPlane[k][1].at(xc, yc)))
                                     return false;
                             return true;
                         });
        // The window cuts the span only after its start is known, so its pixels read what the whole span reads.
        const int wlo = std::max(lo, winX0_), whi = std::min(hi, winX1_ - 1);
        if (!any || wlo > whi) continue;
        // Rows with the same columns share their set-up.
        if (!plan || lo != planLo || wlo != planWlo || whi != planWhi) {
            plan.emplace(tex, uStart + du * static_cast<float>(lo - colLo), du, whi - wlo + 1, tint, item.blend,
                         wlo - lo);
            planLo = lo, planWlo = wlo, planWhi = whi;
        }
        plan->row(frameRow(j) + wlo, r.vAt(j), 0.0f);
    }
    return true;
}

void Rasterizer::fillTriangle(const raster::ScreenVertex& a, const raster::ScreenVertex& b,
                              const raster::ScreenVertex& c, const DrawItem& item, const raster::Sampler& tex,
                              const raster::Sampler* alphaTex, const Rect& bounds) {
    using namespace raster;
    Triangle t;
    if (!setUpTriangle(a, b, c, item, bounds, t)) return;
    fillTriangleRows(Target(image_, winX0_, winY0_, winX1_, winY1_), t, item, tex, alphaTex);
}

void Rasterizer::drawLines(const CameraView& view, const DrawItem& item) {
    using namespace raster;
    const std::size_t n = item.vertices.size();
    if (n < 2 || image_.empty()) return;
    const Mat4 toScreen = view.worldToScreenMatrix();
    const Sampler& tex = sampler(item.texture);
    const Rect bounds = frameBounds(view, image_);
    const float half = std::max(item.lineWidth, 0.0f) * 0.5f;
    const std::size_t count = item.indices.empty() ? n - n % 2 : item.indices.size() - item.indices.size() % 2;
    DrawItem plain;  // lines are not clipped
    plain.blend = item.blend;
    for (std::size_t s = 0; s < count; s += 2) {
        std::size_t i0 = s, i1 = s + 1;
        if (!item.indices.empty()) {
            i0 = item.indices[s];
            i1 = item.indices[s + 1];
            if (i0 >= n || i1 >= n) continue;
        }
        const Vertex& a = item.vertices[i0];
        const Vertex& b = item.vertices[i1];
        const Vec3 pa = toScreen.multiplyPoint3x4(a.pos);
        const Vec3 pb = toScreen.multiplyPoint3x4(b.pos);
        const Vec2 d{pb.x - pa.x, pb.y - pa.y};
        const float len = d.magnitude();
        if (!(len > 0.0f)) continue;
        const Vec2 nrm{-d.y / len * half, d.x / len * half};
        ScreenVertex q[4];
        const Vertex* ends[4] = {&a, &a, &b, &b};
        const Vec3* pos[4] = {&pa, &pa, &pb, &pb};
        const float sign[4] = {1.0f, -1.0f, -1.0f, 1.0f};
        for (int k = 0; k < 4; ++k)
            q[k] = screenVertex(Vec3{pos[k]->x + nrm.x * sign[k], pos[k]->y + nrm.y * sign[k], 0.0f}, ends[k]->uv,
                                ends[k]->color, tex);
        fillTriangle(q[0], q[1], q[2], plain, tex, nullptr, bounds);
        fillTriangle(q[0], q[2], q[3], plain, tex, nullptr, bounds);
    }
}

void Rasterizer::drawQuad(const Mat4& toScreen, const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uv,
                          Color32 color, const raster::Sampler& tex, const DrawItem& item, const Rect& bounds) {
    using namespace raster;
    ScreenVertex q[4];
    for (std::size_t k = 0; k < 4; ++k) {
        q[k] = screenVertex(toScreen.multiplyPoint3x4(corners[k]), uv[k], color, tex);
        setClipPositions(q[k], item, corners[k]);
    }
    if (item.blend != BlendMode::Additive && !hasSoftClip(item) && fillRect(q[0], q[1], q[2], q[3], item, tex, bounds))
        return;
    fillQuad(Target(image_, winX0_, winY0_, winX1_, winY1_), {&q[0], &q[1], &q[2]}, {&q[0], &q[2], &q[3]}, item, tex,
             bounds);
}

}  // namespace engine::render
