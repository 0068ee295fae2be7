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
    CapturedFrame() {
        auto* cam = scene::createObject("cam")->addComponent<Camera>();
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

}  // namespace
}  // namespace engine::render
