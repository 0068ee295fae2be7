// The draw-and-prize presentations drawn at 720x1280, each frame stepped whole, against filling the same frame once
// in the same run:
//  - a ten-draw's animation, its envelopes and reveals tapped through as a person would: target ratio <= 8;
//  - the prize wheel turning from start to rest, spin after spin: target ratio <= 8 and no heap allocation per frame;
//  - the prize wheel standing still: target <= 0.05 of a full redraw and no heap allocation per frame;
//  - the bag content window of 30 items dragged down and back, a few pixels a frame: no heap allocation per frame.

#include "FrameAgainstFill.h"
#include "ScreenEngine.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "data/TBattleCharData.h"
#include "data/TCommItemData.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/ScrollView.h"
#include "present/AudioSys.h"
#include "ui/kit/WidgetFind.h"
#include "ui/shop/UI_GashaponAnime.h"
#include "ui/shop/UI_LuckyBagContent.h"
#include "ui/shop/UI_RotaryTableExhibition12.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Wheel = UI_RotaryTableExhibition12;

std::vector<TCommItemData> TenCharacters() {
    GData::ResetStore();
    std::vector<TCommItemData> cards;
    for (std::uint16_t id = 100; id < 110; ++id) {
        TBattleCharData c;
        c.charID = id;
        c.npcID = static_cast<std::uint16_t>(id - 90);
        c.picID = c.npcID;
        c.rareVal = static_cast<std::uint8_t>(3 + id % 3);
        GData::mBattleCharDic.insert_or_assign(id, c);
        cards.push_back({5, c.rareVal, {id, 0}});
    }
    return cards;
}

void BM_DrawAnimation(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    AudioSys::Inst();
    const std::vector<TCommItemData> cards = TenCharacters();
    GData::mRandomSeed.seed(7);
    bool ended = true;
    engine::Vec2 touch{};
    int frame = 0;
    // A draw that has ended is played again, unmeasured up to its first envelope.
    auto prepare = [&] {
        if (ended) {
            ended = false;
            UI_GashaponAnime::Inst()->OpenUI(0, cards, {10}, -1, [&ended] { ended = true; });
            t.stepUntil([] { return UI_GashaponAnime::IsExist() && UI_GashaponAnime::Inst()->IsLoadComplete(); }, 400);
            engine::testkit::UiDriver(t, &UI_GashaponAnime::Inst()->object())
                .screenPoint("UI_GashaponAnime/TouchArea", touch);
            frame = 0;
        }
        // A tap every 1.2 s, past each step's click lock.
        if (++frame % 60 == 0) t.input().tap(touch.x, touch.y);
    };
    bench::measureFramesAgainstFill(
        state, [&] { t.step(); }, prepare);
    UI_GashaponAnime::CloseAndDestroy();
    t.step();
}
BENCHMARK(BM_DrawAnimation)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

Wheel* OpenWheel(engine::testkit::TestEngine& t, benchmark::State& state) {
    AudioSys::Inst();
    GData::ResetStore();
    Wheel* wheel = Wheel::Inst();
    wheel->Show(true);
    if (!t.stepUntil([wheel] { return wheel->IsLoaded() && !wheel->IsLockBtn(); }, 400)) {
        state.SkipWithError("the prize wheel did not open");
        return nullptr;
    }
    t.step(3);
    return wheel;
}

void BM_WheelTurning(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    Wheel* wheel = OpenWheel(t, state);
    if (!wheel) return;
    engine::testkit::UiDriver ui(t, &wheel->object());
    // A wheel at rest is brought round to its next spin unmeasured: the prize acknowledged, the slots dealt anew.
    auto prepare = [&] {
        // The step that brings the wheel to rest starts the prize's presentation: it is taken here, unmeasured.
        const RotaryWheelMotion& m = wheel->Motion();
        if (m.mCurrentPhase == RotaryPhase::RolletStartDecelerate && m.mCurrentRotation_Z - m.mTargetRotation < 2.0f)
            t.stepUntil([&] { return !wheel->Motion().IsMoving(); }, 1000);
        if (wheel->Motion().IsMoving()) return;
        if (wheel->IsInRotaryProcess()) {
            t.stepUntil([&] { return !wheel->IsTaskRunning(); }, 200);
            ui.click("UI_RotaryTableExhibition12/PrizeFrame/ClickArea");
        }
        t.stepUntil([&] { return !wheel->IsLockBtn(); }, 200);
        wheel->OnStartRotaryEvent();
    };
    prepare();
    t.step(5);
    bench::measureFramesAgainstFill(
        state, [&] { t.step(); }, prepare);
    Wheel::CloseAndDestroy();
    t.step();
}
BENCHMARK(BM_WheelTurning)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

void BM_WheelStill(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    Wheel* wheel = OpenWheel(t, state);
    if (!wheel) return;
    bench::measureFramesAgainstFill(state, [&] { t.step(); });
    Wheel::CloseAndDestroy();
    t.step();
}
BENCHMARK(BM_WheelStill)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

void BM_BagWindowDragged(benchmark::State& state) {
    bench::ScreenEngine rig(true);
    engine::testkit::TestEngine& t = rig.t;
    AudioSys::Inst();
    GData::ResetStore();
    std::vector<TCommItemData> items;
    for (int i = 1; i <= 30; ++i) items.push_back({1, 0, {i, 0}});
    UI_LuckyBagContent::SetData(3, items, true, [] {});
    UI_LuckyBagContent* window = UI_LuckyBagContent::Inst();
    window->Show(true);
    if (!t.stepUntil([window] { return window->IsLoaded(); }, 300))
        return state.SkipWithError("the bag content window did not load");
    t.step(3);
    engine::ScrollView* view = FindUnder<engine::ScrollView>(&window->object(), "ScrollView");
    if (!view) return state.SkipWithError("no scroll view");
    int frame = 0;
    // Down through the whole list and back: the icon pool is refilled as rows pass.
    const auto drag = [&] {
        view->moveRelative({0.0f, (frame++ / 60) % 2 == 0 ? 20.0f : -20.0f, 0.0f});
        t.step();
    };
    // One trip down and back first, unmeasured: the renderer's pooled draw slots grow once to the most the window
    // ever draws at a time, which is the warm-up every frame after it is measured against.
    for (int i = 0; i < 120; ++i) drag();
    bench::measureFramesAgainstFill(state, drag);
    UI_LuckyBagContent::CloseAndDestroy();
    t.step();
    UI_LuckyBagContent::mCallback = nullptr;
}
BENCHMARK(BM_BagWindowDragged)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs_per_frame");
        const std::string& name = run.run_name.function_name;
        const char* allocVerdict = allocs == 0.0 ? "holds" : "MISSED";
        if (name == "BM_DrawAnimation")
            return bench::format(
                "ten-draw animation against a fill: ratio %.2f (target <= 8) %s; %.1f heap "
                "allocations per frame",
                ratio, ratio <= 8.0 ? "holds" : "MISSED", allocs);
        if (name == "BM_WheelTurning")
            return bench::format(
                "prize wheel turning against a fill: ratio %.2f (target <= 8) %s; %.1f heap "
                "allocations per frame (target 0) %s",
                ratio, ratio <= 8.0 ? "holds" : "MISSED", allocs, allocVerdict);
        if (name == "BM_WheelStill")
            return bench::format(
                "prize wheel standing still: ratio %.3f (target <= 0.05) %s; %.1f heap allocations "
                "per frame (target 0) %s",
                ratio, ratio <= 0.05 ? "holds" : "MISSED", allocs, allocVerdict);
        return bench::format(
            "bag content window of 30 dragged: ratio %.2f; %.3f heap allocations per frame "
            "(target 0) %s",
            ratio, allocs, allocVerdict);
    });
}
