#include "engine/devgui/Gui.h"
#include "engine/scene/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UiFixture.h"

#include <gtest/gtest.h>

namespace engine::uitest {
namespace {

// A developer window over the middle of the screen, declared in every overlay pass.
class CoverWindow : public Component {
    ENGINE_COMPONENT(CoverWindow, Component)

public:
    int clicks = 0;

private:
    void onOverlay() override {
        devgui::Gui& g = devgui::gui();
        g.window(0, {260, 540, 200, 200}, u"Cover", [&] {
            if (g.button(u"Tap", 0, 60)) ++clicks;
        });
    }
};

TEST_F(UiTest, ATouchOnADeveloperControlStaysOffTheWidgetsBelow) {
    Panel* p = panel("P", 0);
    SceneObject* under = box("Under", &p->object(), {0, 0, 0}, 400, 400);
    int clicks = 0;
    under->addComponent<Button>()->onClick.add([&] { ++clicks; });
    auto* cover = scene::createObject("cover")->addComponent<CoverWindow>();
    t.step();

    // The window spans GUI y 540-740 (screen y 540-740); its button GUI (266, 562), 188 x 60: screen y 658-718.
    struct Case {
        const char* where;
        float x, y;
        int windowClicks, widgetClicks;
    };
    const Case cases[] = {
        {"on the button", 300, 690, 1, 0},
        {"on the window beside the button", 360, 580, 0, 1},
        {"outside the window", 510, 490, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        cover->clicks = 0;
        clicks = 0;
        t.input().tap(c.x, c.y);
        t.step(3);
        EXPECT_EQ(cover->clicks, c.windowClicks);
        EXPECT_EQ(clicks, c.widgetClicks);
    }

    // A drag that begins on a control is the developer GUI's to its end, even once it leaves the window.
    clicks = 0;
    t.input().press(300, 690);
    t.step();
    t.input().moveTo(360 + 150, 640 - 150, 3);
    t.step(3);
    t.input().release();
    t.step(2);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine::uitest
