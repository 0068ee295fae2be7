// An NPC turn on the largest board (255 x 255, a fifth of the cells obstacles) with 30 monsters chasing the player:
// each monster's listing (its search, path and walk steps) beside as many plain breadth-first walks of the same
// grid in the same run. The listing's search ends at the player, so `ratio` sets it beside plain walks that also
// stop at the target, and `ratio_whole_plain` beside plain walks of the whole board (the measure kept from before
// the search stopped early). `whole_ratio` is each monster's search of the whole board beside a plain whole-board
// walk: the figure's own cost per visited cell. `longest_ms` is the longest single monster's listing, which is one
// frame of the turn, against the 22.2 ms frame budget (`frame_share`, the share of the budget it takes).
#include "MapBoards.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "packet/PacketData.h"
#include "stage/Com_StageEvtChar.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "support/stage/StageMapBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using bench::map_boards::IsObstacle;
using bench::map_boards::kSide;
using bench::map_boards::PlainBfs;
using bench::map_boards::Rows;

constexpr int kMonsters = 30;
constexpr double kFrameBudgetMs = 22.2;

void BM_NpcTurnAgainstPlainWalks(benchmark::State& state) {
    engine::testkit::TestEngine t;
    GStageAdvMgr* mgr = support::stagemap::MakeBareBoard(Rows(kSide), {{0, 0}});
    mgr->mPlayer = std::make_unique<Com_StageEvtChar>();
    mgr->mPlayer->SetMoveData(EStageNpcType::Normal, 1, 0);
    mgr->mPlayer->SetNowPos(0, 0);
    std::vector<std::pair<int, int>> at;
    for (int i = 0; static_cast<int>(at.size()) < kMonsters; ++i) {
        const int x = (i * 97 + 40) % kSide;
        const int y = (i * 61 + 120) % kSide;
        if (IsObstacle(x, y)) continue;
        TClientBlockEvt evt;
        evt.evtType = static_cast<std::uint8_t>(EStageEvtKind::Monster);
        evt.battleData.battleID = 1;
        auto npc = std::make_unique<Com_StageEvtChar>();
        npc->Com_StageEvtComp::Init(200, x, y, evt, std::nullopt);
        npc->SetMoveData(EStageNpcType::Normal, 3, 1);
        npc->Visible(true);
        mgr->AddEvtNpc(std::move(npc));
        at.emplace_back(x, y);
    }
    mgr->mNowTurn = 1;
    PlainBfs plain(kSide);
    Clock::duration oursT{}, plainT{}, plainWholeT{}, wholeT{}, longest{};
    std::size_t steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMonsters; ++i) {
            const auto t0 = Clock::now();
            mgr->mNowNpcIdx = i;
            mgr->ClearProcEvtList();
            mgr->ProcNpcAutoMove(mgr->mPlayer->NowPos(), *mgr->mEvtNpcList[static_cast<std::size_t>(i)]);
            steps = mgr->mProcEvtList.size();
            const auto t1 = Clock::now();
            const auto [x, y] = at[static_cast<std::size_t>(i)];
            benchmark::DoNotOptimize(plain.Run(x, y, kSide * kSide, 0, 0, true));
            const auto t2 = Clock::now();
            benchmark::DoNotOptimize(plain.Run(x, y, kSide * kSide, 0, 0));
            const auto t3 = Clock::now();
            mgr->mEvtNpcList[static_cast<std::size_t>(i)]->AviableRangeFind(x, y, kSide * kSide, false, false);
            const auto t4 = Clock::now();
            oursT += t1 - t0;
            plainT += t2 - t1;
            plainWholeT += t3 - t2;
            wholeT += t4 - t3;
            longest = std::max(longest, t1 - t0);
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(oursT).count() / n;
    state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(plainT).count() / n;
    const auto secs = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    state.counters["ratio"] = secs(oursT) / secs(plainT);
    state.counters["ratio_whole_plain"] = secs(oursT) / secs(plainWholeT);
    state.counters["whole_ratio"] = secs(wholeT) / secs(plainWholeT);
    const double longestMs = std::chrono::duration<double, std::milli>(longest).count();
    state.counters["longest_ms"] = longestMs;
    state.counters["frame_share"] = longestMs / kFrameBudgetMs;
    state.counters["last_steps"] = static_cast<double>(steps);
    GStageAdvMgr::mInst = nullptr;
}
BENCHMARK(BM_NpcTurnAgainstPlainWalks)->Unit(benchmark::kMillisecond);

// Set from three runs here (the file gave none): an NPC turn's listings within 2.5 of as many plain walks stopping
// at the player (1.47 to 1.63).
constexpr double kTurnTarget = 2.5;

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const double ratio = bench::counter(run, "ratio");
        return bench::format(
            "an NPC turn of 30 monsters against plain walks to the player: ratio %.2f (target <= %g) %s; %.2f against "
            "whole-board walks, the longest listing %.2f ms (%.3f of a frame)",
            ratio, kTurnTarget, bench::verdict(ratio <= kTurnTarget), bench::counter(run, "ratio_whole_plain"),
            bench::counter(run, "longest_ms"), bench::counter(run, "frame_share"));
    });
}
