#include "engine/render/Font.h"
#include "engine/render/QuadItem.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace engine::render {
namespace RasterRowsTest_cpp {

std::shared_ptr<Texture2D> texture(int w, int h, TextureFormat format, std::vector<std::uint8_t> bytes) {
    auto t = Texture2D::create(w, h, static_cast<int>(format), false);
    t->loadRawData(bytes.data(), bytes.size());
    return t;
}

// The same quad as two triangles in the widgets' order, a fan from its first corner, (a, b, c) and (a, c, d): outside
// soft clips each is filled on its own, as no rectangle.
DrawItem asTriangles(DrawItem item) {
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

// The largest difference of one channel between two frames of one size.
int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return 256;
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

}  // namespace RasterRowsTest_cpp

// A rectangle's rows share their set-up and repeat a row that hides what is under it; the pixels must be those of
// the same quad filled as two triangles, row by row on their own. Sizes are powers of two so that both ways work
// out every position exactly.
TEST(RasterRowsTest, RowsOfAStretchedRectangleGiveThePixelsOfItsTriangles) {
    // Four texel rows: opaque, opaque but for one texel, half alpha, opaque again; a different colour per row.
    std::vector<std::uint8_t> rgba, alpha;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t a = y == 2 ? 128 : (y == 1 && x == 3 ? 64 : 255);
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(50 * y), 200, a});
            alpha.push_back(a);
        }
    const auto colour = RasterRowsTest_cpp::texture(4, 4, TextureFormat::RGBA32, rgba);
    const auto mask = RasterRowsTest_cpp::texture(4, 4, TextureFormat::Alpha8, alpha);
    // A backdrop that changes from row to row, so that a row copied where it must not be shows.
    std::vector<std::uint8_t> ramp;
    for (int y = 0; y < 32; ++y) ramp.insert(ramp.end(), {static_cast<std::uint8_t>(y * 8), 40, 90, 255});
    const auto backdrop = RasterRowsTest_cpp::texture(1, 32, TextureFormat::RGBA32, ramp);

    struct Case {
        const char* name;
        const Texture2D* tex;
        Color32 tint;
        BlendMode blend;
        Rect uv;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"opaque and translucent rows",       colour.get(), {255, 255, 255, 255}, BlendMode::Alpha,  {0, 0, 1, 1}},
        {"tinted",                            colour.get(), {200, 100, 255, 255}, BlendMode::Alpha,  {0, 0, 1, 1}},
        {"a translucent tint",                colour.get(), {255, 255, 255, 128}, BlendMode::Alpha,  {0, 0, 1, 1}},
        {"opaque blending",                   colour.get(), {255, 255, 255, 255}, BlendMode::Opaque, {0, 0, 1, 1}},
        {"an alpha texture",                  mask.get(),   {255, 255, 255, 255}, BlendMode::Alpha,  {0, 0, 1, 1}},
        {"one texel column, stretched",       colour.get(), {255, 255, 255, 255}, BlendMode::Alpha,  {0.25f, 0, 0, 1}},
        {"mirrored, upside down",             colour.get(), {255, 255, 255, 255}, BlendMode::Alpha,  {1, 1, -1, -1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        DrawItem sprite = test_items::quad(2, 0, 34, 32, c.tint, c.tex, c.uv);
        sprite.blend = c.blend;
        const DrawItem under = test_items::quad(0, 0, 40, 32, {255, 255, 255, 255}, backdrop.get());
        const Image rect = test_items::renderItems({under, sprite}, 40, 32);
        const Image triangles = test_items::renderItems({under, RasterRowsTest_cpp::asTriangles(sprite)}, 40, 32);
        EXPECT_EQ(rect.rgba, triangles.rgba) << c.name;
    }
}

}  // namespace engine::render

namespace engine::render {

// Small quads inside a soft-edged panel (glyphs and icons of a list) draw each row's two triangle spans in one go,
// with the blend chosen once per quad; the pixels must be those of the pixel-by-pixel path, over sizes, fractional
// offsets, stretch factors either way, tints and clip edges that the quads lie clear of, come near or cross (tall ones
// with rows clear of the band and rows in it), with the quad's triangles in either order a quad comes in (a widget's
// fan from its first corner, or round and back).
TEST(RasterRowsTest, SmallQuadsInsideASoftPanelGiveThePixelsOfThePixelPath) {
    std::vector<std::uint8_t> rgba, alpha;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const auto a = static_cast<std::uint8_t>((x * 37 + y * 91) % 256);
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(16 * x), static_cast<std::uint8_t>(16 * y), 120, a});
            alpha.push_back(a);
        }
    const auto colour = RasterRowsTest_cpp::texture(16, 16, TextureFormat::RGBA32, rgba);
    const auto mask = RasterRowsTest_cpp::texture(16, 16, TextureFormat::Alpha8, alpha);
    std::vector<std::uint8_t> ramp;
    for (int y = 0; y < 64; ++y) ramp.insert(ramp.end(), {static_cast<std::uint8_t>(y * 4), 40, 90, 255});
    const auto backdrop = RasterRowsTest_cpp::texture(1, 64, TextureFormat::RGBA32, ramp);
    constexpr int kW = 96, kH = 64;
    ClipRect panel;
    panel.region = Rect(8.5f, 6.25f, 76.0f, 50.5f);
    panel.softness = {4, 3};
    struct Case {
        const char* name;
        float x, y, w, h;  // the quad on the screen
        Rect uv;           // a part of the texture: its size against the quad's is the stretch
    };
    // clang-format off
    const std::vector<Case> cases{
        {"8x12 at whole pixels",          30, 20, 8, 12,          {0, 0, 0.5f, 0.75f}},
        {"8x12 at half pixels",           30.5f, 20.5f, 8, 12,    {0, 0, 0.5f, 0.75f}},
        {"fractional, one to one",        31.3f, 21.7f, 9, 13,    {0.0625f, 0.125f, 0.5625f, 0.8125f}},
        {"stretched",                     22.25f, 14.6f, 21.5f, 17.3f, {0.125f, 0, 0.5f, 0.5f}},
        {"shrunk",                        40.1f, 30.9f, 5.7f, 4.2f,    {0, 0, 1, 1}},
        {"mirrored",                      33.4f, 24.2f, 11, 9,    {0.75f, 0.75f, -0.5f, -0.5f}},
        {"one pixel high",                35.2f, 28.4f, 14, 1.1f, {0, 0.5f, 1, 0.0625f}},
        {"wider than eight, not sixteen", 12.7f, 10.3f, 13.6f, 6.2f, {0, 0, 0.8f, 0.4f}},
        {"just clear of the band",        12.6f, 9.4f, 8, 8,      {0, 0, 0.5f, 0.5f}},
        {"in the band",                   9.5f, 7.5f, 8, 8,       {0, 0, 0.5f, 0.5f}},
        {"across the edge",               78.3f, 48.2f, 9, 7,     {0, 0, 0.5f, 0.5f}},
        {"tall, over the bottom edge",    30.4f, 3.2f, 9, 17,     {0, 0, 0.5f, 1}},
        {"tall, into the top band",       41.6f, 40.3f, 10, 9.5f, {0.25f, 0, 0.5f, 0.75f}},
        {"past the texture's side",       50.5f, 30.5f, 12, 8,    {0.8f, 0.2f, 0.5f, 0.5f}},
    };
    // clang-format on
    const std::vector<std::pair<const Texture2D*, Color32>> looks{{colour.get(), {255, 255, 255, 255}},
                                                                  {colour.get(), {255, 255, 255, 140}},
                                                                  {colour.get(), {200, 90, 255, 230}},
                                                                  {mask.get(), {255, 255, 255, 255}},
                                                                  {mask.get(), {30, 200, 90, 170}}};
    for (const Case& c : cases)
        for (const auto& [tex, tint] : looks)
            for (const bool wide : {true, false})
                for (const bool fan : {false, true}) {
                    DrawItem sprite = test_items::quad(c.x, c.y, c.x + c.w, c.y + c.h, tint, tex, c.uv);
                    if (fan) sprite = RasterRowsTest_cpp::asTriangles(sprite);
                    sprite.clipCount = 1;
                    sprite.clips[0] = panel;
                    const std::vector<DrawItem> items{
                        test_items::quad(0, 0, kW, kH, {255, 255, 255, 255}, backdrop.get()), sprite};
                    setWideSpans(wide);
                    const Image joined = test_items::renderItems(items, kW, kH);
                    setSoftClipBands(false);
                    const Image reference = test_items::renderItems(items, kW, kH);
                    setSoftClipBands(true);
                    EXPECT_EQ(joined.rgba, reference.rgba)
                        << c.name << ", tint alpha " << int(tint.a) << (tex == mask.get() ? ", Alpha8" : "")
                        << (wide ? ", wide" : "") << (fan ? ", fan" : "");
                }
    setWideSpans(true);
}

}  // namespace engine::render

namespace engine::render {

// Outlined labels in a soft-edged panel draw each glyph quad (copies and face, underline and strike) as an upright
// rectangle whose rows follow from its sides; the pixels must be those of the triangles' edge walk and of the
// pixel-by-pixel path: glyphs clear of the panel's edges, in its soft band, across its edges and corner, cut by the
// window a changed area is drawn in, at fractional positions, with the face in each tint kind and a tinted outline.
TEST(RasterRowsTest, UprightGlyphQuadsGiveThePixelsOfTheTriangleWalks) {
    auto font = GlyphCache::shared();
    if (!font->hasFace()) GTEST_SKIP() << "no CJK font installed (scripts/setup installs one)";
    std::vector<std::uint8_t> ramp;
    for (int y = 0; y < 64; ++y) ramp.insert(ramp.end(), {static_cast<std::uint8_t>(y * 4), 40, 90, 255});
    const auto backdrop = RasterRowsTest_cpp::texture(1, 64, TextureFormat::RGBA32, ramp);
    constexpr int kW = 128, kH = 64;
    struct Case {
        const char* name;
        float x, y, size;  // the label's first glyph box on the screen
        PixelRect window;  // where it is drawn: a changed area's rectangle
    };
    // clang-format off
    const std::vector<Case> cases{
        {"clear of the edges, whole pixels", 30, 24, 16,        {0, 0, kW, kH}},
        {"clear of the edges, fractional",   31.37f, 22.71f, 15, {0, 0, kW, kH}},
        {"in the soft band",                 10.6f, 8.2f, 14,   {0, 0, kW, kH}},
        {"across the left and bottom edges", 3.3f, 2.45f, 18,   {0, 0, kW, kH}},
        {"across the top right corner",      84.2f, 44.6f, 17,  {0, 0, kW, kH}},
        {"cut by a window through its rows", 30.5f, 20.25f, 20, {20, 27, 90, 33}},
        {"cut by a window across its glyphs", 29.8f, 21.1f, 16, {37, 0, 61, kH}},
        {"small, one row of a window",       40.1f, 30.9f, 7.3f, {0, 33, kW, 34}},
    };
    // clang-format on
    ClipRect panel;
    panel.region = Rect(8.5f, 6.25f, 100.0f, 50.5f);
    panel.softness = {4, 3};
    const char32_t text[] = U"國字Ag中i";
    const std::vector<Color32> faces{
        {255, 255, 255, 255}, {255, 255, 255, 150}, {250, 210, 90, 255}, {30, 200, 90, 170}};
    for (const Case& c : cases)
        for (const Color32& face : faces) {
            DrawItem label;
            label.kind = DrawKind::Glyphs;
            label.effect = LabelEffect::Outline8;
            label.effectColor = {20, 10, 60, 200};
            label.effectDistance = {1, 1};
            label.clipCount = 1;
            label.clips[0] = panel;
            float x = c.x;
            for (int g = 0; text[g] != 0; ++g) {
                const float advance = text[g] < 0x100 ? c.size * 0.55f : c.size;
                GlyphQuad q;
                q.codePoint = text[g];
                q.corners = {Vec3{x, c.y, 0}, Vec3{x, c.y + c.size, 0}, Vec3{x + advance, c.y + c.size, 0},
                             Vec3{x + advance, c.y, 0}};
                q.size = c.size;
                q.color = face;
                q.flags = g == 2 ? GlyphQuad::Underline : (g == 4 ? GlyphQuad::Strike : 0);
                label.glyphs.push_back(q);
                x += advance;
            }
            const DrawItem under = test_items::quad(0, 0, kW, kH, {255, 255, 255, 255}, backdrop.get());
            auto draw = [&] {
                Rasterizer r;
                r.setGlyphCache(font);
                r.begin(kW, kH);
                r.setWindow(c.window.x0, c.window.y0, c.window.x1, c.window.y1);
                r.draw(CameraView::screenPixels(kW, kH), std::vector<const DrawItem*>{&under, &label});
                return r.image().rgba;
            };
            const std::vector<std::uint8_t> upright = draw();
            setUprightQuads(false);
            const std::vector<std::uint8_t> edges = draw();
            setSoftClipBands(false);
            const std::vector<std::uint8_t> pixels = draw();
            setSoftClipBands(true);
            setUprightQuads(true);
            EXPECT_EQ(upright, edges) << c.name << ", face alpha " << int(face.a);
            EXPECT_EQ(upright, pixels) << c.name << ", face alpha " << int(face.a);
        }
}

}  // namespace engine::render

namespace engine::render {

// A glyph's quads that lie upright well inside a soft panel are drawn straight row by row, and those wholly beyond a
// clip are passed over; the pixels must be those of the quad paths (an outline's copies, blended at once, within the
// rounding of blending them one by one): a running text at many fractional positions
// across a soft panel's edges and past them (the glyphs on the edges stay quads), glyphs close enough that one's
// outline runs over the next one's face, each effect, tinted and translucent faces, underlines, hard clips, no clip,
// windows of changed areas, a scaled label, and a panel reaching past the frame's edge (glyphs clear of its soft band
// up to the frame's last column).
TEST(RasterRowsTest, GlyphRowWalkGivesThePixelsOfTheCopyByCopyDraw) {
    auto font = GlyphCache::shared();
    if (!font->hasFace()) GTEST_SKIP() << "no CJK font installed (scripts/setup installs one)";
    std::vector<std::uint8_t> ramp;
    for (int y = 0; y < 64; ++y) ramp.insert(ramp.end(), {static_cast<std::uint8_t>(y * 4), 40, 90, 255});
    const auto backdrop = RasterRowsTest_cpp::texture(1, 64, TextureFormat::RGBA32, ramp);
    constexpr int kW = 160, kH = 64;
    enum class Clip { Soft, Hard, None, PastTheFrame };
    struct Case {
        const char* name;
        LabelEffect effect;
        Clip clip;
        float size, scale;  // the glyph box's height in label units, and a label unit on the screen
        PixelRect window;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"outline in a soft panel",         LabelEffect::Outline,  Clip::Soft, 20, 1.0f, {0, 0, kW, kH}},
        {"outline8 in a soft panel",        LabelEffect::Outline8, Clip::Soft, 17, 1.0f, {0, 0, kW, kH}},
        {"shadow under a hard clip",        LabelEffect::Shadow,   Clip::Hard, 22, 1.0f, {0, 0, kW, kH}},
        {"no effect, no clip",              LabelEffect::None,     Clip::None, 16, 1.0f, {0, 0, kW, kH}},
        {"outline, a window through rows",  LabelEffect::Outline,  Clip::Soft, 20, 1.0f, {20, 27, 130, 33}},
        {"outline, a window across glyphs", LabelEffect::Outline,  Clip::Soft, 20, 1.0f, {47, 0, 71, kH}},
        {"outline, scaled",                 LabelEffect::Outline,  Clip::Soft, 20, 1.37f, {0, 0, kW, kH}},
        {"outline past the frame's edge",   LabelEffect::Outline,  Clip::PastTheFrame, 20, 1.0f, {0, 0, kW, kH}},
    };
    // clang-format on
    const char32_t text[] = U"WAVE國字Ag中iyo";
    const std::vector<Color32> faces{{255, 255, 255, 255}, {250, 210, 90, 255}, {30, 200, 90, 170}};
    const DrawItem under = test_items::quad(0, 0, kW, kH, {255, 255, 255, 255}, backdrop.get());
    for (const Case& c : cases) {
        std::uint64_t walks = 0;
        for (const Color32& face : faces)
            for (int step = 0; step < 24; ++step) {
                DrawItem label;
                label.kind = DrawKind::Glyphs;
                label.effect = c.effect;
                label.effectColor = {20, 10, 60, face.a == 255 ? std::uint8_t{255} : std::uint8_t{200}};
                label.effectDistance = {1, 1};
                if (c.clip != Clip::None) {
                    label.clipCount = 1;
                    label.clips[0].region = c.clip == Clip::PastTheFrame ? Rect(12.5f, 6.25f, 220.0f, 80.0f)
                                                                         : Rect(12.5f, 6.25f, 120.0f, 50.5f);
                    label.clips[0].softness = c.clip == Clip::Hard ? Vec2{0, 0} : Vec2{8, 3};
                }
                // The text runs left a little under a pixel and a quarter a frame, as a running greeting does.
                const bool past = c.clip == Clip::PastTheFrame;
                float x = (past ? 60.0f : 30.0f) - 1.23f * static_cast<float>(step);
                const float y = (past ? 44.4f : 18.4f) + 0.11f * static_cast<float>(step), box = c.size * c.scale;
                for (int g = 0; text[g] != 0; ++g) {
                    // Latin glyphs closer than their ink, so that outlines run over the next face.
                    const float advance = std::round(text[g] < 0x100 ? box * 0.45f : box);
                    GlyphQuad q;
                    q.codePoint = text[g];
                    q.corners = {Vec3{x, y, 0}, Vec3{x, y + box, 0}, Vec3{x + advance, y + box, 0},
                                 Vec3{x + advance, y, 0}};
                    q.size = c.size;
                    q.color = face;
                    q.flags = g == 6 ? GlyphQuad::Underline : 0;
                    label.glyphs.push_back(q);
                    x += advance;
                }
                Rasterizer walked, quads;
                auto draw = [&](Rasterizer& r) {
                    r.setGlyphCache(font);
                    r.begin(kW, kH);
                    r.setWindow(c.window.x0, c.window.y0, c.window.x1, c.window.y1);
                    r.draw(CameraView::screenPixels(kW, kH), std::vector<const DrawItem*>{&under, &label});
                };
                draw(walked);
                setGlyphRowWalk(false);
                draw(quads);
                setGlyphRowWalk(true);
                // An outline's copies blended at once round once where they overlap: by a level or two.
                if (c.effect == LabelEffect::Outline || c.effect == LabelEffect::Outline8) {
                    EXPECT_LE(RasterRowsTest_cpp::largestDifference(walked.image().rgba, quads.image().rgba), 2)
                        << c.name << ", face " << int(face.r) << "/" << int(face.a) << ", step " << step;
                } else {
                    EXPECT_EQ(walked.image().rgba, quads.image().rgba)
                        << c.name << ", face " << int(face.r) << "/" << int(face.a) << ", step " << step;
                }
                EXPECT_EQ(quads.walkedGlyphCount(), 0u);
                walks += walked.walkedGlyphCount();
            }
        // Under a soft clip most glyph quads are walked: not those near the soft edges, nor those with a pixel centre
        // on a texel's edge. Elsewhere they take the rectangle fill.
        if (c.clip == Clip::Soft || c.clip == Clip::PastTheFrame) {
            EXPECT_GE(walks, 24u * faces.size() * 3) << c.name;
        } else {
            EXPECT_EQ(walks, 0u) << c.name;
        }
    }
}

// A fade told that the pixels where its source is clear are already the pixels below gives the whole fade's pixels,
// at every row length and place of the clear runs (whole eights of them, parts, the row's last eight).
TEST(RasterRowsTest, AFadeKeepingTheClearPixelsGivesTheWholeFade) {
    constexpr int kW = 37, kH = 5;
    const PixelRect rect{2, 0, kW, kH};
    const std::size_t n = static_cast<std::size_t>(rect.area());
    std::vector<std::uint32_t> below(n), source(n), shown(n);
    std::uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (std::size_t i = 0; i < n; ++i) {
        below[i] = next();
        // Clear runs of every length from 1 to 19 between opaque and nearly clear texels.
        const std::size_t run = i % 20;
        source[i] = run < (i / 20) % 19 + 1 ? next() & 0x00FFFFFFu : next() | (run % 2 ? 0xFF000000u : 0x01000000u);
        // Where the source is clear the frame holds the pixels below; anything elsewhere.
        shown[i] = (source[i] >> 24) == 0 ? below[i] : next();
    }
    for (const std::uint32_t alpha : {0u, 1u, 128u, 255u}) {
        SCOPED_TRACE(alpha);
        Rasterizer whole, keeping;
        for (Rasterizer* r : {&whole, &keeping}) {
            r->begin(kW, kH);
            r->writePixels(rect, shown);
        }
        whole.fadePixels(rect, below, source, alpha);
        keeping.fadePixels(rect, below, source, alpha, true);
        std::vector<std::uint32_t> a, b;
        whole.readPixels(rect, a);
        keeping.readPixels(rect, b);
        EXPECT_EQ(a, b);
        for (std::size_t i = 0; i < n; ++i)
            if ((source[i] >> 24) == 0) EXPECT_EQ(a[i], below[i]) << i;
    }
}

}  // namespace engine::render

namespace engine::render {

// An outline's copies that lie clear of a soft panel's edges, each moved from the face by whole pixels, are blended
// at once in the effect's colour at the coverage 1 − Π(1 − a) of the copies (a: each copy's coverage faded by the
// colour's alpha and the face's), the part left open rounded to a level after each copy, and the face over them: the
// pixels must be that arithmetic worked out here from each copy's own coverage (the copy drawn alone, white on black,
// through the quad paths), for a glyph at fractional positions, an opaque and a faded outline, a wider outline, and a
// glyph by the frame's last column.
TEST(RasterRowsTest, AnOutlinesCopiesBlendAtOnceFromTheirMergedCoverage) {
    auto font = GlyphCache::shared();
    if (!font->hasFace()) GTEST_SKIP() << "no CJK font installed (scripts/setup installs one)";
    std::vector<std::uint8_t> ramp;
    for (int y = 0; y < 64; ++y) ramp.insert(ramp.end(), {static_cast<std::uint8_t>(y * 4), 40, 90, 255});
    const auto backdrop = RasterRowsTest_cpp::texture(1, 64, TextureFormat::RGBA32, ramp);
    constexpr int kW = 96, kH = 48;
    const DrawItem under = test_items::quad(0, 0, kW, kH, {255, 255, 255, 255}, backdrop.get());
    const DrawItem black = test_items::quad(0, 0, kW, kH, {0, 0, 0, 255}, nullptr);
    struct Case {
        const char* name;
        LabelEffect effect;
        float x, y, distance;
        Color32 outline, face;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"outline, whole pixels",         LabelEffect::Outline,  30, 12, 1,          {20, 10, 60, 255}, {250, 210, 90, 255}},
        {"outline, fractional",           LabelEffect::Outline,  31.37f, 12.71f, 1,  {20, 10, 60, 255}, {255, 255, 255, 255}},
        {"outline faded, face faded",     LabelEffect::Outline,  30.6f, 13.2f, 1,    {200, 30, 60, 170}, {30, 200, 90, 170}},
        {"outline8",                      LabelEffect::Outline8, 29.8f, 11.4f, 1,    {20, 10, 60, 255}, {250, 210, 90, 255}},
        {"outline8 two pixels wide",      LabelEffect::Outline8, 32.2f, 12.3f, 2,    {90, 10, 60, 200}, {250, 210, 90, 255}},
        {"by the frame's last column",    LabelEffect::Outline,  kW - 21.7f, 12.5f, 1, {20, 10, 60, 255}, {250, 210, 90, 255}},
    };
    // clang-format on
    auto glyphAt = [](float x, float y, Color32 colour) {
        GlyphQuad q;
        q.codePoint = U'國';
        q.corners = {Vec3{x, y, 0}, Vec3{x, y + 20, 0}, Vec3{x + 20, y + 20, 0}, Vec3{x + 20, y, 0}};
        q.size = 20;
        q.color = colour;
        return q;
    };
    auto labelOf = [](LabelEffect effect, float distance, Color32 outline) {
        DrawItem label;
        label.kind = DrawKind::Glyphs;
        label.effect = effect;
        label.effectColor = outline;
        label.effectDistance = {distance, distance};
        label.clipCount = 1;
        label.clips[0].region = Rect(4.5f, 2.25f, 200.0f, 43.0f);
        label.clips[0].softness = {3, 2};
        return label;
    };
    auto draw = [&](const DrawItem& first, const DrawItem& label) {
        Rasterizer r;
        r.setGlyphCache(font);
        r.begin(kW, kH);
        r.draw(CameraView::screenPixels(kW, kH), std::vector<const DrawItem*>{&first, &label});
        return r.image().rgba;
    };
    auto div255 = [](int x) { return (x + 128 + ((x + 128) >> 8)) >> 8; };
    auto blend = [&](std::vector<std::uint8_t>& frame, std::size_t p, Color32 c, int coverage) {
        const int a = c.a == 255 ? coverage : div255(coverage * c.a);
        const int s[3] = {c.r, c.g, c.b};
        for (int ch = 0; ch < 3; ++ch) frame[p + ch] = std::uint8_t(div255(s[ch] * a + frame[p + ch] * (255 - a)));
    };
    for (const Case& c : cases) {
        DrawItem label = labelOf(c.effect, c.distance, c.outline);
        label.glyphs.push_back(glyphAt(c.x, c.y, c.face));
        const std::vector<std::uint8_t> walked = draw(under, label);
        // Each copy's and the face's coverage: the glyph moved by the copy, alone, white on black.
        const float d = c.distance;
        std::vector<Vec2> shifts{{d, -d}, {-d, d}, {d, d}, {-d, -d}};
        if (c.effect == LabelEffect::Outline8) shifts.insert(shifts.begin(), {{-d, 0}, {d, 0}, {0, d}, {0, -d}});
        setGlyphRowWalk(false);
        std::vector<std::vector<std::uint8_t>> copies;
        for (const Vec2 shift : shifts) {
            DrawItem alone = labelOf(LabelEffect::None, 0, {});
            alone.glyphs.push_back(glyphAt(c.x + shift.x, c.y + shift.y, {255, 255, 255, 255}));
            copies.push_back(draw(black, alone));
        }
        DrawItem face = labelOf(LabelEffect::None, 0, {});
        face.glyphs.push_back(glyphAt(c.x, c.y, {255, 255, 255, 255}));
        const std::vector<std::uint8_t> faceCover = draw(black, face);
        std::vector<std::uint8_t> reference = draw(under, DrawItem{});
        setGlyphRowWalk(true);
        // The outline fades with the face.
        const int fade = div255(c.outline.a * c.face.a);
        int covered = 0;
        for (std::size_t p = 0; p < reference.size(); p += 4) {
            int open = 255;
            for (const auto& copy : copies)
                open = div255(open * (255 - (fade == 255 ? copy[p] : div255(copy[p] * fade))));
            if (open < 255) ++covered, blend(reference, p, {c.outline.r, c.outline.g, c.outline.b, 255}, 255 - open);
            if (faceCover[p] > 0) blend(reference, p, c.face, faceCover[p]);
        }
        EXPECT_GT(covered, 100) << c.name;
        EXPECT_EQ(walked, reference) << c.name << ": " << RasterRowsTest_cpp::largestDifference(walked, reference)
                                     << " levels at most";
    }
}

}  // namespace engine::render

namespace engine::render {

// A label under a soft clip drawn again as it was makes the blends its last draw made; anything it is drawn from that
// changed draws it afresh: the pixels must be those a rasteriser that never drew it gives, after each change of its
// text, glyph size, face or outline colour, place, clip, effect, the view, the window (which the whole frame's draw
// serves; one window's does not serve another), its glyph page (a glyph added)
// and its font (another cache of it, none), and again once drawn from what it kept (a glyph across the soft edge,
// narrowed Latin glyphs drawn as quads, an underline among them).
TEST(RasterRowsTest, ALabelDrawnAgainFromWhatItsDrawKeptFollowsEachChange) {
    auto shared = GlyphCache::shared();
    if (!shared->hasFace()) GTEST_SKIP() << "no CJK font installed (scripts/setup installs one)";
    std::vector<std::uint8_t> ramp;
    for (int y = 0; y < 64; ++y) ramp.insert(ramp.end(), {static_cast<std::uint8_t>(y * 4), 40, 90, 255});
    const auto backdrop = RasterRowsTest_cpp::texture(1, 64, TextureFormat::RGBA32, ramp);
    const DrawItem under = test_items::quad(0, 0, 200, 64, {255, 255, 255, 255}, backdrop.get());
    struct Scene {
        DrawItem label;
        int width = 160;
        PixelRect window{0, 0, 160, 64};
        std::shared_ptr<GlyphCache> font;
    };
    // A cache of its own: its first page holds every glyph of the label, and the one added below.
    const auto font = std::make_shared<GlyphCache>(shared->fontFile());
    auto base = [&] {
        Scene s;
        s.font = font;
        s.label.kind = DrawKind::Glyphs;
        s.label.effect = LabelEffect::Outline;
        s.label.effectColor = {20, 10, 60, 255};
        s.label.clipCount = 1;
        s.label.clips[0].region = Rect(12.5f, 6.25f, 120.0f, 50.5f);
        s.label.clips[0].softness = {8, 3};
        const char32_t text[] = U"國WAVE字Ag中iyo";
        float x = 8.3f;
        for (int g = 0; text[g] != 0; ++g) {
            const float advance = text[g] < 0x100 ? 9.0f : 20.0f;
            GlyphQuad q;
            q.codePoint = text[g];
            q.corners = {Vec3{x, 18.4f, 0}, Vec3{x, 38.4f, 0}, Vec3{x + advance, 38.4f, 0},
                         Vec3{x + advance, 18.4f, 0}};
            q.size = 20;
            q.color = {250, 210, 90, 255};
            q.flags = g == 7 ? GlyphQuad::Underline : 0;
            s.label.glyphs.push_back(q);
            x += advance;
        }
        return s;
    };
    auto drawInto = [&](Rasterizer& r, const Scene& s) {
        r.setGlyphCache(s.font);
        r.begin(s.width, 64);
        r.setWindow(s.window.x0, s.window.y0, s.window.x1, s.window.y1);
        r.draw(CameraView::screenPixels(s.width, 64), std::vector<const DrawItem*>{&under, &s.label});
        return r.image().rgba;
    };
    auto fresh = [&](const Scene& s) {
        Rasterizer r;
        return drawInto(r, s);
    };
    auto moved = [](Scene& s, Vec3 by) {
        for (GlyphQuad& q : s.label.glyphs)
            for (Vec3& c : q.corners) c = c + by;
    };
    struct Change {
        const char* name;
        std::function<void(Scene&)> make;
        bool showsChanged;        // its pixels differ from the label's before it
        bool kept = true;         // drawn again from what its draw kept: not the boxes of no font (too many quads)
        bool keptServes = false;  // what the label's draw in the whole frame kept serves the change
    };
    Rasterizer kept;
    const std::vector<Change> changes{
        {"text", [](Scene& s) { s.label.glyphs[5].codePoint = U'會'; }, true},
        {"size",
         [](Scene& s) {
             for (GlyphQuad& q : s.label.glyphs) q.corners[1].y += 2, q.corners[2].y += 2, q.size = 22;
         },
         true},
        {"face colour",
         [](Scene& s) {
             s.label.glyphs[0].color = {30, 200, 90, 170};
         },
         true},
        {"outline colour",
         [](Scene& s) {
             s.label.effectColor = {200, 30, 60, 255};
         },
         true},
        {"effect", [](Scene& s) { s.label.effect = LabelEffect::Shadow; }, true},
        {"place, whole pixels",
         [&](Scene& s) {
             moved(s, {3, 0, 0});
         },
         true},
        {"place, a fraction",
         [&](Scene& s) {
             moved(s, {0.37f, 0.21f, 0});
         },
         true},
        {"clip", [](Scene& s) { s.label.clips[0].region = Rect(20.5f, 6.25f, 100.0f, 50.5f); }, true},
        {"soft edge",
         [](Scene& s) {
             s.label.clips[0].softness = {3, 3};
         },
         true},
        {"view", [](Scene& s) { s.width = 176; }, false},
        {"window",
         [](Scene& s) {
             s.window = {30, 10, 90, 40};
         },
         true, true, true},
        // Drawn first in one window, where the glyphs that cannot reach it are passed over.
        {"text, one window then another",
         [&](Scene& s) {
             s.label.glyphs[5].codePoint = U'會';
             s.window = {30, 10, 90, 40};
             drawInto(kept, s);
             s.window = {60, 0, 150, 64};
         },
         true},
        {"glyph page", [&](Scene&) { font->find(U'鑫', 23, 23, 0); }, false},
        {"font", [&](Scene& s) { s.font = std::make_shared<GlyphCache>(shared->fontFile()); }, false},
        {"no font", [](Scene& s) { s.font = std::make_shared<GlyphCache>(std::string()); }, true, false},
    };
    const std::vector<std::uint8_t> before = fresh(base());
    for (const Change& c : changes) {
        Scene scene = base();
        EXPECT_EQ(drawInto(kept, scene), before) << c.name << ": the label as it was";
        const std::uint64_t drawnAgain = kept.keptGlyphDraws();
        EXPECT_EQ(drawInto(kept, scene), before) << c.name << ": the label as it was, drawn again";
        EXPECT_EQ(kept.keptGlyphDraws(), drawnAgain + 1) << c.name << ": the label as it was, drawn again";
        c.make(scene);
        const std::vector<std::uint8_t> after = fresh(scene);
        if (c.showsChanged) {
            EXPECT_NE(after, before) << c.name;
        }
        EXPECT_EQ(drawInto(kept, scene), after) << c.name << ": changed";
        EXPECT_EQ(kept.keptGlyphDraws(), drawnAgain + (c.keptServes ? 2 : 1)) << c.name << ": changed";
        EXPECT_EQ(drawInto(kept, scene), after) << c.name << ": changed, drawn again";
        EXPECT_EQ(kept.keptGlyphDraws(), drawnAgain + (c.keptServes ? 3
                                                       : c.kept     ? 2
                                                                    : 1))
            << c.name << ": changed, drawn again";
    }
}

}  // namespace engine::render
