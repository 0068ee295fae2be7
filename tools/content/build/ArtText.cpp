/*
 * Fits one line of text into a rectangle of a picture and blends it in. The text is measured at
 * falling sizes until it fits, drawn once as white glyphs into a scratch image of the rectangle's
 * size, and that image then serves as the mask for a dark outline and the light letters. The
 * picture is written only in the last pass, so each early return leaves it as it was.
 */
#include "content/build/ArtText.h"

#include "engine/render/Backend.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Raster.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

namespace ArtText_cpp {

constexpr int kMinSize = 8;
constexpr int kOutline = 2;  // pixels of dark round the letters

// Paints colour c with coverage a (0 to 255) over the straight-alpha pixel p.
void Over(std::uint8_t* p, std::array<int, 3> c, int a) {
    if (a <= 0) return;
    // The share of the old pixel that still shows. On a clear pixel it is 0 and the result is
    // exactly c with alpha a; on an opaque one with a = 128 it is 127, so the alpha stays 255.
    const int below = p[3] * (255 - a) / 255;
    const int out = a + below;
    for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((c[k] * a + p[k] * below) / std::max(out, 1));
    p[3] = static_cast<std::uint8_t>(std::min(out, 255));
}

}  // namespace ArtText_cpp

void drawCaption(std::vector<std::uint8_t>& rgba, int width, int x, int y, int w, int h, std::string_view text,
                 int maxSize) {
    const std::shared_ptr<engine::render::GlyphCache> font = engine::render::GlyphCache::shared();
    if (!font || !font->hasFace() || w <= 2 * ArtText_cpp::kOutline || h <= 2 * ArtText_cpp::kOutline) return;
    const std::u16string units = engine::text::toUtf16(text);
    const std::u32string letters(units.begin(), units.end());  // the captions are of the basic plane
    // The largest size whose line fits inside the outline's margin.
    int size = std::min(maxSize, h - 2 * ArtText_cpp::kOutline);
    float advance = 0.0f;
    // Ends with a size that fits and its width in advance, or with a size under kMinSize, which
    // draws nothing. A rectangle less than 12 high starts below the minimum and never enters the
    // loop.
    for (; size >= ArtText_cpp::kMinSize; --size) {
        advance = 0.0f;
        // Advances are in 64ths of a pixel.
        for (const char32_t c : letters) advance += static_cast<float>(std::max(0, font->advance64(c, size))) / 64.0f;
        // With w = 60 the line may be 54 wide, so centring starts it at least 3 pixels in and the
        // outline of 2 is not cut off.
        if (advance <= static_cast<float>(w - 2 * ArtText_cpp::kOutline - 2)) break;
    }
    if (size < ArtText_cpp::kMinSize) return;

    engine::render::DrawItem item;
    item.kind = engine::render::DrawKind::Glyphs;
    float at = std::round((static_cast<float>(w) - advance) * 0.5f);
    const float bottom = std::round((static_cast<float>(h) - static_cast<float>(size)) * 0.5f);
    for (const char32_t c : letters) {
        // Clamped as in the measuring loop, so the pen ends where the centring assumed.
        const float a = static_cast<float>(std::max(0, font->advance64(c, size))) / 64.0f;
        engine::render::GlyphQuad q;
        q.codePoint = c;
        q.corners = {engine::Vec3{at, bottom, 0}, engine::Vec3{at, bottom + static_cast<float>(size), 0},
                     engine::Vec3{at + a, bottom + static_cast<float>(size), 0}, engine::Vec3{at + a, bottom, 0}};
        q.size = static_cast<float>(size);
        q.color = {255, 255, 255, 255};
        item.glyphs.push_back(q);
        at += a;
    }
    // White letters on black: the red channel is their coverage, rows from the top.
    engine::render::Rasterizer raster;
    raster.setGlyphCache(font);
    raster.begin(w, h);
    const engine::render::DrawItem* items[] = {&item};
    raster.draw(engine::render::CameraView::screenPixels(w, h), items);
    const engine::render::Image& image = raster.image();
    const auto ink = [&](int i, int j) {
        // The outline scan below reaches up to 2 pixels past the edges, where there is no ink.
        if (i < 0 || j < 0 || i >= w || j >= h) return 0;
        return static_cast<int>(
            image.rgba[(static_cast<std::size_t>(j) * static_cast<std::size_t>(w) + static_cast<std::size_t>(i)) * 4]);
    };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int outline = 0;
            // The strongest ink within a rough disc: offsets such as (1, 2) count, since 5 <= 5,
            // while the corners (2, 2) do not, which rounds the outline.
            for (int dj = -ArtText_cpp::kOutline; dj <= ArtText_cpp::kOutline; ++dj)
                for (int di = -ArtText_cpp::kOutline; di <= ArtText_cpp::kOutline; ++di)
                    if (di * di + dj * dj <= ArtText_cpp::kOutline * ArtText_cpp::kOutline + 1)
                        outline = std::max(outline, ink(i + di, j + dj));
            // With y = 10 and h = 20, j = 0 lands on row 29 and j = 19 on row 10. The index is not
            // clipped, so the rectangle must lie inside the picture.
            const int row = y + h - 1 - j;  // the picture's rows run from the bottom up
            std::uint8_t* p =
                rgba.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + x + i) * 4;
            // The outline goes first, at most 229 of 255, so that the letters' soft edges blend
            // into it and not into the picture.
            ArtText_cpp::Over(p, {25, 20, 35}, outline * 9 / 10);
            ArtText_cpp::Over(p, {255, 252, 240}, ink(i, j));
        }
}

}  // namespace content
