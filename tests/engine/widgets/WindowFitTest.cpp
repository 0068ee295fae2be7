// The game's 720 x 1280 canvas in a desktop window: the size the window opens at on displays of three sizes, the
// letterbox in a window of another aspect, and the way back from a window pixel to the canvas, proved by clicks
// just inside and just outside a button's corners as a window would report them.
#include "UiFixture.h"

#include "engine/render/WindowFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::uitest {
namespace {

using render::WindowSize;

constexpr WindowSize kCanvas{720, 1280};

class WindowFit : public UiTest {};

TEST_F(WindowFit, TheWindowFitsTheDisplayAndClicksLandOnTheCanvas) {
    struct Case {
        const char* name;
        WindowSize usable;  // the display's usable area
        render::WindowRequest request;
        WindowSize window;   // the window it opens at
        WindowSize resized;  // then resized by the player to this
    };
    // clang-format off
    const Case cases[] = {
        // 85 % of 1040 is 884 tall, 497 wide.
        {"full HD",          {1920, 1040}, {},           {497, 884},  {497, 884}},
        // Tall and narrow: the width is the limit.
        {"portrait tablet",  {600, 1900},  {},           {600, 1067}, {900, 1067}},
        {"4K, scale 1",      {3840, 2110}, {1.0f, {}},   {720, 1280}, {1280, 1280}},
        {"small, size given", {1280, 990}, {0.0f, {360, 900}}, {360, 900}, {360, 900}},
    };
    // clang-format on
    Panel* p = panel("P", 0);
    SceneObject* button = box("Button", &p->object(), {100, -300, 0}, 200, 80);
    button->addComponent<PointerLog>();
    t.step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(render::initialWindowSize(kCanvas, c.usable, c.request), c.window);
        const WindowSize w = c.resized;
        const Rect box = render::letterbox(kCanvas, w);
        EXPECT_NEAR(box.width / box.height, 720.0f / 1280.0f, 1e-3f) << "the aspect is kept";
        EXPECT_TRUE(std::fabs(box.x) < 0.5f || std::fabs(box.y) < 0.5f) << "it touches two sides";
        EXPECT_NEAR(box.x * 2.0f + box.width, static_cast<float>(w.width), 1e-3f) << "centred";
        const float scale = box.width / 720.0f;
        // The button's corners in canvas pixels (y up), then where the window shows them (y down).
        const float left = 360.0f + 100.0f - 100.0f;
        const float right = left + 200.0f;
        const float bottom = 640.0f - 300.0f - 40.0f;
        const float top = bottom + 80.0f;
        auto shown = [&](float cx, float cy) { return Vec2{box.x + cx * scale, box.y + (1280.0f - cy) * scale}; };
        struct Corner {
            float x, y, dx, dy;  // dx, dy point inwards
        };
        for (const Corner& k : {Corner{left, bottom, 1, 1}, Corner{left, top, 1, -1}, Corner{right, top, -1, -1},
                                Corner{right, bottom, -1, 1}}) {
            for (const bool inside : {true, false}) {
                // Two window pixels from the corner, in or out.
                const float d = inside ? 2.0f : -2.0f;
                const Vec2 at = shown(k.x, k.y) + Vec2{k.dx * d, -k.dy * d};
                bool onCanvas = false;
                const Vec2 canvas = render::windowToCanvas(kCanvas, w, at, &onCanvas);
                EXPECT_TRUE(onCanvas);
                PointerLog::events().clear();
                t.input().tap(canvas);
                t.step(2);
                const std::vector<std::string>& seen = PointerLog::events();
                const bool clicked = std::find(seen.begin(), seen.end(), "Button.click") != seen.end();
                EXPECT_EQ(clicked, inside)
                    << "window (" << at.x << ", " << at.y << ") is canvas (" << canvas.x << ", " << canvas.y << ")";
            }
        }
        // The bars beside the canvas are not on it.
        bool onCanvas = true;
        render::windowToCanvas(kCanvas, w, {box.x - 1.0f, box.y - 1.0f}, &onCanvas);
        EXPECT_EQ(onCanvas, false);
    }
}

TEST_F(WindowFit, WindowOptionsAreReadStrictly) {
    EXPECT_EQ(render::parseWindowScale("0.5"), 0.5f);
    EXPECT_EQ(render::parseWindowSize("540x960"), (WindowSize{540, 960}));
    for (const char* bad : {"", "0", "-1", "abc", "1.5x", "nan", "9"})
        EXPECT_FALSE(render::parseWindowScale(bad)) << bad;
    for (const char* bad : {"", "540", "540x", "x960", "0x960", "540x960x2", "-5x10", "540X960"})
        EXPECT_FALSE(render::parseWindowSize(bad)) << bad;
}

}  // namespace
}  // namespace engine::uitest
