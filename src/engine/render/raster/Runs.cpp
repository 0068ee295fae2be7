#include "engine/render/Raster.h"

#include "engine/render/Font.h"
#include "engine/render/raster/Pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// Running texts drawn from kept images of their runs: composited once through the glyph path, then laid over the
// frame at whole pixels while their glyphs only move.
namespace engine::render {

namespace raster {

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

}  // namespace raster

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

}  // namespace engine::render
