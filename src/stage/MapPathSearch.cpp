/*
 * Owns the buffers that Run fills and looks up cells in its last result. A cell counts as reached
 * only while its stamp equals mGen, so Clear forgets a search without wiping the board.
 */
#include "stage/MapPathSearch.h"

#include <algorithm>

void MapPathSearch::Reset(std::int32_t width, std::int32_t height) {
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    const auto cells = static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight);
    mStamp.assign(cells, 0);
    mSlot.assign(cells, -1);
    mQueue.assign(cells, 0);
    mResult.clear();
    mResult.reserve(cells);
    mGen = 1;
}

void MapPathSearch::NextGeneration() {
    // After a wrap to 0 old stamps could match again, so all are wiped; 0 always means unreached.
    if (++mGen == 0) {
        std::fill(mStamp.begin(), mStamp.end(), 0u);
        mGen = 1;
    }
}

void MapPathSearch::Clear() {
    mResult.clear();
    NextGeneration();
}

const MapPathSearch::Entry* MapPathSearch::Find(std::int32_t x, std::int32_t y) const {
    return OnBoard(x, y) ? FindCell(CellOf(x, y)) : nullptr;
}

const MapPathSearch::Entry* MapPathSearch::FindCell(std::int32_t cell) const {
    if (cell < 0 || static_cast<std::size_t>(cell) >= mStamp.size()) return nullptr;
    if (mStamp[static_cast<std::size_t>(cell)] != mGen) return nullptr;
    const std::int32_t slot = mSlot[static_cast<std::size_t>(cell)];
    // The start is stamped with slot -1 and so gives null.
    return slot < 0 ? nullptr : &mResult[static_cast<std::size_t>(slot)];
}
