// The unattended player: it touches a widget only once a touch at its screen point would reach it, through the
// input queue as a person's touches come, and names what it waited for when the wait outlasts its time-out.
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/widgets/UiPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::uitest {
namespace {

class UiPlayerTest : public UiTest {
protected:
    // One frame as the game's update sees it: the player's frame first, then what the test asks of it.
    template <class F>
    void frame(widgets::UiPlayer& who, F&& ask) {
        who.onFrame();
        ask();
        t.step();
    }
    widgets::UiPlayer player{inputQueue(), 1.0};
};

TEST_F(UiPlayerTest, ItPressesOnlyWhatAPersonCouldReachAndNamesWhatNeverBecameReachable) {
    Panel* p = panel("P", 0);
    SceneObject* button = box("Button", &p->object(), {0, 100, 0}, 200, 160);
    button->addComponent<PointerLog>();
    Panel* cover = panel("Box", 10);
    SceneObject* mask = box("Mask", &cover->object(), {}, 720, 1280);
    t.step();

    // Covered: waited on, never touched, and after a second of real time named with what covers it.
    bool tapped = false;
    for (int i = 0; i < 40 && !tapped; ++i) frame(player, [&] { tapped = player.tap("UI Root (2D)/P/Button"); });
    EXPECT_FALSE(tapped);
    EXPECT_TRUE(player.stuck().empty()) << "not yet a second";
    for (int i = 0; i < 20; ++i) frame(player, [&] { player.tap("UI Root (2D)/P/Button"); });
    EXPECT_NE(player.stuck().find("UI Root (2D)/P/Button: covered by Mask"), std::string::npos) << player.stuck();
    EXPECT_TRUE(PointerLog::events().empty());

    // Uncovered: pressed, released and clicked through the event system; the player is busy meanwhile.
    widgets::UiPlayer fresh(inputQueue(), 1.0);
    mask->setActive(false);
    fresh.onFrame();
    EXPECT_TRUE(fresh.tap("UI Root (2D)/P/Button"));
    EXPECT_TRUE(fresh.busy());
    EXPECT_FALSE(fresh.tap("UI Root (2D)/P/Button")) << "one gesture at a time";
    for (int i = 0; i < 3; ++i) {
        t.step();
        fresh.onFrame();
    }
    EXPECT_FALSE(fresh.busy());
    EXPECT_EQ(PointerLog::events(),
              (std::vector<std::string>{"Button.select", "Button.press", "Button.release", "Button.click"}));

    // A drag over frames, and the wheel over the button.
    PointerLog::events().clear();
    ASSERT_TRUE(fresh.drag("UI Root (2D)/P/Button", {0, 50}, 3));
    for (int i = 0; i < 8; ++i) {
        t.step();
        fresh.onFrame();
    }
    // Moved further than a click allows: dropped where it ends, and no click.
    EXPECT_EQ(PointerLog::events(),
              (std::vector<std::string>{"Button.press", "Button.dragStart", "Button.drag", "Button.release",
                                        "Button.drop(Button)", "Button.dragEnd"}));
    PointerLog::events().clear();
    ASSERT_TRUE(fresh.wheel("UI Root (2D)/P/Button", -2));
    t.step();
    EXPECT_EQ(PointerLog::events(), std::vector<std::string>{"Button.scroll(-2)"});

    // Hidden or missing objects are waited on with the reason; a frame without the wait starts it again.
    widgets::UiPlayer other(inputQueue(), 1.0);
    button->setActive(false);
    for (int i = 0; i < 40; ++i) frame(other, [&] { other.tap("UI Root (2D)/P/Button"); });
    frame(other, [] {});
    for (int i = 0; i < 40; ++i) frame(other, [&] { other.tap("UI Root (2D)/P/Button"); });
    EXPECT_TRUE(other.stuck().empty()) << other.stuck();
    for (int i = 0; i < 20; ++i) frame(other, [&] { other.tap("UI Root (2D)/P/Button"); });
    EXPECT_EQ(other.stuck(), "UI Root (2D)/P/Button: not shown");
    widgets::UiPlayer missing(inputQueue(), 1.0);
    for (int i = 0; i < 60; ++i) frame(missing, [&] { missing.tap("UI Root (2D)/P/Nothing"); });
    EXPECT_EQ(missing.stuck(), "UI Root (2D)/P/Nothing: no \"Nothing\"; found there: Button");
}

}  // namespace
}  // namespace engine::uitest
