/*
 * Checks the animation system from parsing up to frame order. The first tests give clip and
 * controller JSON straight to the parsers. AnimatorBundleTest then packs the same JSON into a
 * bundle with a small model, loads it through the engine and steps frames, reading results from
 * the pose, the animator's state and the calls noted in g_animCalls. The phase test leaves
 * animators out and registers Stepper components that write to g_steps. Both logs are globals
 * shared between tests, so they have to be cleared before a test compares them.
 */
#include "engine/anim/AnimationPhase.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/World.h"
#include "engine/testkit/BundleBuilder.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using anim::AnimationClip;
using anim::Animator;
using anim::AnimatorController;

std::vector<std::string> g_animCalls;

// Receives the clip events of the model. An event names its method as text, so Hit has to be
// registered with ENGINE_METHODS as well as declared; an event with argument 1 is noted as "Hit1".
class ClipListener : public Component {
    ENGINE_COMPONENT(ClipListener, Component)

public:
    void Hit(int n) { g_animCalls.push_back("Hit" + std::to_string(n)); }
};
ENGINE_METHODS(ClipListener, Hit)

// Notes its update and, in its late update, the animator's state as "late <state>@<normalised time x 100>".
class FrameProbe : public Component {
    ENGINE_COMPONENT(FrameProbe, Component)

public:
    // Has to be set before the first frame, since lateUpdate reads it without a check.
    Ref<Animator> animator;

private:
    void update() override { g_animCalls.push_back("update"); }
    void lateUpdate() override {
        const anim::StateInfo s = animator->currentState();
        g_animCalls.push_back("late " + s.name + "@" + std::to_string(std::lround(s.normalizedTime * 100.0f)));
    }
};

codec::Bytes animBytes(std::string_view s) { return codec::Bytes(s.begin(), s.end()); }

constexpr std::string_view kIdle = R"({"format":"clip/1","name":"idle","length":1.0,"wrap":"loop",
  "curves":[{"path":"Arm","property":"transform.localPosition.x","keys":[[0,0],[1,10]]}],
  "events":[{"time":0.5,"method":"Hit","arg":1}]})";
// The empty path means the model's root object. Its y scale goes from 1 to 2 in half a second, so
// one frame of 0.1 s is a fifth of the clip.
constexpr std::string_view kAttack = R"({"format":"clip/1","length":0.5,
  "curves":[{"path":"","property":"transform.localScale.y","keys":[[0,1],[0.5,2]]}]})";
// The trigger leads from Idle to Attack, and Attack returns by itself once its normalised time
// reaches 1. The states start with a capital and the clips do not, which matters below: play takes
// state names, overrides take clip names.
constexpr std::string_view kController = R"({"format":"controller/1",
  "parameters":[{"name":"attack","type":"trigger"},{"name":"hp","type":"float","default":5}],
  "layers":[{"name":"Base","default":"Idle","states":[{"name":"Idle","clip":"idle"},{"name":"Attack","clip":"attack"}],
    "transitions":[{"from":"Idle","to":"Attack","conditions":[{"parameter":"attack","mode":"if"}]},
                   {"from":"Attack","to":"Idle","exitTime":1.0}]}]})";

// A refused document gives null and an error that contains the reason; the test looks for that
// part and ignores the text around it.
TEST(AnimClipTest, ParseRefusesMalformedDocuments) {
    struct Case {
        const char* json;
        const char* why;
    };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"format":"layout/1"})", "not a clip/1 document"},
        {R"({"format":"clip/1","length":-1})", "the length is not a number of seconds"},
        {R"({"format":"clip/1","wrap":"bounce"})", "unknown wrap mode"},
        {R"({"format":"clip/1","curves":[{"property":"active","keys":[[0]]}]})", "a key of active"},
        {R"({"format":"clip/1","curves":[{"property":"active","keys":[[0,"x"]]}]})", "a key of active"},
        {R"({"format":"clip/1","events":[{"method":"X"}]})", "an event without time or method"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimationClip::parse("c", c.json, error), nullptr) << c.json;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.json << " -> " << error;
    }
    std::string error;
    // The name inside the document wins over the one passed in: "idle", not "file".
    auto ok = AnimationClip::parse("file", kIdle, error);
    ASSERT_NE(ok, nullptr) << error;
    EXPECT_EQ(ok->name(), "idle");
    EXPECT_TRUE(ok->looping());
}

// In order: no layers, a layer without states, a default state that does not exist, a transition
// to a missing state, and an unknown parameter type. The wording of the errors is left open.
TEST(AnimControllerTest, ParseRefusesBrokenGraphs) {
    const char* cases[] = {
        R"({"format":"controller/1"})",
        R"({"format":"controller/1","layers":[{"states":[]}]})",
        R"({"format":"controller/1","layers":[{"default":"X","states":[{"name":"A"}]}]})",
        R"({"format":"controller/1","layers":[{"states":[{"name":"A"}],"transitions":[{"from":"A","to":"B"}]}]})",
        R"({"format":"controller/1","parameters":[{"name":"p","type":"vector"}],"layers":[{"states":[{"name":"A"}]}]})",
    };
    for (const char* json : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::parse("c", json, error), nullptr) << json;
        EXPECT_FALSE(error.empty()) << json;
    }
}

// A model prefab with an animator whose controller comes from the same bundle, built through the real loader.
class AnimatorBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_animCalls.clear();
        auto model = testkit::Layout("CM1")
                         .add(testkit::component("Animator").asset("controller_", "Ctrl", "AnimatorController"))
                         .add(testkit::component("ClipListener"))
                         .child("Arm");
        // The raw assets must carry the names the JSON and the prefab refer to: "idle" and
        // "attack" for the states' clips, "Ctrl" for the animator's controller_ field.
        const std::string dir = testkit::BundleBuilder(t.dataDir() + "/models")
                                    .add(model)
                                    .addRaw("idle", assets::AssetKind::AnimationClip, animBytes(kIdle))
                                    .addRaw("attack", assets::AssetKind::AnimationClip, animBytes(kAttack))
                                    .addRaw("Ctrl", assets::AssetKind::AnimatorController, animBytes(kController))
                                    .write();
        auto op = assets::bundles().openAsync(dir);
        // Opening is asynchronous and finishes while frames are stepped. The model is created
        // after that, so these frames do not advance its animator and a test starts at time 0.
        ASSERT_TRUE(t.stepUntil([&] { return op->done(); }, 5));
        if (op->result()) bundle = *op->result();
        ASSERT_TRUE(bundle);
        auto prefab = bundle->load<assets::Prefab>("CM1");
        ASSERT_TRUE(prefab);
        obj = assets::instantiate(*prefab);
        ASSERT_NE(obj, nullptr);
        animator = obj->getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
    }

    float armX() { return obj->transform().find("Arm")->localPosition().x; }

    // Declared first, so it is destroyed last and the bundle is released while the engine still
    // exists. The object and the animator are plain pointers that the fixture does not delete.
    testkit::TestEngine t;
    assets::BundleRef bundle;
    SceneObject* obj = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorBundleTest, PlaysTheDefaultStateLoopsAndFiresEventsOncePerPass) {
    t.setDelta(250'000);  // a quarter of the idle loop per frame
    t.step();
    EXPECT_TRUE(animator->currentState().isName("Idle"));
    EXPECT_FLOAT_EQ(armX(), 2.5f);
    t.step();  // 0.5: the event time is reached
    EXPECT_EQ(g_animCalls, std::vector<std::string>{"Hit1"});
    t.step(3);  // 1.25: wrapped once; passes 0.5 no further time
    // Normalised time keeps counting across loops: the whole part is the number of finished passes
    // and the fraction is the place in the current one.
    EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 1.25f);
    EXPECT_FLOAT_EQ(armX(), 2.5f);
    EXPECT_EQ(g_animCalls.size(), 1u);
    t.step();  // 1.5: the second pass
    EXPECT_EQ(g_animCalls.size(), 2u);
}

// Fixes the order within a frame: update, routines, animation, late update. The animator therefore
// reacts to a trigger in the frame that sets it, and a late update sees the new pose.
TEST_F(AnimatorBundleTest, ItAdvancesAfterTheRoutinesAndBeforeTheLateUpdatesByTheScaledDelta) {
    auto* probe = obj->addComponent<FrameProbe>();
    probe->animator = animator;
    int resumes = 0;
    // Resumes once per frame. The first resume just leaves its mark and the second sets the
    // trigger, in the frame where the idle clip reaches its event.
    probe->startRoutine([this, &resumes]() -> Routine {
        for (;;) {
            co_await nextFrame();
            g_animCalls.push_back("routine");
            if (++resumes == 2) animator->setTrigger("attack");
        }
    });
    t.setDelta(250'000);
    auto frame = [&] {
        g_animCalls.clear();
        t.step();
        return g_animCalls;
    };
    using Log = std::vector<std::string>;
    EXPECT_EQ(frame(), (Log{"update", "routine", "late Idle@25"})) << "late update sees this frame's advance";
    // The idle event at 0.5 fires after the routine step, and the trigger that step set cuts in the same frame.
    EXPECT_EQ(frame(), (Log{"update", "routine", "Hit1", "late Attack@0"}));
    clock().setTimeScale(0.5f);
    // 0.25 s at scale 0.5 is 0.125 s, which is 0.25 of the 0.5 s clip. The frame that switched
    // states had left Attack at 0.
    EXPECT_EQ(frame(), (Log{"update", "routine", "late Attack@25"})) << "a quarter of the 0.5 s clip at half speed";
    clock().setTimeScale(0.0f);
    // A time scale of 0 holds the animation in place, while updates and routines go on running.
    EXPECT_EQ(frame(), (Log{"update", "routine", "late Attack@25"}));
}

// The first frame switches to Attack at time 0, so five more frames of 0.1 s bring it exactly to
// its end. If the trigger were still set, the last frame would start Attack again.
TEST_F(AnimatorBundleTest, TriggerCutsOnceAndExitTimeReturns) {
    t.setDelta(100'000);
    animator->setTrigger("attack");
    t.step();
    EXPECT_TRUE(animator->currentState().isName("Attack"));
    EXPECT_FLOAT_EQ(animator->currentState().length, 0.5f);
    t.step(5);  // 0.5 s of a 0.5 s clip: normalised 1, back to idle
    EXPECT_TRUE(animator->currentState().isName("Idle"));
    t.step();
    EXPECT_TRUE(animator->currentState().isName("Idle")) << "the trigger was consumed";
}

TEST_F(AnimatorBundleTest, OverrideSwapsTheClipOfTheBaseStateAndResets) {
    // Leaves the default state first, so that the return to Idle below is visibly the work of
    // setOverride.
    animator->play("Attack");
    auto table = std::make_shared<anim::OverrideController>(animator->controller());
    auto attack = bundle->load<AnimationClip>("attack");
    // The key is the clip's name, not the state's. The state is still called Idle and now plays
    // the attack clip.
    table->set("idle", attack);
    animator->setOverride(table);
    EXPECT_TRUE(animator->currentState().isName("Idle"));
    EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 0.0f);
    EXPECT_TRUE(animator->currentClip() == attack);
    animator->play("Idle", 0, 0.5f);
    // play applies the pose at once, without a frame in between: half way from 1 to 2 is 1.5.
    EXPECT_FLOAT_EQ(obj->transform().localScale().y, 1.5f);
    // An unknown state changes nothing and logs a warning.
    animator->play("Missing");
    EXPECT_TRUE(animator->currentState().isName("Idle"));
    EXPECT_TRUE(t.log().contains(LogLevel::Warning, "no state Missing"));
}

// What a title screen asks of its animator: a state entered by name, then its normalised time on layer 0, scaled
// by the animator's speed; a negative speed runs it back and stops at 0.
TEST_F(AnimatorBundleTest, PlayByNameThenNormalisedTimeFollowsTheSpeed) {
    t.setDelta(100'000);
    animator->play("Attack");
    animator->speed = 2.0f;
    t.step();
    EXPECT_TRUE(animator->currentState(0).isName("Attack"));
    // 0.1 s at double speed is 0.2 s, or 0.4 of the 0.5 s clip.
    EXPECT_FLOAT_EQ(animator->currentState(0).normalizedTime, 0.4f);
    EXPECT_FLOAT_EQ(obj->transform().localScale().y, 1.4f);
    animator->speed = -1.0f;
    // Three frames backwards would take away 0.6, more than the 0.4 there is, so the time stops at
    // 0 and does not wrap or go negative.
    t.step(3);
    EXPECT_FLOAT_EQ(animator->currentState(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(obj->transform().localScale().y, 1.0f);
    animator->speed = 1.0f;
    // One frame adds 0.1 of the one-second clip to the start of 0.9. The check asks for at least
    // 1, since the looping state does not reset its normalised time.
    animator->play("Idle", 0, 0.9f);
    t.step();
    EXPECT_TRUE(animator->currentState(0).isName("Idle"));
    EXPECT_GE(animator->currentState(0).normalizedTime, 1.0f) << "played to its end";
}

// The copy has an arm of its own, so the original's curve moves 2.5 on one and leaves the other at
// 0. Disabling stops the copy's animator from advancing, and the controller is shared between the
// two.
TEST_F(AnimatorBundleTest, ClonesRebindAndDisabledAnimatorsFreeze) {
    SceneObject* copy = scene::instantiate(*obj);
    auto* other = copy->getComponent<Animator>();
    ASSERT_NE(other, nullptr);
    other->setEnabled(false);
    t.setDelta(250'000);
    t.step();
    EXPECT_FLOAT_EQ(armX(), 2.5f);
    EXPECT_FLOAT_EQ(copy->transform().find("Arm")->localPosition().x, 0.0f);
    EXPECT_TRUE(other->controller() == animator->controller());
}

// ---- The animation phase on its own

std::vector<std::string> g_steps;

// Joins the animation phase from awake and notes each call as "label:milliseconds", so the order
// and the delta can be checked together. The cast in the callback holds because the component
// registered is this one.
class Stepper : public Component {
    ENGINE_COMPONENT(Stepper, Component)

public:
    std::string label;
    bool throws = false;
    // Set to make a newcomer during the phase.
    SceneObject* spawnUnder = nullptr;

protected:
    void awake() override {
        anim::animationPhase().add(*this, [](Component& c, float delta) { static_cast<Stepper&>(c).step(delta); });
    }

private:
    void step(float delta) {
        g_steps.push_back(label + ":" + std::to_string(std::lround(delta * 1000.0f)));
        // Thrown after the note is written, so a failing component still appears in g_steps.
        if (throws) throw std::runtime_error("broken pose");
        // The exchange empties the field, so a single newcomer is made. Its awake registers it
        // while the phase is running, which is the case the test is after.
        if (SceneObject* parent = std::exchange(spawnUnder, nullptr)) {
            parent->addComponent<Stepper>()->label = "newcomer";
        }
    }
};

// The lower execution order puts it ahead of the plain steppers, although it is created after
// several of them.
class EarlyStepper : public Stepper {
    ENGINE_COMPONENT(EarlyStepper, Stepper)

public:
    static constexpr int kExecutionOrder = -10;
};

// Sets up the ways a component can drop out of a frame: disabled, on an inactive object, marked
// for destruction and already destroyed. None of them may step, and the one that throws must not
// keep those behind it from running.
TEST(AnimationPhaseTest, OrderConditionsNewcomersAndFailures) {
    testkit::TestEngine t;
    g_steps.clear();
    SceneObject* root = scene::createObject("root");
    auto add = [&](SceneObject* o, const char* label) {
        auto* s = o->addComponent<Stepper>();
        s->label = label;
        return s;
    };
    Stepper* a = add(root, "a");
    Stepper* disabled = add(root, "disabled");
    SceneObject* hidden = scene::createObject("hidden", root);
    add(hidden, "hidden");
    Stepper* marked = add(root, "marked");
    auto* early = root->addComponent<EarlyStepper>();
    early->label = "early";
    Stepper* gone = add(root, "gone");
    Stepper* broken = add(root, "broken");
    broken->throws = true;
    add(root, "last");

    disabled->setEnabled(false);
    hidden->setActive(false);
    scene::destroy(marked);
    scene::destroyImmediate(gone);
    a->spawnUnder = root;
    t.step();
    // The newcomer made by "a" during this frame is missing, since a component added while the
    // phase runs waits for the next one. "last" shows that the phase went on after the exception.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"early:20", "a:20", "broken:20", "last:20"}));
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "animation failed: broken pose"));

    g_steps.clear();
    disabled->setEnabled(true);
    hidden->setActive(true);
    broken->throws = false;
    t.step();
    // Components switched back on return to their place by creation, not to the end: "hidden"
    // stands between "disabled" and "broken" even though it sits on another object.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"early:20", "a:20", "disabled:20", "hidden:20", "broken:20", "last:20",
                                                 "newcomer:20"}))
        << "execution order, then creation order; the newcomer from the last frame's phase runs now";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Writes a clip that moves the arm from 0 to reach over its length and calls Hit half way. With
// length 2 and reach 100, a normalised time of 0.25 gives x 25 and the event comes at 1 s. The
// parse is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
AssetRef<AnimationClip> armClip(const std::string& name, const std::string& wrap, float length, float reach, int hit) {
    const std::string json = R"({"format":"clip/1","name":")" + name + R"(","length":)" + std::to_string(length) +
                             R"(,"wrap":")" + wrap +
                             R"(","curves":[{"path":"Arm","property":"transform.localPosition.x",
      "keys":[[0,0],[)" + std::to_string(length) +
                             "," + std::to_string(reach) + R"(]]}],"events":[{"time":)" +
                             std::to_string(length * 0.5f) + R"(,"method":"Hit","arg":)" + std::to_string(hit) + "}]}";
    std::string error;
    auto clip = AnimationClip::parse(name, json, error);
    EXPECT_TRUE(clip) << error;
    return AssetRef<AnimationClip>::make(name, clip);
}

// A model controller's way: the base state's clip swapped through a new override table while it plays, then the
// state played from a normalised start; a paused battle sets the speed to 0.
TEST_F(AnimatorBundleTest, OverrideTablesSwappedMidPlayRestartTheStateWithTheirClip) {
    t.setDelta(250'000);
    t.step(2);
    EXPECT_FLOAT_EQ(armX(), 5.0f) << "idle half way";
    // The two idle frames reached the event at 0.5 and noted "Hit1", which would mix with the
    // calls of the new clip.
    g_animCalls.clear();

    auto swing = std::make_shared<anim::OverrideController>(animator->controller());
    swing->set("idle", armClip("swing", "loop", 2.0f, 100.0f, 7));
    animator->setOverride(swing);
    EXPECT_TRUE(animator->currentState().isName("Idle"));
    EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 0.0f) << "the swap starts the default state over";
    EXPECT_FLOAT_EQ(animator->currentState().length, 2.0f);
    animator->play("Idle", 0, 0.25f);
    EXPECT_FLOAT_EQ(armX(), 25.0f);
    t.step(2);  // 0.25 + 2 × 0.125: the event at half the clip fires
    EXPECT_FLOAT_EQ(armX(), 50.0f);
    EXPECT_EQ(g_animCalls, std::vector<std::string>{"Hit7"});
    animator->speed = 0.0f;
    // The time rests exactly on the event, and four frames at speed 0 do not fire it again.
    t.step(4);
    EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 0.5f) << "paused";
    EXPECT_EQ(g_animCalls.size(), 1u);
    animator->speed = 1.0f;

    // Each wrap mode, through a table of its own swapped in while the previous one plays.
    struct Case {
        const char* wrap;
        float start;
        float arm;
    };
    // With a one-second clip and a reach of 10 the arm shows the wrapped time directly. once,
    // default and clampForever stay at the end; loop keeps the fraction, so 3.75 gives 7.5;
    // pingpong runs back on odd passes, so 1.25 becomes 0.75 and gives 7.5, while 2.25 runs
    // forward again and gives 2.5.
    const std::vector<Case> cases = {
        {"once", 1.25f, 10.0f},    {"default", 1.25f, 10.0f}, {"clampForever", 2.5f, 10.0f},
        {"loop", 1.25f, 2.5f},     {"loop", 3.75f, 7.5f},     {"pingpong", 0.25f, 2.5f},
        {"pingpong", 1.25f, 7.5f}, {"pingpong", 2.25f, 2.5f}, {"once", 0.5f, 5.0f},
    };
    for (const Case& c : cases) {
        auto table = std::make_shared<anim::OverrideController>(animator->controller());
        table->set("idle", armClip(std::string("arm-") + c.wrap, c.wrap, 1.0f, 10.0f, 1));
        // Drops the previous table while its clip is playing, so each case starts afresh in Idle.
        // No frame is stepped; the pose read below is the one play sets.
        animator->setOverride(table);
        animator->play("Idle", 0, c.start);
        EXPECT_NEAR(armX(), c.arm, 1e-4f) << c.wrap << " at " << c.start;
    }
}

}  // namespace
}  // namespace engine
