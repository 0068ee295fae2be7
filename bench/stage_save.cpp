// The map's save before a battle start on the largest board: every cell of a 255 × 255 board walked, 200
// components of the widest kind (two items each) and 200 NPCs with their battle data, laid out as the map file
// lays them, sealed and written with its sync; next to the stage file's own save, against the 22.2 ms frame
// budget. Target: both well inside one frame (ratio to the budget < 1), or the map's save leaves the main thread.
#include "TargetLines.h"
#include "battle/BattleMemory.h"
#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "packet/PacketData.h"
#include "stage/GStageMgr.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr double kFrameBudgetMs = 22.2;
constexpr int kSide = 255;
constexpr int kComponents = 200;
constexpr int kNpcs = 200;

TCommItemData Reward() {
    TCommItemData item;
    item.itemKind = 6;
    item.itemRarity = 1;
    item.itemPraAy = {12, 3};
    return item;
}

PacketData MapBody() {
    PacketData pd;
    pd.Push(std::uint32_t{7001});
    pd.Push(std::int32_t{7});
    pd.Push(std::uint8_t{3});
    for (int i = 0; i < 3; ++i) pd.Push(std::int32_t{0});
    pd.Push(std::uint8_t{0});
    for (int i = 0; i < 4; ++i) pd.Push(std::uint8_t{10});
    pd.Push(std::int32_t{50});
    pd.Push(std::int32_t{50});
    pd.Push(static_cast<std::uint16_t>(kSide * kSide));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            pd.Push(std::int32_t{x});
            pd.Push(std::int32_t{y});
        }
    pd.Push(static_cast<std::uint16_t>(kComponents));
    for (int c = 0; c < kComponents; ++c) {
        pd.Push(std::uint8_t{8});
        pd.Push(static_cast<std::uint8_t>(c % kSide));
        pd.Push(static_cast<std::uint8_t>(c / kSide));
        pd.Push(std::uint16_t{5});
        for (int i = 0; i < 2; ++i) {
            pd.Push(std::uint16_t{40});
            pd.Push(std::uint8_t{1});
            pd.Push(Reward());
        }
    }
    pd.Push(static_cast<std::uint8_t>(kNpcs));
    for (int n = 0; n < kNpcs; ++n) {
        for (int i = 0; i < 4; ++i) pd.Push(static_cast<std::uint8_t>(n));
        pd.Push(std::uint8_t{1});
        pd.Push(std::uint8_t{9});
        pd.Push(std::uint16_t{101});
        pd.Push(std::uint8_t{1});
        pd.Push(std::uint16_t{11});
        pd.Push(std::uint8_t{3});
    }
    for (int list = 0; list < 4; ++list) pd.Push(std::uint16_t{0});
    return pd;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_StageSaveBeforeBattle(benchmark::State& state) {
    engine::testkit::TestEngine t;
    GData::ResetStore();
    GData::mPlayerLoginInfo.playerID = 7001;
    GData::mNowStoryStageID = 5;
    GStageMgr::StageID = 7;
    GStageMgr::mStageData.stageID = 7;
    GStageMgr::mStageSN = 9;
    GStageMgr::mProcEvtList = {TProcEvt{2, 1, 0, {}}, TProcEvt{3, 5, 0, {}}, TProcEvt{4, 1, 0, {}}};
    using Clock = std::chrono::steady_clock;
    Clock::duration mapSave{}, stageSave{};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        PacketData body = MapBody();
        bytes = static_cast<std::size_t>(body.Size());
        BattleMemory::saveSealed(GStageMgr::kStageMapSaveFile, body);
        const auto t1 = Clock::now();
        GStageMgr::ChkSaveStage();
        const auto t2 = Clock::now();
        mapSave += t1 - t0;
        stageSave += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["map_bytes"] = static_cast<double>(bytes);
    state.counters["map_ms"] = Ms(mapSave) / n;
    state.counters["stage_ms"] = Ms(stageSave) / n;
    state.counters["budget_ratio"] = (Ms(mapSave) + Ms(stageSave)) / n / kFrameBudgetMs;
    GStageMgr::StageID = 0;
}
BENCHMARK(BM_StageSaveBeforeBattle)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) {
        const double ratio = bench::counter(run, "budget_ratio");
        return bench::format(
            "map save of %.0f bytes %.3f ms and stage save %.3f ms before a battle start: ratio %.3f "
            "of the 22.2 ms frame (target < 1) %s",
            bench::counter(run, "map_bytes"), bench::counter(run, "map_ms"), bench::counter(run, "stage_ms"), ratio,
            ratio < 1.0 ? "holds" : "MISSED");
    });
}
