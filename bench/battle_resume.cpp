// The turn file's save at a turn start (six members with buffs, four on the bench, six enemies, six items) with its
// sync to disk, against the 22.2 ms frame budget, and next to the same bytes written without a sync, to tell
// whether the sync dominates. Target: the save with its sync well inside one frame (ratio to the budget < 1).
#include "TargetLines.h"
#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "engine/io/Files.h"
#include "engine/testkit/TestEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr double kFrameBudgetMs = 22.2;

void FillBattle() {
    GData::ResetStore();
    GData::mPlayerLoginInfo.playerID = 7001;
    BattleSys::mBattleMode = static_cast<std::int32_t>(EBattle::Normal);
    const std::vector<TBuffInfo> buffs(4, TBuffInfo{3, 100, 0, 2, 50});
    for (std::uint8_t i = 0; i < BattleConst::MAX_PEOPLE_NUM; ++i) {
        BattleSys::BattleTeam[i].Index = i;
        BattleSys::BattleTeam[i].BuffState = buffs;
        BattleSys::EnemyTeam[i].Index = i;
        BattleSys::EnemyTeam[i].Hp_Now = 100;
        BattleSys::EnemyTeam[i].BuffState = buffs;
        BattleSys::mMecaCtrlDic[static_cast<std::uint8_t>(BattleConst::MAX_PEOPLE_NUM + i)] = {};
        BattleSys::mBattleItemBag[i].Index = 3000 + i;
    }
    for (TCharacter_BattleData& sup : BattleSys::SupTeam) sup.Index = 1;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_TurnFileSave(benchmark::State& state) {
    engine::testkit::TestEngine t;
    FillBattle();
    BattleMemory::saveTurnStart(true);
    const std::string path = BattleMemory::savePath(BattleMemory::kTurnFile);
    const std::vector<std::uint8_t> bytes = engine::io::readAll(path).value_or(std::vector<std::uint8_t>{});
    const std::string plain = path + ".plain";
    using Clock = std::chrono::steady_clock;
    Clock::duration saving{}, unsynced{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        BattleMemory::saveTurnStart(true);
        const auto t1 = Clock::now();
        engine::io::writeAll(plain, bytes);
        const auto t2 = Clock::now();
        saving += t1 - t0;
        unsynced += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["save_ms"] = Ms(saving) / n;
    state.counters["unsynced_ms"] = Ms(unsynced) / n;
    state.counters["budget_ratio"] = Ms(saving) / n / kFrameBudgetMs;
}
BENCHMARK(BM_TurnFileSave)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const double ratio = bench::counter(run, "budget_ratio");
        const double save = bench::counter(run, "save_ms");
        const double plain = bench::counter(run, "unsynced_ms");
        return bench::format(
            "turn file save (%.0f bytes) with its sync: %.3f ms, ratio %.3f of the 22.2 ms frame (target < 1) %s; "
            "the same bytes unsynced %.3f ms: the sync is %.0f%% of the save",
            bench::counter(run, "bytes"), save, ratio, ratio < 1.0 ? "holds" : "MISSED", plain,
            save > 0 ? 100.0 * (save - plain) / save : 0.0);
    });
}
