#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TwinBackend.h"
#include "engine/runtime/RenderPhase.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/TweenComponents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
namespace damage_sequence_test {

constexpr int kW = 200;
constexpr int kH = 150;

using test_items::TwinBackend;

AssetRef<Texture2D> texture(const char* name, int side, std::function<Color32(int, int)> texel) {
    auto t = Texture2D::create(side, side, static_cast<int>(TextureFormat::RGBA32), false);
    std::uint8_t* p = t->rawData().data();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const Color32 c = texel(x, y);
            std::uint8_t* px = p + (y * side + x) * 4;
            px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = c.a;
        }
    t->apply();
    return AssetRef<Texture2D>::make(name, t);
}

// A frame of one world unit per pixel around the origin, a dark background, a striped backdrop under everything.
class DamageSequences : public ::testing::Test {
public:
    DamageSequences()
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
        stripes = texture("stripes", 8, [](int x, int y) {
            return Color32(static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 30), 90,
                           (x + y) % 3 ? 255 : 140);
        });
        auto* backdrop = widget("backdrop", root, stripes, 180, 130);
        backdrop->setDepth(-1);
    }

    TextureWidget* widget(const char* name, SceneObject* parent, const AssetRef<Texture2D>& tex, int w, int h,
                          Vec3 at = {}) {
        auto* tw = scene::createObject(name, parent)->addComponent<TextureWidget>();
        tw->mainTexture = tex;
        tw->setSize(w, h);
        tw->transform().setLocalPosition(at);
        return tw;
    }

    Panel* panel(const char* name, int depth) {
        SceneObject* o = scene::createObject(name, root);
        Panel* p = o->addComponent<Panel>();
        p->setDepth(depth);
        return p;
    }

    // A list's panel, soft at its top and bottom as a scrolled list is.
    Panel* softList() {
        Panel* list = panel("list", 2);
        list->setClipping(Clipping::SoftClip);
        list->setClipRegion({0, 0, 160, 100});
        list->setClipSoftness({0, 8});
        return list;
    }

    // A window sprite: nine parts, its corners kept and its middle stretched.
    Sprite* slicedWindow(SceneObject* parent, int w, int h) {
        auto atlas = std::make_shared<Atlas>("win", "win_tex", 16, 16);
        atlas->addSprite({"frame", Rect{0, 0, 16, 16}, Vec4{5, 5, 5, 5}, Vec4{}});
        atlas->setTexture(texture("win_tex", 16, [](int x, int y) {
            const bool edge = x < 5 || y < 5 || x > 10 || y > 10;
            return edge ? Color32(220, 180, 60, 255) : Color32(40, 60, 120, 200);
        }));
        auto* s = scene::createObject("window", parent)->addComponent<Sprite>();
        s->setAtlas(AssetRef<Atlas>::make("win", atlas));
        s->setSpriteName("frame");
        s->setType(SpriteType::Sliced);
        s->setSize(w, h);
        return s;
    }

    // A card's small strip, soft at its ends, that a text runs across.
    Panel* stripIn(Panel* list) {
        Panel* strip = scene::createObject("strip", &list->object())->addComponent<Panel>();
        strip->setDepth(3);
        strip->setClipping(Clipping::SoftClip);
        strip->setClipRegion({0, -15, 110, 20});
        strip->setClipSoftness({4, 0});
        return strip;
    }

    Label* label(const char* name, SceneObject* parent, std::u16string text, Vec3 at) {
        auto* l = scene::createObject(name, parent)->addComponent<Label>();
        l->setFontSize(16);
        l->setSize(120, 20);
        l->setText(std::move(text));
        l->setEffectStyle(widgets::EffectStyle::Outline);
        l->transform().setLocalPosition(at);
        l->setDepth(5);
        return l;
    }

    // A greeting running in its strip over a soft list's window, as a friend's card holds one.
    Label* runningGreeting(Panel*& strip) {
        Panel* list = softList();
        slicedWindow(&list->object(), 140, 90);
        strip = stripIn(list);
        Label* text = label("greeting", &strip->object(), u"Welcome back, the road goes on", {40, -15, 0});
        text->setRunning(true);
        return text;
    }

    std::shared_ptr<TwinBackend> twin = std::make_shared<TwinBackend>();
    testkit::TestEngine t;
    Camera* camera = nullptr;
    SceneObject* root = nullptr;
    AssetRef<Texture2D> stripes;
};

std::int64_t areaOf(const std::vector<PixelRect>& rects) {
    std::int64_t a = 0;
    for (const PixelRect& r : rects) a += r.area();
    return a;
}

// The scripted sequences: each builds its scene and then changes it frame by frame; every frame the tracked
// picture equals the whole redraw byte for byte, while it draws much less.
TEST_F(DamageSequences, EveryFrameEqualsAWholeRedraw) {
    struct Sequence {
        const char* name;
        // Builds the scene; the step it returns changes it before frame n.
        std::function<std::function<void(int)>(DamageSequences&)> build;
        int frames;
        double maxShare;  // of the whole redraws' pixels, over the frames after the first
    };
    const Sequence sequences[] = {
        {"a label changes",
         [](DamageSequences& f) -> std::function<void(int)> {
             Label* l = f.label("score", f.root, u"Score 100", {0, 20, 0});
             return [l](int n) {
                 if (n % 3 == 0) l->setText(u"Score " + std::u16string(1, static_cast<char16_t>(u'0' + n % 10)));
             };
         },
         12, 0.25},
        {"a sprite fades",
         [](DamageSequences& f) -> std::function<void(int)> {
             auto* w = f.widget("icon", f.root, f.stripes, 30, 30, {20, -10, 0});
             w->setDepth(3);
             return [w](int n) { w->setAlpha(1.0f - 0.09f * static_cast<float>(n)); };
         },
         12, 0.1},
        {"a scroll view scrolls under a soft clip",
         [](DamageSequences& f) -> std::function<void(int)> {
             Panel* view = f.panel("list", 2);
             view->setClipping(Clipping::SoftClip);
             view->setClipRegion({0, 0, 90, 60});
             view->setClipSoftness({6, 6});
             auto* scroll = view->object().addComponent<ScrollView>();
             for (int row = 0; row < 8; ++row) {
                 auto* cell = f.widget("row", &view->object(), f.stripes, 80, 14,
                                       {0, 30.0f - 16.0f * static_cast<float>(row), 0});
                 cell->setColor(Color(1, 0.3f + 0.08f * static_cast<float>(row), 0.6f, 1));
             }
             return [scroll](int) { scroll->moveRelative({0, 3.5f, 0}); };
         },
         12, 0.5},
        {"a mark fades over a still soft-clipped box, which changes once",
         [](DamageSequences& f) -> std::function<void(int)> {
             Panel* list = f.softList();
             Sprite* box = f.slicedWindow(&list->object(), 140, 90);
             f.label("name", &list->object(), u"Trial 1", {10, 20, 0});
             auto* mark = f.widget("mark", &list->object(), f.stripes, 24, 24, {50, 20, 0});
             mark->setDepth(9);
             // What lies under the mark is kept from one frame to the next until the box under it changes.
             return [mark, box](int n) {
                 mark->setAlpha(0.1f + 0.07f * static_cast<float>(n));
                 if (n == 6) box->setColor(Color(0.8f, 1, 0.9f, 1));
             };
         },
         12, 0.1},
        {"a running text crosses its own small clip strip over a still box, which changes once",
         [](DamageSequences& f) -> std::function<void(int)> {
             Panel* list = f.softList();
             Sprite* box = f.slicedWindow(&list->object(), 140, 90);
             f.label("name", &list->object(), u"Trial 1", {10, 20, 0});
             Panel* strip = f.stripIn(list);
             Label* text = f.label("greeting", &strip->object(), u"Welcome back, the road goes on", {40, -15, 0});
             // The strip is drawn whole each frame, over what the box and its labels left in it the frame before,
             // until the box under it changes.
             return [text, box](int n) {
                 text->transform().setLocalPosition({40.0f - 6.5f * static_cast<float>(n), -15, 0});
                 if (n == 6) box->setColor(Color(0.8f, 1, 0.9f, 1));
             };
         },
         12, 0.25},
        {"a panel hides over another",
         [](DamageSequences& f) -> std::function<void(int)> {
             Panel* under = f.panel("under", 2);
             f.widget("under_block", &under->object(), f.stripes, 70, 50, {-20, 0, 0});
             Panel* over = f.panel("over", 3);
             f.widget("over_block", &over->object(), AssetRef<Texture2D>::make("white", Texture2D::white()), 50, 40,
                      {0, 10, 0})
                 ->setColor(Color(0.2f, 0.9f, 0.3f, 0.8f));
             return [over](int n) {
                 if (n == 4) over->object().setActive(false);
                 if (n == 8) over->object().setActive(true);
             };
         },
         12, 0.25},
        {"a box opens and closes",
         [](DamageSequences& f) -> std::function<void(int)> {
             Panel* box = f.panel("box", 4);
             f.slicedWindow(&box->object(), 120, 80);
             f.label("box_text", &box->object(), u"Are you sure?", {0, 10, 0});
             auto* scale = box->object().addComponent<TweenScale>();
             scale->from = {0.6f, 0.6f, 1};
             scale->to = {1, 1, 1};
             scale->duration = 0.1f;
             auto* fade = box->object().addComponent<TweenAlpha>();
             fade->from = 0;
             fade->to = 1;
             fade->duration = 0.1f;
             return [scale, fade, box](int n) {
                 if (n == 1) scale->playForward(), fade->playForward();
                 if (n == 8) scale->playReverse(), fade->playReverse();
                 if (n == 14) box->object().setActive(false);
             };
         },
         16, 0.6},
        {"a tween moves a widget across a sliced window",
         [](DamageSequences& f) -> std::function<void(int)> {
             f.slicedWindow(f.root, 150, 90)->setDepth(1);
             auto* mover = f.widget("mover", f.root, f.stripes, 16, 16, {-70, 0, 0});
             mover->setDepth(2);
             auto* move = mover->object().addComponent<TweenPosition>();
             move->from = {-70, 5, 0};
             move->to = {70, -5, 0};
             move->duration = 0.2f;
             return [move](int n) {
                 if (n == 1) move->playForward();
             };
         },
         14, 0.25},
        {"a particle system runs",
         [](DamageSequences& f) -> std::function<void(int)> {
             SceneObject* fx = scene::createObject("fx", f.root);
             fx->transform().setPosition({0, -40, 0});
             auto* particles = fx->addComponent<ParticleSystem>();
             particles->rate = 100;
             particles->startSpeed = 60;
             particles->startSize = 3;
             particles->startLifetime = 0.5f;
             particles->shape = ParticleShape::Circle;
             particles->radius = 10;
             auto* pr = fx->addComponent<ParticleRenderer>();
             pr->material().setTexture("_MainTex", AssetRef<Texture2D>::make("white", Texture2D::white()));
             pr->material().setColor(Color(1, 0.8f, 0.2f, 0.7f));
             return [](int) {};
         },
         12, 0.9},
        {"a running text drawn from its kept image crosses its strip and changes once",
         [](DamageSequences& f) -> std::function<void(int)> {
             Panel* strip = nullptr;
             Label* text = f.runningGreeting(strip);
             return [text](int n) {
                 text->transform().setLocalPosition({40.0f - 2.3f * static_cast<float>(n), -15.4f, 0});
                 if (n == 6) text->setText(u"A new greeting runs from here");
                 if (n == 9) text->setRunning(false);
             };
         },
         12, 0.25},
        {"a running text moves, and between its moves changes in each way its kept image must follow",
         [](DamageSequences& f) -> std::function<void(int)> {
             Panel* strip = nullptr;
             Label* text = f.runningGreeting(strip);
             return [text, strip](int n) {
                 text->transform().setLocalPosition({40.0f - 1.7f * static_cast<float>(n), -15.3f, 0});
                 switch (n) {
                     case 3: text->setText(u"Another greeting, as long"); break;
                     case 5: text->setColor(Color(0.4f, 1, 0.6f, 1)); break;
                     case 7: text->setFontSize(18); break;
                     case 9: text->setEffectStyle(widgets::EffectStyle::Shadow); break;
                     case 11: text->transform().setLocalScale({1.25f, 1.25f, 1}); break;
                     case 13: text->transform().setLocalScale({1, 1, 1}); break;
                     case 15: strip->transform().setLocalScale({1, 0.8f, 1}); break;
                     case 17: strip->transform().setLocalScale({1, 1, 1}); break;
                     case 19: text->transform().setLocalRotation(Quat::euler(0, 0, 7)); break;
                     case 21: text->transform().setLocalRotation(Quat::identity); break;
                     case 23: strip->transform().setLocalRotation(Quat::euler(0, 0, -5)); break;
                     case 25: strip->transform().setLocalRotation(Quat::identity); break;
                     default: break;
                 }
             };
         },
         28, 0.5},
    };
    root->setActive(false);
    for (const Sequence& seq : sequences) {
        SCOPED_TRACE(seq.name);
        // Each sequence on a fresh scene of its own.
        SceneObject* scope = scene::createObject(seq.name);
        root = scope;
        root->addComponent<Panel>();
        widget("backdrop", root, stripes, 180, 130)->setDepth(-1);
        const std::function<void(int)> step = seq.build(*this);
        std::int64_t tracked = 0, whole = 0;
        for (int n = 0; n < seq.frames; ++n) {
            step(n);
            t.step();
            ASSERT_EQ(twin->tracked.rasterizer().image().rgba, twin->whole.rasterizer().image().rgba) << "frame " << n;
            ASSERT_EQ(twin->reread.rasterizer().image().rgba, twin->whole.rasterizer().image().rgba) << "frame " << n;
            // Read now and then, after frames left unread: what changed in all of them is drawn when read.
            if (n % 3 == 2 || n + 1 == seq.frames) {
                ASSERT_NE(twin->whenRead.lastFrame(), nullptr);
                ASSERT_EQ(twin->whenRead.lastFrame()->rgba, twin->whole.rasterizer().image().rgba) << "frame " << n;
            }
            if (n == 0) continue;
            tracked += areaOf(twin->tracked.lastDamage());
            whole += areaOf(twin->whole.lastDamage());
        }
        EXPECT_LE(static_cast<double>(tracked), seq.maxShare * static_cast<double>(whole));
        EXPECT_FALSE(
            testkit::saveCapture(twin->whole, std::string("damage_sequence_") + std::to_string(&seq - sequences))
                .empty());
        scope->setActive(false);
        for (int n = 0; n < 2; ++n) t.step();
        scene::destroy(scope);
        t.step();
    }
    // The running text's frames were drawn from its kept image, by both ways of drawing alike.
    EXPECT_GT(twin->whole.rasterizer().runsDrawn(), 0u);
    EXPECT_EQ(twin->tracked.rasterizer().runsComposited() > 0, twin->whole.rasterizer().runsComposited() > 0);
    // Their run revisions told what reading their glyphs told: a new image exactly where one was made from the
    // glyphs read, and the glyphs of a run that only moved left unread.
    EXPECT_EQ(twin->whole.rasterizer().runsComposited(), twin->reread.rasterizer().runsComposited());
    EXPECT_EQ(twin->reread.rasterizer().runsRead(), twin->reread.rasterizer().runsDrawn());
    EXPECT_LE(2 * twin->whole.rasterizer().runsRead(), twin->whole.rasterizer().runsDrawn());
}

TEST_F(DamageSequences, AStillFrameDrawsNothingAndAChangeOnlyNearIt) {
    slicedWindow(root, 160, 100);
    Label* score = label("score", root, u"Score 100", {0, 10, 0});
    t.step(3);
    EXPECT_TRUE(twin->tracked.lastDamage().empty());
    score->setText(u"Score 250");
    twin->tracked.setShowDamage(true);
    t.step();
    EXPECT_EQ(twin->tracked.rasterizer().image().rgba, twin->whole.rasterizer().image().rgba);
    const std::int64_t area = areaOf(twin->tracked.lastDamage());
    EXPECT_GT(area, 0);
    EXPECT_LT(area, std::int64_t{kW} * kH / 4);
    // What is shown has the redrawn rectangle tinted; the kept picture does not.
    EXPECT_NE(twin->tracked.lastFrame()->rgba, twin->tracked.rasterizer().image().rgba);
    EXPECT_FALSE(testkit::saveCapture(twin->tracked, "damage_label_change").empty());
    t.step();
    EXPECT_TRUE(twin->tracked.lastDamage().empty());
}

// What a camera's after-render hook draws (as a figure draws itself) comes to the backend as a pass of its own: it
// damages where it draws, not the camera's whole view.
class AfterRenderProbe : public Component {
    ENGINE_COMPONENT(AfterRenderProbe, Component)
public:
    int calls = 0;
    float x = 0;
    void onPostRender(Camera& camera) override {
        ++calls;
        const Color32 c{250, 40, 40, 200};
        item.vertices = {
            {{x, 0, 0}, {0, 0}, c}, {{x, 20, 0}, {0, 1}, c}, {{x + 20, 20, 0}, {1, 1}, c}, {{x + 20, 0, 0}, {1, 0}, c}};
        item.indices = {0, 1, 2, 2, 3, 0};
        const DrawItem* list[] = {&item};
        cameras().drawAfterList(camera, list);
    }
    DrawItem item;
};

TEST_F(DamageSequences, AnAfterRenderHookDamagesWhereItDraws) {
    t.step(2);
    EXPECT_TRUE(twin->tracked.lastDamage().empty());
    auto* probe = camera->object().addComponent<AfterRenderProbe>();
    t.step();
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(twin->tracked.rasterizer().image().rgba, twin->whole.rasterizer().image().rgba);
    const std::int64_t drawn = areaOf(twin->tracked.lastDamage());
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, std::int64_t{kW} * kH / 8);
    t.step();
    EXPECT_TRUE(twin->tracked.lastDamage().empty()) << "the same draw again";
    probe->x = 30;
    t.step();
    EXPECT_EQ(twin->tracked.rasterizer().image().rgba, twin->whole.rasterizer().image().rgba);
    EXPECT_LT(areaOf(twin->tracked.lastDamage()), std::int64_t{kW} * kH / 4);
    probe->setEnabled(false);
    t.step();
    EXPECT_EQ(twin->tracked.rasterizer().image().rgba, twin->whole.rasterizer().image().rgba) << "gone";
    t.step();
    EXPECT_TRUE(twin->tracked.lastDamage().empty());
}

// A figure as one item of many pieces lying on one another: its head's pieces shift by a fraction of a pixel each
// frame while its body's stay. Their boxes overlap over and over, and still only the head is drawn again.
class LayeredFigureProbe : public Component {
    ENGINE_COMPONENT(LayeredFigureProbe, Component)
public:
    float shift = 0;
    void onPostRender(Camera& camera) override {
        item.vertices.clear();
        item.indices.clear();
        auto piece = [this](float x, float y, float w, float h, Color32 c) {
            const auto base = static_cast<std::uint32_t>(item.vertices.size());
            item.vertices.insert(item.vertices.end(), {{{x, y, 0}, {0, 0}, c},
                                                       {{x, y + h, 0}, {0, 1}, c},
                                                       {{x + w, y + h, 0}, {1, 1}, c},
                                                       {{x + w, y, 0}, {1, 0}, c}});
            for (std::uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) item.indices.push_back(base + k);
        };
        piece(-30, -70, 60, 80, {60, 120, 200, 255});
        for (int k = 0; k < 40; ++k)
            piece(-25 + (k % 5) * 2 + shift * (1 + k % 3), 10 + (k % 7), 40, 40,
                  {static_cast<std::uint8_t>(100 + k * 3), 80, static_cast<std::uint8_t>(200 - k * 4), 120});
        const DrawItem* list[] = {&item};
        cameras().drawAfterList(camera, list);
    }
    DrawItem item;
};

TEST_F(DamageSequences, AFigureWhosePiecesShiftDamagesOnlyThePiecesThatMoved) {
    auto* figure = camera->object().addComponent<LayeredFigureProbe>();
    t.step(2);
    ASSERT_TRUE(twin->tracked.lastDamage().empty());
    const PixelRect bounds = screenBounds(runtime::cameraView(*camera), figure->item, kW, kH);
    for (const float shift : {0.15f, 0.3f, 0.45f, 1.7f}) {
        figure->shift = shift;
        t.step();
        EXPECT_EQ(twin->tracked.rasterizer().image().rgba, twin->whole.rasterizer().image().rgba);
        const std::int64_t drawn = areaOf(twin->tracked.lastDamage());
        EXPECT_GT(drawn, 0);
        // The head's pieces with their shift and a pixel's slack; the body below them is not drawn again.
        EXPECT_LT(drawn, bounds.area() * 2 / 3) << "shifted by " << shift;
        for (const PixelRect& r : twin->tracked.lastDamage()) EXPECT_GE(r.y0, bounds.y0 + 60);
    }
}

// A picture handed over again with the texels that changed (as a figure's camera hands over its texture) damages
// only where those texels show: scaled, turned, repeated or held at the edge, cut to a part of the texture, the
// tracked picture stays the whole redraw's.
TEST_F(DamageSequences, ATextureChangedInPartDamagesWhereThatPartShows) {
    struct Case {
        const char* name;
        TextureWrapMode wrap;
        float degrees;
        Rect uv;
        TexelRect changed;
        enum { Nothing, Small, Any } damage;  // small: well inside the widget's
    };
    const Case cases[] = {
        {"scaled", TextureWrapMode::Clamp, 0, {0, 0, 1, 1}, {10, 12, 14, 15}, Case::Small},
        {"turned", TextureWrapMode::Repeat, 30, {0, 0, 1, 1}, {20, 3, 25, 9}, Case::Small},
        {"at the edge", TextureWrapMode::Clamp, 0, {0, 0, 1, 1}, {0, 28, 3, 32}, Case::Small},
        {"part of it shown", TextureWrapMode::Clamp, 0, {0.5f, 0.5f, 0.5f, 0.5f}, {18, 20, 22, 24}, Case::Small},
        {"a part not shown", TextureWrapMode::Clamp, 0, {0.5f, 0.5f, 0.5f, 0.5f}, {2, 2, 6, 6}, Case::Nothing},
        {"repeated", TextureWrapMode::Repeat, 0, {0, 0, 2, 2}, {10, 12, 14, 15}, Case::Any},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = texture("picture", 32, [](int x, int y) {
            return Color32(static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), 200, 255);
        });
        picture->setWrapMode(c.wrap);
        TextureWidget* shown = widget("shown", root, picture, 110, 90, {7.3f, -4.6f, 0});
        shown->uvRect = c.uv;
        shown->transform().setLocalEulerAngles({0, 0, c.degrees});
        t.step(2);
        ASSERT_TRUE(twin->tracked.lastDamage().empty());
        std::uint8_t* p = picture->rawData().data();
        for (int y = c.changed.y0; y < c.changed.y1; ++y)
            for (int x = c.changed.x0; x < c.changed.x1; ++x) p[(y * 32 + x) * 4 + 2] = 20;
        picture->apply(c.changed);
        t.step();
        EXPECT_EQ(twin->tracked.rasterizer().image().rgba, twin->whole.rasterizer().image().rgba);
        const std::int64_t drawn = areaOf(twin->tracked.lastDamage());
        if (c.damage == Case::Small) {
            EXPECT_GT(drawn, 0);
            EXPECT_LT(drawn, 110 * 90 / 4);
        }
        if (c.damage == Case::Nothing) {
            EXPECT_EQ(drawn, 0);
        }
        // Handed over without saying what changed: everything it shows.
        p[0] = 1;
        picture->apply();
        t.step();
        EXPECT_EQ(twin->tracked.rasterizer().image().rgba, twin->whole.rasterizer().image().rgba);
        EXPECT_GE(areaOf(twin->tracked.lastDamage()), c.degrees == 0 ? 110 * 90 : 1);
        scene::destroy(&shown->object());
        t.step();
    }
}

// A mark fading in and out over a still box is faded from what was found of its texels once, and every frame is the
// whole redraw's; the plan gives way for two frames when the mark's picture or what lies under it changes, and is
// never made for a mark that a soft edge fades as well.
TEST_F(DamageSequences, AFadingMarkIsFadedFromItsPlanAsItsDrawFadesIt) {
    struct Case {
        const char* name;
        Color tint;
        float y;  // of the mark, in a list whose soft band starts 42 above its middle
        bool planned;
    };
    const Case cases[] = {
        {"white", Color(1, 1, 1, 1), 20, true},
        {"tinted", Color(1, 0.5f, 0.3f, 1), -20, true},
        {"in the soft band", Color(1, 1, 1, 1), 38, false},
    };
    auto dots = texture("dots", 8, [](int x, int y) {
        return Color32(200, static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 25),
                       (x * y) % 4 ? 230 : 0);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel* list = softList();
        Sprite* box = slicedWindow(&list->object(), 140, 90);
        auto* mark = widget("mark", &list->object(), stripes, 24, 24, {50, c.y, 0});
        mark->setDepth(9);
        mark->setColor(c.tint);
        std::uint64_t planned = twin->tracked.fadedByPlan();
        for (int n = 0; n < 44; ++n) {
            const int phase = n % 22;
            mark->setAlpha(0.05f + 0.09f * static_cast<float>(phase < 11 ? phase : 21 - phase));
            if (n == 20) mark->mainTexture = dots;
            if (n == 32) box->setColor(Color(0.8f, 1, 0.9f, 1));
            t.step();
            ASSERT_EQ(twin->tracked.rasterizer().image().rgba, twin->whole.rasterizer().image().rgba) << "frame " << n;
            const std::uint64_t now = twin->tracked.fadedByPlan();
            if (n == 20 || n == 21 || n == 32 || n == 33) {
                EXPECT_EQ(now, planned) << "frame " << n;
            }
            if (c.planned && (n == 24 || n == 40)) {
                EXPECT_GT(now, planned) << "frame " << n;
            }
            if (!c.planned) {
                EXPECT_EQ(now, planned) << "frame " << n;
            }
            planned = now;
        }
        scene::destroy(&list->object());
        t.step();
    }
}

// Pages of fading marks shown in turn, each page's marks in rectangles of their own: more rectangles in all than one
// frame draws. Once every page has been shown, a page shown again finds what lay under its marks kept, with their
// plans, and is faded from its second frame on, as a buff row turning its pages is.
TEST_F(DamageSequences, PagesShownInTurnKeepTheirFadePlans) {
    constexpr int kPages = 3, kMarks = 2, kFrames = 12;
    auto dots = texture("dots", 8, [](int x, int y) {
        return Color32(200, static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 25),
                       (x * y) % 4 ? 230 : 0);
    });
    std::vector<std::vector<TextureWidget*>> pages;
    for (int p = 0; p < kPages; ++p) {
        pages.emplace_back();
        for (int m = 0; m < kMarks; ++m) {
            const Vec3 at{-70.0f + 20.0f * static_cast<float>(p) + 60.0f * static_cast<float>(m),
                          -45.0f + 70.0f * static_cast<float>(m), 0};
            auto* mark = widget("mark", root, dots, 10, 10, at);
            mark->setDepth(9);
            mark->object().setActive(p == 0);
            pages.back().push_back(mark);
        }
    }
    for (int cycle = 0; cycle < 3; ++cycle)
        for (int p = 0; p < kPages; ++p) {
            for (int q = 0; q < kPages; ++q)
                for (TextureWidget* mark : pages[static_cast<std::size_t>(q)]) mark->object().setActive(q == p);
            for (int n = 0; n < kFrames; ++n) {
                const float alpha = 0.1f + 0.07f * static_cast<float>(n);
                for (TextureWidget* mark : pages[static_cast<std::size_t>(p)]) mark->setAlpha(alpha);
                const std::uint64_t before = twin->tracked.fadedByPlan();
                t.step();
                ASSERT_EQ(twin->tracked.rasterizer().image().rgba, twin->whole.rasterizer().image().rgba)
                    << "cycle " << cycle << " page " << p << " frame " << n;
                if (n == 0) continue;
                ASSERT_EQ(twin->tracked.lastDamage().size(), static_cast<std::size_t>(kMarks));
                if (cycle > 0) {
                    EXPECT_EQ(twin->tracked.fadedByPlan() - before, static_cast<std::uint64_t>(kMarks))
                        << "cycle " << cycle << " page " << p << " frame " << n;
                }
            }
        }
}

}  // namespace damage_sequence_test
}  // namespace engine::render
