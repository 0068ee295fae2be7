/*
 * Pins down the order in which one frame runs its phases and wakes the routines waiting in it.
 * Small recorder components, one for each kind of callback, append a word to a shared list, and
 * the tests compare that list after stepping the engine by hand. Most tests step once and clear
 * the list first, so that start-up leaves no trace in what they compare. Other cases check that
 * input holds still through a frame and how the time scale changes what falls due.
 */
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/tasks/AsyncOp.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> g_order;
void note(const std::string& what) { g_order.push_back(what); }

struct StartRec : Component {
    ENGINE_COMPONENT(StartRec, Component);
    void start() override { note("start"); }
};
struct FixedRec : Component {
    ENGINE_COMPONENT(FixedRec, Component);

public:
    float seenDelta = 0.0f;

private:
    void fixedUpdate() override {
        note("fixedUpdate");
        // Kept for the time scale test: inside a fixed step the clock reports the fixed delta,
        // which can differ from the frame's.
        seenDelta = clock().delta();
    }
};
// Adds one entry to the queue per update, which a late update can then count to prove which phase
// ran first. It can also start a routine from inside update().
struct UpdateRec : Component {
    ENGINE_COMPONENT(UpdateRec, Component);

public:
    std::vector<int>* queue = nullptr;
    bool startRoutineInUpdate = false;

private:
    void update() override {
        note("update");
        if (queue) queue->push_back(1);
        // The flag is cleared as it is read, so one request starts one routine and the next
        // frame's update does not start another.
        if (std::exchange(startRoutineInUpdate, false)) {
            startRoutine([]() -> Routine {
                note("routine.firstStep");
                co_await nextFrame();
                note("routine.secondStep");
            });
        }
    }
};
struct LateUpdateRec : Component {
    ENGINE_COMPONENT(LateUpdateRec, Component);

public:
    std::vector<int>* queue = nullptr;

private:
    // Without a queue it reports 0, as in tests that need just the phase marker.
    void lateUpdate() override { note("lateUpdate saw " + std::to_string(queue ? queue->size() : 0)); }
};
struct OverlayRec : Component {
    ENGINE_COMPONENT(OverlayRec, Component);
    void onOverlay() override { note("overlay"); }
};
struct PlatformRec : Component {
    ENGINE_COMPONENT(PlatformRec, Component);
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onApplicationFocus(bool focused) override { note(focused ? "focus" : "blur"); }

public:
    // Notes the length, not the text: "ok!" arrives as 3 UTF-16 units and gives "message 3".
    void Reply(const std::u16string& text) { note("message " + std::to_string(text.size())); }
    void Delayed() { note("delayed"); }
};
// Reply is called by name through postMessage and Delayed through invoke, so both must be listed
// here.
ENGINE_METHODS(PlatformRec, Reply, Delayed);

// Reads the back key in every phase it runs in.
struct BackKeyReader : Component {
    ENGINE_COMPONENT(BackKeyReader, Component)  // the trailing semicolon is optional

public:
    void update() override { note(std::string("update back=") + (input().keyDown(Key::Escape) ? "1" : "0")); }
    void lateUpdate() override { note(std::string("late back=") + (input().keyDown(Key::Escape) ? "1" : "0")); }
    void onOverlay() override { note(std::string("overlay back=") + (input().keyDown(Key::Escape) ? "1" : "0")); }
};

// Each test gets a fresh engine. The engine is built with the fixture, before SetUp runs, so the
// list is empty when the test body begins.
class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { g_order.clear(); }
    testkit::TestEngine t;
};

TEST_F(FrameOrder, OneFrameRunsEveryPhaseAndEveryWaitKindInOrder) {
    SceneObject* o = scene::createObject("host");
    std::vector<int> queue;
    o->addComponent<FixedRec>();
    o->addComponent<UpdateRec>()->queue = &queue;
    o->addComponent<LateUpdateRec>()->queue = &queue;
    o->addComponent<OverlayRec>();
    PlatformRec* p = o->addComponent<PlatformRec>();
    t.step();  // frame 1: everything has started
    g_order.clear();

    // Requested between frames 1 and 2; everything below happens in frame 2.
    o->addComponent<StartRec>();
    device::device().notifyPause(true);
    device::device().notifyFocus(true);
    device::postMessage("host", "Reply", "ok!");
    device::device().mainThreadQueue().post([] { note("service callback"); });
    // A delay of 0 does not call at once: the call waits for the next frame, after the routines
    // there.
    p->invoke("Delayed", 0.0f);
    bool flag = false;
    auto op = ReadyOp<int>::start(5);
    op->onComplete = [] { note("op.onComplete"); };
    // Starts a routine that waits once and then notes its name, so each name marks the point in
    // the frame where that kind of wait ends. Routines ready in the same phase resume in the order
    // they were started here, so moving these calls changes the expected list.
    auto waitFor = [p](const char* name, auto makeWait) {
        return p->startRoutine([name, makeWait]() -> Routine {
            co_await makeWait();
            note(name);
        });
    };
    waitFor("nextFrame", [] { return nextFrame(); });
    waitFor("seconds", [] { return seconds(0.02f); });
    waitFor("realSeconds", [] { return realSeconds(0.02f); });
    waitFor("fixedStep", [] { return fixedStep(); });
    waitFor("endOfFrame", [] { return endOfFrame(); });
    waitFor("until", [&flag] { return until([&flag] { return flag; }); });
    waitFor("asyncOp", [op] { return op->wait(); });
    RoutineHandle target = p->startRoutine([]() -> Routine {
        co_await nextFrame();
        note("target.last");
    });
    // Waits for the end of target, which itself resumes in the routine phase. The waiter still
    // wakes in that same phase, directly after it.
    waitFor("afterTarget", [target] { return target.toWait(); });
    // Set after the routines have begun to wait, so the until routine has to find the change by
    // testing its condition again in the frame.
    flag = true;
    g_order.clear();

    t.step();
    // The late update sees 2 because the queue holds one entry from frame 1 and one from this
    // frame.
    EXPECT_EQ(g_order, (std::vector<std::string>{
                           "start",  // 2. start pass
                           "pause",
                           "focus",  // 3. platform events, then the
                           "message 3",
                           "service callback",  //    queue in posting order
                           "fixedUpdate",
                           "fixedStep",  // 4. fixed step, then its waiters
                           "update",     // 6. update
                           "op.onComplete",
                           "nextFrame",
                           "seconds",  // 7. routine phase: ops, routines in
                           "realSeconds",
                           "until",
                           "asyncOp",  //    start order, a routine's end
                           "target.last",
                           "afterTarget",
                           "delayed",           //    wakes its waiter, delayed calls
                           "lateUpdate saw 2",  // 10. late update
                           "overlay",           // 14. overlay
                           "endOfFrame",        // 15. end of frame
                       }));
    EXPECT_EQ(t.settings().flushCount(), 1) << "the settings are saved on pause";
}

TEST_F(FrameOrder, ARoutineStartedInUpdateStepsAtOnceAndResumesAfterTheNextFramesUpdates) {
    SceneObject* o = scene::createObject("host");
    o->addComponent<UpdateRec>();
    o->addComponent<LateUpdateRec>();
    t.step();
    o->getComponent<UpdateRec>()->startRoutineInUpdate = true;
    g_order.clear();
    // The routine phase follows update in the same frame, yet a routine started in update and
    // waiting for the next frame is not resumed there. Its second step comes one frame later,
    // between update and late update.
    t.step(2);
    EXPECT_EQ(g_order, (std::vector<std::string>{"update", "routine.firstStep", "lateUpdate saw 0", "update",
                                                 "routine.secondStep", "lateUpdate saw 0"}));
}

TEST_F(FrameOrder, InputIsTheSameForTheWholeFrame) {
    scene::createObject("reader")->addComponent<BackKeyReader>();
    t.step();
    g_order.clear();
    // Pressed between frames, the key reads as down in all three phases of the next frame and in
    // none of the one after.
    t.input().key(Key::Escape);
    t.step(2);
    EXPECT_EQ(g_order, (std::vector<std::string>{"update back=1", "late back=1", "overlay back=1", "update back=0",
                                                 "late back=0", "overlay back=0"}));
}

TEST_F(FrameOrder, EveryUpdateRunsBeforeAnyLateUpdate) {
    std::vector<int> queue;
    for (const char* name : {"a", "b", "c"}) {
        SceneObject* o = scene::createObject(name);
        // The late recorder is added before the update recorder on purpose of the check: running
        // the objects one by one would let the first late update see fewer than 3 entries.
        o->addComponent<LateUpdateRec>()->queue = &queue;
        o->addComponent<UpdateRec>()->queue = &queue;
    }
    t.step();
    EXPECT_EQ(g_order, (std::vector<std::string>{"update", "update", "update", "lateUpdate saw 3", "lateUpdate saw 3",
                                                 "lateUpdate saw 3"}))
        << "what the update phase queues is seen in the same frame's late update";
}

TEST_F(FrameOrder, TimeScaleAffectsDeltaFixedStepsSecondsAndDelayedCallsButNotRealTime) {
    SceneObject* o = scene::createObject("o");
    FixedRec* fixed = o->addComponent<FixedRec>();
    PlatformRec* p = o->addComponent<PlatformRec>();
    t.step();
    EXPECT_FLOAT_EQ(clock().delta(), 0.02f);

    // Frame 1 has brought both clocks to 0.02 s. From frame 2 on, each frame adds 10 ms of game
    // time and still 20 ms of real time.
    clock().setTimeScale(0.5f);
    EXPECT_FLOAT_EQ(clock().delta(), 0.02f) << "from the next frame's delta";
    int scaledDone = -1;
    int realDone = -1;
    p->startRoutine([&]() -> Routine {
        co_await seconds(0.1f);
        scaledDone = static_cast<int>(clock().frameCount());
    });
    p->startRoutine([&]() -> Routine {
        co_await realSeconds(0.1f);
        realDone = static_cast<int>(clock().frameCount());
    });
    // Due at 0.02 + 0.04 = 0.06 s of game time. Frames 2 to 5 add 10 ms each, so it fires in frame
    // 5.
    p->invoke("Delayed", 0.04f);
    g_order.clear();
    t.step(4);  // frames 2 to 5: 10 ms of game time each
    EXPECT_FLOAT_EQ(clock().delta(), 0.01f);
    EXPECT_FLOAT_EQ(fixed->seenDelta, 0.02f) << "inside a fixed step delta() is the fixed delta";
    EXPECT_FLOAT_EQ(clock().unscaledDelta(), 0.02f);
    EXPECT_DOUBLE_EQ(clock().time(), 0.06);
    EXPECT_DOUBLE_EQ(clock().realtimeSinceStartup(), 0.1);
    EXPECT_EQ(g_order, (std::vector<std::string>{"fixedUpdate", "fixedUpdate", "delayed"}))
        << "one fixed step every other frame; the call due at 0.06 s of game time fires in frame 5";
    // The real wait began at 0.02 s and ends at 0.12 s. Frame 5 has reached 0.1 s, so it takes one
    // more frame.
    EXPECT_EQ(realDone, -1);
    t.step();
    EXPECT_EQ(realDone, 6) << "real time reached 0.12 s in frame 6";
    t.step(5);
    // The scaled wait also ends at 0.12 s, but in game time: 0.06 s after frame 5 and 10 ms for
    // each frame from there gives frame 11.
    EXPECT_EQ(scaledDone, 11) << "game time reached 0.12 s in frame 11";

    clock().setTimeScale(0.0f);
    g_order.clear();
    p->invoke("Delayed", 0.001f);
    t.step(3);
    EXPECT_FLOAT_EQ(clock().delta(), 0.0f);
    EXPECT_TRUE(g_order.empty()) << "a time scale of 0 stops fixed steps and holds delayed calls";
    clock().setTimeScale(1.0f);
    // The held call was not lost. One full frame of 20 ms covers its 1 ms delay and also makes up
    // one fixed step.
    t.step();
    EXPECT_EQ(g_order, (std::vector<std::string>{"fixedUpdate", "delayed"}));
}

}  // namespace
}  // namespace engine
