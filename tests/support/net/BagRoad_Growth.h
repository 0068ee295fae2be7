#pragma once

#include <cstdint>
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
