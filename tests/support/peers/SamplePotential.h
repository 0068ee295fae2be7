#pragma once
// The local game peer's potential content for a new player, after the growth content: the sample set's rarity-7
// card at its level cap with its potential record (three tables, the first two open, the first in use, nothing
// unlocked) and
// the items its gene unlock takes.

#include "support/net/LoginScript.h"
#include "support/tables/PotentialSample.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace peers {

inline constexpr std::uint32_t kPotentialCardSN = 9601;
// One more than the unlock takes.
inline constexpr std::uint16_t kGeneItemsHeld = support::sample::kGeneItemCount + 1;

inline void AddSamplePotential(LoginData& d) {
    const std::uint16_t cardId = support::sample::potentialCardId(support::sample::kSmall);
    if (cardId == 0) return;
    std::vector<LoginData::CharCard>& first =
        d.charBag.orders.empty() ? d.charBag.orders.emplace_back() : d.charBag.orders.front();
    const auto index = static_cast<std::uint8_t>(first.size());
    LoginData::Potential record;
    record.order = 1;
    record.index = static_cast<std::uint8_t>(d.potentials.size());
    record.playerSN = static_cast<std::int32_t>(kPotentialCardSN);
    record.cardId = cardId;
    record.card = {1, index};
    record.unlockBits = 0x01;
    record.names = {u"", u"", u""};
    d.potentials.push_back(record);
    LoginData::CharCard card{index, cardId, kPotentialCardSN, support::sample::kPotentialCardLevel, 0, 0, 0x00, {}, {}};
    card.potential = {record.order, record.index};
    first.push_back(card);
    d.charBag.capacity = std::max<std::uint8_t>(d.charBag.capacity, static_cast<std::uint8_t>(first.size()));

    std::vector<LoginData::ItemCard>& items =
        d.itemBag.orders.empty() ? d.itemBag.orders.emplace_back() : d.itemBag.orders.front();
    std::uint8_t slot = 0;
    for (const LoginData::ItemCard& i : items)
        slot = std::max<std::uint8_t>(slot, static_cast<std::uint8_t>(i.index + 1));
    items.push_back({slot, support::sample::kGeneItem, 9611, kGeneItemsHeld});
}

}  // namespace peers
