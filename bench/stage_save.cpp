// The stage's save before a battle start on the largest board: every cell of a 255 × 255 board walked, 200
// components of the widest kind (two items each) and 200 NPCs with their battle data, saved by the stage manager as
// it saves before every battle start (the board's file, then the stage's), each sealed and written with its sync.
// The board's body alone is timed too, so that the work and the disk can be told apart. Target: the whole save
// inside one 22.2 ms frame (ratio to the budget < 1), or the map's save leaves the main thread.
#include "MapBoards.h"
#include "TargetLines.h"
#include "battle/BattleMemory.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "engine/io/Files.h"
#include "engine/testkit/TestEngine.h"
#include "packet/PacketData.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr double kFrameBudgetMs = 22.2;
constexpr int kSide = bench::map_boards::kSide;
constexpr int kComponents = 200;
constexpr int kNpcs = 200;

TCommItemData Reward() {
    TCommItemData item;
    item.itemKind = 6;
    item.itemRarity = 1;
    item.itemPraAy = {12, 3};
    return item;
}

void FillBoard(GStageAdvMgr& mgr) {
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) mgr.AddWalkedPos(x, y);
    for (int c = 0; c < kComponents; ++c) {
        TClientBlockEvt evt;
        evt.evtType = static_cast<std::uint8_t>(EStageEvtKind::SelChance);
        evt.praVal1 = 5;
        evt.SetItemDataAy(2);
        for (TEvtItemData& item : evt.itemDataAy) item = {40, 1, Reward()};
        auto comp = std::make_unique<Com_StageEvtComp>();
        comp->Init(200, c % kSide, 1 + c / kSide, evt, std::nullopt);
        mgr.AddEvtComp(std::move(comp));
    }
    for (int n = 0; n < kNpcs; ++n) {
        TClientBlockEvt evt;
        evt.evtType = static_cast<std::uint8_t>(EStageEvtKind::Monster);
        evt.battleData = {9, 1, 101, 3};
        auto npc = std::make_unique<Com_StageEvtChar>();
        npc->Com_StageEvtComp::Init(200, n % kSide, 3 + n / kSide, evt, std::nullopt);
        npc->SetNowPos(n % kSide, 3 + n / kSide);
        npc->Visible(true);
        mgr.AddEvtNpc(std::move(npc));
    }
    mgr.mPlayer = std::make_unique<Com_StageEvtChar>();
}

void BM_StageSaveBeforeBattle(benchmark::State& state) {
    engine::testkit::TestEngine t;
    GData::ResetStore();
    GData::mPlayerLoginInfo.playerID = 7001;
    GData::mNowStoryStageID = 5;
    GStageMgr::StageID = 7;
    GStageMgr::mStageData.stageID = 7;
    GStageMgr::mStageSN = 9;
    GStageMgr::mNowInAdvMap = true;
    GStageMgr::mNowInBattle = false;
    GStageMgr::mBattleWinLose = 0;
    GStageAdvMgr* mgr = bench::map_boards::MakeBoard(kSide);
    FillBoard(*mgr);
    using Clock = std::chrono::steady_clock;
    Clock::duration body{}, save{};
    std::size_t bytes = 0;
    const std::uint64_t syncsBefore = engine::io::fileSyncCount();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        PacketData pd = mgr->SaveStageAdvBody(3);
        const auto t1 = Clock::now();
        bytes = static_cast<std::size_t>(pd.Size());
        benchmark::DoNotOptimize(pd.Data().data());
        GStageMgr::ChkSaveStage();
        const auto t2 = Clock::now();
        body += t1 - t0;
        save += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["syncs"] = static_cast<double>(engine::io::fileSyncCount() - syncsBefore) / n;
    state.counters["map_bytes"] = static_cast<double>(bytes);
    state.counters["body_ms"] = std::chrono::duration<double, std::milli>(body).count() / n;
    state.counters["save_ms"] = std::chrono::duration<double, std::milli>(save).count() / n;
    state.counters["budget_ratio"] = std::chrono::duration<double, std::milli>(save).count() / n / kFrameBudgetMs;
    GStageMgr::StageID = 0;
    GStageMgr::mNowInAdvMap = false;
    GStageAdvMgr::mInst = nullptr;
}
BENCHMARK(BM_StageSaveBeforeBattle)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const double ratio = bench::counter(run, "budget_ratio");
        return bench::format(
            "stage save before a battle start with a map of %.0f bytes (its body %.3f ms, %.0f syncs): %.3f ms, "
            "ratio %.3f of the 22.2 ms frame (target < 1) %s",
            bench::counter(run, "map_bytes"), bench::counter(run, "body_ms"), bench::counter(run, "syncs"),
            bench::counter(run, "save_ms"), ratio, ratio < 1.0 ? "holds" : "MISSED");
    });
}
