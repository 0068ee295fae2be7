#pragma once

#include "data/TBattleCharData.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The game server's reading of the gene unlock (5,38) and of the potential tables' requests (5,40) to (5,44) on
// the bag road, with its own codec. Gene unlock: the card and the item named by the request must be where it
// says, the card must have a gene row, and the item count and the coins must cover it. Potential tables: the
// record must be at its place with its serial, the table number 1 to 3 and open (but for an expansion); an
// unlock sets only nodes the rule allows with the points the card's level leaves, a reset costs its spent points
// in coins, an expansion its index in crystals. One that does not hold is refused with its reason; a run can also
// script refusals.
namespace peers {
class BagRoad;
}

namespace peers::potential {

struct GeneRow {
    std::uint16_t upgradeCardID = 0;
    std::uint16_t itemID = 0;
    std::uint8_t itemCount = 0;
    std::uint32_t cost = 0;
};
struct GeneRules {
    std::map<std::uint16_t, GeneRow> rows;  // by card id
    // Every unlock is answered with result 0 (the card unchanged), as a server that turns it down.
    bool refuseAll = false;
};
// The sample set's gene rows.
std::shared_ptr<const GeneRules> SampleGeneRules();

struct Place {
    std::uint8_t order = 0;
    std::uint8_t index = 0;
    std::uint16_t id = 0;
    friend bool operator==(const Place&, const Place&) = default;
};
// (5,38): card (order, index, card id), item (order, index, item id); 8 bytes.
struct GeneUnlockRequest {
    Place card;
    Place item;
    friend bool operator==(const GeneUnlockRequest&, const GeneUnlockRequest&) = default;
};
// None when cut short or overlong.
std::optional<GeneUnlockRequest> ReadGeneUnlock(std::span<const std::uint8_t> payload);

// Registers (5,38) with these rules; the last registration wins.
void AddGeneUnlock(BagRoad& road, std::shared_ptr<const GeneRules> rules);

// ---- the potential tables ----

// (5,40) to (5,44): [u8 record order, u8 record index, i32 serial, u8 table number (from 1)], then for (5,40) the
// three node words and for (5,41) the name (u16 length, UTF-16).
struct TableRequest {
    std::uint8_t order = 0;
    std::uint8_t index = 0;
    std::int32_t serial = 0;
    std::uint8_t table = 0;
    std::array<std::uint16_t, 3> words{};
    std::u16string name;
    friend bool operator==(const TableRequest&, const TableRequest&) = default;
};
// None when cut short or overlong for its message, or not one of (5,40) to (5,44).
std::optional<TableRequest> ReadTableRequest(std::uint8_t sub, std::span<const std::uint8_t> payload);

inline constexpr std::uint32_t kResetCoinsPerPoint = 50000;
inline constexpr std::uint32_t kExpandCrystalsPerIndex = 500;
// A table name holds at most this many units.
inline constexpr std::size_t kNameUnits = 8;

struct TableRules {
    // The potential groups by id, the groups of each card (the card rows' order), the points a card level gives.
    std::map<std::uint8_t, TPotentialTableData> groups;
    std::map<std::uint16_t, std::array<std::uint8_t, 3>> cardGroups;
    std::map<std::uint16_t, std::uint32_t> levelPoints;
    // Scripted refusals: the next this many requests of (5,40 + k) are answered with result 1, the record
    // unchanged. A run may set them from its own thread while the road serves.
    std::array<std::atomic<int>, 5> refuseNext{};
};
// The sample set's potential groups, cards and level rows.
std::shared_ptr<TableRules> SampleTableRules();

// The points a record's table has spent (the unlocked nodes' costs); the card's groups in their order.
std::uint32_t SpentPoints(const TableRules& rules, std::uint16_t cardId, const std::array<std::uint16_t, 3>& words);

// Registers (5,40) to (5,44) with these rules (shared by the handlers; a run may change the refusals between
// requests through the pointer it keeps); the last registration wins.
void AddPotentialTables(BagRoad& road, std::shared_ptr<TableRules> rules);

}  // namespace peers::potential
