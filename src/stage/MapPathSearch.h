#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The breadth-first range search of the board's figures, on integer cell indexes (y * width + x). The result keeps
// the order in which cells were first reached, which decides parents and the teleport draw; every reached cell keeps
// the first parent that reached it. The buffers are sized once per board, so a search allocates nothing once warm.
class MapPathSearch {
public:
    struct Entry {
        std::int32_t cell = 0;
        std::int32_t parent = 0;
        // Steps from the start: 1 for the start's neighbours.
        std::int32_t dist = 0;
    };

    // Sizes the buffers for a board; a board of 0 cells searches nothing.
    void Reset(std::int32_t width, std::int32_t height);
    std::int32_t Width() const { return mWidth; }
    std::int32_t Height() const { return mHeight; }
    bool OnBoard(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }
    std::int32_t CellOf(std::int32_t x, std::int32_t y) const { return y * mWidth + x; }
    std::int32_t XOf(std::int32_t cell) const { return cell % mWidth; }
    std::int32_t YOf(std::int32_t cell) const { return cell / mWidth; }

    // Level by level up to range steps from (sx, sy): each cell of a level tries its neighbours left, right, up and
    // down in that order; admit(x, y) decides a cell on the board. The start is never part of the result.
    // With goal cells the search ends as soon as every one of them is reached: a reached cell's parent chain is
    // complete by then, so the paths to the goals are those of the full search. Goals off the board or on the
    // start can never be reached and do not count.
    template <class Admit>
    void Run(std::int32_t sx, std::int32_t sy, std::int32_t range, Admit&& admit,
             std::span<const std::int32_t> goals = {});

    // Forgets the last result.
    void Clear();
    const std::vector<Entry>& Result() const { return mResult; }
    // The result entry of the cell, or null.
    const Entry* Find(std::int32_t x, std::int32_t y) const;
    const Entry* FindCell(std::int32_t cell) const;

private:
    void NextGeneration();

    std::int32_t mWidth = 0;
    std::int32_t mHeight = 0;
    std::uint32_t mGen = 1;
    // Per cell: the generation in which it was reached, and its index in mResult then.
    std::vector<std::uint32_t> mStamp;
    std::vector<std::int32_t> mSlot;
    std::vector<std::int32_t> mQueue;
    std::vector<Entry> mResult;
};

template <class Admit>
void MapPathSearch::Run(std::int32_t sx, std::int32_t sy, std::int32_t range, Admit&& admit,
                        std::span<const std::int32_t> goals) {
    Clear();
    if (range <= 0 || !OnBoard(sx, sy)) return;
    const std::int32_t start = CellOf(sx, sy);
    constexpr std::size_t kMaxGoals = 4;
    std::int32_t open[kMaxGoals];
    std::size_t openCount = 0;
    for (const std::int32_t g : goals) {
        if (g < 0 || g >= mWidth * mHeight || g == start) continue;
        bool seen = false;
        for (std::size_t k = 0; k < openCount; ++k) seen = seen || open[k] == g;
        if (!seen && openCount < kMaxGoals) open[openCount++] = g;
    }
    const bool stopAtGoals = openCount > 0;
    // The start counts as reached, so no neighbour takes it back as a cell of the result.
    mStamp[static_cast<std::size_t>(start)] = mGen;
    mSlot[static_cast<std::size_t>(start)] = -1;
    std::size_t head = 0;
    std::size_t tail = 0;
    mQueue[tail++] = start;
    for (std::int32_t level = 1; head < tail; ++level) {
        const std::size_t levelEnd = tail;
        for (; head < levelEnd; ++head) {
            const std::int32_t from = mQueue[head];
            const std::int32_t x = XOf(from);
            const std::int32_t y = YOf(from);
            const std::int32_t nx[4] = {x - 1, x + 1, x, x};
            const std::int32_t ny[4] = {y, y, y - 1, y + 1};
            for (int i = 0; i < 4; ++i) {
                if (!OnBoard(nx[i], ny[i])) continue;
                const std::int32_t cell = CellOf(nx[i], ny[i]);
                if (mStamp[static_cast<std::size_t>(cell)] == mGen) continue;
                if (!admit(nx[i], ny[i])) continue;
                mStamp[static_cast<std::size_t>(cell)] = mGen;
                mSlot[static_cast<std::size_t>(cell)] = static_cast<std::int32_t>(mResult.size());
                mResult.push_back({cell, from, level});
                mQueue[tail++] = cell;
                if (!stopAtGoals) continue;
                for (std::size_t k = 0; k < openCount; ++k) {
                    if (open[k] != cell) continue;
                    open[k] = open[--openCount];
                    break;
                }
                if (openCount == 0) return;
            }
        }
        if (level >= range) break;
    }
}
