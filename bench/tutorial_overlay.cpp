// The tutorial overlay drawn at 720x1280 over a screen of eight buttons. Each run measures side by side with filling
// the same frame once, and is repeated, its median read:
//  - a still talk (talk box, arrow, dark mask, one lifted button): target <= 0.05 of a full redraw and no heap
//    allocation per frame once warm;
//  - a data step lifting three buttons (the previous ones put back, three paths resolved, three panels raised):
//    target <= 0.05 of a full redraw;
//  - the guided battle's moment: a battle animating on its screen (both sides auto-played), under the talk, the
//    dark mask and one lifted member box, drawn at 720x1280: target <= 8 plain fills of the frame.

#include "BattleFrames.h"
#include "FrameAgainstFill.h"
#include "StillOverlay.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "ui/kit/WidgetUtil.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kButtons = 8;

// The screen below the overlay: eight buttons on panels of their own, two rows of four.
void BuildScreen() {
    engine::SceneObject* screen = engine::scene::createObject("Screen", &WidgetUtil::CameraFor2DUI()->object());
    screen->setLayer(5);
    screen->addComponent<engine::Panel>()->setDepth(10);
    const auto atlas = UI_NoviceTeaching::Inst()->mMask.mMaskAll->getComponent<engine::Sprite>()->atlas();
    for (int i = 0; i < kButtons; ++i) {
        engine::SceneObject* b = engine::scene::createObject("B" + std::to_string(i), screen);
        b->setLayer(5);
        b->transform().setLocalPosition({-270.0f + 180.0f * (i % 4), 200.0f - 200.0f * (i / 4), 0.0f});
        b->addComponent<engine::Panel>()->setDepth(11 + i);
        auto* s = b->addComponent<engine::Sprite>();
        s->setAtlas(atlas);
        s->setSpriteName("btn_yes");
        s->setSize(160, 64);
        b->addComponent<engine::BoxCollider>()->size = {160.0f, 64.0f, 0.0f};
    }
}

TNoviceTeachStep Step(std::initializer_list<const char16_t*> targets, std::uint32_t talk) {
    TNoviceTeachStep s;
    s.stepType = 1;
    s.arrowType = 1;
    s.arrowPosY = -100.0f;
    s.tifaPos = -400.0f;
    s.talkStartIdx = s.talkEndIdx = talk;
    std::size_t i = 0;
    for (const char16_t* t : targets) s.targetName[i++] = t;
    return s;
}

// The overlay loaded over the screen; false (and the run skipped) when it does not come up.
bool OpenOverlay(engine::testkit::TestEngine& t, benchmark::State& state) {
    const auto show = [] {
        GData::mTextDataDic.insert_or_assign(
            5001, TDemoTextData{5001, engine::text::PooledText(u"Tap the shining button to go on."), 0});
        UI_NoviceTeaching::ResetState();
        UI_NoviceTeaching::Inst()->Show(true);
    };
    if (!bench::bringUp(
            t, state, show, [] { return UI_NoviceTeaching::Inst()->mIsInitialized; },
            "the tutorial overlay did not load"))
        return false;
    BuildScreen();
    TNoviceTeachData d;
    d.id = 201;
    d.stepData.push_back(Step({u"Screen/B1"}, 5001));
    d.stepData.push_back(Step({u"Screen/B0", u"Screen/B3", u"Screen/B6"}, 0));
    d.stepData.push_back(Step({u"Screen/B2", u"Screen/B5", u"Screen/B7"}, 0));
    UI_NoviceTeaching::SetData(d);
    UI_NoviceTeaching::StartDataStep();
    t.step(30);
    return true;
}

void Close(engine::testkit::TestEngine& t) {
    bench::takeDown(t, [] {
        UI_NoviceTeaching::CloseAndDestroy();
        UI_NoviceTeaching::ResetState();
    });
}

void BM_TutorialTalkStill(benchmark::State& state) { bench::measureStillOverlay(state, OpenOverlay, Close); }
BENCHMARK(BM_TutorialTalkStill)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

// One data step's lift alone, without the frame that then draws it: two steps of three targets each, taken in turn.
void BM_TutorialLiftThree(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    if (!OpenOverlay(t, state)) return;
    int n = 0;
    UI_NoviceTeaching& overlay = *UI_NoviceTeaching::Inst();
    bench::measureFramesAgainstFill(state, [&] {
        UI_NoviceTeaching::mCurrentSubStep = 1 + (n++ & 1);
        overlay.UpdateStepUiDisplay();
    });
    if (overlay.mMask.mRestoreList.size() != 3u) state.SkipWithError("the step did not lift three buttons");
    Close(t);
}
BENCHMARK(BM_TutorialLiftThree)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

// The talk over a battle that goes on beneath it, as the guided battle's overlay stands between two attacks.
void BM_TutorialOverBattle(benchmark::State& state) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    battlerig::BattleRig rig([&](engine::EngineConfig& c) {
        c.renderBackend = capture;
        c.loadFont = true;
    });
    // Both sides strong enough to fight on through the measured frames.
    battlerig::SampleBattle battle(rig, {.seed = 7,
                                         .memberLevel = 60,
                                         .monsterLevel = 60,
                                         .frameMicros = bench::battle_frames::kFrameStep,
                                         .screen = true});
    if (!battle.Start()) {
        state.SkipWithError("the battle did not start on its screen");
        return;
    }
    BattleLog::detach();
    bench::battle_frames::WarmUp(rig, battle);
    GData::mTextDataDic.insert_or_assign(
        5001, TDemoTextData{5001, engine::text::PooledText(u"Tap the shining member to strike."), 0});
    UI_NoviceTeaching::ResetState();
    UI_NoviceTeaching::Inst()->Show(true);
    if (!rig.engine().stepUntil([] { return UI_NoviceTeaching::Inst()->mIsInitialized; }, 300)) {
        state.SkipWithError("the tutorial overlay did not load");
        return;
    }
    TNoviceTeachData d;
    d.id = 205;
    d.stepData.push_back(Step({u"UI_Battle/CharacterS/Box0"}, 5001));
    UI_NoviceTeaching::SetData(d);
    UI_NoviceTeaching::StartDataStep();
    rig.Step(30);
    if (UI_NoviceTeaching::Inst()->mMask.mRestoreList.size() != 1u) {
        state.SkipWithError("the member box was not lifted");
        return;
    }
    bench::measureFramesAgainstFill(state, [&] { rig.Step(1); });
    // The measured frame, to be looked at.
    engine::testkit::saveCapture(*capture, "bench_tutorial_over_battle");
    state.counters["fighting"] = battle.Decided() ? 0 : 1;
    UI_NoviceTeaching::CloseAndDestroy();
    UI_NoviceTeaching::ResetState();
}
BENCHMARK(BM_TutorialOverBattle)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string& name = run.run_name.function_name;
        if (name == "BM_TutorialTalkStill") return bench::stillLine(run, "tutorial talk over a screen of 8 buttons");
        if (name == "BM_TutorialOverBattle") {
            const double ratio = bench::counter(run, "ratio");
            return bench::format(
                "a battle animating under the tutorial's talk at 720x1280 against a fill: ratio %.2f (target <= 8) "
                "%s; still fighting at the end: %.0f",
                ratio, ratio <= 8.0 ? "holds" : "MISSED", bench::counter(run, "fighting"));
        }
        const double ratio = bench::counter(run, "ratio");
        return bench::format("a tutorial step lifting three buttons against a fill: ratio %.4f (target <= 0.05) %s",
                             ratio, ratio <= 0.05 ? "holds" : "MISSED");
    });
}
