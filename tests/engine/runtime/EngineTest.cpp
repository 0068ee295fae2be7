/*
 * Runs a whole engine under a test harness and checks its life from construction to shutdown:
 * access to its parts, application events, posted messages, settings and the frame loops. One
 * engine can exist at a time, so each test builds its own in a scope and checks what is left after
 * that scope ends. Listener components append to a shared list, which shows who was told what and
 * in which order. Time moves by fixed frame steps, 20 ms unless a test changes it, so frame counts
 * and clock values can be compared exactly.
 */
#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/net/Socket.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ProjectSettings.h"
#include "engine/scene/World.h"
#include "engine/tasks/Worker.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Lives outside the engine because onDestroy still appends while the engine is being torn down.
// Tests that read it clear it first, as it keeps its content from one test to the next.
std::vector<std::string> g_seen;

// Records each event with its object's name, so that one list shows both the kind of event and the
// order of delivery across objects.
struct LifeListener : Component {
    ENGINE_COMPONENT(LifeListener, Component);

public:
    void Answer(const std::string& text) { g_seen.push_back(object().name() + " answer " + text); }

private:
    void onApplicationPause(bool paused) override {
        g_seen.push_back(object().name() + (paused ? " pause" : " resume"));
    }
    void onApplicationQuit() override { g_seen.push_back(object().name() + " quit"); }
    void onDestroy() override { g_seen.push_back(object().name() + " destroyed"); }
};
// Makes Answer reachable by its name, which is how a posted message finds it.
ENGINE_METHODS(LifeListener, Answer);

TEST(Engine, AccessorsReachTheRunningEnginesParts) {
    // Without an engine the accessors throw instead of returning something stale. The same state
    // must be back once the scope below has ended.
    EXPECT_FALSE(hasEngine());
    EXPECT_THROW(ctx(), Error);
    EXPECT_THROW(clock(), Error);
    {
        testkit::TestEngine t;
        EXPECT_TRUE(hasEngine());
        EXPECT_EQ(&ctx(), &t.engine());
        EXPECT_THROW(Engine{}, Error) << "one engine at a time";
        EXPECT_EQ(wallClock().utcNow(), *DateTime::tryMake(2024, 1, 1));
        EXPECT_EQ(timeZone().utcOffset(wallClock().utcNow()), TimeSpan::fromHours(8));
        Random reference(0);
        // Equal first values show that the engine's generator starts from seed 0 and that nothing
        // drew from it during start-up. An extra draw there would shift the sequence and break
        // this check.
        EXPECT_EQ(random().next(), reference.next()) << "engine random seed 0";
        EXPECT_EQ(newGuid().toString(), "00000000-0000-0000-0000-000000000001");
        EXPECT_EQ(workers().policy(), WorkerPolicy::Inline);
        EXPECT_EQ(io::paths().persistent(), t.persistentDir());
        EXPECT_TRUE(io::isDirectory(t.dataDir()));
        EXPECT_EQ(device::device().width(), 720);
        EXPECT_EQ(device::device().height(), 1280);
        EXPECT_EQ(&net::httpTransport(), &t.http());
        EXPECT_EQ(&net::socketFactory(), &t.net());
        EXPECT_EQ(&device::device().billing(), t.services().billing.get());
        EXPECT_EQ(&t.engine().settings(), &t.settings());
        // The wall clock stands still by default. Once tied to the frames, 50 steps of 20 ms move
        // it by exactly one second.
        t.wall().advanceWithFrames(true);
        t.step(50);
        EXPECT_EQ(wallClock().utcNow(), *DateTime::tryMake(2024, 1, 1, 0, 0, 1));
        EXPECT_EQ(clock().frameCount(), 50);
    }
    EXPECT_FALSE(hasEngine());
    EXPECT_TRUE(io::paths().persistent().empty());
}

// Parents come before their children, and the object kept across loads comes after the scene's
// own, although it was made before b. An inactive object is passed over, but a disabled component
// on an active object is still told, as b shows.
TEST(Engine, PauseFocusAndQuitGoToEveryComponentInPreOrderAndSaveTheSettings) {
    g_seen.clear();
    testkit::TestEngine t;
    SceneObject* a = scene::createObject("a");
    a->addComponent<LifeListener>();
    scene::createObject("a1", a)->addComponent<LifeListener>();
    SceneObject* hidden = scene::createObject("hidden");
    hidden->addComponent<LifeListener>();
    hidden->setActive(false);
    SceneObject* kept = scene::createObject("kept");
    kept->addComponent<LifeListener>();
    scene::dontDestroyOnLoad(kept);
    scene::createObject("b")->addComponent<LifeListener>()->setEnabled(false);

    device::device().notifyPause(true);
    device::device().notifyPause(false);
    EXPECT_TRUE(g_seen.empty()) << "delivered in the next frame's platform phase";
    t.step();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a pause", "a1 pause", "b pause", "kept pause", "a resume", "a1 resume",
                                                "b resume", "kept resume"}));
    // The pause and resume pair saves the settings once. Quitting below saves them again, which
    // brings the count to 2.
    EXPECT_EQ(t.settings().flushCount(), 1);

    g_seen.clear();
    t.engine().requestQuit();
    EXPECT_TRUE(t.engine().quitRequested());
    EXPECT_EQ(t.engine().runFrames(5, 20'000), 1) << "the current frame finishes, then the loop stops";
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a quit", "a1 quit", "b quit", "kept quit"}));
    EXPECT_TRUE(t.engine().stopped());
    EXPECT_EQ(t.settings().flushCount(), 2);
    // A stopped engine runs no more frames and reports 0.
    EXPECT_EQ(t.engine().runFrames(5, 20'000), 0);
}

TEST(Engine, ATripToTheBackgroundDeliversPauseAndResumeAroundTimeWithoutFrames) {
    g_seen.clear();
    testkit::TestEngine t;
    scene::createObject("a")->addComponent<LifeListener>();
    t.step();
    // Both events are delivered within this call, without a step: the frame count is still 1
    // afterwards.
    t.device().background(TimeSpan::fromSeconds(60));
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a pause", "a resume"}));
    EXPECT_EQ(wallClock().utcNow(), *DateTime::tryMake(2024, 1, 1, 0, 1, 0));
    EXPECT_EQ(clock().frameCount(), 1);
    t.step();
    // Real time is 0.02 + 60 + 0.02 s. Game time counts the two frames alone and gives 0.04, so
    // time spent in the background does not make the game jump ahead.
    EXPECT_DOUBLE_EQ(clock().realtimeSinceStartup(), 60.04) << "the next frame's real delta takes the gap";
    EXPECT_DOUBLE_EQ(clock().time(), 0.04);
}

TEST(Engine, PostMessageIsDeliveredNextFrameByNameWithAWarningForAMissingReceiver) {
    g_seen.clear();
    testkit::TestEngine t;
    SceneObject* main = scene::createObject("Main");
    main->addComponent<LifeListener>();
    // Two listeners on one object each get the message, hence the doubled entry below.
    main->addComponent<LifeListener>();
    scene::createObject("Deaf");
    scene::createObject("Asleep")->setActive(false);
    device::postMessage("Main", "Answer", "Success,,,,,123");
    device::postMessage("Nowhere", "Answer", "x");
    device::postMessage("Deaf", "Answer", "x");
    // An inactive object counts as missing, so its warning is the one for an unknown name, not the
    // one for an object without a receiver.
    device::postMessage("Asleep", "Answer", "x");
    EXPECT_TRUE(g_seen.empty());
    t.step();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"Main answer Success,,,,,123", "Main answer Success,,,,,123"}));
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "(Engine) message Answer: no active object Nowhere"));
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "(Engine) message Answer: no receiver on Deaf"));
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "no active object Asleep"));
}

TEST(Engine, DestructionDestroysEveryObjectThenResetHooksRun) {
    g_seen.clear();
    bool engineGoneInHook = false;
    int hookRuns = 0;
    // The hook looks for the engine while it runs, to prove that reset hooks come after the engine
    // is gone and not during its teardown.
    const ResetHookId id = addResetHook([&] {
        ++hookRuns;
        engineGoneInHook = !hasEngine();
    });
    {
        testkit::TestEngine t;
        scene::createObject("x")->addComponent<LifeListener>();
        // A routine still waiting at shutdown is dropped with its frame.
        scene::find("x")->getComponent<LifeListener>()->startRoutine([]() -> Routine { co_await seconds(100.0f); });
        EXPECT_EQ(hookRuns, 0);
    }
    // The hook refers to this test's local variables, so it must be removed before they go out of
    // scope. The engine made and dropped below shows that it no longer runs.
    removeResetHook(id);
    EXPECT_EQ(g_seen, std::vector<std::string>{"x destroyed"});
    EXPECT_EQ(hookRuns, 1);
    EXPECT_TRUE(engineGoneInHook);
    { testkit::TestEngine again; }
    EXPECT_EQ(hookRuns, 1) << "removed";
}

TEST(Engine, ProjectSettingsFromFileWithOverrides) {
    const std::string dir = ::testing::TempDir() + "engine-settings-test";
    io::createDirectories(dir);
    // Entries 0 and 5 of the layer list try to rename fixed layers. They are ignored without a
    // warning, while entry 8 is taken.
    const std::string file = dir + "/engine.json";
    ASSERT_TRUE(io::writeAll(file, std::string_view(R"({"layers": ["x", "", "", "", "", "y", "", "", "Battle"],
        "fixedStep": 0.025, "designHeight": 960, "longPressTime": 0.75})")));
    {
        testkit::TestEngine t([&](EngineConfig& c) {
            c.projectSettingsFile = file;
            c.designHeight = 1136.0f;
            c.maxDeltaMicros = 100'000;
        });
        const ProjectSettings& s = t.engine().projectSettings();
        // The file gives seconds and the settings hold microseconds: 0.025 becomes 25,000.
        EXPECT_EQ(s.fixedDeltaMicros, 25'000);
        EXPECT_FLOAT_EQ(clock().fixedDelta(), 0.025f);
        EXPECT_FLOAT_EQ(s.designHeight, 1136.0f) << "the config wins over the file";
        EXPECT_FLOAT_EQ(s.longPressSeconds, 0.75f);
        EXPECT_FLOAT_EQ(clock().maximumDelta(), 0.1f);
        EXPECT_EQ(scene::layerFromName("Battle"), 8);
        EXPECT_EQ(scene::layerName(0), "Default") << "fixed names";
        EXPECT_EQ(scene::layerName(5), "UI");
        EXPECT_EQ(t.log().count(LogLevel::Warning), 0) << t.log().dump();
    }
    io::removeAll(dir);
}

// Each row gives the JSON, the warnings expected and the values that must result. A bad value
// costs one warning and leaves its own default in place, so a step of -1 with a maximum of 0 warns
// twice and changes neither. Text that is cut off, empty or not an object costs one warning and
// gives the defaults throughout: the 0.01 in the unclosed row is not taken.
TEST(ProjectSettingsParse, MissingKeysKeepDefaultsAndBadValuesWarn) {
    struct Case {
        const char* json;
        int warnings;
        std::int64_t fixed;
        float drag;
        std::size_t shaders;
    };
    const Case cases[] = {
        {"{}", 0, 20'000, 10.0f, 1},
        {R"({"fixedStep": 0.01, "pointer": {"dragThreshold": 12}})", 0, 10'000, 12.0f, 1},
        {R"({"fixedStep": "fast"})", 1, 20'000, 10.0f, 1},
        {R"({"fixedStep": -1, "maximumDelta": 0})", 2, 20'000, 10.0f, 1},
        {R"({"pointer": 3, "shaders": ["a", 1]})", 2, 20'000, 10.0f, 1},
        {R"({"shaders": ["a", "b"], "layers": [1, "ok"]})", 1, 20'000, 10.0f, 2},
        {R"({"layers": "Default"})", 1, 20'000, 10.0f, 1},
        {"{\"fixedStep\": 0.01", 1, 20'000, 10.0f, 1},
        {"[]", 1, 20'000, 10.0f, 1},
        {"", 1, 20'000, 10.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        testkit::CaptureLog log;
        setLogSink(&log);
        const ProjectSettings s = ProjectSettings::parse(c.json);
        // The sink is a plain pointer to the local log, so it must be taken back before that log
        // goes out of scope at the end of the pass.
        setLogSink(nullptr);
        EXPECT_EQ(log.count(LogLevel::Warning), c.warnings) << log.dump();
        EXPECT_EQ(s.fixedDeltaMicros, c.fixed);
        EXPECT_EQ(s.maxDeltaMicros, 333'300);
        EXPECT_FLOAT_EQ(s.dragThreshold, c.drag);
        EXPECT_FLOAT_EQ(s.clickThreshold, 40.0f);
        EXPECT_FLOAT_EQ(s.designHeight, 1280.0f);
        // A list in the file replaces the default one: two names give 2, not 3.
        EXPECT_EQ(s.shaderNames.size(), c.shaders);
        EXPECT_EQ(s.layerNames[0], "Default");
        EXPECT_EQ(s.layerNames[5], "UI");
    }
    testkit::CaptureLog log;
    setLogSink(&log);
    // A missing file is a normal case: it is logged as information, not as a warning, and the
    // defaults apply.
    const ProjectSettings missing = ProjectSettings::load("/nonexistent/engine.json");
    setLogSink(nullptr);
    EXPECT_EQ(missing.fixedDeltaMicros, 20'000);
    EXPECT_TRUE(log.contains(LogLevel::Info, "not found"));
}

TEST(TestEngineStepper, StepForStepUntilAndRealDelta) {
    testkit::TestEngine t;
    t.stepFor(0.1);
    EXPECT_EQ(clock().frameCount(), 5);
    t.setDelta(30'000);
    t.stepFor(0.1);
    // 0.1 s at 30 ms a frame takes 3.33 frames, rounded up to 4, so the count goes from 5 to 9 and
    // 0.12 s pass.
    EXPECT_EQ(clock().frameCount(), 9) << "whole frames covering the time";
    // Real time can be set apart from the frame's delta: the next step adds 30 ms to the unscaled
    // clock but 1 ms to the real one.
    t.setRealDelta(1'000);
    t.step();
    EXPECT_DOUBLE_EQ(clock().unscaledTime(), 0.1 + 0.12 + 0.03);
    EXPECT_DOUBLE_EQ(clock().realtimeSinceStartup(), 0.1 + 0.12 + 0.001);

    int frames = 0;
    // The condition is tested before the first step and again after each one. Three tests
    // therefore take two steps, from frame 10 to 12.
    EXPECT_TRUE(t.stepUntil([&] { return ++frames >= 3; }, 10));
    EXPECT_EQ(clock().frameCount(), 12);
    EXPECT_NONFATAL_FAILURE(t.stepUntil([] { return false; }, 4), "condition still false after 4 frames");
    // With a time limit given as well, the frame limit still holds, as the failure below after 3
    // frames shows.
    EXPECT_TRUE(t.stepUntil([] { return clock().frameCount() >= 20; }, 10, std::chrono::seconds(30)));
    EXPECT_NONFATAL_FAILURE(t.stepUntil([] { return false; }, 3, std::chrono::seconds(30)),
                            "condition still false after 3 frames");
}

TEST(Engine, RealTimeLoopRunsUntilQuitOrItsFrameLimit) {
    testkit::TestEngine t([](EngineConfig& c) { c.targetFrameRate = 0; });
    EXPECT_EQ(t.engine().runRealtime(3), 3);
    t.engine().requestQuit();
    // No frame limit is given here, so the quit request made beforehand is what ends the loop,
    // after the frame in hand.
    EXPECT_EQ(t.engine().runRealtime(), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// With no id in the config, the engine makes one and saves it. Both engines share one settings
// object that outlives the first, so the second finds the id there. The flush count staying at 1
// shows that it was read and not written again.
TEST(EngineDevice, DeviceIdIsMadeOnceAndKeptInTheSettings) {
    auto settings = std::make_shared<io::MemorySettings>();
    std::string first;
    {
        testkit::TestEngine t([&](EngineConfig& c) {
            c.settings = settings;
            c.deviceId.reset();
        });
        first = t.engine().device().deviceId();
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(settings->flushCount(), 1);
    }
    testkit::TestEngine again([&](EngineConfig& c) {
        c.settings = settings;
        c.deviceId.reset();
    });
    EXPECT_EQ(again.engine().device().deviceId(), first);
    EXPECT_EQ(settings->flushCount(), 1);
}

}  // namespace
}  // namespace engine
