/*
 * Plugs a recording backend into a test engine and checks the order of frame calls, the delivery
 * of input and the end of a run when the window closes. The backend logs its calls as strings,
 * queues a key press whenever it is pumped and counts down to closing, while a probe component
 * sees the input from the game's side. The remaining tests cover the default backend and the
 * camera's mapping from world to pixels, which need no recording.
 */
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Backend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::render {
namespace {

class RecordingBackend : public Backend {
public:
    std::vector<std::string> calls;
    void beginFrame(const FrameTarget& t) override {
        calls.push_back("begin " + std::to_string(t.width) + "x" + std::to_string(t.height) + " #" +
                        std::to_string(t.frame));
    }
    void drawList(const CameraView&, std::span<const DrawItem* const> items) override {
        calls.push_back("list " + std::to_string(items.size()));
    }
    void endFrame() override { calls.push_back("end"); }
    // Returning false reports the window as closed. The counter drops before the test, so a start
    // of 2 gives true on the first pump and false on the second.
    bool pumpEvents(InputQueue& input) override {
        input.keyPress(Key::A);
        return --framesUntilClosed != 0;
    }
    // Starting below zero, the countdown moves away from zero, so by default the window stays open
    // for these short runs.
    int framesUntilClosed = -1;
};

TEST(BackendTest, APluggedBackendFramesEveryStepAtTheScreenSize) {
    // The test keeps its own shared pointer so that it can read the log while the engine uses the
    // same object.
    auto backend = std::make_shared<RecordingBackend>();
    testkit::TestEngine t([&](EngineConfig& c) {
        c.renderBackend = backend;
        c.screenWidth = 64;
        c.screenHeight = 32;
    });
    EXPECT_EQ(&t.engine().renderBackend(), backend.get());
    t.step(2);
    // Both frames are opened and closed though no list is drawn, and frame numbers start at 1.
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"begin 64x32 #1", "end", "begin 64x32 #2", "end"}));
}

// Counts the frames in which A went down, as the game's updates see it.
class KeyProbe : public Component {
    ENGINE_COMPONENT(KeyProbe, Component)
public:
    int downs = 0;
    // The press is queued during the pump, so a count of 1 after one step shows that events are
    // taken in before components update.
    void update() override { downs += engine::input().keyDown(Key::A) ? 1 : 0; }
};

TEST(BackendTest, EventsArriveInTheirFrameAndAClosedWindowEndsTheRun) {
    auto backend = std::make_shared<RecordingBackend>();
    backend->framesUntilClosed = 2;
    testkit::TestEngine t([&](EngineConfig& c) { c.renderBackend = backend; });
    auto* probe = scene::createObject("probe")->addComponent<KeyProbe>();
    t.step();
    EXPECT_EQ(probe->downs, 1);
    EXPECT_FALSE(t.engine().stopped());
    // The first step used up one of the two pumps. Here the next pump reports the close, so the
    // run ends after 1 frame instead of 10, and that closing frame is counted.
    EXPECT_EQ(t.engine().runFrames(10, 20'000), 1);
    EXPECT_TRUE(t.engine().stopped());
}

TEST(BackendTest, TheDefaultBackendDrawsNothing) {
    testkit::TestEngine t;
    EXPECT_FALSE(t.engine().renderBackend().drawsFrames());
    EXPECT_EQ(t.engine().renderBackend().lastFrame(), nullptr);
}

TEST(BackendTest, CameraViewMapsWorldToPixelsTheSameWayAsItsMatrix) {
    // A UI-like camera: orthographic size 1 at (0.5, 0, 0) on a 200x100 viewport that starts at x = 20.
    CameraView v;
    // The view shifts the world by -0.5 in x to put the camera at the origin. Size 1 is half the
    // view's height, so 100 pixels span 2 units, or 50 pixels a unit. World (1.5, 1) becomes (1,
    // 1) in the view, then x = 20 + 100 + 50 = 170 and y = 50 + 50 = 100.
    v.worldToCamera = Mat4::translation({-0.5f, 0.0f, 0.0f});
    v.orthographicSize = 1.0f;
    v.pixelRect = {20.0f, 0.0f, 200.0f, 100.0f};
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    const Case cases[] = {
        {{0.5f, 0.0f, 0.0f}, {120.0f, 50.0f, 0.0f}},
        {{1.5f, 1.0f, 2.0f}, {170.0f, 100.0f, 2.0f}},
        {{-0.5f, -1.0f, 0.0f}, {70.0f, 0.0f, 0.0f}},
    };
    // The direct mapping and the matrix are checked against the same numbers, so a change to one
    // alone shows up here; z passes through unchanged.
    const Mat4 m = v.worldToScreenMatrix();
    for (const Case& c : cases) {
        EXPECT_EQ(v.worldToScreen(c.world), c.screen) << c.world;
        EXPECT_EQ(m.multiplyPoint3x4(c.world), c.screen) << c.world;
    }
    // In this view a world unit is a pixel with the origin at a corner, so points come back as
    // they went in.
    const CameraView px = CameraView::screenPixels(64, 32);
    EXPECT_EQ(px.worldToScreen({3.0f, 7.0f, 0.0f}), Vec3(3.0f, 7.0f, 0.0f));
}

}  // namespace
}  // namespace engine::render
