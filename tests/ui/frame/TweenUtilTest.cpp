/*
 * Runs the TweenUtil forms on live scene objects and checks the values they drive at known frames.
 * Most of the work is a table: a row starts one tween, may overwrite the driven value early on,
 * and lists what should be read half-way and at the end, while one loop steps the engine and
 * compares. Time passes through the test engine's 20 ms steps, so 50 frames make a second. The
 * other tests cover chained tweens, rounding, channels with two writers, jumps, text scrambling,
 * tweens cut short, and a component that overrides a sprite's fill.
 */
#include "present/TweenUtil.h"
#include "ui/kit/AnimatedFill.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vec3;
using Ease = TweenUtil::Ease;

// One of each kind of target, all starting at 1 (alpha, scale, colour) or 0 (position, fill).
struct Targets {
    // Members are initialised in declaration order and later ones use root and obj, so those two
    // must stay above them. The tests declare their TestEngine before a Targets, so the engine is
    // there when these objects are created and outlives this struct.
    engine::SceneObject* root = engine::scene::createObject("Root");
    engine::Panel* panel = root->addComponent<engine::Panel>();
    engine::SceneObject* obj = engine::scene::createObject("Obj", root);
    engine::Transform& tr = obj->transform();
    engine::Sprite* sprite = engine::scene::createObject("Sprite", root)->addComponent<engine::Sprite>();
    engine::Label* label = engine::scene::createObject("Label", root)->addComponent<engine::Label>();
    engine::TextureWidget* tex = engine::scene::createObject("Tex", root)->addComponent<engine::TextureWidget>();
    std::shared_ptr<engine::render::Material> material = std::make_shared<engine::render::Material>(nullptr);
    int done = 0;
    // The callback captures this and raises the counter, so the Targets must stay at the same
    // address for as long as a tween may still finish. Several tweens of one test can count into
    // the same done.
    TweenUtil::Action cb() {
        return [this] { ++done; };
    }
    Targets() { sprite->setFillAmount(0.0f); }
};

// Every form runs one second. A disturbance writes another value at 0.2 s, inside the delay of the forms that have
// one: a form that reads its start when it runs picks it up, one that reads at the call or is given a start does
// not. The value is sampled half-way through the run (so the ease shows: linear 0.5, in-quad 0.25, out-quad, the
// default, 0.75) and at the end.
struct TweenCase {
    const char* name;
    // Gets the targets as an argument, so a row holds no pointer into a scene and can run against
    // a fresh engine.
    std::function<void(Targets&)> start;
    std::function<float(Targets&)> read;
    std::function<void(Targets&, float)> disturb;  // may be empty
    float disturbTo;
    // Has to repeat the delay passed inside start, because the loop works out its sampling frame
    // from this field.
    float delay;
    // Start plus the distance times the eased half, for example 0.2 + 0.8 * 0.25 = 0.4 for the
    // delayed in-quad panel fade.
    float half;
    float end;
};

float PosX(Targets& t) { return t.tr.localPosition().x; }
void SetPosX(Targets& t, float x) { t.tr.setLocalPosition({x, 0, 0}); }
float MatAlpha(Targets& t) { return t.material->color().a; }
void SetMatAlpha(Targets& t, float a) { t.material->setColor({1, 1, 1, a}); }
float SpriteAlpha(Targets& t) { return t.sprite->alpha(); }
void SetSpriteAlpha(Targets& t, float a) { t.sprite->setAlpha(a); }
float ScaleX(Targets& t) { return t.tr.localScale().x; }
void SetScale(Targets& t, float s) { t.tr.setLocalScale({s, s, s}); }

// Lies on the x axis alone, so reading x shows the whole move and SetPosX can write 0 to y and z
// without bending the path.
const Vec3 kTo{10, 0, 0};

const std::vector<TweenCase>& Cases() {
    // Built once, on the first call. In the disturbed rows the half-way figure shows which start
    // was used: the delayed LocalMove with the default ease expects 4 + 6 * 0.75 = 8.5, where a
    // start of 0 would give 7.5; LocalSizeX expects 1 + 2 * 0.5 = 2, where starting from the
    // disturbed 2 would give 2.5. The curve row reads 0.1 * 10 = 1 half-way, yet must end on the
    // full 10 although its curve stops at 0.2. Ease::Unset has to act as the default: 0.5 + 0.5 *
    // 0.75 = 0.875.
    static const std::vector<TweenCase> cases = {
        {"TweenTransparent", [](Targets& t) { TweenUtil::TweenTransparent(*t.panel, 0, 1, Ease::InQuad, t.cb()); },
         [](Targets& t) { return t.panel->alpha(); }, nullptr, 0, 0, 0.75f, 0},
        {"LocalMoveLinear", [](Targets& t) { TweenUtil::LocalMove(t.tr, kTo, 1, t.cb()); }, PosX, nullptr, 0, 0, 5, 10},
        {"LocalMoveDelayDefaultEaseAtRun", [](Targets& t) { TweenUtil::LocalMove(t.tr, kTo, 1, 0.5f, t.cb()); }, PosX,
         SetPosX, 4, 0.5f, 8.5f, 10},
        {"LocalMoveDelayEaseAtRun", [](Targets& t) { TweenUtil::LocalMove(t.tr, kTo, 1, 0.5f, Ease::InQuad, t.cb()); },
         PosX, SetPosX, 4, 0.5f, 5.5f, 10},
        {"LocalMoveEase", [](Targets& t) { TweenUtil::LocalMove(t.tr, kTo, 1, Ease::InQuad, t.cb()); }, PosX, nullptr,
         0, 0, 2.5f, 10},
        {"LocalMoveCurve",
         [](Targets& t) { TweenUtil::LocalMove(t.tr, kTo, 1, engine::AnimationCurve::linear(0, 0, 1, 0.2f), t.cb()); },
         PosX, nullptr, 0, 0, 1, 10},
        {"LocalMoveObjectLinear", [](Targets& t) { TweenUtil::LocalMove(*t.obj, kTo, 1, t.cb()); }, PosX, nullptr, 0, 0,
         5, 10},
        {"FadeAlphaMaterial",
         [](Targets& t) {
             TweenUtil::FadeAlpha(t.material, 0, 1);
             ++t.done;  // the form has no callback
         },
         MatAlpha, nullptr, 0, 0, 0.25f, 0},
        {"FadeAlphaMaterialDelayAtRun",
         [](Targets& t) {
             // The default ease applies, so from the disturbed 0.6 the half-way alpha is 0.6 *
             // 0.25 = 0.15. A start read at the call would give 0.25.
             TweenUtil::FadeAlpha(t.material, 0, 1, 0.5f);
             // Counted by hand so that the final check for one callback holds for this row too.
             // The half-way check excepts it by name.
             ++t.done;
         },
         MatAlpha, SetMatAlpha, 0.6f, 0.5f, 0.15f, 0},
        {"FadeAlphaMaterialEase", [](Targets& t) { TweenUtil::FadeAlpha(t.material, 0, 1, t.cb(), Ease::InQuad); },
         MatAlpha, nullptr, 0, 0, 0.75f, 0},
        {"FadeAlphaPanelFromStartDelay",
         [](Targets& t) { TweenUtil::FadeAlpha(*t.panel, 0.2f, 1, 1, 0.5f, Ease::InQuad, t.cb()); },
         [](Targets& t) { return t.panel->alpha(); }, nullptr, 0, 0.5f, 0.4f, 1},
        {"FadeAlphaPanelFromStart",
         [](Targets& t) { TweenUtil::FadeAlpha(*t.panel, 0.2f, 1, 1, Ease::Linear, t.cb()); },
         [](Targets& t) { return t.panel->alpha(); }, nullptr, 0, 0, 0.6f, 1},
        {"FadeAlphaWidgetFromStart",
         [](Targets& t) { TweenUtil::FadeAlpha(*t.sprite, 1, 0, 1, 0.5f, Ease::Linear, t.cb()); }, SpriteAlpha,
         SetSpriteAlpha, 0.3f, 0.5f, 0.5f, 0},
        {"FadeAlphaWidgetAtCall", [](Targets& t) { TweenUtil::FadeAlpha(*t.sprite, 0, 1, 0.5f, Ease::Linear, t.cb()); },
         SpriteAlpha, SetSpriteAlpha, 0.5f, 0.5f, 0.5f, 0},
        {"FadeAlphaTextureWidget", [](Targets& t) { TweenUtil::FadeAlpha(*t.tex, 1, 0, 1, 0, Ease::InQuad, t.cb()); },
         [](Targets& t) { return t.tex->alpha(); }, nullptr, 0, 0, 0.75f, 0},
        {"ColorDarkControlAtCall",
         [](Targets& t) { TweenUtil::ColorDarkControl(*t.tex, 0.2f, 1, 0.5f, Ease::Linear, t.cb()); },
         [](Targets& t) { return t.tex->color().r; },
         [](Targets& t, float v) {
             // This grey has to be ignored as a start: from 1 to 0.2 the half-way value is 0.6,
             // while a start of 0.5 would give 0.35.
             t.tex->setColor({v, v, v, 0.3f});
         },
         0.5f, 0.5f, 0.6f, 0.2f},
        {"LocalSizeAtCall", [](Targets& t) { TweenUtil::LocalSize(t.tr, 0, 1, Ease::Linear, t.cb(), 0.5f); }, ScaleX,
         SetScale, 3, 0.5f, 0.5f, 0},
        {"LocalSizeFromStart", [](Targets& t) { TweenUtil::LocalSize(t.tr, 2, 0, 1, Ease::Linear, t.cb(), 0.5f); },
         ScaleX, SetScale, 3, 0.5f, 1, 0},
        {"LocalSizeX", [](Targets& t) { TweenUtil::LocalSizeX(t.tr, 3, 1, Ease::Linear, t.cb(), 0.5f); }, ScaleX,
         SetScale, 2, 0.5f, 2, 3},
        {"LocalSizeY", [](Targets& t) { TweenUtil::LocalSizeY(t.tr, 3, 1, Ease::OutQuad, t.cb(), 0); },
         [](Targets& t) { return t.tr.localScale().y; }, nullptr, 0, 0, 2.5f, 3},
        {"SpriteBar", [](Targets& t) { TweenUtil::SpriteBar(*t.sprite, 0, 1, 1, t.cb(), 0.5f, Ease::InQuad); },
         [](Targets& t) { return t.sprite->fillAmount(); }, nullptr, 0, 0.5f, 0.25f, 1},
        {"UISpireFillRun", [](Targets& t) { TweenUtil::UISpireFillRun(*t.sprite, 0.5f, 1, 1, t.cb(), 0, Ease::Unset); },
         [](Targets& t) { return t.sprite->fillAmount(); }, nullptr, 0, 0, 0.875f, 1},
        {"LabelNumRun",
         [](Targets& t) { TweenUtil::LabelNumRun(*t.label, 0, 10, 1, t.cb(), 0.5f, Ease::Linear, u"", u""); },
         [](Targets& t) { return t.label->text().empty() ? -1.0f : std::stof(engine::text::toUtf8(t.label->text())); },
         nullptr, 0, 0.5f, 5, 10},
        {"TextAlphaAtCall", [](Targets& t) { TweenUtil::TextAlpha(*t.label, 0, 1, Ease::Linear, 0.5f, t.cb()); },
         [](Targets& t) { return t.label->color().a; },
         [](Targets& t, float a) {
             // A start taken from this 0.4 would read 0.2 half-way instead of the expected 0.5.
             t.label->setColor({1, 1, 1, a});
         },
         0.4f, 0.5f, 0.5f, 0},
    };
    return cases;
}

TEST(TweenUtilTest, EachFormDrivesItsValueFromItsStartOnItsEase) {
    for (const TweenCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new engine and new targets for every row, so no running tween or changed value carries
        // over into the next.
        engine::testkit::TestEngine t;  // frames of 20 ms
        Targets targets;
        c.start(targets);
        t.step(10);
        // At 0.2 s a delayed form is still waiting. Rows without a delay leave this empty, since
        // their tween has already taken its start.
        if (c.disturb) c.disturb(targets, c.disturbTo);
        // Brings the total to the delay plus half a second. With a delay of 0.5 this is 25 + 15 =
        // 40 frames, which with the first 10 makes 50, or 1 s; with no delay it is 10 + 15 = 25.
        // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off.
        t.step(static_cast<int>(c.delay * 50.0f + 0.5f) + 15);
        EXPECT_NEAR(c.read(targets), c.half, 1e-4f) << "half-way";
        // No callback may have run yet, so done is 1 only for the two rows that raised it
        // themselves. Wrapping the literals in std::string compares the text, not the pointers.
        EXPECT_EQ(targets.done == 1,
                  c.name == std::string("FadeAlphaMaterial") || c.name == std::string("FadeAlphaMaterialDelayAtRun"));
        t.step(25);
        EXPECT_NEAR(c.read(targets), c.end, 1e-6f) << "at the end";
        EXPECT_EQ(targets.done, 1) << "the callback runs once";
        // Half a second past the end would show up a callback that fires again.
        t.step(25);
        EXPECT_EQ(targets.done, 1);
    }
}

TEST(TweenUtilTest, LocalSizeShrinksAndRegrowsUniformly) {
    engine::testkit::TestEngine t;
    Targets g;
    g.tr.setLocalScale({0.9f, 0.9f, 0.9f});
    // The regrowth starts inside the callback of the shrinking, which holds g by reference. Each
    // part lasts 0.1 s, or 5 frames; the second is given 6, one more than its length.
    TweenUtil::LocalSize(
        g.tr, 0, 0.1f, Ease::OutQuad, [&] { TweenUtil::LocalSize(g.tr, 1, 0.1f, Ease::OutQuad, g.cb(), 0); }, 0);
    t.step(5);
    EXPECT_EQ(g.tr.localScale(), (Vec3{0, 0, 0}));
    t.step(6);
    EXPECT_EQ(g.tr.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(g.done, 1);
}

TEST(TweenUtilTest, LabelNumRunWritesWholeNumbersRoundedDownWithPrefixAndSuffix) {
    engine::testkit::TestEngine t;
    Targets g;
    // Going from 100 to 0 in 10 s takes 0.2 off per frame. The callback may be null.
    TweenUtil::LabelNumRun(*g.label, 100, 0, 10, nullptr, 0, Ease::Linear, u"x", u" pts");
    t.step();
    EXPECT_EQ(g.label->text(), u"x99 pts") << "99.8 after the first frame";
    // Together with the first frame this makes 500, the full 10 s.
    t.step(499);
    EXPECT_EQ(g.label->text(), u"x0 pts");
    TweenUtil::LabelNumRun(*g.label, 0, -3, 1, nullptr, 0, Ease::Linear, u"", u"");
    t.step();
    // One frame moves the value to -0.06; cutting off the fraction would show 0 here.
    EXPECT_EQ(g.label->text(), u"-1") << "towards minus infinity";
}

TEST(TweenUtilTest, SingleChannelFormsKeepTheOtherChannelsAnotherAnimationMoves) {
    engine::testkit::TestEngine t;
    Targets g;
    g.label->setColor({0.2f, 0.4f, 0.6f, 1});
    TweenUtil::TextAlpha(*g.label, 0, 1, Ease::Linear, 0, nullptr);
    // Two tweens work on one transform at the same time. If either wrote back the whole scale, it
    // would undo the axis of the other and the final 3, 5, 1 would not come out.
    TweenUtil::LocalSizeX(g.tr, 3, 1, Ease::Linear, nullptr, 0);
    TweenUtil::LocalSizeY(g.tr, 5, 1, Ease::Linear, nullptr, 0);
    t.step(25);
    // Plays the second writer: new red, green and blue, with the alpha passed through as the tween
    // left it. A TextAlpha that restored a whole colour kept from its start would bring back 0.2,
    // 0.4, 0.6.
    g.label->setColor({0.9f, 0.8f, 0.7f, g.label->color().a});
    t.step(25);
    EXPECT_EQ(g.label->color(), (engine::Color{0.9f, 0.8f, 0.7f, 0}));
    EXPECT_EQ(g.tr.localScale(), (Vec3{3, 5, 1}));

    g.tex->setColor({1, 1, 1, 0.2f});
    // Lasts 0.1 s, so the 5 frames below finish it. Unlike the forms above it sets all four
    // channels, and the alpha of 0.2 is lost.
    TweenUtil::ColorDarkControl(*g.tex, 0.5f, 0.1f, 0, Ease::Linear, nullptr);
    t.step(5);
    EXPECT_EQ(g.tex->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "grey, alpha forced to 1";
}

TEST(TweenUtilTest, LocalJumpRisesByItsPowerAndLandsOnTheEnd) {
    engine::testkit::TestEngine t;
    Targets g;
    // Start and end heights differ to show where the arc is measured from: half-way it is 2 + 3 =
    // 5, while measuring from the middle of the two heights would give 4.
    g.tr.setLocalPosition({0, 2, 0});
    TweenUtil::LocalJump(*g.obj, {10, 0, 4}, 3, 1, g.cb());
    t.step(25);
    EXPECT_NEAR(g.tr.localPosition().x, 5, 1e-4f) << "linear across";
    EXPECT_NEAR(g.tr.localPosition().y, 5, 1e-4f) << "top of the arc";
    t.step(25);
    EXPECT_EQ(g.tr.localPosition(), (Vec3{10, 0, 4}));
    EXPECT_EQ(g.done, 1);
}

TEST(TweenUtilTest, ScrambleStringWritesTheTargetKeepingTags) {
    engine::testkit::TestEngine t;
    Targets g;
    // As long as the visible part of the new text, so the old tail stays readable: at 0.75
    // progress 4 * 0.75 = 3 letters are new and the d is left. Tags do not count as letters, and
    // the closing one is not there yet at that point.
    g.label->setText(u"abcd");
    TweenUtil::ScrambleString(*g.label, u"[FF0000]WXYZ[-]", 1, engine::tween::ScrambleMode::None, g.cb());
    t.step(25);
    EXPECT_EQ(g.label->text(), u"[FF0000]WXYd") << "three of four on the default out-quad ease";
    t.step(25);
    EXPECT_EQ(g.label->text(), u"[FF0000]WXYZ[-]");
    EXPECT_EQ(g.done, 1);
}

TEST(TweenUtilTest, ATweenWhoseTargetGoesEndsWithoutItsCallback) {
    engine::testkit::TestEngine t;
    Targets g;
    TweenUtil::SpriteBar(*g.sprite, 0, 1, 1, g.cb(), 0, Ease::Linear);
    // Both tweens count into the same done, so one check covers both. The first loses its target,
    // the second is stopped through the handle returned here.
    TweenUtil::Tween kept = TweenUtil::LocalMove(g.tr, kTo, 1, g.cb());
    t.step(10);
    engine::scene::destroy(&g.sprite->object());
    kept.kill();
    // With the 10 frames before, this goes well past the one second both tweens would have needed.
    t.step(60);
    EXPECT_EQ(g.done, 0);
}

TEST(TweenUtilTest, AnimatedFillOverridesTheSpritesOwnFill) {
    engine::testkit::TestEngine t;
    Targets g;
    g.sprite->setFillAmount(0.8f);
    AnimatedFill* fill = g.sprite->object().addComponent<AnimatedFill>();
    // The component writes its value during a frame, so the 0.8 is replaced only after this step.
    t.step();
    EXPECT_FLOAT_EQ(g.sprite->fillAmount(), 1.0f) << "1 until an animation drives it";
    fill->fillAmount = 0.25f;
    // Written after the component's own value was set, yet the next frame puts 0.25 back: the
    // later write to the sprite does not win.
    g.sprite->setFillAmount(0.9f);
    t.step();
    EXPECT_FLOAT_EQ(g.sprite->fillAmount(), 0.25f);
}

}  // namespace
