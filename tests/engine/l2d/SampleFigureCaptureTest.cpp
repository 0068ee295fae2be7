// The sample figure drawn on the 720 × 1280 screen, written as captures to look at.

#include "content/build/FigureContent.h"
#include "engine/l2d/Model.h"
#include "engine/l2d/Physics.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {
namespace sample_figure_capture {

using l2d::Model;

// Sets the figure's parameters, updates and draws it after its camera, as a figure component does.
struct FigureStage : Component {
    ENGINE_COMPONENT(FigureStage, Component);

public:
    // Both pointers are borrowed from the fixture, which owns the objects. A null model switches
    // the stage off, a null pose only skips the pose.
    Model* model = nullptr;
    l2d::Pose* pose = nullptr;
    // Extra parameter settings for the frame; when empty, the saved values are drawn as they are.
    std::function<void(Model&)> pose_params;

private:
    void onPostRender(Camera&) override {
        if (!model) return;
        // Each frame starts from the saved values, so what pose_params sets lasts one frame and is
        // set again in the next. It runs before the pose, which reads the VISIBLE parameters to
        // choose an arm. update() then works the finished parameters and part opacities into what
        // draw() shows.
        model->loadParams();
        if (pose_params) pose_params(*model);
        if (pose) pose->apply(*model);
        model->update();
        model->draw();
    }
};

Color32 pixelAt(const render::Image& img, int x, int y) {
    // y counts up from the bottom, while the image stores its top row first: in a frame 1280 high,
    // y 777 is row 502. Both x and y must lie inside the image.
    const std::size_t i = (static_cast<std::size_t>(img.height - 1 - y) * static_cast<std::size_t>(img.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

// The figure's matrix: canvas width over -1..1, y up, centred (then scaled to `halfWidth` world units and moved).
Mat4 figureMatrix(const Model& m, float halfWidth, Vec3 at) {
    const float w = m.canvasWidth();
    const float h = m.canvasHeight();
    Mat4 local;
    local.m = {2 / w, 0, 0, 0, 0, -2 / w, 0, 0, 0, 0, -1, 0, -1, h / w, 0, 1};
    // Applied from right to left: canvas to -1..1, then scale, then move. With a 1000 × 1500
    // canvas, halfWidth 360 and a move of 0, -100, the top left corner goes to -1, 1.5, then to
    // -360, 540, then to -360, 440.
    return Mat4::translation(at) * Mat4::scaling({halfWidth, halfWidth, 1}) * local;
}

class SampleFigureCapture : public ::testing::Test {
protected:
    SampleFigureCapture() {
        l2d::initialize();
        const content::SampleFigure figure = content::makeSampleFigure();
        auto tex = render::Texture2D::create(figure.texture.width, figure.texture.height, 4, false);
        tex->loadRawData(figure.texture.rgba.data(), figure.texture.rgba.size());
        texture = AssetRef<render::Texture2D>::make(content::kSampleFigureTexture, tex);
        model = Model::load(figure.files.at(content::kSampleFigureModel));
        model->setTexture(0, texture);
        model->setMatrix(figureMatrix(*model, 360, {0, -100, 0}));
        // The stage calls loadParams() before each draw, so the rest values have to be saved
        // before the first frame.
        model->saveParams();
        pose = l2d::Pose::load(figure.files.at(content::kSampleFigurePose));
        SceneObject* o = scene::createObject("cam");
        cam = o->addComponent<Camera>();
        // This is half the height seen: 1280 world units on 1280 pixels, so one unit is one pixel
        // and the world origin lies at the middle of the screen.
        cam->orthographicSize = 640;
        cam->backgroundColor = Color(0.82f, 0.86f, 0.9f, 1);
        stage = o->addComponent<FigureStage>();
        stage->model = model.get();
        stage->pose = pose.get();
    }

    // A second of the figures' clock passes first, so the pose's fades are over.
    Color32 capture(const char* name) {
        l2d::setUserTimeMSec(l2d::userTimeMSec() + 1000);
        t.step();
        EXPECT_FALSE(testkit::saveCapture(*backend, name).empty());
        const render::Image* frame = backend->lastFrame();
        // faceY comes to 777: (1.5 - 0.84)·360 is 237.6, cut to 237, and 640 - 100 + 237 = 777. It
        // is measured up from the bottom of the screen, as pixelAt() expects.
        return frame ? pixelAt(*frame, 360, faceY) : Color32{};
    }

    // The face's middle on the screen: canvas (500, 420).
    static constexpr int faceY = 640 - 100 + static_cast<int>(360.0f * (1500.0f / 1000.0f - 2.0f * 420.0f / 1000.0f));

    // Must be declared before t, whose initializer puts it into the engine's config.
    std::shared_ptr<render::CaptureBackend> backend = std::make_shared<render::CaptureBackend>();
    testkit::TestEngine t{[this](EngineConfig& c) { c.renderBackend = backend; }};
    AssetRef<render::Texture2D> texture;
    std::unique_ptr<Model> model;
    std::unique_ptr<l2d::Pose> pose;
    Camera* cam = nullptr;
    FigureStage* stage = nullptr;
};

TEST_F(SampleFigureCapture, AtRestTurnedArmInFrontFadedAndThroughATexture) {
    const Color32 skin{250, 222, 204, 255};
    EXPECT_EQ(capture("figure_rest"), skin);

    struct Case {
        const char* name;
        std::function<void(Model&)> set;
    };
    const Case cases[] = {
        {"figure_head_left", [](Model& m) { m.setParam("PARAM_ANGLE_X", -30); }},
        {"figure_head_right", [](Model& m) { m.setParam("PARAM_ANGLE_X", 30); }},
        {"figure_arm_in_front", [](Model& m) { m.setParam("PARAM_ARM_L_FRONT", 1); }},
        {"figure_arm_raised", [](Model& m) { m.setParam("VISIBLE:PARTS_ARM_B", 1); }},
    };
    // The returned colour is not compared here. These pictures are to be looked at, and capture()
    // itself checks that they were saved.
    for (const Case& c : cases) {
        stage->pose_params = c.set;
        capture(c.name);
    }
    stage->pose_params = nullptr;
    // No frame has run since the raised arm, so this is the order from that frame. The 200 shows
    // that the arm-in-front setting two captures back has not carried over.
    EXPECT_EQ(model->drawOrder(model->drawableIndex("D_ARM_A_L")), 200);
    stage->pose_params = [](Model& m) { m.setParam("PARAM_ARM_L_FRONT", 1); };
    // The new order can be read only after a frame in which the stage has called update().
    t.step();
    EXPECT_GT(model->drawOrder(model->drawableIndex("D_ARM_A_L")), model->drawOrder(model->drawableIndex("D_BODY")));
    stage->pose_params = nullptr;

    // Faded to half over a background picture.
    SceneObject* panel = scene::createObject("panel");
    panel->addComponent<Panel>();
    auto* back = scene::createObject("back", panel)->addComponent<TextureWidget>();
    auto stripes = render::Texture2D::create(2, 1, 4, false);
    const std::uint8_t bytes[] = {40, 60, 120, 255, 60, 120, 60, 255};
    stripes->loadRawData(bytes, sizeof bytes);
    // Two pixels are stretched over the screen. Point filtering keeps a hard edge between them, so
    // the sampled column has one stripe's pure colour behind it.
    stripes->setFilterMode(render::FilterMode::Point);
    back->mainTexture = AssetRef<render::Texture2D>::make("stripes", stripes);
    back->setSize(720, 1280);
    // The first number is the opacity; the colour factors stay at 1.
    model->setBaseColor(0.5f, 1, 1, 1);
    // For red, hair over stripe gives 46 + 30 = 76, half of that is 38, and the face adds 125, so
    // 163. Green comes to 111 + 43 = 154. The margin of 3 leaves room for rounding at each blend.
    const Color32 faded = capture("figure_faded_half");
    // Each drawable at half: the face over the back hair over the right-hand stripe (x 360 is their border).
    EXPECT_NEAR(faded.r, 250 / 2 + (92 / 2 + 60 / 2) / 2, 3);
    EXPECT_NEAR(faded.g, 222 / 2 + (52 / 2 + 120 / 2) / 2, 3);
    // The base colour stays on the model until it is changed, and the last check needs the face
    // fully opaque again.
    model->setBaseColor(1, 1, 1, 1);

    // Through a render texture shown by a texture widget: the figure of this very frame.
    SceneObject* targetObj = scene::createObject("target");
    // Far outside the first camera's view, which is 720 units wide around 0.
    targetObj->transform().setLocalPosition({5000, 0, 0});
    auto* target = targetObj->addComponent<Camera>();
    target->orthographicSize = 640;
    target->targetTexture = std::make_shared<render::RenderTexture>(360, 640);
    // The first camera gets the exact opposite mask below, so no layer is drawn by both.
    target->cullingMask = 1u << 8;
    target->backgroundColor = Color(0.2f, 0.2f, 0.3f, 1);
    auto* targetStage = targetObj->addComponent<FigureStage>();
    // The model moves from one stage to the other and is drawn once a frame, into the target only.
    // Its matrix has to move by the same 5000 units to stay in front of the target camera.
    stage->model = nullptr;
    targetStage->model = model.get();
    targetStage->pose = pose.get();
    model->setMatrix(figureMatrix(*model, 360, {5000, -100, 0}));
    back->setEnabled(false);
    auto* shown = scene::createObject("shown", panel)->addComponent<TextureWidget>();
    shown->mainTexture = target->targetTexture->texture();
    // The widget is as large as the texture in pixels, so the picture appears unscaled in the
    // middle of the screen.
    shown->setSize(360, 640);
    cam->cullingMask = ~(1u << 8);
    // The target sees 640 × 1280 world units in 360 × 640 pixels: half size; the face lands at half its height.
    t.step();
    EXPECT_FALSE(testkit::saveCapture(*backend, "figure_through_texture").empty());
    const render::Image* frame = backend->lastFrame();
    ASSERT_NE(frame, nullptr);
    // The face is 777 - 640 = 137 above the middle, halved to 68, so the pixel is 360, 708. Only
    // one step has run, so the target must be drawn before the widget that shows it.
    EXPECT_EQ(pixelAt(*frame, 360, 640 + (faceY - 640) / 2), skin);
}

}  // namespace sample_figure_capture
}  // namespace engine
