#include "UiFixture.h"

#include "engine/render/Camera.h"
#include "engine/widgets/DraggableCamera.h"

#include <gtest/gtest.h>

namespace engine::uitest {
namespace {

// A camera far from the UI root's (at x 20000), showing 720 x 1280 world units on the 720 x 1280 test screen, over
// a board of one sprite with a drag area; the camera keeps within the board.
class DraggableCameraTest : public UiTest {
protected:
    static constexpr float kX = 20000.0f;

    void Build(Vec2 boardSize, Vec2 cameraAt, Vec2 scale = {1.0f, 1.0f}) {
        SceneObject* camObj = object("MapCamera", nullptr, {kX + cameraAt.x, cameraAt.y, 0.0f});
        Camera* cam = camObj->addComponent<Camera>();
        cam->orthographicSize = 640.0f;
        cam->depth = -1.0f;
        cam->cullingMask = 1u << kUILayer;
        // The board lies in the camera's plane, as the UI root's widgets do in its camera's.
        cam->nearClip = -10.0f;
        cam->farClip = 10.0f;
        camObj->addComponent<EventCamera>();
        drag = camObj->addComponent<DraggableCamera>();
        drag->scale = scale;
        SceneObject* board = object("Board", nullptr, {kX, 0.0f, 0.0f});
        board->addComponent<Panel>();
        SceneObject* cells = box("Cells", board, {}, static_cast<int>(boardSize.x), static_cast<int>(boardSize.y));
        cells->addComponent<CameraDragArea>()->draggableCamera = drag;
        drag->rootForBounds = board;
        t.step();
    }

    Vec2 At() const {
        const Vec3 p = drag->transform().position();
        return {p.x - kX, p.y};
    }

    void Drag(Vec2 from, Vec2 by, int steps) {
        t.input().press(screenOf(from.x, from.y));
        t.input().moveTo(screenOf(from.x + by.x, from.y + by.y), steps);
        t.step(steps + 2);
    }

    DraggableCamera* drag = nullptr;
};

TEST_F(DraggableCameraTest, TheViewFollowsTheFingerAndSettlesWithinTheBoard) {
    struct Case {
        const char* what;
        Vec2 board;
        Vec2 start;
        Vec2 scale;
        Vec2 by;       // the finger's way, screen pixels
        Vec2 dragged;  // the camera before the release
        Vec2 settled;  // and once still
    };
    // The board 1440 x 2560 spans x -720..720, y -1280..1280: the view's centre may go to x ±360, y ±640.
    const Case cases[] = {
        {"inside: one world unit a pixel, against the finger",
         {1440, 2560},
         {0, 0},
         {1, 1},
         {100, -200},
         {-100, 200},
         {-100, 200}},
        {"past the left edge: half rate out there, then the spring brings it back",
         {1440, 2560},
         {-300, 0},
         {1, 1},
         {200, 0},
         {-432, 0},
         {-360, 0}},
        {"a locked axis does not move", {1440, 2560}, {0, 0}, {0, 1}, {150, 150}, {0, -150}, {0, -150}},
        {"a board smaller than the view: half rate, then its left and top edges",
         {400, 400},
         {0, 0},
         {1, 1},
         {30, 30},
         {-15, -15},
         {160, -440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"MapCamera", "Board"})
            if (SceneObject* old = scene::find(name)) scene::destroyImmediate(old);
        Build(c.board, c.start, c.scale);
        drag->dragEffect = DragEffect::Spring;
        // Slow steps: no momentum to speak of.
        Drag({0, 0}, c.by, 20);
        EXPECT_TRUE(drag->isDragging());
        // Within a few units: where the out-of-bounds half rate begins depends on the steps.
        EXPECT_NEAR(At().x, c.dragged.x, 5.0f);
        EXPECT_NEAR(At().y, c.dragged.y, 5.0f);
        t.input().release();
        t.stepFor(2.0f);
        EXPECT_FALSE(drag->isMoving());
        EXPECT_NEAR(At().x, c.settled.x, 0.05f);
        EXPECT_NEAR(At().y, c.settled.y, 0.05f);
    }
}

TEST_F(DraggableCameraTest, AQuickFlingCarriesOnAfterTheReleaseAndStopsAtTheEdge) {
    Build({1440, 2560}, {0, 0});
    Drag({0, 0}, {0, 300}, 3);
    const float released = At().y;
    EXPECT_NEAR(released, -300.0f, 1.0f);
    EXPECT_GT(drag->velocity().magnitude(), 1000.0f);
    t.input().release();
    t.step();
    EXPECT_TRUE(drag->isMoving());
    t.stepFor(3.0f);
    EXPECT_FALSE(drag->isMoving());
    EXPECT_LT(At().y, released) << "momentum carried the view on";
    EXPECT_GE(At().y, -640.01f) << "and no further than the board's bottom";
}

}  // namespace
}  // namespace engine::uitest
