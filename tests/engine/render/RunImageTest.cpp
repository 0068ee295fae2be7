#include "QuadItem.h"
#include "engine/render/Font.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
namespace RunImageTest_cpp {

constexpr int kW = 200, kH = 64;

// A greeting's glyphs from (x, y) on, in a strip clipped as a card clips its running text.
DrawItem greeting(float x, float y, LabelEffect effect, Vec2 softness, Color32 face = {250, 210, 90, 255},
                  const char32_t* text = U"Hello AVE國字Ag中iyo, again") {
    DrawItem label;
    label.kind = DrawKind::Glyphs;
    label.effect = effect;
    label.effectColor = {20, 10, 60, 255};
    label.effectDistance = {1, 1};
    label.clipCount = 1;
    label.clips[0].region = Rect(20.0f, 8.0f, 150.0f, 44.0f);
    label.clips[0].softness = softness;
    for (int g = 0; text[g] != 0; ++g) {
        const float advance = text[g] < 0x100 ? 9.0f : 20.0f;
        GlyphQuad q;
        q.codePoint = text[g];
        q.corners = {Vec3{x, y, 0}, Vec3{x, y + 20, 0}, Vec3{x + advance, y + 20, 0}, Vec3{x + advance, y, 0}};
        q.size = 20;
        q.color = face;
        label.glyphs.push_back(q);
        x += advance;
    }
    return label;
}

// The label over a ramp, drawn by `r` inside a window of the frame.
const Image& drawn(Rasterizer& r, const DrawItem& label, const PixelRect& window = {0, 0, kW, kH}) {
    static const auto ramp = [] {
        std::vector<std::uint8_t> bytes;
        for (int x = 0; x < 64; ++x) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(x * 4), 40, 90, 255});
        auto t = Texture2D::create(64, 1, static_cast<int>(TextureFormat::RGBA32), false);
        t->loadRawData(bytes.data(), bytes.size());
        return t;
    }();
    const DrawItem under = test_items::quad(0, 0, kW, kH, {255, 255, 255, 255}, ramp.get());
    r.setGlyphCache(GlyphCache::shared());
    r.begin(kW, kH);
    r.setWindow(window.x0, window.y0, window.x1, window.y1);
    r.draw(CameraView::screenPixels(kW, kH), std::vector<const DrawItem*>{&under, &label});
    return r.image();
}

// The largest difference of a channel between two frames, inside a rectangle of them.
int largestChannelDifference(const Image& a, const Image& b, const PixelRect& inside = {0, 0, kW, kH}) {
    int most = 0;
    for (int j = inside.y0; j < inside.y1; ++j)
        for (int i = inside.x0 * 4; i < inside.x1 * 4; ++i) {
            const std::size_t k = static_cast<std::size_t>(kH - 1 - j) * kW * 4 + static_cast<std::size_t>(i);
            most = std::max(most, std::abs(a.rgba[k] - b.rgba[k]));
        }
    return most;
}

}  // namespace RunImageTest_cpp

// A running text drawn from its kept image lands on the whole pixel nearest its place and there gives the glyph
// path's pixels but for rounding, under hard and soft clips, in a window as on the whole frame. In a soft band the
// image fades as one picture, where the glyph path fades each effect copy on its own: there they differ more.
TEST(RunImageTest, ARunDrawnFromItsImageGivesTheGlyphPathsPixelsAtTheWholePixelNearest) {
    if (!GlyphCache::shared()->hasFace()) GTEST_SKIP() << "no CJK font installed (scripts/setup installs one)";
    struct Case {
        const char* name;
        LabelEffect effect;
        Vec2 softness;
        int tolerance;  // the image's premultiplied copies round apart from the glyph path's, a unit a blend
        PixelRect compared;
    };
    const Case cases[] = {
        {"outline, hard clip", LabelEffect::Outline, {0, 0}, 2, {0, 0, RunImageTest_cpp::kW, RunImageTest_cpp::kH}},
        {"outline8, hard clip", LabelEffect::Outline8, {0, 0}, 2, {0, 0, RunImageTest_cpp::kW, RunImageTest_cpp::kH}},
        {"shadow, hard clip", LabelEffect::Shadow, {0, 0}, 2, {0, 0, RunImageTest_cpp::kW, RunImageTest_cpp::kH}},
        {"no effect, soft clip", LabelEffect::None, {10, 4}, 1, {0, 0, RunImageTest_cpp::kW, RunImageTest_cpp::kH}},
        // Clear of the soft bands of the clip (20, 8)-(170, 52).
        {"outline, soft clip", LabelEffect::Outline, {10, 4}, 2, {30, 12, 160, 48}},
    };
    const auto owner = std::make_shared<const char>(0);
    for (const Case& c : cases) {
        Rasterizer runs, glyphs;
        for (int step = 0; step < 12; ++step) {
            // Left a little over a pixel and a quarter a frame, as a greeting runs.
            const float x = 60.0f - 1.37f * static_cast<float>(step), y = 18.3f;
            DrawItem run = RunImageTest_cpp::greeting(x, y, c.effect, c.softness);
            run.runOwner = owner;
            const DrawItem placed = RunImageTest_cpp::greeting(std::round(x), std::round(y), c.effect, c.softness);
            const Image& a = RunImageTest_cpp::drawn(runs, run);
            EXPECT_LE(
                RunImageTest_cpp::largestChannelDifference(a, RunImageTest_cpp::drawn(glyphs, placed), c.compared),
                c.tolerance)
                << c.name << ", step " << step;
            // A window of the frame gets exactly the whole frame's pixels there.
            Rasterizer windowed;
            const Image& w = RunImageTest_cpp::drawn(windowed, run, {37, 11, 121, 40});
            const Image whole = a;
            for (int j = 11; j < 40; ++j)
                for (int i = 37; i < 121; ++i)
                    ASSERT_EQ(
                        0,
                        std::memcmp(
                            &w.rgba[(static_cast<std::size_t>(RunImageTest_cpp::kH - 1 - j) * RunImageTest_cpp::kW +
                                     i) *
                                    4],
                            &whole.rgba[(static_cast<std::size_t>(RunImageTest_cpp::kH - 1 - j) * RunImageTest_cpp::kW +
                                         i) *
                                        4],
                            4))
                        << c.name << ", step " << step << " at " << i << "," << j;
        }
        // Composited once, for its first frame, and drawn from then on.
        EXPECT_EQ(runs.runsComposited(), 1u) << c.name;
        EXPECT_EQ(runs.runsDrawn(), 12u) << c.name;
        EXPECT_EQ(glyphs.runsDrawn(), 0u) << c.name;
    }
}

// The kept image follows what makes the run, goes with its label, and the images kept stay within their bound.
TEST(RunImageTest, KeptRunsFollowTheirTextAndLabelAndStayBounded) {
    if (!GlyphCache::shared()->hasFace()) GTEST_SKIP() << "no CJK font installed (scripts/setup installs one)";
    Rasterizer r;
    auto owner = std::make_shared<const char>(0);
    DrawItem run = RunImageTest_cpp::greeting(40.0f, 18.0f, LabelEffect::Outline, {10, 0});
    run.runOwner = owner;
    RunImageTest_cpp::drawn(r, run);
    RunImageTest_cpp::drawn(
        r, RunImageTest_cpp::greeting(33.6f, 18.0f, LabelEffect::Outline, {10, 0}));  // another label, glyph by glyph
    EXPECT_EQ(r.runsComposited(), 1u);
    EXPECT_EQ(r.keptRunCount(), 1u);

    // Another text, another colour: composited again in the same place, the old image let go.
    for (const auto& changed :
         {RunImageTest_cpp::greeting(40.0f, 18.0f, LabelEffect::Outline, {10, 0}, {250, 210, 90, 255}, U"Bye"),
          RunImageTest_cpp::greeting(40.0f, 18.0f, LabelEffect::Outline, {10, 0}, {90, 210, 250, 255}, U"Bye")}) {
        DrawItem next = changed;
        next.runOwner = owner;
        DrawItem placed = changed;
        Rasterizer reference;
        // The glyph path in the soft panel blends the outline's copies at once, a level or two from their composite.
        EXPECT_LE(RunImageTest_cpp::largestChannelDifference(RunImageTest_cpp::drawn(r, next),
                                                             RunImageTest_cpp::drawn(reference, placed)),
                  2);
    }
    EXPECT_EQ(r.runsComposited(), 3u);
    EXPECT_EQ(r.keptRunCount(), 1u);

    // The label gone, its image goes at the next frame's start.
    owner.reset();
    run.runOwner.reset();
    RunImageTest_cpp::drawn(r, run);
    EXPECT_EQ(r.keptRunCount(), 0u);

    // Many running labels: the ones drawn longest ago make room.
    std::vector<std::shared_ptr<const char>> owners;
    for (std::size_t k = 0; k < Rasterizer::kKeptRuns + 5; ++k) {
        owners.push_back(std::make_shared<const char>(0));
        DrawItem many = RunImageTest_cpp::greeting(40.0f - static_cast<float>(k), 18.0f, LabelEffect::Outline, {10, 0});
        many.runOwner = owners.back();
        RunImageTest_cpp::drawn(r, many);
        EXPECT_LE(r.keptRunCount(), Rasterizer::kKeptRuns);
        EXPECT_LE(r.keptRunPixels(), static_cast<std::int64_t>(Rasterizer::kKeptRuns) * Rasterizer::kKeptRunPixels);
    }
    EXPECT_EQ(r.keptRunCount(), Rasterizer::kKeptRuns);

    // A run too large to keep is drawn glyph by glyph, exactly.
    std::u32string longText(2000, U'国');
    DrawItem huge =
        RunImageTest_cpp::greeting(10.0f, 18.0f, LabelEffect::Outline, {10, 0}, {250, 210, 90, 255}, longText.c_str());
    const DrawItem plain = huge;
    huge.runOwner = owners.front();
    const std::uint64_t before = r.runsDrawn();
    Rasterizer reference;
    EXPECT_EQ(RunImageTest_cpp::drawn(r, huge).rgba, RunImageTest_cpp::drawn(reference, plain).rgba);
    EXPECT_EQ(r.runsDrawn(), before);
}

}  // namespace engine::render
