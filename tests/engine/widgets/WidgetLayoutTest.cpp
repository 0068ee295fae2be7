/*
 * Checks widgets from their layout fields to the geometry they draw. The first test writes a
 * layout and its atlas into a bundle, loads it back through the asset loader and reads the fields
 * and draw calls of the instance. The other two build an atlas and a sprite in code and call
 * fillGeometry directly, so they see texture coordinates and positions without drawing a frame.
 * One follows a sprite while its atlas changes, the other goes through the sprite types, fills,
 * flips and padding.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/AtlasBuilder.h"
#include "engine/testkit/BundleBuilder.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/DrawCall.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using testkit::child;
using testkit::label;
using testkit::Layout;
using testkit::sprite;

class WidgetLayouts : public ::testing::Test {
protected:
    // The atlas and the layout in one bundle, opened as the game opens its bundles.
    SceneObject* build(const Layout& layout, const testkit::AtlasBuilder& atlas) {
        const std::string file = t.temporaryDir() + "/ui.pkg";
        // The open request completes during the one step that follows; the result is looked at
        // only after that.
        auto op = assets::bundles().openAsync(testkit::BundleBuilder().add(atlas).add(layout).writeBinary(file));
        t.step();
        EXPECT_TRUE(op->done() && *op->result());
        // The expectations don't end the test, so a failed open has to return here before the
        // result is dereferenced. The caller asserts on the null.
        if (!op->done() || !*op->result()) return nullptr;
        AssetRef<assets::Prefab> prefab = (*op->result())->load<assets::Prefab>(layout.assetName());
        EXPECT_TRUE(prefab);
        return prefab ? scene::instantiate(*prefab) : nullptr;
    }

    testkit::TestEngine t;
};

TEST_F(WidgetLayouts, WidgetFieldsRoundTripThroughTheLoader) {
    const Layout layout =
        Layout("ui/UI_Box")
            .add(testkit::panel(200).set("sortingOrder", 3))
            .child("S_Bak",
                   sprite("frame", "ui/test").size(640, 400).depth(1).pivot("topLeft").with("spriteType", "sliced"))
            .child("S_Bar", sprite("bar", "ui/test")
                                .size(100, 20)
                                .with("spriteType", "filled")
                                .with("fillDirection", "horizontal")
                                .with("fillAmount", 1.5)
                                .with("flip", "horizontally"))
            .child("L_Msg",
                   label(u"[FF0000]Hi[-] there", 24)
                       .size(560, 200)
                       .depth(2)
                       .color(Color(0, 1, 0, 0.5f))
                       .with("overflow", "clampContent")
                       .with("alignment", "center")
                       .with("effectStyle", "outline")
                       .with("effectColor", "000000FF")
                       .with("spacingY", 4)
                       .with("maxLineCount", 2),
                   testkit::component("Anchor")
                       .set("updateMode", "onEnable")
                       .ref("leftTarget", "S_Bak")
                       .set("leftRelative", 0.5)
                       .set("leftAbsolute", 3)
                       .set("topCamera", true))
            .child("G_List", testkit::component("Grid")
                                 .set("cellWidth", 50)
                                 .set("maxPerLine", 3)
                                 .set("arrangement", "vertical")
                                 .set("sorting", "alphabetic"));
    testkit::AtlasBuilder atlas("ui/test");
    // The frame's borders of 10 are what the sliced sprite is cut along. Both entry names and the
    // atlas name have to match the ones the layout uses.
    atlas.sprite("frame", 30, 30, {10, 10, 10, 10}).sprite("bar", 16, 8);
    SceneObject* root = build(layout, atlas);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0) << t.log().dump();

    const auto* panel = root->getComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->depth(), 200);
    EXPECT_EQ(panel->sortingOrder(), 3);
    auto* bak = root->transform().find("S_Bak")->object().getComponent<Sprite>();
    auto* bar = root->transform().find("S_Bar")->object().getComponent<Sprite>();
    auto* msg = root->transform().find("L_Msg")->object().getComponent<Label>();
    ASSERT_TRUE(bak && bar && msg);
    EXPECT_EQ(bak->width(), 640);
    EXPECT_EQ(bak->pivot(), Pivot::TopLeft);
    EXPECT_EQ(bak->type(), SpriteType::Sliced);
    EXPECT_TRUE(bak->hasSprite());
    EXPECT_EQ(bar->fillAmount(), 1.0f);  // clamped
    EXPECT_EQ(bar->flip(), SpriteFlip::Horizontally);
    EXPECT_TRUE(msg->text() == u"[FF0000]Hi[-] there");
    EXPECT_EQ(msg->overflow(), Overflow::ClampContent);
    EXPECT_EQ(msg->alignment(), TextAlignment::Center);
    EXPECT_EQ(msg->effectStyle(), EffectStyle::Outline);
    EXPECT_EQ(msg->maxLineCount(), 2);
    EXPECT_NEAR(msg->color().a, 0.5f, 0.01f);
    const auto* anchor = msg->object().getComponent<Anchor>();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->updateMode, AnchorUpdate::OnEnable);
    // The layout names the target by its object name; the loader must turn that into the object of
    // this very instance.
    EXPECT_EQ(anchor->left.target.get(), &bak->object());
    EXPECT_EQ(anchor->left.relative, 0.5f);
    EXPECT_EQ(anchor->left.absolute, 3);
    EXPECT_TRUE(anchor->top.camera);
    // A side the layout doesn't mention stays inactive, while the left and top sides were set.
    EXPECT_FALSE(anchor->right.active());
    const auto* grid = root->transform().find("G_List")->object().getComponent<Grid>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellWidth, 50.0f);
    EXPECT_EQ(grid->maxPerLine, 3);
    EXPECT_EQ(grid->arrangement, GridArrangement::Vertical);
    EXPECT_EQ(grid->sorting, ChildSorting::Alphabetic);

    t.step();
    // Sliced: nine quads; the sprites share the atlas' draw call, the label has its own.
    ASSERT_NE(bak->drawCall(), nullptr);
    EXPECT_EQ(bak->drawCall(), bar->drawCall());
    // 36 vertices come from the nine quads of the frame and 4 from the bar, which is full after
    // clamping and so is one plain quad.
    EXPECT_EQ(bak->drawCall()->vertices().size(), 9u * 4u + 4u);
    EXPECT_NE(bak->drawCall()->material().texture, nullptr);
    ASSERT_NE(msg->drawCall(), nullptr);
    EXPECT_EQ(msg->drawCall()->material().effect, EffectStyle::Outline);
    // The markup tags make no glyphs, but the space counts as one.
    EXPECT_EQ(msg->drawCall()->glyphs().size(), 8u);  // "Hi there"
    EXPECT_EQ(msg->drawCall()->renderQueue(), 3001);
    // Glyph colours: markup red times the green tint is black; alpha from the label.
    EXPECT_EQ(msg->drawCall()->glyphs()[0].color, Color32(0, 0, 0, 128));
    // Glyph 2 is the space after the closing tag, so it has the green tint alone. Its alpha is
    // half of 255, rounded up to 128.
    EXPECT_EQ(msg->drawCall()->glyphs()[2].color, Color32(0, 255, 0, 128));
}

// A sprite drawn again finds its entry as the atlas stands now: after the entry was replaced, after the atlas grew
// (moving every entry), after its name changed to one the atlas gained, and in another atlas that is a copy.
TEST_F(WidgetLayouts, ASpriteDrawnAgainFollowsItsAtlas) {
    SceneObject* root = scene::createObject("root");
    root->addComponent<Panel>();
    auto atlasAsset = std::make_shared<Atlas>("a", "", 64, 64);
    atlasAsset->addSprite({"s", {0, 0, 32, 16}, {}, {}});
    auto* s = scene::createObject("s", root)->addComponent<Sprite>();
    s->setAtlas(AssetRef<Atlas>::make("a", atlasAsset));
    s->setSpriteName("s");
    // Lays the sprite anew on each call and returns the texture coordinate of its first vertex.
    // The pair (-1, -1) stands for nothing drawn; none of the atlas rects used here can produce a
    // negative coordinate.
    auto firstUv = [&] {
        widgets::GeometryBuffer g;
        s->fillGeometry(g, 1.0f);
        return g.vertices.empty() ? Vec2{-1.0f, -1.0f} : g.vertices[0].uv;
    };
    // The first vertex is the lower left corner. Rows count from the image's top, so a rect ending
    // at row 16 of 64 has its lower edge at 1 - 16/64 = 0.75.
    EXPECT_EQ(firstUv(), (Vec2{0.0f, 0.75f}));
    // Adding a name the atlas already has replaces that entry; the new rect starts at 32 of 64,
    // hence 0.5.
    atlasAsset->addSprite({"s", {32, 0, 32, 16}, {}, {}});
    EXPECT_EQ(firstUv(), (Vec2{0.5f, 0.75f}));
    // These share one rect, whose lower edge at row 48 gives 1 - 48/64 = 0.25. The sprite still
    // shows "s", so its coordinates mustn't change as the list grows.
    for (int i = 0; i < 100; ++i) atlasAsset->addSprite({"more" + std::to_string(i), {0, 32, 16, 16}, {}, {}});
    EXPECT_EQ(firstUv(), (Vec2{0.5f, 0.75f}));
    s->setSpriteName("more7");
    EXPECT_EQ(firstUv(), (Vec2{0.0f, 0.25f}));
    auto copy = std::make_shared<Atlas>(*atlasAsset);
    // Changes the entry in the copy alone: there the rect starts at 16 of 64 = 0.25, while the
    // first atlas keeps 0. Switching between the two tells whether the sprite really looks in its
    // current atlas.
    copy->addSprite({"more7", {16, 32, 16, 16}, {}, {}});
    s->setAtlas(AssetRef<Atlas>::make("b", copy));
    EXPECT_EQ(firstUv(), (Vec2{0.25f, 0.25f}));
    s->setAtlas(AssetRef<Atlas>::make("a", atlasAsset));
    EXPECT_EQ(firstUv(), (Vec2{0.0f, 0.25f}));
    // A name the atlas lacks draws nothing, however often it is laid, until the atlas gains it; another name the
    // atlas lacks, and one it has, are looked up afresh.
    const Vec2 none{-1.0f, -1.0f};
    s->setSpriteName("gone");
    EXPECT_EQ(firstUv(), none);
    EXPECT_EQ(firstUv(), none);
    // The sprite isn't told about the new entry; the next drawing has to find it. The rect ends at
    // row 64, so its lower edge is at 0.
    atlasAsset->addSprite({"gone", {0, 48, 16, 16}, {}, {}});
    EXPECT_EQ(firstUv(), (Vec2{0.0f, 0.0f}));
    s->setSpriteName("lost");
    EXPECT_EQ(firstUv(), none);
    // Going between a name that is found and one that isn't shows that neither result is carried
    // over to the other name.
    s->setSpriteName("gone");
    EXPECT_EQ(firstUv(), (Vec2{0.0f, 0.0f}));
    s->setSpriteName("lost");
    EXPECT_EQ(firstUv(), none);
    s->setSpriteName("s");
    EXPECT_EQ(firstUv(), (Vec2{0.5f, 0.75f}));
}

TEST_F(WidgetLayouts, SpriteGeometry) {
    SceneObject* root = scene::createObject("root");
    root->addComponent<Panel>();
    auto atlasAsset = std::make_shared<Atlas>("a", "", 64, 64);
    atlasAsset->addSprite({"s", {0, 0, 32, 16}, {}, {}});
    atlasAsset->addSprite({"pad", {32, 0, 10, 10}, {}, {5, 5, 5, 5}});
    const AssetRef<Atlas> atlas = AssetRef<Atlas>::make("a", atlasAsset);
    auto* s = scene::createObject("s", root)->addComponent<Sprite>();
    s->setAtlas(atlas);
    s->setSpriteName("s");
    // With the pivot at the lower left, the drawing covers 0 to 100 on both axes; the position
    // checks further down count on that.
    s->setPivot(Pivot::BottomLeft, false);
    s->setSize(100, 100);

    auto geometry = [&] {
        widgets::GeometryBuffer g;
        s->fillGeometry(g, 1.0f);
        return g;
    };
    // Adds up the areas of the triangles, each half the absolute cross product of two edges. The
    // result doesn't depend on winding or on how a shape is split into triangles, so fills can be
    // compared by size alone. Empty geometry gives 0, and an overlap would count twice.
    auto area = [](const widgets::GeometryBuffer& g) {
        float a = 0.0f;
        for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
            const Vec3& p0 = g.vertices[g.indices[i]].pos;
            const Vec3& p1 = g.vertices[g.indices[i + 1]].pos;
            const Vec3& p2 = g.vertices[g.indices[i + 2]].pos;
            a += std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
        }
        return a;
    };
    // Simple: the sprite's rect in texture coordinates (rows counted from the image's top).
    widgets::GeometryBuffer g = geometry();
    ASSERT_EQ(g.vertices.size(), 4u);
    EXPECT_EQ(g.vertices[0].uv, (Vec2{0.0f, 0.75f}));
    // Vertex 2 lies opposite vertex 0, at the upper right. Flipped both ways, vertex 0 takes over
    // this corner's coordinates.
    EXPECT_EQ(g.vertices[2].uv, (Vec2{0.5f, 1.0f}));
    s->setFlip(SpriteFlip::Both);
    g = geometry();
    EXPECT_EQ(g.vertices[0].uv, (Vec2{0.5f, 1.0f}));
    s->setFlip(SpriteFlip::Nothing);

    // A name the atlas lacks draws nothing and is reported once, however often it is drawn.
    s->setSpriteName("gone");
    EXPECT_TRUE(geometry().vertices.empty());
    EXPECT_TRUE(geometry().vertices.empty());
    EXPECT_EQ(t.log().count(LogLevel::Warning), 1) << t.log().dump();
    s->setSpriteName("s");

    struct Fill {
        FillDirection dir;
        float amount;
        bool invert;
        float area;
    };
    // Each area is the amount times the full 100 x 100 = 10000: an eighth gives 1250. Inverting
    // changes which part is drawn, not how much. Radial 90 at a half leaves the square cut along
    // its diagonal, again 5000.
    const Fill fills[] = {
        {FillDirection::Horizontal, 0.25f, false, 2500.0f}, {FillDirection::Vertical, 0.5f, true, 5000.0f},
        {FillDirection::Radial90, 0.5f, false, 5000.0f},    {FillDirection::Radial180, 0.5f, false, 5000.0f},
        {FillDirection::Radial360, 0.25f, false, 2500.0f},  {FillDirection::Radial360, 0.125f, true, 1250.0f},
        {FillDirection::Radial360, 1.0f, false, 10000.0f},  {FillDirection::Radial360, 0.0f, false, 0.0f},
    };
    s->setType(SpriteType::Filled);
    for (const Fill& f : fills) {
        SCOPED_TRACE(static_cast<int>(f.dir) * 100 + static_cast<int>(f.amount * 100));
        s->setFillDirection(f.dir);
        s->setFillAmount(f.amount);
        s->setInvert(f.invert);
        EXPECT_NEAR(area(geometry()), f.area, 0.5f);
    }
    // Radial 360 at a quarter covers the top-right quadrant.
    s->setFillDirection(FillDirection::Radial360);
    s->setFillAmount(0.25f);
    s->setInvert(false);
    // The area check can't tell which quarter is drawn, so the positions are checked too: both
    // coordinates have to be at least half of 100.
    for (const auto& v : geometry().vertices) EXPECT_TRUE(v.pos.x >= 50.0f && v.pos.y >= 50.0f) << v.pos;

    s->setType(SpriteType::Tiled);
    EXPECT_EQ(geometry().vertices.size(), 4u * 4u * 7u);  // 100/32 -> 4 columns, 100/16 -> 7 rows
    // Four columns of 32 and seven rows of 16 would cover 128 x 112 = 14336; the area of 10000
    // shows that the tiles at the edge are cut to the sprite's size.
    EXPECT_NEAR(area(geometry()), 10000.0f, 0.5f);

    // Padding insets the drawing; pixel-perfect counts it in.
    s->setType(SpriteType::Simple);
    s->setSpriteName("pad");
    s->makePixelPerfect();
    // The rect is 10 wide with 5 of padding on either side, which makes 20. The drawing then
    // begins 5 in from the corner.
    EXPECT_EQ(s->width(), 20);
    g = geometry();
    EXPECT_EQ(g.vertices[0].pos, (Vec3{5, 5, 0}));
    s->setSpriteName("missing");
    EXPECT_FALSE(s->hasSprite());
    EXPECT_TRUE(geometry().empty());
    // The name is kept although the atlas lacks it, so the sprite can still find an entry added
    // later.
    EXPECT_EQ(s->spriteName(), "missing");
}

}  // namespace
