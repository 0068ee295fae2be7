/*
 * Drives tweens through a test engine frame by frame and checks the values they write, the
 * callbacks they make and when they end. Getter and setter lambdas or scene objects serve as
 * targets, and stepping the engine is what moves them. The cases go from start values and timing
 * through pausing, killing, dying targets and sequences to failing setters and the reuse of tween
 * records. Times below are counted in frames, so 0.1 s is five steps.
 */
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/time/FrameClock.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::tween {
namespace {

// Frames of 20 ms; a value driven from 0 to 1 over one second on a linear ease reads 0.02 per frame.
class TweenTest : public ::testing::Test {
protected:
    float value = 0.0f;
    int updates = 0;
    int completions = 0;

    // Builds a tween on the fixture's value that counts its updates and completions. It keeps
    // running when the returned handle is dropped, so callers keep the handle just when they need
    // to control it.
    Tween linear(float end, float seconds) {
        return to<float>([this] { return value; }, [this](float v) { value = v; }, end, seconds)
            .ease(Ease::Linear)
            .onUpdate([this] { ++updates; })
            .onComplete([this] { ++completions; });
    }

    // Declared last and so destroyed first: the tweens' lambdas point into the members above,
    // which must outlive the engine that runs them.
    testkit::TestEngine t;
};

TEST_F(TweenTest, StartIsGivenReadAtTheCallOrReadWhenItRuns) {
    // Each tween waits 0.1 s, then runs 0.1 s to 10; the value moves to 4 during the delay.
    struct Case {
        const char* name;
        void (*start)(Tween&);
        float at;  // after 0.14 s
    };
    // At 0.14 s the tween is 0.04 s into its 0.1 s run, a fraction of 0.4. From 2 that gives 2 +
    // 0.4 * 8 = 5.2, from the 0 read at the call 0.4 * 10 = 4, and from the 4 read at the run 4 +
    // 0.4 * 6 = 6.4.
    const Case cases[] = {
        {"given", [](Tween& tw) { tw.from(2.0f); }, 5.2f},
        {"at call", [](Tween& tw) { tw.startAtCall(); }, 4.0f},
        {"at run", [](Tween&) {}, 6.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        completions = 0;
        Tween tw = linear(10.0f, 0.1f).delay(0.1f);
        c.start(tw);
        t.step(2);
        EXPECT_EQ(value, 0.0f) << "nothing happens during the delay";
        // Stands in for other code moving the value during the delay. The cases differ in whether
        // their start picks this up.
        value = 4.0f;
        t.step(5);
        EXPECT_NEAR(value, c.at, 1e-4f);
        EXPECT_TRUE(tw.isActive());
        // Ten frames in all make 0.2 s, the delay plus the run.
        t.step(3);
        EXPECT_EQ(value, 10.0f) << "the exact end";
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tw.isActive());
    }
}

TEST_F(TweenTest, StepsFromTheFrameItWasMadeBeforeItsPhaseAndCompletesOnce) {
    Tween tw = linear(1.0f, 0.1f);
    t.step();
    EXPECT_NEAR(value, 0.2f, 1e-6f) << "the first step has the frame's full delta";
    EXPECT_EQ(updates, 1);
    EXPECT_NEAR(tw.elapsedFraction(), 0.2f, 1e-6f);

    // A tween made inside the phase (here by a completion) first steps in the next frame.
    float second = 0.0f;
    Tween chained;
    // Setting a completion handler replaces the one from linear(), so this one has to count for
    // itself. If both ran, completions would be 2 below.
    tw.onComplete([&] {
        ++completions;
        chained = to<float>([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.1f).ease(Ease::Linear);
    });
    // The fifth step ends the tween and still counts as an update. The chained tween is made
    // during that step and must not move before the next one.
    t.step(4);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(second, 0.0f);
    t.step();
    EXPECT_NEAR(second, 0.2f, 1e-6f);
    t.step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 5);

    // A duration of 0 completes at its first step; a stopped tween never calls back.
    linear(3.0f, 0.0f);
    // Killed before its first step, it must write nothing: value ends at 3 from the zero-length
    // tween, and completions rises by one, not two.
    Tween killed = linear(9.0f, 1.0f);
    killed.kill();
    t.step();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(killed.isActive());
}

TEST_F(TweenTest, PauseResumeAndKillOnTheScaledClock) {
    Tween tw = linear(1.0f, 1.0f);
    float real = 0.0f;
    // The same length on the real clock, so the two values show which time each tween follows.
    to<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).ease(Ease::Linear).unscaled();

    t.engine().clock().setTimeScale(2.0f);
    // Five frames of 20 ms at scale 2 are 0.2 s of game time and 0.1 s of real time.
    t.step(5);
    EXPECT_NEAR(value, 0.2f, 1e-5f) << "twice the frame delta";
    EXPECT_NEAR(real, 0.1f, 1e-5f);

    t.engine().clock().setTimeScale(0.0f);
    t.step(5);
    EXPECT_NEAR(value, 0.2f, 1e-5f) << "stopped game time holds it";
    EXPECT_NEAR(real, 0.2f, 1e-5f) << "real time goes on";
    // A stopped clock is not a pause: the tween still counts as playing and moves again once the
    // scale is back.
    EXPECT_TRUE(tw.isPlaying());

    t.engine().clock().setTimeScale(2.0f);
    tw.pause();
    EXPECT_FALSE(tw.isPlaying());
    EXPECT_TRUE(tw.isActive());
    t.step(5);
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    tw.play();
    t.step(5);
    EXPECT_NEAR(value, 0.4f, 1e-5f) << "resumes where it was";

    // A plain kill leaves the value where it is and makes no completion call.
    tw.kill();
    t.step(20);
    EXPECT_NEAR(value, 0.4f, 1e-5f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tw.isActive());
    EXPECT_FALSE(tw.isPlaying());

    // Completing jumps to the end and calls back once; a second call does nothing.
    Tween other = linear(5.0f, 10.0f);
    t.step();
    other.complete();
    other.complete();
    other.kill(true);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);

    // Moving to a fraction writes that value at once.
    Tween moved = linear(10.0f, 1.0f).from(0.0f);
    moved.gotoFraction(0.5f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(moved.elapsedFraction(), 0.5f);
    // Reaching fraction 1 this way also completes the tween, hence the second completion.
    moved.gotoFraction(1.0f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, ATargetThatDiesEndsItsTweensSilently) {
    SceneObject* box = scene::createObject("Box");
    // A child of the box, so destroying the box alone must end the sequence on this object too.
    SceneObject* inner = scene::createObject("Inner", box);
    Tween move = localMove(box->transform(), {10, 0, 0}, 1.0f).ease(Ease::Linear).onUpdate([&] { ++updates; });
    move.onComplete([&] { ++completions; });
    Sequence jump = localJump(inner->transform(), {4, 0, 0}, 2.0f, 1.0f);
    jump.onComplete([&] { ++completions; });
    t.step(5);
    EXPECT_NEAR(box->transform().localPosition().x, 1.0f, 1e-5f);
    EXPECT_EQ(updates, 5);

    scene::destroy(box);
    t.step();  // still alive during this frame's tween phase; gone at the flush
    const int before = updates;
    // 60 frames are 1.2 s, longer than either animation, so a survivor would have completed and
    // been counted.
    t.step(60);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(jump.isActive());
    EXPECT_EQ(activeCount(), 0);
    EXPECT_EQ(t.log().count(LogLevel::Error), 0);
}

TEST_F(TweenTest, TweensByTargetAreKilledPausedAndResumedTogether) {
    SceneObject* a = scene::createObject("A");
    SceneObject* b = scene::createObject("B");
    std::vector<std::string> order;
    // The tweens made here are tagged with the object's transform. The name is captured by value
    // because the handler runs after this lambda has returned.
    auto tag = [&](SceneObject* o, const char* name) {
        return localScale(o->transform(), 2.0f, 1.0f).onComplete([&order, name] { order.push_back(name); });
    };
    Tween a1 = tag(a, "a1");
    tag(b, "b");
    Tween a2 = tag(a, "a2").target(*a);  // retagged with the object itself

    // The transform and its object are separate targets, so just a1 matches and a2 plays on.
    EXPECT_EQ(pauseAll(a->transform()), 1);
    EXPECT_FALSE(a1.isPlaying());
    EXPECT_TRUE(a2.isPlaying());
    t.step(5);
    EXPECT_EQ(a1.elapsedFraction(), 0.0f);
    // The fraction is elapsed time before easing: 5 * 0.02 s of 1 s is 0.1, whatever curve shapes
    // the scale.
    EXPECT_NEAR(a2.elapsedFraction(), 0.1f, 1e-6f);
    EXPECT_EQ(playAll(a->transform()), 1);
    t.step();
    EXPECT_NEAR(a1.elapsedFraction(), 0.02f, 1e-6f);

    EXPECT_EQ(killAll(*a), 1);
    // Killing with true first jumps to the end and calls back, so a1 is recorded and the scale
    // reads 2. The kill above left a2 out of the order.
    EXPECT_EQ(killAll(a->transform(), true), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(a->transform().localScale().x, 2.0f);
    EXPECT_EQ(killAll(a->transform()), 0);
    t.step(60);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "b"}));
}

TEST_F(TweenTest, AJumpRisesByItsPowerAndLandsOnTheEnd) {
    SceneObject* o = scene::createObject("Jumper");
    o->transform().setLocalPosition({0, 1, 0});
    Sequence jump = localJump(o->transform(), {10, 3, 2}, 4.0f, 1.0f);
    jump.onComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(jump.duration(), 1.0f);
    t.step(25);
    const Vec3 top = o->transform().localPosition();
    EXPECT_NEAR(top.x, 5.0f, 1e-4f);
    EXPECT_NEAR(top.z, 1.0f, 1e-4f);
    // The peak is measured from the start height, 1 + 4 = 5, not from the line between the ends,
    // which would give 2 + 4 = 6.
    EXPECT_NEAR(top.y, 5.0f, 1e-4f) << "start height + power at half time";
    t.step(13);
    EXPECT_LT(o->transform().localPosition().y, 5.0f);
    EXPECT_GT(o->transform().localPosition().y, 3.0f);
    t.step(12);
    EXPECT_EQ(o->transform().localPosition(), (Vec3{10, 3, 2}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(jump.isActive());

    // Appended tweens follow one another, an interval waits, and a killed sequence stops them all.
    float first = 0.0f;
    float second = 0.0f;
    Sequence s = sequence();
    s.append(to<float>([&] { return first; }, [&](float v) { first = v; }, 1.0f, 0.1f))
        .appendInterval(0.1f)
        .append(to<float>([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.1f).delay(0.1f));
    // 0.1 run + 0.1 interval + 0.1 delay + 0.1 run: an appended tween's own delay counts towards
    // the length.
    EXPECT_FLOAT_EQ(s.duration(), 0.4f);
    t.step(5);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 0.0f);
    // Frame 17 is 0.34 s in. The second tween starts to move at 0.3 s, so the kill catches it part
    // way.
    t.step(12);
    EXPECT_GT(second, 0.0f);
    s.kill();
    const float held = second;
    t.step(10);
    EXPECT_EQ(second, held);
    EXPECT_EQ(activeCount(), 0);
}

TEST_F(TweenTest, CurvesColoursAndMaterialAlpha) {
    // A curve in place of the ease: here it reaches the end at half time and then holds.
    linear(8.0f, 1.0f).ease(AnimationCurve{{0, 0, 2, 2}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
    t.step(25);
    EXPECT_NEAR(value, 8.0f, 1e-5f);

    Color c = Color::white;
    to<Color>([&] { return c; }, [&](const Color& v) { c = v; }, Color{0, 0.5f, 1, 0}, 0.1f).ease(Ease::Linear);
    // Three of five frames, fraction 0.6: red goes from 1 to 0 and reads 0.4, green goes from 1 to
    // 0.5 and reads 0.7.
    t.step(3);
    EXPECT_NEAR(c.r, 0.4f, 1e-5f);
    EXPECT_NEAR(c.g, 0.7f, 1e-5f);
    EXPECT_NEAR(c.b, 1.0f, 1e-5f);
    EXPECT_NEAR(c.a, 0.4f, 1e-5f);

    auto material = std::make_shared<render::Material>(nullptr);
    material->setColor(Color{0.2f, 0.3f, 0.4f, 1.0f});
    fadeAlpha(material, 0.0f, 0.1f).ease(Ease::Linear);
    t.step(2);
    // Changes the red in the middle of the fade but keeps the alpha reached so far. A fade that
    // wrote back a colour stored at its start would undo this.
    material->setColor(Color{0.9f, 0.3f, 0.4f, material->color().a});
    t.step(3);
    EXPECT_EQ(material->color(), (Color{0.9f, 0.3f, 0.4f, 0.0f})) << "only the alpha is driven";

    int faded = 0;
    fadeAlpha(material, 1.0f, 1.0f).onComplete([&] { ++faded; });
    t.step();
    // Drops the last owner. The fade must not keep the material alive by itself.
    material.reset();
    t.step(60);
    EXPECT_EQ(faded, 0) << "a material nobody holds ends the fade silently";
    EXPECT_EQ(activeCount(), 0);
}

TEST_F(TweenTest, AFailingSetterEndsOnlyItsTweenAndRecordsAreReused) {
    to<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("boom"); }, 1.0f, 1.0f);
    Tween ok = linear(1.0f, 1.0f);
    // Two steps but one logged error: the tween is ended at its first throw and not tried again.
    t.step(2);
    EXPECT_TRUE(t.log().contains(LogLevel::Error, "tween failed: boom"));
    EXPECT_EQ(t.log().count(LogLevel::Error), 1);
    EXPECT_TRUE(ok.isActive());
    EXPECT_EQ(activeCount(), 1);
    EXPECT_GT(value, 0.0f);

    // Ended records go back to the pool: a steady number of tweens does not grow it.
    ok.kill();
    t.step();
    // Read after a step, so that the killed tween's record is back. Two tweens have run side by
    // side by now, as many as each round below needs.
    const std::size_t pool = system().poolSize();
    for (int round = 0; round < 5; ++round) {
        linear(1.0f, 0.02f);
        linear(1.0f, 0.02f);
        // Each tween lasts one frame. The second step leaves time for the records to return before
        // the next round.
        t.step(2);
    }
    EXPECT_EQ(system().poolSize(), pool);
    EXPECT_FALSE(Tween().isActive()) << "an empty handle names nothing";
}

}  // namespace
}  // namespace engine::tween
