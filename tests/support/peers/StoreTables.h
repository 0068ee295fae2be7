#pragma once

#include <cstdint>

// The store products of the sample content that the store road judges by: the client's table gets the same rows
// (support/tables/ShopSample.cpp), the road keeps this copy, so a request the client builds from its own table is
// checked against what the server sells. Ids start clear of the generated products.
namespace peers::store_tables {

struct Product {
    std::uint16_t id = 0;
    std::uint8_t type = 0;  // 1/2 prestige crystals/coins, 3/4 shop crystals/coins
    std::uint8_t pos = 0;
    std::uint8_t kind = 0;  // the reward's kind, rarity and two parameters
    std::uint8_t rarity = 0;
    std::int32_t p0 = 0;
    std::int32_t p1 = 0;
    std::uint16_t price = 0;
    std::uint16_t discount = 0;
    std::uint8_t limit = 0;
    std::uint16_t prestige = 0;
    bool timed = false;
};

inline constexpr std::uint16_t kFirstId = 40001;
// A prestige id whose quantity at every rank is 5.
inline constexpr std::uint16_t kPrestige = 40001;
// The seconds left of the timed row, as the road answers them.
inline constexpr std::uint32_t kTimedSecs = 3 * 3600;

inline constexpr Product kProducts[] = {
    // The prestige good in three rows: two for crystals, one for coins.
    {40001, 1, 1, 6, 1, 1, 5, 30, 0, 0, kPrestige},
    {40002, 1, 2, 6, 1, 2, 5, 40, 0, 0, kPrestige},
    {40003, 2, 1, 6, 1, 1, 10, 5000, 0, 0, kPrestige},
    // The item shop: coins in one step, a discounted item, a limited item and a timed one.
    {40004, 4, 1, 1, 0, 0, 5000, 100},
    {40005, 3, 1, 6, 1, 1, 3, 20, 14},
    {40006, 3, 2, 6, 2, 2, 1, 50, 0, 3},
    {40007, 3, 3, 6, 1, 3, 2, 20, 0, 0, 0, true},
};

// One exchange of the sample content, judged like a product: one coin cost, one target.
struct Exchange {
    std::uint16_t id = 0;
    std::uint8_t group = 0;
    std::uint8_t limit = 0;
    std::uint16_t last = 0, next = 0;
    std::uint32_t coins = 0;  // coins one exchange costs
    std::uint8_t kind = 0;    // the target's kind, rarity and two parameters
    std::uint8_t rarity = 0;
    std::int32_t p0 = 0;
    std::int32_t p1 = 0;
    std::uint8_t guildLv = 0;  // non-zero: a guild exchange, unlocked at that level of the guild's base
    bool timed = false;        // offered only while the road answers seconds left for it
};

// The crystals' kind, which the road pays in as free crystals.
inline constexpr std::uint8_t kMoneyKind = 2;
// Groups of their own after the generated ones (1 to 4); the gene exchange's group is the client's fixed one.
inline constexpr std::uint8_t kChainGroup = 5;
inline constexpr std::uint8_t kTimedGroup = 6;
inline constexpr std::uint8_t kGuildGroup = 7;
inline constexpr std::uint8_t kGeneGroup = 201;
// The seconds left of the timed exchange, as the road answers them.
inline constexpr std::uint32_t kExchangeSecs = 2 * 3600;

inline constexpr Exchange kExchanges[] = {
    // A chain A -> B: B comes once A's one exchange is used.
    {40101, kChainGroup, 1, 0, 40102, 100, kMoneyKind, 0, 0, 50},
    {40102, kChainGroup, 1, 40101, 0, 200, kMoneyKind, 0, 0, 120},
    // A timed group: listed only while its seconds run.
    {40111, kTimedGroup, 0, 0, 0, 300, kMoneyKind, 0, 0, 150, 0, true},
    // The guild's exchanges, at base levels 1 and 3.
    {40121, kGuildGroup, 0, 0, 0, 500, kMoneyKind, 0, 0, 200, 1},
    {40122, kGuildGroup, 0, 0, 0, 900, kMoneyKind, 0, 0, 400, 3},
    // The gene exchange: more rows than one view holds.
    {40131, kGeneGroup, 0, 0, 0, 100, kMoneyKind, 0, 0, 40},
    {40132, kGeneGroup, 0, 0, 0, 200, kMoneyKind, 0, 0, 90},
    {40133, kGeneGroup, 0, 0, 0, 400, kMoneyKind, 0, 0, 190},
    {40134, kGeneGroup, 0, 0, 0, 800, kMoneyKind, 0, 0, 400},
    {40135, kGeneGroup, 5, 0, 0, 1600, kMoneyKind, 0, 0, 850},
};

inline const Exchange* FindExchange(std::uint16_t id) {
    for (const Exchange& e : kExchanges)
        if (e.id == id) return &e;
    return nullptr;
}

inline const Product* Find(std::uint16_t id) {
    for (const Product& p : kProducts)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace peers::store_tables
