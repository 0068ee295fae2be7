#include "engine/render/Raster.h"

#include "engine/render/raster/Pixels.h"

#include <cstring>
#include <vector>

// Pixels read out of the frame and written back, and a kept source faded over kept pixels: what a fade plan of
// the capture backend draws with.
namespace engine::render {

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

void fadeRow(std::uint32_t* out, const std::uint32_t* below, const std::uint32_t* src, int count, std::uint32_t alpha,
             bool keepClear) {
    int i = 0;
#if defined(RASTER_AVX2)
    if (hasAvx2())
        i = keepClear ? fadeRow8<true>(out, below, src, count, alpha) : fadeRow8<false>(out, below, src, count, alpha);
#endif
    for (; i < count; ++i) {
        if (keepClear && (src[i] >> 24) == 0) continue;
        out[i] = blendOver((src[i] & 0x00FFFFFFu) | div255((src[i] >> 24) * alpha) << 24, below[i]);
    }
}

}  // namespace raster

void Rasterizer::fadePixels(const PixelRect& rect, const std::vector<std::uint32_t>& below,
                            const std::vector<std::uint32_t>& source, std::uint32_t alpha, bool keepClear) {
    const std::size_t w = static_cast<std::size_t>(rect.x1 - rect.x0);
    const std::size_t area = static_cast<std::size_t>(rect.area());
    if (below.size() < area || source.size() < area) return;
    for (int y = rect.y0; y < rect.y1; ++y) {
        const std::size_t at = static_cast<std::size_t>(y - rect.y0) * w;
        raster::fadeRow(frameRow(y) + rect.x0, below.data() + at, source.data() + at, static_cast<int>(w), alpha,
                        keepClear);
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

}  // namespace engine::render
