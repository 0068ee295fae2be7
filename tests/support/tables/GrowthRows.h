#pragma once

// The rows of the sample set that a card's growth reads: the cards, their star-up rows, the level rows and the
// experience a material gives. The game server's sample rules are made of the same rows as the client's tables.

#include "data/TBattleCharData.h"
#include "support/tables/SampleData.h"

#include <cstdint>
#include <vector>

namespace support::sample {

struct GrowthRows {
    std::vector<TBattleCharData> characters;
    std::vector<TCharExceed> exceed;
    std::vector<TCharLvData> levels;
    std::vector<TCharExpData> giveExp;
};
GrowthRows growthRows(const Scale& scale);

// Growth materials besides the generated cards: a rarity-3 experience card and a rarity-7 one. Neither sells, so a
// strengthen takes them for any card; they draw nothing from the set's generator.
inline constexpr std::uint16_t kSampleExpCard = 29901;
inline constexpr std::uint16_t kSampleRare7Material = 29902;
// The card levels the set's level table covers at least, so that a strengthen of the sample cards always has the
// next level's row.
inline constexpr int kSampleCardLevels = 100;

}  // namespace support::sample
