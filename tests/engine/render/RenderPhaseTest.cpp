#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::render {
namespace {

AssetRef<Texture2D> solid(const char* name, Color32 c) {
    auto t = Texture2D::create(1, 1, static_cast<int>(TextureFormat::RGBA32), false);
    const std::uint8_t bytes[] = {c.r, c.g, c.b, c.a};
    t->loadRawData(bytes, 4);
    return AssetRef<Texture2D>::make(name, t);
}

Color32 phasePixel(const Image& img, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(img.height - 1 - y) * static_cast<std::size_t>(img.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

// A 64 x 64 frame captured from one orthographic camera: one world unit is one pixel, with the world origin at
// the frame's centre and a blue background.
struct CapturedFrame {
    std::shared_ptr<CaptureBackend> capture = std::make_shared<CaptureBackend>();
    testkit::TestEngine t{[this](EngineConfig& c) {
        c.renderBackend = capture;
        c.screenWidth = 64;
        c.screenHeight = 64;
    }};
    Camera* cam = nullptr;
    CapturedFrame() {
        cam = scene::createObject("cam")->addComponent<Camera>();
        cam->orthographicSize = 32;
        cam->backgroundColor = Color(0, 0, 1, 1);
    }
};

TEST(RenderPhaseTest, CamerasDrawTheirWidgetsThroughTheBackend) {
    CapturedFrame f;
    SceneObject* root = scene::createObject("panel");
    Panel* panel = root->addComponent<Panel>();
    panel->setClipping(Clipping::SoftClip);
    panel->setClipRegion({0, 0, 32, 64});  // x from -16 to 16
    panel->setClipSoftness({0, 0});
    const AssetRef<Texture2D> red = solid("red", {255, 0, 0, 255});
    const AssetRef<Texture2D> green = solid("green", {0, 255, 0, 255});
    auto* wide = scene::createObject("wide", root)->addComponent<TextureWidget>();
    wide->mainTexture = red;
    wide->setSize(48, 16);
    auto* top = scene::createObject("top", root)->addComponent<TextureWidget>();
    top->mainTexture = green;
    top->setSize(8, 8);
    top->setDepth(1);
    f.t.step();

    const Image* frame = f.capture->lastFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width, 64);
    const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
    EXPECT_EQ(phasePixel(*frame, 32, 32), kGreen);  // the higher depth on top
    EXPECT_EQ(phasePixel(*frame, 20, 30), kRed);
    EXPECT_EQ(phasePixel(*frame, 16, 30), kRed);   // the clip's left edge
    EXPECT_EQ(phasePixel(*frame, 15, 30), kBlue);  // clipped away: the camera's background
    EXPECT_EQ(phasePixel(*frame, 48, 30), kBlue);
    EXPECT_EQ(phasePixel(*frame, 32, 45), kBlue);  // above the widget
}

TEST(RenderPhaseTest, ContentOfANestedPanelStaysInsideEveryClippingPanelAboveIt) {
    CapturedFrame f;
    SceneObject* view = scene::createObject("view");
    Panel* outer = view->addComponent<Panel>();
    outer->setClipping(Clipping::SoftClip);
    outer->setClipRegion({0, 0, 32, 64});  // x from -16 to 16
    outer->setClipSoftness({0, 0});
    // A plain panel inside the view, and a clipping one inside that: each keeps the clips above it.
    SceneObject* plain = scene::createObject("plain", view);
    plain->addComponent<Panel>();
    auto* wide = scene::createObject("wide", plain)->addComponent<TextureWidget>();
    wide->mainTexture = solid("red", {255, 0, 0, 255});
    wide->setSize(48, 8);
    wide->object().transform().setLocalPosition({0, 16, 0});
    SceneObject* inner = scene::createObject("inner", plain);
    Panel* innerPanel = inner->addComponent<Panel>();
    innerPanel->setClipping(Clipping::SoftClip);
    innerPanel->setClipRegion({0, -16, 64, 8});  // y from -20 to -12, but as wide as the frame
    innerPanel->setClipSoftness({0, 0});
    auto* tall = scene::createObject("tall", inner)->addComponent<TextureWidget>();
    tall->mainTexture = solid("green", {0, 255, 0, 255});
    tall->setSize(48, 24);
    tall->object().transform().setLocalPosition({0, -16, 0});
    f.t.step();

    const Image* frame = f.capture->lastFrame();
    ASSERT_NE(frame, nullptr);
    const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
    struct Probe {
        int x, y;
        Color32 want;
        const char* why;
    } probes[] = {
        {32, 48, kRed, "plain panel, inside the view"},
        {16, 48, kRed, "the view's left edge"},
        {15, 48, kBlue, "plain panel, outside the view"},
        {48, 48, kBlue, "plain panel, right of the view"},
        {32, 16, kGreen, "inside both clips"},
        {15, 16, kBlue, "inside the inner clip only"},
        {32, 22, kBlue, "inside the view only"},
    };
    for (const Probe& p : probes) EXPECT_EQ(phasePixel(*frame, p.x, p.y), p.want) << p.why;
}

// A camera drawing into a 16 x 16 texture, cleared to 0C101800 (clear), with an opaque green quad and a white one
// of alpha 128 in it, shown by a widget over a red one on the screen: where the camera drew nothing the red shows
// through, the green stays whole, and the half-clear white blends over the red as if drawn there.
TEST(RenderPhaseTest, ACameraClearedToAClearColourKeepsItsTexturesAlpha) {
    CapturedFrame f;
    constexpr int kLayer = 7;
    f.cam->cullingMask = ~(1u << kLayer);
    SceneObject* away = scene::createObject("target");
    away->setLayer(kLayer);
    away->transform().setLocalPosition({1000, 0, 0});
    auto* target = away->addComponent<Camera>();
    target->orthographicSize = 8;
    target->depth = -1;
    target->cullingMask = 1u << kLayer;
    target->backgroundColor = Color(12 / 255.0f, 16 / 255.0f, 24 / 255.0f, 0.0f);
    target->targetTexture = std::make_shared<RenderTexture>(16, 16);
    away->addComponent<Panel>();
    auto quadAt = [&](const char* name, Color32 c, float x) {
        SceneObject* o = scene::createObject(name, away);
        o->setLayer(kLayer);
        auto* w = o->addComponent<TextureWidget>();
        w->mainTexture = solid(name, c);
        w->setSize(4, 4);
        o->transform().setLocalPosition({x, 0, 0});
    };
    quadAt("green", {0, 255, 0, 255}, -4);
    quadAt("half", {255, 255, 255, 128}, 4);

    SceneObject* ui = scene::createObject("ui");
    ui->addComponent<Panel>();
    auto* under = scene::createObject("under", ui)->addComponent<TextureWidget>();
    under->mainTexture = solid("red", {255, 0, 0, 255});
    under->setSize(32, 32);
    auto* shown = scene::createObject("shown", ui)->addComponent<TextureWidget>();
    shown->mainTexture = target->targetTexture->texture();
    shown->setSize(16, 16);
    shown->setDepth(1);
    f.t.step(2);

    // The texture holds straight alpha, as every texture does: clear where nothing was drawn.
    const Texture2D& texture = *target->targetTexture->texture();
    auto texel = [&](int x, int y) {
        const std::span<const std::uint8_t> raw = texture.rawData();
        const std::size_t i = (static_cast<std::size_t>(y) * 16 + static_cast<std::size_t>(x)) * 4;
        return Color32{raw[i], raw[i + 1], raw[i + 2], raw[i + 3]};
    };
    EXPECT_EQ(texel(8, 2), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(texel(4, 8), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(texel(12, 8), (Color32{255, 255, 255, 128}));

    const Image* frame = f.capture->lastFrame();
    ASSERT_NE(frame, nullptr);
    struct Probe {
        int x, y;
        Color32 want;
        const char* why;
    } probes[] = {
        {28, 32, {0, 255, 0, 255}, "the opaque quad"},
        {36, 32, {255, 128, 128, 255}, "the half-clear white over the red"},
        {32, 26, {255, 0, 0, 255}, "nothing drawn there: the red behind"},
        {32, 38, {255, 0, 0, 255}, "nothing drawn there: the red behind"},
        {10, 10, {0, 0, 255, 255}, "the screen's background"},
    };
    for (const Probe& p : probes) EXPECT_EQ(phasePixel(*frame, p.x, p.y), p.want) << p.why;
}

}  // namespace
}  // namespace engine::render
