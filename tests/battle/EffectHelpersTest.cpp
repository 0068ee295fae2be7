/*
 * Runs the small battle effect helpers inside a stepped test engine and checks what they show
 * frame by frame. Number ramps go through RunRamp, which starts a FrameTask and records each value
 * with its game time, and Waits turns those times into the gaps the tests compare. The EffectPos
 * and pop-up label tests put a template built from a layout into a static slot, play it and count
 * frames up to its end. The lightning tests step the engine and then read the line renderer. The
 * static slots are emptied after each test, so the next one starts without templates.
 */
#include "app/FrameTaskManager.h"
#include "battle/view/EffectAscOrDes.h"
#include "battle/view/ElectricLine.h"
#include "engine/assets/Prefab.h"
#include "engine/io/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/LayoutBuilder.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "present/EffectPopUpLabel.h"
#include "present/EffectPos.h"
#include "res/RMSPreLoadMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vec3;
namespace tk = engine::testkit;

// Goes through the real prefab parser, so a layout with a mistake reports the parser's own
// message. The check does not stop the test: a reference is made even when parsing gave no prefab.
engine::AssetRef<> PopTemplate(const tk::Layout& layout) {
    std::string error;
    auto prefab = engine::assets::Prefab::parse(layout.assetName(), layout.text(), error);
    EXPECT_TRUE(prefab) << error;
    return engine::AssetRef<engine::assets::Prefab>::make(layout.assetName(), prefab);
}

class EffectHelpersTest : public ::testing::Test {
protected:
    // Both slots are static and outlive the fixture, so a template left in them would reach the
    // next test of the same process. This runs before t is destroyed, while the engine still
    // exists.
    void TearDown() override {
        RMSPreLoadMgr::ClearResObjs();
        EffectPopUpLabel::mPopUpLblObj.reset();
    }
    tk::TestEngine t;
};

// What a ramp showed, with the game time of each value, and when it started and finished.
struct RampRun {
    // values and times grow together, one entry each per shown value, so an index means the same
    // value in both.
    std::vector<int> values;
    std::vector<double> times;
    int started = 0;
    int finished = 0;
    double finishedAt = -1;
};

using RampFn = FrameTask (*)(std::int32_t, std::int32_t, float, EffectAscOrDes::ValueAction, EffectAscOrDes::Action,
                             EffectAscOrDes::Action);

// Drives one ramp to its end. The callbacks write into the local run by reference, so the ramp has
// to be over before this returns. The five steps after the finish give a late value or a second
// finish the chance to show up in the record.
RampRun RunRamp(tk::TestEngine& t, RampFn ramp, int from, int to, float seconds) {
    RampRun run;
    FrameTaskManager::StartFrameTaskEx(ramp(
        from, to, seconds,
        [&run](int v) {
            run.values.push_back(v);
            run.times.push_back(engine::clock().time());
        },
        [&run] {
            ++run.finished;
            run.finishedAt = engine::clock().time();
        },
        [&run] { ++run.started; }));
    EXPECT_TRUE(t.stepUntil([&run] { return run.finished > 0; }, 3000));
    t.step(5);
    return run;
}

// Gives one wait per value: the gap to the next value, and for the last value the gap to the
// finish callback. Needs a run with at least one value, because it reads times.back().
std::vector<double> Waits(const RampRun& run) {
    std::vector<double> out;
    for (std::size_t i = 1; i < run.times.size(); ++i) out.push_back(run.times[i] - run.times[i - 1]);
    out.push_back(run.finishedAt - run.times.back());
    return out;
}

// A change of 100 in 1 s would need a value every 0.01 s; the ramp is expected to wait 0.02 s and
// move by 2 instead. A change of 10 in 1 s moves by 1 every 0.1 s. For 0 to 7 in 0.1 s the step is
// 2 again, and the last one is cut from 8 to 7 so that the end value is met exactly.
TEST_F(EffectHelpersTest, SameSpeedRampsStepEveryPerUnitAndEndOnTheEndValue) {
    t.setDelta(10'000);
    struct Case {
        RampFn ramp;
        int from, to;
        float seconds;
        std::vector<int> values;
        double wait;
    };
    std::vector<int> evens;
    for (int v = 100; v >= 0; v -= 2) evens.push_back(v);
    const Case cases[] = {
        {&EffectAscOrDes::minusActionSameSpeed, 100, 0, 1.0f, evens, 0.02},
        {&EffectAscOrDes::minusActionSameSpeed, 10, 0, 1.0f, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 0.1},
        {&EffectAscOrDes::plusActionSameSpeed, 0, 7, 0.1f, {0, 2, 4, 6, 7}, 0.02},
    };
    for (const Case& c : cases) {
        const RampRun run = RunRamp(t, c.ramp, c.from, c.to, c.seconds);
        EXPECT_EQ(run.values, c.values) << c.from << "->" << c.to;
        EXPECT_EQ(run.started, 1);
        EXPECT_EQ(run.finished, 1);
        // A value can only appear on a frame, so the tolerance is just over one frame of 10 ms.
        // The last wait checked is the one between the end value and the finish.
        for (const double w : Waits(run)) EXPECT_NEAR(w, c.wait, 0.0101) << c.from << "->" << c.to;
    }
    EXPECT_EQ(RunRamp(t, &EffectAscOrDes::minusActionSameSpeed, 100, 0, 1.0f).values.size(), 51u);
}

TEST_F(EffectHelpersTest, ThreeSpeedAndSCurveRampsSlowDownTowardsTheEnd) {
    t.setDelta(10'000);
    // The 15 values give nine waits of 0.5 s, four of 1 s and two of 2 s, 12.5 s together for the
    // 12 s asked.
    const RampRun three = RunRamp(t, &EffectAscOrDes::minusActionThreeSpeed, 14, 0, 12.0f);
    ASSERT_EQ(three.values.size(), 15u);
    EXPECT_EQ(three.values.front(), 14);
    EXPECT_EQ(three.values.back(), 0);
    const std::vector<double> threeWaits = Waits(three);
    for (std::size_t i = 0; i < threeWaits.size(); ++i)
        EXPECT_NEAR(threeWaits[i], i <= 8 ? 0.5 : i <= 12 ? 1.0 : 2.0, 0.0101) << "after step " << i;

    const RampRun curve = RunRamp(t, &EffectAscOrDes::minusActionSCurveSpeed, 4, 0, 3.5f);
    EXPECT_EQ(curve.values, (std::vector<int>{4, 3, 2, 1, 0}));
    // The middle wait is 3.5 s / 6, about 0.583, and the others lie evenly around it: 0.321 +
    // 0.846 and 0.408 + 0.758 both come to about twice that. The ramp therefore starts quick and
    // ends slow.
    const double expected[] = {0.321, 0.408, 0.583, 0.758, 0.846};
    const std::vector<double> curveWaits = Waits(curve);
    ASSERT_EQ(curveWaits.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(curveWaits[i], expected[i], 0.011) << "after value " << 4 - i;

    t.setDelta(20'000);
    // One second has fifty frames of 20 ms, far fewer than the 1001 values, so the ramp must show
    // many values in one frame without skipping any.
    const RampRun many = RunRamp(t, &EffectAscOrDes::plusActionThreeSpeed, 0, 1000, 1.0f);
    EXPECT_EQ(many.values.size(), 1001u) << "several values a frame, each shown";
    EXPECT_EQ(many.values.back(), 1000);
}

// A ramp with nothing to show still has to call its start and finish actions once each, or a
// caller that waits for the finish would hang. Waits is not used on these runs because they hold
// no times.
TEST_F(EffectHelpersTest, RampsWithoutTimeWrongWayOrThreeSpeedEqualEndsShowNothing) {
    struct Case {
        const char* what;
        RampFn ramp;
        int from, to;
        float seconds;
    } cases[] = {
        {"three speeds, equal ends", &EffectAscOrDes::plusActionThreeSpeed, 5, 5, 1.0f},
        {"same speed, equal ends", &EffectAscOrDes::minusActionSameSpeed, 5, 5, 1.0f},
        {"same speed, no time", &EffectAscOrDes::minusActionSameSpeed, 9, 0, 0.0f},
        {"three speeds, negative time", &EffectAscOrDes::minusActionThreeSpeed, 9, 0, -1.0f},
        {"S-curve, no time", &EffectAscOrDes::plusActionSCurveSpeed, 0, 9, 0.0f},
        {"minus the wrong way", &EffectAscOrDes::minusActionSameSpeed, 0, 9, 1.0f},
        {"plus the wrong way", &EffectAscOrDes::plusActionSCurveSpeed, 9, 0, 1.0f},
    };
    for (const Case& c : cases) {
        const RampRun run = RunRamp(t, c.ramp, c.from, c.to, c.seconds);
        EXPECT_TRUE(run.values.empty()) << c.what;
        EXPECT_EQ(run.started, 1) << c.what;
        EXPECT_EQ(run.finished, 1) << c.what;
    }
    const RampRun one = RunRamp(t, &EffectAscOrDes::minusActionSCurveSpeed, 5, 5, 1.0f);
    EXPECT_EQ(one.values, (std::vector<int>{5})) << "an S-curve with equal ends shows its one value";
    // With one value the wait is half of the second asked. The tolerance is wider than in the
    // tests above because this one keeps the default frame of 20 ms.
    EXPECT_NEAR(Waits(one)[0], 0.5, 0.021);
}

TEST_F(EffectHelpersTest, EffectPosPlaysOnePreloadedEffectAtATime) {
    RMSPreLoadMgr::AddResObj("EF00005", PopTemplate(tk::Layout("EF00005").add(
                                            tk::component("ParticleSystem").set("duration", 1.5f).set("loop", false))));
    SceneObject* anchor = engine::scene::createObject("Anchor");
    auto* pos = anchor->addComponent<EffectPos>();
    // The id 5 is padded to five digits to find EF00005, and the return value is the duration of
    // its particle system.
    EXPECT_EQ(pos->PlayEff(5), 1.5f);
    SceneObject* first = pos->Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), anchor);
    // Playing again removes the running effect within the call, so the pointer first must not be
    // used from here on.
    EXPECT_EQ(pos->PlayEff(5), 1.5f);
    EXPECT_EQ(anchor->childCount(), 1) << "the first one is gone at once";
    EXPECT_EQ(pos->PlayEff(6), 0.0f) << "not preloaded";
    EXPECT_TRUE(pos->IsEffPlaying()) << "the current one goes on";
    // 76 frames of 20 ms are 1.52 s, just past the 1.5 s life.
    t.step(76);
    EXPECT_FALSE(pos->IsEffPlaying()) << "ended by its time-out";
    EXPECT_EQ(pos->PlayEff(engine::AssetRef<>()), 0.0f);
    pos->PlayEff(5);
    // No step follows, so EndEff has to take the child away immediately.
    pos->EndEff();
    EXPECT_FALSE(pos->IsEffPlaying());
    EXPECT_EQ(anchor->childCount(), 0);
}

TEST_F(EffectHelpersTest, PopUpLabelsRiseFadeAndGoAfterOneSecond) {
    // The labels are looked up by these child names, so L_Plus and L_Minus must match what the
    // component expects.
    EffectPopUpLabel::mPopUpLblObj = PopTemplate(tk::Layout("PopUpLabel")
                                                     .panel(1)
                                                     .add(tk::component("EffectPopUpLabel"))
                                                     .child(tk::child("L_Plus", tk::label(u"", 20)))
                                                     .child(tk::child("L_Minus", tk::label(u"", 20)))
                                                     .child(tk::child("S_Icon", tk::sprite("UIr_001"))));
    SceneObject* parent = engine::scene::createObject("Block");
    struct Case {
        int amount;
        const char* shown;
        const char* hidden;
        // Zero counts as a gain and is written with a plus sign.
        std::u16string text;
    } cases[] = {{0, "L_Plus", "L_Minus", u"+0"}, {-3, "L_Minus", "L_Plus", u"-3"}};
    for (const Case& c : cases) {
        // The call returns null even when it succeeds, so the new label has to be fetched as the
        // parent's only child.
        EXPECT_EQ(EffectPopUpLabel::PlayPopUpLabel(1, 2, c.amount, parent, 10.0f, 20.0f, 50.0f), nullptr);
        ASSERT_EQ(parent->childCount(), 1) << c.amount;
        SceneObject* label = parent->child(0);
        t.step();
        auto* shown = label->findDescendant(c.shown)->getComponent<engine::Label>();
        EXPECT_EQ(shown->text(), c.text) << c.amount;
        EXPECT_EQ(label->findDescendant(c.hidden)->getComponent<engine::Label>()->text(), u"") << c.amount;
        // With the step above this makes 25 frames, 0.5 s. The label starts at y 20 and rises 50
        // in a second: 20 + 50 * 0.5 = 45.
        t.step(24);
        EXPECT_NEAR(label->transform().localPosition().y, 45.0f, 0.01f) << "half-way up at 0.5 s";
        // Frame 45 is 0.9 s. The fade starts at 0.7 s and would take 0.5 s, so alpha is 1 - 0.2 /
        // 0.5 = 0.6; the label goes at 1 s, before the fade could reach zero.
        t.step(20);
        EXPECT_NEAR(shown->alpha(), 1.0f - 0.2f / 0.5f, 0.02f) << "0.2 s into the fade at 0.9 s";
        t.step(4);
        ASSERT_EQ(parent->childCount(), 1) << "still there at 0.98 s";
        EXPECT_NEAR(shown->alpha(), 1.0f - 0.28f / 0.5f, 0.02f);
        t.step(2);
        EXPECT_EQ(parent->childCount(), 0) << c.amount << ": gone at 1 s, at about 40 %";
    }
    // A missing parent must be tolerated, as must a missing template below: both calls come back
    // with null instead of failing.
    EXPECT_EQ(EffectPopUpLabel::PlayPopUpLabel(u"x", nullptr, 0, 0, 0), nullptr);
    EffectPopUpLabel::mPopUpLblObj.reset();
    EXPECT_EQ(EffectPopUpLabel::PlayPopUpLabel(u"x", parent, 0, 0, 0), nullptr) << "no template";
}

TEST_F(EffectHelpersTest, LightningEndsAreExactAndTheMiddleJittersMost) {
    SceneObject* line = engine::scene::createObject("Bolt");
    line->transform().setPosition({1, 2, 3});
    auto* bolt = line->addComponent<electric_noTarget_nofollow>();
    SceneObject* trailObj = engine::scene::createObject("Trail");
    auto* trail = trailObj->addComponent<electric_trail>();
    t.step();
    for (int frame = 0; frame < 60; ++frame) {
        // Read before the step, because the line drawn in that step runs to the target held until
        // then.
        const Vec3 target = bolt->Target();
        trailObj->transform().setPosition({0.05f * frame, 0, 0});
        t.step();
        engine::LineRenderer* r = bolt->Line();
        ASSERT_EQ(r->positionCount(), 5);
        EXPECT_EQ(r->getPosition(0), (Vec3{1, 2, 3}));
        EXPECT_EQ(r->getPosition(4), target);
        // Five points make four equal segments, so the undisturbed middle point lies two steps
        // from the start.
        const Vec3 step = (target - Vec3{1, 2, 3}) / 4.0f;
        const Vec3 off = r->getPosition(2) - (Vec3{1, 2, 3} + step * 2.0f);
        EXPECT_EQ(off.z, 0.0f);
        // The jitter limit grows with the distance from the ends: the middle point is index 2, so
        // it may stray by 2 * 0.06 and 2 * 0.12, a diagonal of about 0.268. The small addition
        // absorbs float rounding.
        EXPECT_LE(off.magnitude(), std::hypot(2 * 0.06f, 2 * 0.12f) + 1e-5f);
        engine::LineRenderer* tr = trail->Line();
        EXPECT_EQ(tr->getPosition(0), trail->Recorded().front());
        EXPECT_EQ(tr->getPosition(4), trail->Recorded().back());
    }
    // The 60 frames last 1.2 s while the trail moves 0.05 per frame, long enough for a second
    // position to be recorded away from the first.
    EXPECT_NE(trail->Recorded().front(), trail->Recorded().back()) << "a position recorded about every second";
}

TEST_F(EffectHelpersTest, ALightningTemplateGivesItsLineTheMaterialItNames) {
    // The material is looked up by name under Resources in the data directory, so the file has to
    // exist before the template is instantiated.
    ASSERT_TRUE(engine::io::createDirectories(t.dataDir() + "/Resources"));
    const std::string material = R"({"format":"material/1","queue":3100,"color":"80C0FFFF"})";
    ASSERT_TRUE(engine::io::writeAtomic(t.dataDir() + "/Resources/M_Bolt.mat.json",
                                        engine::codec::Bytes(material.begin(), material.end())));
    for (const char* kind : {"electric_noTarget_nofollow", "electric_trail"}) {
        SCOPED_TRACE(kind);
        const tk::Layout layout = tk::Layout("EFbolt").add(tk::component(kind).asset("mat", "M_Bolt").set("count", 3));
        std::string error;
        auto prefab = engine::assets::Prefab::parse(layout.assetName(), layout.text(), error);
        ASSERT_TRUE(prefab) << error;
        SceneObject* bolt = engine::assets::instantiate(*prefab);
        // The layout lists no LineRenderer; the one read below comes with the lightning component.
        // Its three points show that count is taken from the template too.
        t.step(2);
        const engine::LineRenderer* line = bolt->getComponent<engine::LineRenderer>();
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line->sharedMaterial, nullptr);
        EXPECT_EQ(line->sharedMaterial->name(), "M_Bolt");
        EXPECT_EQ(line->sharedMaterial->renderQueue(), 3100);
        EXPECT_EQ(line->positionCount(), 3);
    }
}

}  // namespace
