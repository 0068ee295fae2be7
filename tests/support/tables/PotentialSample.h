#pragma once

// The sample set's potential card: a rarity-7 card of the last sample character with three potential tables of its
// own (first-layer nodes open from the start, later ones behind them), its gene unlock into a rarity-8 card of the
// same character, and the level row that gives its level its potential points. Added only where the set leaves
// room for three more potential groups (the small set; the full set's groups already reach 255).

#include "data/TBattleCharData.h"
#include "support/tables/SampleData.h"

#include <cstdint>
#include <vector>

namespace support::sample {

// The three potential groups the card's tables use; none when the set has no room for them.
std::vector<std::uint8_t> potentialCardGroups(const Scale& scale);
bool hasPotentialCards(const Scale& scale);
// The rarity-7 card and the card its gene unlock makes; 0 when the set has none.
std::uint16_t potentialCardId(const Scale& scale);
std::uint16_t geneUpgradeCardId(const Scale& scale);
// The card's level in the generated player's bag: the cap of its rarity, which its gene unlock asks for.
inline constexpr std::uint16_t kPotentialCardLevel = 120;
inline constexpr std::uint16_t kGeneItem = 10002;
inline constexpr std::uint8_t kGeneItemCount = 2;
inline constexpr std::int32_t kGeneCost = 30000;

// Appends the two cards to the character rows (after the set's own).
void addPotentialCards(std::vector<TBattleCharData>& chars, const Scale& scale);
// The gene unlock rows of the set: one per card but the last for the first few cards, then the potential card's.
std::vector<TGeneUnlockData> geneRows(const Scale& scale);
// Appends the potential card's level row.
void addPotentialLevel(std::vector<TCharLvData>& levels, const Scale& scale);
// Appends the card's three potential groups.
void addPotentialGroups(std::vector<std::vector<TPotentialTableData>>& blocks, const Scale& scale);

}  // namespace support::sample
