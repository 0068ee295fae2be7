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

TEST_F(UiTest, ATouchOnADeveloperWindowStaysOffTheWidgetsBelow) {
    Panel* p = panel("P", 0);
    SceneObject* under = box("Under", &p->object(), {0, 0, 0}, 400, 400);
    int clicks = 0;
    under->addComponent<Button>()->onClick.add([&] { ++clicks; });
    auto* cover = scene::createObject("cover")->addComponent<CoverWindow>();
    t.step();

    // The window's button, drawn at GUI (266, 562) and 60 high: screen y = 1280 - 590.
    t.input().tap(300, 690);
    t.step(3);
    EXPECT_EQ(cover->clicks, 1);
    EXPECT_EQ(clicks, 0);
    // A drag that begins on the window is the window's to its end, even once it leaves it.
    t.input().press(300, 690);
    t.step();
    t.input().moveTo(360 + 150, 640 - 150, 3);
    t.step(3);
    t.input().release();
    t.step(2);
    EXPECT_EQ(clicks, 0);
    // Beside the window the widget takes taps as ever.
    t.input().tap(360 + 150, 640 - 150);
    t.step(3);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::uitest
