#pragma once
// The local game peer's growth content for a new player, after the sample bag: a card to strengthen with two
// cards of its own character to feed it (levels and a rank to gain), two cards with a star-up row (one whose
// materials are all held, one short of its second material), a rarity-3 experience card and a rarity-7 material,
// the star-up materials, and coins enough for both.

#include "support/net/LoginScript.h"
#include "support/tables/GrowthRows.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace peers {

// The cards the growth content adds, by card id (rows of the sample set).
inline constexpr std::uint16_t kGrowthMainCard = 4;
inline constexpr std::uint16_t kStarUpReadyCard = 2;  // needs items 10003 and 10004, one each: both held
inline constexpr std::uint16_t kStarUpShortCard = 3;  // needs items 10004 and 10005: 10005 not held
inline constexpr std::uint32_t kGrowthCoins = 500000;

inline void AddSampleGrowth(LoginData& d) {
    std::vector<LoginData::CharCard>& first =
        d.charBag.orders.empty() ? d.charBag.orders.emplace_back() : d.charBag.orders.front();
    const auto next = [&first] { return static_cast<std::uint8_t>(first.size()); };
    first.push_back({next(), kGrowthMainCard, 9501, 1, 0, 0, 0x00, {}, {}});
    first.push_back({next(), kGrowthMainCard, 9502, 1, 0, 0, 0x00, {}, {}});
    first.push_back({next(), kGrowthMainCard, 9503, 1, 0, 0, 0x00, {}, {}});
    first.push_back({next(), kStarUpShortCard, 9504, 10, 0, 0, 0x00, {}, {}});
    first.push_back({next(), kStarUpReadyCard, 9505, 10, 0, 0, 0x00, {}, {}});
    // Materials of other characters: a rarity-3 experience card and a rarity-7 card.
    first.push_back({next(), support::sample::kSampleExpCard, 9506, 1, 0, 0, 0x00, {}, {}});
    first.push_back({next(), support::sample::kSampleRare7Material, 9507, 1, 0, 0, 0x00, {}, {}});
    d.charBag.capacity = std::max<std::uint8_t>(d.charBag.capacity, static_cast<std::uint8_t>(first.size()));

    std::vector<LoginData::ItemCard>& items =
        d.itemBag.orders.empty() ? d.itemBag.orders.emplace_back() : d.itemBag.orders.front();
    const auto slot = static_cast<std::uint8_t>(items.size());
    items.push_back({slot, 10003, 9511, 2});
    items.push_back({static_cast<std::uint8_t>(slot + 1), 10004, 9512, 1});
    d.role.coin = kGrowthCoins;
}

}  // namespace peers
