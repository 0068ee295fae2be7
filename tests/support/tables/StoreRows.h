#pragma once

// Rows put straight into the store, for tests of the code that reads them rather than of the loaders.

#include "data/GData.h"
#include "data/TBattleCharData.h"

#include <cstdint>

namespace support::rows {

// Character 5 (picture 205, model 2, profession 3, rarity 4), the card most view tests show.
inline void PutCardFive() {
    TBattleCharData row;
    row.charID = 5;
    row.picID = 205;
    row.modelIdx = 2;
    row.occuType = 3;
    row.rareVal = 4;
    GData::mBattleCharDic.emplace(std::uint16_t{5}, row);
}

}  // namespace support::rows
