#pragma once
// The local game peer's equipment for a new player, over the sample tables: weapons and armour of rarities 2 to 5
// at the levels where the enhance and machining pages change (0, 5, 6, 9, 10; the 9s and 10s of rarity 3 and up
// with a bead in their first socket), every sample bead; and the equipment pages' server side ruled by the same
// tables, its wallet the player's own.

#include "support/net/BagRoad_Equip.h"
#include "support/net/LoginScript.h"
#include "support/tables/SampleData.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace peers {

inline constexpr std::array<std::uint8_t, 5> kSampleEquipLevels{0, 5, 6, 9, 10};
inline constexpr std::uint8_t kSampleEquipCount = 3;  // of every bead

// Loads one table of a sample set through the client's loader into this process's tables; throws when it does
// not load. The peers read their rules so, then empty the tables.
void LoadSampleTable(const support::sample::TableFiles& tables, std::string_view name);

// The rules the server reads from the tables of a sample set. It loads them through the client's loaders into
// this process's tables and empties those after: for a server process, or a test that starts its store afresh.
equip::Rules SampleEquipmentRules(const support::sample::Scale& scale);

// Adds the pieces after the bag's own, in its first order of each bag, and the beads to the item bag.
void AddSampleEquipment(LoginData& d, const equip::Rules& rules);

// What the server's side pays from: the player's role (coins, free crystals, stones, tickets).
equip::Wallet SampleWallet(const LoginData::Role& role);

}  // namespace peers
