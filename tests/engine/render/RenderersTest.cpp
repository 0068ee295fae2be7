#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Raster.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::render {
namespace {

Color32 renderersPixel(const Image& img, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(img.height - 1 - y) * static_cast<std::size_t>(img.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

// A square mesh of `side` world units around its object, in one colour, with a flat collider of the same size.
MeshRenderer* square(const std::string& name, Vec3 at, float side, Color32 colour, int order,
                     SceneObject* parent = nullptr) {
    SceneObject* o = scene::createObject(name, parent);
    o->transform().setPosition(at);
    auto* r = o->addComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    const float h = side * 0.5f;
    mesh->vertices = {{{-h, -h, 0}, {0, 0}, colour},
                      {{-h, h, 0}, {0, 1}, colour},
                      {{h, h, 0}, {1, 1}, colour},
                      {{h, -h, 0}, {1, 0}, colour}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    r->mesh = mesh;
    r->sortingOrder = order;
    auto* box = o->addComponent<BoxCollider>();
    box->size = {side, side, 0};
    return r;
}

class Renderers : public ::testing::Test {
protected:
    Renderers()
        : t([this](EngineConfig& c) {
              c.renderBackend = capture;
              c.screenWidth = 64;
              c.screenHeight = 64;
          }) {
        // One world unit is one renderersPixel, the world origin at the frame's centre; the camera looks along +z.
        cam = scene::createObject("cam")->addComponent<Camera>();
        cam->orthographicSize = 32;
        cam->transform().setPosition({0, 0, -10});
        cam->backgroundColor = Color(0, 0, 0, 1);
    }

    std::shared_ptr<CaptureBackend> capture = std::make_shared<CaptureBackend>();
    testkit::TestEngine t;
    Camera* cam = nullptr;
};

const Color32 kRenderersRed{255, 0, 0, 255}, kRenderersGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kGrey{128, 128, 128, 255}, kRenderersBlack{0, 0, 0, 255};

// Sorting orders, a sorting group with its own orders inside, creation order at a tie; and a ray from the camera
// through each renderersPixel hits the object whose colour is drawn there. (Ray casts break ties of distance by
// pre-order, so the scene is built with pre-order following the draw order, as the game's models are.)
TEST_F(Renderers, DrawOrderAndRayCastsAgreeOnWhatIsOnTop) {
    square("back", {0, 0, 0}, 40, kRenderersRed, 0);
    square("front", {10, 0, 0}, 12, kRenderersGreen, 5);
    SceneObject* group = scene::createObject("group");
    group->addComponent<SortingGroup>()->sortingOrder = 3;
    square("inner-low", {-6, 0, 0}, 12, kYellow, -1, group);
    square("inner-high", {-10, 0, 0}, 12, kBlue, 10, group);  // 10 inside the group, still under "front"
    square("late", {0, 12, 0}, 8, kGrey, 0);                  // same order as "back", made later: on top of it
    t.step();
    const Image* frame = capture->lastFrame();
    ASSERT_NE(frame, nullptr);

    struct Probe {
        int x, y;
        Color32 colour;
        const char* object;
    };
    const std::vector<Probe> probes = {
        {32, 32, kRenderersRed, "back"},     // the centre: only the back square
        {44, 32, kRenderersGreen, "front"},  // order 5 over order 0
        {20, 32, kBlue, "inner-high"},       // inside the group, order 10 over -1
        {29, 28, kYellow, "inner-low"},      // only the low one reaches here
        {32, 44, kGrey, "late"},
        {2, 2, kRenderersBlack, nullptr},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(renderersPixel(*frame, p.x, p.y), p.colour) << p.x << "," << p.y;
        // The renderersPixel's centre, as the rasteriser samples it.
        const Ray ray = cam->screenPointToRay({p.x + 0.5f, p.y + 0.5f, 0});
        const std::optional<physics::Hit> hit = physics::raycast(ray, 100.0f);
        if (!p.object) {
            EXPECT_FALSE(hit) << p.x << "," << p.y;
            continue;
        }
        ASSERT_TRUE(hit) << p.x << "," << p.y;
        EXPECT_EQ(hit->object->name(), p.object) << p.x << "," << p.y;
    }
}

TEST_F(Renderers, SharedMaterialsAreCopiedOnFirstWrite) {
    auto shared = std::make_shared<Material>(nullptr);
    shared->setColor(Color(1, 1, 1, 1));
    MeshRenderer* a = square("a", {-16, 0, 0}, 16, {255, 255, 255, 255}, 0);
    MeshRenderer* b = square("b", {16, 0, 0}, 16, {255, 255, 255, 255}, 0);
    a->sharedMaterial = shared;
    b->sharedMaterial = shared;
    b->material().setColor(Color(0, 1, 0, 1));
    EXPECT_TRUE(b->hasOwnMaterial());
    EXPECT_NE(b->sharedMaterial, shared) << "the copy took the shared one's place on b";
    EXPECT_EQ(shared->color(), Color(1, 1, 1, 1)) << "a and the others keep theirs";
    EXPECT_EQ(&b->material(), b->sharedMaterial.get()) << "copied once";
    t.step();
    EXPECT_EQ(renderersPixel(*capture->lastFrame(), 16, 32), Color32(255, 255, 255, 255));
    EXPECT_EQ(renderersPixel(*capture->lastFrame(), 48, 32), kRenderersGreen);
}

// Draws a fade rectangle and the white texture under a tint from the overlay pass.
class Curtain : public Component {
    ENGINE_COMPONENT(Curtain, Component)

private:
    void onOverlay() override {
        Overlay& o = overlay();
        o.color = Color(0, 0, 1, 0.5f);
        o.drawTexture({0, 0, 64, 10}, whiteTexture().get());
        o.color = Color(1, 1, 1, 1);
        o.drawTexture({48, 48, 12, 12}, whiteTexture().get(), Color(1, 0.5f, 0, 1));
    }
};

TEST_F(Renderers, LinesParticlesAndTheOverlayReachThePicture) {
    SceneObject* lineObject = scene::createObject("line");
    auto* line = lineObject->addComponent<LineRenderer>();
    line->startColor = Color(1, 1, 0, 1);
    line->endColor = Color(1, 0, 0, 1);
    line->startWidth = line->endWidth = 3;
    line->setPositionCount(3);
    line->setPosition(0, {-28, -4, 0});
    line->setPosition(1, {-4, 20, 0});
    line->setPosition(2, {20, -4, 0});

    SceneObject* fx = scene::createObject("fx");
    fx->transform().setPosition({0, -12, 0});
    auto* particles = fx->addComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->loop = false;
    particles->rate = 0;
    particles->startSpeed = 40;
    particles->startSize = 3;
    particles->startLifetime = 5;
    particles->shape = ParticleShape::Circle;
    particles->radius = 6;
    auto* pr = fx->addComponent<ParticleRenderer>();
    pr->material().setTexture("_MainTex", AssetRef<Texture2D>::make("white", Texture2D::white()));
    pr->material().setColor(Color(0, 1, 1, 1));
    particles->play();
    particles->emit(12);
    scene::createObject("curtain")->addComponent<Curtain>();
    debugLine({-30, 28, 0}, {30, 28, 0}, Color(1, 1, 1, 1));
    t.step(3);

    const Image* frame = capture->lastFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(testkit::saveCapture(*capture, "renderers_lines_particles_overlay").empty());
    // The line's middle vertex: halfway from its start colour to its end colour.
    const Color32 mid = renderersPixel(*frame, 28, 52);
    EXPECT_EQ(mid.r, 255);
    EXPECT_GT(mid.g, 100);
    EXPECT_EQ(mid.b, 0);
    // Every live particle is a cyan quad at its position.
    std::vector<ParticleState> live(static_cast<std::size_t>(particles->particleCount()));
    ASSERT_EQ(particles->getParticles(live), 12u);
    for (const ParticleState& p : live) {
        const Vec3 s = cam->worldToScreenPoint(p.position);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        if (x < 1 || y < 11 || x > 62 || y > 46) continue;  // off the picture or under the overlay
        EXPECT_EQ(renderersPixel(*frame, x, y), Color32(0, 255, 255, 255)) << x << "," << y;
    }
    // The overlay: half-transparent blue over the bottom band, an orange square under the tint.
    const Color32 band = renderersPixel(*frame, 2, 2);
    EXPECT_EQ(band.b, 128);
    EXPECT_EQ(renderersPixel(*frame, 54, 54), Color32(255, 128, 0, 255));
    ASSERT_EQ(overlay().calls().size(), 2u);
    EXPECT_EQ(overlay().calls()[1].tint, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(renderersPixel(*frame, 2, 60), kRenderersBlack) << "the debug line lasted one frame";
}

// A battle camera letterboxed into the middle half of a tall screen: the picture stays inside its viewport, and
// screen points, world points and touch rays go through the same viewport.
TEST(BattleCameraTest, ALetterboxedViewportMapsPixelsWorldAndRaysAlike) {
    auto capture = std::make_shared<CaptureBackend>();
    testkit::TestEngine t([&](EngineConfig& c) {
        c.renderBackend = capture;
        c.screenWidth = 60;
        c.screenHeight = 120;
    });
    auto* cam = scene::createObject("BattleCamera")->addComponent<Camera>();
    cam->orthographicSize = 10;  // 60 pixels of viewport for 20 world units: 3 pixels a unit
    cam->transform().setPosition({0, 0, -10});
    cam->setRect({0, 0.25f, 1, 0.5f});
    EXPECT_EQ(cam->pixelRect(), (Rect{0, 30, 60, 60}));
    square("field", {0, 0, 0}, 20, kRenderersRed, 0);  // just the viewport
    square("fighter", {5, 2, -1}, 2, kRenderersGreen, 1);
    t.step();
    const Image* frame = capture->lastFrame();
    ASSERT_NE(frame, nullptr);

    struct Point {
        Vec3 world;
        Vec3 screen;
    };
    const std::vector<Point> points = {
        {{0, 0, 0}, {30, 60, 10}},
        {{5, 2, 0}, {45, 66, 10}},
        {{-10, -10, 0}, {0, 30, 10}},
        {{10, 10, 0}, {60, 90, 10}},
    };
    for (const Point& p : points) {
        const Vec3 s = cam->worldToScreenPoint(p.world);
        EXPECT_NEAR(s.x, p.screen.x, 1e-4f);
        EXPECT_NEAR(s.y, p.screen.y, 1e-4f);
        const Vec3 w = cam->screenToWorldPoint(p.screen);
        EXPECT_NEAR(w.x, p.world.x, 1e-4f);
        EXPECT_NEAR(w.y, p.world.y, 1e-4f);
        const Vec3 v = cam->worldToViewportPoint(p.world);
        EXPECT_NEAR(v.x, (p.screen.x - 0) / 60, 1e-5f);
        EXPECT_NEAR(v.y, (p.screen.y - 30) / 60, 1e-5f);
    }
    struct Probe {
        int x, y;
        Color32 colour;
        const char* hit;
    };
    const std::vector<Probe> probes = {
        {30, 10, kRenderersBlack, nullptr},   // the bar below: nothing drawn, and a touch there reaches nothing
        {30, 110, kRenderersBlack, nullptr},  // the bar above
        {30, 45, kRenderersRed, "field"},
        {45, 66, kRenderersGreen, "fighter"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(renderersPixel(*frame, p.x, p.y), p.colour) << p.x << "," << p.y;
        const std::optional<physics::Hit> hit =
            physics::raycast(cam->screenPointToRay({p.x + 0.5f, p.y + 0.5f, 0}), 50);
        if (!p.hit) {
            EXPECT_FALSE(hit) << p.x << "," << p.y;
        } else {
            ASSERT_TRUE(hit) << p.x << "," << p.y;
            EXPECT_EQ(hit->object->name(), p.hit);
        }
    }
}

}  // namespace
}  // namespace engine::render
