/*
 * Checks that a scene load requested during an update waits until the end of that frame, and that
 * persistent roots survive it. A loader component on a persistent object makes the request and, in
 * its late update, looks whether the old root is still there. A tracer and the scene's builder
 * write to one event list, which gives the order: old objects destroyed, new scene built, new
 * components awake.
 */
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> g_sceneEvents;

struct Tracer : Component {
    ENGINE_COMPONENT(Tracer, Component);

public:
    void awake() override { g_sceneEvents.push_back(object().name() + ".awake"); }
    void onDestroy() override { g_sceneEvents.push_back(object().name() + ".onDestroy"); }
};

// Loads a scene from its update, then checks the old roots in its late update.
struct Loader : Component {
    ENGINE_COMPONENT(Loader, Component);

public:
    // Empty means that there is nothing to load.
    std::string target;
    bool oldRootStillThereInLate = false;
    void update() override {
        // The exchange empties target as the request is made. The loader lives on through the
        // load, so with the name left in place its next update would ask for the same scene again.
        if (!target.empty()) scene::scenes().load(std::exchange(target, std::string()));
    }
    // Overwritten in every frame, so the test has to read it right after the frame that made the
    // request.
    void lateUpdate() override { oldRootStillThereInLate = scene::find("old") != nullptr; }
};

TEST(SceneLoad, AppliedAtTheEndOfTheFrameKeepingPersistentRoots) {
    g_sceneEvents.clear();
    testkit::TestEngine t;
    // Registering runs nothing yet; the builder's own entry in the event list shows when it is
    // called. Objects it creates become roots of the new scene.
    scene::scenes().registerBuilder("battle", [](Scene& s) {
        g_sceneEvents.push_back("build " + s.name());
        scene::createObject("arena")->addComponent<Tracer>();
        scene::createObject("hud");
    });
    SceneObject* keeper = scene::createObject("keeper");
    Loader* loader = keeper->addComponent<Loader>();
    scene::dontDestroyOnLoad(keeper);
    scene::createObject("old")->addComponent<Tracer>();
    // Created after its parent became persistent, and it survives along with the parent.
    scene::createObject("child-of-keeper", keeper);
    scene::dontDestroyOnLoad(keeper->child(0));  // not a root: refused
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "only root objects"));
    // This reference turns false once the object is destroyed, so it can be tested after the load,
    // when a raw pointer would dangle.
    Ref<SceneObject> oldRef(scene::find("old"));
    // Drops the entry from the old object's awake, so the list starts with what the load causes.
    g_sceneEvents.clear();

    loader->target = "battle";
    t.step();
    EXPECT_TRUE(loader->oldRootStillThereInLate);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(g_sceneEvents, (std::vector<std::string>{"old.onDestroy", "build battle", "arena.awake"}));
    Scene& active = scene::activeScene();
    EXPECT_EQ(active.name(), "battle");
    ASSERT_EQ(active.rootCount(), 2);
    EXPECT_EQ(active.roots()[0]->name(), "arena");
    EXPECT_EQ(active.roots()[1]->name(), "hud");
    ASSERT_EQ(scene::scenes().persistentScene().rootCount(), 1);
    EXPECT_EQ(scene::scenes().persistentScene().roots()[0], keeper);
    EXPECT_EQ(scene::find("keeper/child-of-keeper"), keeper->child(0));
    EXPECT_EQ(keeper->scene(), &scene::scenes().persistentScene());

    // An unknown name is refused at once with false and a warning, and leaves no load waiting for
    // the end of a frame.
    EXPECT_FALSE(scene::scenes().load("nowhere"));
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "unknown scene nowhere"));
    EXPECT_FALSE(scene::scenes().pendingLoad().has_value());
}

}  // namespace
}  // namespace engine
