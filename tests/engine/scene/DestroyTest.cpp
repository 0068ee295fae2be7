/*
 * Exercises the ways a scene object or component can die: destruction deferred to a flush after
 * late update, immediate destruction, destruction after a delay, and teardown of the whole world.
 * The Doomed component runs actions supplied by a test and appends its teardown callbacks to the
 * shared g_log, so callback order is compared as a list of strings. Ref handles are read again
 * after the death they observe, and frames advance when a test calls t.step().
 */
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> g_log;

// Runs a test-provided action in its update, and logs its teardown callbacks.
class Doomed : public Component {
    ENGINE_COMPONENT(Doomed, Component);

public:
    std::function<void(Doomed&)> onUpdate;
    std::function<void(Doomed&)> onDestroyAction;
    int updates = 0;

    void update() override {
        ++updates;
        // Calling an empty std::function throws std::bad_function_call, and several tests leave
        // the action unset.
        if (onUpdate) onUpdate(*this);
    }
    void onDisable() override { g_log.push_back(object().name() + ".onDisable"); }
    void onDestroy() override {
        // Logged before the action runs, so entries from destructions nested in the action follow
        // this object's own.
        g_log.push_back(object().name() + ".onDestroy");
        if (onDestroyAction) onDestroyAction(*this);
    }
};

// Reads a neighbour in its late update and at the end of the frame.
class Watcher : public Component {
    ENGINE_COMPONENT(Watcher, Component);

public:
    void lateUpdate() override { foundInLate = scene::find("target") != nullptr; }
    bool foundInLate = false;
};

// gtest constructs a new fixture for every test, so each gets its own engine; g_log outlives them
// and has to be emptied in SetUp.
class Destruction : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    testkit::TestEngine t;
};

TEST_F(Destruction, DeferredDestroyStaysFindableUntilTheFlushThenEveryRefReadsNull) {
    // The destroyer is created first, so it updates before the target.
    SceneObject* killer = scene::createObject("killer");
    Doomed* k = killer->addComponent<Doomed>();
    Watcher* w = killer->addComponent<Watcher>();
    SceneObject* target = scene::createObject("target");
    SceneObject* child = scene::createObject("child", target);
    Doomed* doomed = target->addComponent<Doomed>();
    Ref<SceneObject> targetRef(target);
    Ref<SceneObject> childRef(child);
    Ref<Doomed> compRef(doomed);
    Ref<Transform> transformRef(&child->transform());
    std::vector<std::int64_t> targetUpdateFrames;
    // The first step records frame 1. The second adds nothing, because the killer updates earlier
    // and has marked the target by then.
    doomed->onUpdate = [&](Doomed&) { targetUpdateFrames.push_back(clock().frameCount()); };
    t.step();
    bool seenAfterDestroy = false;
    bool markedSeen = false;
    k->onUpdate = [&](Doomed&) {
        scene::destroy(target);
        scene::destroy(target);  // twice is harmless
        seenAfterDestroy =
            scene::find("target") == target && scene::find("target/child") == child && target->childCount() == 1;
        markedSeen = target->isMarkedForDestroy() && child->isMarkedForDestroy() && doomed->isMarkedForDestroy();
        // Replaces the function that is currently running, so it has to stay the last statement:
        // the captures may be gone after it.
        k->onUpdate = nullptr;
    };
    // Awaited between frames, so it resumes in the next frame's end-of-frame phase.
    bool goneAtEndOfFrame = false;
    w->startRoutine([&]() -> Routine {
        co_await endOfFrame();
        goneAtEndOfFrame = !targetRef && scene::find("target") == nullptr;
    });
    t.step();
    EXPECT_TRUE(seenAfterDestroy) << "still listed and findable during the rest of the update phase";
    EXPECT_TRUE(markedSeen);
    EXPECT_EQ(targetUpdateFrames, std::vector<std::int64_t>{1}) << "no update after the mark, even in that phase";
    EXPECT_TRUE(w->foundInLate) << "late update comes before the flush";
    EXPECT_TRUE(goneAtEndOfFrame) << "gone before the end-of-frame waits";
    // Just two entries: the child carries no Doomed, and the second destroy call did not queue the
    // teardown again.
    EXPECT_EQ(g_log, (std::vector<std::string>{"target.onDisable", "target.onDestroy"}));
    EXPECT_FALSE(targetRef);
    EXPECT_FALSE(childRef) << "destroying a parent kills its children";
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(transformRef);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_EQ(compRef.get(), nullptr);
    // Access through a dead Ref throws, unlike get(), which returns null.
    EXPECT_THROW((void)compRef->updates, DeadRef);
    EXPECT_TRUE(scene::activeScene().roots().size() == 1u && scene::activeScene().roots()[0] == killer);
    scene::destroy(targetRef.get());  // a null pointer from a dead reference is harmless
}

TEST_F(Destruction, DestroyAllChildrenKeepsThemListedBesideNewRowsUntilTheFlush) {
    SceneObject* list = scene::createObject("list");
    for (int i = 0; i < 3; ++i) scene::createObject("old" + std::to_string(i), list);
    // Counting up works because marked children stay in the list. With instant removal, destroying
    // index 0 would move old1 there, index 1 would then be old2, and old1 would be skipped.
    for (int i = 0; i < list->childCount(); ++i) scene::destroy(list->child(i));
    scene::createObject("new", list);
    // Three marked children plus the new one, which was appended at index 3.
    ASSERT_EQ(list->childCount(), 4);
    EXPECT_EQ(list->child(3)->name(), "new");
    EXPECT_FALSE(list->child(3)->isMarkedForDestroy());
    t.step();
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->name(), "new");
}

TEST_F(Destruction, ComponentRemovalDeferredAndImmediate) {
    SceneObject* o = scene::createObject("o");
    Doomed* first = o->addComponent<Doomed>();
    Doomed* second = o->addComponent<Doomed>();
    Ref<Doomed> firstRef(first);
    o->removeComponent(*first);
    EXPECT_EQ(o->components().size(), 2u);
    EXPECT_EQ(o->getComponent<Doomed>(), first) << "still attached until the flush";
    t.step();
    EXPECT_FALSE(firstRef);
    ASSERT_EQ(o->components().size(), 1u);
    EXPECT_EQ(o->getComponent<Doomed>(), second);
    EXPECT_EQ(second->updates, 1);
    // Takes effect within the call, so its two log entries follow the pair that the flush wrote
    // for the first component.
    o->removeComponentImmediate(*second);
    EXPECT_TRUE(o->components().empty());
    EXPECT_EQ(g_log, (std::vector<std::string>{"o.onDisable", "o.onDestroy", "o.onDisable", "o.onDestroy"}));
}

TEST_F(Destruction, DestroyImmediateFromInsideDestructionCallbacksIsSafe) {
    // A child's onDestroy destroys its own parent, and another object, immediately; nothing runs twice.
    SceneObject* parent = scene::createObject("parent");
    SceneObject* child = scene::createObject("child", parent);
    SceneObject* other = scene::createObject("other");
    parent->addComponent<Doomed>();
    other->addComponent<Doomed>();
    Ref<SceneObject> parentRef(parent);
    // Teardown nests here: child logs both callbacks, then its action tears down parent and other.
    // The child is already dying when its parent goes, so its callbacks are not repeated.
    child->addComponent<Doomed>()->onDestroyAction = [&](Doomed&) {
        scene::destroyImmediate(parentRef.get());
        scene::destroyImmediate(other);
        // A dying object takes no new children: this one becomes a root instead.
        scene::createObject("spawned-in-onDestroy", child);
    };
    scene::destroyImmediate(child);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.onDisable", "child.onDestroy", "parent.onDisable",
                                               "parent.onDestroy", "other.onDisable", "other.onDestroy"}));
    ASSERT_EQ(scene::activeScene().rootCount(), 1);
    EXPECT_EQ(scene::activeScene().roots()[0]->name(), "spawned-in-onDestroy");
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "while it is being destroyed"));
}

TEST_F(Destruction, TimedDestroyFollowsScaledTime) {
    SceneObject* o = scene::createObject("o");
    Ref<SceneObject> ref(o);
    scene::destroy(o, 0.1f);
    // Four frames of 20 ms bring the clock to 80 ms, short of the 100 ms delay.
    t.step(4);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(o->isMarkedForDestroy());
    clock().setTimeScale(0.5f);  // 80 ms so far, then 10 ms per frame
    t.step();
    // At 90 ms now; the next 10 ms frame reaches the delay.
    EXPECT_TRUE(ref);
    t.step();
    EXPECT_FALSE(ref) << "marked in the routine phase at 100 ms, gone at that frame's flush";
}

TEST_F(Destruction, DestroyedOnEngineShutdownWithCallbacks) {
    SceneObject* o = scene::createObject("o");
    o->addComponent<Doomed>();
    SceneObject* kept = scene::createObject("kept");
    kept->addComponent<Doomed>();
    scene::dontDestroyOnLoad(kept);
    // Surviving a scene load does not exempt an object from this call, so kept goes too. The first
    // root finishes both of its callbacks before the second begins.
    t.engine().world().destroyAll();
    EXPECT_EQ(g_log, (std::vector<std::string>{"o.onDisable", "o.onDestroy", "kept.onDisable", "kept.onDestroy"}));
}

}  // namespace
}  // namespace engine
