#include "engine/l2d/Model.h"
#include "engine/l2d/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/FigureBuilder.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace engine {
namespace figure_draw_test {

using l2d::Model;

// Draws its figures, in list order, in whichever of the camera's events it is told.
struct FigureHost : Component {
    ENGINE_COMPONENT(FigureHost, Component);

public:
    std::vector<Model*> postRender;
    std::vector<Model*> renderObject;
    std::vector<Model*> inUpdate;

private:
    void update() override {
        for (Model* m : inUpdate) m->draw();
    }
    void onPostRender(Camera&) override {
        for (Model* m : postRender) m->draw();
    }
    void onRenderObject(Camera&) override {
        for (Model* m : renderObject) m->draw();
    }
};

AssetRef<render::Texture2D> solid(const char* name, Color32 c) {
    auto t = render::Texture2D::create(1, 1, static_cast<int>(render::TextureFormat::RGBA32), false);
    const std::uint8_t bytes[] = {c.r, c.g, c.b, c.a};
    t->loadRawData(bytes, 4);
    return AssetRef<render::Texture2D>::make(name, t);
}

// A 20 × 20 canvas with one square on texture 0 and one on texture 1 above it.
std::unique_ptr<Model> squares() {
    testkit::FigureBuilder fig(20, 20);
    fig.part("P")
        .rect("LOW", "P", {0, 0, 20, 20}, {0, 0, 1, 1}, 1, 0)
        .rect("HIGH", "P", {5, 5, 10, 10}, {0, 0, 1, 1}, 2, 1);
    return Model::load(fig.json());
}

void expectNear(Color32 got, Color32 want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
}

// Widgets below one panel at the origin.
template <class... Sizes>
std::vector<TextureWidget*> widgets(Sizes... sizes) {
    SceneObject* root = scene::createObject("panel");
    root->addComponent<Panel>();
    std::vector<TextureWidget*> out;
    for (Vec2 s : {sizes...}) {
        auto* w = scene::createObject("w", root)->addComponent<TextureWidget>();
        w->setSize(static_cast<int>(s.x), static_cast<int>(s.y));
        out.push_back(w);
    }
    return out;
}

Color32 pixel(const render::Image& img, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(img.height - 1 - y) * static_cast<std::size_t>(img.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

TEST(FigureDraw, RecordsDrawsInHandlerOrderOnlyInsideTheCamerasEvents) {
    testkit::TestEngine t;
    l2d::initialize();
    std::unique_ptr<Model> a = squares();
    std::unique_ptr<Model> b = squares();
    a->setBaseColor(0.5f, 1, 0, 0);
    Mat4 shifted = Mat4::translation({3, 0, 0});
    b->setMatrix(shifted);

    SceneObject* camObj = scene::createObject("cam");
    auto* cam = camObj->addComponent<Camera>();
    auto* host = camObj->addComponent<FigureHost>();
    host->postRender = {b.get(), a.get()};
    t.step();
    std::span<const l2d::DrawRecord> records = l2d::drawRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].model, b.get());
    EXPECT_EQ(records[0].matrix.position(), Vec3(3, 0, 0));
    EXPECT_EQ(records[1].model, a.get());
    EXPECT_EQ(records[1].drawables, (std::vector<int>{0, 1}));
    EXPECT_EQ(records[1].baseColor.a, 0.5f);
    EXPECT_EQ(records[1].baseColor.r, 1.0f);

    // In onRenderObject: to the camera being rendered when it sees the object's layer.
    host->postRender.clear();
    SceneObject* other = scene::createObject("other");
    other->setLayer(5);
    other->addComponent<FigureHost>()->renderObject = {a.get()};
    auto* blind = scene::createObject("blind")->addComponent<Camera>();
    blind->cullingMask = ~(1u << 5);
    cam->cullingMask = 1u << 5;
    t.step();
    ASSERT_EQ(l2d::drawRecords().size(), 1u) << "one of the two cameras sees layer 5";

    // Anywhere else: nothing, logged once.
    t.log().clear();
    host->inUpdate = {a.get()};
    t.step(2);
    EXPECT_EQ(l2d::drawRecords().size(), 1u);
    int outside = 0;
    for (const LogLine& line : t.log().lines()) outside += line.text.find("outside a camera") != std::string::npos;
    EXPECT_EQ(outside, 1);
    a->setPartOpacity("P", 0);
    a->update();
    t.step();
    ASSERT_EQ(l2d::drawRecords().size(), 1u);
    EXPECT_TRUE(l2d::drawRecords()[0].drawables.empty()) << "hidden drawables are not drawn";
}

// A 40 × 40 frame, one world unit a pixel, the origin at the centre; the figure's canvas is 20 units wide.
struct FigureFrame {
    std::shared_ptr<render::CaptureBackend> capture = std::make_shared<render::CaptureBackend>();
    testkit::TestEngine t{[this](EngineConfig& c) {
        c.renderBackend = capture;
        c.screenWidth = 40;
        c.screenHeight = 40;
    }};
    Camera* cam = nullptr;
    FigureHost* host = nullptr;
    FigureFrame() {
        l2d::initialize();
        SceneObject* o = scene::createObject("cam");
        cam = o->addComponent<Camera>();
        cam->orthographicSize = 20;
        cam->backgroundColor = Color(0, 0, 1, 1);
        host = o->addComponent<FigureHost>();
    }
};

// A camera off to the side that draws the figure into a 20 × 20 texture (layer 7 only, which the screen's camera
// then no longer sees), and a 20 × 20 widget of the screen showing that texture. The target's view spans y -10..10
// around x 1000; the figure's canvas top stands at `top` there.
struct FigureTarget {
    SceneObject* object = nullptr;
    Camera* camera = nullptr;
    FigureTarget(FigureFrame& f, Model& m, float top, float depth = 0.0f) {
        object = scene::createObject("target");
        object->transform().setLocalPosition({1000, 0, 0});
        camera = object->addComponent<Camera>();
        camera->depth = depth;
        camera->orthographicSize = 10;
        camera->targetTexture = std::make_shared<render::RenderTexture>(20, 20);
        camera->cullingMask = 1u << 7;
        auto* host = object->addComponent<FigureHost>();
        const float there[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 990, top, 0, 1};
        m.setMatrix(there);
        host->postRender = {&m};
        f.cam->cullingMask = ~(1u << 7);
        widgets(Vec2{20, 20})[0]->mainTexture = camera->targetTexture->texture();
    }
};

TEST(FigureDraw, ShownDrawablesBecomeTexturedTrianglesOverTheCamerasList) {
    FigureFrame f;
    const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
    std::unique_ptr<Model> m = squares();
    m->setTexture(0, solid("red", kRed));
    m->setTexture(1, solid("green", kGreen));
    // Canvas (0, 0) at world (-10, 10), y down.
    const float matrix[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, -10, 10, 0, 1};
    m->setMatrix(matrix);
    // Under the figure, a widget the camera lists itself.
    TextureWidget* under = widgets(Vec2{40, 4})[0];
    under->mainTexture = solid("white", {255, 255, 255, 255});
    f.host->postRender = {m.get()};
    f.t.step();
    const render::Image* frame = f.capture->lastFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(pixel(*frame, 20, 20), kGreen);  // HIGH over LOW, by order
    EXPECT_EQ(pixel(*frame, 12, 20), kRed);    // the figure over the widget
    EXPECT_EQ(pixel(*frame, 5, 20), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(pixel(*frame, 5, 5), kBlue);

    // Half opacity through the base colour; a texture number with none is skipped.
    m->setBaseColor(0.5f, 1, 1, 1);
    m->setTexture(1, nullptr);
    f.t.step();
    frame = f.capture->lastFrame();
    expectNear(pixel(*frame, 20, 20), {255, 128, 128, 255}, "red at 0.5 over the white widget");
    expectNear(pixel(*frame, 12, 25), {128, 0, 128, 255}, "red at 0.5 over blue");

    // Clipped to the camera's viewport.
    f.cam->setRect({0, 0, 0.5f, 1});
    m->setBaseColor(1, 1, 1, 1);
    f.t.step();
    frame = f.capture->lastFrame();
    EXPECT_EQ(pixel(*frame, 25, 20), (Color32{0, 0, 0, 255})) << "outside the viewport nothing is drawn";
}

TEST(FigureDraw, ATextureWidgetShowsThisFramesFigureFromATargetCamera) {
    FigureFrame f;
    std::unique_ptr<Model> m = squares();
    m->setTexture(0, solid("red", {255, 0, 0, 255}));
    m->setTexture(1, solid("green", {0, 255, 0, 255}));
    // The target camera comes later by depth, yet is rasterised first. The figure stands five units higher than
    // the target's view: its top is cut off and its bottom five rows stay black.
    const FigureTarget target(f, *m, 15, 10);
    f.t.step();
    const render::Image* frame = f.capture->lastFrame();
    ASSERT_NE(frame, nullptr);
    // The widget spans screen pixels 10..30 both ways; the figure's rows 15..30 of it, HIGH's 20..30.
    EXPECT_EQ(pixel(*frame, 20, 25), (Color32{0, 255, 0, 255})) << "this frame's figure, the right way up";
    EXPECT_EQ(pixel(*frame, 20, 17), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixel(*frame, 20, 12), (Color32{0, 0, 0, 255})) << "the target's own background";
    EXPECT_EQ(pixel(*frame, 5, 20), (Color32{0, 0, 255, 255}));

    // The same figure again damages nothing; moved, it is drawn again.
    f.t.step();
    EXPECT_TRUE(f.capture->lastDamage().empty());
    const float lower[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 990, 10, 0, 1};
    m->setMatrix(lower);
    f.t.step();
    EXPECT_EQ(pixel(*f.capture->lastFrame(), 20, 12), (Color32{255, 0, 0, 255})) << "the moved figure is drawn";
}

// A figure that stands still is not drawn into its camera's texture again; whatever changes what it shows (its
// shape, colour, place, textures, the camera) draws it once, and the texture widget shows the change.
TEST(FigureDraw, AStillFigureIsNotDrawnIntoItsTargetAgain) {
    FigureFrame f;
    std::unique_ptr<Model> m = squares();
    m->setTexture(0, solid("red", {255, 0, 0, 255}));
    m->setTexture(1, solid("green", {0, 255, 0, 255}));
    const FigureTarget target(f, *m, 10);
    f.t.step(2);
    const std::uint64_t drawn = target.camera->targetTexture->pictures();
    f.t.step(3);
    EXPECT_EQ(target.camera->targetTexture->pictures(), drawn) << "standing still";
    EXPECT_TRUE(f.capture->lastDamage().empty());

    struct Case {
        const char* name;
        std::function<void()> change;
        Color32 centre;  // the shown pixel at the figure's middle afterwards
    };
    const Case cases[] = {
        {"part hidden", [&] { m->setPartOpacity("P", 0.0f), m->update(); }, {0, 0, 0, 255}},
        {"part shown again", [&] { m->setPartOpacity("P", 1.0f), m->update(); }, {0, 255, 0, 255}},
        {"colour", [&] { m->setBaseColor(1.0f, 0.0f, 0.0f, 0.0f); }, {0, 0, 0, 255}},
        {"colour back", [&] { m->setBaseColor(1.0f, 1.0f, 1.0f, 1.0f); }, {0, 255, 0, 255}},
        {"texture",
         [&] {
             m->setTexture(1, solid("white", {255, 255, 255, 255}));
         },
         {255, 255, 255, 255}},
        {"moved",
         [&] {
             m->setMatrix(Mat4::translation({-30, 0, 0}) * m->matrix());
         },
         {0, 0, 0, 255}},
        {"camera moved",
         [&] {
             target.object->transform().setLocalPosition({970, 0, 0});
         },
         {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t before = target.camera->targetTexture->pictures();
        c.change();
        f.t.step();
        EXPECT_EQ(target.camera->targetTexture->pictures(), before + 1);
        EXPECT_EQ(pixel(*f.capture->lastFrame(), 20, 20), c.centre);
        f.t.step();
        EXPECT_EQ(target.camera->targetTexture->pictures(), before + 1);
    }
}

}  // namespace figure_draw_test
}  // namespace engine
