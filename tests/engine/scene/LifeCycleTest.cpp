/*
 * Checks which life-cycle callbacks run, in what order and how often, as objects are activated,
 * disabled, stepped and destroyed. Small recording components append strings to the shared
 * g_trace, and the tests drain it with takeTrace() after each action, so a comparison covers what
 * happened since the previous drain. Further tests cover components added in the middle of a
 * phase, execution order, the callback masks of component types, nested activation switches and
 * exceptions thrown by a callback.
 */
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> g_trace;

// Returns the entries gathered so far and leaves the global empty in one swap. Calling it and
// ignoring the result is how tests discard setup noise.
std::vector<std::string> takeTrace() {
    std::vector<std::string> out;
    out.swap(g_trace);
    return out;
}

// Logs every callback as "<object>.<callback>".
class LifeRecorder : public Component {
    ENGINE_COMPONENT(LifeRecorder, Component);

public:
    int value = 0;

private:
    void note(const std::string& what) { g_trace.push_back(object().name() + "." + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    // Includes the value so that a trace shows whether fields assigned after addComponent were
    // visible to start.
    void start() override { note("start(" + std::to_string(value) + ")"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

using Trace = std::vector<std::string>;

// Adds a recorder in its start, and a new object with one in its first update.
struct Spawner : Component {
    ENGINE_COMPONENT(Spawner, Component);

public:
    void start() override {
        g_trace.push_back("spawner.start");
        // The new recorder's awake and onEnable run inside addComponent, before value is assigned;
        // its start runs later and sees 1.
        object().addComponent<LifeRecorder>()->value = 1;
    }
    void update() override {
        g_trace.push_back("spawner.update");
        // Limits the spawning to one object, however many frames are stepped.
        if (!spawnedInUpdate) {
            spawnedInUpdate = true;
            scene::createObject("late")->addComponent<LifeRecorder>()->value = 2;
        }
    }
    bool spawnedInUpdate = false;
};

struct Thrower : Component {
    ENGINE_COMPONENT(Thrower, Component);

public:
    void update() override { throw std::runtime_error("boom"); }
};

class LifeCycle : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    testkit::TestEngine t;
};

TEST_F(LifeCycle, RecordsEveryCallbackAcrossActivateDeactivateDestroyAndDestroyImmediate) {
    SceneObject* root = scene::createObject("root");
    // The child keeps its own active flag on; the inactive parent alone is what silences it.
    root->setActive(false);
    SceneObject* a = scene::createObject("a", root);
    LifeRecorder* ra = a->addComponent<LifeRecorder>();
    EXPECT_EQ(takeTrace(), Trace{}) << "nothing runs on an object inactive in the hierarchy";
    ra->value = 7;

    root->setActive(true);
    EXPECT_EQ(takeTrace(), (Trace{"a.awake", "a.onEnable"}));
    root->setActive(true);
    EXPECT_EQ(takeTrace(), Trace{}) << "an unchanged flag does nothing";

    t.step();
    // Start precedes even the first fixed update, and one fixed update runs per step here.
    EXPECT_EQ(takeTrace(), (Trace{"a.start(7)", "a.fixedUpdate", "a.update", "a.lateUpdate"}))
        << "start sees fields set after creation and comes before the first update";

    root->setActive(false);
    EXPECT_EQ(takeTrace(), (Trace{"a.onDisable"}));
    t.step();
    EXPECT_EQ(takeTrace(), Trace{}) << "no updates while inactive in the hierarchy";

    root->setActive(true);
    EXPECT_EQ(takeTrace(), (Trace{"a.onEnable"})) << "awake runs on the first activation only";
    t.step();
    EXPECT_EQ(takeTrace(), (Trace{"a.fixedUpdate", "a.update", "a.lateUpdate"})) << "start runs once";

    ra->setEnabled(false);
    // The repeated call changes nothing, so a single onDisable is expected.
    ra->setEnabled(false);
    EXPECT_EQ(takeTrace(), (Trace{"a.onDisable"}));
    t.step();
    EXPECT_EQ(takeTrace(), Trace{});
    ra->setEnabled(true);
    EXPECT_EQ(takeTrace(), (Trace{"a.onEnable"}));

    // Added to an active object: awake and onEnable inside addComponent, start only in the next start pass.
    SceneObject* b = scene::createObject("b", root);
    b->addComponent<LifeRecorder>()->value = 3;
    EXPECT_EQ(takeTrace(), (Trace{"b.awake", "b.onEnable"}));
    t.step();
    // A phase finishes for both objects before the next phase begins. There is no second a.start,
    // since that component started in an earlier frame.
    EXPECT_EQ(takeTrace(), (Trace{"b.start(3)", "a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update",
                                  "a.lateUpdate", "b.lateUpdate"}));

    // Never activated: destroyed without any callback.
    SceneObject* c = scene::createObject("c", root);
    c->setActive(false);
    c->addComponent<LifeRecorder>();
    EXPECT_EQ(takeTrace(), Trace{});

    // Deferred: nothing at the call, no more updates, then onDisable for the whole subtree before any onDestroy.
    scene::destroy(root);
    EXPECT_EQ(takeTrace(), Trace{});
    t.step();
    // The object c is part of this subtree too, but it was never awake and so leaves no entry.
    EXPECT_EQ(takeTrace(), (Trace{"a.onDisable", "b.onDisable", "a.onDestroy", "b.onDestroy"}));

    // Immediate: all of it inside the call.
    SceneObject* d = scene::createObject("d");
    d->addComponent<LifeRecorder>();
    SceneObject* e = scene::createObject("e", d);
    e->addComponent<LifeRecorder>();
    // Drops the awake and onEnable entries of d and e so the next comparison holds teardown alone.
    takeTrace();
    Ref<SceneObject> eRef(e);
    scene::destroyImmediate(d);
    EXPECT_EQ(takeTrace(), (Trace{"d.onDisable", "e.onDisable", "d.onDestroy", "e.onDestroy"}));
    EXPECT_FALSE(eRef);
}

TEST_F(LifeCycle, ComponentsAddedDuringTheStartPassStartInTheSamePassAndUpdatesWaitForStart) {
    SceneObject* o = scene::createObject("s");
    o->addComponent<Spawner>();
    t.step();
    // The recorder added in start joins the running pass, so it gets fixedUpdate and update in
    // this same frame. The one added in update has missed the pass: it is awake and enabled but
    // waits for the next frame.
    EXPECT_EQ(takeTrace(), (Trace{"spawner.start", "s.awake", "s.onEnable", "s.start(1)", "s.fixedUpdate",
                                  "spawner.update", "late.awake", "late.onEnable", "s.update", "s.lateUpdate"}))
        << "the component added in update gets no update or late update before its start";
    t.step();
    // The late object starts at the head of this frame and then takes part in each phase after the
    // older components.
    EXPECT_EQ(takeTrace(), (Trace{"late.start(2)", "s.fixedUpdate", "late.fixedUpdate", "spawner.update", "s.update",
                                  "late.update", "s.lateUpdate", "late.lateUpdate"}));
}

TEST_F(LifeCycle, DisabledBeforeTheStartPassStartsAtItsNextEnable) {
    SceneObject* o = scene::createObject("o");
    LifeRecorder* r = o->addComponent<LifeRecorder>();
    // Enabled once inside addComponent and disabled before any step, so its start is still owed.
    r->setEnabled(false);
    takeTrace();
    // Two whole frames pass without a start, which shows that the start pass skips disabled
    // components.
    t.step(2);
    EXPECT_EQ(takeTrace(), Trace{});
    r->setEnabled(true);
    t.step();
    // The owed start runs in the step after re-enabling, not inside setEnabled.
    EXPECT_EQ(takeTrace(), (Trace{"o.onEnable", "o.start(0)", "o.fixedUpdate", "o.update", "o.lateUpdate"}));
}

// Lower kExecutionOrder first, then creation order, in every update-like phase.
struct EarlyRec : Component {
    ENGINE_COMPONENT(EarlyRec, Component);

public:
    // Components with lower numbers update earlier; types that declare no order land between this
    // one and LateRec in the expected traces.
    static constexpr int kExecutionOrder = -100;
    void update() override { g_trace.push_back("early." + object().name()); }
};
struct LateRec : Component {
    ENGINE_COMPONENT(LateRec, Component);

public:
    static constexpr int kExecutionOrder = 50;
    void update() override { g_trace.push_back("late." + object().name()); }
};
struct PlainRec : Component {
    ENGINE_COMPONENT(PlainRec, Component);

public:
    void update() override { g_trace.push_back("plain." + object().name()); }
};
// Inherits its base's order unless it declares its own.
struct DerivedEarly : EarlyRec {
    ENGINE_COMPONENT(DerivedEarly, EarlyRec);
};

TEST_F(LifeCycle, ExecutionOrderThenCreationOrder) {
    SceneObject* x = scene::createObject("x");
    SceneObject* y = scene::createObject("y");
    // Components are added in an order that differs from both the object order and the expected
    // result. Among equals it is the component's creation that counts: y's PlainRec is added
    // before x's, so it updates first although x is the older object.
    x->addComponent<LateRec>();
    y->addComponent<PlainRec>();
    x->addComponent<PlainRec>();
    y->addComponent<DerivedEarly>();
    x->addComponent<EarlyRec>();
    t.step();
    EXPECT_EQ(takeTrace(), (Trace{"early.y", "early.x", "plain.y", "plain.x", "late.x"}));
    // A component created later joins the sorted list at its place.
    y->addComponent<EarlyRec>();
    t.step();
    // The new component is the youngest of the three at -100, so it comes third, ahead of the
    // plain ones.
    EXPECT_EQ(takeTrace(), (Trace{"early.y", "early.x", "early.y", "plain.y", "plain.x", "late.x"}));
}

TEST_F(LifeCycle, PhaseListsHoldOnlyOverridersAndPrivateOverridesCount) {
    // The masks are compared exactly, so a bit set for a callback that the type does not override
    // would fail as well. LifeRecorder declares its overrides private.
    EXPECT_EQ(LifeRecorder::staticType().callbacks(), bit(Callback::Awake) | bit(Callback::OnEnable) |
                                                          bit(Callback::Start) | bit(Callback::FixedUpdate) |
                                                          bit(Callback::Update) | bit(Callback::LateUpdate) |
                                                          bit(Callback::OnDisable) | bit(Callback::OnDestroy));
    EXPECT_EQ(PlainRec::staticType().callbacks(), bit(Callback::Update));
    EXPECT_EQ(DerivedEarly::staticType().callbacks(), bit(Callback::Update)) << "inherited overrides count";
    EXPECT_EQ(DerivedEarly::staticType().executionOrder(), -100);
    // Types are compared by address, so staticType() has to return the same object on each call.
    EXPECT_EQ(DerivedEarly::staticType().base(), &EarlyRec::staticType());
    EXPECT_EQ(registry::findType("LifeRecorder"), &LifeRecorder::staticType());
}

// Switches another object in its own enable and disable, so that one switch runs inside another.
struct EnableSwitcher : Component {
    ENGINE_COMPONENT(EnableSwitcher, Component);

public:
    SceneObject* other = nullptr;
    void onEnable() override {
        g_trace.push_back("switcher.onEnable");
        // The check is needed because onEnable first runs inside addComponent, before the test has
        // assigned other.
        if (other) other->setActive(false);
    }
    void onDisable() override {
        g_trace.push_back("switcher.onDisable");
        if (other) other->setActive(true);
    }
};

TEST_F(LifeCycle, ASwitchInsideASwitchFinishesBeforeTheOuterOneGoesOnInPreOrder) {
    SceneObject* outer = scene::createObject("outer");
    // The switcher's object is the first child, so its callback fires while o1 and o2 are still
    // waiting for the outer switch.
    EnableSwitcher* sw = scene::createObject("s", outer)->addComponent<EnableSwitcher>();
    scene::createObject("o1", outer)->addComponent<LifeRecorder>();
    // The recorder sits one level deeper, under an object with no component, so the walk has to
    // descend and not just visit direct children.
    scene::createObject("o2", scene::createObject("o", outer))->addComponent<LifeRecorder>();
    SceneObject* other = scene::createObject("other");
    // Switched off before x1 and x2 exist, so their awake is still to come when the first round
    // activates them.
    other->setActive(false);
    scene::createObject("x1", other)->addComponent<LifeRecorder>();
    scene::createObject("x2", scene::createObject("x", other))->addComponent<LifeRecorder>();
    sw->other = other;
    t.step();
    takeTrace();
    // Twice: the second round runs on the lists the first one left behind.
    for (int round = 0; round < 2; ++round) {
        // Disabling reaches s first, whose onDisable activates other. x1 and x2 wake completely
        // inside that call, and then o1 and o2 are disabled.
        outer->setActive(false);
        // Awake runs once in a component's life, so it appears in round 0 and is absent from round
        // 1.
        const Trace woke = round == 0 ? Trace{"x1.awake", "x1.onEnable", "x2.awake", "x2.onEnable"}
                                      : Trace{"x1.onEnable", "x2.onEnable"};
        Trace expected{"switcher.onDisable"};
        expected.insert(expected.end(), woke.begin(), woke.end());
        expected.insert(expected.end(), {"o1.onDisable", "o2.onDisable"});
        EXPECT_EQ(takeTrace(), expected) << round;
        outer->setActive(true);
        // The mirror image: the switcher's onEnable puts x1 and x2 to sleep before the outer
        // activation goes on to o1 and o2.
        EXPECT_EQ(takeTrace(),
                  (Trace{"switcher.onEnable", "x1.onDisable", "x2.onDisable", "o1.onEnable", "o2.onEnable"}))
            << round;
    }
}

TEST_F(LifeCycle, AnExceptionInACallbackIsLoggedWithTheTypeNameAndTheFrameCarriesOn) {
    // Created first, so it throws before the recorder's turn in the same update phase; the
    // after.update entry shows that the remaining components still ran.
    scene::createObject("t")->addComponent<Thrower>();
    scene::createObject("after")->addComponent<LifeRecorder>();
    takeTrace();
    t.step();
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "(Thrower) update failed: boom"));
    EXPECT_EQ(takeTrace(), (Trace{"after.start(0)", "after.fixedUpdate", "after.update", "after.lateUpdate"}));
}

}  // namespace
}  // namespace engine
