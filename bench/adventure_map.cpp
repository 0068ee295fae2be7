// The adventure board on the largest map its file allows (255 x 255, a fifth of the cells obstacles): an NPC's
// whole-board search and path, and the player's range 1 and 6, each beside a plain breadth-first walk of the same
// grid (integer distances, a ring queue) in the same run, reported as `ratio` (target: at most 3) with the heap
// allocations per search once warm (`allocs/search`, target 0 for the search itself); the board's build beside as
// many plain object copies; and a frame with the map shown on 5 x 5 and on 255 x 255 (`ratio` near 1).
#include "AllocationCount.h"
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
constexpr int kSide = 255;

// A fifth of the cells, scattered by a hash (lines of obstacles would wall the corners off), the corners kept free.
bool IsObstacle(int x, int y) {
    if (x + y < 4 || x + y > 2 * (kSide - 1) - 4) return false;
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h % 5 == 0;
}

std::vector<std::string> Rows(int side) {
    std::vector<std::string> rows(static_cast<std::size_t>(side), std::string(static_cast<std::size_t>(side), '.'));
    if (side == kSide)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (IsObstacle(x, y)) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
    return rows;
}

GStageAdvMgr* MakeBoard(int side) { return support::stagemap::MakeBareBoard(Rows(side), {{0, 0}}); }

// The plain walk: obstacles as bytes, distances as ints, a ring queue; the figure's rule for a Normal NPC.
struct PlainBfs {
    int side;
    std::vector<std::uint8_t> obs;
    std::vector<std::int32_t> dist;
    std::vector<std::int32_t> parent;
    std::vector<std::int32_t> ring;
    std::vector<std::int32_t> touched;

    explicit PlainBfs(int s)
        : side(s), obs(static_cast<std::size_t>(s * s)), dist(obs.size(), -1), parent(obs.size()), ring(obs.size()) {
        touched.reserve(obs.size());
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) obs[static_cast<std::size_t>(y * s + x)] = s == kSide && IsObstacle(x, y);
    }
    int Run(int sx, int sy, int range, int tx, int ty) {
        // Only the cells the last walk reached are reset, so a short walk costs what it visits.
        for (int c : touched) dist[static_cast<std::size_t>(c)] = -1;
        touched.clear();
        std::size_t head = 0, tail = 0;
        const int n = side * side;
        const int start = sy * side + sx;
        dist[static_cast<std::size_t>(start)] = 0;
        touched.push_back(start);
        ring[tail++ % static_cast<std::size_t>(n)] = start;
        while (head != tail) {
            const int c = ring[head++ % static_cast<std::size_t>(n)];
            const int d = dist[static_cast<std::size_t>(c)];
            if (d >= range) continue;
            const int x = c % side, y = c / side;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int i = 0; i < 4; ++i) {
                if (nx[i] < 0 || ny[i] < 0 || nx[i] >= side || ny[i] >= side) continue;
                const int k = ny[i] * side + nx[i];
                if (dist[static_cast<std::size_t>(k)] >= 0 || obs[static_cast<std::size_t>(k)]) continue;
                dist[static_cast<std::size_t>(k)] = d + 1;
                touched.push_back(k);
                parent[static_cast<std::size_t>(k)] = c;
                ring[tail++ % static_cast<std::size_t>(n)] = k;
            }
        }
        // The path back from the target, as the figure's path is.
        int steps = 0;
        for (int c = ty * side + tx; dist[static_cast<std::size_t>(c)] > 0; c = parent[static_cast<std::size_t>(c)])
            ++steps;
        return steps;
    }
};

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
    // Warm: the search's buffers are sized by the first search.
    fig.AviableRangeFind(sx, sy, searchRange, false, false);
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

}  // namespace

BENCHMARK_MAIN();
