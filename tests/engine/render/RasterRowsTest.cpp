#include "engine/render/QuadItem.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render {
namespace RasterRowsTest_cpp {

std::shared_ptr<Texture2D> texture(int w, int h, TextureFormat format, std::vector<std::uint8_t> bytes) {
    auto t = Texture2D::create(w, h, static_cast<int>(format), false);
    t->loadRawData(bytes.data(), bytes.size());
    return t;
}

// The same quad as two triangles that do not pair up as a rectangle, so that each is filled on its own.
DrawItem asTriangles(DrawItem item) {
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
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
