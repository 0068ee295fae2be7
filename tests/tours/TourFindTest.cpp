#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "tours/TourRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::scene::createObject;

// Two screens of the same name, as a screen's root inside a scene and a stray object of its name elsewhere: the
// stray one is shown and holds an icon, the screen holds a list whose boxes are 0 and 2, and a hidden button.
struct TwoHeads {
    engine::testkit::TestEngine t;
    TwoHeads() {
        createObject("Icon", createObject("UI_List"));
        engine::SceneObject* layer = createObject("Layer");
        engine::SceneObject* screen = createObject("UI_List", layer);
        engine::SceneObject* panel = createObject("ListPanel", screen);
        createObject("0", panel);
        createObject("2", panel);
        createObject("B_Close", screen)->setActive(false);
    }
};

TEST(TourFindTest, AMissNamesTheDeepestPartFoundAndTheFirstMissing) {
    TwoHeads scene;
    const struct {
        const char* path;
        const char* miss;
    } cases[] = {
        {"UI_List/ListPanel/0", ""},
        // Under the stray head the miss would be "ListPanel"; the screen's head got further.
        {"UI_List/ListPanel/1", "no \"1\" under \"UI_List/ListPanel\"; found there: 0, 2"},
        {"UI_List/ListPanel/1/Label", "no \"1\" under \"UI_List/ListPanel\"; found there: 0, 2"},
        // As far under both: the shown head's miss.
        {"UI_List/Nothing", "no \"Nothing\" under \"UI_List\"; found there: Icon"},
        {"UI_List/B_Close", "not shown"},
        {"UI_Other/ListPanel", "no \"UI_Other\" in the loaded scenes"},
    };
    for (const auto& c : cases) EXPECT_EQ(tours::missOf(c.path), c.miss) << c.path;
}

}  // namespace
