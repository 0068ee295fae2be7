#pragma once

// What the battle benchmarks share: the frame they step, the empty engine frame they measure against, and the
// fighters' HP that tells the frames in which something was hit.

#include "app/BattleLog.h"
#include "battle/BattleSys.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>

namespace bench::battle_frames {

using Clock = std::chrono::steady_clock;

constexpr double kFrameMicros = 22'200.0;
constexpr std::int64_t kFrameStep = 22'222;
constexpr int kWarmUpFrames = 300;
constexpr int kEmptyFrames = 2000;

inline double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Every fighter's HP, to tell the frames in which something was hit.
inline std::array<std::int32_t, 12> HpOfAll() {
    std::array<std::int32_t, 12> hp{};
    for (std::size_t i = 0; i < 6; ++i) {
        hp[i] = BattleSys::BattleTeam[i].Hp_Now;
        hp[6 + i] = BattleSys::EnemyTeam[i].Hp_Now;
    }
    return hp;
}

inline int Changed(const std::array<std::int32_t, 12>& a, const std::array<std::int32_t, 12>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
}

// The warm-up of a started battle: at least kWarmUpFrames, and until both sides have had their turn, so that every
// fighter has acted once (its clips, effects and sounds used) before the measured frames.
inline void WarmUp(battlerig::BattleRig& rig, const battlerig::SampleBattle& battle) {
    rig.Step(kWarmUpFrames);
    for (int frames = 0; battle.Rounds() < 3 && !battle.Decided() && frames < 200'000; ++frames) rig.Step(1);
}

// The empty engine frame of the rig's engine, before anything is set up on it.
inline double EmptyFrameMicros(battlerig::BattleRig& rig) {
    rig.SetDeltas(kFrameStep, kFrameStep);
    rig.Step(10);
    const Clock::time_point start = Clock::now();
    rig.Step(kEmptyFrames);
    return MicrosSince(start) / kEmptyFrames;
}

// Plays a battle from its start to its victory or defeat as fast as it runs, once per iteration; "sim_s/s" is
// simulated seconds per second of wall time.
inline void RunWholeBattles(benchmark::State& state, bool onScreen) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            battlerig::BattleRig rig;
            battlerig::SampleBattle battle(rig, {.seed = 3, .frameMicros = kFrameStep, .screen = onScreen});
            if (!battle.Start()) {
                state.SkipWithError(onScreen ? "the battle did not start on its screen" : "the battle did not start");
                return;
            }
            BattleLog::detach();
            state.ResumeTiming();
            const Clock::time_point start = Clock::now();
            int frames = 0;
            while (!battle.Decided() && frames < 200'000) {
                rig.Step(1);
                ++frames;
            }
            wall += MicrosSince(start) / 1e6;
            simulated += frames * (kFrameStep / 1e6);
            state.PauseTiming();
            state.counters["frames"] = frames;
            state.counters["decided"] = battle.Decided() ? 1 : 0;
        }
        state.ResumeTiming();
    }
    state.counters["sim_s/s"] = wall > 0 ? simulated / wall : 0.0;
}

}  // namespace bench::battle_frames
