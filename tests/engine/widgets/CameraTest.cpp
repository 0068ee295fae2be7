/*
 * Checks the camera's coordinate conversions under a UI root, and the order in which several
 * cameras render and call component hooks. The conversions are worked out for a 720 x 1280 screen,
 * then again with a viewport rect, a render target and a smaller screen. The order test lets probe
 * components append to a shared event list during one frame and compares the whole list.
 */
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/UIRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Camera;
using engine::SceneObject;
using engine::UIRoot;
using engine::Vec3;
namespace scene = engine::scene;

TEST(CameraTest, UIRootCameraConversions) {
    engine::testkit::TestEngine t;  // 720 x 1280
    SceneObject* root = UIRoot::create();
    EXPECT_EQ(root->name(), "UI Root (2D)");
    EXPECT_NE(root->transform().find("Camera"), nullptr);
    Camera* cam = root->getComponent<UIRoot>()->camera();
    ASSERT_NE(cam, nullptr);
    EXPECT_NE(cam->object().getComponent<engine::EventCamera>(), nullptr);
    // The 1280 design units of the screen's height span two world units, from -1 to 1, hence the
    // scale of 2 / 1280.
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 2.0f / 1280.0f);
    EXPECT_FLOAT_EQ(engine::widgets::pixelSizeAdjustment(), 1.0f);

    // One design unit below the root is one screen pixel on a 1280-high screen.
    SceneObject* w = scene::createObject("w", root);
    w->transform().setLocalPosition({100, 200, 0});
    const Vec3 world = w->transform().position();
    // The screen's centre is (360, 640), so the offset (100, 200) lands on (460, 840).
    EXPECT_EQ(cam->worldToScreenPoint(world), (Vec3{460, 840, 0}));
    EXPECT_EQ(cam->screenToWorldPoint({460, 840, 0}), world);
    EXPECT_EQ(cam->screenToViewportPoint({360, 320, 5}), (Vec3{0.5f, 0.25f, 5}));
    // The view is 1 unit high from its centre and 720 / 1280 = 0.5625 wide, so the top right
    // corner is (0.5625, 1).
    EXPECT_EQ(cam->viewportToWorldPoint({1, 1, 0}), (Vec3{0.5625f, 1, 0}));
    EXPECT_EQ(cam->worldToViewportPoint({0.5625f, -1, 3}), (Vec3{1, 0, 3}));

    const engine::Ray ray = cam->screenPointToRay({460, 840, 0});
    // The ray starts on the near plane, straight in front of the point, and runs along +z: the
    // projection has no perspective.
    EXPECT_EQ(ray.origin, (Vec3{world.x, world.y, cam->nearClip}));
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));

    // The viewport rect and a render target shape the pixel rect.
    cam->setRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(cam->pixelRect(), (engine::Rect{360, 0, 360, 1280}));
    // The right half of the screen is centred on x 360 + 180 = 540, and that centre still maps to
    // the world origin.
    EXPECT_EQ(cam->screenToWorldPoint({540, 640, 0}), (Vec3{0, 0, 0}));
    cam->targetTexture = std::make_shared<engine::render::RenderTexture>(100, 50);
    // The rect now scales the target's 100 x 50 pixels instead of the screen: x 0.5 * 100 = 50.
    EXPECT_EQ(cam->pixelRect(), (engine::Rect{50, 0, 50, 50}));
    EXPECT_EQ(cam->targetTexture->texture()->width(), 100);

    t.device().real().setScreenSize(360, 640);
    // 1280 / 640 = 2. The camera still has its 50-high target, so the adjustment follows the
    // screen and not the target.
    EXPECT_FLOAT_EQ(engine::widgets::pixelSizeAdjustment(), 2.0f);
}

// Points at the running test's local list, because the probes' hooks have no other way to reach
// it. It must be set before a frame runs, as the hooks use it unchecked.
std::vector<std::string>* g_events = nullptr;

// Logs which hook ran, on which object and for which camera. The post hook reaches only the probe
// on the rendering camera's own object, while the object hook reaches every probe once per camera.
class RenderProbe : public engine::Component {
    ENGINE_COMPONENT(RenderProbe, engine::Component)

public:
    std::string tag;

private:
    void onPostRender(Camera& c) override { g_events->push_back(tag + " post " + c.object().name()); }
    void onRenderObject(Camera& c) override { g_events->push_back(tag + " object " + c.object().name()); }
};

TEST(CameraTest, RenderOrderAndAfterRenderHooks) {
    engine::testkit::TestEngine t;
    std::vector<std::string> events;
    g_events = &events;
    auto camera = [](const char* name, float depth) {
        SceneObject* o = scene::createObject(name);
        o->addComponent<Camera>()->depth = depth;
        o->addComponent<RenderProbe>()->tag = name;
        return o;
    };
    camera("late", 2);
    SceneObject* first = camera("first", 1);
    camera("second", 1);
    SceneObject* off = camera("off", 0);
    // Only the Camera component is disabled. Its object stays active, so its probe still gets
    // object events from the other cameras but never a post event of its own.
    off->getComponent<Camera>()->setEnabled(false);
    t.step();
    // Cameras go by rising depth, and equal depths keep creation order, so "first" precedes
    // "second", and "late" comes last though it was made first. Within one camera the object hooks
    // run in creation order.
    const std::vector<std::string> expected = {
        "first post first",   "late object first",  "first object first",  "second object first",  "off object first",
        "second post second", "late object second", "first object second", "second object second", "off object second",
        "late post late",     "late object late",   "first object late",   "second object late",   "off object late"};
    EXPECT_EQ(events, expected);

    EXPECT_EQ(engine::camera::main(), nullptr);
    first->setTag("MainCamera");
    // The tag alone decides the main camera, and the lookup sees it without another frame.
    EXPECT_EQ(engine::camera::main(), first->getComponent<Camera>());
    g_events = nullptr;
}

}  // namespace
