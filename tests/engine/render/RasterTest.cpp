#include "engine/render/Font.h"
#include "engine/render/QuadItem.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
namespace {

// Frames here are small, and their world units are pixels (origin bottom-left), so every expectation is exact.
constexpr int kSide = 8;

Color32 rasterPixel(const Image& img, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(img.height - 1 - y) * static_cast<std::size_t>(img.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

int countPixels(const Image& img, Color32 c) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += rasterPixel(img, x, y) == c;
    return n;
}

using test_items::quad;

ClipRect clip(Rect region, Vec2 softness = {}) {
    ClipRect c;
    c.region = region;
    c.softness = softness;
    return c;
}

std::shared_ptr<Texture2D> texture(int w, int h, TextureFormat format, std::vector<std::uint8_t> bytes) {
    auto t = Texture2D::create(w, h, static_cast<int>(format), false);
    t->loadRawData(bytes.data(), bytes.size());
    return t;
}

[[maybe_unused]] std::string ascii(const Image& img) {
    std::string out;
    for (int y = img.height - 1; y >= 0; --y) {
        for (int x = 0; x < img.width; ++x) {
            const Color32 c = rasterPixel(img, x, y);
            out += c == Color32{0, 0, 0, 255} ? '.' : c.r > 128 && c.g < 128 ? 'R' : c.g > 128 && c.r < 128 ? 'G' : '#';
        }
        out += '\n';
    }
    return out;
}

Image render(const std::vector<DrawItem>& items, int w = kSide, int h = kSide,
             const std::shared_ptr<GlyphCache>& glyphs = nullptr) {
    return test_items::renderItems(items, w, h, glyphs);
}

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

struct Probe {
    int x, y;
    Color32 expected;
};

struct PixelCase {
    const char* name;
    std::function<std::vector<DrawItem>()> items;
    std::vector<Probe> probes;
};

TEST(RasterTest, PixelsOfSmallFrames) {
    static const auto rgb24 = texture(2, 1, TextureFormat::RGB24, {10, 20, 30, 40, 50, 60});
    static const auto bgra = texture(1, 1, TextureFormat::BGRA32, {30, 20, 10, 255});
    static const auto argb = texture(1, 1, TextureFormat::ARGB32, {255, 10, 20, 30});
    static const auto rgb565 = texture(1, 1, TextureFormat::RGB565, {0x00, 0xF8});      // red
    static const auto argb4444 = texture(1, 1, TextureFormat::ARGB4444, {0x0F, 0xF0});  // a = 15, b = 15: blue
    static const auto alpha8 = texture(1, 1, TextureFormat::Alpha8, {128});
    static const auto dxt1 = texture(4, 4, TextureFormat::DXT1, std::vector<std::uint8_t>(8, 0));
    static const auto tinted = texture(1, 1, TextureFormat::RGBA32, {200, 100, 50, 255});
    // A 3x3 picture with a red border and a green centre, for slicing.
    static const auto frame = [] {
        std::vector<std::uint8_t> b;
        for (int i = 0; i < 9; ++i) {
            const bool centre = i == 4;
            b.insert(b.end(), {std::uint8_t(centre ? 0 : 255), std::uint8_t(centre ? 255 : 0), 0, 255});
        }
        return texture(3, 3, TextureFormat::RGBA32, b);
    }();
    static const auto mask = texture(1, 1, TextureFormat::Alpha8, {0});

    const std::vector<PixelCase> cases = {
        {"an opaque quad covers exactly the pixels whose centres it holds",
         [] { return std::vector{quad(2, 2, 5, 4, kRed)}; },
         {{2, 2, kRed}, {4, 3, kRed}, {5, 2, kBlack}, {2, 4, kBlack}, {1, 2, kBlack}, {2, 1, kBlack}}},
        {"half alpha blends halfway over what is below",
         [] {
             return std::vector{quad(0, 0, 8, 8, kWhite), quad(0, 0, 4, 8, {255, 0, 0, 128})};
         },
         {{0, 0, {255, 127, 127, 255}}, {4, 0, kWhite}}},
        {"the vertex colour tints the texture",
         [] {
             return std::vector{quad(0, 0, 8, 8, {128, 255, 0, 255}, tinted.get())};
         },
         {{3, 3, {100, 100, 0, 255}}}},
        {"later items draw over earlier ones",
         [] {
             return std::vector{quad(0, 0, 8, 8, kRed), quad(2, 2, 6, 6, kGreen)};
         },
         {{1, 1, kRed}, {2, 2, kGreen}, {5, 5, kGreen}, {6, 6, kRed}}},
        {"a hard clip keeps the region only",
         [] {
             auto q = quad(0, 0, 8, 8, kRed);
             q.clips[0] = clip({2, 3, 4, 2});
             q.clipCount = 1;
             return std::vector{q};
         },
         {{2, 3, kRed}, {5, 4, kRed}, {1, 3, kBlack}, {6, 3, kBlack}, {2, 2, kBlack}, {2, 5, kBlack}}},
        {"a soft clip fades linearly across its band",
         [] {
             auto q = quad(0, 0, 8, 8, kWhite);
             q.clips[0] = clip({0, 0, 8, 8}, {4, 0});
             q.clipCount = 1;
             return std::vector{q};
         },
         // Pixel centres 0.5, 2.5 and 3.5 from the nearer edge: 1/8, 5/8 and 7/8 of the way in.
         {{0, 4, {32, 32, 32, 255}},
          {2, 4, {159, 159, 159, 255}},
          {3, 4, {223, 223, 223, 255}},
          {7, 4, {32, 32, 32, 255}}}},
        {"nested clips: the item is clipped by every panel above it",
         [] {
             auto q = quad(0, 0, 8, 8, kRed);
             q.clips[0] = clip({0, 0, 4, 8});
             q.clips[1] = clip({2, 0, 6, 8});
             q.clipCount = 2;
             return std::vector{q};
         },
         {{1, 0, kBlack}, {2, 0, kRed}, {3, 0, kRed}, {4, 0, kBlack}}},
        {"a clip region is taken in its panel's space",
         [] {
             auto q = quad(0, 0, 8, 8, kRed);
             // The panel sits at (4, 4): its region around its own origin covers the frame's centre.
             q.clips[0] = clip({-1, -1, 2, 2});
             q.clips[0].worldToPanel = Mat4::translation({-4, -4, 0});
             q.clipCount = 1;
             return std::vector{q};
         },
         {{3, 3, kRed}, {4, 4, kRed}, {2, 3, kBlack}, {5, 4, kBlack}}},
        {"texture formats: RGB24, BGRA32, ARGB32, RGB565, ARGB4444",
         [] {
             return std::vector{quad(0, 0, 2, 1, kWhite, rgb24.get()), quad(2, 0, 3, 1, kWhite, bgra.get()),
                                quad(3, 0, 4, 1, kWhite, argb.get()), quad(4, 0, 5, 1, kWhite, rgb565.get()),
                                quad(5, 0, 6, 1, kWhite, argb4444.get())};
         },
         {{0, 0, {10, 20, 30, 255}},
          {1, 0, {40, 50, 60, 255}},
          {2, 0, {10, 20, 30, 255}},
          {3, 0, {10, 20, 30, 255}},
          {4, 0, {255, 0, 0, 255}},
          {5, 0, {0, 0, 255, 255}}}},
        {"an Alpha8 texture is white with its alpha; block formats draw magenta",
         [] {
             return std::vector{quad(0, 0, 1, 1, kWhite, alpha8.get()), quad(1, 0, 2, 1, kWhite, dxt1.get())};
         },
         {{0, 0, {128, 128, 128, 255}}, {1, 0, {255, 0, 255, 255}}}},
        {"the alpha texture of the combine mode decides coverage",
         [] {
             auto q = quad(0, 0, 8, 8, kWhite, tinted.get());
             q.alphaTexture = mask.get();
             return std::vector{q};
         },
         {{4, 4, kBlack}}},
        {"additive blending adds and saturates",
         [] {
             auto a = quad(0, 0, 8, 8, {200, 10, 0, 255});
             auto b = quad(0, 0, 8, 8, {100, 10, 0, 128});
             b.blend = BlendMode::Additive;
             return std::vector{a, b};
         },
         {{0, 0, {250, 15, 0, 255}}}},
        {"sliced geometry: the border keeps its width, the centre stretches",
         [] {
             // Nine quads over an 8x8 frame: one-pixel borders, picture thirds as UVs.
             std::vector<DrawItem> out;
             const float xs[] = {0, 1, 7, 8};
             const float us[] = {0, 1.0f / 3, 2.0f / 3, 1};
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 3; ++j)
                     out.push_back(quad(xs[i], xs[j], xs[i + 1], xs[j + 1], kWhite, frame.get(),
                                        Rect::minMaxRect(us[i], us[j], us[i + 1], us[j + 1])));
             return out;
         },
         {{0, 0, kRed}, {0, 4, kRed}, {7, 7, kRed}, {1, 1, kGreen}, {6, 6, kGreen}, {4, 0, kRed}}},
        {"a filled sprite as its triangles: a radial half cut along the diagonal",
         [] {
             DrawItem fan;
             fan.vertices = {{{0, 0, 0}, {}, kRed}, {{8, 0, 0}, {}, kRed}, {{0, 8, 0}, {}, kRed}};
             return std::vector{fan};
         },
         {{0, 0, kRed}, {6, 0, kRed}, {0, 6, kRed}, {3, 3, kRed}, {4, 4, kBlack}, {7, 7, kBlack}}},
        {"a line one pixel wide covers one row",
         [] {
             DrawItem line;
             line.kind = DrawKind::Lines;
             line.vertices = {{{1, 4, 0}, {}, kGreen}, {{7, 4, 0}, {}, kGreen}};
             return std::vector{line};
         },
         {{1, 4, kGreen}, {6, 4, kGreen}, {1, 3, kBlack}, {0, 4, kBlack}, {7, 4, kBlack}}},
    };
    for (const PixelCase& c : cases) {
        const Image img = render(c.items());
        for (const Probe& p : c.probes)
            EXPECT_EQ(rasterPixel(img, p.x, p.y), p.expected) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(RasterTest, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    // Additive quarter-intensity triangles: a pixel covered twice would show 128.
    const Color32 quarter{64, 64, 64, 255};
    struct Mesh {
        const char* name;
        std::vector<Vec3> corners;  // a quad split along its 0-2 diagonal
    };
    const Mesh meshes[] = {
        {"axis-aligned square", {{0, 0, 0}, {0, 8, 0}, {8, 8, 0}, {8, 0, 0}}},
        {"quad with fractional corners", {{0.3f, 0.7f, 0}, {1.1f, 7.6f, 0}, {7.9f, 7.2f, 0}, {6.6f, 0.2f, 0}}},
        {"diamond", {{4, 0, 0}, {0, 4, 0}, {4, 8, 0}, {8, 4, 0}}},
    };
    for (const Mesh& m : meshes) {
        DrawItem item;
        item.blend = BlendMode::Additive;
        for (const Vec3& p : m.corners) item.vertices.push_back({p, {}, quarter});
        item.indices = {0, 1, 2, 2, 3, 0};
        const Image img = render({item});
        EXPECT_EQ(countPixels(img, {128, 128, 128, 255}), 0) << m.name;
        // The whole-pixel square is the one case whose covered count is known: all 64.
        if (m.corners[1].y == 8) {
            EXPECT_EQ(countPixels(img, quarter), 64) << m.name;
        }
    }
}

TEST(RasterTest, PositionsFarPastTheIntRangeDrawAsTheirEdgeWould) {
    // A layout's huge scale or offset reaches the rasteriser as huge screen and texture positions: each is held at
    // a limit far outside the frame, so what covers the frame still fills it, and nothing is read outside a texture.
    constexpr float kFar = 1e20f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    static const auto red2x2 =
        texture(2, 2, TextureFormat::RGBA32, {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255});
    auto bigTriangle = [&](BlendMode blend) {
        DrawItem item;
        item.blend = blend;
        item.vertices = {{{-kFar, -kFar, 0}, {}, kRed}, {{kFar, -kFar, 0}, {}, kRed}, {{0, kFar, 0}, {}, kRed}};
        return item;
    };
    struct Case {
        const char* name;
        std::function<std::vector<DrawItem>()> items;
        Color32 color;
        int count;
    };
    const Case cases[] = {
        {"a rectangle far past every side", [&] { return std::vector{quad(-kFar, -kFar, kFar, kFar, kRed)}; }, kRed,
         64},
        {"a triangle far past every side", [&] { return std::vector{bigTriangle(BlendMode::Alpha)}; }, kRed, 64},
        {"a shaded triangle far past every side", [&] { return std::vector{bigTriangle(BlendMode::Additive)}; }, kRed,
         64},
        {"a rectangle whose far side is NaN", [&] { return std::vector{quad(0, 0, nan, 8, kRed)}; }, kBlack, 64},
        {"texture coordinates far past a repeating texture",
         [&] {
             return std::vector{quad(0, 0, 8, 8, kWhite, red2x2.get(), {0, 0, kFar, kFar})};
         },
         kRed, 64},
    };
    for (const Case& c : cases) EXPECT_EQ(countPixels(render(c.items()), c.color), c.count) << c.name;
}

TEST(RasterTest, ACameraDrawsOnlyInsideItsPixelRect) {
    Rasterizer r;
    r.begin(kSide, kSide);
    CameraView left = CameraView::screenPixels(kSide, kSide);
    left.pixelRect = {0, 0, 4, 8};
    left.worldToCamera = Mat4::translation({-2, -4, 0});  // the viewport's centre is world (2, 4)
    left.orthographicSize = 4;
    const DrawItem q = quad(0, 0, 8, 8, kRed);
    r.draw(left, q);
    EXPECT_EQ(rasterPixel(r.image(), 3, 3), kRed);
    EXPECT_EQ(rasterPixel(r.image(), 4, 3), kBlack);
    r.clear({4, 0, 4, 8}, kGreen);
    EXPECT_EQ(rasterPixel(r.image(), 4, 3), kGreen);
    EXPECT_EQ(rasterPixel(r.image(), 3, 3), kRed);
}

// Decoded pictures are kept from frame to frame by the texture's revision: bytes handed over again are drawn
// anew in the next frame, converted formats included, and a wrap mode changed in between is followed.
TEST(RasterTest, ATextureDecodedInOneFrameIsDrawnAnewOnceItsBytesChange) {
    const std::vector<std::uint8_t> red = {255, 0, 0, 255, 0, 0}, green = {0, 255, 0, 0, 255, 0};
    const auto rgb = texture(2, 1, TextureFormat::RGB24, red);
    Rasterizer r;
    const CameraView view = CameraView::screenPixels(kSide, kSide);
    const DrawItem q = quad(0, 0, 8, 8, kWhite, rgb.get());
    r.begin(kSide, kSide);
    r.draw(view, q);
    EXPECT_EQ(rasterPixel(r.image(), 1, 1), kRed);
    EXPECT_EQ(r.decodedTextureCount(), 1u);
    rgb->loadRawData(green.data(), green.size());
    r.resume(kSide, kSide);
    EXPECT_EQ(r.decodedTextureCount(), 0u);
    r.draw(view, q);
    EXPECT_EQ(rasterPixel(r.image(), 1, 1), kGreen);

    // Two texels across a quad twice as wide: clamped, the right half holds the last texel; repeated, it starts over.
    const auto pair = texture(2, 1, TextureFormat::RGBA32, {255, 0, 0, 255, 0, 255, 0, 255});
    pair->setWrapMode(TextureWrapMode::Clamp);
    const DrawItem wide = quad(0, 0, 8, 8, kWhite, pair.get(), {0, 0, 2, 1});
    r.begin(kSide, kSide);
    r.draw(view, wide);
    EXPECT_EQ(rasterPixel(r.image(), 5, 1), kGreen) << "clamped";
    pair->setWrapMode(TextureWrapMode::Repeat);
    r.begin(kSide, kSide);
    r.draw(view, wide);
    EXPECT_EQ(rasterPixel(r.image(), 5, 1), kRed) << "repeated";
}

// A decoded picture stays however many frames it goes undrawn while its texture lives unchanged, and is let go in
// the frame after its texture is gone or its bytes are handed over again.
TEST(RasterTest, ADecodedTextureIsKeptWhileItsTextureLivesUnchanged) {
    auto kept = texture(2, 1, TextureFormat::RGB24, {255, 0, 0, 255, 0, 0});
    auto gone = texture(2, 1, TextureFormat::RGBA32, {0, 255, 0, 255, 0, 255, 0, 255});
    Rasterizer r;
    const CameraView view = CameraView::screenPixels(kSide, kSide);
    r.begin(kSide, kSide);
    r.draw(view, quad(0, 0, 4, 8, kWhite, kept.get()));
    r.draw(view, quad(4, 0, 8, 8, kWhite, gone.get()));
    for (int frame = 0; frame < 200; ++frame) r.resume(kSide, kSide);
    EXPECT_EQ(r.keptTextureCount(), 2u) << "undrawn for 200 frames";
    gone.reset();
    r.resume(kSide, kSide);
    EXPECT_EQ(r.keptTextureCount(), 1u) << "a texture gone";
    kept->apply();
    r.resume(kSide, kSide);
    EXPECT_EQ(r.keptTextureCount(), 0u) << "bytes handed over again";
    r.draw(view, quad(0, 0, 8, 8, kWhite, kept.get()));
    EXPECT_EQ(rasterPixel(r.image(), 1, 1), kRed);
}

GlyphQuad glyph(char32_t cp, float x, float y, float advance, float size, Color32 color, std::uint8_t flags = 0) {
    GlyphQuad g;
    g.codePoint = cp;
    g.corners = {Vec3{x, y, 0}, Vec3{x, y + size, 0}, Vec3{x + advance, y + size, 0}, Vec3{x + advance, y, 0}};
    g.size = size;
    g.color = color;
    g.flags = flags;
    return g;
}

struct InkBox {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1, count = 0;
};

InkBox ink(const Image& img, Color32 background = kBlack) {
    InkBox b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (rasterPixel(img, x, y) != background) {
                b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
                ++b.count;
            }
    return b;
}

TEST(RasterTest, GlyphsOfTheSystemFontStandInTheirBoxes) {
    auto cache = GlyphCache::shared();
    if (!cache->hasFace()) GTEST_SKIP() << "no CJK font installed (scripts/setup installs one)";
    // Boxes of the metric rule at size 24, bottom-left at (4, 4): each the font's own advance wide.
    const float baseline = 4.0f + cache->baselineShare() * 24.0f;
    struct Case {
        char32_t cp;
        bool descends;
    };
    const Case cases[] = {{U'中', false}, {U'字', false}, {U'A', false}, {U'g', true}, {U'あ', false}, {U'i', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.cp));
        const float advance = static_cast<float>(cache->advance64(c.cp, 24)) / 64.0f;
        ASSERT_GT(advance, 0.0f);
        DrawItem item;
        item.kind = DrawKind::Glyphs;
        item.glyphs = {glyph(c.cp, 4, 4, advance, 24, kWhite)};
        const InkBox b = ink(render({item}, 40, 40, cache));
        ASSERT_GT(b.count, 5);
        // Within its advance, side bearings kept.
        EXPECT_GE(b.minX, 4);
        EXPECT_LE(b.maxX, 4 + static_cast<int>(std::ceil(advance)) - 1);
        // Standing on the baseline, or hanging below it; never above the font's ascent.
        if (c.descends) {
            EXPECT_LT(b.minY, static_cast<int>(baseline) - 2);
        } else {
            EXPECT_GE(b.minY, static_cast<int>(baseline) - 2);
        }
        EXPECT_LE(b.maxY, 28 + 2);
    }
    // An ideograph spans most of its box, so a picture matches the layout's boxes.
    DrawItem wide;
    wide.kind = DrawKind::Glyphs;
    wide.glyphs = {glyph(U'国', 4, 4, 24, 24, kWhite)};
    const InkBox b = ink(render({wide}, 32, 32, cache));
    EXPECT_GE(b.maxX - b.minX + 1, 18);
    EXPECT_GE(b.maxY - b.minY + 1, 18);
    // A glyph in a box narrower than its advance (a fallback width) is narrowed into it.
    DrawItem narrow;
    narrow.kind = DrawKind::Glyphs;
    narrow.glyphs = {glyph(U'M', 4, 4, 12, 24, kWhite)};
    const InkBox m = ink(render({narrow}, 32, 32, cache));
    EXPECT_GE(m.minX, 4);
    EXPECT_LE(m.maxX, 15);

    // Cached after first use: drawing the same text again renders nothing new.
    const std::size_t before = cache->renderedCount();
    render({wide}, 32, 32, cache);
    EXPECT_EQ(cache->renderedCount(), before);
}

// A thin glyph's stem is one or two texels wide at a small size: every column of its bitmap reaches the screen
// wherever the glyph stands between pixels, so a small label keeps its l, i, I and 1.
TEST(RasterTest, ThinGlyphsKeepTheirStemsAtSmallSizesAndEveryOffset) {
    auto cache = GlyphCache::shared();
    if (!cache->hasFace()) GTEST_SKIP() << "no CJK font installed (scripts/setup installs one)";
    for (const char32_t cp : {U'l', U'i', U'I', U'1'})
        for (int size = 10; size <= 24; ++size)
            for (int step = 0; step < 8; ++step) {
                const float advance = static_cast<float>(cache->advance64(cp, size)) / 64.0f;
                DrawItem item;
                item.kind = DrawKind::Glyphs;
                item.glyphs = {
                    glyph(cp, 4.0f + static_cast<float>(step) / 8.0f, 4, advance, static_cast<float>(size), kWhite)};
                const Image img = render({item}, 40, 40, cache);
                int brightest = 0;
                for (int y = 0; y < img.height; ++y)
                    for (int x = 0; x < img.width; ++x) brightest = std::max<int>(brightest, rasterPixel(img, x, y).r);
                EXPECT_GE(brightest, 180) << "U+" << std::hex << static_cast<std::uint32_t>(cp) << std::dec
                                          << " at size " << size << ", " << step << "/8 px right";
            }
}

// A glyph page is written to while labels are drawn: a glyph cached in the middle of a frame, on a page already
// drawn from, is drawn from the page's new bytes, in that frame and the next, as a rasteriser that never saw the
// page before draws it.
TEST(RasterTest, AGlyphAddedToADrawnPageIsDrawnFromItsNewBytes) {
    auto cache = std::make_shared<GlyphCache>(GlyphCache::shared()->fontFile());
    if (!cache->hasFace()) GTEST_SKIP() << "no CJK font installed (scripts/setup installs one)";
    auto label = [](std::vector<GlyphQuad> glyphs) {
        DrawItem item;
        item.kind = DrawKind::Glyphs;
        item.glyphs = std::move(glyphs);
        return item;
    };
    const DrawItem first = label({glyph(U'A', 2, 2, 20, 24, kWhite)});
    const DrawItem added = label({glyph(U'国', 26, 2, 24, 24, kWhite)});
    const CameraView view = CameraView::screenPixels(56, 32);
    Rasterizer r;
    r.setGlyphCache(cache);
    r.begin(56, 32);
    r.draw(view, first);
    ASSERT_EQ(cache->pageCount(), 1u);
    const std::size_t before = cache->renderedCount();
    r.draw(view, added);  // onto the page just drawn from
    ASSERT_EQ(cache->renderedCount(), before + 1);
    ASSERT_EQ(cache->pageCount(), 1u);
    const Image thisFrame = r.image();
    r.begin(56, 32);
    r.draw(view, first);
    r.draw(view, added);
    const Image nextFrame = r.image();

    const Image fresh = render({first, added}, 56, 32, cache);
    EXPECT_GT(ink(fresh, kBlack).count, 40);
    EXPECT_EQ(thisFrame.rgba, fresh.rgba) << "in the frame the glyph was added";
    EXPECT_EQ(nextFrame.rgba, fresh.rgba) << "in the next frame";
}

// Within one frame (before the next frame's start lets a stale picture go), a converted texture whose bytes are
// handed over again is drawn from its new bytes, and one that dies with another made in its memory: the new one
// is decoded from its own bytes and size, not drawn from the dead one's picture.
TEST(RasterTest, ATextureChangedOrMadeAgainWithinAFrameIsDecodedAfresh) {
    const CameraView view = CameraView::screenPixels(kSide, kSide);
    Rasterizer r;
    r.begin(kSide, kSide);
    auto dead = texture(2, 1, TextureFormat::RGB24, {0, 255, 0, 0, 255, 0});
    const Texture2D* address = dead.get();
    r.draw(view, quad(0, 0, 8, 8, kWhite, address));
    ASSERT_EQ(rasterPixel(r.image(), 1, 1), kGreen);
    const std::vector<std::uint8_t> red = {255, 0, 0, 255, 0, 0};
    dead->loadRawData(red.data(), red.size());
    r.draw(view, quad(0, 0, 8, 8, kWhite, address));
    EXPECT_EQ(rasterPixel(r.image(), 1, 1), kRed) << "new bytes";
    dead.reset();
    // The allocator hands the freed memory back for an object of the same size, most often at once.
    std::vector<std::shared_ptr<Texture2D>> others;
    std::shared_ptr<Texture2D> reborn;
    for (int attempt = 0; attempt < 64 && !reborn; ++attempt) {
        auto t = texture(1, 2, TextureFormat::RGB24, {255, 255, 255, 255, 255, 255});
        if (t.get() == address) {
            reborn = std::move(t);
        } else {
            others.push_back(std::move(t));
        }
    }
    if (!reborn) GTEST_SKIP() << "no texture was made in the dead one's memory";
    r.draw(view, quad(0, 0, 8, 8, kWhite, reborn.get()));
    EXPECT_EQ(rasterPixel(r.image(), 1, 1), kWhite) << "made again";
    EXPECT_EQ(r.keptTextureCount(), 1u);
}

// Many glyphs cached: the table they are kept in grows, and every glyph cached before is still found as it was
// (not rendered again, on the same page at the same place).
TEST(RasterTest, GlyphsCachedBeforeTheCacheGrowsAreFoundAsTheyWere) {
    auto cache = std::make_shared<GlyphCache>(GlyphCache::shared()->fontFile());
    if (!cache->hasFace()) GTEST_SKIP() << "no CJK font installed (scripts/setup installs one)";
    struct Found {
        char32_t cp;
        int w, h;
        GlyphImage image;
    };
    std::vector<Found> found;
    for (int h = 6; h < 12; ++h)
        for (int w = 4; w < 12; ++w)
            for (char32_t cp = U'0'; cp <= U'z'; ++cp) {
                const GlyphImage* image = cache->find(cp, w, h, 0);
                ASSERT_NE(image, nullptr);
                found.push_back({cp, w, h, *image});
            }
    ASSERT_GT(found.size(), 2048u);  // past the first size of the table, half full
    const std::size_t rendered = cache->renderedCount();
    for (const Found& f : found) {
        const GlyphImage* again = cache->find(f.cp, f.w, f.h, 0);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->page, f.image.page);
        EXPECT_EQ(again->uv.xMin(), f.image.uv.xMin());
        EXPECT_EQ(again->uv.yMin(), f.image.uv.yMin());
        EXPECT_EQ(again->box.width, f.image.box.width);
    }
    EXPECT_EQ(cache->renderedCount(), rendered);
}

TEST(RasterTest, LabelEffectsAndLines) {
    // Without a font every glyph is an outlined box; that is enough to see where effects and lines go.
    auto item = [](LabelEffect effect, std::uint8_t flags) {
        DrawItem i;
        i.kind = DrawKind::Glyphs;
        i.effect = effect;
        i.effectColor = kGreen;
        i.effectDistance = {2, 2};
        i.glyphs = {glyph(U'X', 8, 8, 16, 16, kRed, flags)};
        return i;
    };
    struct Case {
        const char* name;
        LabelEffect effect;
        std::uint8_t flags;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // The box outline runs one pixel inside 10% and 90% of the width (x = 9.6 and 22.4: pixels 10 and 21)
        // and of 5% to 85% of the height (pixels 9 to 21).
        {"plain box",
         LabelEffect::None,
         0,
         {{10, 12, kRed}, {21, 12, kRed}, {10, 21, kRed}, {11, 12, kBlack}, {9, 12, kBlack}}},
        {"shadow right and down", LabelEffect::Shadow, 0, {{12, 10, kGreen}, {10, 12, kRed}, {8, 12, kBlack}}},
        {"outline on both sides", LabelEffect::Outline, 0, {{12, 10, kGreen}, {8, 14, kGreen}, {10, 12, kRed}}},
        {"underline along the bottom",
         LabelEffect::None,
         GlyphQuad::Underline,
         {{8, 9, kRed}, {23, 9, kRed}, {8, 12, kBlack}}},
        {"strike through the middle",
         LabelEffect::None,
         GlyphQuad::Strike,
         {{8, 15, kRed}, {23, 15, kRed}, {8, 12, kBlack}}},
    };
    for (const Case& c : cases) {
        const Image img = render({item(c.effect, c.flags)}, 32, 32, nullptr);
        for (const Probe& p : c.probes)
            EXPECT_EQ(rasterPixel(img, p.x, p.y), p.expected) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(RasterTest, CaptureKeepsTheLastFrameAndWritesAPng) {
    CaptureBackend capture;
    EXPECT_EQ(capture.lastFrame(), nullptr);
    capture.beginFrame({4, 2, 1});
    CameraView view = CameraView::screenPixels(4, 2);
    view.clear = ClearMode::SolidColor;
    view.background = Color(0, 0, 1, 1);
    const DrawItem q = quad(0, 0, 1, 1, kRed);
    const DrawItem* list[] = {&q};
    capture.drawList(view, list);
    capture.endFrame();
    ASSERT_NE(capture.lastFrame(), nullptr);
    EXPECT_EQ(rasterPixel(*capture.lastFrame(), 0, 0), kRed);
    EXPECT_EQ(rasterPixel(*capture.lastFrame(), 3, 1), (Color32{0, 0, 255, 255}));
    const codec::Bytes png = capture.rasterizer().encodePng();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG", 4), 0);
}

}  // namespace
}  // namespace engine::render

namespace engine::render {
namespace {

// The eight-pixel blend must give exactly the pixels of the four-pixel one: stretched, one-to-one, shrunk (by up
// to three texels a pixel, as icons are drawn, with a few pixels past the last eight) and mirrored spans, tinted or
// not, of RGBA32 and Alpha8 textures whose texels run from clear through half to opaque, over a backdrop, up to the
// last texel of the row.
TEST(RasterTest, WideSpansGiveThePixelsOfNarrowOnes) {
    std::vector<std::uint8_t> rgba, alpha;
    constexpr int kTexW = 37;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < kTexW; ++x) {
            const auto a = static_cast<std::uint8_t>(x % 5 == 0 ? 0 : x % 7 == 0 ? 255 : (x * 53 + y * 31) % 256);
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(200 - x),
                                     static_cast<std::uint8_t>(y * 90), a});
            alpha.push_back(a);
        }
    const auto colour = texture(kTexW, 3, TextureFormat::RGBA32, rgba);
    const auto mask = texture(kTexW, 3, TextureFormat::Alpha8, alpha);
    struct Case {
        const char* name;
        float x0, x1;  // on a 160-pixel row
        Rect uv;
        Color32 tint;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"stretched",          3,   157, {0, 0, 1, 1},        kWhite},
        {"stretched, tinted",  3,   157, {0, 0, 1, 1},        {200, 120, 255, 180}},
        {"one to one",         10,  47,  {0, 0, 1, 1},        kWhite},
        {"one to one, tinted", 10,  47,  {0, 0, 1, 1},        {90, 255, 40, 255}},
        {"shrunk",             5,   19,  {0, 0, 1, 1},        kWhite},
        {"shrunk by three",    4,   16,  {0, 0, 1, 1},        kWhite},
        {"shrunk, tinted",     4,   16,  {0, 0, 1, 1},        {200, 120, 255, 180}},
        {"mirrored",           2,   150, {1, 0, -1, 1},       kWhite},
        {"row's last texels",  1,   159, {0.7f, 0, 0.3f, 1},  kWhite},
    };
    // clang-format on
    for (const Case& c : cases)
        for (const Texture2D* tex : {colour.get(), mask.get()}) {
            const std::vector<DrawItem> items{quad(0, 0, 160, 6, {30, 60, 90, 255}),
                                              quad(c.x0, 0, c.x1, 6, c.tint, tex, c.uv)};
            setWideSpans(false);
            const Image narrow = render(items, 160, 6);
            setWideSpans(true);
            const Image wide = render(items, 160, 6);
            EXPECT_EQ(wide.rgba, narrow.rgba) << c.name << (tex == mask.get() ? ", alpha" : ", colour");
        }
}

// The eight-pixel tinted blends (alpha alone for a white tint or an Alpha8 texture, every channel otherwise) give
// exactly the pixels of the pixel-by-pixel path at the edges of their arithmetic: texel alpha and colour at 0, 1,
// half and 255, tints clear, opaque and in between, over black, white and mid-grey, in a plain quad and in one under
// a soft clip it lies clear of.
TEST(RasterTest, TintedWideBlendsGiveThePixelsOfThePixelPath) {
    const std::vector<std::uint8_t> edges{0, 1, 127, 128, 254, 255};
    std::vector<std::uint8_t> rgba, alpha;
    for (const std::uint8_t c : edges)
        for (const std::uint8_t a : edges) {
            rgba.insert(rgba.end(), {c, static_cast<std::uint8_t>(255 - c), c, a});
            alpha.push_back(a);
        }
    const int texW = static_cast<int>(alpha.size());
    const auto colour = texture(texW, 1, TextureFormat::RGBA32, rgba);
    const auto mask = texture(texW, 1, TextureFormat::Alpha8, alpha);
    const std::vector<Color32> tints{
        kWhite,         {255, 255, 255, 0}, {255, 255, 255, 1},   {255, 255, 255, 128}, {255, 255, 255, 254},
        {0, 0, 0, 255}, {0, 0, 0, 0},       {254, 255, 255, 255}, {255, 0, 128, 200},   {1, 2, 3, 254}};
    const float w = static_cast<float>(2 * texW + 4);
    for (const Color32 tint : tints)
        for (const Texture2D* tex : {colour.get(), mask.get()})
            for (const bool soft : {false, true}) {
                DrawItem top = quad(2, 0, 2 + static_cast<float>(texW), 6, tint, tex);
                DrawItem stretched = quad(2, 6, w - 2, 9, tint, tex);
                if (soft) {
                    top.clips[0] = clip({-50, -50, 200, 100}, {4, 4});
                    top.clipCount = 1;
                    stretched.clips[0] = top.clips[0];
                    stretched.clipCount = 1;
                }
                const std::vector<DrawItem> items{quad(0, 0, w, 3, {0, 0, 0, 255}),
                                                  quad(0, 3, w, 6, {255, 255, 255, 255}),
                                                  quad(0, 6, w, 9, {128, 128, 128, 255}), top, stretched};
                const int iw = static_cast<int>(w);
                setWideSpans(false);
                setSoftClipBands(false);
                const Image pixelPath = render(items, iw, 9);
                setWideSpans(true);
                setSoftClipBands(true);
                const Image wide = render(items, iw, 9);
                EXPECT_EQ(wide.rgba, pixelPath.rgba)
                    << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << "," << int(tint.a)
                    << (tex == mask.get() ? ", alpha" : ", colour") << (soft ? ", soft clip" : "");
            }
}

// A frame kept with alpha (a render texture's picture, premultiplied) laid over a backdrop gives what drawing the
// same items straight over that backdrop gives, to the rounding of the blends on the way, on every blend path: one
// colour, texels of every alpha tinted or not, Alpha8 texels, the eight-pixel path and the pixel one, a soft clip;
// and where nothing was drawn it stays clear.
TEST(RasterTest, AFrameKeepingAlphaLaidOverABackdropGivesTheItemsDrawnOverIt) {
    std::vector<std::uint8_t> rgba, alpha;
    constexpr int kTexW = 37;
    for (int x = 0; x < kTexW; ++x) {
        const auto a = static_cast<std::uint8_t>(x % 5 == 0 ? 0 : x % 7 == 0 ? 255 : (x * 53) % 256);
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(200 - x), 90, a});
        alpha.push_back(a);
    }
    const auto colour = texture(kTexW, 1, TextureFormat::RGBA32, rgba);
    const auto mask = texture(kTexW, 1, TextureFormat::Alpha8, alpha);
    constexpr int kW = 120, kH = 12;
    constexpr Color32 kBackdrop{128, 140, 30, 255};
    for (const bool wide : {false, true})
        for (const Color32 tint : {kWhite, Color32{255, 255, 255, 128}, Color32{200, 120, 255, 180}}) {
            DrawItem soft = quad(6, 8, 100, 12, tint, colour.get());
            soft.clips[0] = clip({0, 0, 90, 40}, {10, 0});
            soft.clipCount = 1;
            const std::vector<DrawItem> items{quad(4, 0, 110, 12, {200, 50, 50, 128}),
                                              quad(0, 0, 116, 4, tint, colour.get()),
                                              quad(10, 4, 104, 8, tint, mask.get()), soft};
            setWideSpans(wide);
            Rasterizer kept;
            kept.begin(kW, kH, true);
            Rasterizer over;
            over.begin(kW, kH);
            std::vector<const DrawItem*> list;
            for (const DrawItem& i : items) list.push_back(&i);
            kept.draw(CameraView::screenPixels(kW, kH), list);
            const DrawItem backdrop = quad(0, 0, kW, kH, kBackdrop);
            list.insert(list.begin(), &backdrop);
            over.draw(CameraView::screenPixels(kW, kH), list);
            setWideSpans(true);
            int worst = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const Color32 p = rasterPixel(kept.image(), x, y), d = rasterPixel(over.image(), x, y);
                    const int keep = 255 - p.a;
                    const int laid[3] = {p.r + (kBackdrop.r * keep + 127) / 255, p.g + (kBackdrop.g * keep + 127) / 255,
                                         p.b + (kBackdrop.b * keep + 127) / 255};
                    const int drawn[3] = {d.r, d.g, d.b};
                    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(laid[c] - drawn[c]));
                }
            EXPECT_LE(worst, 2) << (wide ? "wide" : "narrow") << ", tint alpha " << int(tint.a);
            EXPECT_EQ(rasterPixel(kept.image(), kW - 1, 6), (Color32{0, 0, 0, 0})) << "nothing drawn there";
        }
}

}  // namespace
}  // namespace engine::render
