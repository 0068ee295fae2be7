#pragma once

#include "support/net/BagRoad.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

// The game server's side of the equipment pages, read with the road's own codec: the battle items (5,3), an
// enhance step (5,22), a decoration (5,24) and its keep-or-reject (5,27), a weapon reorder (5,26). Each request is
// checked against the account's bags and the server's own rules (prices from its own tables, never the client's
// figure); one that does not hold is refused with its reason and a refused check, so a run whose client sent a
// request the server would not take fails. Outcomes that the server decides (an enhance's rise, no change or fall,
// an empty battle-item answer) are scripted; rolls and new attack orders come from a seeded generator.
namespace peers::equip {

// A piece as the requests name it: its bag kind (2 weapon, 3 armour), place and id.
struct PieceAt {
    std::uint8_t kind = 0;
    LoginData::BagPos at{};
    std::uint16_t id = 0;
    friend bool operator==(const PieceAt&, const PieceAt&) = default;
};

// One slot of (5,3): slot 1..6, the item's place and id and the count; an empty slot is four zeros.
struct BattleItemSlot {
    std::uint8_t slot = 0;
    LoginData::BagPos at{};
    std::uint16_t id = 0;
    std::uint8_t count = 0;
    bool empty() const { return id == 0; }
    friend bool operator==(const BattleItemSlot&, const BattleItemSlot&) = default;
};
struct EnhanceStep {
    PieceAt piece;
    std::uint8_t level = 0;  // the level asked for: the held one + 1
    std::uint32_t price = 0;
    std::uint8_t bless = 0;
    friend bool operator==(const EnhanceStep&, const EnhanceStep&) = default;
};
struct Decoration {
    PieceAt piece;
    LoginData::BagPos beadAt{};
    std::uint16_t beadId = 0;
    std::uint8_t slot = 0;  // 1 or 2
    std::uint32_t price = 0;
    friend bool operator==(const Decoration&, const Decoration&) = default;
};
struct Reorder {
    LoginData::BagPos at{};
    std::uint16_t id = 0;
    std::uint8_t costType = 0;  // 1 crystals, 2 ticket
    friend bool operator==(const Reorder&, const Reorder&) = default;
};

// The byte layouts alone (lengths exact); none when cut short or overlong.
std::optional<std::vector<BattleItemSlot>> readBattleItems(std::span<const std::uint8_t> payload);
std::optional<EnhanceStep> readEnhance(std::span<const std::uint8_t> payload);
std::optional<Decoration> readDecoration(std::span<const std::uint8_t> payload);
std::optional<std::uint8_t> readDecorationConfirm(std::span<const std::uint8_t> payload);
std::optional<Reorder> readReorder(std::span<const std::uint8_t> payload);

// What the server knows of the tables and of the player besides the bags.
struct Rules {
    // Coins of an enhance step by rarity × 10 − 10 + held level.
    std::vector<std::uint32_t> enhancePrice;
    // Coins of a decoration by the piece's rarity.
    std::vector<std::uint32_t> decorationPrice;
    struct Piece {
        std::uint8_t rarity = 0;
        std::uint8_t setKind = 0;  // a weapon's profession, an armour's kind
    };
    std::map<std::uint16_t, Piece> weapons;
    std::map<std::uint16_t, Piece> armor;
    struct Bead {
        std::uint16_t setKind = 0;              // fit mask
        std::array<std::uint16_t, 3> group0{};  // effect id (0 none), minimum, maximum
        std::array<std::uint16_t, 3> group1{};
    };
    std::map<std::uint16_t, Bead> beads;
    // The most of an item a battle slot takes; an item not listed takes any count.
    std::map<std::uint16_t, std::uint8_t> takeMax;
    std::uint32_t reorderCrystals = 50;
};
struct Wallet {
    std::uint32_t coins = 0;
    std::uint32_t crystals = 0;  // the free ones, property 6
    std::array<std::uint32_t, 3> stones{};
    std::uint32_t blessTickets = 0;
    std::uint32_t reorderTickets = 0;
};

struct State {
    Rules rules;
    Wallet wallet;
    // The next enhance outcomes: +1 a rise, 0 no change, -1 a fall; a rise when none is left.
    std::deque<int> enhanceOutcomes;
    // Answer the next (5,3) with no records.
    bool emptyBattleItems = false;
    std::mt19937 random{20261229u};
    // A roll for an occupied socket, waiting for (5,27).
    std::optional<std::pair<Decoration, std::array<std::uint16_t, 2>>> pending;
    // The battle items as the server last took them.
    std::array<BattleItemSlot, 6> battleItems{};
};

// The stone of a rarity: 3 → 0, 4 → 1, 5 and 6 → 2, else 0.
std::size_t StoneOf(std::uint8_t rarity);
// The socket rule of the enhance page: slot 1 from rarity 3 at level 6, slot 2 from rarity 4 at level 10.
bool SocketOpen(std::uint8_t rarity, std::uint8_t level, std::uint8_t slot);

// Registers the five messages on the road, all answered from `state` (which the caller keeps to script and read).
void AddEquipment(BagRoad& road, std::shared_ptr<State> state);

}  // namespace peers::equip
