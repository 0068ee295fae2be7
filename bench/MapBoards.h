#pragma once

// The 255 x 255 board the map benchmarks search, and the plain breadth-first walk they measure the searches against.

#include "stage/GStageAdvMgr.h"
#include "support/stage/StageMapBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench::map_boards {

constexpr int kSide = 255;

// A fifth of the cells, scattered by a hash (lines of obstacles would wall the corners off), the corners kept free.
inline bool IsObstacle(int x, int y) {
    if (x + y < 4 || x + y > 2 * (kSide - 1) - 4) return false;
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h % 5 == 0;
}

inline std::vector<std::string> Rows(int side) {
    std::vector<std::string> rows(static_cast<std::size_t>(side), std::string(static_cast<std::size_t>(side), '.'));
    if (side == kSide)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (IsObstacle(x, y)) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
    return rows;
}

inline GStageAdvMgr* MakeBoard(int side) { return support::stagemap::MakeBareBoard(Rows(side), {{0, 0}}); }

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
    // stopAtTarget ends the walk once the target is reached, as a search that only wants the path to it may.
    int Run(int sx, int sy, int range, int tx, int ty, bool stopAtTarget = false) {
        // Only the cells the last walk reached are reset, so a short walk costs what it visits.
        for (int c : touched) dist[static_cast<std::size_t>(c)] = -1;
        touched.clear();
        std::size_t head = 0, tail = 0;
        const int n = side * side;
        const int start = sy * side + sx;
        const int target = ty * side + tx;
        bool reached = false;
        dist[static_cast<std::size_t>(start)] = 0;
        touched.push_back(start);
        ring[tail++ % static_cast<std::size_t>(n)] = start;
        while (head != tail && !reached) {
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
                if (stopAtTarget && k == target) {
                    reached = true;
                    break;
                }
            }
        }
        // The path back from the target, as the figure's path is.
        int steps = 0;
        for (int c = ty * side + tx; dist[static_cast<std::size_t>(c)] > 0; c = parent[static_cast<std::size_t>(c)])
            ++steps;
        return steps;
    }
};

}  // namespace bench::map_boards
