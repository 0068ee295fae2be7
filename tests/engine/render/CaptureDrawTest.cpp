#include "engine/render/QuadItem.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::render {
namespace capture_draw_test {

using test_items::quad;

std::vector<const DrawItem*> pointers(const std::vector<DrawItem>& items) {
    std::vector<const DrawItem*> out;
    for (const DrawItem& i : items) out.push_back(&i);
    return out;
}

Image wholeDraw(const std::vector<DrawItem>& items, int w, int h) {
    Rasterizer r;
    r.begin(w, h);
    r.draw(CameraView::screenPixels(w, h), pointers(items));
    return r.image();
}

std::shared_ptr<Texture2D> filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    auto t = Texture2D::create(w, h, static_cast<int>(TextureFormat::RGBA32), false);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < w * h; ++i) bytes.insert(bytes.end(), {r, g, b, a});
    t->loadRawData(bytes.data(), bytes.size());
    return t;
}

// A texture whose texels all differ from their neighbours, alpha from clear to opaque.
std::shared_ptr<Texture2D> varied(int side) {
    auto t = Texture2D::create(side, side, static_cast<int>(TextureFormat::RGBA32), false);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < side * side; ++i)
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i * 3),
                                   static_cast<std::uint8_t>(i * 13), static_cast<std::uint8_t>((i * 29) % 256)});
    t->loadRawData(bytes.data(), bytes.size());
    return t;
}

// A stretched run of one texel is blended as one colour; the pixels are those of the pixel-by-pixel path (which
// a soft clip far outside the quad takes without fading anything), over a backdrop of varied texels, at every
// length around the eight- and four-pixel steps, tinted or not, the wide path on or off.
TEST(CaptureDrawTest, ARunOfOneTexelBlendsAsThePixelByPixelPathDoes) {
    constexpr int kW = 120;
    constexpr int kH = 4;
    const auto backdrop = varied(16);
    struct Case {
        const char* name;
        Color32 texel;
        Color32 tint;
    };
    const Case cases[] = {
        {"translucent", {40, 60, 120, 200}, {255, 255, 255, 255}},
        {"translucent, tinted", {40, 60, 120, 230}, {200, 255, 180, 200}},
        {"opaque", {250, 10, 70, 255}, {255, 255, 255, 255}},
        {"clear", {250, 10, 70, 0}, {255, 255, 255, 255}},
        {"faint", {255, 255, 255, 1}, {255, 255, 255, 255}},
    };
    for (const Case& c : cases)
        for (const float length : {15.0f, 16.0f, 17.0f, 23.0f, 24.0f, 27.0f, 101.3f})
            for (const bool wide : {false, true}) {
                const auto one = filled(4, 4, c.texel.r, c.texel.g, c.texel.b, c.texel.a);
                std::vector<DrawItem> items{quad(0, 0, kW, kH, {255, 255, 255, 255}, backdrop.get()),
                                            quad(2.5f, 0, 2.5f + length, kH, c.tint, one.get())};
                setWideSpans(wide);
                const Image fast = wholeDraw(items, kW, kH);
                items[1].clipCount = 1;
                items[1].clips[0].region = Rect{-1000, -1000, 2000, 2000};
                items[1].clips[0].softness = {0.01f, 0.01f};
                setSoftClipBands(false);
                const Image reference = wholeDraw(items, kW, kH);
                setSoftClipBands(true);
                EXPECT_EQ(fast.rgba, reference.rgba) << c.name << ", " << length << (wide ? ", wide" : "");
            }
    setWideSpans(true);
}

// A soft-clipped item is drawn span by span where no fade reaches and pixel by pixel along its soft edges; the
// pixels are those of drawing it all pixel by pixel, over a backdrop of varied texels, for stretched, shrunk,
// wrapped and turned textures, Alpha8 and untextured items, soft bands along x, y or both, two clips, a turned
// clip, tinted or not, alpha or opaque blending, the wide path on or off.
TEST(CaptureDrawTest, SoftClippedItemsDrawThePixelsOfThePixelByPixelPath) {
    constexpr int kW = 96;
    constexpr int kH = 64;
    const auto backdrop = varied(16);
    const auto pattern = varied(7);
    const auto large = varied(128);
    std::vector<std::uint8_t> alphaBytes;
    for (int i = 0; i < 9 * 5; ++i) alphaBytes.push_back(static_cast<std::uint8_t>((i * 53) % 256));
    auto alpha8 = Texture2D::create(9, 5, static_cast<int>(TextureFormat::Alpha8), false);
    alpha8->loadRawData(alphaBytes.data(), alphaBytes.size());
    auto turned = [](DrawItem item, float degrees) {
        const Mat4 m = Mat4::trs({48, 32, 0}, Quat::euler(0, 0, degrees), {1, 1, 1}) * Mat4::translation({-48, -32, 0});
        for (Vertex& v : item.vertices) v.pos = m.multiplyPoint3x4(v.pos);
        return item;
    };
    struct Case {
        const char* name;
        DrawItem item;
        std::vector<ClipRect> clips;
    };
    auto soft = [](Rect region, Vec2 softness, Mat4 worldToPanel = Mat4::identity()) {
        ClipRect c;
        c.worldToPanel = worldToPanel;
        c.region = region;
        c.softness = softness;
        return c;
    };
    const Color32 white{255, 255, 255, 255};
    const Color32 tint{200, 160, 255, 190};
    const Rect band{10.5f, 6.25f, 70.0f, 50.5f};
    const std::vector<Case> cases = {
        {"stretched, band along y", quad(3.3f, 1.7f, 90.6f, 60.2f, white, pattern.get()), {soft(band, {0, 4})}},
        {"stretched and tinted, band along x",
         quad(3.3f, 1.7f, 90.6f, 60.2f, tint, pattern.get()),
         {soft(band, {4, 0})}},
        {"shrunk, bands both ways", quad(0.5f, 0.5f, 95.5f, 63.5f, white, large.get()), {soft(band, {3.5f, 2.25f})}},
        {"wrapped past the texture",
         quad(2, 2, 94, 62, tint, pattern.get(), {-0.3f, 0.2f, 2.7f, 1.9f}),
         {soft(band, {2, 2})}},
        {"Alpha8", quad(1.25f, 3, 93.75f, 61, tint, alpha8.get()), {soft(band, {1.5f, 3})}},
        {"untextured", quad(1.25f, 3, 93.75f, 61, tint), {soft(band, {6, 6})}},
        {"two clips",
         quad(3.3f, 1.7f, 90.6f, 60.2f, white, pattern.get()),
         {soft(band, {0, 4}), soft({30.5f, 0, 40, 64}, {5, 0})}},
        {"a turned clip",
         quad(3.3f, 1.7f, 90.6f, 60.2f, white, pattern.get()),
         {soft({-30, -20, 60, 40}, {4, 4}, Mat4::rotation(Quat::euler(0, 0, 17)) * Mat4::translation({-48, -32, 0}))}},
        {"a turned quad", turned(quad(12, 8, 84, 56, tint, pattern.get()), 23), {soft(band, {4, 4})}},
        // Rows whose two ends lie inside every band, next to rows that cross one.
        {"inside but for its top", quad(20.5f, 12.25f, 60.75f, 62, tint, pattern.get()), {soft(band, {4, 4})}},
        {"inside a turned clip",
         quad(40.5f, 24, 56.25f, 40.5f, white, large.get()),
         {soft({-30, -20, 60, 40}, {4, 4}, Mat4::rotation(Quat::euler(0, 0, 17)) * Mat4::translation({-48, -32, 0}))}},
    };
    for (const Case& c : cases)
        for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Opaque})
            for (const bool wide : {false, true}) {
                std::vector<DrawItem> items{quad(0, 0, kW, kH, white, backdrop.get()), c.item};
                items[1].blend = blend;
                items[1].clipCount = static_cast<std::uint8_t>(c.clips.size());
                for (std::size_t k = 0; k < c.clips.size(); ++k) items[1].clips[k] = c.clips[k];
                setWideSpans(wide);
                const Image banded = wholeDraw(items, kW, kH);
                setSoftClipBands(false);
                const Image reference = wholeDraw(items, kW, kH);
                setSoftClipBands(true);
                EXPECT_EQ(banded.rgba, reference.rgba)
                    << c.name << (blend == BlendMode::Opaque ? ", opaque" : "") << (wide ? ", wide" : "");
                EXPECT_NE(reference.rgba, wholeDraw({items[0]}, kW, kH).rgba) << c.name << ": nothing drawn";
            }
    setWideSpans(true);
}

// A frame whose changes are drawn in several rectangles: a batch of many quads under glyphs. After some of the batch's
// quads move and fade at the same address, and after a glyph and a colour change, the tracked picture equals one draw
// of the whole frame, and so does the full redraw.
TEST(CaptureDrawTest, ChangesDrawnInSeveralRectanglesEqualOneDrawOfTheWholeFrame) {
    constexpr int kW = 1024;
    constexpr int kH = 300;
    const auto tex = varied(16);
    std::vector<DrawItem> items;
    items.push_back(quad(0.3f, 0.6f, kW - 0.4f, kH - 0.2f, {255, 255, 255, 255}, tex.get()));
    DrawItem batch;
    batch.texture = tex.get();
    for (int k = 0; k < 40; ++k) {
        const float x = 10.0f + static_cast<float>(k % 10) * 100.0f, y = 5.0f + static_cast<float>(k / 10) * 70.0f;
        const DrawItem q = quad(x + 0.25f, y + 0.5f, x + 90.5f, y + 75.75f, {255, 200, 255, 190}, tex.get());
        const auto base = static_cast<std::uint32_t>(batch.vertices.size());
        batch.vertices.insert(batch.vertices.end(), q.vertices.begin(), q.vertices.end());
        for (const std::uint32_t i : q.indices) batch.indices.push_back(base + i);
    }
    items.push_back(batch);
    DrawItem text;
    text.kind = DrawKind::Glyphs;
    text.effectColor = {20, 0, 60, 255};
    text.effect = LabelEffect::Shadow;
    for (int k = 0; k < 12; ++k) {
        GlyphQuad g;
        g.codePoint = U"Ab中g戰鬥"[k % 6];
        g.size = 30;
        const float x = 40.0f + static_cast<float>(k) * 70.0f, y = 50.0f + static_cast<float>(k % 5) * 41.0f;
        g.corners = {Vec3{x, y, 0}, Vec3{x, y + 30, 0}, Vec3{x + 28, y + 30, 0}, Vec3{x + 28, y, 0}};
        g.color = {255, 255, 255, 230};
        g.flags = k % 4 == 0 ? GlyphQuad::Underline : 0;
        text.glyphs.push_back(g);
    }
    items.push_back(text);

    CaptureBackend tracked;
    CaptureBackend redrawn;
    redrawn.setDamageTracking(false);
    const CameraView view = CameraView::screenPixels(kW, kH);
    for (int frame = 0; frame < 4; ++frame) {
        if (frame == 2)
            for (const std::size_t q : {0, 15, 39})
                for (std::size_t k = q * 4; k < q * 4 + 4; ++k)
                    items[1].vertices[k].pos.y += 17.5f, items[1].vertices[k].color.a = 120;
        if (frame == 3) {
            items.back().glyphs[7].codePoint = U'x';
            for (std::size_t k = 22 * 4; k < 22 * 4 + 4; ++k) items[1].vertices[k].color.g = 40;
        }
        for (CaptureBackend* b : {&tracked, &redrawn}) {
            b->beginFrame({kW, kH, 1});
            b->drawList(view, pointers(items));
            b->endFrame();
        }
        const Image want = wholeDraw(items, kW, kH);
        EXPECT_EQ(redrawn.rasterizer().image().rgba, want.rgba) << "frame " << frame;
        EXPECT_EQ(tracked.rasterizer().image().rgba, want.rgba) << "frame " << frame;
        if (frame == 2) {
            EXPECT_GT(tracked.lastDamage().size(), 1u);
        }
    }
}

// Small quads over a clipped panel, as a list's glyphs and icons lie: most well inside it, drawn without testing
// their rows against the clips, the rest at sub-pixel steps towards, across and past its edges and soft bands,
// thin ones among them. Under soft clips the pixels are those of the pixel-by-pixel path; under hard clips those
// of the item drawn unclipped where the pixel centre lies inside the panel and the backdrop elsewhere. The panel's
// own units are half the screen's and offset, so that its positions are not the screen's.
TEST(CaptureDrawTest, QuadsInsideAClippedPanelDrawThePixelsOfTheClipTests) {
    constexpr int kW = 128;
    constexpr int kH = 96;
    const auto backdrop = varied(16);
    const auto pattern = varied(7);
    std::vector<std::uint8_t> alphaBytes;
    for (int i = 0; i < 6 * 9; ++i) alphaBytes.push_back(static_cast<std::uint8_t>((i * 67) % 256));
    auto alpha8 = Texture2D::create(6, 9, static_cast<int>(TextureFormat::Alpha8), false);
    alpha8->loadRawData(alphaBytes.data(), alphaBytes.size());
    const Mat4 toPanel = Mat4::scaling({0.5f, 0.5f, 1.0f}) * Mat4::translation({-64, -48, 0});
    // The panel covers screen columns [12.2, 115.8) and rows [8.2, 87.8); its edges lie between pixel centres.
    const Rect region{-25.9f, -19.9f, 51.8f, 39.8f};
    const Color32 white{255, 255, 255, 255};
    const Color32 tint{210, 150, 255, 170};
    auto turned = [](DrawItem item, float degrees, Vec3 about) {
        const Mat4 m = Mat4::trs(about, Quat::euler(0, 0, degrees), {1, 1, 1}) * Mat4::translation(-about);
        for (Vertex& v : item.vertices) v.pos = m.multiplyPoint3x4(v.pos);
        return item;
    };
    // A glyph-sized quad every few pixels across the whole frame, its offset creeping by a fraction of a pixel
    // from one to the next; every fifth one a one-pixel sliver, every third tinted.
    auto scattered = [&](const Texture2D* tex, float degrees) {
        std::vector<DrawItem> quads;
        int n = 0;
        for (float y = -4.0f; y < kH; y += 9.0f)
            for (float x = -5.0f; x < kW; x += 7.0f, ++n) {
                const float dx = 0.137f * static_cast<float>(n % 11), dy = 0.093f * static_cast<float>(n % 7);
                const float w = n % 5 == 0 ? 19.0f : 6.5f, h = n % 5 == 0 ? 0.9f : 10.25f;
                DrawItem q = quad(x + dx, y + dy, x + dx + w, y + dy + h, n % 3 == 0 ? tint : white, tex);
                quads.push_back(degrees != 0.0f ? turned(q, degrees, {x + dx, y + dy, 0}) : q);
            }
        return quads;
    };
    auto draw = [&](std::vector<DrawItem> quads, const ClipRect* clip) {
        std::vector<DrawItem> items{quad(0, 0, kW, kH, white, backdrop.get())};
        for (DrawItem& q : quads) {
            if (clip) q.clipCount = 1, q.clips[0] = *clip;
            items.push_back(std::move(q));
        }
        return wholeDraw(items, kW, kH);
    };
    struct Case {
        const char* name;
        const Texture2D* tex;
        Vec2 softness;
        float degrees;
    };
    const Case cases[] = {
        {"soft, Alpha8", alpha8.get(), {3, 2.5f}, 0},      {"soft along x, RGBA", pattern.get(), {4, 0}, 0},
        {"soft, untextured", nullptr, {1.5f, 1.5f}, 0},    {"soft, turned quads", pattern.get(), {2, 3}, 31},
        {"hard, turned quads", pattern.get(), {0, 0}, 31}, {"hard, Alpha8 turned a little", alpha8.get(), {0, 0}, 3},
    };
    for (const Case& c : cases) {
        ClipRect clip;
        clip.worldToPanel = toPanel;
        clip.region = region;
        clip.softness = c.softness;
        const std::vector<DrawItem> quads = scattered(c.tex, c.degrees);
        const Image drawn = draw(quads, &clip);
        if (c.softness.x > 0.0f || c.softness.y > 0.0f) {
            setSoftClipBands(false);
            const Image reference = draw(quads, &clip);
            setSoftClipBands(true);
            EXPECT_EQ(drawn.rgba, reference.rgba) << c.name;
            continue;
        }
        const Image unclipped = draw(quads, nullptr);
        const Image bare = draw({}, nullptr);
        std::vector<std::uint8_t> expected = bare.rgba;
        for (int j = 0; j < kH; ++j)
            for (int i = 0; i < kW; ++i) {
                const Vec3 at =
                    toPanel.multiplyPoint3x4({static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f, 0});
                if (at.x < region.xMin() || at.x >= region.xMax() || at.y < region.yMin() || at.y >= region.yMax())
                    continue;
                const std::size_t k = (static_cast<std::size_t>(j) * kW + static_cast<std::size_t>(i)) * 4;
                std::copy_n(unclipped.rgba.begin() + static_cast<std::ptrdiff_t>(k), 4,
                            expected.begin() + static_cast<std::ptrdiff_t>(k));
            }
        EXPECT_EQ(drawn.rgba, expected) << c.name;
        EXPECT_NE(drawn.rgba, bare.rgba) << c.name << ": nothing drawn";
    }
}

// Quads inside a soft-clipped panel and clear of its soft bands have each row's two triangle spans drawn in one go;
// the pixels are those of drawing every pixel of both triangles on its own: a grid of copies creeping by fractions
// of a pixel, shrunk and stretched, mirrored either way (by their corners and by their texture coordinates), on an
// atlas's edge texels and past a repeated texture's, Alpha8, RGBA and untextured, tinted or not, alpha or opaque
// blending, as indexed quads and as glyphs, in one panel or two, over the whole frame and inside a window that cuts
// them, the wide path on or off.
TEST(CaptureDrawTest, QuadsClearOfASoftClipsBandsDrawThePixelsOfTheirTriangles) {
    constexpr int kW = 160;
    constexpr int kH = 120;
    const auto backdrop = varied(16);
    const auto atlas = varied(32);
    auto clamped = varied(32);
    clamped->setWrapMode(TextureWrapMode::Clamp);
    std::vector<std::uint8_t> alphaBytes;
    for (int i = 0; i < 13 * 11; ++i) alphaBytes.push_back(static_cast<std::uint8_t>((i * 71) % 256));
    auto alpha8 = Texture2D::create(13, 11, static_cast<int>(TextureFormat::Alpha8), false);
    alpha8->loadRawData(alphaBytes.data(), alphaBytes.size());
    ClipRect clip;
    clip.region = Rect{-40, -40, kW + 80, kH + 80};
    clip.softness = {6, 5};
    const Color32 white{255, 255, 255, 255};
    const Color32 tint{190, 255, 120, 210};
    struct Case {
        const char* name;
        const Texture2D* tex;
        float w, h;  // a copy's size; negative mirrors its corners
        Rect uv;     // negative sizes mirror the texture
        Color32 color;
    };
    const Case cases[] = {
        {"glyph-sized, whole atlas", atlas.get(), 17.3f, 19.6f, {0, 0, 1, 1}, white},
        {"shrunk, tinted", atlas.get(), 9.4f, 7.7f, {0, 0, 1, 1}, tint},
        {"stretched from a corner cell", atlas.get(), 26.6f, 21.2f, {0, 0, 0.125f, 0.125f}, white},
        {"the atlas's top right edge", clamped.get(), 15.5f, 12.25f, {0.75f, 0.8125f, 0.25f, 0.1875f}, tint},
        {"mirrored corners", atlas.get(), -18.7f, -14.1f, {0.25f, 0.25f, 0.5f, 0.5f}, white},
        {"mirrored along x", atlas.get(), -12.2f, 16.9f, {0, 0, 1, 1}, tint},
        {"mirrored texture", atlas.get(), 19.1f, 15.3f, {1, 1, -1, -1}, white},
        {"texture mirrored along y", clamped.get(), 14.6f, 18.4f, {0, 1, 0.5f, -1}, tint},
        {"past a repeated texture", atlas.get(), 21.5f, 11.75f, {-0.4f, 0.6f, 1.8f, 1.1f}, white},
        {"Alpha8, shrunk", alpha8.get(), 8.2f, 6.9f, {0, 0, 1, 1}, tint},
        {"Alpha8, stretched", alpha8.get(), 23.9f, 20.3f, {0, 0, 1, 1}, white},
        {"untextured", nullptr, 13.3f, 9.8f, {0, 0, 1, 1}, tint},
    };
    auto copies = [&](const Case& c, BlendMode blend) {
        DrawItem batch;
        batch.texture = c.tex;
        batch.blend = blend;
        batch.clipCount = 1;
        batch.clips[0] = clip;
        int n = 0;
        for (float y = 2.0f; y + std::fabs(c.h) < kH - 2; y += std::fabs(c.h) + 3.0f)
            for (float x = 2.0f; x + std::fabs(c.w) < kW - 2; x += std::fabs(c.w) + 2.0f, ++n) {
                // Eighths of a pixel along x, so that edges meet pixel centres exactly; along y a half or a creep.
                const float x0 = x + 0.125f * static_cast<float>(n % 8) + (c.w < 0 ? -c.w : 0.0f);
                const float y0 = y + (n % 4 == 0 ? 0.5f : 0.119f * static_cast<float>(n % 9)) + (c.h < 0 ? -c.h : 0.0f);
                const DrawItem q = quad(x0, y0, x0 + c.w, y0 + c.h, c.color, c.tex, c.uv);
                const auto base = static_cast<std::uint32_t>(batch.vertices.size());
                batch.vertices.insert(batch.vertices.end(), q.vertices.begin(), q.vertices.end());
                for (const std::uint32_t i : q.indices) batch.indices.push_back(base + i);
            }
        return batch;
    };
    // Glyphs of the default font in the same panel, at fractional places and sizes.
    DrawItem text;
    text.kind = DrawKind::Glyphs;
    text.clipCount = 1;
    text.clips[0] = clip;
    for (int k = 0; k < 24; ++k) {
        GlyphQuad g;
        g.codePoint = U"Ag中Wq戰1%"[k % 8];
        g.size = 13.0f + static_cast<float>(k % 5) * 3.7f;
        const float x = 3.3f + static_cast<float>(k % 8) * 19.1f, y = 4.6f + static_cast<float>(k / 8) * 37.3f;
        g.corners = {Vec3{x, y, 0}, Vec3{x, y + g.size, 0}, Vec3{x + g.size * 0.9f, y + g.size, 0},
                     Vec3{x + g.size * 0.9f, y, 0}};
        g.color = k % 3 == 0 ? tint : white;
        text.glyphs.push_back(g);
    }
    auto draw = [&](const std::vector<DrawItem>& items, const PixelRect* window) {
        Rasterizer r;
        r.begin(kW, kH);
        if (window) r.setWindow(window->x0, window->y0, window->x1, window->y1);
        r.draw(CameraView::screenPixels(kW, kH), pointers(items));
        return r.image();
    };
    const PixelRect window{23, 17, 131, 89};
    std::vector<std::pair<std::string, DrawItem>> drawn;
    for (const Case& c : cases)
        for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Opaque})
            drawn.emplace_back(std::string(c.name) + (blend == BlendMode::Opaque ? ", opaque" : ""), copies(c, blend));
    drawn.emplace_back("glyphs", text);
    // Inside a second panel of its own units too, as a row's label inside a list.
    ClipRect inner;
    inner.worldToPanel = Mat4::scaling({2, 2, 1}) * Mat4::translation({-80, -60, 0});
    inner.region = Rect{-150, -110, 300, 220};
    inner.softness = {0, 7};
    for (DrawItem item : {copies(cases[1], BlendMode::Alpha), text}) {
        item.clipCount = 2;
        item.clips[1] = inner;
        drawn.emplace_back(item.kind == DrawKind::Glyphs ? "glyphs in two panels" : "in two panels", item);
    }
    for (const auto& [name, item] : drawn)
        for (const PixelRect* in : {static_cast<const PixelRect*>(nullptr), &window})
            for (const bool wide : {false, true}) {
                const std::vector<DrawItem> items{quad(0, 0, kW, kH, white, backdrop.get()), item};
                setWideSpans(wide);
                const Image joined = draw(items, in);
                setSoftClipBands(false);
                const Image reference = draw(items, in);
                setSoftClipBands(true);
                EXPECT_EQ(joined.rgba, reference.rgba) << name << (in ? ", in a window" : "") << (wide ? ", wide" : "");
                EXPECT_NE(reference.rgba, draw({items[0]}, in).rgba) << name << ": nothing drawn";
            }
    setWideSpans(true);
}

}  // namespace capture_draw_test
}  // namespace engine::render
