// An NPC turn on the largest board (255 x 255, a fifth of the cells obstacles) with 30 monsters chasing the player:
// each monster's listing (its whole-board search, path and walk steps) beside as many plain breadth-first walks
// of the same grid in the same run (`ratio`), and the longest single monster's listing, which is one frame of the
// turn, against the 22.2 ms frame budget (`frame_share`, the share of the budget it takes).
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
    Clock::duration oursT{}, plainT{}, longest{};
    std::size_t steps = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMonsters; ++i) {
            const auto t0 = Clock::now();
            mgr->mNowNpcIdx = i;
            mgr->ClearProcEvtList();
            mgr->ProcNpcAutoMove(mgr->mPlayer->NowPos(), *mgr->mEvtNpcList[static_cast<std::size_t>(i)]);
            steps = mgr->mProcEvtList.size();
            const auto t1 = Clock::now();
            benchmark::DoNotOptimize(plain.Run(at[static_cast<std::size_t>(i)].first,
                                               at[static_cast<std::size_t>(i)].second, kSide * kSide, 0, 0));
            const auto t2 = Clock::now();
            oursT += t1 - t0;
            plainT += t2 - t1;
            longest = std::max(longest, t1 - t0);
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(oursT).count() / n;
    state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(plainT).count() / n;
    state.counters["ratio"] =
        std::chrono::duration<double>(oursT).count() / std::chrono::duration<double>(plainT).count();
    const double longestMs = std::chrono::duration<double, std::milli>(longest).count();
    state.counters["longest_ms"] = longestMs;
    state.counters["frame_share"] = longestMs / kFrameBudgetMs;
    state.counters["last_steps"] = static_cast<double>(steps);
    GStageAdvMgr::mInst = nullptr;
}
BENCHMARK(BM_NpcTurnAgainstPlainWalks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
