#pragma once

// The rasteriser's pixel arithmetic, shared by its parts: texels and samplers, the blends (each rounded as div255
// rounds, on one pixel or eight at a time), and the spans that every fill ends in. Only the rasteriser's sources
// include it.
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define RASTER_AVX2 1
#endif

namespace engine::render::raster {

constexpr const char* kSender = "Raster";

// Exact round(x / 255) for x in [0, 255 * 255].
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline std::uint32_t pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

inline std::uint32_t expand4(std::uint32_t v) { return v * 17; }
inline std::uint32_t expand5(std::uint32_t v) { return (v << 3) | (v >> 2); }
inline std::uint32_t expand6(std::uint32_t v) { return (v << 2) | (v >> 4); }

// Pixel and texel positions become ints only through these. A position past 2^30 either way (a layout's huge
// scale or offset) lies far outside any frame or texture, so it is held there, and NaN is held at the low end:
// a conversion never leaves int's range.
constexpr float kPositionLimit = 1073741824.0f;

inline float holdPosition(float v) {
    return v > -kPositionLimit ? (v < kPositionLimit ? v : kPositionLimit) : -kPositionLimit;
}

inline int floorToInt(float v) {
    v = holdPosition(v);
    const int i = static_cast<int>(v);
    return (static_cast<float>(i) > v) ? i - 1 : i;
}

// As floorToInt: through int, which costs less than the library's rounding on every row's span ends.
inline int ceilToInt(float v) {
    v = holdPosition(v);
    const int i = static_cast<int>(v);
    return (static_cast<float>(i) < v) ? i + 1 : i;
}
inline int roundToInt(float v) { return static_cast<int>(std::lround(holdPosition(v))); }

inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// A colour channel from its interpolated value; NaN (from a degenerate plane) reads as 0.
inline std::uint32_t channelByte(float f) {
    return static_cast<std::uint32_t>((f > 0.0f ? (f < 255.0f ? f : 255.0f) : 0.0f) + 0.5f);
}

constexpr std::uint32_t kMagenta = 0xFFFF00FFu;  // r = 255, g = 0, b = 255, a = 255

// Texel i of a texture's bytes: Alpha8 reads as white with that alpha, RGBA32 as it is.
template <bool Alpha>
inline std::uint32_t texelAt(const std::uint8_t* data, std::size_t i) {
    if constexpr (Alpha) {
        return 0x00FFFFFFu | (std::uint32_t(data[i]) << 24);
    } else {
        std::uint32_t t;
        std::memcpy(&t, data + i * 4, 4);
        return t;
    }
}

inline std::uint32_t texelAt(const std::uint8_t* data, std::size_t i, bool alpha) {
    return alpha ? texelAt<true>(data, i) : texelAt<false>(data, i);
}

// A texture as the rasteriser reads it: level 0, rows from the bottom up, texels packed r | g << 8 | b << 16 |
// a << 24. RGBA32 and Alpha8 are read in place; other pixel formats are converted once per frame.
struct Sampler {
    enum class Kind : std::uint8_t { White, Rgba, Alpha, Solid };
    Kind kind = Kind::White;
    int width = 1;
    int height = 1;
    bool repeat = false;
    std::uint32_t solid = 0xFFFFFFFFu;
    const std::uint8_t* data = nullptr;
    std::vector<std::uint8_t> converted;

    std::uint32_t fetch(float u, float v) const {
        if (kind == Kind::White || kind == Kind::Solid) return solid;
        const int x = wrap(floorToInt(u), width);
        const int y = wrap(floorToInt(v), height);
        return texelAt(data,
                       static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x),
                       kind == Kind::Alpha);
    }

    // A texel column or row as fetch reads it: repeated or held at the edge.
    int wrap(int i, int side) const {
        // Inside the texture either way: the usual case, without the division of a repeat.
        if (static_cast<unsigned>(i) < static_cast<unsigned>(side)) return i;
        if (!repeat) return std::clamp(i, 0, side - 1);
        i %= side;
        return i < 0 ? i + side : i;
    }
};

struct ScreenVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;  // in texels
    float v = 0.0f;
    float c[4] = {255.0f, 255.0f, 255.0f, 255.0f};
    float clip[DrawItem::kMaxClips][2] = {};
};

// A vertex at its screen position, with its texture coordinates (0..1) in the sampler's texels.
inline ScreenVertex screenVertex(const Vec3& screen, Vec2 uv, Color32 color, const Sampler& tex) {
    ScreenVertex s;
    s.x = screen.x;
    s.y = screen.y;
    s.u = uv.x * static_cast<float>(tex.width);
    s.v = uv.y * static_cast<float>(tex.height);
    s.c[0] = color.r;
    s.c[1] = color.g;
    s.c[2] = color.b;
    s.c[3] = color.a;
    return s;
}

inline int clipsOf(const DrawItem& item) { return std::min<int>(item.clipCount, DrawItem::kMaxClips); }

// The vertex's position in the plane of each of the item's clipping panels.
inline void setClipPositions(ScreenVertex& s, const DrawItem& item, const Vec3& world) {
    for (int k = 0; k < clipsOf(item); ++k) {
        const Vec3 q = item.clips[static_cast<std::size_t>(k)].worldToPanel.multiplyPoint3x4(world);
        s.clip[k][0] = q.x;
        s.clip[k][1] = q.y;
    }
}

// Soft clip edges fade alpha pixel by pixel, which only the shading path does.
inline bool hasSoftClip(const DrawItem& item) {
    for (int c = 0; c < clipsOf(item); ++c) {
        const Vec2 soft = item.clips[static_cast<std::size_t>(c)].softness;
        if (soft.x > 0.0f || soft.y > 0.0f) return true;
    }
    return false;
}

// A vertex colour as a tint, packed like a texel.
inline std::uint32_t tintOf(const ScreenVertex& s) {
    return pack(static_cast<std::uint32_t>(s.c[0]), static_cast<std::uint32_t>(s.c[1]),
                static_cast<std::uint32_t>(s.c[2]), static_cast<std::uint32_t>(s.c[3]));
}

// A clip's region and soft band as the per-pixel tests read them, worked out once per triangle or rectangle
// rather than once per pixel.
struct ClipBox {
    float x0, x1, y0, y1;
    float softX, softY;

    explicit ClipBox(const ClipRect& r)
        : x0(r.region.xMin()),
          x1(r.region.xMax()),
          y0(r.region.yMin()),
          y1(r.region.yMax()),
          softX(r.softness.x),
          softY(r.softness.y) {}
    ClipBox() : x0(0), x1(0), y0(0), y1(0), softX(0), softY(0) {}

    // A point of the panel's plane inside the region (hard edges: the minimum side in, the maximum side out).
    bool inside(float px, float py) const { return !(px < x0 || px >= x1 || py < y0 || py >= y1); }
};

// Trims the span [lo, hi] from both ends to the pixels `inside` accepts. The clip regions are convex, so what
// survives of a span is one run. False when nothing does.
template <class Inside>
inline bool trimSpan(int& lo, int& hi, Inside&& inside) {
    while (lo <= hi && !inside(lo)) ++lo;
    while (hi >= lo && !inside(hi)) --hi;
    return lo <= hi;
}

// An attribute as a plane over the screen: f(x, y) = f0 + dx·(x − x0) + dy·(y − y0).
struct Plane {
    float f0 = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;

    float at(float ox, float oy) const { return f0 + dx * ox + dy * oy; }
};

// The edges of a triangle from its first vertex, which turn three vertex values into a plane.
struct PlaneBasis {
    float x0, y0, e1x, e1y, e2x, e2y, area;

    PlaneBasis(const ScreenVertex& p0, const ScreenVertex& p1, const ScreenVertex& p2)
        : x0(p0.x),
          y0(p0.y),
          e1x(p1.x - p0.x),
          e1y(p1.y - p0.y),
          e2x(p2.x - p0.x),
          e2y(p2.y - p0.y),
          area(e1x * e2y - e2x * e1y) {}

    Plane plane(float f0, float f1, float f2) const {
        Plane p;
        p.f0 = f0;
        p.dx = ((f1 - f0) * e2y - (f2 - f0) * e1y) / area;
        p.dy = ((f2 - f0) * e1x - (f1 - f0) * e2x) / area;
        return p;
    }
};

inline Rect frameBounds(const CameraView& view, const Image& image) {
    const float x0 = std::max(0.0f, view.pixelRect.xMin());
    const float y0 = std::max(0.0f, view.pixelRect.yMin());
    const float x1 = std::min(static_cast<float>(image.width), view.pixelRect.xMax());
    const float y1 = std::min(static_cast<float>(image.height), view.pixelRect.yMax());
    return Rect::minMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// src·a + dst·(1 − a) on r and b at once, then on g and alpha, each channel rounded as div255 would. The alpha
// channel takes the source as 255 (a + dst·(1 − a)): over an opaque frame it stays 255, and over a picture kept
// with premultiplied colours (a render texture's) both give exactly the premultiplied "over".
inline std::uint32_t blendOver(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    const std::uint32_t ia = 255 - a;
    std::uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ga = (((s >> 8) & 0xFFu) | 0x00FF0000u) * a + ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    ga = ((ga + ((ga >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return rb | (ga << 8);
}

// A texel times a tint, channel by channel.
inline std::uint32_t modulate(std::uint32_t t, std::uint32_t c) {
    return pack(div255((t & 0xFF) * (c & 0xFF)), div255(((t >> 8) & 0xFF) * ((c >> 8) & 0xFF)),
                div255(((t >> 16) & 0xFF) * ((c >> 16) & 0xFF)), div255((t >> 24) * (c >> 24)));
}

inline void put(std::uint32_t& d, std::uint32_t s, BlendMode blend) {
    const std::uint32_t a = s >> 24;
    if (blend == BlendMode::Opaque || a == 255) {
        d = s | 0xFF000000u;
    } else if (a != 0) {
        d = blendOver(s, d);
    }
}

struct SpanSource {
    const std::uint8_t* data;
    int width;
    std::int32_t u, v, du, dv;  // 16.16 texels, all inside the texture
};

#if defined(__SSE2__)
// Four pixels at once, with exactly the rounding of the scalar path: round(x / 255) as (y + (y >> 8)) >> 8 with
// y = x + 128, on 16-bit lanes.
inline __m128i div255x8(__m128i x) {
    // (y + (y >> 8)) >> 8 equals (y · 257) >> 16 for every y below 2^16, which one high multiply gives.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

inline __m128i alphaLanes(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF); }

// A pixel's alpha on 16-bit lanes at 255: a source's alpha lane blends as blendOver's does.
constexpr long long kAlphaLane = 0x00FF000000000000ll;

// src (straight alpha) over dst, four pixels; the alpha lanes as blendOver's.
template <bool White>
inline __m128i blend4(__m128i src, __m128i dst, __m128i tint16) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sl = _mm_unpacklo_epi8(src, zero), sh = _mm_unpackhi_epi8(src, zero);
    if constexpr (!White) {
        sl = div255x8(_mm_mullo_epi16(sl, tint16));
        sh = div255x8(_mm_mullo_epi16(sh, tint16));
    }
    const __m128i dl = _mm_unpacklo_epi8(dst, zero), dh = _mm_unpackhi_epi8(dst, zero);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i al = alphaLanes(sl), ah = alphaLanes(sh);
    sl = _mm_or_si128(sl, _mm_set1_epi64x(kAlphaLane));
    sh = _mm_or_si128(sh, _mm_set1_epi64x(kAlphaLane));
    const __m128i rl = div255x8(_mm_add_epi16(_mm_mullo_epi16(sl, al), _mm_mullo_epi16(dl, _mm_sub_epi16(full, al))));
    const __m128i rh = div255x8(_mm_add_epi16(_mm_mullo_epi16(sh, ah), _mm_mullo_epi16(dh, _mm_sub_epi16(full, ah))));
    return _mm_packus_epi16(rl, rh);
}
#endif

#if defined(RASTER_AVX2)
// The blend of blend4 on eight pixels, for processors that have AVX2 (checked once at run time: the build targets
// the x86-64 baseline). Every lane computes exactly what the four-pixel path computes, so the pixels are the same.
[[gnu::target("avx2")]] inline __m256i div255x16(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// How a run's texels are tinted: not at all, in alpha alone (an Alpha8 texture, whose colour is the tint's, or a
// white tint that only fades), or in every channel.
enum class Tint { White, Fade, Full };

// The tint for the eight-pixel blends: its channels as each pixel's two pairs of 16-bit words (red and blue, green
// and alpha), and its alpha on 32-bit lanes for Fade.
struct Tint8 {
    __m256i rb, ga, alpha;
    [[gnu::target("avx2")]] explicit Tint8(std::uint32_t tint)
        : rb(_mm256_set1_epi32(static_cast<int>(tint & 0x00FF00FFu))),
          ga(_mm256_set1_epi32(static_cast<int>((tint >> 8) & 0x00FF00FFu))),
          alpha(_mm256_set1_epi32(static_cast<int>(tint >> 24))) {}
};

// Eight pixels' channels on 16-bit words in place, without unpacking them: red and blue (the bytes 0 and 2 of each
// pixel), green and alpha (bytes 1 and 3).
[[gnu::target("avx2")]] inline __m256i redBlue(__m256i px) {
    return _mm256_and_si256(px, _mm256_set1_epi32(0x00FF00FF));
}
[[gnu::target("avx2")]] inline __m256i greenAlpha(__m256i px) { return _mm256_srli_epi16(px, 8); }
// Eight pixels back from their two pairs of channel words, each at most 255.
[[gnu::target("avx2")]] inline __m256i joinChannels(__m256i rb, __m256i ga) {
    return _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
}

// Eight texels times a tint, channel by channel, each rounded as div255 does.
[[gnu::target("avx2")]] inline __m256i tintTexels8(__m256i src, const Tint8& tint) {
    return joinChannels(div255x16(_mm256_mullo_epi16(redBlue(src), tint.rb)),
                        div255x16(_mm256_mullo_epi16(greenAlpha(src), tint.ga)));
}

// s·a + d·(255 − a) on 16-bit words, rounded as div255 does, a being the word's pixel alpha: worked out as
// 255·d + a·(s − d), whose true value, that of the sum, lies in [0, 255 · 255]. Each step wraps in 16 bits where a
// product of a and a negative difference does, and the wrapped sum is the true one: one multiply in place of two.
[[gnu::target("avx2")]] inline __m256i mixWords(__m256i s, __m256i d, __m256i a) {
    const __m256i below = _mm256_sub_epi16(_mm256_slli_epi16(d, 8), d);
    return div255x16(_mm256_add_epi16(below, _mm256_mullo_epi16(a, _mm256_sub_epi16(s, d))));
}

// Eight pixels of a source given as its channel words (red and blue, green and alpha) blended over dst at the alphas
// of `alpha`'s words; the source's alpha word lifted to 255 (it is at most 255), so that the blend gives the alpha
// blendOver gives.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i mixChannels8(__m256i srb, __m256i sga, __m256i alpha,
                                                                        __m256i dst) {
    sga = _mm256_or_si256(sga, _mm256_set1_epi32(0x00FF0000));
    return joinChannels(mixWords(srb, redBlue(dst), alpha), mixWords(sga, greenAlpha(dst), alpha));
}

// Each pixel's alpha, the low byte of its 32-bit lane, into both words of the lane by one byte shuffle.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i fadedAlphaWords(__m256i alphaSource) {
    constexpr char z = -1, a = 0, b = 4, c = 8, d = 12;
    return _mm256_shuffle_epi8(alphaSource, _mm256_setr_epi8(a, z, a, z, b, z, b, z, c, z, c, z, d, z, d, z, a, z, a, z,
                                                             b, z, b, z, c, z, c, z, d, z, d, z));
}

// Which way a tint takes: a white tint that only fades multiplies alpha alone, since the rounded product of a
// channel and 255 is that channel.
inline Tint tintOf(std::uint32_t tint, bool alphaTexture) {
    if (tint == 0xFFFFFFFFu) return Tint::White;
    return alphaTexture || (tint & 0x00FFFFFFu) == 0x00FFFFFFu ? Tint::Fade : Tint::Full;
}

// Eight texels (straight alpha) tinted as M says over eight pixels; the alpha as blendOver's. Fade's texels carry their
// final colour already (an Alpha8 texel the tint's), and only their alpha is multiplied, on 32-bit lanes: one
// multiply in place of Full's two, with the same rounded products.
template <bool Alpha, Tint M>
[[gnu::target("avx2")]] inline void blendTexels8(std::uint32_t* out, __m256i src, const Tint8& tint) {
    constexpr char z = -1;
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    __m256i srcAlpha = _mm256_and_si256(src, alphaBits);
    if constexpr (M == Tint::White) {
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(srcAlpha, alphaBits)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), src);
            return;
        }
    }
    // Texels clear before the tint leave the pixels as they are, as the pixel-by-pixel path does. A colour texel
    // under a fade is blended whatever its alpha: the fading icons and tiles this serves have few clear texels.
    if (!(M == Tint::Fade && !Alpha) && _mm256_testz_si256(srcAlpha, srcAlpha)) return;
    // White and Fade take each pixel's alpha from its 32-bit lane: the texel's alpha byte, or the faded alpha's low
    // byte.
    __m256i alphaSource = src;
    if constexpr (M == Tint::Fade) {
        // Both factors are below 256 and the lanes' upper halves zero, so 16-bit products are whole.
        alphaSource = div255x16(_mm256_mullo_epi16(_mm256_srli_epi32(src, 24), tint.alpha));
        if constexpr (Alpha) {
            // Opaque after the fade: the blend gives the texels themselves. Only an Alpha8 texel can be, under a
            // coloured tint of full alpha; a colour texel fades under a white tint below it, and stays below 255.
            srcAlpha = _mm256_slli_epi32(alphaSource, 24);
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(srcAlpha, alphaBits)) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                                    _mm256_or_si256(_mm256_andnot_si256(alphaBits, src), srcAlpha));
                return;
            }
        }
    }
    if constexpr (Alpha || M == Tint::White) {
        // Glyphs and untinted sprites, whose blends a whole frame is mostly made of: each pixel's alpha into the four
        // words of its channels, one byte shuffle a half, and the source's alpha lifted to 255 before it is widened,
        // so that the blend gives the alpha blendOver gives.
        const __m256i zero = _mm256_setzero_si256();
        const __m256i full = _mm256_set1_epi16(255);
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
        const __m256i dl = _mm256_unpacklo_epi8(dst, zero), dh = _mm256_unpackhi_epi8(dst, zero);
        constexpr char a = M == Tint::Fade ? 0 : 3;
        constexpr char b = a + 4, c = a + 8, d = a + 12;
        const __m256i al =
            _mm256_shuffle_epi8(alphaSource, _mm256_setr_epi8(a, z, a, z, a, z, a, z, b, z, b, z, b, z, b, z, a, z, a,
                                                              z, a, z, a, z, b, z, b, z, b, z, b, z));
        const __m256i ah =
            _mm256_shuffle_epi8(alphaSource, _mm256_setr_epi8(c, z, c, z, c, z, c, z, d, z, d, z, d, z, d, z, c, z, c,
                                                              z, c, z, c, z, d, z, d, z, d, z, d, z));
        const __m256i lifted = _mm256_or_si256(src, alphaBits);
        const __m256i sl = _mm256_unpacklo_epi8(lifted, zero), sh = _mm256_unpackhi_epi8(lifted, zero);
        const __m256i rl =
            div255x16(_mm256_add_epi16(_mm256_mullo_epi16(sl, al), _mm256_mullo_epi16(dl, _mm256_sub_epi16(full, al))));
        const __m256i rh =
            div255x16(_mm256_add_epi16(_mm256_mullo_epi16(sh, ah), _mm256_mullo_epi16(dh, _mm256_sub_epi16(full, ah))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(rl, rh));
        return;
    }
    // A colour texel faded or tinted (an icon fading in): the channels stay in their pixels' 16-bit words, red with
    // blue and green with alpha, so that no byte is unpacked or packed again; each pixel's alpha goes into both words
    // of its 32-bit lane by one byte shuffle.
    __m256i srb, sga, alpha;
    if constexpr (M == Tint::Full) {
        srb = div255x16(_mm256_mullo_epi16(redBlue(src), tint.rb));
        sga = div255x16(_mm256_mullo_epi16(greenAlpha(src), tint.ga));
        // The tinted alpha word of each pixel into its two words.
        alpha = _mm256_shuffle_epi8(sga, _mm256_setr_epi8(2, z, 2, z, 6, z, 6, z, 10, z, 10, z, 14, z, 14, z, 2, z, 2,
                                                          z, 6, z, 6, z, 10, z, 10, z, 14, z, 14, z));
    } else {
        // The faded alpha's low byte.
        alpha = fadedAlphaWords(alphaSource);
        srb = redBlue(src);
        sga = greenAlpha(src);
    }
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), mixChannels8(srb, sga, alpha, dst));
}

// Eight colour pixels (their alpha bytes the texels' alpha) faded by a tint's alpha alone over eight others, as
// blendTexels8 blends them under Fade.
[[gnu::target("avx2")]] inline __m256i fadeTexels8(__m256i src, __m256i dst, const Tint8& tint) {
    const __m256i alpha = div255x16(_mm256_mullo_epi16(_mm256_srli_epi32(src, 24), tint.alpha));
    return mixChannels8(redBlue(src), greenAlpha(src), fadedAlphaWords(alpha), dst);
}

// fadeRow's pixels [at, at + 8). KeepClear: eight pixels of a clear source are left as they are, which the caller
// knows to be the pixels below already.
template <bool KeepClear>
[[gnu::target("avx2")]] inline void fadeEight(std::uint32_t* out, const std::uint32_t* below, const std::uint32_t* src,
                                              int at, const Tint8& tint) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + at));
    // Between a fading mark's parts the source is clear, and a clear source leaves the pixel below exactly.
    const bool clear = _mm256_testz_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    if (KeepClear && clear) return;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(below + at));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at), clear ? d : fadeTexels8(s, d, tint));
}

// fadeRow's pixels eight at a time, as far as whole eights go, and a row of eight or more that is not a whole
// number of eights to its end; the count done.
template <bool KeepClear>
[[gnu::target("avx2")]] inline int fadeRow8(std::uint32_t* out, const std::uint32_t* below, const std::uint32_t* src,
                                            int count, std::uint32_t alpha) {
    const Tint8 tint(alpha << 24);
    int i = 0;
    for (; i + 8 <= count; i += 8) fadeEight<KeepClear>(out, below, src, i, tint);
    // The last eight again: each pixel comes from its own source and pixel below alone, so the lanes shared with the
    // group before are written as they were (unless the row is faded in place, over the pixels below).
    if (i < count && count >= 8 && out != below) {
        fadeEight<KeepClear>(out, below, src, count - 8, tint);
        i = count;
    }
    return i;
}

// An Alpha8 texel's colour bits: white, or the tint's colour when Fade takes the tint's alpha alone.
template <Tint M>
inline std::uint32_t alphaTexelColour(std::uint32_t tint) {
    return M == Tint::Fade ? tint & 0x00FFFFFFu : 0x00FFFFFFu;
}

[[gnu::target("avx2")]] inline __m256i kLanes8() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }

// A run of a row's pixels whose texel columns are trunc(u0 + du·k) at k = k0, k0 + 1, … (in float, as the
// pixel-by-pixel path works them out from the start of the span the run belongs to).
struct ColumnRun {
    float u0, du;
    int k0;
};

// The texel columns of eight pixels on from n of blendColumns8's two runs, each worked out with its own run's
// start and step.
struct ColumnLanes {
    __m256 startA, stepA, startB, stepB;
    __m256i kA, kB, splitAt, lanes;

    [[gnu::target("avx2")]] ColumnLanes(const ColumnRun& a, int split, const ColumnRun& b)
        : startA(_mm256_set1_ps(a.u0)),
          stepA(_mm256_set1_ps(a.du)),
          startB(_mm256_set1_ps(b.u0)),
          stepB(_mm256_set1_ps(b.du)),
          kA(_mm256_set1_epi32(a.k0)),
          kB(_mm256_set1_epi32(b.k0 - split)),
          splitAt(_mm256_set1_epi32(split)),
          lanes(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)) {}

    [[gnu::target("avx2"), gnu::always_inline]] __m256i at(int n) const {
        const __m256i pixel = _mm256_add_epi32(_mm256_set1_epi32(n), lanes);
        // Eight pixels on one run (all but one group of a row) take its columns alone, as the choice below gives.
        const int split = _mm_cvtsi128_si32(_mm256_castsi256_si128(splitAt));
        if (n + 8 <= split || n >= split) {
            const bool a = n < split;
            return _mm256_cvttps_epi32(_mm256_add_ps(
                a ? startA : startB,
                _mm256_mul_ps(a ? stepA : stepB, _mm256_cvtepi32_ps(_mm256_add_epi32(pixel, a ? kA : kB)))));
        }
        const __m256i inA = _mm256_cmpgt_epi32(splitAt, pixel);
        const __m256i k = _mm256_blendv_epi8(_mm256_add_epi32(pixel, kB), _mm256_add_epi32(pixel, kA), inA);
        const __m256 pick = _mm256_castsi256_ps(inA);
        return _mm256_cvttps_epi32(
            _mm256_add_ps(_mm256_blendv_ps(startB, startA, pick),
                          _mm256_mul_ps(_mm256_blendv_ps(stepB, stepA, pick), _mm256_cvtepi32_ps(k))));
    }
};

// The pixels [0, count) of a row: [0, split) on run a's columns, [split, count) on run b's (two triangles' spans
// that meet, each stepped from its own start), all inside the row; eight at a time, the fewer than eight at the end
// included. Answers how many it drew (all of them).
// What depends on the tint alone is worked out once, so that the rows of one quad (a glyph's, often no longer than
// eight pixels) pay only for their own columns.
template <bool Alpha, Tint M>
struct ColumnBlend {
    Tint8 tint8;
    __m256i colourBits;

    [[gnu::target("avx2")]] explicit ColumnBlend(std::uint32_t tint)
        : tint8(tint), colourBits(_mm256_set1_epi32(static_cast<int>(alphaTexelColour<M>(tint)))) {}

    [[gnu::target("avx2")]] int operator()(std::uint32_t* out, int count, const std::uint8_t* row, int width,
                                           const ColumnRun& a, int split, const ColumnRun& b) const;
};

// Eight texels of a row of width texels at columns x, the first lane's being first, for the lanes below rest (the
// others are neither read nor drawn): one load and a shuffle where they lie within eight of the first, else a load
// each.
template <bool Alpha>
[[gnu::target("avx2")]] inline __m256i rowTexels8(const std::uint8_t* row, int width, __m256i x, int first, int rest,
                                                  __m256i colourBits) {
    const int* texels = reinterpret_cast<const int*>(row);
    __m256i from = _mm256_sub_epi32(x, _mm256_set1_epi32(first));
    if (rest < 8) from = _mm256_and_si256(from, _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), kLanes8()));
    __m256i src;
    if (_mm256_testz_si256(from, _mm256_set1_epi32(~7)) && first + 8 <= width) {
        src = Alpha ? _mm256_permutevar8x32_epi32(
                          _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first))), from)
                    : _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + first)),
                                                  from);
    } else {
        alignas(32) int at[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(at), x);
        if (rest == 8) {
            auto t = [&](int k) { return Alpha ? int{row[at[k]]} : texels[at[k]]; };
            src = _mm256_setr_epi32(t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7));
        } else {
            alignas(32) int texel[8] = {};
            for (int j = 0; j < rest; ++j) texel[j] = Alpha ? row[at[j]] : texels[at[j]];
            src = _mm256_load_si256(reinterpret_cast<const __m256i*>(texel));
        }
    }
    if constexpr (Alpha) src = _mm256_or_si256(_mm256_slli_epi32(src, 24), colourBits);
    return src;
}

// The pixels [0, count) of a row over its texels at the columns columns.at(n) gives for the eight pixels from n on,
// all inside the row; eight at a time, the fewer than eight at the end through a copy of their pixels, of which
// only their lanes are read from the row and written back.
template <bool Alpha, Tint M, class Columns>
[[gnu::target("avx2"), gnu::always_inline]] inline void blendColumnsOf(std::uint32_t* out, int count,
                                                                       const std::uint8_t* row, int width,
                                                                       const Tint8& tint8, __m256i colourBits,
                                                                       const Columns& columns) {
    int n = 0;
    if (count > 8 && count % 8 != 0) {
        // A row of more than eight pixels ends on its last eight, blended from the pixels as they were before the
        // row and written after the others: the lanes it shares with the group before get the same pixels, since
        // each lane's pixel depends on its own texel and the pixel below alone. Plain loads and stores, where the
        // masked ones cost many times as much on some processors.
        const int at = count - 8;
        alignas(32) std::uint32_t last[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(last),
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + at)));
        const __m256i x = columns.at(at);
        blendTexels8<Alpha, M>(last, rowTexels8<Alpha>(row, width, x, _mm256_cvtsi256_si32(x), 8, colourBits), tint8);
        for (; n + 8 <= count; n += 8) {
            const __m256i xn = columns.at(n);
            blendTexels8<Alpha, M>(out + n, rowTexels8<Alpha>(row, width, xn, _mm256_cvtsi256_si32(xn), 8, colourBits),
                                   tint8);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at),
                            _mm256_load_si256(reinterpret_cast<const __m256i*>(last)));
        return;
    }
    for (; n + 8 <= count; n += 8) {
        const __m256i x = columns.at(n);
        blendTexels8<Alpha, M>(out + n, rowTexels8<Alpha>(row, width, x, _mm256_cvtsi256_si32(x), 8, colourBits),
                               tint8);
    }
    if (n == count) return;
    const int rest = count - n;
    const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), kLanes8());
    const __m256i x = columns.at(n);
    const __m256i src = rowTexels8<Alpha>(row, width, x, _mm256_cvtsi256_si32(x), rest, colourBits);
    alignas(32) std::uint32_t pixels[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(pixels),
                       _mm256_maskload_epi32(reinterpret_cast<const int*>(out + n), live));
    blendTexels8<Alpha, M>(pixels, src, tint8);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out + n), live,
                           _mm256_load_si256(reinterpret_cast<const __m256i*>(pixels)));
}

template <bool Alpha, Tint M>
[[gnu::target("avx2")]] int ColumnBlend<Alpha, M>::operator()(std::uint32_t* out, int count, const std::uint8_t* row,
                                                              int width, const ColumnRun& a, int split,
                                                              const ColumnRun& b) const {
    blendColumnsOf<Alpha, M>(out, count, row, width, tint8, colourBits, ColumnLanes(a, split, b));
    return count;
}

// The texel columns of eight pixels on from n of a span stepped in 16.16 from u by du, whose lanes' steps du·k
// are given; in unsigned arithmetic, which wraps where the lanes' adds do.
struct StepLanes {
    std::uint32_t u, du;
    __m256i steps;

    [[gnu::target("avx2")]] StepLanes(std::int32_t start, std::int32_t step, const std::int32_t* laneSteps)
        : u(static_cast<std::uint32_t>(start)),
          du(static_cast<std::uint32_t>(step)),
          steps(_mm256_load_si256(reinterpret_cast<const __m256i*>(laneSteps))) {}

    [[gnu::target("avx2")]] __m256i at(int n) const {
        const std::uint32_t un = u + static_cast<std::uint32_t>(n) * du;
        return _mm256_srli_epi32(_mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(un)), steps), 16);
    }
};

template <bool Alpha, Tint M>
[[gnu::target("avx2")]] int blendColumns8(std::uint32_t* out, int count, const std::uint8_t* row, int width,
                                          const ColumnRun& a, int split, const ColumnRun& b, std::uint32_t tint) {
    return ColumnBlend<Alpha, M>(tint)(out, count, row, width, a, split, b);
}

// blendSolid's blend on eight pixels at a time; answers how many pixels it blended (a multiple of eight).
[[gnu::target("avx2")]] inline int blendSolid8(std::uint32_t* out, int count, std::uint32_t s) {
    const __m256i zero = _mm256_setzero_si256();
    const std::uint32_t a = s >> 24;
    const __m256i share =
        _mm256_mullo_epi16(_mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(s | 0xFF000000u)), zero),
                           _mm256_set1_epi16(static_cast<short>(a)));
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(255 - a));
    // div255x16's rounding term added to the share once: (share + 128 + dst·keep) · 257 >> 16 as it computes.
    const __m256i shareRounded = _mm256_add_epi16(share, _mm256_set1_epi16(128));
    const __m256i by257 = _mm256_set1_epi16(257);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        const __m256i lo = _mm256_mulhi_epu16(
            _mm256_add_epi16(shareRounded, _mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), keep)), by257);
        const __m256i hi = _mm256_mulhi_epu16(
            _mm256_add_epi16(shareRounded, _mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), keep)), by257);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

inline std::atomic<bool> wideSpans{true};

inline bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && wideSpans.load(std::memory_order_relaxed);
}
#endif

// Sets `count` pixels to one colour, four at a time: the library's fill stores them one by one here, at a cost that
// moved with where the linker put its loop.
inline void fillPixels(std::uint32_t* out, std::size_t count, std::uint32_t c) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(c));
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
#endif
    for (; i < count; ++i) out[i] = c;
}

// One colour over `count` pixels: a fill when it is opaque, nothing when it is clear, else a blend, eight or four
// pixels at a time where the processor can. The colour's share of each channel is worked out once.
inline void blendSolid(std::uint32_t* out, int count, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 255) {
        fillPixels(out, static_cast<std::size_t>(count), s);
        return;
    }
    if (a == 0) return;
    int i = 0;
#if defined(RASTER_AVX2)
    if (hasAvx2()) i = blendSolid8(out, count, s);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const std::uint32_t ia = 255 - a;
    const __m128i share = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s | 0xFF000000u)), zero),
                                          _mm_set1_epi16(static_cast<short>(a)));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(ia));
    for (; i + 4 <= count; i += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i lo = div255x8(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), keep)));
        const __m128i hi = div255x8(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), keep)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) out[i] = blendOver(s, out[i]);
}

// One span whose texels all lie inside the texture, specialised so that the loop has no per-pixel decisions
// beyond the blend's.
template <bool Alpha, bool White, bool Opaque>
void runSpan(std::uint32_t* out, int count, const std::uint8_t* data, int width, std::int32_t u, std::int32_t v,
             std::int32_t du, std::int32_t dv, std::uint32_t tint) {
    // Taken apart rather than as one struct, which would be passed through memory.
    SpanSource s{data, width, u, v, du, dv};
    const std::size_t w = static_cast<std::size_t>(s.width);
    const bool flatRow = s.dv == 0;
    const std::uint8_t* row = s.data + static_cast<std::size_t>(s.v >> 16) * w * (Alpha ? 1 : 4);
#if defined(__SSE2__)
    if constexpr (!Opaque) {
        // Flat rows come here where the processor has no eight-pixel blend, or it is off (SpanPlan takes them).
        if (flatRow) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i tint16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), zero);
            for (; count >= 4; count -= 4, out += 4) {
                const std::uint32_t t0 = texelAt<Alpha>(row, static_cast<std::size_t>(s.u >> 16));
                const std::uint32_t t1 = texelAt<Alpha>(row, static_cast<std::size_t>((s.u + s.du) >> 16));
                const std::uint32_t t2 = texelAt<Alpha>(row, static_cast<std::size_t>((s.u + 2 * s.du) >> 16));
                const std::uint32_t t3 = texelAt<Alpha>(row, static_cast<std::size_t>((s.u + 3 * s.du) >> 16));
                s.u += 4 * s.du;
                if constexpr (White) {
                    // Fully opaque or fully transparent runs are common (backdrops, icon corners).
                    if (((t0 & t1 & t2 & t3) >> 24) == 255) {
                        out[0] = t0, out[1] = t1, out[2] = t2, out[3] = t3;
                        continue;
                    }
                }
                if (((t0 | t1 | t2 | t3) >> 24) == 0) continue;
                const __m128i src = _mm_set_epi32(static_cast<int>(t3), static_cast<int>(t2), static_cast<int>(t1),
                                                  static_cast<int>(t0));
                const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), blend4<White>(src, dst, tint16));
            }
        }
    }
#endif
    for (int i = 0; i < count; ++i, s.u += s.du, s.v += s.dv) {
        if (!flatRow) row = s.data + static_cast<std::size_t>(s.v >> 16) * w * (Alpha ? 1 : 4);
        std::uint32_t t = texelAt<Alpha>(row, static_cast<std::size_t>(s.u >> 16));
        if constexpr (!White) t = modulate(t, tint);
        if constexpr (Opaque) {
            out[i] = t | 0xFF000000u;
        } else {
            const std::uint32_t a = t >> 24;
            if (a == 255) {
                out[i] = t;
            } else if (a != 0) {
                out[i] = blendOver(t, out[i]);
            }
        }
    }
}

// A texture position in 16.16 texels, held within 2^46 either way so that a span's last position (a frame's
// width of steps on) stays inside int64.
constexpr double kFixedLimit = 70368744177664.0;

inline double holdFixed(double v) { return v > -kFixedLimit ? (v < kFixedLimit ? v : kFixedLimit) : -kFixedLimit; }
// Both without a library call, every span: a float times 2^16 has at most 24 significant bits, so these are exact
// (x + 0.5 loses nothing) and give what floor and llround give.
// Scaling by 2^16 is exact in float as well, and a float converts to int64 exactly: fixedPosition works in float
// and gives what the double form gives (a product too large for float becomes infinite and is held all the same).
inline std::int64_t fixedPosition(float p) {
    constexpr float kLimit = static_cast<float>(kFixedLimit);
    float x = p * 65536.0f;
    x = x > -kLimit ? (x < kLimit ? x : kLimit) : -kLimit;
    const auto i = static_cast<std::int64_t>(x);
    return static_cast<float>(i) > x ? i - 1 : i;
}
inline std::int64_t fixedStep(float d) {
    const double x = holdFixed(static_cast<double>(d) * 65536.0);
    return static_cast<std::int64_t>(x >= 0.0 ? x + 0.5 : x - 0.5);
}

using RunSpan = void (*)(std::uint32_t*, int, const std::uint8_t*, int, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t, std::uint32_t);

template <bool Alpha>
constexpr RunSpan kRunSpans[2][2] = {{runSpan<Alpha, false, false>, runSpan<Alpha, false, true>},
                                     {runSpan<Alpha, true, false>, runSpan<Alpha, true, true>}};

// Whether the RGBA32 texels [first, last] of a row all equal t in the bits of mask; four at a time where it can.
inline bool texelsMatch(const std::uint8_t* row, std::int64_t first, std::int64_t last, std::uint32_t mask,
                        std::uint32_t t) {
    std::int64_t k = first;
#if defined(__SSE2__)
    const __m128i bits = _mm_set1_epi32(static_cast<int>(mask)), want = _mm_set1_epi32(static_cast<int>(t & mask));
    for (; k + 3 <= last; k += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k * 4));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, bits), want)) != 0xFFFF) return false;
    }
#endif
    for (; k <= last; ++k)
        if ((texelAt<false>(row, static_cast<std::size_t>(k)) & mask) != (t & mask)) return false;
    return true;
}

// The v of a rectangle's rows, at their pixel centres: row j's from the v of its bottom edge at y0.
struct RowPositions {
    float v0, dv, y0;
    float at(int j) const { return v0 + dv * (static_cast<float>(j) + 0.5f - y0); }
};

// The common case: one tint for the whole span, alpha or opaque blending, no soft edges. Texture coordinates step
// in 16.16 fixed point from the span's start at (u, v); the first `skip` pixels of the span are stepped over
// without being drawn, so that a part of a span reads the texels the whole span reads there.
//
// What depends on the span's columns alone (the texture's kind, the tint, u and its step) is worked out once, so
// that the rows of a rectangle, which share their columns, pay only for their own v. Rows of such a plan that read
// the same texel row as the row drawn just before, with texels that hide what is under them, are that row's
// pixels again and are copied from it.
class SpanPlan {
public:
    SpanPlan(const Sampler& tex, float u, float du, int count, std::uint32_t tint, BlendMode blend, int skip)
        : tex_(tex), count_(count), skip_(skip), tint_(tint), white_(tint == 0xFFFFFFFFu), blend_(blend) {
        if (tex.kind == Sampler::Kind::White || tex.kind == Sampler::Kind::Solid) {
            colour_ = white_ ? tex.solid : modulate(tex.solid, tint);
            if (blend != BlendMode::Opaque && (colour_ >> 24) == 0) {
                path_ = Path::Nothing;
            } else if (blend == BlendMode::Opaque || (colour_ >> 24) == 255) {
                path_ = Path::Fill;
                colour_ |= 0xFF000000u;
            } else {
                path_ = Path::Blend;
            }
            return;
        }
        path_ = Path::Texels;
        fdu_ = fixedStep(du);
        fu_ = fixedPosition(u) + fdu_ * skip;
        const std::int64_t lastU = fu_ + fdu_ * (count - 1);
        uInRange_ = (fu_ >> 16) >= 0 && (fu_ >> 16) < tex.width && (lastU >> 16) >= 0 && (lastU >> 16) < tex.width;
        firstTexel_ = std::min(fu_, lastU) >> 16;
        lastTexel_ = std::max(fu_, lastU) >> 16;
        const bool alpha = tex.kind == Sampler::Kind::Alpha;
        const bool opaque = blend == BlendMode::Opaque;
        rowBytes_ = static_cast<std::size_t>(tex.width) * (alpha ? 1 : 4);
        run_ = alpha ? kRunSpans<true>[white_][opaque] : kRunSpans<false>[white_][opaque];
#if defined(RASTER_AVX2)
        // The eight-pixel blend of the plan's flat rows is chosen here, and its lanes' steps worked out, once for
        // all of them.
        if (!opaque && hasAvx2()) {
            const Tint m = tintOf(tint, alpha);
            rows8_ = alpha
                         ? (m == Tint::White ? &SpanPlan::rows8<true, Tint::White> : &SpanPlan::rows8<true, Tint::Fade>)
                     : m == Tint::White ? &SpanPlan::rows8<false, Tint::White>
                     : m == Tint::Fade  ? &SpanPlan::rows8<false, Tint::Fade>
                                        : &SpanPlan::rows8<false, Tint::Full>;
            for (int k = 0; k < 8; ++k)
                steps_[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(fdu_) * static_cast<std::uint32_t>(k));
        }
#endif
        // A stretched run of one texel (the middle of a sliced window) is one colour blended over the row.
        mayBeOneColour_ = !alpha && !opaque && fdu_ >= 0 && fdu_ <= 65536 && count >= 16;
        hidesBelow_ = opaque || (tint >> 24) == 255;
    }

    void row(std::uint32_t* out, float v, float dv) {
        switch (path_) {
            case Path::Nothing: return;
            case Path::Fill: fillPixels(out, static_cast<std::size_t>(count_), colour_); return;
            case Path::Blend: blendSolid(out, count_, colour_); return;
            case Path::Texels: break;
        }
        const std::int64_t fdv = dv == 0.0f ? 0 : fixedStep(dv);  // rectangles' rows step along u alone
        if (fdv == 0) {
            flatRows(out, 0, 0, 0, RowPositions{v, 0.0f, 0.5f});
            return;
        }
        const Sampler& tex = tex_;
        const std::int64_t fv = fixedPosition(v) + fdv * skip_;
        const std::int64_t lastV = fv + fdv * (count_ - 1);
        lastOut_ = nullptr;
        if (!uInRange_ || (fv >> 16) < 0 || (fv >> 16) >= tex.height || (lastV >> 16) < 0 ||
            (lastV >> 16) >= tex.height) {
            wrapped(out, fv, fdv);
            return;
        }
        run_(out, count_, tex.data, tex.width, static_cast<std::int32_t>(fu_), static_cast<std::int32_t>(fv),
             static_cast<std::int32_t>(fdu_), static_cast<std::int32_t>(fdv), tint_);
    }

    // The rows j0 … j1 of a rectangle, each drawn as row(out, at.at(j), 0) draws it, the first at out and each next
    // one stride pixels on: what the blend of a row sets up is set up once for all of them.
    void rows(std::uint32_t* out, std::ptrdiff_t stride, int j0, int j1, const RowPositions& at) {
        if (path_ == Path::Texels) {
            flatRows(out, stride, j0, j1, at);
            return;
        }
        for (int j = j0; j <= j1; ++j, out += stride) row(out, 0.0f, 0.0f);
    }

private:
    enum class Path : std::uint8_t { Nothing, Fill, Blend, Texels };

    // The texel row of a flat row at v = fv (16.16) when its texels are still to be blended over out; null when
    // the row is drawn already: wrapped, copied from the row drawn just before, or one colour.
    const std::uint8_t* flatRowTexels(std::uint32_t* out, std::int64_t fv) {
        // A texel row other than the last one's, which cannot be one colour: blended as it is, the usual case of
        // icons and glyphs, worked out here without a call.
        if (uInRange_ && (fv >> 16) >= 0 && (fv >> 16) < tex_.height && !mayBeOneColour_) {
            const std::uint8_t* texRow = tex_.data + static_cast<std::size_t>(fv >> 16) * rowBytes_;
            if (texRow != lastRow_) {
                lastRow_ = texRow;
                lastOut_ = out;
                return texRow;
            }
        }
        return drawnFlatRow(out, fv);
    }

    [[gnu::noinline]] const std::uint8_t* drawnFlatRow(std::uint32_t* out, std::int64_t fv) {
        const Sampler& tex = tex_;
        if (!uInRange_ || (fv >> 16) < 0 || (fv >> 16) >= tex.height) {
            wrapped(out, fv, 0);
            return nullptr;
        }
        // Every texel of the span is inside the texture (the usual case of atlas sprites): no wrapping per pixel.
        const bool alpha = tex.kind == Sampler::Kind::Alpha;
        const std::uint8_t* texRow =
            tex.data + static_cast<std::size_t>(fv >> 16) * static_cast<std::size_t>(tex.width) * (alpha ? 1 : 4);
        if (texRow == lastRow_ && lastOut_ && hidesLastRow(texRow)) {
            std::memcpy(out, lastOut_, static_cast<std::size_t>(count_) * 4);
            lastOut_ = out;
            return nullptr;
        }
        lastRow_ = texRow;
        lastOut_ = out;
        if (mayBeOneColour_ && oneColour(texRow)) {
            blendSolid(out, count_, white_ ? rowColour_ : modulate(rowColour_, tint_));
            return nullptr;
        }
        return texRow;
    }

    void flatRows(std::uint32_t* out, std::ptrdiff_t stride, int j0, int j1, const RowPositions& at) {
#if defined(RASTER_AVX2)
        if (rows8_) {
            (this->*rows8_)(out, stride, j0, j1, at);
            return;
        }
#endif
        for (int j = j0; j <= j1; ++j, out += stride) {
            const std::int64_t fv = fixedPosition(at.at(j));
            if (flatRowTexels(out, fv))
                run_(out, count_, tex_.data, tex_.width, static_cast<std::int32_t>(fu_), static_cast<std::int32_t>(fv),
                     static_cast<std::int32_t>(fdu_), 0, tint_);
        }
    }

#if defined(RASTER_AVX2)
    template <bool Alpha, Tint M>
    [[gnu::target("avx2")]] void rows8(std::uint32_t* out, std::ptrdiff_t stride, int j0, int j1,
                                       const RowPositions& at) {
        const Tint8 tint8(tint_);
        const __m256i colourBits = _mm256_set1_epi32(static_cast<int>(alphaTexelColour<M>(tint_)));
        const StepLanes lanes(static_cast<std::int32_t>(fu_), static_cast<std::int32_t>(fdu_), steps_);
        for (int j = j0; j <= j1; ++j, out += stride)
            if (const std::uint8_t* texRow = flatRowTexels(out, fixedPosition(at.at(j))))
                blendColumnsOf<Alpha, M>(out, count_, texRow, tex_.width, tint8, colourBits, lanes);
    }
#endif

    // Whether every texel of the row between the span's ends is the same; its colour in rowColour_.
    bool oneColour(const std::uint8_t* texRow) {
        if (texRow != colourRow_) {
            colourRow_ = texRow;
            const std::uint32_t t0 = texelAt<false>(texRow, static_cast<std::size_t>(firstTexel_));
            rowIsOneColour_ = texelsMatch(texRow, firstTexel_ + 1, lastTexel_, 0xFFFFFFFFu, t0);
            rowColour_ = t0;
        }
        return rowIsOneColour_;
    }

    // Whether the pixels drawn from this texel row (between the span's ends) are opaque whatever lies below.
    bool hidesLastRow(const std::uint8_t* texRow) {
        if (!hidesBelow_) return false;
        if (blend_ == BlendMode::Opaque) return true;
        if (texRow != opaqueRow_) {
            opaqueRow_ = texRow;
            if (tex_.kind == Sampler::Kind::Alpha) {
                rowIsOpaque_ =
                    std::all_of(texRow + firstTexel_, texRow + lastTexel_ + 1, [](std::uint8_t a) { return a == 255; });
            } else {
                rowIsOpaque_ = texelsMatch(texRow, firstTexel_, lastTexel_, 0xFF000000u, 0xFF000000u);
            }
        }
        return rowIsOpaque_;
    }

    void wrapped(std::uint32_t* out, std::int64_t fv, std::int64_t fdv) {
        lastOut_ = nullptr;
        const Sampler& tex = tex_;
        const bool alpha = tex.kind == Sampler::Kind::Alpha;
        auto wrap = [&](std::int64_t f, int side) {
            std::int64_t t = f >> 16;
            if (tex.repeat) {
                t %= side;
                return static_cast<std::size_t>(t < 0 ? t + side : t);
            }
            return static_cast<std::size_t>(t < 0 ? 0 : (t >= side ? side - 1 : t));
        };
        std::int64_t fu = fu_;
        for (int i = 0; i < count_; ++i, fu += fdu_, fv += fdv) {
            const std::uint32_t t = texelAt(
                tex.data, wrap(fv, tex.height) * static_cast<std::size_t>(tex.width) + wrap(fu, tex.width), alpha);
            put(out[i], white_ ? t : modulate(t, tint_), blend_);
        }
    }

    const Sampler& tex_;
    int count_;
    int skip_;
    std::uint32_t tint_;
    bool white_;
    BlendMode blend_;
    Path path_ = Path::Nothing;
    std::uint32_t colour_ = 0;
    std::int64_t fu_ = 0, fdu_ = 0;
    std::int64_t firstTexel_ = 0, lastTexel_ = 0;
    bool uInRange_ = false;
    bool mayBeOneColour_ = false;
    bool hidesBelow_ = false;
    RunSpan run_ = nullptr;
    std::size_t rowBytes_ = 0;  // of the texture's rows
#if defined(RASTER_AVX2)
    void (SpanPlan::*rows8_)(std::uint32_t*, std::ptrdiff_t, int, int, const RowPositions&) = nullptr;
    alignas(32) std::int32_t steps_[8] = {};
#endif
    // The row drawn last, and what is known of the texel rows looked at last.
    const std::uint8_t* lastRow_ = nullptr;
    std::uint32_t* lastOut_ = nullptr;
    const std::uint8_t* colourRow_ = nullptr;
    bool rowIsOneColour_ = false;
    std::uint32_t rowColour_ = 0;
    const std::uint8_t* opaqueRow_ = nullptr;
    bool rowIsOpaque_ = false;
};

inline void fastSpan(std::uint32_t* out, int count, const Sampler& tex, float u, float v, float du, float dv,
                     std::uint32_t tint, BlendMode blend, int skip) {
    SpanPlan(tex, u, du, count, tint, blend, skip).row(out, v, dv);
}

// A clip's fade along one axis of its plane at a position there, as the glyph path works it out: below 0 outside
// the region (its minimum side in, its maximum side out), 1 clear of the soft band.
inline float clipFade(float p, float lo, float hi, float soft) {
    if (p < lo || p >= hi) return -1.0f;
    return soft > 0.0f ? clamp01(std::min(p - lo, hi - p) / soft) : 1.0f;
}

// A sub-rectangle of a glyph box given as fractions of it (x from the left, y from the bottom), in world space.
inline std::array<Vec3, 4> boxPart(const std::array<Vec3, 4>& box, const Vec3& offset, float x0, float y0, float x1,
                                   float y1) {
    const Vec3 right = box[3] - box[0];
    const Vec3 up = box[1] - box[0];
    auto at = [&](float fx, float fy) { return box[0] + right * fx + up * fy + offset; };
    return {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
}

inline Color32 scaledAlpha(Color32 c, std::uint8_t alpha) {
    c.a = static_cast<std::uint8_t>(div255(std::uint32_t(c.a) * alpha));
    return c;
}

// Where the quad paths may take their shortcuts (each switch of Raster.h), read as items are drawn.
inline std::atomic<bool> softClipBands{true};
inline std::atomic<bool> uprightQuads{true};
inline std::atomic<bool> glyphRowWalk{true};
inline std::atomic<bool> runImages{true};

}  // namespace engine::render::raster

namespace engine::render {

// Every fill reaches the frame's rows through these, row by row: defined here so that each part inlines them.
inline std::uint32_t* Rasterizer::frameRow(int row) {
    return reinterpret_cast<std::uint32_t*>(image_.rgba.data()) +
           static_cast<std::size_t>(image_.height - 1 - row) * static_cast<std::size_t>(image_.width);
}

inline bool Rasterizer::windowIsFrame() const {
    return winX0_ == 0 && winY0_ == 0 && winX1_ == image_.width && winY1_ == image_.height;
}

}  // namespace engine::render

namespace engine::render::raster {

// Colour pixels (their alpha bytes their texels' alpha) faded by `alpha` over the pixels below them, each as the
// faded colour texel's blend gives it: out = src·a + below·(1 − a), a = src's alpha times `alpha`. With keepClear,
// the pixels of a clear source are left as they are: the caller knows them to be the pixels below already.
void fadeRow(std::uint32_t* out, const std::uint32_t* below, const std::uint32_t* src, int count, std::uint32_t alpha,
             bool keepClear = false);

}  // namespace engine::render::raster
