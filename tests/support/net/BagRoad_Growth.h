#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The game server's reading of the three growth requests of the bag road, with its own codec: the success-up
// question (5,19), the strengthen (5,20) and the star-up (5,21). Each request is checked against the peer's model
// of the player's bag; one that does not hold is refused with its reason (and a log line), never taken in part.
namespace peers::growth {

// A card or an item where the bag keeps it: page (order) and slot (index), as the wire names them.
struct BagCard {
    std::uint8_t order = 0;
    std::uint8_t index = 0;
    std::uint16_t cardId = 0;
};
struct BagItem {
    std::uint8_t order = 0;
    std::uint8_t index = 0;
    std::uint16_t itemId = 0;
    std::uint32_t count = 0;
};

struct BagModel {
    std::vector<BagCard> cards;
    std::vector<BagItem> items;
    std::uint32_t coins = 0;

    const BagCard* Card(std::uint8_t order, std::uint8_t index) const;
    const BagItem* Item(std::uint8_t order, std::uint8_t index) const;
};

// One material a star-up needs, in its row's slot order (an empty slot has item id 0 and is not sent).
struct ExceedNeed {
    std::uint16_t itemId = 0;
    std::uint32_t count = 0;
};

struct StrengthenRequest {
    BagCard main;
    std::vector<BagCard> materials;
};
struct StarUpRequest {
    BagCard card;
    std::vector<BagItem> items;
};

template <class T>
struct Read {
    std::optional<T> request;
    std::string refused;  // why, when request is empty
};

// The most materials one strengthen takes.
inline constexpr std::size_t kMaxMaterials = 99;

// (5,19) carries nothing.
Read<bool> ReadSuccessUp(std::span<const std::uint8_t> payload);
// (5,20): main card (order, index, card id), n, then n materials (order, index, card id). `cost` is the coins the
// peer's own rules ask for this strengthen.
Read<StrengthenRequest> ReadStrengthen(std::span<const std::uint8_t> payload, const BagModel& bag, std::uint32_t cost);
// (5,21): the card (order, index, card id), n, then n items (order, index, item id), counts not sent: each item
// must be the next material of the card's star-up row and owned in its count.
Read<StarUpRequest> ReadStarUp(std::span<const std::uint8_t> payload, const BagModel& bag,
                               const std::vector<ExceedNeed>& needs, std::uint32_t cost);

}  // namespace peers::growth

namespace peers {
class BagRoad;
}

namespace peers::growth {

// The server's own growth rules over the rows it shares with the client's tables. Rows it does not hold count as
// the client's tables do: no experience row gives no experience, no level row ends the climb.
struct CardRow {
    std::uint8_t occuType = 0;
    std::uint16_t giveExpID = 0;
    std::uint8_t rareVal = 0;
    std::uint16_t npcID = 0;
    std::uint16_t picID = 0;
    std::uint8_t modelIdx = 0;
};
struct LevelRow {
    std::uint32_t exp = 1;    // to the next level
    std::uint32_t money = 0;  // per material
};
struct ExceedRow {
    std::uint16_t afterID = 0;
    std::vector<ExceedNeed> needs;  // in slot order
    std::uint32_t cost = 0;
};
struct Rules {
    std::map<std::uint16_t, CardRow> cards;
    std::map<std::uint16_t, LevelRow> levels;
    std::map<std::uint16_t, std::uint32_t> giveExp;    // by giveExpID
    std::map<std::uint16_t, std::uint8_t> originRare;  // by npc
    std::map<std::uint16_t, ExceedRow> exceed;         // by card id
    // The level cap by rarity from 1; a rarity outside takes the first.
    std::vector<std::int32_t> levelMax{50, 60, 70, 80, 100, 100, 120, 140, 160, 180, 200};
    // The answer kind of a strengthen: 1 success, 2 great success.
    std::uint8_t successKind = 1;
    // Whether the success-up event runs (the answer of (5,19)).
    bool successUp = false;
};

// A strengthen as the server works it out: experience, the level and experience after it, the ranks gained.
struct Outcome {
    std::int32_t exp = 0;
    std::uint16_t level = 0;
    std::uint32_t levelExp = 0;
    std::uint8_t rank = 0;
};
struct CardState {
    std::uint16_t cardId = 0;
    std::uint16_t level = 0;
    std::uint32_t exp = 0;
    std::uint8_t rank = 0;
};
std::int32_t ExpOf(const Rules& rules, const CardState& main, const CardState& eat);
Outcome Strengthen(const Rules& rules, const CardState& main, const std::vector<CardState>& eaten);
std::uint32_t StrengthenCost(const Rules& rules, const CardState& main, std::size_t materials);

// The rules the bag road starts with: the sample set's card, level, experience and star-up rows, the rows the
// client reads from its sample tables. The first forms of the collection (the rank-giving cards' origin) are not
// among them: no card of the sample bag needs them.
std::shared_ptr<const Rules> SampleRules();

// Registers (5,19), (5,20) and (5,21) with these rules; the last registration wins.
void AddGrowth(BagRoad& road, std::shared_ptr<const Rules> rules);

}  // namespace peers::growth
