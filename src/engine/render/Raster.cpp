#include "engine/render/Raster.h"

#include "engine/codec/Png.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define RASTER_AVX2 1
#endif

namespace engine::render {

namespace raster {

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

Rect frameBounds(const CameraView& view, const Image& image) {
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

// fadeRow's pixels eight at a time, as far as whole eights go; the count done.
[[gnu::target("avx2")]] inline int fadeRow8(std::uint32_t* out, const std::uint32_t* below, const std::uint32_t* src,
                                            int count, std::uint32_t alpha) {
    const Tint8 tint(alpha << 24);
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(below + i));
        // Between a fading mark's parts the source is clear, and a clear source leaves the pixel below exactly.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_testz_si256(s, alphaBytes) ? d : fadeTexels8(s, d, tint));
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
[[gnu::target("avx2")]] int blendSolid8(std::uint32_t* out, int count, std::uint32_t s) {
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

std::atomic<bool> wideSpans{true};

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

std::atomic<bool> softClipBands{true};
std::atomic<bool> uprightQuads{true};
std::atomic<bool> glyphRowWalk{true};

std::atomic<bool> runImages{true};

// A premultiplied pixel over the frame: p + d·(1 − pa) on every channel, the frame's alpha as blendOver keeps it.
inline std::uint32_t overPremultiplied(std::uint32_t p, std::uint32_t d) {
    const std::uint32_t keep = 255 - (p >> 24);
    return pack((p & 0xFF) + div255((d & 0xFF) * keep), ((p >> 8) & 0xFF) + div255(((d >> 8) & 0xFF) * keep),
                ((p >> 16) & 0xFF) + div255(((d >> 16) & 0xFF) * keep), (p >> 24) + div255((d >> 24) * keep));
}

// A premultiplied pixel with a clip's fade f in (0, 1) on it: every channel scaled as the glyph path scales alpha.
inline std::uint32_t fadedPremultiplied(std::uint32_t p, float f) {
    auto scaled = [f](std::uint32_t c) { return static_cast<std::uint32_t>(static_cast<float>(c) * f + 0.5f); };
    return pack(scaled(p & 0xFF), scaled((p >> 8) & 0xFF), scaled((p >> 16) & 0xFF), scaled(p >> 24));
}

#if defined(RASTER_AVX2)
// overPremultiplied on four pixels' channels, a 16-bit lane each.
[[gnu::target("avx2")]] inline __m256i overPremultiplied16(__m256i s16, __m256i d16) {
    const __m256i keep =
        _mm256_sub_epi16(_mm256_set1_epi16(255), _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF));
    return _mm256_add_epi16(s16,
                            _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(d16, keep), _mm256_set1_epi16(128)),
                                               _mm256_set1_epi16(257)));
}

// overPremultiplied on eight pixels at a time, eight clear ones passed over; answers how many pixels it blended (a
// multiple of eight).
[[gnu::target("avx2")]] int overPremultiplied8(std::uint32_t* out, const std::uint32_t* src, int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, alpha)) continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        const __m256i lo = overPremultiplied16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i hi = overPremultiplied16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}
#endif

// A run of a kept image's row over the frame's, wholly inside the clips.
inline void overPremultipliedRow(std::uint32_t* out, const std::uint32_t* src, int count) {
    int i = 0;
#if defined(RASTER_AVX2)
    if (hasAvx2()) i = overPremultiplied8(out, src, count);
#endif
    for (; i < count; ++i) {
        const std::uint32_t p = src[i];
        if ((p >> 24) == 0) continue;
        out[i] = (p >> 24) == 255 ? p : overPremultiplied(p, out[i]);
    }
}

// A clip's fade along one axis of its plane at a position there, as the glyph path works it out: below 0 outside
// the region (its minimum side in, its maximum side out), 1 clear of the soft band.
inline float clipFade(float p, float lo, float hi, float soft) {
    if (p < lo || p >= hi) return -1.0f;
    return soft > 0.0f ? clamp01(std::min(p - lo, hi - p) / soft) : 1.0f;
}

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

// A sub-rectangle of a glyph box given as fractions of it (x from the left, y from the bottom), in world space.
std::array<Vec3, 4> boxPart(const std::array<Vec3, 4>& box, const Vec3& offset, float x0, float y0, float x1,
                            float y1) {
    const Vec3 right = box[3] - box[0];
    const Vec3 up = box[1] - box[0];
    auto at = [&](float fx, float fy) { return box[0] + right * fx + up * fy + offset; };
    return {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
}

Color32 scaledAlpha(Color32 c, std::uint8_t alpha) {
    c.a = static_cast<std::uint8_t>(div255(std::uint32_t(c.a) * alpha));
    return c;
}

// An item's screen vertices kept while items are held, for the view and texture they were worked out with.
struct HeldVertices {
    const DrawItem* item = nullptr;
    Mat4 toScreen;
    const Sampler* tex = nullptr;
    std::vector<ScreenVertex> vertices;
};

// Below this many vertices working them out again costs less than looking for them.
constexpr std::size_t kHeldMinVertices = 64;
// The items held at once that the list has room for from the start.
constexpr std::size_t kHeldRoom = 256;

// The box of a quad's corners in a clip's panel plane, per axis (x, y).
struct PanelBox {
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};

    PanelBox() = default;
    PanelBox(const std::array<Vec3, 4>& corners, const ClipRect& clip) {
        for (const Vec3& c : corners) {
            const Vec3 q = clip.worldToPanel.multiplyPoint3x4(c);
            lo[0] = std::min(lo[0], q.x), hi[0] = std::max(hi[0], q.x);
            lo[1] = std::min(lo[1], q.y), hi[1] = std::max(hi[1], q.y);
        }
    }
    // The box moved by a shift in the plane.
    PanelBox moved(const Vec3& by) const {
        PanelBox b = *this;
        b.lo[0] += by.x, b.hi[0] += by.x, b.lo[1] += by.y, b.hi[1] += by.y;
        return b;
    }
};

// A glyph image placed texel for pixel on the screen: the pixels [col0, col1] × [row0, row1] read the texels from
// (texCol, texRow) on, one a pixel. `valid` only where every quad path reads those texels there with a margin that a
// copy moved by whole pixels keeps: each pixel centre well inside its texel, each side of the quad well away from a
// pixel centre.
struct GlyphMask {
    bool valid = false;
    int col0 = 0, col1 = -1, row0 = 0, row1 = -1;
    int texCol = 0, texRow = 0;
};

// What a glyph's box is on the screen and along its own axes, the same for each copy of an effect that is drawn
// from it: worked out once per draw, not once per copy.
struct GlyphPlace {
    Vec3 rightDir, upDir;
    float unit = 0.0f;  // one label unit in world space
    Vec3 sbl, stl, sbr;
    float hpx = 0.0f, wpx = 0.0f;
    // No copy of it can reach the window: every copy is passed over without a look.
    bool away = false;
    // Its image's quad without an effect's offset in each clip's plane, worked out for the first copy that looks:
    // a copy's box there is this one moved by its offset (the planes are affine), which differs from working out
    // its own corners by a rounding far below the margins the clip tests keep.
    bool boxed = false;
    std::array<PanelBox, DrawItem::kMaxClips> boxes;
    // Its image, looked up for the first copy drawn and kept for the others (a copy: the cache's own is valid only
    // until its next look-up); `found` false when the cache has none (no face: an outlined box).
    bool looked = false;
    bool found = false;
    GlyphImage image;
    // Its face's coverage on the screen, texel for pixel, worked out with its boxes where it can be walked (`masked`
    // where it is valid): each copy whose offset is whole pixels blends the same texels moved by it.
    bool masked = false;
    GlyphMask mask;
};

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
// A glyph's coverage mask blended over a row: the pixels [0, count) over the Alpha8 texels [0, count) of a texel row,
// one texel a pixel, tinted as walkSpan tints them. Each eight pixels cost one load of their coverage, passed over
// where it is clear; the blend is mixChannels8's, which gives what blendTexels8 gives on an Alpha8 texel (the
// rounded product of an alpha and 255 is that alpha). The last group's lanes past count are blended at coverage 0,
// which leaves their pixels as they are, and their texels are not read: only a row whose eight pixels after
// `count` - 1 lie inside the frame's row (`room` of them from out) comes here whole.
[[gnu::target("avx2")]] void maskSpan8(std::uint32_t* out, int count, int room, const std::uint8_t* coverage,
                                       int texelRoom, std::uint32_t tint) {
    const bool fade = (tint >> 24) != 255;
    const __m256i tintAlpha = _mm256_set1_epi32(static_cast<int>(tint >> 24));
    const __m256i srb = _mm256_set1_epi32(static_cast<int>(tint & 0x00FF00FFu));
    const __m256i sga = _mm256_set1_epi32(static_cast<int>(((tint >> 8) & 0xFFu) | 0x00FF0000u));
    for (int n = 0; n < count; n += 8) {
        const int rest = count - n;
        __m256i cover;
        if (rest >= 8) {
            cover = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(coverage + n)));
        } else if (n + 8 <= texelRoom) {
            cover =
                _mm256_and_si256(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(coverage + n))),
                                 _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), kLanes8()));
        } else {
            alignas(8) std::uint8_t last[8] = {};
            std::memcpy(last, coverage + n, static_cast<std::size_t>(rest));
            cover = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(last)));
        }
        if (fade) cover = div255x16(_mm256_mullo_epi16(cover, tintAlpha));
        const __m256i alpha = _mm256_or_si256(cover, _mm256_slli_epi32(cover, 16));
        if (rest >= 8 || n + 8 <= room) {
            __m256i* at = reinterpret_cast<__m256i*>(out + n);
            _mm256_storeu_si256(at, mixChannels8(srb, sga, alpha, _mm256_loadu_si256(at)));
        } else {
            const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), kLanes8());
            int* at = reinterpret_cast<int*>(out + n);
            _mm256_maskstore_epi32(at, live, mixChannels8(srb, sga, alpha, _mm256_maskload_epi32(at, live)));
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
// when it moves by a whole pixel, give or take a thousandth.
inline bool clearOfCentres(float x) { return std::fabs(x - std::round(x)) <= 0.25f; }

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
    m.valid = m.texCol >= 0 && m.texRow >= 0;
    return m;
}

}  // namespace raster

Rasterizer::Rasterizer()
    : screenVertices_(std::make_unique<std::vector<raster::ScreenVertex>>()),
      held_(std::make_unique<std::vector<raster::HeldVertices>>()),
      glyphPlaces_(std::make_unique<std::vector<raster::GlyphPlace>>()) {
    // Room for the items a frame's damaged rectangles hold at once: the first frame that holds more than any before
    // would otherwise grow the list mid-frame.
    held_->reserve(raster::kHeldRoom);
}
Rasterizer::~Rasterizer() = default;

void Rasterizer::begin(int width, int height, bool keepAlpha) {
    keepAlpha_ = keepAlpha;
    image_.width = std::max(width, 0);
    image_.height = std::max(height, 0);
    image_.rgba.resize(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4);
    auto* px = reinterpret_cast<std::uint32_t*>(image_.rgba.data());
    raster::fillPixels(px, static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height),
                       raster::pack(0, 0, 0, keepAlpha ? 0 : 255));
    startFrameOfDecoded();
    holdItems(false);
    resetWindow();
}

void Rasterizer::resume(int width, int height) {
    if (width != image_.width || height != image_.height || image_.rgba.empty()) {
        begin(width, height);
        return;
    }
    startFrameOfDecoded();
    holdItems(false);
    resetWindow();
}

void Rasterizer::holdItems(bool on) {
    holding_ = on;
    heldCount_ = 0;
}

void Rasterizer::setWindow(int x0, int y0, int x1, int y1) {
    winX0_ = std::clamp(x0, 0, image_.width);
    winY0_ = std::clamp(y0, 0, image_.height);
    winX1_ = std::clamp(x1, winX0_, image_.width);
    winY1_ = std::clamp(y1, winY0_, image_.height);
}

void Rasterizer::resetWindow() { setWindow(0, 0, image_.width, image_.height); }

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

void Rasterizer::readPixels(const PixelRect& rect, std::vector<std::uint32_t>& out) {
    const std::size_t w = static_cast<std::size_t>(rect.x1 - rect.x0);
    out.resize(static_cast<std::size_t>(rect.area()));
    for (int y = rect.y0; y < rect.y1; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y - rect.y0) * w, frameRow(y) + rect.x0,
                    w * sizeof(std::uint32_t));
}

void Rasterizer::writePixels(const PixelRect& rect, const std::vector<std::uint32_t>& in) {
    const std::size_t w = static_cast<std::size_t>(rect.x1 - rect.x0);
    if (in.size() < static_cast<std::size_t>(rect.area())) return;
    for (int y = rect.y0; y < rect.y1; ++y)
        std::memcpy(frameRow(y) + rect.x0, in.data() + static_cast<std::size_t>(y - rect.y0) * w,
                    w * sizeof(std::uint32_t));
}

namespace raster {

// Colour pixels (their alpha bytes their texels' alpha) faded by `alpha` over the pixels below them, each as the
// faded colour texel's blend gives it: out = src·a + below·(1 − a), a = src's alpha times `alpha`.
void fadeRow(std::uint32_t* out, const std::uint32_t* below, const std::uint32_t* src, int count, std::uint32_t alpha) {
    int i = 0;
#if defined(RASTER_AVX2)
    if (hasAvx2()) i = fadeRow8(out, below, src, count, alpha);
#endif
    for (; i < count; ++i) out[i] = blendOver((src[i] & 0x00FFFFFFu) | div255((src[i] >> 24) * alpha) << 24, below[i]);
}

}  // namespace raster

void Rasterizer::fadePixels(const PixelRect& rect, const std::vector<std::uint32_t>& below,
                            const std::vector<std::uint32_t>& source, std::uint32_t alpha) {
    const std::size_t w = static_cast<std::size_t>(rect.x1 - rect.x0);
    const std::size_t area = static_cast<std::size_t>(rect.area());
    if (below.size() < area || source.size() < area) return;
    for (int y = rect.y0; y < rect.y1; ++y) {
        const std::size_t at = static_cast<std::size_t>(y - rect.y0) * w;
        raster::fadeRow(frameRow(y) + rect.x0, below.data() + at, source.data() + at, static_cast<int>(w), alpha);
    }
}

bool Rasterizer::clearOfSoftBands(const DrawItem& item) const {
    // The clip positions are affine over the item, and what a soft band leaves whole is a box: with every vertex
    // inside it, by a margin far wider than what working positions out along a row rounds off, so is every pixel.
    for (int c = 0; c < raster::clipsOf(item); ++c) {
        const ClipRect& clip = item.clips[static_cast<std::size_t>(c)];
        if (clip.softness.x <= 0.0f && clip.softness.y <= 0.0f) continue;
        const float x0 = clip.region.xMin() + clip.softness.x, x1 = clip.region.xMax() - clip.softness.x;
        const float y0 = clip.region.yMin() + clip.softness.y, y1 = clip.region.yMax() - clip.softness.y;
        for (const Vertex& v : item.vertices) {
            const Vec3 q = clip.worldToPanel.multiplyPoint3x4(v.pos);
            const float mx = 0.01f + 1e-4f * std::abs(q.x), my = 0.01f + 1e-4f * std::abs(q.y);
            const bool inX = clip.softness.x <= 0.0f || (q.x >= x0 + mx && q.x <= x1 - mx);
            const bool inY = clip.softness.y <= 0.0f || (q.y >= y0 + my && q.y <= y1 - my);
            if (!(inX && inY)) return false;
        }
    }
    return true;
}

bool Rasterizer::windowIsFrame() const {
    return winX0_ == 0 && winY0_ == 0 && winX1_ == image_.width && winY1_ == image_.height;
}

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

std::uint32_t* Rasterizer::frameRow(int row) {
    return reinterpret_cast<std::uint32_t*>(image_.rgba.data()) +
           static_cast<std::size_t>(image_.height - 1 - row) * static_cast<std::size_t>(image_.width);
}

void Rasterizer::startFrameOfDecoded() {
    ++frameCount_;
    // A running text's image goes with its label.
    std::erase_if(runs_, [](const KeptRun& run) { return run.owner.expired(); });
    std::erase_if(decoded_, [](const auto& entry) {
        const std::shared_ptr<const Texture2D> texture = entry.second.texture.lock();
        return !texture || texture->revision() != entry.second.revision;
    });
}

std::size_t Rasterizer::decodedTextureCount() const {
    return static_cast<std::size_t>(std::count_if(
        decoded_.begin(), decoded_.end(), [&](const auto& entry) { return entry.second.lastFrame == frameCount_; }));
}

const raster::Sampler& Rasterizer::sampler(const Texture2D* texture) {
    using namespace raster;
    static const Sampler kWhite{};
    if (!texture) return kWhite;
    DecodedTexture& slot = decoded_[texture];
    slot.lastFrame = frameCount_;
    const bool repeat = texture->wrapMode() == TextureWrapMode::Repeat;
    // A dead texture's entry can meet a new one made at its address before the next frame's start drops it: the
    // revision, unique to every texture made, tells them apart, and the weak pointer is taken again below.
    if (slot.sampler && slot.revision == texture->revision()) {
        // The wrap mode is no part of the revision.
        slot.sampler->repeat = repeat;
        return *slot.sampler;
    }
    if (!slot.sampler) slot.sampler = std::make_unique<Sampler>();
    slot.texture = texture->weak_from_this();
    slot.revision = texture->revision();
    // Decoded again in place: the converted buffer keeps its memory, and pointers to the sampler taken earlier in
    // the frame see the new bytes.
    Sampler& s = *slot.sampler;
    s.kind = Sampler::Kind::White;
    s.solid = 0xFFFFFFFFu;
    s.data = nullptr;
    s.width = texture->width();
    s.height = texture->height();
    s.repeat = repeat;
    const std::uint8_t* src = texture->rawData().data();
    const std::size_t n = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
    auto convert = [&](auto&& texel) {
        s.kind = Sampler::Kind::Rgba;
        s.converted.resize(n * 4);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t t = texel(i);
            std::memcpy(s.converted.data() + i * 4, &t, 4);
        }
        s.data = s.converted.data();
    };
    auto le16 = [&](std::size_t i) { return std::uint32_t(src[i * 2]) | (std::uint32_t(src[i * 2 + 1]) << 8); };
    switch (texture->format()) {
        case TextureFormat::RGBA32:
            s.kind = Sampler::Kind::Rgba;
            s.data = src;
            break;
        case TextureFormat::Alpha8:
            s.kind = Sampler::Kind::Alpha;
            s.data = src;
            break;
        case TextureFormat::RGB24:
            convert([&](std::size_t i) { return pack(src[i * 3], src[i * 3 + 1], src[i * 3 + 2], 255); });
            break;
        case TextureFormat::ARGB32:
            convert([&](std::size_t i) { return pack(src[i * 4 + 1], src[i * 4 + 2], src[i * 4 + 3], src[i * 4]); });
            break;
        case TextureFormat::BGRA32:
            convert([&](std::size_t i) { return pack(src[i * 4 + 2], src[i * 4 + 1], src[i * 4], src[i * 4 + 3]); });
            break;
        case TextureFormat::RGB565:
            convert([&](std::size_t i) {
                const std::uint32_t v = le16(i);
                return pack(expand5(v >> 11), expand6((v >> 5) & 63), expand5(v & 31), 255);
            });
            break;
        case TextureFormat::ARGB4444:
            convert([&](std::size_t i) {
                const std::uint32_t v = le16(i);
                return pack(expand4((v >> 8) & 15), expand4((v >> 4) & 15), expand4(v & 15), expand4(v >> 12));
            });
            break;
        case TextureFormat::RGBA4444:
            convert([&](std::size_t i) {
                const std::uint32_t v = le16(i);
                return pack(expand4(v >> 12), expand4((v >> 8) & 15), expand4((v >> 4) & 15), expand4(v & 15));
            });
            break;
        default:
            // Block-compressed bytes are kept opaque: drawn as a loud colour so a missing conversion shows.
            s.kind = Sampler::Kind::Solid;
            s.solid = kMagenta;
            break;
    }
    return s;
}

void Rasterizer::draw(const CameraView& view, std::span<const DrawItem* const> items) {
    for (const DrawItem* item : items)
        if (item) draw(view, *item);
}

void Rasterizer::draw(const CameraView& view, const DrawItem& item, std::size_t firstIndex) {
    switch (item.kind) {
        case DrawKind::Triangles:
        case DrawKind::Particles: drawTriangles(view, item, firstIndex); break;
        case DrawKind::Lines: drawLines(view, item); break;
        case DrawKind::Glyphs: drawGlyphs(view, item); break;
    }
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
    const std::vector<ScreenVertex>& sv = screenVerticesOf(toScreen, item, tex);
    const float wx0 = static_cast<float>(winX0_), wx1 = static_cast<float>(winX1_);
    const float wy0 = static_cast<float>(winY0_), wy1 = static_cast<float>(winY1_);
    // Quads start at whole triangles, as the draw takes them.
    for (std::size_t t = (ix.size() / 3 - 2) * 3 + 3; t >= 3;) {
        t -= 3;
        const std::uint32_t i0 = ix[t], i1 = ix[t + 1], i2 = ix[t + 2], i3 = ix[t + 4];
        if (ix[t + 3] != i2 || ix[t + 5] != i0 || i0 >= n || i1 >= n || i2 >= n || i3 >= n) continue;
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
        if (q[0]->c[3] != 255.0f) continue;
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
                               const Rect& bounds) {
    using namespace raster;
#if defined(RASTER_AVX2)
    if (!hasAvx2()) return false;
    const int col0 = mask.col0 + dx, col1 = mask.col1 + dx, row0 = mask.row0 + dy, row1 = mask.row1 + dy;
    const int lo = std::max({col0, ceilToInt(bounds.xMin() - 0.5f), winX0_});
    const int hi = std::min({col1, ceilToInt(bounds.xMax() - 0.5f) - 1, winX1_ - 1});
    const int first = std::max({row0, ceilToInt(bounds.yMin() - 0.5f), winY0_});
    const int last = std::min({row1, ceilToInt(bounds.yMax() - 0.5f) - 1, winY1_ - 1});
    ++walkedGlyphs_;
    if (lo > hi) return true;
    const std::uint32_t tint = pack(color.r, color.g, color.b, color.a);
    const int texCol = mask.texCol + (lo - col0);
    const std::size_t pitch = static_cast<std::size_t>(tex.width);
    for (int j = first; j <= last; ++j)
        maskSpan8(frameRow(j) + lo, hi - lo + 1, image_.width - lo,
                  tex.data + static_cast<std::size_t>(mask.texRow + (j - row0)) * pitch + texCol, tex.width - texCol,
                  tint);
    return true;
#else
    (void)mask, (void)dx, (void)dy, (void)color, (void)tex, (void)bounds;
    return false;
#endif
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

    const std::array<Vec2, 4> fullUv{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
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
    }
    const bool walk = glyphRowWalk.load(std::memory_order_relaxed);
    for (int pass = 0; pass <= copies; ++pass) {
        const bool effectPass = pass < copies;
        for (std::size_t i = 0; i < item.glyphs.size(); ++i) {
            const GlyphQuad& g = item.glyphs[i];
            if (!(g.size > 0.0f)) continue;
            const Color32 color = effectPass ? scaledAlpha(item.effectColor, g.color.a) : g.color;
            if (color.a == 0) continue;
            GlyphPlace& at = places[i];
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
                            }
                            standing = clipStanding(item, [&](int k, const ClipRect& clip) {
                                return at.boxes[static_cast<std::size_t>(k)].moved(
                                    clip.worldToPanel.multiplyVector(offset));
                            });
                        }
                        // A copy moved from the face by whole pixels blends the face's mask, moved.
                        bool drawn = standing == ClipStanding::Away;
                        if (!drawn && standing == ClipStanding::Clear && at.masked) {
                            const Vec3 moved = toScreen.multiplyVector(offset);
                            const float mx = std::round(moved.x), my = std::round(moved.y);
                            drawn =
                                std::fabs(moved.x - mx) <= 1e-3f && std::fabs(moved.y - my) <= 1e-3f &&
                                std::fabs(mx) <= 64.0f && std::fabs(my) <= 64.0f &&
                                blitGlyphMask(at.mask, static_cast<int>(mx), static_cast<int>(my), color, page, bounds);
                        }
                        if (!drawn) {
                            const std::array<Vec3, 4> corners =
                                boxPart(g.corners, offset, b.xMin(), b.yMin(), b.xMax(), b.yMax());
                            if (!(standing == ClipStanding::Clear &&
                                  walkGlyphQuad(toScreen, corners, uv, color, page, item, bounds)))
                                drawQuad(toScreen, corners,
                                         {Vec2{uv.xMin(), uv.yMin()}, Vec2{uv.xMin(), uv.yMax()},
                                          Vec2{uv.xMax(), uv.yMax()}, Vec2{uv.xMax(), uv.yMin()}},
                                         color, page, item, bounds);
                        }
                    }
                } else {
                    // No font: an outlined box a little inside the glyph's box, one pixel wide.
                    const float px = wpx > 0.0f ? 1.0f / wpx : 0.0f;
                    const float x0 = 0.1f, x1 = 0.9f, y0 = 0.05f, y1 = 0.85f;
                    drawQuad(toScreen, boxPart(g.corners, offset, x0, y0, x1, y0 + pixel), fullUv, color, white, item,
                             bounds);
                    drawQuad(toScreen, boxPart(g.corners, offset, x0, y1 - pixel, x1, y1), fullUv, color, white, item,
                             bounds);
                    drawQuad(toScreen, boxPart(g.corners, offset, x0, y0, x0 + px, y1), fullUv, color, white, item,
                             bounds);
                    drawQuad(toScreen, boxPart(g.corners, offset, x1 - px, y0, x1, y1), fullUv, color, white, item,
                             bounds);
                }
            }
            // Lines span the whole advance, so that neighbouring glyphs join into one line.
            const float thick = std::max(pixel, 1.0f / 16.0f);
            if (g.has(GlyphQuad::Underline))
                drawQuad(toScreen, boxPart(g.corners, offset, 0.0f, 0.04f, 1.0f, 0.04f + thick), fullUv, color, white,
                         item, bounds);
            if (g.has(GlyphQuad::Strike))
                drawQuad(toScreen, boxPart(g.corners, offset, 0.0f, 0.45f - thick * 0.5f, 1.0f, 0.45f + thick * 0.5f),
                         fullUv, color, white, item, bounds);
        }
    }
}

std::int64_t Rasterizer::keptRunPixels() const {
    std::int64_t n = 0;
    for (const KeptRun& run : runs_) n += static_cast<std::int64_t>(run.width) * run.height;
    return n;
}

Rasterizer::KeptRun& Rasterizer::keptRunFor(const DrawItem& item) {
    const void* owner = item.runOwner.get();
    for (KeptRun& run : runs_)
        if (run.ownerAddress == owner && !run.owner.expired()) return run;
    KeptRun* slot = nullptr;
    if (runs_.size() < kKeptRuns) {
        if (runs_.capacity() < kKeptRuns) runs_.reserve(kKeptRuns);
        slot = &runs_.emplace_back();
    } else {
        // The run drawn longest ago makes room; its pixels' storage serves the new one.
        slot = &*std::min_element(runs_.begin(), runs_.end(),
                                  [](const KeptRun& a, const KeptRun& b) { return a.lastFrame < b.lastFrame; });
    }
    slot->owner = item.runOwner;
    slot->ownerAddress = owner;
    slot->key = 0;
    slot->width = slot->height = 0;
    slot->lastFrame = 0;
    slot->byGlyphs = false;
    return *slot;
}

bool Rasterizer::compositeRun(const CameraView& view, const DrawItem& item, const Vec3& anchor, KeptRun& run) {
    using namespace raster;
    const Mat4 toScreen = view.worldToScreenMatrix();
    // The run's box about its anchor, as generous as the damage's bounds of its glyphs: their overhang and effect.
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f, pad = 2.0f;
    for (const GlyphQuad& g : item.glyphs) {
        const Vec3 bl = toScreen.multiplyPoint3x4(g.corners[0]) - anchor;
        const Vec3 tr = toScreen.multiplyPoint3x4(g.corners[2]) - anchor;
        x0 = std::min(x0, std::min(bl.x, tr.x));
        x1 = std::max(x1, std::max(bl.x, tr.x));
        y0 = std::min(y0, std::min(bl.y, tr.y));
        y1 = std::max(y1, std::max(bl.y, tr.y));
        const float tall = std::fabs(tr.y - bl.y);
        const float unit = g.size > 0.0f ? tall / g.size : 0.0f;
        pad = std::max(pad, tall + 2.0f + (std::fabs(item.effectDistance.x) + std::fabs(item.effectDistance.y)) * unit);
    }
    if (!std::isfinite(x0 + x1 + y0 + y1 + pad)) return false;
    const int left = floorToInt(x0 - pad), bottom = floorToInt(y0 - pad);
    const int width = ceilToInt(x1 + pad) - left, height = ceilToInt(y1 + pad) - bottom;
    if (width <= 0 || height <= 0 ||
        static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) > 4 * kKeptRunPixels)
        return false;

    // The glyph path over clear pixels, with the anchor on the whole pixel (−left, −bottom) of the scratch picture.
    const float scale = view.orthographicSize > 0.0f ? view.pixelRect.height * 0.5f / view.orthographicSize : 0.0f;
    if (!(scale > 0.0f)) return false;
    CameraView at = view;
    at.pixelRect = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    at.orthographicSize = static_cast<float>(height) * 0.5f / scale;
    const Vec3 shift{(view.pixelRect.x + view.pixelRect.width * 0.5f - anchor.x - static_cast<float>(left) -
                      static_cast<float>(width) * 0.5f) /
                         scale,
                     (view.pixelRect.y + view.pixelRect.height * 0.5f - anchor.y - static_cast<float>(bottom) -
                      static_cast<float>(height) * 0.5f) /
                         scale,
                     0.0f};
    at.worldToCamera = Mat4::translation(shift) * view.worldToCamera;
    runItem_.kind = DrawKind::Glyphs;
    runItem_.blend = BlendMode::Alpha;
    runItem_.glyphs.assign(item.glyphs.begin(), item.glyphs.end());
    runItem_.effect = item.effect;
    runItem_.effectColor = item.effectColor;
    runItem_.effectDistance = item.effectDistance;
    runItem_.clipCount = 0;

    std::swap(image_, runScratch_);
    const bool keepAlpha = keepAlpha_, holding = holding_;
    const int wx0 = winX0_, wy0 = winY0_, wx1 = winX1_, wy1 = winY1_;
    image_.width = width;
    image_.height = height;
    image_.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    keepAlpha_ = true;
    holding_ = false;
    resetWindow();
    drawGlyphs(at, runItem_);
    // Cut to the pixels the run covers.
    int cx0 = width, cx1 = 0, cy0 = height, cy1 = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = frameRow(y);
        int lo = 0, hi = width - 1;
        while (lo <= hi && row[lo] == 0) ++lo;
        if (lo > hi) continue;
        while (row[hi] == 0) --hi;
        cx0 = std::min(cx0, lo);
        cx1 = std::max(cx1, hi + 1);
        cy0 = std::min(cy0, y);
        cy1 = y + 1;
    }
    const bool fits = static_cast<std::int64_t>(std::max(cx1 - cx0, 0)) * std::max(cy1 - cy0, 0) <= kKeptRunPixels;
    if (fits) {
        run.x = left + cx0;
        run.y = bottom + cy0;
        run.width = std::max(cx1 - cx0, 0);
        run.height = std::max(cy1 - cy0, 0);
        run.pixels.resize(static_cast<std::size_t>(run.width) * static_cast<std::size_t>(run.height));
        for (int y = 0; y < run.height; ++y)
            std::memcpy(run.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(run.width),
                        frameRow(cy0 + y) + cx0, static_cast<std::size_t>(run.width) * sizeof(std::uint32_t));
    }
    std::swap(image_, runScratch_);
    keepAlpha_ = keepAlpha;
    holding_ = holding;
    winX0_ = wx0, winY0_ = wy0, winX1_ = wx1, winY1_ = wy1;
    ++runsComposited_;
    return fits;
}

bool Rasterizer::drawRun(const CameraView& view, const DrawItem& item) {
    using namespace raster;
    if (!runImages.load(std::memory_order_relaxed) || item.blend != BlendMode::Alpha || !item.runOwner) return false;
    const Mat4 toScreen = view.worldToScreenMatrix();
    const GlyphQuad& first = item.glyphs.front();
    const Vec3 anchor = toScreen.multiplyPoint3x4(first.corners[0]);
    const Vec3 up = toScreen.multiplyPoint3x4(first.corners[1]) - anchor;
    const Vec3 right = toScreen.multiplyPoint3x4(first.corners[3]) - anchor;
    // Upright on the screen, x right and y up: a turned or mirrored run keeps the glyph path.
    if (!(up.x == 0.0f && right.y == 0.0f && up.y > 0.0f && right.x > 0.0f) || !std::isfinite(anchor.x + anchor.y))
        return false;

    // The clips' planes over the screen, from the first glyph's corners; a clip turned on the screen (its plane's x
    // moving with the screen's y, or its y with x) keeps the glyph path.
    const int clips = clipsOf(item);
    Plane px[DrawItem::kMaxClips], py[DrawItem::kMaxClips];
    ClipBox box[DrawItem::kMaxClips];
    for (int c = 0; c < clips; ++c) {
        const ClipRect& clip = item.clips[static_cast<std::size_t>(c)];
        const Vec3 q0 = clip.worldToPanel.multiplyPoint3x4(first.corners[0]);
        const Vec3 q1 = clip.worldToPanel.multiplyPoint3x4(first.corners[1]);
        const Vec3 q3 = clip.worldToPanel.multiplyPoint3x4(first.corners[3]);
        px[c] = {q0.x, (q3.x - q0.x) / right.x, (q1.x - q0.x) / up.y};
        py[c] = {q0.y, (q3.y - q0.y) / right.x, (q1.y - q0.y) / up.y};
        box[c] = ClipBox(clip);
        // The rounding of the transforms leaves an upright clip's cross terms a hair off zero.
        if (std::fabs(px[c].dy) <= 1e-5f * std::fabs(px[c].dx)) px[c].dy = 0.0f;
        if (std::fabs(py[c].dx) <= 1e-5f * std::fabs(py[c].dy)) py[c].dx = 0.0f;
        if (px[c].dy != 0.0f || py[c].dx != 0.0f || !(px[c].dx > 0.0f) || !(py[c].dy > 0.0f)) return false;
    }

    // What makes the run beside its glyphs: the effect, the glyphs' source, the view's turn and scale.
    damage::Hasher setting;
    setting.word(static_cast<std::uint64_t>(item.effect));
    setting.color(item.effectColor);
    setting.number(item.effectDistance.x);
    setting.number(item.effectDistance.y);
    setting.word(reinterpret_cast<std::uintptr_t>(glyphCache()));
    setting.word(item.glyphs.size());
    for (const int k : {0, 1, 2, 4, 5, 6, 8, 9, 10}) setting.number(toScreen.m[static_cast<std::size_t>(k)]);
    KeptRun& run = keptRunFor(item);
    // A run handed over with the number it was drawn with last only moved: its glyphs need not be read to tell.
    const bool moved =
        item.runRevision != 0 && run.lastFrame != 0 && run.runRevision == item.runRevision && run.setting == setting.h;
    if (!moved) {
        // Its glyphs about the anchor (to 1/64 pixel, past the rounding of where they were moved), their styles and
        // colours.
        ++runsRead_;
        damage::Hasher key;
        key.word(setting.h);
        for (const GlyphQuad& g : item.glyphs) {
            const Vec3 bl = toScreen.multiplyPoint3x4(g.corners[0]) - anchor;
            const Vec3 tr = toScreen.multiplyPoint3x4(g.corners[2]) - anchor;
            key.word(static_cast<std::uint64_t>(g.codePoint) | static_cast<std::uint64_t>(g.flags) << 32);
            key.number(g.size);
            key.color(g.color);
            for (const float v : {bl.x, bl.y, tr.x, tr.y})
                key.word(static_cast<std::uint64_t>(std::llround(static_cast<double>(holdPosition(v)) * 64.0)));
        }
        if (run.key != key.h || run.lastFrame == 0) {
            run.byGlyphs = !compositeRun(view, item, anchor, run);
            run.key = key.h;
        }
    }
    run.setting = setting.h;
    run.runRevision = item.runRevision;
    run.lastFrame = frameCount_;
    if (run.byGlyphs) return false;
    ++runsDrawn_;
    if (run.width == 0 || run.height == 0) return true;

    // The image at the whole pixel nearest the run's place, inside the window, the view and the clips.
    const int ox = roundToInt(anchor.x) + run.x, oy = roundToInt(anchor.y) + run.y;
    const Rect bounds = frameBounds(view, image_);
    const int col0 = std::max({ox, winX0_, ceilToInt(bounds.xMin() - 0.5f)});
    const int col1 = std::min({ox + run.width, winX1_, ceilToInt(bounds.xMax() - 0.5f)});
    const int row0 = std::max({oy, winY0_, ceilToInt(bounds.yMin() - 0.5f)});
    const int row1 = std::min({oy + run.height, winY1_, ceilToInt(bounds.yMax() - 0.5f)});
    if (col0 >= col1 || row0 >= row1) return true;
    // The clips' fade at a column (across x) or a row (across y), the least of theirs as the glyph path takes it.
    auto fadeAt = [&](int pixel, bool across) {
        float f = 1.0f;
        const float at = static_cast<float>(pixel) + 0.5f - (across ? anchor.x : anchor.y);
        for (int c = 0; c < clips && f > 0.0f; ++c) {
            const ClipBox& b = box[c];
            const float fade = across ? clipFade(px[c].f0 + px[c].dx * at, b.x0, b.x1, b.softX)
                                      : clipFade(py[c].f0 + py[c].dy * at, b.y0, b.y1, b.softY);
            f = fade < 0.0f ? 0.0f : std::min(f, fade);
        }
        return f;
    };
    // Each column's fade from the clips' x, and the run of columns clear of every soft band.
    runFades_.resize(static_cast<std::size_t>(col1 - col0));
    int whole0 = col1, whole1 = col0;
    for (int i = col0; i < col1; ++i) {
        const float f = fadeAt(i, true);
        runFades_[static_cast<std::size_t>(i - col0)] = f;
        if (f >= 1.0f) {
            whole0 = std::min(whole0, i);
            whole1 = i + 1;
        }
    }
    for (int j = row0; j < row1; ++j) {
        const float rowFade = fadeAt(j, false);
        if (rowFade <= 0.0f) continue;
        std::uint32_t* out = frameRow(j);
        const std::uint32_t* src =
            run.pixels.data() + static_cast<std::size_t>(j - oy) * static_cast<std::size_t>(run.width) - ox;
        auto faded = [&](int lo, int hi) {
            for (int i = lo; i < hi; ++i) {
                std::uint32_t p = src[i];
                if ((p >> 24) == 0) continue;
                const float f = std::min(rowFade, runFades_[static_cast<std::size_t>(i - col0)]);
                if (f <= 0.0f) continue;
                if (f < 1.0f) p = fadedPremultiplied(p, f);
                if ((p >> 24) == 0) continue;
                out[i] = (p >> 24) == 255 ? p : overPremultiplied(p, out[i]);
            }
        };
        if (rowFade < 1.0f || whole0 >= whole1) {
            faded(col0, col1);
            continue;
        }
        faded(col0, whole0);
        overPremultipliedRow(out + whole0, src + whole0, whole1 - whole0);
        faded(whole1, col1);
    }
    return true;
}

codec::Bytes Rasterizer::encodePng() const {
    if (image_.empty()) return {};
    return codec::encodePng(static_cast<std::uint32_t>(image_.width), static_cast<std::uint32_t>(image_.height), 4,
                            image_.rgba);
}

bool writePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        logf(LogLevel::Error, raster::kSender, "no frame to write to {}", path);
        return false;
    }
    const codec::Bytes png = codec::encodePng(static_cast<std::uint32_t>(image.width),
                                              static_cast<std::uint32_t>(image.height), 4, image.rgba);
    if (png.empty() || !io::writeAll(path, png)) {
        logf(LogLevel::Error, raster::kSender, "cannot write {}", path);
        return false;
    }
    return true;
}

void setWideSpans(bool on) {
#if defined(RASTER_AVX2)
    raster::wideSpans = on;
#else
    (void)on;
#endif
}

void setSoftClipBands(bool on) { raster::softClipBands = on; }

void setUprightQuads(bool on) { raster::uprightQuads = on; }

void setGlyphRowWalk(bool on) { raster::glyphRowWalk = on; }

void setRunImages(bool on) { raster::runImages = on; }

// The kept pixels of changed areas take their room once, here, so that no frame allocates for them.
CaptureBackend::CaptureBackend() {
    const auto area = static_cast<std::size_t>(kBackdropArea);
    for (Backdrop& b : backdrops_) {
        b.pixels.reserve(area);
        b.fadeSource.reserve(area);
    }
    drawn_.reserve(area);
    faded_.reserve(area);
    // The fade probe takes at most this many vertices of a batch (up to six indices a vertex where a mesh's
    // triangles share them), so a list whose rows come and go never grows it frame by frame.
    probe_.vertices.reserve(kFadeMaxVertices);
    probe_.indices.reserve(6 * kFadeMaxVertices);
    fadeBoxes_.reserve(2 * kFadeMaxVertices);
}

void CaptureBackend::beginFrame(const FrameTarget& target) {
    ++listsEnded_;
    tracker_.beginFrame(std::max(target.width, 0), std::max(target.height, 0));
}

void CaptureBackend::drawList(const CameraView& view, std::span<const DrawItem* const> items) {
    tracker_.addPass(view, items);
}

void CaptureBackend::markChanged(const Rect& pixelRect) {
    tracker_.damage(pixelsTouched(pixelRect, tracker_.width(), tracker_.height()));
}

void CaptureBackend::setDamageTracking(bool on) {
    tracking_ = on;
    // The next frame is drawn whole either way: what was kept was not compared.
    tracker_.beginFrame(-1, -1);
}

const Image* CaptureBackend::lastFrame() const {
    if (frames_ == 0) return nullptr;
    // Drawing what is due changes no frame's pixels, only when they are worked out.
    if (whenRead_ && drawable_ && !pending_.empty()) const_cast<CaptureBackend*>(this)->drawPending();
    return showDamage_ ? &shown_ : &raster_.image();
}

// Every pass of the frame, in order, inside one rectangle: the frame's black, each view's clear and its items.
// What lies under the last clear or opaque quad that fills the whole rectangle is never seen, so drawing starts
// there. Where the rectangle is small and its first changed item lies over unchanged ones, what those left is kept
// for the next frame, and taken from the last one when it left the same.
void CaptureBackend::drawRect(const PixelRect& rect) {
    raster_.setWindow(rect.x0, rect.y0, rect.x1, rect.y1);
    const std::size_t passes = tracker_.passCount();
    ListPlace first;
    std::size_t firstIndex = 0;
    bool covered = false, clearFirst = true;
    for (std::size_t p = passes; p-- > 0 && !covered;) {
        tracker_.passItems(p, list_);
        for (std::size_t k = list_.size(); k-- > 0 && !covered;) {
            if (!tracker_.itemBounds(p, k).overlaps(rect)) continue;
            if (const std::optional<std::size_t> at = raster_.opaqueCover(tracker_.passView(p), *list_[k])) {
                covered = true, clearFirst = false;
                first = {p, k}, firstIndex = *at;
            }
        }
        if (!covered && tracker_.passCleared(p).contains(rect)) covered = true, first = {p, 0};
    }
    const ListPlace end{passes, 0};
    // The first changed item that reaches the rectangle, and a number for everything drawn there before it: how it
    // starts, the views and whether they clear, the unchanged items.
    ListPlace split = end;
    std::size_t below = 0;
    damage::Hasher key;
    key.word(static_cast<std::uint64_t>(tracker_.width()) << 32 | static_cast<std::uint32_t>(tracker_.height()));
    key.word(reinterpret_cast<std::uintptr_t>(raster_.glyphCache()));
    key.word(covered ? 1 + firstIndex : 0);
    key.word(clearFirst);
    for (std::size_t p = first.pass; p < passes && split.pass == passes; ++p) {
        key.word(tracker_.passViewHash(p));
        for (std::size_t k = p == first.pass ? first.item : 0; k < tracker_.passItemCount(p); ++k) {
            if (!tracker_.itemBounds(p, k).overlaps(rect)) continue;
            if (!tracker_.itemUnchanged(p, k)) {
                split = {p, k};
                break;
            }
            key.word(tracker_.itemKey(p, k));
            ++below;
        }
    }
    const bool keeps = below > 0 && split.pass < passes && rect.area() <= kBackdropArea &&
                       PixelRect{0, 0, tracker_.width(), tracker_.height()}.contains(rect);
    if (keeps) {
        key.word(split.pass);
        key.word(split.item);
        if (Backdrop* kept = findBackdrop(rect, key.h)) {
            kept->used = static_cast<std::uint64_t>(frames_) + 1;
            if (drawFade(*kept, rect, split)) return;
            raster_.writePixels(rect, kept->pixels);
            drawPasses(rect, split, 0, false, end);
            return;
        }
    }
    if (!covered)
        raster_.clear(Rect(0.0f, 0.0f, static_cast<float>(tracker_.width()), static_cast<float>(tracker_.height())),
                      Color32(0, 0, 0, 255));
    if (!keeps) {
        drawPasses(rect, first, firstIndex, clearFirst, end);
        return;
    }
    drawPasses(rect, first, firstIndex, clearFirst, split);
    Backdrop& slot = freeBackdrop(rect);
    raster_.readPixels(rect, slot.pixels);
    slot.rect = rect;
    slot.key = key.h;
    slot.used = static_cast<std::uint64_t>(frames_) + 1;
    slot.fadeSeen = 0;
    slot.fadeReady = slot.fadeFailed = false;
    drawPasses(rect, split, 0, false, end);
}

std::uint64_t CaptureBackend::fadeKeyOf(const PixelRect& rect, ListPlace split, std::uint32_t& alpha) {
    tracker_.passItems(split.pass, list_);
    if (split.item >= list_.size()) return 0;
    const DrawItem& item = *list_[split.item];
    // A large batch is passed over: looking through its vertices each frame would cost what the plan saves.
    if (item.kind != DrawKind::Triangles || item.blend != BlendMode::Alpha || item.alphaTexture ||
        item.vertices.size() > kFadeMaxVertices)
        return 0;
    // Nothing drawn over it there: no later item reaching the rectangle, no later view clearing.
    for (std::size_t p = split.pass; p < tracker_.passCount(); ++p) {
        if (p > split.pass && tracker_.passView(p).clear == ClearMode::SolidColor) return 0;
        for (std::size_t k = p == split.pass ? split.item + 1 : 0; k < tracker_.passItemCount(p); ++k)
            if (tracker_.itemBounds(p, k).overlaps(rect)) return 0;
    }
    // Of a batch, the quads (or lone triangles) whose box on the screen comes within a pixel of the rectangle: the
    // others draw nothing in it, whatever their alpha. They are taken, in their order, into the probe item.
    const CameraView& view = tracker_.passView(split.pass);
    const std::size_t n = item.vertices.size();
    const bool indexed = !item.indices.empty();
    const std::size_t count = indexed ? item.indices.size() - item.indices.size() % 3 : n - n % 3;
    const std::size_t group = indexed && count % 6 == 0 ? 6 : 3;
    // The boxes are worked out once for every rectangle the batch fades in (a row of marks in each of a panel's
    // boxes) while the lists stand, not once for each.
    if (fadeBoxesOf_ != &item || fadeBoxesLists_ != listsEnded_ ||
        fadeBoxesView_ != tracker_.passViewHash(split.pass)) {
        fadeBoxesOf_ = &item;
        fadeBoxesLists_ = listsEnded_;
        fadeBoxesView_ = tracker_.passViewHash(split.pass);
        fadeBoxes_.clear();
        const Mat4 toScreen = view.worldToScreenMatrix();
        bool whole = true;
        for (std::size_t g = 0; g < count && whole; g += group) {
            FadeBox box;
            for (std::size_t k = 0; k < group; ++k) {
                const std::size_t i = indexed ? item.indices[g + k] : g + k;
                whole = i < n;
                if (!whole) break;
                const Vec3 p = toScreen.multiplyPoint3x4(item.vertices[i].pos);
                box.x0 = k == 0 ? p.x : std::min(box.x0, p.x), box.x1 = k == 0 ? p.x : std::max(box.x1, p.x);
                box.y0 = k == 0 ? p.y : std::min(box.y0, p.y), box.y1 = k == 0 ? p.y : std::max(box.y1, p.y);
            }
            fadeBoxes_.push_back(box);
        }
        fadeBoxesWhole_ = whole;
    }
    // A batch with an index past its vertices is passed over.
    if (!fadeBoxesWhole_) return 0;
    probe_.vertices.clear();
    probe_.indices.clear();
    // A mesh's triangles may share vertices beyond the room made for it: grown then, and kept.
    if (probe_.indices.capacity() < count) probe_.indices.reserve(count);
    for (std::size_t g = 0; g < count; g += group) {
        const auto [x0, y0, x1, y1] = fadeBoxes_[g / group];
        // Written so that a box with a NaN is taken.
        if (x1 + 1.0f < static_cast<float>(rect.x0) || x0 - 1.0f > static_cast<float>(rect.x1) ||
            y1 + 1.0f < static_cast<float>(rect.y0) || y0 - 1.0f > static_cast<float>(rect.y1))
            continue;
        // The group's vertices, each once, so that its indices keep the pattern that makes two triangles a quad.
        std::array<std::uint32_t, 6> from{}, to{};
        std::size_t known = 0;
        for (std::size_t k = 0; k < group; ++k) {
            const std::uint32_t i = indexed ? item.indices[g + k] : static_cast<std::uint32_t>(g + k);
            std::size_t j = 0;
            while (j < known && from[j] != i) ++j;
            if (j == known) {
                from[known] = i;
                to[known++] = static_cast<std::uint32_t>(probe_.vertices.size());
                probe_.vertices.push_back(item.vertices[i]);
            }
            probe_.indices.push_back(to[j]);
        }
    }
    if (probe_.vertices.empty()) return 0;
    const Color32 tint = probe_.vertices.front().color;
    for (const Vertex& v : probe_.vertices)
        if (v.color != tint) return 0;
    probe_.kind = item.kind;
    probe_.blend = item.blend;
    probe_.texture = item.texture;
    probe_.alphaTexture = nullptr;
    probe_.clips = item.clips;
    probe_.clipCount = item.clipCount;
    probe_.revision = 0;
    if (!raster_.clearOfSoftBands(probe_)) return 0;
    damage::Hasher key;
    key.word(tracker_.passViewHash(split.pass));
    key.word(reinterpret_cast<std::uintptr_t>(item.texture));
    key.word(item.texture ? item.texture->revision() : 0);
    for (const Vertex& v : probe_.vertices) {
        key.bytes(&v.pos, sizeof v.pos);
        key.bytes(&v.uv, sizeof v.uv);
        key.word(static_cast<std::uint64_t>(v.color.r) << 16 | static_cast<std::uint64_t>(v.color.g) << 8 | v.color.b);
    }
    key.bytes(probe_.indices.data(), probe_.indices.size() * sizeof(std::uint32_t));
    for (int c = 0; c < std::min<int>(item.clipCount, DrawItem::kMaxClips); ++c) {
        const ClipRect& clip = item.clips[static_cast<std::size_t>(c)];
        key.bytes(clip.worldToPanel.m.data(), sizeof(clip.worldToPanel.m));
        key.bytes(&clip.region, sizeof clip.region);
        key.bytes(&clip.softness, sizeof clip.softness);
    }
    alpha = tint.a;
    return key.h | 1;
}

bool CaptureBackend::drawFade(Backdrop& kept, const PixelRect& rect, ListPlace split) {
    std::uint32_t alpha = 0;
    const std::uint64_t fadeKey = fadeKeyOf(rect, split, alpha);
    if (fadeKey != kept.fadeSeen) {
        kept.fadeSeen = fadeKey;
        kept.fadeReady = kept.fadeFailed = false;
        return false;
    }
    if (fadeKey == 0 || kept.fadeFailed) return false;
    if (!kept.fadeReady) {
        makeFadePlan(kept, rect, split, alpha);
        return true;
    }
    raster_.fadePixels(rect, kept.pixels, kept.fadeSource, alpha);
    ++fadedByPlan_;
    return true;
}

// The item's texels are looked at through two draws of it in the rectangle: black at full alpha over white, whose
// red is 255 less each pixel's alpha, and opaque in its tint's colour. The plan then fades them as the item's own
// draw, made last, blends them; one that does not give that draw's pixels is not kept.
void CaptureBackend::makeFadePlan(Backdrop& kept, const PixelRect& rect, ListPlace split, std::uint32_t alpha) {
    const CameraView& view = tracker_.passView(split.pass);
    const Rect frame(0.0f, 0.0f, static_cast<float>(tracker_.width()), static_cast<float>(tracker_.height()));
    // The probes share one address from rectangle to rectangle: none of their vertices may be taken for another's.
    raster_.holdItems(false);
    const Color32 tint = probe_.vertices.front().color;
    for (Vertex& v : probe_.vertices) v.color = Color32(0, 0, 0, 255);
    raster_.clear(frame, Color32(255, 255, 255, 255));
    raster_.draw(view, probe_);
    raster_.readPixels(rect, drawn_);
    for (Vertex& v : probe_.vertices) v.color = Color32(tint.r, tint.g, tint.b, 255);
    probe_.blend = BlendMode::Opaque;
    raster_.draw(view, probe_);
    raster_.readPixels(rect, kept.fadeSource);
    for (std::size_t i = 0; i < kept.fadeSource.size(); ++i)
        kept.fadeSource[i] = (kept.fadeSource[i] & 0x00FFFFFFu) | (255u - (drawn_[i] & 0xFFu)) << 24;
    raster_.holdItems(true);
    raster_.writePixels(rect, kept.pixels);
    drawPasses(rect, split, 0, false, ListPlace{tracker_.passCount(), 0});
    raster_.readPixels(rect, drawn_);
    faded_.resize(drawn_.size());
    const int w = rect.x1 - rect.x0;
    for (std::size_t at = 0; at < faded_.size(); at += static_cast<std::size_t>(w))
        raster::fadeRow(faded_.data() + at, kept.pixels.data() + at, kept.fadeSource.data() + at, w, alpha);
    kept.fadeReady = faded_ == drawn_;
    kept.fadeFailed = !kept.fadeReady;
}

void CaptureBackend::drawPasses(const PixelRect& rect, ListPlace from, std::size_t fromIndex, bool clearAtFrom,
                                ListPlace to) {
    for (std::size_t p = from.pass; p <= to.pass && p < tracker_.passCount(); ++p) {
        const CameraView& view = tracker_.passView(p);
        const bool start = p == from.pass;
        if ((!start || clearAtFrom) && view.clear == ClearMode::SolidColor)
            raster_.clear(view.pixelRect, Color32(view.background));
        tracker_.passItems(p, list_);
        const std::size_t last = p == to.pass ? std::min(to.item, list_.size()) : list_.size();
        // An item that cannot reach the rectangle draws nothing in it.
        for (std::size_t k = start ? from.item : 0; k < last; ++k)
            if (tracker_.itemBounds(p, k).overlaps(rect))
                raster_.draw(view, *list_[k], start && k == from.item ? fromIndex : 0);
    }
}

CaptureBackend::Backdrop* CaptureBackend::findBackdrop(const PixelRect& rect, std::uint64_t key) {
    for (Backdrop& b : backdrops_)
        if (b.used != 0 && b.rect == rect && b.key == key) return &b;
    return nullptr;
}

// The one kept for the same rectangle, else the one drawn longest ago.
CaptureBackend::Backdrop& CaptureBackend::freeBackdrop(const PixelRect& rect) {
    Backdrop* chosen = &backdrops_.front();
    for (Backdrop& b : backdrops_) {
        if (b.used != 0 && b.rect == rect) {
            chosen = &b;
            break;
        }
        if (b.used < chosen->used) chosen = &b;
    }
    return *chosen;
}

void CaptureBackend::setDrawnWhenRead(bool on) {
    if (!on && !pending_.empty()) {
        // What changed while frames were not drawn is drawn with the next frame, the whole of it.
        pending_.clear();
        tracker_.beginFrame(-1, -1);
    }
    whenRead_ = on;
    drawable_ = false;
    heldTextures_.clear();
}

bool CaptureBackend::pumpEvents(InputQueue&) {
    // The frame starting now may unload what the last one drew: from here on that frame cannot be drawn any more.
    drawable_ = false;
    heldTextures_.clear();
    return true;
}

void CaptureBackend::drawPending() {
    raster_.resume(tracker_.width(), tracker_.height());
    raster_.holdItems(true);
    for (const PixelRect& rect : pending_.rects()) drawRect(rect);
    raster_.holdItems(false);
    raster_.resetWindow();
    pending_.clear();
}

void CaptureBackend::endFrame() {
    const DamageRegion& region = tracker_.endFrame(!tracking_);
    ++listsEnded_;
    if (whenRead_) {
        for (const PixelRect& rect : region.rects()) pending_.add(rect);
        pending_.merge();
        ++frames_;
        // The kept items name their textures only by address: each is held until the next frame starts. A frame
        // with one that cannot be held (not shared) is drawn now.
        heldTextures_.clear();
        drawable_ = true;
        for (std::size_t p = 0; p < tracker_.passCount() && drawable_; ++p) {
            tracker_.passItems(p, list_);
            for (const DrawItem* item : list_)
                for (const Texture2D* texture : {item->texture, item->alphaTexture})
                    if (texture && drawable_) {
                        heldTextures_.push_back(texture->weak_from_this().lock());
                        drawable_ = heldTextures_.back() != nullptr;
                    }
        }
        if (!drawable_) {
            drawPending();
            heldTextures_.clear();
        }
        return;
    }
    raster_.resume(tracker_.width(), tracker_.height());
    // The items stay as they are until the frame is drawn: a large item's vertices are worked out once for all
    // the rectangles.
    raster_.holdItems(true);
    for (const PixelRect& rect : region.rects()) drawRect(rect);
    raster_.holdItems(false);
    raster_.resetWindow();
    ++frames_;
    // What is shown keeps the tint of the last frame that drew anything.
    if (!showDamage_ || (region.empty() && !shown_.empty())) return;
    // Each drawn rectangle a quarter magenta, its edge full magenta.
    shown_ = raster_.image();
    const int w = shown_.width;
    for (const PixelRect& r : region.rects()) {
        for (int y = r.y0; y < r.y1; ++y) {
            std::uint8_t* row = shown_.rgba.data() + static_cast<std::size_t>(shown_.height - 1 - y) * w * 4;
            for (int x = r.x0; x < r.x1; ++x) {
                std::uint8_t* px = row + static_cast<std::size_t>(x) * 4;
                const bool edge = x == r.x0 || x == r.x1 - 1 || y == r.y0 || y == r.y1 - 1;
                px[0] = edge ? 255 : static_cast<std::uint8_t>((px[0] * 3 + 255) / 4);
                px[1] = edge ? 0 : static_cast<std::uint8_t>(px[1] * 3 / 4);
                px[2] = edge ? 255 : static_cast<std::uint8_t>((px[2] * 3 + 255) / 4);
            }
        }
    }
}

}  // namespace engine::render
