#include "engine/render/Raster.h"

#include "engine/render/Font.h"
#include "engine/render/raster/Kept.h"
#include "engine/render/raster/Pixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

// The rasteriser's glyphs: a label's glyph quads and their effect copies from the glyph cache's pages, each copy
// of a glyph placed texel for pixel blended from its face's coverage mask, the rest through the quad fills.
namespace engine::render {

namespace raster {

// A glyph image's ink box as fractions of its box drawn wpx x hpx pixels on the screen, upright (sbl: its bottom-left
// corner there). The cache renders the glyph into a box of whole pixels: mapped onto the fractional box as it stands,
// its ink is scaled by a few percent, and a shrunk two- or three-texel stem loses a texel between two pixel centres
// (an l or an i all but vanishes from a small label). Where the cache drew the ink texel for pixel of its box, it
// keeps that size on the screen, its corner on a whole pixel, so that every pixel centre reads the middle of a texel
// of its own. A glyph narrowed into its box or rendered smaller than it (a large one, stretched) keeps the fractions.
Rect pixelExactInk(const GlyphImage& image, float wpx, float hpx, const Vec3& sbl, float baselineShare) {
    const Rect& b = image.box;
    const float bw = static_cast<float>(std::max(1, roundToInt(wpx)));
    const float bh = static_cast<float>(std::max(1, roundToInt(hpx)));
    const float texelsWide = image.uv.width * static_cast<float>(image.page->width());
    const float texelsTall = image.uv.height * static_cast<float>(image.page->height());
    if (!(wpx >= 1.0f) || !(hpx >= 1.0f) || std::fabs(b.width * bw - texelsWide) > 0.01f ||
        std::fabs(b.height * bh - texelsTall) > 0.01f)
        return b;
    // The ink from the advance's centre and from the baseline, in screen pixels, as the cache placed it in its box.
    const float left = b.xMin() * bw + (wpx - bw) * 0.5f;
    const float bottom = b.yMin() * bh + baselineShare * (hpx - bh);
    const float x0 = std::round(sbl.x + left) - sbl.x;
    const float y0 = std::round(sbl.y + bottom) - sbl.y;
    return Rect(x0 / wpx, y0 / hpx, texelsWide / wpx, texelsTall / hpx);
}

// How far from a texel's edge a pixel centre must fall, in texels, for every path's rounding to read the same texel
// there: the paths work the texel out in float or in 16.16 from different starts, at most a few ten-thousandths of a
// texel apart on a glyph page across the widest quad walked.
constexpr double kTexelMargin = 1.0 / 256.0;
// The widest and tallest glyph quad walked, in pixels.
constexpr int kMaxWalkSide = 64;

// The texels read along one side of an upright quad, from screen position s0 to s1 over texels t0 to t1, by the
// pixels [lo, hi] (at most kMaxWalkSide): out[i - lo] for pixel i, and the last one repeated eight times after them.
// False when a pixel centre lies so near a texel's edge that the paths could read different texels, or a texel lies
// outside [0, side).
#if defined(RASTER_AVX2)
// texelsAlong's test and texels for the pixels [lo, lo + 4·n), four at a time: each lane works out its texel position
// with the scalar path's double operations in its order (a multiply and an add, never fused), so every lane gives
// what the scalar path gives. False when a lane fails the test.
[[gnu::target("avx2")]] bool texelsAlong4(double s0, double t0, double scale, int lo, int n, int side, int* out) {
    const __m256d half = _mm256_set1_pd(0.5), start = _mm256_set1_pd(s0), origin = _mm256_set1_pd(t0);
    const __m256d step = _mm256_set1_pd(scale), margin = _mm256_set1_pd(kTexelMargin);
    const __m256d end = _mm256_set1_pd(static_cast<double>(side)), one = _mm256_set1_pd(1.0);
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    for (int k = 0; k < n; ++k) {
        const __m128i pixel = _mm_add_epi32(_mm_set1_epi32(lo + 4 * k), lanes);
        const __m256d at = _mm256_sub_pd(_mm256_add_pd(_mm256_cvtepi32_pd(pixel), half), start);
        const __m256d t = _mm256_add_pd(origin, _mm256_mul_pd(step, at));
        // Below 0, beyond the texture or NaN: not walked (ordered compares fail on NaN).
        __m256d ok = _mm256_and_pd(_mm256_cmp_pd(t, margin, _CMP_GE_OQ), _mm256_cmp_pd(t, end, _CMP_LT_OQ));
        if (_mm256_movemask_pd(ok) != 0xF) return false;
        const __m128i whole = _mm256_cvttpd_epi32(t);
        const __m256d inside = _mm256_sub_pd(t, _mm256_cvtepi32_pd(whole));
        ok = _mm256_and_pd(_mm256_cmp_pd(inside, margin, _CMP_GE_OQ),
                           _mm256_cmp_pd(_mm256_sub_pd(one, inside), margin, _CMP_GE_OQ));
        if (_mm256_movemask_pd(ok) != 0xF) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * k), whole);
    }
    return true;
}
#endif

bool texelsAlong(float s0, float s1, float t0, float t1, int lo, int hi, int side, int* out) {
    const double scale = (static_cast<double>(t1) - t0) / (static_cast<double>(s1) - s0);
    int i = lo;
#if defined(RASTER_AVX2)
    if (hasAvx2()) {
        const int n = (hi - lo + 1) / 4;
        if (!texelsAlong4(s0, t0, scale, lo, n, side, out)) return false;
        i += 4 * n;
    }
#endif
    for (; i <= hi; ++i) {
        const double t = t0 + scale * (i + 0.5 - s0);
        // Below 0, beyond the texture or NaN: not walked. Above 0 the whole part is the floor, without a call.
        if (!(t >= kTexelMargin && t < static_cast<double>(side))) return false;
        const int f = static_cast<int>(t);
        const double inside = t - f;
        if (!(inside >= kTexelMargin && 1.0 - inside >= kTexelMargin)) return false;
        out[i - lo] = f;
    }
    for (int k = 1; k <= 8; ++k) out[hi - lo + k] = out[hi - lo];
    return true;
}

// A quad's corners in one clip's panel plane, per axis (x, y): the box of their positions, which bounds every point's
// (the clip positions are affine), and the region's edges and softness.
struct PanelExtent {
    float lo[2], hi[2];
    float edge0[2], edge1[2], soft[2];

    PanelExtent(const PanelBox& box, const ClipRect& clip) {
        const ClipBox r(clip);
        for (int d = 0; d < 2; ++d) lo[d] = box.lo[d], hi[d] = box.hi[d];
        edge0[0] = r.x0, edge1[0] = r.x1, soft[0] = std::max(0.0f, r.softX);
        edge0[1] = r.y0, edge1[1] = r.y1, soft[1] = std::max(0.0f, r.softY);
    }
    // Far more than what the paths' working out of clip positions rounds off, on the axis.
    float rounding(int d) const {
        return 1e-3f * (1.0f + std::fabs(edge0[d]) + std::fabs(edge1[d]) + std::fabs(lo[d]) + std::fabs(hi[d]));
    }
};

// Where a quad lies against the item's clip regions, from one look at its corners in each clip's plane:
//  - Away: every point lies beyond one side of one region, by more than the paths' working out of clip positions
//    rounds off. Every path draws a pixel only where its clip position, interpolated between the corners', lies
//    inside each region, so such a quad draws nothing (a running text's glyphs past the ends of its strip).
//  - Clear: every point lies inside each region, its soft bands left out, with a margin far wider than that
//    rounding: there no clip test of any path cuts or fades a pixel.
//  - Across: neither, or NaN positions; the quad paths' own tests decide.
// The quad's boxes come from boxOf(k, clip), one for each of the item's clips.
enum class ClipStanding : std::uint8_t { Clear, Away, Across };

template <class BoxOf>
ClipStanding clipStanding(const DrawItem& item, BoxOf&& boxOf) {
    bool clear = true;
    for (int k = 0; k < clipsOf(item); ++k) {
        const ClipRect& clip = item.clips[static_cast<std::size_t>(k)];
        const PanelExtent e(boxOf(k, clip), clip);
        for (int d = 0; d < 2; ++d) {
            // NaN fails both and keeps the quad drawn.
            if (e.edge0[d] - e.hi[d] > e.rounding(d) || e.lo[d] - e.edge1[d] > e.rounding(d)) return ClipStanding::Away;
            const float margin = e.rounding(d) + 1e-3f * e.soft[d] + 0.5f;
            if (!(e.lo[d] - e.edge0[d] >= e.soft[d] + margin) || !(e.edge1[d] - e.hi[d] >= e.soft[d] + margin))
                clear = false;
        }
    }
    return clear ? ClipStanding::Clear : ClipStanding::Across;
}

#if defined(RASTER_AVX2)
// Texel columns read from a list, eight on from each pixel.
struct ListedColumns {
    const int* columns;
    [[gnu::target("avx2")]] __m256i at(int n) const {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + n));
    }
};

// A tint whose alpha is whole leaves an Alpha8 texel's alpha as it is (the rounded product of it and 255 is itself):
// its texels take the tint's colour and blend untinted, as White's do.
[[gnu::target("avx2")]] void walkSpan8(std::uint32_t* out, int count, const std::uint8_t* texRow, int width,
                                       const int* columns, std::uint32_t tint) {
    if ((tint >> 24) == 255) {
        blendColumnsOf<true, Tint::White>(out, count, texRow, width, Tint8(tint),
                                          _mm256_set1_epi32(static_cast<int>(tint & 0x00FFFFFFu)),
                                          ListedColumns{columns});
    } else {
        blendColumnsOf<true, Tint::Fade>(out, count, texRow, width, Tint8(tint),
                                         _mm256_set1_epi32(static_cast<int>(alphaTexelColour<Tint::Fade>(tint))),
                                         ListedColumns{columns});
    }
}
#endif

#if defined(RASTER_AVX2)
// Eight bytes of a coverage row from n on, the lanes from `rest` on 0 (where fewer than eight are left); the row is
// readable for `texelRoom` bytes from its first, and nothing past that is read.
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i coverage8(const std::uint8_t* row, int n, int rest,
                                                                     int texelRoom) {
    if (rest >= 8 || n + 8 <= texelRoom) {
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + n));
        if (rest >= 8) return eight;
        return _mm_and_si128(eight, _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(rest)),
                                                   _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8)));
    }
    alignas(8) std::uint8_t last[8] = {};
    std::memcpy(last, row + n, static_cast<std::size_t>(rest));
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(last));
}

// A glyph's coverage blended over `rows` rows of `count` pixels, each row `rowStep` pixels on from the one before in
// the frame (out: the first's first), from coverage rows `pitch` bytes apart, tinted as walkSpan tints an Alpha8
// texel: the tint's set-up made once for the glyph, not once a row. Each eight pixels cost one load of their
// coverage, passed over where it is clear (a blend at coverage 0 leaves its pixel as it is); the blend is
// mixChannels8's, which gives what blendTexels8 gives on an Alpha8 texel (the rounded product of an alpha and 255 is
// that alpha). The last group's lanes past count are blended at coverage 0, and a row's coverage is not read past
// `texelRoom` bytes from its first: only a row whose eight pixels after count - 1 lie inside the frame's row
// (`room` of them from each row's first) is loaded and stored whole.
[[gnu::target("avx2")]] void maskRows8(std::uint32_t* out, std::ptrdiff_t rowStep, int rows, int count, int room,
                                       const std::uint8_t* coverage, std::size_t pitch, int texelRoom,
                                       std::uint32_t tint) {
    const bool fade = (tint >> 24) != 255;
    const __m256i tintAlpha = _mm256_set1_epi32(static_cast<int>(tint >> 24));
    const __m256i srb = _mm256_set1_epi32(static_cast<int>(tint & 0x00FF00FFu));
    const __m256i sga = _mm256_set1_epi32(static_cast<int>(((tint >> 8) & 0xFFu) | 0x00FF0000u));
    const __m256i lanes = kLanes8();
    for (int j = 0; j < rows; ++j) {
        std::uint32_t* const row = out + j * rowStep;
        const std::uint8_t* const cover8 = coverage + static_cast<std::size_t>(j) * pitch;
        for (int n = 0; n < count; n += 8) {
            const int rest = count - n;
            const __m128i eight = coverage8(cover8, n, rest, texelRoom);
            // Clear coverage leaves its pixels as they are: a glyph's corners and the room between its strokes.
            if (_mm_testz_si128(eight, eight)) continue;
            __m256i cover = _mm256_cvtepu8_epi32(eight);
            if (fade) cover = div255x16(_mm256_mullo_epi16(cover, tintAlpha));
            const __m256i alpha = _mm256_or_si256(cover, _mm256_slli_epi32(cover, 16));
            if (rest >= 8 || n + 8 <= room) {
                __m256i* at = reinterpret_cast<__m256i*>(row + n);
                _mm256_storeu_si256(at, mixChannels8(srb, sga, alpha, _mm256_loadu_si256(at)));
            } else {
                const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), lanes);
                int* at = reinterpret_cast<int*>(row + n);
                _mm256_maskstore_epi32(at, live, mixChannels8(srb, sga, alpha, _mm256_maskload_epi32(at, live)));
            }
        }
    }
}
#endif

// The pixels [0, count) of a row over the Alpha8 texels of a texel row at the listed columns (eight readable after
// the last), tinted, blended as every quad path blends a glyph's texels.
void walkSpan(std::uint32_t* out, int count, const std::uint8_t* texRow, int width, const int* columns,
              std::uint32_t tint) {
#if defined(RASTER_AVX2)
    if (hasAvx2()) {
        walkSpan8(out, count, texRow, width, columns, tint);
        return;
    }
#endif
    const bool white = tint == 0xFFFFFFFFu;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t t = texelAt<true>(texRow, static_cast<std::size_t>(columns[i]));
        put(out[i], white ? t : modulate(t, tint), BlendMode::Alpha);
    }
}

// The first texel read along one side of an upright quad, from screen position s0 to s1 over texels t0 to t1, by
// the pixels [lo, hi], when they read one texel a pixel on from it, each pixel centre at least kMaskMargin inside its
// texel, all inside [0, side): there texelsAlong gives the same texels, and still does for the quad moved by whole
// pixels give or take a thousandth. Worked out as texelsAlong works them out; -1 elsewhere.
constexpr double kMaskMargin = 1.0 / 64.0;

int unitTexels(float s0, float s1, float t0, float t1, int lo, int hi, int side) {
    const double scale = (static_cast<double>(t1) - t0) / (static_cast<double>(s1) - s0);
    // Along the side a pixel centre's place in its texel moves by the scale's distance from 1 a pixel.
    const double drift = std::fabs(scale - 1.0) * (hi - lo + 1);
    if (!(drift <= 1e-3)) return -1;
    const double t = t0 + scale * (lo + 0.5 - s0);
    if (!(t >= 0.0 && t < static_cast<double>(side))) return -1;
    const int f = static_cast<int>(t);
    const double inside = t - f;
    const double margin = kMaskMargin + drift;
    if (!(inside >= margin && 1.0 - inside >= margin) || f + (hi - lo) >= side) return -1;
    return f;
}

// A quad side's screen position far enough from the pixel centres (at halves) that the pixels it owns stay the same
// when it moves by a whole pixel, give or take a thousandth (far more than a move rounds off on the screen).
inline bool clearOfCentres(float x) { return std::fabs(x - std::round(x)) <= 0.5f - 1.0f / 64.0f; }

// The mask of a glyph's face quad (corners as drawQuad takes them, its page coordinates), as walkGlyphQuad finds its
// pixels and texels; invalid where it is not upright, not texel for pixel, or too near an edge to move.
GlyphMask glyphMaskOf(const Mat4& toScreen, const std::array<Vec3, 4>& corners, const Rect& uv, const Sampler& tex) {
    GlyphMask m;
    const Vec3 bl = toScreen.multiplyPoint3x4(corners[0]), tl = toScreen.multiplyPoint3x4(corners[1]);
    const Vec3 tr = toScreen.multiplyPoint3x4(corners[2]), br = toScreen.multiplyPoint3x4(corners[3]);
    if (!(bl.x == tl.x && tr.x == br.x && bl.y == br.y && tl.y == tr.y && tr.x > bl.x && tr.y > bl.y)) return m;
    if (!clearOfCentres(bl.x) || !clearOfCentres(tr.x) || !clearOfCentres(bl.y) || !clearOfCentres(tr.y)) return m;
    m.col0 = ceilToInt(bl.x - 0.5f);
    m.col1 = ceilToInt(tr.x - 0.5f) - 1;
    m.row0 = floorToInt(bl.y - 0.5f) + 1;
    m.row1 = floorToInt(tr.y - 0.5f);
    if (m.col0 > m.col1 || m.row0 > m.row1 || m.col1 - m.col0 >= kMaxWalkSide || m.row1 - m.row0 >= kMaxWalkSide)
        return m;
    const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
    m.texCol = unitTexels(bl.x, tr.x, uv.xMin() * w, uv.xMax() * w, m.col0, m.col1, tex.width);
    m.texRow = unitTexels(bl.y, tr.y, uv.yMin() * h, uv.yMax() * h, m.row0, m.row1, tex.height);
    if (m.texCol < 0 && m.texRow >= 0) {
        // Narrowed into its box: its columns as the walk reads them, every pixel centre far enough inside its texel
        // that a copy moved by whole pixels reads the same ones, each a step of at most three on from the last.
        alignas(32) int columns[kMaxWalkSide + 8];
        if (!texelsAlong(bl.x, tr.x, uv.xMin() * w, uv.xMax() * w, m.col0, m.col1, tex.width, columns)) return m;
        for (int i = 1; i <= m.col1 - m.col0; ++i) {
            const int step = columns[i] - columns[i - 1];
            if (step < 0 || step > 3) return m;
            m.steps[static_cast<std::size_t>((i - 1) / 32)] |= static_cast<std::uint64_t>(step) << (2 * ((i - 1) % 32));
        }
        m.texCol = columns[0];
        m.listed = true;
    }
    m.valid = m.texCol >= 0 && m.texRow >= 0;
    return m;
}

}  // namespace raster

bool Rasterizer::outsideWindow(const Vec3& a, const Vec3& c, const Vec3& up, const Vec3& right) const {
    // The box of a glyph's opposite corners, widened by its own size either way for whatever leans out of it.
    const float pad = up.magnitude() + right.magnitude() + 2.0f;
    const float x0 = std::min(a.x, c.x) - pad, x1 = std::max(a.x, c.x) + pad;
    const float y0 = std::min(a.y, c.y) - pad, y1 = std::max(a.y, c.y) + pad;
    if (!(x0 <= x1) || !(y0 <= y1)) return false;  // NaN: let the draw decide
    return x1 < static_cast<float>(winX0_) || x0 > static_cast<float>(winX1_) || y1 < static_cast<float>(winY0_) ||
           y0 > static_cast<float>(winY1_);
}

bool Rasterizer::copiesAway(const raster::GlyphPlace& at, float worldWidth, float worldHeight, float size,
                            Vec2 distance) const {
    // A copy lies its offset away from the glyph: on the screen at most |dx| label units along the box's right side
    // and |dy| along its up side, a unit being the box's height over the label's size. The box of the glyph's
    // corners widened by that and by outsideWindow's own pad holds every copy's, and so every pixel any copy draws.
    if (!(worldWidth > 0.0f) || !(worldHeight > 0.0f) || !(size > 0.0f)) return false;
    const Vec3 up = at.stl - at.sbl, right = at.sbr - at.sbl;
    const float reach = std::fabs(distance.x) * (worldHeight / size / worldWidth) * at.wpx +
                        std::fabs(distance.y) / size * at.hpx + 1.0f;
    const float pad = up.magnitude() + right.magnitude() + 2.0f + reach;
    const Vec3 str = at.stl + right;
    const float x0 = std::min({at.sbl.x, at.stl.x, at.sbr.x, str.x}) - pad;
    const float x1 = std::max({at.sbl.x, at.stl.x, at.sbr.x, str.x}) + pad;
    const float y0 = std::min({at.sbl.y, at.stl.y, at.sbr.y, str.y}) - pad;
    const float y1 = std::max({at.sbl.y, at.stl.y, at.sbr.y, str.y}) + pad;
    if (!(x0 <= x1) || !(y0 <= y1)) return false;  // NaN: each copy's own test decides
    return x1 < static_cast<float>(winX0_) || x0 > static_cast<float>(winX1_) || y1 < static_cast<float>(winY0_) ||
           y0 > static_cast<float>(winY1_);
}

GlyphCache* Rasterizer::glyphCache() const {
    if (glyphsSet_) return glyphs_.get();
    if (GlyphCache* installed = installedFont()) return installed;
    return GlyphCache::shared().get();
}

namespace raster {

// Whether a glyph's quads on this page may be drawn straight row by row. Without a soft clip a glyph's quad takes the
// rectangle fill, which costs no more than that.
inline bool walkable(const DrawItem& item, const Sampler& tex) {
    return glyphRowWalk.load(std::memory_order_relaxed) && item.blend == BlendMode::Alpha &&
           tex.kind == Sampler::Kind::Alpha && hasSoftClip(item);
}

}  // namespace raster

bool Rasterizer::walkGlyphQuad(const Mat4& toScreen, const std::array<Vec3, 4>& corners, const Rect& uv, Color32 color,
                               const raster::Sampler& tex, const DrawItem& item, const Rect& bounds) {
    using namespace raster;
    if (!walkable(item, tex)) return false;
    const Vec3 bl = toScreen.multiplyPoint3x4(corners[0]), tl = toScreen.multiplyPoint3x4(corners[1]);
    const Vec3 tr = toScreen.multiplyPoint3x4(corners[2]), br = toScreen.multiplyPoint3x4(corners[3]);
    if (!(bl.x == tl.x && tr.x == br.x && bl.y == br.y && tl.y == tr.y && tr.x > bl.x && tr.y > bl.y)) return false;
    // The pixel centres the quad owns, as every quad path finds them: its left and top sides own theirs.
    const int col0 = std::max(ceilToInt(bl.x - 0.5f), ceilToInt(bounds.xMin() - 0.5f));
    const int col1 = std::min(ceilToInt(tr.x - 0.5f) - 1, ceilToInt(bounds.xMax() - 0.5f) - 1);
    const int row0 = std::max(floorToInt(bl.y - 0.5f) + 1, ceilToInt(bounds.yMin() - 0.5f));
    const int row1 = std::min(floorToInt(tr.y - 0.5f), ceilToInt(bounds.yMax() - 0.5f) - 1);
    if (col0 > col1 || row0 > row1) return true;
    if (col1 - col0 >= kMaxWalkSide || row1 - row0 >= kMaxWalkSide) return false;
    const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
    alignas(32) int columns[kMaxWalkSide + 8];
    int rows[kMaxWalkSide + 8];
    if (!texelsAlong(bl.x, tr.x, uv.xMin() * w, uv.xMax() * w, col0, col1, tex.width, columns) ||
        !texelsAlong(bl.y, tr.y, uv.yMin() * h, uv.yMax() * h, row0, row1, tex.height, rows))
        return false;
    // Texel for pixel (a glyph placed by pixelExactInk, moved by a fraction of a pixel): its coverage is blended as a
    // mask, a row of texels at once.
    auto unitSteps = [](const int* texels, int n) {
        for (int i = 1; i < n; ++i)
            if (texels[i] != texels[0] + i) return false;
        return true;
    };
    if (unitSteps(columns, col1 - col0 + 1) && unitSteps(rows, row1 - row0 + 1)) {
        GlyphMask mask;
        mask.valid = true;
        mask.col0 = col0, mask.col1 = col1, mask.row0 = row0, mask.row1 = row1;
        mask.texCol = columns[0], mask.texRow = rows[0];
        if (blitGlyphMask(mask, 0, 0, color, tex, bounds)) return true;
    }
    ++walkedGlyphs_;
    const int lo = std::max(col0, winX0_), hi = std::min(col1, winX1_ - 1);
    const std::uint32_t tint = pack(color.r, color.g, color.b, color.a);
    for (int j = std::max(row0, winY0_), last = std::min(row1, winY1_ - 1); j <= last && lo <= hi; ++j)
        walkSpan(frameRow(j) + lo, hi - lo + 1,
                 tex.data + static_cast<std::size_t>(rows[j - row0]) * static_cast<std::size_t>(tex.width), tex.width,
                 columns + (lo - col0), tint);
    return true;
}

bool Rasterizer::blitGlyphMask(const raster::GlyphMask& mask, int dx, int dy, Color32 color, const raster::Sampler& tex,
                               const Rect& bounds, raster::KeptGlyphs* keep, const Texture2D* page) {
    using namespace raster;
    const std::size_t pitch = static_cast<std::size_t>(tex.width);
    KeptBlend b;
    b.source = KeptBlend::Source::Page, b.page = page, b.color = color;
    b.at = static_cast<std::size_t>(mask.texRow) * pitch + static_cast<std::size_t>(mask.texCol);
    b.pitch = tex.width, b.room = tex.width - mask.texCol;
    b.col0 = mask.col0 + dx, b.col1 = mask.col1 + dx, b.row0 = mask.row0 + dy, b.row1 = mask.row1 + dy;
    if (!blitCoverage(tex.data + b.at, pitch, b.room, b.col0, b.col1, b.row0, b.row1, color, bounds)) return false;
    if (keep) keep->add(b);
    return true;
}

bool Rasterizer::blitCoverage(const std::uint8_t* cover, std::size_t pitch, int room, int col0, int col1, int row0,
                              int row1, Color32 color, const Rect& bounds) {
    using namespace raster;
#if defined(RASTER_AVX2)
    if (!hasAvx2()) return false;
    const int lo = std::max({col0, ceilToInt(bounds.xMin() - 0.5f), winX0_});
    const int hi = std::min({col1, ceilToInt(bounds.xMax() - 0.5f) - 1, winX1_ - 1});
    const int first = std::max({row0, ceilToInt(bounds.yMin() - 0.5f), winY0_});
    const int last = std::min({row1, ceilToInt(bounds.yMax() - 0.5f) - 1, winY1_ - 1});
    ++walkedGlyphs_;
    if (lo > hi || first > last) return true;
    const std::size_t skip = static_cast<std::size_t>(first - row0) * pitch + static_cast<std::size_t>(lo - col0);
    // Rows run up the frame, and down its memory.
    maskRows8(frameRow(first) + lo, -static_cast<std::ptrdiff_t>(image_.width), last - first + 1, hi - lo + 1,
              image_.width - lo, cover + skip, pitch, room - (lo - col0), pack(color.r, color.g, color.b, color.a));
    return true;
#else
    (void)cover, (void)pitch, (void)room, (void)col0, (void)col1, (void)row0, (void)row1, (void)color, (void)bounds;
    return false;
#endif
}

namespace raster {

// The texel column of each of a mask's `width` pixels.
inline void maskColumns(const GlyphMask& mask, int width, int* columns) {
    columns[0] = mask.texCol;
    for (int i = 1; i < width; ++i)
        columns[i] =
            columns[i - 1] +
            (mask.listed
                 ? static_cast<int>((mask.steps[static_cast<std::size_t>((i - 1) / 32)] >> (2 * ((i - 1) % 32))) & 3u)
                 : 1);
}

// The copies' bounds about the face: x0, x1, y0, y1 of their shifts.
inline std::array<int, 4> shiftBounds(const CopyShifts& shifts) {
    std::array<int, 4> b{};
    for (int k = 0; k < shifts.count; ++k) {
        const int dx = shifts.xy[static_cast<std::size_t>(2 * k)], dy = shifts.xy[static_cast<std::size_t>(2 * k + 1)];
        b[0] = k == 0 ? dx : std::min(b[0], dx), b[1] = k == 0 ? dx : std::max(b[1], dx);
        b[2] = k == 0 ? dy : std::min(b[2], dy), b[3] = k == 0 ? dy : std::max(b[3], dy);
    }
    return b;
}

// The widest merged coverage worked out for one draw under soft edges, a side.
constexpr int kMaxFadedSide = 96;

// A clip's fade at a pixel centre (px, py) of its panel plane, as the quad paths fade a glyph's texels there: 0
// where it leaves the pixel out.
inline float clipFade(const ClipBox& box, float px, float py) {
    if (!box.inside(px, py)) return 0.0f;
    float f = 1.0f;
    if (box.softX > 0.0f) f = std::min(f, clamp01(std::min(px - box.x0, box.x1 - px) / box.softX));
    if (box.softY > 0.0f) f = std::min(f, clamp01(std::min(py - box.y0, box.y1 - py) / box.softY));
    return f;
}

// The merged coverage of a placed glyph's copies (shifted from its face mask, faded by a tint's alpha) under the
// item's clips: each copy's coverage faded pixel by pixel by the soft edges as the quad paths fade a glyph's texels
// (cut where a clip leaves the pixel out), and 1 − Π(1 − a) over them as mergedCopiesOf rounds it, which `whole`
// (rows `wholePitch` apart) holds already where nothing fades. Into `out` (rows kMaxFadedSide apart), its first
// pixel at (col0, row0), w × h; false where it is larger than that.
bool fadedCopiesOf(std::uint8_t* out, const GlyphPlace& at, const DrawItem& item, const Sampler& tex,
                   const CopyShifts& shifts, std::uint8_t alpha, const std::uint8_t* whole, int wholePitch, int& col0,
                   int& row0, int& w, int& h) {
    const GlyphMask& mask = at.mask;
    const int width = mask.col1 - mask.col0 + 1, height = mask.row1 - mask.row0 + 1;
    const std::array<int, 4> b = shiftBounds(shifts);
    w = width + b[1] - b[0], h = height + b[3] - b[2];
    if (w > kMaxFadedSide || h > kMaxFadedSide) return false;
    col0 = mask.col0 + b[0], row0 = mask.row0 + b[2];
    int columns[kMaxWalkSide];
    maskColumns(mask, width, columns);
    // Panels upright on the screen fade by column and by row: each pixel's fade is the smaller of its column's and
    // its row's (the least over the clips and their sides, as the quad paths take it, in any order).
    bool upright = true;
    for (int k = 0; k < clipsOf(item); ++k) {
        const GlyphPlace::PanelPlane& q = at.planes[static_cast<std::size_t>(k)];
        upright = upright && q.xdy == 0.0f && q.ydx == 0.0f;
    }
    float byColumn[kMaxFadedSide], byRow[kMaxFadedSide];
    if (upright) {
        for (int c = 0; c < w; ++c) byColumn[c] = 1.0f;
        for (int r = 0; r < h; ++r) byRow[r] = 1.0f;
        for (int k = 0; k < clipsOf(item); ++k) {
            ClipBox box(item.clips[static_cast<std::size_t>(k)]);
            const GlyphPlace::PanelPlane& q = at.planes[static_cast<std::size_t>(k)];
            // One axis at a time: the other's side of the region stretched so far that it neither cuts nor fades.
            ClipBox across = box, along = box;
            across.y0 = -INFINITY, across.y1 = INFINITY, across.softY = 0.0f;
            along.x0 = -INFINITY, along.x1 = INFINITY, along.softX = 0.0f;
            for (int c = 0; c < w; ++c) {
                const float px = q.x0 + q.xdx * (static_cast<float>(col0 + c) + 0.5f - q.sx);
                byColumn[c] = std::min(byColumn[c], clipFade(across, px, 0.0f));
            }
            for (int r = 0; r < h; ++r) {
                const float py = q.y0 + q.ydy * (static_cast<float>(row0 + r) + 0.5f - q.sy);
                byRow[r] = std::min(byRow[r], clipFade(along, 0.0f, py));
            }
        }
    }
    const std::size_t texPitch = static_cast<std::size_t>(tex.width);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            float f = 1.0f;
            if (upright) {
                f = std::min(byColumn[c], byRow[r]);
            } else {
                const float sx = static_cast<float>(col0 + c) + 0.5f, sy = static_cast<float>(row0 + r) + 0.5f;
                for (int k = 0; k < clipsOf(item) && f > 0.0f; ++k) {
                    const GlyphPlace::PanelPlane& q = at.planes[static_cast<std::size_t>(k)];
                    f = std::min(f, clipFade(ClipBox(item.clips[static_cast<std::size_t>(k)]),
                                             q.x0 + q.xdx * (sx - q.sx) + q.xdy * (sy - q.sy),
                                             q.y0 + q.ydx * (sx - q.sx) + q.ydy * (sy - q.sy)));
                }
            }
            std::uint8_t& at = out[r * kMaxFadedSide + c];
            if (!(f > 0.0f)) {
                at = 0;
                continue;
            }
            if (f >= 1.0f) {
                at = whole[r * wholePitch + c];
                continue;
            }
            std::uint32_t open = 255;
            for (int k = 0; k < shifts.count; ++k) {
                const int fx = c + b[0] - shifts.xy[static_cast<std::size_t>(2 * k)];
                const int fy = r + b[2] - shifts.xy[static_cast<std::size_t>(2 * k + 1)];
                if (fx < 0 || fx >= width || fy < 0 || fy >= height) continue;
                std::uint32_t a = tex.data[static_cast<std::size_t>(mask.texRow + fy) * texPitch +
                                           static_cast<std::size_t>(columns[fx])];
                if (alpha != 255) a = div255(a * alpha);
                a = static_cast<std::uint32_t>(static_cast<float>(a) * f + 0.5f);
                open = div255(open * (255 - a));
            }
            at = static_cast<std::uint8_t>(255 - open);
        }
    return true;
}

inline std::size_t copiesSlot(const void* page, std::uint64_t revision, int texCol, int texRow, const CopyShifts& s,
                              std::uint8_t alpha) {
    std::uint64_t h = (reinterpret_cast<std::uintptr_t>(page) ^ alpha) * 0x9E3779B97F4A7C15ull;
    h ^= revision + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(texCol)) << 32 | static_cast<std::uint32_t>(texRow)) *
         0xBF58476D1CE4E5B9ull;
    for (int k = 0; k < 2 * s.count; ++k)
        h = (h ^ static_cast<std::uint8_t>(s.xy[static_cast<std::size_t>(k)])) * 0x100000001B3ull;
    return static_cast<std::size_t>(h ^ (h >> 29)) & (KeptCopies::kSlots - 1);
}

// The merged coverage of a face mask's copies faded by a tint's alpha: each pixel's 1 − Π(1 − a) over the copies'
// faded coverages a that reach it, worked out on whole levels as the blends work (each copy's fade rounded as its
// blend rounds it, and the part left uncovered after each copy), so that one blend of the tint's colour at it is
// the blends of the copies one after another but for their rounding.
const MergedCopies* mergedCopiesOf(KeptCopies& kept, const GlyphMask& mask, const Sampler& tex, const Texture2D* page,
                                   const CopyShifts& shifts, std::uint8_t alpha) {
    const int width = mask.col1 - mask.col0 + 1, height = mask.row1 - mask.row0 + 1;
    const std::uint64_t revision = page->revision();
    std::size_t i = copiesSlot(page, revision, mask.texCol, mask.texRow, shifts, alpha);
    for (;; i = (i + 1) & (KeptCopies::kSlots - 1)) {
        const MergedCopies& m = kept.slots[i];
        if (!m.page) break;
        if (m.page == page && m.revision == revision && m.texCol == mask.texCol && m.texRow == mask.texRow &&
            m.width == width && m.height == height && m.alpha == alpha && m.listed == mask.listed &&
            m.steps == mask.steps && m.shifts == shifts)
            return &m;
    }
    const std::array<int, 4> bounds = shiftBounds(shifts);
    const int x0 = bounds[0], x1 = bounds[1], y0 = bounds[2], y1 = bounds[3];
    const int w = width + x1 - x0, h = height + y1 - y0;
    // Whole groups of eight a row, and eight more after the last: every load of the blend lies inside.
    const int pitch = (w + 7) / 8 * 8;
    const std::size_t size = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h) + 8;
    if (2 * (kept.count + 1) > KeptCopies::kSlots || kept.bytes.size() + size > KeptCopies::kMaxBytes) {
        std::fill(kept.slots.begin(), kept.slots.end(), MergedCopies{});
        kept.bytes.clear();
        kept.count = 0;
        ++kept.generation;
        i = copiesSlot(page, revision, mask.texCol, mask.texRow, shifts, alpha);
    }
    MergedCopies& m = kept.slots[i];
    m.page = page, m.revision = revision;
    m.texCol = mask.texCol, m.texRow = mask.texRow, m.width = width, m.height = height;
    m.listed = mask.listed, m.steps = mask.steps;
    m.shifts = shifts;
    m.alpha = alpha;
    m.x0 = x0, m.y0 = y0, m.w = w, m.h = h, m.pitch = pitch;
    m.at = kept.bytes.size();
    kept.bytes.resize(m.at + size);
    ++kept.count;
    std::uint8_t* out = kept.bytes.data() + m.at;
    const std::size_t texPitch = static_cast<std::size_t>(tex.width);
    int columns[kMaxWalkSide];
    maskColumns(mask, width, columns);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            std::uint32_t open = 255;
            for (int k = 0; k < shifts.count; ++k) {
                const int fx = c + x0 - shifts.xy[static_cast<std::size_t>(2 * k)];
                const int fy = r + y0 - shifts.xy[static_cast<std::size_t>(2 * k + 1)];
                if (fx < 0 || fx >= width || fy < 0 || fy >= height) continue;
                std::uint32_t a = tex.data[static_cast<std::size_t>(mask.texRow + fy) * texPitch +
                                           static_cast<std::size_t>(columns[fx])];
                if (alpha != 255) a = div255(a * alpha);
                open = div255(open * (255 - a));
            }
            out[static_cast<std::size_t>(r) * static_cast<std::size_t>(pitch) + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(255 - open);
        }
    return &m;
}

}  // namespace raster

bool Rasterizer::blitMergedCopies(const raster::GlyphPlace& at, const raster::CopyShifts& shifts, Color32 color,
                                  const raster::Sampler& tex, const Rect& bounds, raster::KeptGlyphs* keep) {
    using namespace raster;
#if defined(RASTER_AVX2)
    if (!hasAvx2()) return false;
    if (!keptCopies_) keptCopies_ = std::make_unique<KeptCopies>();
    const MergedCopies* m = mergedCopiesOf(*keptCopies_, at.mask, tex, at.image.page, shifts, color.a);
    const std::uint8_t* cover = keptCopies_->bytes.data() + m->at;
    const int col0 = at.mask.col0 + m->x0, row0 = at.mask.row0 + m->y0;
    KeptBlend b;
    b.source = KeptBlend::Source::Copies, b.color = Color32{color.r, color.g, color.b, 255};
    b.at = m->at, b.pitch = m->pitch, b.room = m->pitch + 8;
    b.col0 = col0, b.col1 = col0 + m->w - 1, b.row0 = row0, b.row1 = row0 + m->h - 1;
    b.walked = static_cast<std::uint32_t>(shifts.count - 1);
    walkedGlyphs_ += b.walked;
    if (!blitCoverage(cover, static_cast<std::size_t>(b.pitch), b.room, b.col0, b.col1, b.row0, b.row1, b.color,
                      bounds))
        return false;
    if (keep) keep->add(b);
    return true;
#else
    (void)at, (void)shifts, (void)color, (void)tex, (void)bounds, (void)keep;
    return false;
#endif
}

namespace Glyphs_cpp {

using raster::KeptBlend;
using raster::KeptGlyphs;
using raster::KeptGlyphsSetting;

template <class T>
bool sameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A draw kept from the whole frame serves every window of it: each blend gives a window's pixels what it gave them
// in the whole frame, and the glyphs it passed over for another window were those that draw nothing there.
bool sameSetting(const KeptGlyphsSetting& kept, const KeptGlyphsSetting& now) {
    const KeptGlyphsSetting &a = kept, &b = now;
    const bool wholeFrame = a.window == std::array<int, 4>{0, 0, a.width, a.height};
    return sameBytes(a.toScreen, b.toScreen) && sameBytes(a.bounds, b.bounds) && (wholeFrame || a.window == b.window) &&
           a.width == b.width && a.height == b.height && a.cache == b.cache && a.cacheSerial == b.cacheSerial &&
           a.copiesGeneration == b.copiesGeneration && sameBytes(a.effectColor, b.effectColor) &&
           sameBytes(a.effectDistance, b.effectDistance) && a.effect == b.effect && a.blend == b.blend &&
           a.clipCount == b.clipCount && a.keepAlpha == b.keepAlpha && a.uprightQuads == b.uprightQuads;
}

// Whether a kept draw is what the item's draw in this setting makes: the same glyphs and clips, byte for byte, and
// the pages its blends read at the revisions they had (their cache is the one it was, so they live).
bool stands(const KeptGlyphs& keep, const DrawItem& item, const KeptGlyphsSetting& setting) {
    if (!sameSetting(keep.setting, setting) || keep.glyphs.size() != item.glyphs.size() ||
        std::memcmp(keep.glyphs.data(), item.glyphs.data(), item.glyphs.size() * sizeof(GlyphQuad)) != 0 ||
        std::memcmp(keep.clips.data(), item.clips.data(),
                    static_cast<std::size_t>(raster::clipsOf(item)) * sizeof(ClipRect)) != 0)
        return false;
    for (int i = 0; i < keep.pageCount; ++i)
        if (keep.pages[static_cast<std::size_t>(i)]->revision() != keep.revisions[static_cast<std::size_t>(i)])
            return false;
    return true;
}

void startKeeping(KeptGlyphs& keep, const DrawItem& item, const KeptGlyphsSetting& setting) {
    keep.valid = false;
    keep.overflow = false;
    keep.setting = setting;
    keep.glyphs.assign(item.glyphs.begin(), item.glyphs.end());
    keep.clips = item.clips;
    keep.blends.clear();
    keep.quads.clear();
    keep.bytes.clear();
    keep.pageCount = 0;
}

// Once the draw made its blends: kept where the merged copies it blended from still stand and it read few pages.
void keptAfter(KeptGlyphs& keep, std::uint64_t copiesGeneration) {
    keep.valid = !keep.overflow && copiesGeneration == keep.setting.copiesGeneration;
    for (const KeptBlend& b : keep.blends) {
        if (!b.page) continue;
        int i = 0;
        while (i < keep.pageCount && keep.pages[static_cast<std::size_t>(i)] != b.page) ++i;
        if (i == keep.pageCount) {
            if (i == KeptGlyphs::kMaxPages) {
                keep.valid = false;
                return;
            }
            keep.pages[static_cast<std::size_t>(i)] = b.page;
            keep.revisions[static_cast<std::size_t>(i)] = b.page->revision();
            ++keep.pageCount;
        }
    }
}

}  // namespace Glyphs_cpp

raster::KeptGlyphs* Rasterizer::keptGlyphsFor(const DrawItem& item) {
    using namespace raster;
    if (!keptGlyphs_) keptGlyphs_ = std::make_unique<std::vector<KeptGlyphs>>(kKeptGlyphItems);
    std::vector<KeptGlyphs>& kept = *keptGlyphs_;
    for (KeptGlyphs& k : kept)
        if (k.item == &item) return &k;
    // A free one, else the one drawn longest ago makes room and its storage serves the new one; none drawn in this
    // frame does, so that a screen of more labels than that draws the others as they come rather than by turns.
    KeptGlyphs* room = nullptr;
    for (KeptGlyphs& k : kept)
        if (!k.item || (k.lastFrame != frameCount_ && (!room || (room->item && k.lastFrame < room->lastFrame))))
            room = &k;
    if (!room) return nullptr;
    room->item = &item;
    room->valid = false;
    room->lastFrame = frameCount_;
    return room;
}

void Rasterizer::drawGlyphs(const CameraView& view, const DrawItem& item) {
    using namespace raster;
    if (item.glyphs.empty() || image_.empty()) return;
    if (item.runOwner && drawRun(view, item)) return;
    GlyphCache* const glyphs = glyphCache();
    const Mat4 toScreen = view.worldToScreenMatrix();
    const Rect bounds = frameBounds(view, image_);
    const Sampler& white = sampler(nullptr);
    // The glyphs of a label mostly lie on one page: its sampler is looked up again only when the page, or its
    // revision (a glyph rendered onto it meanwhile), changes.
    const Texture2D* lastPage = nullptr;
    std::uint64_t lastRevision = 0;
    const Sampler* lastSampler = nullptr;
    auto pageSampler = [&](const Texture2D* page) -> const Sampler& {
        if (page != lastPage || !lastSampler || page->revision() != lastRevision) {
            lastSampler = &sampler(page);
            lastPage = page;
            lastRevision = page->revision();
        }
        return *lastSampler;
    };
    // A quad drawn through the quad paths (straight row by row first where `walk`), from a page or untextured.
    const std::array<Vec2, 4> fullUv{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
    auto drawGlyphQuad = [&](bool walk, const Texture2D* page, const std::array<Vec3, 4>& corners, const Rect& uv,
                             Color32 color) {
        const Sampler& tex = page ? pageSampler(page) : white;
        if (walk && walkGlyphQuad(toScreen, corners, uv, color, tex, item, bounds)) return;
        drawQuad(toScreen, corners,
                 page ? std::array<Vec2, 4>{Vec2{uv.xMin(), uv.yMin()}, Vec2{uv.xMin(), uv.yMax()},
                                            Vec2{uv.xMax(), uv.yMax()}, Vec2{uv.xMax(), uv.yMin()}}
                      : fullUv,
                 color, tex, item, bounds);
    };

    // Under a soft clip, a label drawn again as it was makes the blends its last draw made, in their order.
    KeptGlyphs* keep = nullptr;
    KeptGlyphsSetting setting;
    if (glyphRowWalk.load(std::memory_order_relaxed) && item.blend == BlendMode::Alpha && hasSoftClip(item) &&
        item.glyphs.size() <= kKeptGlyphsMost) {
        setting.toScreen = toScreen, setting.bounds = bounds;
        setting.window = {winX0_, winY0_, winX1_, winY1_};
        setting.width = image_.width, setting.height = image_.height;
        setting.cache = glyphs, setting.cacheSerial = glyphs ? glyphs->serial() : 0;
        setting.copiesGeneration = keptCopies_ ? keptCopies_->generation : 0;
        setting.effectColor = item.effectColor, setting.effectDistance = item.effectDistance;
        setting.effect = item.effect, setting.blend = item.blend, setting.clipCount = item.clipCount;
        setting.keepAlpha = keepAlpha_, setting.uprightQuads = uprightQuads.load(std::memory_order_relaxed);
        keep = keptGlyphsFor(item);
    }
    if (keep && keep->valid && Glyphs_cpp::stands(*keep, item, setting)) {
        keep->lastFrame = frameCount_;
        ++keptGlyphDraws_;
        for (const KeptBlend& b : keep->blends) {
            walkedGlyphs_ += b.walked;
            if (b.source == KeptBlend::Source::Quad) {
                const KeptQuad& q = keep->quads[b.quad];
                drawGlyphQuad(b.walk, b.page, q.corners, q.uv, b.color);
                continue;
            }
            const std::uint8_t* const from = b.source == KeptBlend::Source::Page     ? pageSampler(b.page).data
                                             : b.source == KeptBlend::Source::Copies ? keptCopies_->bytes.data()
                                                                                     : keep->bytes.data();
            blitCoverage(from + b.at, static_cast<std::size_t>(b.pitch), b.room, b.col0, b.col1, b.row0, b.row1,
                         b.color, bounds);
        }
        return;
    }
    if (keep) {
        keep->lastFrame = frameCount_;
        Glyphs_cpp::startKeeping(*keep, item, setting);
    }
    auto keepQuad = [&](bool walk, const Texture2D* page, const std::array<Vec3, 4>& corners, const Rect& uv,
                        Color32 color) {
        if (!keep) return;
        KeptBlend b;
        b.source = KeptBlend::Source::Quad, b.walk = walk, b.page = page, b.color = color;
        b.quad = static_cast<std::uint32_t>(keep->quads.size());
        keep->add(b, KeptQuad{corners, uv});
    };
    auto whiteQuad = [&](const std::array<Vec3, 4>& corners, Color32 color) {
        drawGlyphQuad(false, nullptr, corners, Rect{}, color);
        keepQuad(false, nullptr, corners, Rect{}, color);
    };

    // The effect's copies first (shadow: one, outline: four, outline8: eight), all under the glyphs themselves.
    Vec2 offsets[9];
    int copies = 0;
    const Vec2 d = item.effectDistance;
    switch (item.effect) {
        case LabelEffect::None: break;
        case LabelEffect::Shadow: offsets[copies++] = {d.x, -d.y}; break;
        case LabelEffect::Outline8:
            offsets[copies++] = {-d.x, 0.0f};
            offsets[copies++] = {d.x, 0.0f};
            offsets[copies++] = {0.0f, d.y};
            offsets[copies++] = {0.0f, -d.y};
            [[fallthrough]];
        case LabelEffect::Outline:
            offsets[copies++] = {d.x, -d.y};
            offsets[copies++] = {-d.x, d.y};
            offsets[copies++] = {d.x, d.y};
            offsets[copies++] = {-d.x, -d.y};
            break;
    }
    offsets[copies] = {0.0f, 0.0f};

    std::vector<GlyphPlace>& places = *glyphPlaces_;
    // With half again to spare: a label that gains a few glyphs then fits.
    if (places.capacity() < item.glyphs.size()) places.reserve(item.glyphs.size() + item.glyphs.size() / 2);
    places.resize(item.glyphs.size());
    for (std::size_t i = 0; i < item.glyphs.size(); ++i) {
        const GlyphQuad& g = item.glyphs[i];
        if (!(g.size > 0.0f)) continue;
        GlyphPlace& at = places[i];
        const Vec3 worldUp = g.corners[1] - g.corners[0];
        const Vec3 worldRight = g.corners[3] - g.corners[0];
        at.unit = worldUp.magnitude() / g.size;
        at.rightDir = worldRight.magnitude() > 0.0f ? worldRight.normalized() : Vec3{1, 0, 0};
        at.upDir = worldUp.normalized();
        at.sbl = toScreen.multiplyPoint3x4(g.corners[0]);
        at.stl = toScreen.multiplyPoint3x4(g.corners[1]);
        at.sbr = toScreen.multiplyPoint3x4(g.corners[3]);
        at.hpx = (at.stl - at.sbl).magnitude();
        at.wpx = (at.sbr - at.sbl).magnitude();
        at.away = !windowIsFrame() && copiesAway(at, worldRight.magnitude(), worldUp.magnitude(), g.size, d);
        at.looked = false;
        at.boxed = false;
        at.masked = false;
        at.merged = false;
    }
    const bool walk = glyphRowWalk.load(std::memory_order_relaxed);
    // A copy's offset on the screen as whole pixels, the shifts' k-th; false where it is not that.
    auto wholeShift = [&](const Vec3& offset, CopyShifts& shifts, int k) {
        const Vec3 moved = toScreen.multiplyVector(offset);
        const float mx = std::round(moved.x), my = std::round(moved.y);
        if (!(std::fabs(moved.x - mx) <= 1e-3f) || !(std::fabs(moved.y - my) <= 1e-3f) || !(std::fabs(mx) <= 64.0f) ||
            !(std::fabs(my) <= 64.0f))
            return false;
        shifts.xy[static_cast<std::size_t>(2 * k)] = static_cast<std::int8_t>(mx);
        shifts.xy[static_cast<std::size_t>(2 * k + 1)] = static_cast<std::int8_t>(my);
        return true;
    };
    // Copies across a soft edge: their coverage faded pixel by pixel, worked out for this draw.
    auto blitFaded = [&](const GlyphPlace& at, const CopyShifts& shifts, Color32 color, const Sampler& page) {
#if defined(RASTER_AVX2)
        if (!hasAvx2()) return false;
        alignas(32) std::uint8_t cover[kMaxFadedSide * kMaxFadedSide + 8] = {};
        int col0 = 0, row0 = 0, w = 0, h = 0;
        if (!keptCopies_) keptCopies_ = std::make_unique<KeptCopies>();
        const MergedCopies* whole = mergedCopiesOf(*keptCopies_, at.mask, page, at.image.page, shifts, color.a);
        if (!fadedCopiesOf(cover, at, item, page, shifts, color.a, keptCopies_->bytes.data() + whole->at, whole->pitch,
                           col0, row0, w, h))
            return false;
        walkedGlyphs_ += static_cast<std::uint64_t>(shifts.count - 1);
        const Color32 opaque{color.r, color.g, color.b, 255};
        if (!blitCoverage(cover, kMaxFadedSide, kMaxFadedSide + 8, col0, col0 + w - 1, row0, row0 + h - 1, opaque,
                          bounds))
            return false;
        // Kept in rows of whole groups of eight, and eight more after the last: the blend reads no further.
        if (keep) {
            KeptBlend b;
            b.source = KeptBlend::Source::Own, b.color = opaque,
            b.walked = static_cast<std::uint32_t>(shifts.count - 1);
            b.pitch = (w + 7) / 8 * 8, b.room = b.pitch + 8;
            b.col0 = col0, b.col1 = col0 + w - 1, b.row0 = row0, b.row1 = row0 + h - 1;
            b.at = keep->bytes.size();
            if (std::uint8_t* to =
                    keep->addBytes(static_cast<std::size_t>(b.pitch) * static_cast<std::size_t>(h) + 8)) {
                for (int r = 0; r < h; ++r)
                    std::memcpy(to + static_cast<std::size_t>(r) * static_cast<std::size_t>(b.pitch),
                                cover + r * kMaxFadedSide, static_cast<std::size_t>(w));
                keep->add(b);
            }
        }
        return true;
#else
        (void)at, (void)shifts, (void)color, (void)page;
        return false;
#endif
    };
    // The copies' moves on the screen and in each clip's plane, worked out for a glyph's axes and unit and kept for
    // the next glyph on the same (a label's glyphs mostly are).
    struct CopyMoves {
        Vec3 right, up;
        float unit = NAN;
        bool whole = false;
        CopyShifts shifts;
        std::array<std::array<Vec3, 8>, DrawItem::kMaxClips> inPanel;
    } moves;
    auto blitCopiesAtOnce = [&](const GlyphPlace& at, const Vec2* shifted, int count, Color32 color,
                                const Sampler& page) {
        auto same = [](const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
        if (!(moves.unit == at.unit && same(moves.right, at.rightDir) && same(moves.up, at.upDir))) {
            moves.right = at.rightDir, moves.up = at.upDir, moves.unit = at.unit;
            moves.shifts.count = count;
            moves.whole = true;
            for (int k = 0; k < count && moves.whole; ++k) {
                const Vec3 offset = at.rightDir * (shifted[k].x * at.unit) + at.upDir * (shifted[k].y * at.unit);
                moves.whole = wholeShift(offset, moves.shifts, k);
                for (int c = 0; c < clipsOf(item); ++c)
                    moves.inPanel[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] =
                        item.clips[static_cast<std::size_t>(c)].worldToPanel.multiplyVector(offset);
            }
        }
        if (!moves.whole) return false;
        // Every copy clear of the clips exactly when the box of them all is (the clip tests are one-sided).
        const bool clear = clipStanding(item, [&](int c, const ClipRect&) {
                               PanelBox all;
                               for (int k = 0; k < count; ++k) {
                                   const PanelBox one = at.boxes[static_cast<std::size_t>(c)].moved(
                                       moves.inPanel[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)]);
                                   for (int d = 0; d < 2; ++d)
                                       all.lo[d] = std::min(all.lo[d], one.lo[d]),
                                       all.hi[d] = std::max(all.hi[d], one.hi[d]);
                               }
                               return all;
                           }) == ClipStanding::Clear;
        return clear ? blitMergedCopies(at, moves.shifts, color, page, bounds, keep)
                     : blitFaded(at, moves.shifts, color, page);
    };
    for (int pass = 0; pass <= copies; ++pass) {
        const bool effectPass = pass < copies;
        for (std::size_t i = 0; i < item.glyphs.size(); ++i) {
            const GlyphQuad& g = item.glyphs[i];
            if (!(g.size > 0.0f)) continue;
            const Color32 color = effectPass ? scaledAlpha(item.effectColor, g.color.a) : g.color;
            if (color.a == 0) continue;
            GlyphPlace& at = places[i];
            // Its copies blended at once already, and no line under or through them to draw.
            if (at.merged && effectPass && !g.has(GlyphQuad::Underline) && !g.has(GlyphQuad::Strike)) continue;
            const float hpx = at.hpx, wpx = at.wpx;
            if (!(hpx >= 0.5f) || at.away) continue;
            const Vec3 &sbl = at.sbl, &stl = at.stl, &sbr = at.sbr;
            const Vec3 offset = at.rightDir * (offsets[pass].x * at.unit) + at.upDir * (offsets[pass].y * at.unit);
            if (!windowIsFrame() &&
                outsideWindow(toScreen.multiplyPoint3x4(g.corners[0] + offset),
                              toScreen.multiplyPoint3x4(g.corners[2] + offset), stl - sbl, sbr - sbl))
                continue;
            const float pixel = 1.0f / hpx;  // one screen pixel as a fraction of the box height

            if (!isBlankGlyph(g.codePoint)) {
                if (!at.looked) {
                    const std::uint8_t style =
                        static_cast<std::uint8_t>((g.has(GlyphQuad::Bold) ? GlyphCache::Bold : 0) |
                                                  (g.has(GlyphQuad::Italic) ? GlyphCache::Italic : 0));
                    const GlyphImage* img = glyphs ? glyphs->find(g.codePoint, std::max(1, roundToInt(wpx)),
                                                                  std::max(1, roundToInt(hpx)), style)
                                                   : nullptr;
                    at.looked = true;
                    at.found = img != nullptr;
                    if (img) at.image = *img;
                    // Upright on the screen: ink texel for pixel.
                    if (img && !img->empty() && stl.x == sbl.x && sbr.y == sbl.y && sbr.x > sbl.x && stl.y > sbl.y)
                        at.image.box = pixelExactInk(*img, wpx, hpx, sbl, glyphs->baselineShare());
                }
                if (at.found) {
                    if (!at.image.empty()) {
                        const Rect& b = at.image.box;
                        const Rect& uv = at.image.uv;
                        const Sampler& page = pageSampler(at.image.page);
                        ClipStanding standing = ClipStanding::Across;
                        bool merged = false;
                        if (walk) {
                            if (!at.boxed) {
                                const std::array<Vec3, 4> face =
                                    boxPart(g.corners, Vec3{}, b.xMin(), b.yMin(), b.xMax(), b.yMax());
                                for (int k = 0; k < clipsOf(item); ++k)
                                    at.boxes[static_cast<std::size_t>(k)] =
                                        PanelBox(face, item.clips[static_cast<std::size_t>(k)]);
                                at.boxed = true;
                                if (walkable(item, page)) {
                                    at.mask = glyphMaskOf(toScreen, face, uv, page);
                                    at.masked = at.mask.valid;
                                }
                                if (at.masked) {
                                    const Vec3 s0 = toScreen.multiplyPoint3x4(face[0]);
                                    const Vec3 s1 = toScreen.multiplyPoint3x4(face[1]);
                                    const Vec3 s3 = toScreen.multiplyPoint3x4(face[3]);
                                    for (int k = 0; k < clipsOf(item); ++k) {
                                        const Mat4& toPanel = item.clips[static_cast<std::size_t>(k)].worldToPanel;
                                        const Vec3 q0 = toPanel.multiplyPoint3x4(face[0]);
                                        const Vec3 q1 = toPanel.multiplyPoint3x4(face[1]);
                                        const Vec3 q3 = toPanel.multiplyPoint3x4(face[3]);
                                        GlyphPlace::PanelPlane& q = at.planes[static_cast<std::size_t>(k)];
                                        q.sx = s0.x, q.sy = s0.y, q.x0 = q0.x, q.y0 = q0.y;
                                        q.xdx = (q3.x - q0.x) / (s3.x - s0.x), q.ydx = (q3.y - q0.y) / (s3.x - s0.x);
                                        q.xdy = (q1.x - q0.x) / (s1.y - s0.y), q.ydy = (q1.y - q0.y) / (s1.y - s0.y);
                                    }
                                }
                            }
                            // An effect's copies share one colour: where each is clear of the clips and moved from
                            // the face by whole pixels they are blended at once, by the first one's pass.
                            if (effectPass && copies > 1 && at.masked) {
                                if (pass == 0) at.merged = blitCopiesAtOnce(at, offsets, copies, color, page);
                                merged = at.merged;
                            }
                            if (!merged)
                                standing = clipStanding(item, [&](int k, const ClipRect& clip) {
                                    return at.boxes[static_cast<std::size_t>(k)].moved(
                                        clip.worldToPanel.multiplyVector(offset));
                                });
                        }
                        // A copy moved from the face by whole pixels blends the face's mask, moved.
                        bool drawn = merged || standing == ClipStanding::Away;
                        CopyShifts one;
                        one.count = 1;
                        if (!drawn && at.masked && wholeShift(offset, one, 0)) {
                            // Across a soft edge: faded pixel by pixel. A narrowed glyph's listed columns are read
                            // once, into a kept mask of the copy.
                            if (standing == ClipStanding::Across) {
                                drawn = blitFaded(at, one, color, page);
                            } else if (standing == ClipStanding::Clear) {
                                drawn = at.mask.listed ? blitMergedCopies(at, one, color, page, bounds, keep)
                                                       : blitGlyphMask(at.mask, one.xy[0], one.xy[1], color, page,
                                                                       bounds, keep, at.image.page);
                            }
                        }
                        if (!drawn) {
                            const std::array<Vec3, 4> corners =
                                boxPart(g.corners, offset, b.xMin(), b.yMin(), b.xMax(), b.yMax());
                            drawGlyphQuad(standing == ClipStanding::Clear, at.image.page, corners, uv, color);
                            keepQuad(standing == ClipStanding::Clear, at.image.page, corners, uv, color);
                        }
                    }
                } else {
                    // No font: an outlined box a little inside the glyph's box, one pixel wide.
                    const float px = wpx > 0.0f ? 1.0f / wpx : 0.0f;
                    const float x0 = 0.1f, x1 = 0.9f, y0 = 0.05f, y1 = 0.85f;
                    whiteQuad(boxPart(g.corners, offset, x0, y0, x1, y0 + pixel), color);
                    whiteQuad(boxPart(g.corners, offset, x0, y1 - pixel, x1, y1), color);
                    whiteQuad(boxPart(g.corners, offset, x0, y0, x0 + px, y1), color);
                    whiteQuad(boxPart(g.corners, offset, x1 - px, y0, x1, y1), color);
                }
            }
            // Lines span the whole advance, so that neighbouring glyphs join into one line.
            const float thick = std::max(pixel, 1.0f / 16.0f);
            if (g.has(GlyphQuad::Underline))
                whiteQuad(boxPart(g.corners, offset, 0.0f, 0.04f, 1.0f, 0.04f + thick), color);
            if (g.has(GlyphQuad::Strike))
                whiteQuad(boxPart(g.corners, offset, 0.0f, 0.45f - thick * 0.5f, 1.0f, 0.45f + thick * 0.5f), color);
        }
    }
    if (keep) Glyphs_cpp::keptAfter(*keep, keptCopies_ ? keptCopies_->generation : 0);
}

}  // namespace engine::render
