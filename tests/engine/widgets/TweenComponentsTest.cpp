/*
 * Drives the tween components frame by frame and checks the factor they reach, the value they
 * write and when they stop. A tween runs while it is enabled: playing it enables it, and reaching
 * an end in the once style disables it and calls its finish handlers. Most tests take a stopped
 * tween from fresh(); the first builds one from a layout through the loader, so that the handler
 * bound by name is covered too. Easing and the written values are also sampled directly, without
 * any frames.
 */
#include "engine/assets/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/TweenLayouts.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Counts calls of TweenDone::Done. It is global because the loader creates that component; it
// outlives a test, so the fixture's SetUp sets it back to zero.
int g_finished = 0;

class TweenDone : public Component {
    ENGINE_COMPONENT(TweenDone, Component)

public:
    void Done() { ++g_finished; }
};
// The layout below binds its finish handler by the text "Done", so the method has to be registered
// under that name.
ENGINE_METHODS(TweenDone, Done)

// Frames of 20 ms; the tweens last 0.1 s (five frames) unless a test says otherwise.
class TweenComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { g_finished = 0; }

    // Parses the layout and instantiates it. A parse failure is reported with its error text but
    // doesn't end the test here: null comes back, and the caller has to assert on it. The prefab
    // stays in a member, so it outlives the instance's use in the test.
    SceneObject* build(const testkit::Layout& layout) {
        std::string error;
        prefab_ = assets::Prefab::parse(layout.assetName(), layout.text(), error);
        EXPECT_TRUE(prefab_) << error;
        return prefab_ ? scene::instantiate(*prefab_) : nullptr;
    }

    // Makes a tween on an object of its own that also has a Sprite, which the alpha, colour and
    // size tweens write to. It is handed over disabled, so no frame moves it before the test has
    // set its fields and started it.
    template <class T>
    T* fresh(float duration = 0.1f) {
        SceneObject* o = scene::createObject("Tweened");
        o->addComponent<Sprite>();
        T* tw = o->addComponent<T>();
        tw->duration = duration;
        tw->setEnabled(false);
        return tw;
    }

    testkit::TestEngine t;
    std::shared_ptr<assets::Prefab> prefab_;
};

TEST_F(TweenComponentsTest, ALayoutAuthorsAScaleTweenThatPlaysBothWays) {
    auto layout = testkit::Layout("ui/UI_Box")
                      .add(testkit::component("TweenDone"))
                      .child("TweenParent", testkit::tweenScale({0.8f, 0.8f, 1}, {1, 1, 1}, 0.1f)
                                                .set("method", "easeOut")
                                                .set("style", "once")
                                                .set("ignoreTimeScale", true)
                                                .enabled(false)
                                                .delegate("onFinished", "~TweenDone", "Done"));
    SceneObject* root = build(layout);
    ASSERT_TRUE(root);
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0) << t.log().dump();
    auto* tw = root->transform().find("TweenParent")->object().getComponent<TweenScale>();
    ASSERT_TRUE(tw);
    EXPECT_EQ(tw->from, (Vec3{0.8f, 0.8f, 1}));
    EXPECT_EQ(tw->to, (Vec3{1, 1, 1}));
    EXPECT_EQ(tw->method, UITweener::Method::EaseOut);
    EXPECT_FALSE(tw->enabled());

    tw->playForward();
    t.step();
    EXPECT_TRUE(tw->enabled()) << "enabled means running";
    const float x = tw->transform().localScale().x;
    // One 20 ms frame of 0.1 s gives a factor of 0.2. Ease-out turns that into sin(0.1 pi) =
    // 0.309, so x is about 0.8 + 0.2 x 0.309 = 0.862.
    EXPECT_NEAR(x, 0.8f + 0.2f * std::sin(3.14159265f / 2 * 0.2f), 1e-5f);
    t.step(4);
    EXPECT_EQ(tw->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(tw->enabled());
    EXPECT_EQ(g_finished, 1);

    // Playing back starts from the end just reached and takes the same five frames. Arriving at
    // the start counts as finishing too, so the counter goes from 1 to 2.
    tw->playReverse();
    t.step(5);
    EXPECT_EQ(tw->transform().localScale(), (Vec3{0.8f, 0.8f, 1}));
    EXPECT_EQ(g_finished, 2) << "layout handlers stay";

    // The one-shot action replaces every handler and runs once.
    int opened = 0;
    // Two more runs follow. The first calls the action, the second calls nothing, so both counters
    // show that the layout's handler is gone and the action isn't repeated.
    tw->setOnFinished([&] { ++opened; });
    tw->playForward();
    t.step(5);
    tw->playReverse();
    t.step(5);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(g_finished, 2);
}

TEST_F(TweenComponentsTest, OnceLoopAndPingPongMoveTheFactor) {
    struct Case {
        UITweener::Style style;
        int frames;
        float factor;
        bool enabled;
        bool forward;
    };
    // Each frame adds 20 ms / 0.1 s = 0.2 to the factor. Seven frames make 1.4: once holds at 1
    // and stops, loop wraps to 0.4, and ping-pong turns back to 0.6 and runs in reverse. Twelve
    // frames make 2.4, which ping-pong has folded twice, so it is at 0.4 and going forward again.
    const Case cases[] = {
        {UITweener::Style::Once, 7, 1.0f, false, true},     {UITweener::Style::Loop, 7, 0.4f, true, true},
        {UITweener::Style::PingPong, 7, 0.6f, true, false}, {UITweener::Style::PingPong, 12, 0.4f, true, true},
        {UITweener::Style::Loop, 3, 0.6f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style) * 100 + c.frames);
        // A new object for each case: the looping tweens of earlier rounds stay enabled, but they
        // move only their own objects.
        auto* tw = fresh<TweenPosition>();
        tw->to = {10, 0, 0};
        tw->style = c.style;
        int finished = 0;
        tw->onFinished.add([&] { ++finished; });
        tw->playForward();
        t.step(c.frames);
        EXPECT_NEAR(tw->tweenFactor(), c.factor, 1e-5f);
        EXPECT_NEAR(tw->transform().localPosition().x, 10.0f * c.factor, 1e-4f);
        EXPECT_EQ(tw->enabled(), c.enabled);
        EXPECT_EQ(tw->forward(), c.forward);
        // Wrapping or turning around isn't finishing; the handler runs for the once style alone.
        EXPECT_EQ(finished, c.style == UITweener::Style::Once ? 1 : 0);
    }
}

TEST_F(TweenComponentsTest, DelayTimeScaleResetToggleAndZeroDuration) {
    auto* tw = fresh<TweenAlpha>();
    tw->from = 0.0f;
    tw->to = 1.0f;
    // Two frames of delay; the third frame is the first to move the factor, by 0.2.
    tw->delay = 0.04f;
    auto* sprite = tw->object().getComponent<Sprite>();
    // The reset writes the start value at once, before any frame has run.
    tw->resetToBeginning();
    EXPECT_EQ(sprite->alpha(), 0.0f);

    t.engine().clock().setTimeScale(0.0f);
    tw->playForward();
    t.step(2);
    EXPECT_EQ(sprite->alpha(), 0.0f) << "waits its delay";
    t.step();
    EXPECT_NEAR(sprite->alpha(), 0.2f, 1e-5f) << "ignores the stopped game clock by default";

    // On game time it stands still, and toggling turns it around where it is.
    tw->ignoreTimeScale = false;
    t.step(3);
    EXPECT_NEAR(sprite->alpha(), 0.2f, 1e-5f);
    t.engine().clock().setTimeScale(1.0f);
    // The factor stood at 0.2 going forward. Turned around, one frame of 0.2 brings it back to 0,
    // where the tween ends and disables itself.
    tw->toggle();
    t.step();
    EXPECT_NEAR(sprite->alpha(), 0.0f, 1e-5f);
    EXPECT_FALSE(tw->enabled());

    // A duration of 0 jumps to the end; the fast-forward samples the end and stops.
    tw->duration = 0.0f;
    // The delay of 0.04 is still set, yet a single frame reaches the end: this replay doesn't wait
    // for it again.
    tw->playForward();
    t.step();
    EXPECT_EQ(sprite->alpha(), 1.0f);
    EXPECT_FALSE(tw->enabled());
    tw->duration = 1.0f;
    tw->resetToBeginning();
    tw->playForward();
    t.step();
    // One frame of a one-second tween can't have got past 0.02, so the full alpha comes from
    // finishNow.
    tw->finishNow();
    EXPECT_EQ(sprite->alpha(), 1.0f);
    EXPECT_FALSE(tw->enabled());
}

TEST_F(TweenComponentsTest, MethodsThenTheCurveShapeTheFactor) {
    auto* tw = fresh<TweenPosition>();
    struct Case {
        UITweener::Method method;
        float at25;
    };
    // Expected values at a quarter: ease-in is 1 - cos(pi/8), ease-out is sin(pi/8), and
    // ease-in-out is 0.25 - 1/(2 pi). Bounce-out is 7.5625 x 0.25 squared, and bounce-in is one
    // minus bounce-out at 0.75.
    const Case cases[] = {
        {UITweener::Method::Linear, 0.25f},        {UITweener::Method::EaseIn, 0.0761205f},
        {UITweener::Method::EaseOut, 0.3826834f},  {UITweener::Method::EaseInOut, 0.0908451f},
        {UITweener::Method::BounceIn, 0.0273438f}, {UITweener::Method::BounceOut, 0.4726562f},
    };
    for (const Case& c : cases) {
        tw->method = c.method;
        EXPECT_NEAR(tw->eased(0.25f), c.at25, 2e-6f) << static_cast<int>(c.method);
        EXPECT_EQ(tw->eased(0.0f), 0.0f);
        EXPECT_NEAR(tw->eased(1.0f), 1.0f, 1e-6f);
    }
    tw->method = UITweener::Method::Linear;
    // The curve reaches 1 at its middle key, so the result is 1 where the linear method alone
    // gives 0.5.
    tw->curve = AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}};
    EXPECT_EQ(tw->eased(0.5f), 1.0f);
    tw->curve = AnimationCurve();
    EXPECT_EQ(tw->eased(0.3f), 0.3f) << "an empty curve is the straight line";
}

TEST_F(TweenComponentsTest, EachKindWritesItsValue) {
    auto* pos = fresh<TweenPosition>();
    pos->from = {0, 0, 0};
    pos->to = {2, 4, 6};
    // Sampling writes the value straight away; the tween stays disabled and no time passes.
    pos->sample(0.5f, false);
    EXPECT_EQ(pos->value(), (Vec3{1, 2, 3}));

    auto* rot = fresh<TweenRotation>();
    rot->to = {0, 0, 90};
    rot->sample(0.5f, false);
    EXPECT_NEAR(rot->value().z, 45.0f, 1e-3f);

    auto* color = fresh<TweenColor>();
    color->from = Color{1, 0, 0, 1};
    color->to = Color{0, 0, 1, 0};
    color->sample(0.5f, false);
    EXPECT_EQ(color->value(), (Color{0.5f, 0, 0.5f, 0.5f}));

    auto* width = fresh<TweenWidth>();
    width->from = 100;
    width->to = 201;
    width->sample(0.5f, false);
    // Halfway from 100 to 201 is 150.5, which goes to the even 150; the height below goes from
    // 12.5 to 12 by the same rule.
    EXPECT_EQ(width->value(), 150) << "rounded half to even";
    auto* height = fresh<TweenHeight>();
    height->from = 10;
    height->to = 20;
    height->sample(0.25f, true);
    EXPECT_EQ(height->object().getComponent<Sprite>()->height(), 12);

    // Without a widget the alpha tween writes nothing and reads full alpha.
    SceneObject* bare = scene::createObject("Bare");
    auto* alpha = bare->addComponent<TweenAlpha>();
    alpha->to = 0.0f;
    alpha->sample(1.0f, true);
    EXPECT_EQ(alpha->value(), 1.0f);
}

}  // namespace
}  // namespace engine
