// The battle simulation headless: six auto-played members against six monsters with their AI on the sample
// tables, frames of 22.2 ms (45 a second). Targets: the battle's share of a frame under 1 % of the 22.2 ms budget
// ("battle_pct": the battle frame's time less the empty engine frame's, in percent of 22.2 ms; "frame_pct" is the
// whole frame), measured side by side with an empty engine frame of the same run ("empty_us"); no heap
// allocation in a frame without a hit after warm-up ("allocs/quiet_frame"), and what a hit costs
// ("allocs/hit", a hit being a fighter whose HP changed in that frame). Both count the frames of the fight; those
// after the battle is decided (its victory or defeat) are reported apart.
// BM_IdleLoopsAndFatalSkill: twelve fighters looping their rests on the sample timelines while one of them casts
// its fatal skill again and again. Targets: the frames in which the fatal skill plays under 2 % of the budget
// (less the empty engine frame, "battle_pct"), and no heap allocation in a frame in which only rests restart
// ("allocs/loop_frame"); what a whole fatal skill allocates is "allocs/fatal".
// BM_WholeBattle plays a battle from its start to its victory or defeat as fast as it runs: "sim_s/s" is simulated
// seconds per second of wall time.
#include "AllocationCount.h"
#include "BattleFrames.h"
#include "BattleIdleField.h"
#include "TargetLines.h"
#include "app/BattleLog.h"
#include "battle/BattleSys.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>

namespace {

using bench::battle_frames::Changed;
using bench::battle_frames::Clock;
using bench::battle_frames::EmptyFrameMicros;
using bench::battle_frames::HpOfAll;
using bench::battle_frames::kFrameMicros;
using bench::battle_frames::kFrameStep;
using bench::battle_frames::MicrosSince;

void BM_BattleFrame_SixAgainstSix(benchmark::State& state) {
    battlerig::BattleRig rig;
    const double emptyMicros = EmptyFrameMicros(rig);

    // Both sides last through most of the measured frames, so that most frames measured are of a battle still fought
    // (with my team at level 1 it fell early and most frames were those of a decided battle).
    battlerig::SampleBattle battle(rig, {.seed = 7, .memberLevel = 100, .monsterLevel = 60, .frameMicros = kFrameStep});
    if (!battle.Start()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    BattleLog::detach();
    bench::battle_frames::WarmUp(rig, battle);

    double micros = 0;
    std::uint64_t quietAllocs = 0, hitAllocs = 0, endAllocs = 0;
    long long quietFrames = 0, hits = 0, endFrames = 0;
    for (auto _ : state) {
        // The allocation counts are those of the fight: once decided, the battle plays its victory or defeat.
        const bool fighting = !battle.Decided();
        const auto before = HpOfAll();
        const std::uint64_t allocs = bench_alloc::count();
        const Clock::time_point start = Clock::now();
        rig.Step(1);
        micros += MicrosSince(start);
        const std::uint64_t made = bench_alloc::count() - allocs;
        const int hit = Changed(before, HpOfAll());
        if (!fighting) {
            ++endFrames;
            endAllocs += made;
        } else if (hit == 0) {
            ++quietFrames;
            quietAllocs += made;
        } else {
            hits += hit;
            hitAllocs += made;
        }
    }
    const double perFrame = micros / static_cast<double>(state.iterations());
    state.counters["us/frame"] = perFrame;
    state.counters["empty_us"] = emptyMicros;
    state.counters["frame_pct"] = 100.0 * perFrame / kFrameMicros;
    state.counters["battle_pct"] = 100.0 * (perFrame - emptyMicros) / kFrameMicros;
    state.counters["allocs/quiet_frame"] = quietFrames ? static_cast<double>(quietAllocs) / quietFrames : 0.0;
    state.counters["allocs/hit"] = hits ? static_cast<double>(hitAllocs) / hits : 0.0;
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["end_frames"] = static_cast<double>(endFrames);
    state.counters["end_allocs"] = static_cast<double>(endAllocs);
    state.counters["rounds"] = battle.Rounds();
    state.counters["decided"] = battle.Decided() ? 1 : 0;
}

void BM_IdleLoopsAndFatalSkill(benchmark::State& state) {
    battlerig::BattleRig rig;
    const double emptyMicros = EmptyFrameMicros(rig);
    bench::BattleIdleField field(rig);
    if (!field.Ready()) {
        state.SkipWithError("the field could not be set up");
        return;
    }
    BattleLog::detach();
    // The rests between two casts, and the warm-up: two casts, after which every player, clip and effect has been
    // used once.
    constexpr int kRestFrames = 90;
    for (int cast = 0; cast < 2; ++cast) {
        field.CastFatalSkill();
        rig.Step(1);
        while (field.FatalSkillPlaying()) rig.Step(1);
        rig.Step(kRestFrames);
    }

    double fatalMicros = 0;
    std::uint64_t loopAllocs = 0, fatalAllocs = 0;
    long long fatalFrames = 0, loopFrames = 0, casts = 0;
    int resting = 0;
    for (auto _ : state) {
        const bool restBefore = field.OnlyResting();
        const std::uint64_t allocs = bench_alloc::count();
        const Clock::time_point start = Clock::now();
        const bool cast = resting >= kRestFrames && field.CastFatalSkill();
        rig.Step(1);
        const double micros = MicrosSince(start);
        const std::uint64_t made = bench_alloc::count() - allocs;
        casts += cast ? 1 : 0;
        resting = field.FatalSkillPlaying() ? 0 : resting + 1;
        if (restBefore && !cast && field.OnlyResting()) {
            ++loopFrames;
            loopAllocs += made;
        } else {
            fatalAllocs += made;
        }
        if (cast || field.FatalSkillPlaying()) {
            ++fatalFrames;
            fatalMicros += micros;
        }
    }
    const double perFrame = fatalFrames ? fatalMicros / static_cast<double>(fatalFrames) : 0.0;
    state.counters["us/fatal_frame"] = perFrame;
    state.counters["empty_us"] = emptyMicros;
    state.counters["battle_pct"] = 100.0 * (perFrame - emptyMicros) / kFrameMicros;
    state.counters["allocs/loop_frame"] = loopFrames ? static_cast<double>(loopAllocs) / loopFrames : 0.0;
    state.counters["allocs/fatal"] = casts ? static_cast<double>(fatalAllocs) / casts : 0.0;
    state.counters["casts"] = static_cast<double>(casts);
    state.counters["loop_frames"] = static_cast<double>(loopFrames);
}

void BM_WholeBattle(benchmark::State& state) { bench::battle_frames::RunWholeBattles(state, false); }

BENCHMARK(BM_BattleFrame_SixAgainstSix)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(bench::repetitions(3));
BENCHMARK(BM_IdleLoopsAndFatalSkill)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3600)
    ->Repetitions(bench::repetitions(3));
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::repetitions(3));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        using bench::counter;
        const std::string name = run.benchmark_name();
        if (name.starts_with("BM_BattleFrame_SixAgainstSix"))
            return bench::format(
                "6 against 6: battle %.3f %% of the 22.2 ms budget (target under 1) %s; empty engine frame %.2f us; "
                "%.2f allocations per quiet frame (target 0) %s; %.2f per hit (%.0f hits); once decided %.0f in "
                "%.0f frames (the victory or defeat, not counted)",
                counter(run, "battle_pct"), bench::verdict(counter(run, "battle_pct") < 1.0), counter(run, "empty_us"),
                counter(run, "allocs/quiet_frame"), bench::verdict(counter(run, "allocs/quiet_frame") == 0.0),
                counter(run, "allocs/hit"), counter(run, "hits"), counter(run, "end_allocs"),
                counter(run, "end_frames"));
        if (name.starts_with("BM_IdleLoopsAndFatalSkill"))
            return bench::format(
                "12 idle loops and a fatal skill: %.3f %% of the 22.2 ms budget (target under 2) %s; empty engine "
                "frame %.2f us; %.2f allocations per frame of restarting loops (target 0) %s; %.0f per fatal skill",
                counter(run, "battle_pct"), bench::verdict(counter(run, "battle_pct") < 2.0), counter(run, "empty_us"),
                counter(run, "allocs/loop_frame"), bench::verdict(counter(run, "allocs/loop_frame") == 0.0),
                counter(run, "allocs/fatal"));
        if (name.starts_with("BM_WholeBattle"))
            return bench::format("whole battle: %.0f simulated s per s, %.0f frames (%s)", counter(run, "sim_s/s"),
                                 counter(run, "frames"), counter(run, "decided") > 0 ? "decided" : "undecided");
        return {};
    });
}
