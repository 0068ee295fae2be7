#pragma once
// The local game peer's sample bag for a new player: cards beyond the starting team (one locked, one in a search
// team, one wearing a weapon and armour, some broken), the sample tables' first weapons and armour (worn, locked,
// enhanced, decorated), item stacks, exploration items and beads; and, when asked, a character bag filled to a number
// of cards over several bag orders.

#include "support/net/LoginScript.h"
#include "support/tables/SampleData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace peers {

// Cards per bag order of a filled character bag.
inline constexpr int kSampleCardsPerOrder = 100;

inline void AddSampleBag(LoginData& d, int bagCards = 0) {
    using Pos = LoginData::BagPos;
    std::vector<LoginData::CharCard>& first =
        d.charBag.orders.empty() ? d.charBag.orders.emplace_back() : d.charBag.orders.front();
    const auto next = [&first] { return static_cast<std::uint8_t>(first.size()); };
    // Card 4 locked, card 5 in search team 1, card 6 wearing weapon 1 and armour 1.
    first.push_back({next(), 4, 9101, 35, 0, 2, 0x01, {}, {}});
    const std::uint8_t searcher = next();
    first.push_back({next(), 5, 9102, 12, 0, 5, 0x00, {}, {}});
    const std::uint8_t wearer = next();
    LoginData::CharCard dressed{next(), 6, 9103, 48, 0, 1, 0x00, {}, {}};
    dressed.equips[0] = Pos{1, 0};
    dressed.equips[1] = Pos{1, 0};
    first.push_back(dressed);
    LoginData::SearchTeam team;
    team.number = 1;
    team.members[0] = {1, searcher, 5};
    d.searchTeams.push_back(team);

    d.weaponBag.orders = {{}};
    for (std::uint8_t i = 0; i < 6; ++i) {
        LoginData::EquipCard w{
            i, static_cast<std::uint16_t>(i + 1), 9201u + i, static_cast<std::uint8_t>(i * 2), {}, 0, {}, 1};
        if (i == 0) w.wearer = Pos{1, wearer};
        if (i == 2) w.flags = 0x01;
        if (i == 3) w.abilities[0] = 37500;
        if (i == 4) w.abilities = {37500, 0, 0, 37501, 0, 0};
        d.weaponBag.orders[0].push_back(w);
    }
    d.armorBag.orders = {{}};
    for (std::uint8_t i = 0; i < 4; ++i) {
        const auto id = static_cast<std::uint16_t>(support::sample::armourId(i + 1));
        LoginData::EquipCard a{i, id, 9301u + i, i, {}, 0, {}, 0};
        if (i == 0) a.wearer = Pos{1, wearer};
        d.armorBag.orders[0].push_back(a);
    }
    d.itemBag.orders = {{}};
    // 20001 and 20002 are exploration items: one a member is picked for on the board, one used at once.
    const std::uint16_t items[] = {1, 2, 10000, 10001, 20000, 37500, 37501, 37502, 20001, 20002};
    const std::uint16_t counts[] = {3, 12, 99, 1, 5, 2, 1, 7, 3, 2};
    for (std::uint8_t i = 0; i < 10; ++i) d.itemBag.orders[0].push_back({i, items[i], 9401u + i, counts[i]});

    // A filled bag: the sample cards in turn, levels and break counts varied, so that every sort orders something.
    int total = static_cast<int>(first.size());
    for (int n = total; n < bagCards; ++n) {
        const int order = n / kSampleCardsPerOrder;
        while (static_cast<int>(d.charBag.orders.size()) <= order) d.charBag.orders.emplace_back();
        LoginData::CharCard c;
        c.index = static_cast<std::uint8_t>(n % kSampleCardsPerOrder);
        c.cardId = static_cast<std::uint16_t>(1 + n % 6);
        c.sn = 20000u + static_cast<std::uint32_t>(n);
        c.level = static_cast<std::uint16_t>(1 + n % 60);
        c.rank = static_cast<std::uint8_t>(n % 6);
        c.flags = n % 9 == 0 ? 0x01 : 0x00;
        d.charBag.orders[static_cast<std::size_t>(order)].push_back(c);
        ++total;
    }
    d.charBag.capacity = static_cast<std::uint8_t>(std::min(255, std::max<int>(d.charBag.capacity, total)));
}

}  // namespace peers
