// The battle through its screen: the battle screen on its content layout, with its background, the sample models and
// effects, all served with the sample content and loaded as the client loads them.
// BM_ScreenBattle_SixAgainstSix: six auto-played members against six monsters, frames of 22.2 ms, not drawn.
// Targets: the screen's frame (less an empty engine frame of the same run, "screen_pct") within 5 % of the 22.2 ms
// budget; no heap allocation after warm-up in a frame in which nothing is created ("allocs/still_frame": no fighter
// hit, the scene's hierarchy unchanged and no component added or removed). Only the frames before the battle is
// decided count.
// BM_ScreenField: my first round waiting for the player on the full screen (boxes, bars, banners' holders, the
// round's label) over the twelve fighters, each with the field's lasting effects (twenty in all), stepped at
// 720x1280 and drawn by the rasteriser through the capture backend, against filling the same frame once with a
// plain loop in the same loop. Targets: ratio (frame time / fill time) <= 6, and no heap allocation per frame. Arg 0
// steps the same frames without drawing them.
// BM_WholeBattleOnScreen plays a battle on the screen from its start to its victory or defeat as fast as it runs:
// "sim_s/s" is simulated seconds per second of wall time.
#include "BattleFrames.h"
#include "FrameAgainstFill.h"
#include "StandInField.h"
#include "TargetLines.h"
#include "app/BattleLog.h"
#include "battle/BattleSys.h"
#include "engine/render/Raster.h"
#include "engine/scene/HierarchyClock.h"
#include "engine/testkit/ScreenCapture.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"
#include "ui/battle/UI_Battle.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using bench::battle_frames::Changed;
using bench::battle_frames::Clock;
using bench::battle_frames::EmptyFrameMicros;
using bench::battle_frames::HpOfAll;
using bench::battle_frames::kFrameMicros;
using bench::battle_frames::kFrameStep;
using bench::battle_frames::kWarmUpFrames;
using bench::battle_frames::MicrosSince;

// Past the opening's banners (at most 7.5 s) and the first round's banner.
constexpr int kOpeningFrames = 450;
// Both sides strong enough to fight on through the measured frames.
constexpr std::uint16_t kMemberLevel = 60;
constexpr std::uint8_t kMonsterLevel = 60;

void BM_ScreenBattle_SixAgainstSix(benchmark::State& state) {
    battlerig::BattleRig rig;
    const double emptyMicros = EmptyFrameMicros(rig);
    // Monsters that outlast the measured frames.
    battlerig::SampleBattle battle(rig, {.seed = 7,
                                         .memberLevel = kMemberLevel,
                                         .monsterLevel = kMonsterLevel,
                                         .frameMicros = kFrameStep,
                                         .screen = true});
    if (!battle.Start()) {
        state.SkipWithError("the battle did not start on its screen");
        return;
    }
    BattleLog::detach();
    rig.Step(kWarmUpFrames);

    double micros = 0;
    std::uint64_t quietAllocs = 0, stillAllocs = 0, allAllocs = 0;
    long long fightingFrames = 0, quietFrames = 0, stillFrames = 0;
    for (auto _ : state) {
        // Only the frames of the fight count: the battle may be decided before the measured frames are over.
        const bool fighting = !battle.Decided();
        const auto before = HpOfAll();
        const std::uint64_t clock = engine::scene::hierarchyClock();
        const std::uint64_t components = engine::scene::componentClock();
        const std::uint64_t allocs = bench_alloc::count();
        const Clock::time_point start = Clock::now();
        rig.Step(1);
        const double spent = MicrosSince(start);
        const std::uint64_t made = bench_alloc::count() - allocs;
        const bool hit = Changed(before, HpOfAll()) > 0;
        // Nothing was created, destroyed or moved to another parent in the frame, and no component was added to or
        // removed from an object.
        const bool still = engine::scene::hierarchyClock() == clock && engine::scene::componentClock() == components;
        if (!fighting) continue;
        ++fightingFrames;
        micros += spent;
        allAllocs += made;
        if (!hit) {
            ++quietFrames;
            quietAllocs += made;
        }
        if (!hit && still) {
            ++stillFrames;
            stillAllocs += made;
        }
    }
    const auto per = [](double total, long long frames) { return frames ? total / static_cast<double>(frames) : 0.0; };
    const double perFrame = per(micros, fightingFrames);
    state.counters["us/frame"] = perFrame;
    state.counters["empty_us"] = emptyMicros;
    state.counters["screen_pct"] = 100.0 * (perFrame - emptyMicros) / kFrameMicros;
    state.counters["allocs/frame"] = per(static_cast<double>(allAllocs), fightingFrames);
    state.counters["allocs/quiet_frame"] = per(static_cast<double>(quietAllocs), quietFrames);
    state.counters["allocs/still_frame"] = per(static_cast<double>(stillAllocs), stillFrames);
    state.counters["still_share"] = per(static_cast<double>(stillFrames), fightingFrames);
    state.counters["fighting_frames"] = static_cast<double>(fightingFrames);
    state.counters["rounds"] = battle.Rounds();
}

void BM_ScreenField(benchmark::State& state) {
    auto capture = std::make_shared<engine::render::CaptureBackend>();
    const bool rendered = state.range(0) != 0;
    battlerig::BattleRig rig([&](engine::EngineConfig& c) {
        if (rendered) c.renderBackend = capture;
        c.loadFont = true;
    });
    battlerig::SampleBattle battle(rig, {.seed = 7,
                                         .memberLevel = 1,
                                         .monsterLevel = 60,
                                         .frameMicros = kFrameStep,
                                         .screen = true,
                                         .autoPlay = false});
    if (!battle.Start()) {
        state.SkipWithError("the battle did not start on its screen");
        return;
    }
    BattleLog::detach();
    rig.Step(kOpeningFrames);
    std::vector<ModelAnimController*> models;
    for (std::uint8_t stand = 0; stand < 12; ++stand) {
        const auto it = BattleSys::mMecaCtrlDic.find(stand);
        if (it == BattleSys::mMecaCtrlDic.end() || !it->second) {
            state.SkipWithError("a stand has no fighter");
            return;
        }
        models.push_back(it->second.get());
    }
    std::shared_ptr<engine::assets::Bundle> effects;
    if (!bench::StandInField::LoadEffects(effects)) {
        state.SkipWithError("the lasting effects could not be loaded");
        return;
    }
    const std::vector<std::uint16_t> statuses = bench::StandInField::GiveLastingEffects(models);
    // Every rest and effect loop has run and been recycled.
    rig.Step(kWarmUpFrames);
    if (UI_Battle::BattleState != BattleControlState::Rire_Time) {
        state.SkipWithError("my round does not wait for the player");
        return;
    }

    bench::measureFramesAgainstFill(state, [&] { rig.Step(1); });
    // The measured frame, to be looked at.
    if (rendered) engine::testkit::saveCapture(*capture, "bench_battle_screen_field");
    state.counters["models"] = static_cast<double>(models.size());
    state.counters["effects"] = bench::StandInField::Effects(models, statuses);
    state.counters["waiting"] = UI_Battle::BattleState == BattleControlState::Rire_Time ? 1 : 0;
}

void BM_WholeBattleOnScreen(benchmark::State& state) { bench::battle_frames::RunWholeBattles(state, true); }

BENCHMARK(BM_ScreenBattle_SixAgainstSix)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(bench::repetitions(3));
BENCHMARK(BM_ScreenField)
    ->ArgName("rendered")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(1.0))
    ->Repetitions(bench::repetitions(3));
BENCHMARK(BM_WholeBattleOnScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::repetitions(3));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        using bench::counter;
        const std::string name = run.benchmark_name();
        const double allocs = counter(run, "allocs_per_frame");
        if (name.starts_with("BM_ScreenBattle_SixAgainstSix")) {
            const double pct = counter(run, "screen_pct");
            const double still = counter(run, "allocs/still_frame");
            return bench::format(
                "6 against 6 on the screen, not drawn: %.3f %% of the 22.2 ms budget (target <= 5) %s, empty engine "
                "frame %.2f us; %.2f allocations per frame in which nothing is created (target 0) %s, %.0f %% of "
                "the frames; %.1f per frame without a hit, %.1f per frame (%.0f frames of the fight, %.0f rounds)",
                pct, pct <= 5.0 ? "holds" : "MISSED", counter(run, "empty_us"), still,
                still == 0.0 ? "holds" : "MISSED", 100.0 * counter(run, "still_share"),
                counter(run, "allocs/quiet_frame"), counter(run, "allocs/frame"), counter(run, "fighting_frames"),
                counter(run, "rounds"));
        }
        if (name.starts_with("BM_ScreenField") && run.run_name.args == "rendered:1") {
            const double ratio = counter(run, "ratio");
            return bench::format(
                "screen field drawn at 720x1280, %.0f models and %.0f effects, against a fill: ratio %.2f "
                "(target <= 6) %s; %.2f heap allocations per frame (target 0) %s",
                counter(run, "models"), counter(run, "effects"), ratio, ratio <= 6.0 ? "holds" : "MISSED", allocs,
                allocs == 0.0 ? "holds" : "MISSED");
        }
        if (name.starts_with("BM_ScreenField"))
            return bench::format(
                "screen field, not drawn: ratio %.2f against a fill; %.2f heap allocations per frame (target 0) %s",
                counter(run, "ratio"), allocs, allocs == 0.0 ? "holds" : "MISSED");
        if (name.starts_with("BM_WholeBattleOnScreen"))
            return bench::format("whole battle on the screen: %.0f simulated s per s, %.0f frames (%s)",
                                 counter(run, "sim_s/s"), counter(run, "frames"),
                                 counter(run, "decided") > 0 ? "decided" : "undecided");
        return {};
    });
}
