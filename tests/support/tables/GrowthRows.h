#pragma once

// The rows of the sample set that a card's growth reads: the cards, their star-up rows, the level rows and the
// experience a material gives. The game server's sample rules are made of the same rows as the client's tables.

#include "data/TBattleCharData.h"
#include "support/tables/SampleData.h"

#include <vector>

namespace support::sample {

struct GrowthRows {
    std::vector<TBattleCharData> characters;
    std::vector<TCharExceed> exceed;
    std::vector<TCharLvData> levels;
    std::vector<TCharExpData> giveExp;
};
GrowthRows growthRows(const Scale& scale);

}  // namespace support::sample
