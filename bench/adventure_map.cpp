// The adventure board on the largest map its file allows (255 x 255, a fifth of the cells obstacles): an NPC's
// whole-board search and path, and the player's range 1 and 6, each beside a plain breadth-first walk of the same
// grid (integer distances, a ring queue) in the same run, reported as `ratio` (target: at most 3) with the heap
// allocations per search once warm (`allocs/search`, target 0 for the search itself, 1 with the NPC's path: the list
// returned); the board's build beside as
// many plain object copies; and a frame with the map shown on 5 x 5 and on 255 x 255 (`ratio` near 1).
#include "AllocationCount.h"
#include "MapBoards.h"
#include "TargetLines.h"
#include "data/GData.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/ButtonMessage.h"
#include "packet/PacketData.h"
#include "stage/Com_StageEvtChar.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "support/stage/StageMapBuilder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using bench::map_boards::kSide;
using bench::map_boards::MakeBoard;
using bench::map_boards::PlainBfs;

void Report(benchmark::State& state, Clock::duration ours, Clock::duration plain, std::uint64_t allocs) {
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
    state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(plain).count() / n;
    state.counters["ratio"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(plain).count();
    state.counters["allocs/search"] = static_cast<double>(allocs) / n;
}

// range 0: an NPC's whole-board search and path to the far corner; else the player's range search.
void BM_SearchAgainstPlainWalk(benchmark::State& state) {
    const int range = static_cast<int>(state.range(0));
    engine::testkit::TestEngine t;
    MakeBoard(kSide);
    Com_StageEvtChar fig;
    fig.SetMoveData(EStageNpcType::Normal, range == 0 ? 3 : range, range == 0 ? 1 : 0);
    const int sx = range == 0 ? 0 : kSide / 2 + 1;
    const int sy = range == 0 ? 0 : kSide / 2;
    fig.SetNowPos(sx, sy);
    PlainBfs plain(kSide);
    const int searchRange = range == 0 ? kSide * kSide : range;
    // Warm: the search's buffers are sized by the first search, and the figure's list of path cells by its first
    // path.
    fig.AviableRangeFind(sx, sy, searchRange, false, false);
    if (range == 0) benchmark::DoNotOptimize(fig.FindAutoMovePath(kSide - 1, kSide - 1, searchRange).data());
    Clock::duration oursT{}, plainT{};
    std::uint64_t allocs = 0;
    std::size_t reached = 0;
    int plainSteps = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::uint64_t before = bench_alloc::count();
        if (range == 0) {
            Com_StageEvtChar::Path path = fig.FindAutoMovePath(kSide - 1, kSide - 1, searchRange);
            benchmark::DoNotOptimize(path.data());
            reached = fig.Search().Result().size();
        } else {
            fig.AviableRangeFind(sx, sy, range, false, false);
        }
        allocs += bench_alloc::count() - before;
        const auto t1 = Clock::now();
        plainSteps = plain.Run(sx, sy, searchRange, kSide - 1, kSide - 1);
        benchmark::DoNotOptimize(plainSteps);
        const auto t2 = Clock::now();
        oursT += t1 - t0;
        plainT += t2 - t1;
    }
    Report(state, oursT, plainT, allocs);
    state.counters["cells"] = static_cast<double>(reached);
    state.counters["corner_steps"] = plainSteps;
    GStageAdvMgr::mInst = nullptr;
}
BENCHMARK(BM_SearchAgainstPlainWalk)->Arg(0)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// The 255 x 255 board's build beside as many plain copies of a cell-like object under one parent.
void BM_BoardBuildAgainstPlainCopies(benchmark::State& state) {
    engine::testkit::TestEngine t;
    MakeBoard(kSide);
    Com_StageMap* board = GStageAdvMgr::Inst()->mStageMap;
    engine::SceneObject* tmpl = engine::scene::createObject("tmpl");
    tmpl->addComponent<engine::ButtonMessage>();
    Clock::duration oursT{}, plainT{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        board->LoadMap();
        const auto t1 = Clock::now();
        engine::SceneObject* parent = engine::scene::createObject("plain");
        for (int i = 0; i < kSide * kSide; ++i) {
            engine::SceneObject* copy = engine::scene::instantiate(*tmpl, parent);
            copy->setName(std::to_string(i % kSide) + "_" + std::to_string(i / kSide));
        }
        const auto t2 = Clock::now();
        engine::scene::destroyImmediate(parent);
        oursT += t1 - t0;
        plainT += t2 - t1;
    }
    Report(state, oursT, plainT, 0);
    GStageAdvMgr::mInst = nullptr;
}
BENCHMARK(BM_BoardBuildAgainstPlainCopies)->Iterations(3)->Unit(benchmark::kMillisecond);

// A frame with the map shown on 5 x 5 against the same frame on 255 x 255.
void BM_ShownFrameSmallAgainstLargest(benchmark::State& state) {
    engine::testkit::TestEngine t;
    GStageAdvMgr* small = MakeBoard(5);
    small->mStageMap->Visible(true);
    t.step(3);
    Clock::duration smallT{}, largeT{};
    GStageAdvMgr* large = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        if (!large) {
            large = MakeBoard(kSide);
            large->mStageMap->Visible(false);
            t.step(3);
        }
        state.ResumeTiming();
        small->mStageMap->Visible(true);
        large->mStageMap->Visible(false);
        t.step();
        auto t0 = Clock::now();
        t.step();
        auto t1 = Clock::now();
        small->mStageMap->Visible(false);
        large->mStageMap->Visible(true);
        t.step();
        auto t2 = Clock::now();
        t.step();
        auto t3 = Clock::now();
        smallT += t1 - t0;
        largeT += t3 - t2;
    }
    Report(state, largeT, smallT, 0);
    GStageAdvMgr::mInst = nullptr;
}
BENCHMARK(BM_ShownFrameSmallAgainstLargest)->Unit(benchmark::kMillisecond);

// Targets set from three runs here where the file gave none: the board's build within 2 of the plain copies (1.34 to
// 1.41) and the largest map's frame within 1.5 of the smallest's (1.10 to 1.21).
constexpr double kBuildTarget = 2.0;
constexpr double kShownTarget = 1.5;

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithTargetLines(argc, argv, [](const bench::Run& run) -> std::string {
        const std::string name = run.benchmark_name();
        const double ratio = bench::counter(run, "ratio");
        const double allocs = bench::counter(run, "allocs/search");
        if (name.starts_with("BM_SearchAgainstPlainWalk/0"))
            return bench::format(
                "an NPC's whole-board search and path against a plain walk: ratio %.2f (target <= 3) %s; %.2f heap "
                "allocations a search and path (target 1, the returned path's own list) %s",
                ratio, bench::verdict(ratio <= 3.0), allocs, bench::verdict(allocs == 1.0));
        if (name.starts_with("BM_SearchAgainstPlainWalk/"))
            return bench::format(
                "the player's range %s search against a plain walk: ratio %.2f (target <= 3) %s; %.2f heap "
                "allocations a search (target 0) %s",
                run.run_name.args.c_str(), ratio, bench::verdict(ratio <= 3.0), allocs, bench::verdict(allocs == 0.0));
        if (name.starts_with("BM_BoardBuild"))
            return bench::format(
                "the 255 x 255 board's build against as many plain copies: ratio %.2f (target <= %g) %s", ratio,
                kBuildTarget, bench::verdict(ratio <= kBuildTarget));
        if (name.starts_with("BM_ShownFrame"))
            return bench::format("a frame with the map on 255 x 255 against 5 x 5: ratio %.2f (target <= %g) %s", ratio,
                                 kShownTarget, bench::verdict(ratio <= kShownTarget));
        return {};
    });
}
