#include "engine/render/Damage.h"
#include "engine/render/Font.h"
#include "engine/render/QuadItem.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
namespace damage_test {

constexpr int kW = 61;
constexpr int kH = 47;

using test_items::quad;

// 16 x 16 texels of every alpha from 0 to 255 and colours running across.
std::shared_ptr<Texture2D> pattern() {
    auto t = Texture2D::create(16, 16, static_cast<int>(TextureFormat::RGBA32), false);
    std::vector<std::uint8_t> bytes(16 * 16 * 4);
    for (int i = 0; i < 256; ++i) {
        bytes[i * 4] = static_cast<std::uint8_t>(i * 7);
        bytes[i * 4 + 1] = static_cast<std::uint8_t>(255 - i);
        bytes[i * 4 + 2] = static_cast<std::uint8_t>(i * 13);
        bytes[i * 4 + 3] = static_cast<std::uint8_t>(i % 3 == 0 ? 255 : (i * 29) % 256);
    }
    t->loadRawData(bytes.data(), bytes.size());
    return t;
}

// Every way the rasteriser makes a span: stretched and tinted rectangles at fractional positions, turned
// triangles, colours per corner, hard and soft clips, additive blending, glyphs with an outline, and lines.
std::vector<DrawItem> everyKindOfSpan(const Texture2D* tex) {
    std::vector<DrawItem> items;
    items.push_back(quad(0.3f, 0.6f, 60.7f, 46.2f, {255, 255, 255, 255}, tex));
    items.push_back(quad(5.25f, 3.5f, 41.75f, 30.1f, {200, 120, 255, 180}, tex, {0.1f, 0.2f, 0.7f, 0.5f}));
    DrawItem turned = quad(0, 0, 1, 1, {255, 255, 255, 255}, tex);
    const Vec3 corners[] = {{9.3f, 2.1f, 0}, {3.7f, 38.4f, 0}, {50.2f, 44.9f, 0}, {57.1f, 7.6f, 0}};
    for (int k = 0; k < 4; ++k) turned.vertices[static_cast<std::size_t>(k)].pos = corners[k];
    turned.vertices[1].uv = {0.2f, 3.0f};  // repeats past the texture's edge
    turned.vertices[2].uv = {2.5f, 2.0f};
    items.push_back(turned);
    DrawItem shaded = quad(12.4f, 6.6f, 49.9f, 40.3f, {255, 255, 255, 255}, tex);
    shaded.vertices[0].color = {255, 0, 0, 255};
    shaded.vertices[2].color = {0, 80, 255, 120};
    shaded.clipCount = 1;
    shaded.clips[0].region = Rect{15.5f, 9.0f, 30.0f, 27.5f};
    shaded.clips[0].softness = {4.5f, 3.0f};
    items.push_back(shaded);
    DrawItem clipped = quad(2.2f, 20.3f, 58.9f, 27.7f, {90, 255, 90, 200});
    clipped.clipCount = 1;
    clipped.clips[0].region = Rect{10.5f, 0.0f, 33.0f, 47.0f};
    items.push_back(clipped);
    DrawItem glow = quad(20.5f, 14.5f, 44.5f, 37.5f, {255, 200, 40, 160}, tex);
    glow.blend = BlendMode::Additive;
    items.push_back(glow);
    DrawItem text;
    text.kind = DrawKind::Glyphs;
    text.effect = LabelEffect::Outline;
    text.effectColor = {0, 0, 0, 255};
    float x = 4.5f;
    for (char32_t c : U"Ab中g") {
        if (c == 0) break;
        GlyphQuad g;
        g.codePoint = c;
        g.size = 14;
        g.corners = {Vec3{x, 30.2f, 0}, Vec3{x, 44.2f, 0}, Vec3{x + 12, 44.2f, 0}, Vec3{x + 12, 30.2f, 0}};
        g.color = {255, 255, 255, 230};
        g.flags = c == U'g' ? GlyphQuad::Underline : 0;
        text.glyphs.push_back(g);
        x += 12;
    }
    items.push_back(text);
    DrawItem lines;
    lines.kind = DrawKind::Lines;
    lines.lineWidth = 2.5f;
    lines.vertices = {{{1.5f, 44.0f, 0}, {}, {255, 0, 255, 255}}, {{59.0f, 1.0f, 0}, {}, {0, 255, 255, 200}}};
    lines.indices = {0, 1};
    items.push_back(lines);
    return items;
}

std::vector<const DrawItem*> pointers(const std::vector<DrawItem>& items) {
    std::vector<const DrawItem*> out;
    for (const DrawItem& i : items) out.push_back(&i);
    return out;
}

// One frame of w x h pixels of the items, drawn in screen pixels by a tracked backend and one that redraws it whole.
struct TrackedAndWhole {
    int w, h;
    CaptureBackend tracked;
    CaptureBackend redrawn;

    TrackedAndWhole(int width, int height) : w(width), h(height) { redrawn.setDamageTracking(false); }
    void run(const std::vector<DrawItem>& items) {
        const CameraView view = CameraView::screenPixels(w, h);
        for (CaptureBackend* b : {&tracked, &redrawn}) {
            b->beginFrame({w, h, 1});
            b->drawList(view, pointers(items));
            b->endFrame();
        }
    }
};

// A window of the frame drawn over another picture gets exactly the pixels a draw of the whole frame gives,
// and nothing outside it changes: the start of every span, its texels and its shading do not depend on where
// the window cuts it.
TEST(DamageTest, AWindowGetsExactlyThePixelsOfTheWholeFrame) {
    const auto tex = pattern();
    std::vector<DrawItem> scene = everyKindOfSpan(tex.get());
    // A label beyond the frame's right edge whose shadow lies far off, inside it: the shadow is drawn in every
    // window it reaches, although the glyphs themselves reach none.
    DrawItem far;
    far.kind = DrawKind::Glyphs;
    far.effect = LabelEffect::Shadow;
    far.effectDistance = {-90.0f, 0.0f};
    far.effectColor = {200, 40, 40, 255};
    for (const char32_t c : {U'W', U'x'}) {
        GlyphQuad g;
        g.codePoint = c;
        g.size = 14;
        const float x = c == U'W' ? 100.0f : 112.0f;
        g.corners = {Vec3{x, 10.3f, 0}, Vec3{x, 24.3f, 0}, Vec3{x + 12, 24.3f, 0}, Vec3{x + 12, 10.3f, 0}};
        g.color = {255, 255, 255, 255};
        far.glyphs.push_back(g);
    }
    scene.push_back(far);
    const CameraView view = CameraView::screenPixels(kW, kH);
    Rasterizer whole;
    whole.begin(kW, kH);
    whole.draw(view, pointers(scene));
    const std::vector<DrawItem> other{quad(0, 0, kW, kH, {30, 60, 90, 255})};

    const PixelRect windows[] = {{0, 0, kW, kH},  {1, 1, 2, 2},     {7, 3, 30, 20}, {13, 0, 14, kH},
                                 {0, 17, kW, 18}, {20, 11, 61, 47}, {3, 5, 4, 6},   {29, 23, 33, 41}};
    for (const PixelRect& w : windows) {
        Rasterizer part;
        part.begin(kW, kH);
        part.draw(view, pointers(other));
        part.setWindow(w.x0, w.y0, w.x1, w.y1);
        part.clear(Rect{0, 0, kW, kH}, {0, 0, 0, 255});
        part.draw(view, pointers(scene));
        const auto* a = reinterpret_cast<const std::uint32_t*>(whole.image().rgba.data());
        const auto* b = reinterpret_cast<const std::uint32_t*>(part.image().rgba.data());
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::size_t i = static_cast<std::size_t>(kH - 1 - y) * kW + static_cast<std::size_t>(x);
                const bool inside = x >= w.x0 && x < w.x1 && y >= w.y0 && y < w.y1;
                const std::uint32_t want = inside ? a[i] : 0xFF5A3C1Eu;  // the other picture: r 30, g 60, b 90
                wrong += b[i] != want;
            }
        EXPECT_EQ(wrong, 0) << "window " << w.x0 << "," << w.y0 << " to " << w.x1 << "," << w.y1;
    }
}

TEST(DamageTest, MergedRectanglesCoverWhatWasAddedAndNeverOverlap) {
    struct Case {
        const char* name;
        std::vector<PixelRect> added;
        std::size_t atMost;
    };
    std::vector<PixelRect> scattered;
    for (int i = 0; i < 40; ++i)
        scattered.push_back({(i * 97) % 1200, (i * 53) % 700, (i * 97) % 1200 + 9, (i * 53) % 700 + 7});
    const Case cases[] = {
        {"nothing", {}, 0},
        {"one", {{10, 10, 20, 20}}, 1},
        {"far apart stay apart", {{0, 0, 8, 8}, {600, 400, 640, 420}}, 2},
        {"overlapping become one", {{0, 0, 100, 100}, {50, 50, 150, 150}}, 1},
        {"a chain of overlaps", {{0, 0, 100, 10}, {90, 0, 200, 10}, {190, 0, 300, 10}}, 1},
        {"inside another", {{0, 0, 300, 300}, {10, 10, 20, 20}}, 1},
        {"many scattered", scattered, DamageRegion::kMaxRects},
    };
    for (const Case& c : cases) {
        DamageRegion region;
        for (const PixelRect& r : c.added) region.add(r);
        region.merge();
        const std::vector<PixelRect>& out = region.rects();
        EXPECT_LE(out.size(), c.atMost) << c.name;
        for (std::size_t i = 0; i < out.size(); ++i)
            for (std::size_t j = i + 1; j < out.size(); ++j) EXPECT_FALSE(out[i].overlaps(out[j])) << c.name;
        for (const PixelRect& r : c.added) {
            std::int64_t covered = 0;
            for (const PixelRect& o : out) covered += o.intersect(r).area();
            EXPECT_EQ(covered, r.area()) << c.name;
        }
    }
}

// Two captures given the same frames, one tracking damage and one drawing each frame whole, show the same
// pixels after every kind of change between two frames, and the tracking one draws only near the change.
TEST(DamageTest, ATrackedFrameEqualsAWholeRedrawAfterEachKindOfChange) {
    const auto tex = pattern();
    const auto other = pattern();
    struct Frame {
        std::vector<std::vector<DrawItem>> passes;
        std::vector<CameraView> views;
        std::function<void()> before;  // run before the frame's lists are handed over
        std::vector<Rect> marked;
    };
    auto viewOf = [](Color background = Color(0, 0, 0, 1)) {
        CameraView v = CameraView::screenPixels(kW, kH);
        v.clear = ClearMode::SolidColor;
        v.background = background;
        return v;
    };
    auto base = [&] {
        Frame f;
        f.passes = {everyKindOfSpan(tex.get())};
        // A batch of three quads, as a panel's widgets of one atlas make; it is drawn first.
        DrawItem batch = quad(2, 40, 12, 45, {255, 255, 0, 255});
        for (const float x : {25.0f, 48.0f}) {
            const DrawItem more = quad(x, 40, x + 10, 45, {255, 255, 0, 255});
            const auto base = static_cast<std::uint32_t>(batch.vertices.size());
            batch.vertices.insert(batch.vertices.end(), more.vertices.begin(), more.vertices.end());
            for (const std::uint32_t i : more.indices) batch.indices.push_back(base + i);
        }
        f.passes[0].insert(f.passes[0].begin(), batch);
        f.passes[0].push_back(quad(3, 3, 7, 7, {255, 0, 0, 255}));
        f.views = {viewOf()};
        return f;
    };
    struct Case {
        const char* name;
        std::function<void(Frame&)> change;
        std::int64_t maxArea;  // of the second frame's damage; 0: none at all
    };
    const std::int64_t all = std::int64_t{kW} * kH;
    const Case cases[] = {
        {"nothing changes", [](Frame&) {}, 0},
        {"a colour", [](Frame& f) { f.passes[0][5].vertices[0].color.g = 10; }, all},
        {"one quad of a batch fades",
         [](Frame& f) {
             for (int k = 4; k < 8; ++k) f.passes[0][0].vertices[static_cast<std::size_t>(k)].color.a = 100;
         },
         14 * 9},
        {"a small item moves", [](Frame& f) { f.passes[0].back().vertices[0].pos.x = 2; }, 200},
        {"an item goes", [](Frame& f) { f.passes[0].erase(f.passes[0].begin() + 6); }, all},
        {"an item comes first",
         [&](Frame& f) {
             f.passes[0].insert(f.passes[0].begin(), quad(1, 1, 5, 5, {9, 9, 9, 255}));
         },
         all},
        {"two overlapping items swap", [](Frame& f) { std::swap(f.passes[0][5], f.passes[0][6]); }, all},
        {"a glyph's letter", [](Frame& f) { f.passes[0][7].glyphs[1].codePoint = U'x'; }, all},
        {"the texture's bytes are loaded again",
         [&](Frame& f) {
             f.before = [&] {
                 std::vector<std::uint8_t> bytes(16 * 16 * 4, 200);
                 tex->loadRawData(bytes.data(), bytes.size());
             };
         },
         all},
        {"another texture", [&](Frame& f) { f.passes[0][2].texture = other.get(); }, all},
        {"the background", [&](Frame& f) { f.views[0] = viewOf(Color(0, 0, 1, 1)); }, all},
        {"a second pass comes",
         [&](Frame& f) {
             f.passes.push_back({quad(40, 30, 50, 40, {0, 255, 0, 128})});
             CameraView v = CameraView::screenPixels(kW, kH);
             f.views.push_back(v);
         },
         200},
        {"something outside the lists",
         [](Frame& f) {
             f.marked = {Rect{10, 10, 5, 5}};
         },
         64},
    };
    for (const Case& c : cases) {
        CaptureBackend tracked;
        CaptureBackend redrawn;
        redrawn.setDamageTracking(false);
        auto run = [&](const Frame& f) {
            if (f.before) f.before();
            for (CaptureBackend* b : {&tracked, &redrawn}) {
                b->beginFrame({kW, kH, 1});
                for (std::size_t p = 0; p < f.passes.size(); ++p) b->drawList(f.views[p], pointers(f.passes[p]));
                for (const Rect& r : f.marked) b->markChanged(r);
                b->endFrame();
            }
        };
        run(base());
        ASSERT_EQ(tracked.lastDamage().size(), 1u) << c.name << ": the first frame is drawn whole";
        Frame second = base();
        c.change(second);
        run(second);
        EXPECT_EQ(tracked.rasterizer().image().rgba, redrawn.rasterizer().image().rgba) << c.name;
        std::int64_t area = 0;
        for (const PixelRect& r : tracked.lastDamage()) area += r.area();
        if (c.maxArea == 0) {
            EXPECT_TRUE(tracked.lastDamage().empty()) << c.name;
        } else {
            EXPECT_GT(area, 0) << c.name;
            EXPECT_LE(area, c.maxArea) << c.name;
        }
        // The texture case changed the shared texture: put it back for the cases after it.
        if (c.name == std::string("the texture's bytes are loaded again")) {
            const auto fresh = pattern();
            tex->loadRawData(fresh->rawData().data(), fresh->rawData().size());
        }
    }
}

// A batch of many small quads, as a panel's boxes of icons make, in which more of them change at once than are
// followed one by one: the tracked frame still equals a whole redraw and draws near the changed quads only, until
// the changes cover as much as the batch itself.
TEST(DamageTest, ManyChangedQuadsOfOneBatchDamageOnlyTheirOwnPixels) {
    constexpr int w = 660, h = 470;
    const auto tex = pattern();
    // Forty icons of 6 x 6 pixels, eight a row, far apart, over a backdrop drawn first.
    auto frame = [&] {
        std::vector<DrawItem> items{quad(0, 0, w, h, {40, 50, 60, 255})};
        DrawItem batch;
        batch.texture = tex.get();
        for (int k = 0; k < 40; ++k) {
            const float x = 10.0f + static_cast<float>(k % 8) * 80.0f, y = 20.0f + static_cast<float>(k / 8) * 90.0f;
            const DrawItem one = quad(x, y, x + 6, y + 6, {255, 255, 255, 255}, tex.get());
            const auto base = static_cast<std::uint32_t>(batch.vertices.size());
            batch.vertices.insert(batch.vertices.end(), one.vertices.begin(), one.vertices.end());
            for (const std::uint32_t i : one.indices) batch.indices.push_back(base + i);
        }
        items.push_back(std::move(batch));
        return items;
    };
    struct Case {
        const char* name;
        std::function<void(DrawItem&)> change;
        std::int64_t maxArea;
    };
    const std::int64_t batchBox = std::int64_t{580} * 390;
    const Case cases[] = {
        {"every icon fades",
         [](DrawItem& b) {
             for (Vertex& v : b.vertices) v.color.a = 120;
         },
         batchBox / 8},
        {"thirty icons move a pixel",
         [](DrawItem& b) {
             for (std::size_t v = 0; v < 30 * 4; ++v) b.vertices[v].pos.x += 1;
         },
         batchBox / 8},
        {"every icon grows over the whole frame",
         [](DrawItem& b) {
             for (std::size_t v = 0; v < b.vertices.size(); ++v) {
                 b.vertices[v].pos.x = v % 4 < 2 ? 0.0f : static_cast<float>(w);
                 b.vertices[v].pos.y = v % 4 == 1 || v % 4 == 2 ? static_cast<float>(h) : 0.0f;
             }
         },
         std::int64_t{w} * h},
    };
    for (const Case& c : cases) {
        TrackedAndWhole both(w, h);
        both.run(frame());
        std::vector<DrawItem> second = frame();
        c.change(second[1]);
        both.run(second);
        EXPECT_EQ(both.tracked.rasterizer().image().rgba, both.redrawn.rasterizer().image().rgba) << c.name;
        std::int64_t area = 0;
        for (const PixelRect& r : both.tracked.lastDamage()) area += r.area();
        EXPECT_GT(area, 0) << c.name;
        EXPECT_LE(area, c.maxArea) << c.name;
    }
}

// A scrolled list: a batch of icons in a clipping panel, most of them out of the panel's sight, all moved a row
// while the panel's region stays where it is on the screen (moved with them or held still). The tracked frame equals a
// whole redraw, and the icons out of sight, before and after, damage nothing: the damage stays within the region
// and the icons that cross its edges.
TEST(DamageTest, AClippedListScrolledDamagesOnlyWhatItsPanelShows) {
    // The region lies in the middle, so that the rows read the same whichever way the view counts them.
    constexpr int w = 200, h = 450;
    constexpr float top = 150.0f, bottom = 300.0f;
    const auto tex = pattern();
    auto frame = [&](float scrolled, bool panelMoves) {
        std::vector<DrawItem> items{quad(0, 0, w, h, {40, 50, 60, 255})};
        DrawItem batch;
        batch.texture = tex.get();
        // Icons of 10 x 10 every 30 pixels down the whole frame and past it.
        for (int k = 0; k < 20; ++k) {
            const float y = static_cast<float>(k) * 30.0f - 60.0f + scrolled;
            const DrawItem one = quad(20, y, 30, y + 10, {255, 255, 255, 255}, tex.get());
            const auto base = static_cast<std::uint32_t>(batch.vertices.size());
            batch.vertices.insert(batch.vertices.end(), one.vertices.begin(), one.vertices.end());
            for (const std::uint32_t i : one.indices) batch.indices.push_back(base + i);
        }
        batch.clipCount = 1;
        // As a scroll view moves its panel: the panel's plane goes with the content and its region against it.
        const float moved = panelMoves ? scrolled : 0.0f;
        batch.clips[0].worldToPanel = Mat4::translation({0, -moved, 0});
        batch.clips[0].region = Rect{0, top - moved, static_cast<float>(w), bottom - top};
        batch.clips[0].softness = {0, 4};
        items.push_back(std::move(batch));
        return items;
    };
    for (const bool panelMoves : {true, false}) {
        TrackedAndWhole both(w, h);
        both.run(frame(0.0f, panelMoves));
        both.run(frame(30.0f, panelMoves));
        EXPECT_EQ(both.tracked.rasterizer().image().rgba, both.redrawn.rasterizer().image().rgba) << panelMoves;
        ASSERT_FALSE(both.tracked.lastDamage().empty()) << panelMoves;
        for (const PixelRect& r : both.tracked.lastDamage()) {
            // An icon crossing an edge reaches at most its own height and a pixel's slack past it.
            EXPECT_GE(r.y0, static_cast<int>(top) - 12) << panelMoves;
            EXPECT_LE(r.y1, static_cast<int>(bottom) + 12) << panelMoves;
        }
    }
}

// Rows taller than a list's region, crossing its edges as a scroll leaves them: what they damage stops at the region
// (a pixel's slack), for shapes and for texts, whether the panel's plane moves with them or not. A panel turned out
// of the screen's plane is not cut, and its frame still equals a whole redraw.
TEST(DamageTest, ItemsCrossingAListsEdgesDamageOnlyItsRegion) {
    constexpr int w = 200, h = 450;
    constexpr float top = 150.0f, bottom = 300.0f;
    const auto tex = pattern();
    struct Case {
        const char* name;
        bool glyphs;
        bool panelMoves;
        bool turned;  // the panel's plane leans back: its x reads the world's depth
    };
    const std::vector<Case> cases{{"rows", false, true, false},
                                  {"rows, panel held", false, false, false},
                                  {"texts", true, true, false},
                                  {"rows, turned panel", false, true, true}};
    for (const Case& c : cases) {
        auto frame = [&](float scrolled) {
            std::vector<DrawItem> items{quad(0, 0, w, h, {40, 50, 60, 255})};
            // Rows 120 tall every 130 pixels: one crosses the top edge, one the bottom.
            for (int k = 0; k < 4; ++k) {
                const float y = 100.0f + static_cast<float>(k) * 130.0f - scrolled;
                DrawItem row;
                if (c.glyphs) {
                    row.kind = DrawKind::Glyphs;
                    GlyphQuad g;
                    g.codePoint = U'中';
                    g.size = 120;
                    g.corners = {Vec3{20, y, 0}, Vec3{20, y + 120, 0}, Vec3{140, y + 120, 0}, Vec3{140, y, 0}};
                    g.color = {255, 255, 255, 255};
                    row.glyphs.push_back(g);
                } else {
                    row = quad(10, y, 190, y + 120, {255, 255, 255, 200}, tex.get());
                }
                row.clipCount = 1;
                const float moved = c.panelMoves ? -scrolled : 0.0f;
                Mat4 toPanel = Mat4::translation({0, -moved, 0});
                if (c.turned) toPanel.m[8] = 0.25f;
                row.clips[0].worldToPanel = toPanel;
                row.clips[0].region = Rect{0, top - moved, static_cast<float>(w), bottom - top};
                items.push_back(std::move(row));
            }
            return items;
        };
        TrackedAndWhole both(w, h);
        both.run(frame(0.0f));
        both.run(frame(40.0f));
        EXPECT_EQ(both.tracked.rasterizer().image().rgba, both.redrawn.rasterizer().image().rgba) << c.name;
        ASSERT_FALSE(both.tracked.lastDamage().empty()) << c.name;
        int lowest = h, highest = 0;
        for (const PixelRect& r : both.tracked.lastDamage())
            lowest = std::min(lowest, r.y0), highest = std::max(highest, r.y1);
        if (c.turned) {
            EXPECT_LT(lowest, static_cast<int>(top) - 20) << c.name << ": not cut";
        } else {
            EXPECT_GE(lowest, static_cast<int>(top) - 3) << c.name;
            EXPECT_LE(highest, static_cast<int>(bottom) + 3) << c.name;
        }
    }
}

// A running text moves every glyph each frame. Inside its own small clip strip it damages the whole strip, the same
// rectangle every frame, also once its end has come into the strip (what the items below leave there can then be
// kept); a text that runs in a region too large to keep damages only where the run was and is.
TEST(DamageTest, ARunningTextDamagesItsStripTheSameEachFrame) {
    constexpr int w = 200, h = 200;
    const char32_t text[] = U"Hello, a greeting that runs across the strip";
    struct Case {
        const char* name;
        Rect region;
        bool whole;  // the strip is damaged whole
    };
    const std::vector<Case> cases{{"small strip", Rect{20.5f, 20.0f, 160.0f, 22.0f}, true},
                                  {"large region", Rect{0.0f, 0.0f, 200.0f, 200.0f}, false}};
    for (const Case& c : cases) {
        auto frame = [&](float x) {
            std::vector<DrawItem> items{quad(0, 0, w, h, {40, 50, 60, 255})};
            DrawItem run;
            run.kind = DrawKind::Glyphs;
            run.effect = LabelEffect::Outline;
            run.clipCount = 1;
            run.clips[0].region = c.region;
            run.clips[0].softness = {4, 0};
            for (const char32_t* p = text; *p; ++p, x += 5.0f) {
                GlyphQuad g;
                g.codePoint = *p;
                g.size = 14;
                g.corners = {Vec3{x, 24, 0}, Vec3{x, 38, 0}, Vec3{x + 5, 38, 0}, Vec3{x + 5, 24, 0}};
                run.glyphs.push_back(g);
            }
            items.push_back(std::move(run));
            return items;
        };
        TrackedAndWhole both(w, h);
        std::vector<PixelRect> first;
        // From well across the strip until the text's end lies inside it.
        for (int n = 0; n < 20; ++n) {
            both.run(frame(10.0f - 6.3f * static_cast<float>(n)));
            ASSERT_EQ(both.tracked.rasterizer().image().rgba, both.redrawn.rasterizer().image().rgba)
                << c.name << ", frame " << n;
            if (n == 0) continue;
            ASSERT_EQ(both.tracked.lastDamage().size(), 1u) << c.name << ", frame " << n;
            const PixelRect& r = both.tracked.lastDamage()[0];
            if (c.whole) {
                if (first.empty()) first.push_back(r);
                EXPECT_EQ(r, first[0]) << c.name << ", frame " << n;
                EXPECT_LE(r.x1 - r.x0, 166) << c.name;
            } else {
                // Only the run's rows (and their generous margin), not the whole region.
                EXPECT_LE(r.y1 - r.y0, 60) << c.name << ", frame " << n;
            }
        }
    }
}

// An item handed over with its revision takes its reading from the frame before wherever it stands among items read
// afresh: behind a run of items without a revision, with one put in before it, with one taken out before it.
TEST(DamageTest, AnItemWithItsRevisionIsReadOnceWhereverItStands) {
    struct Case {
        const char* name;
        int plainBefore;  // items without a revision ahead of the three with one, in the first frame
        int plainAfter;   // and in the second
    };
    const Case cases[] = {
        {"behind a long run", 24, 24},
        {"one put in ahead", 24, 25},
        {"one taken out ahead", 24, 23},
        {"nothing ahead", 0, 0},
    };
    const CameraView view = CameraView::screenPixels(kW, kH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DrawItem> marked;
        for (int k = 0; k < 3; ++k) {
            const float x = 2.0f + 10.0f * static_cast<float>(k);
            marked.push_back(quad(x, 30.0f, x + 7.0f, 39.0f, {255, 255, 255, 255}));
            marked.back().revision = nextDrawRevision();
        }
        DamageTracker tracker;
        for (const int plain : {c.plainBefore, c.plainAfter}) {
            std::vector<DrawItem> items;
            for (int k = 0; k < plain; ++k)
                items.push_back(
                    quad(static_cast<float>(k % 20), 2.0f, static_cast<float>(k % 20 + 3), 5.0f, {255, 0, 0, 255}));
            items.insert(items.end(), marked.begin(), marked.end());
            tracker.beginFrame(kW, kH);
            tracker.addPass(view, pointers(items));
            tracker.endFrame(false);
        }
        EXPECT_EQ(tracker.itemsReused(), 3u);
        EXPECT_EQ(tracker.itemsHashed(), static_cast<std::uint64_t>(c.plainBefore + c.plainAfter + 3));
    }
}

}  // namespace damage_test
}  // namespace engine::render
