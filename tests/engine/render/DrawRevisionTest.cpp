/*
 * Draws one small widget scene through two rasterizers side by side, one that repaints just the
 * damaged areas and one that repaints the whole picture, and checks that both end with the same
 * pixels. The fixture builds the scene and steps it until it stands still; a test then changes
 * something, steps a frame and reads the damage rectangles along with the counts of hashed and
 * filled items. Those counts keep growing, so a test notes them first and compares afterwards. A
 * test has to start from a still frame, or damage left from set-up would be taken for its own.
 */
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TwinBackend.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
namespace draw_revision_test {

constexpr int kW = 200;
constexpr int kH = 150;

using test_items::TwinBackend;

// Red climbs by 3 from pixel to pixel, so the sixteen pixels are not one flat colour. The sum is
// cut to a byte and may wrap: from a start of 250 the third pixel is 250 + 6 = 256, stored as 0.
AssetRef<Texture2D> texture(const char* name, Color32 c) {
    constexpr int kSide = 4;
    auto t = Texture2D::create(kSide, kSide, static_cast<int>(TextureFormat::RGBA32), false);
    std::uint8_t* p = t->rawData().data();
    for (int i = 0; i < kSide * kSide; ++i) {
        p[i * 4] = static_cast<std::uint8_t>(c.r + i * 3);
        p[i * 4 + 1] = c.g;
        p[i * 4 + 2] = c.b;
        p[i * 4 + 3] = c.a;
    }
    t->apply();
    return AssetRef<Texture2D>::make(name, t);
}

// A screen of one world unit per pixel around the origin: a backdrop, a label, two pictures, a sprite of a
// two-sprite atlas, and a group panel of its own holding one more picture. Each thing has a texture of its own, so
// that each is one item of the list.
class DrawRevisions : public ::testing::Test {
public:
    DrawRevisions()
        : t([this](EngineConfig& c) {
              c.renderBackend = twin;
              c.screenWidth = kW;
              c.screenHeight = kH;
          }) {
        camera = scene::createObject("camera")->addComponent<Camera>();
        camera->orthographicSize = kH / 2.0f;
        camera->backgroundColor = Color(0.1f, 0.1f, 0.2f, 1);
        root = scene::createObject("ui");
        root->addComponent<Panel>();
        widget("backdrop", root, texture("backdrop", {40, 90, 60, 255}), 180, 130, {})->setDepth(-1);
        title = scene::createObject("title", root)->addComponent<Label>();
        title->setFontSize(16);
        title->setSize(120, 20);
        title->setText(u"Level 10");
        title->transform().setLocalPosition({0, 50, 0});
        title->setDepth(5);
        picture = widget("picture", root, texture("picture", {200, 30, 30, 255}), 20, 20, {-60, 10, 0});
        tinted = widget("tinted", root, texture("tinted", {30, 200, 30, 255}), 20, 20, {-20, 10, 0});
        auto atlas = std::make_shared<Atlas>("icons", "icons_tex", 8, 8);
        atlas->addSprite({"full", Rect{0, 0, 8, 8}, Vec4{}, Vec4{}});
        // Both sprites are cut from the same 8 by 8 texture, so switching between them changes
        // which part is shown and not which texture is used.
        atlas->addSprite({"half", Rect{0, 0, 4, 8}, Vec4{}, Vec4{}});
        atlas->setTexture(texture("icons_tex", {30, 30, 220, 255}));
        sprite = scene::createObject("sprite", root)->addComponent<Sprite>();
        sprite->setAtlas(AssetRef<Atlas>::make("icons", atlas));
        sprite->setSpriteName("full");
        sprite->setSize(20, 20);
        sprite->transform().setLocalPosition({20, 10, 0});
        sprite->setDepth(2);
        SceneObject* groupObject = scene::createObject("group", root);
        groupObject->transform().setLocalPosition({50, -40, 0});
        group = groupObject->addComponent<Panel>();
        group->setDepth(3);
        // Its local position is zero, so its place on screen comes from the group at (50, -40);
        // moving the group has to move it too.
        member = widget("member", groupObject, texture("member", {220, 220, 30, 255}), 20, 20, {});
        // Lets the first draws and their damage pass, so that each test begins with a still scene.
        t.step(3);
    }

    TextureWidget* widget(const char* name, SceneObject* parent, const AssetRef<Texture2D>& tex, int w, int h,
                          Vec3 at) {
        auto* tw = scene::createObject(name, parent)->addComponent<TextureWidget>();
        tw->mainTexture = tex;
        tw->setSize(w, h);
        tw->transform().setLocalPosition(at);
        tw->setDepth(1);
        return tw;
    }

    // The screen pixels a widget covers, widened by `pad`.
    PixelRect onScreen(const Widget& w, int pad) const {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vec3& c : w.worldCorners()) {
            const Vec3 s = camera->worldToScreenPoint(c);
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
        // The casts drop fractions, so the far edges get one more pixel: with pad 2, an x1 of 50.4
        // becomes 53, while an x0 of 30.6 becomes 28.
        return {static_cast<int>(x0) - pad, static_cast<int>(y0) - pad, static_cast<int>(x1) + pad + 1,
                static_cast<int>(y1) + pad + 1};
    }

    std::uint64_t hashed() const { return twin->tracked.tracker().itemsHashed(); }
    std::uint64_t fills() const { return widgets::system().stats().itemFills; }
    bool samePictures() const {
        return twin->tracked.rasterizer().image().rgba == twin->whole.rasterizer().image().rgba;
    }

    // Must stay above t: members are built in declaration order, and t's initialiser passes a
    // lambda that reads twin.
    std::shared_ptr<TwinBackend> twin = std::make_shared<TwinBackend>();
    testkit::TestEngine t;
    Camera* camera = nullptr;
    SceneObject* root = nullptr;
    Label* title = nullptr;
    TextureWidget* picture = nullptr;
    TextureWidget* tinted = nullptr;
    Sprite* sprite = nullptr;
    Panel* group = nullptr;
    TextureWidget* member = nullptr;
};

TEST_F(DrawRevisions, AStillFrameFillsHashesAndDamagesNothing) {
    const std::uint64_t hashedBefore = hashed(), fillsBefore = fills();
    const std::uint64_t reusedBefore = twin->tracked.tracker().itemsReused();
    t.step(4);
    EXPECT_TRUE(twin->tracked.lastDamage().empty());
    EXPECT_EQ(hashed(), hashedBefore);
    EXPECT_EQ(fills(), fillsBefore);
    // Six items a frame, each taken over as it was.
    EXPECT_EQ(twin->tracked.tracker().itemsReused() - reusedBefore, 4u * 6u);
    EXPECT_TRUE(samePictures());
}

// Each change damages around the thing it changes (before and after) and nowhere else, reads only the items it
// changed, and leaves the picture the whole redraw draws; the frame after it is still again.
TEST_F(DrawRevisions, AChangeDamagesExactlyWhereItShowsAndRereadsOnlyItsItem) {
    struct Case {
        const char* name;
        std::function<void(DrawRevisions&)> change;
        // The widget whose bounds limit the damage; for a moved parent this is the child that is
        // drawn, not the object that was changed.
        std::function<const Widget*(DrawRevisions&)> shown;
        int pad;                 // the bounds' slack: glyphs reach past their box
        std::uint64_t mostRead;  // items read again
    };
    const Case cases[] = {
        {"text", [](DrawRevisions& f) { f.title->setText(u"Level 11"); }, [](DrawRevisions& f) { return f.title; }, 20,
         1},
        {"colour", [](DrawRevisions& f) { f.tinted->setColor(Color(0.5f, 0.2f, 0.9f, 1)); },
         [](DrawRevisions& f) { return f.tinted; }, 2, 1},
        {"sprite", [](DrawRevisions& f) { f.sprite->setSpriteName("half"); }, [](DrawRevisions& f) { return f.sprite; },
         2, 1},
        {"size", [](DrawRevisions& f) { f.picture->setSize(26, 14); }, [](DrawRevisions& f) { return f.picture; }, 2,
         1},
        {"position",
         [](DrawRevisions& f) {
             f.picture->transform().setLocalPosition({-56, 14, 0});
         },
         [](DrawRevisions& f) { return f.picture; }, 2, 1},
        {"parent moved",
         [](DrawRevisions& f) {
             f.group->transform().setLocalPosition({56, -36, 0});
         },
         [](DrawRevisions& f) { return f.member; }, 2, 1},
        // Hidden, its panel's call is left empty: that one item is read again, drawing nothing.
        {"hidden", [](DrawRevisions& f) { f.member->object().setActive(false); },
         [](DrawRevisions& f) { return f.member; }, 2, 1},
    };
    // The cases share one scene and build on each other: "position" moves a picture that "size"
    // has already made 26 by 14. Hiding the member stands last, since moving its parent afterwards
    // would change nothing on screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the change, since the old place has to be repainted too.
        const PixelRect before = onScreen(*c.shown(*this), c.pad);
        const std::uint64_t read = hashed();
        c.change(*this);
        t.step();
        const PixelRect after = onScreen(*c.shown(*this), c.pad);
        // One box around both places: the member moving by (6, 4) with its group is covered at its
        // old spot, its new spot and between.
        const PixelRect allowed = before.unite(after);
        // Without this an empty list would pass the loop below unchecked.
        ASSERT_FALSE(twin->tracked.lastDamage().empty());
        for (const PixelRect& r : twin->tracked.lastDamage())
            EXPECT_TRUE(allowed.contains(r)) << r.x0 << "," << r.y0 << " " << r.x1 << "," << r.y1;
        EXPECT_LE(hashed() - read, c.mostRead);
        EXPECT_TRUE(samePictures());
        t.step();
        EXPECT_TRUE(twin->tracked.lastDamage().empty());
    }
}

TEST_F(DrawRevisions, ATextureHandedOverAgainDamagesWhereItShowsWithoutRereadingTheItem) {
    Texture2D& tex = *picture->mainTexture;
    const std::uint64_t read = hashed(), filled = fills();
    // The first pixel goes from (200, 30, 30) to (0, 255, 30); the other fifteen stay.
    tex.rawData()[0] = 0;
    tex.rawData()[1] = 255;
    tex.apply();
    t.step();
    ASSERT_FALSE(twin->tracked.lastDamage().empty());
    const PixelRect allowed = onScreen(*picture, 2);
    for (const PixelRect& r : twin->tracked.lastDamage()) EXPECT_TRUE(allowed.contains(r));
    // Nothing the item records has changed, so the damage must come from the texture alone.
    EXPECT_EQ(hashed(), read);
    EXPECT_EQ(fills(), filled);
    EXPECT_TRUE(samePictures());
}

// A clip that moves above a panel that does not clip itself reaches that panel's items, which then show less.
TEST_F(DrawRevisions, AClipChangingAbovePanelsReachesTheirItems) {
    SceneObject* view = scene::createObject("view", root);
    Panel* clipping = view->addComponent<Panel>();
    clipping->setDepth(4);
    clipping->setClipping(Clipping::SoftClip);
    clipping->setClipRegion({0, 0, 60, 40});
    clipping->setClipSoftness({0, 0});
    // This panel sets no clipping of its own; it stands between the clip and the content, which
    // belongs to it and not to the clipping panel.
    SceneObject* inner = scene::createObject("inner", view);
    inner->addComponent<Panel>()->setDepth(5);
    widget("content", inner, texture("content", {250, 120, 20, 255}), 50, 30, {0, -20, 0});
    t.step(2);
    ASSERT_TRUE(twin->tracked.lastDamage().empty());
    const std::uint64_t filled = fills();
    clipping->setClipRegion({0, -10, 60, 20});
    t.step();
    // Neither the content nor its own panel was touched, so a refill here shows that the outer
    // clip is carried down to them.
    EXPECT_GT(fills(), filled);
    EXPECT_FALSE(twin->tracked.lastDamage().empty());
    EXPECT_TRUE(samePictures());
    // Dropping the clip is the opposite case: the content must be drawn without it and then stay
    // quiet.
    clipping->setClipping(Clipping::None);
    t.step();
    EXPECT_TRUE(samePictures());
    t.step();
    EXPECT_TRUE(twin->tracked.lastDamage().empty());
}

}  // namespace draw_revision_test
}  // namespace engine::render
