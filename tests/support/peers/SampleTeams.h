#pragma once
// New players of the battle roads: the login road's generated player with six sample cards of a level that beats
// the sample monsters.

#include "support/net/LoginRoad.h"

#include <cstdint>
#include <string>
#include <vector>

namespace peers {

// Cards 1-6 at `level` in the character bag; the first `onField` of them stand on stands 1.. of team 1, the team in
// use.
inline LoginData SixCardPlayer(const std::u16string& name, std::uint8_t onField = 6, std::uint16_t level = 20) {
    LoginData d = LoginRoad::GeneratedPlayer(name);
    d.charBag.capacity = 20;
    std::vector<LoginData::CharCard> cards;
    for (std::uint8_t i = 1; i <= 6; ++i) {
        LoginData::CharCard c;
        c.index = i;
        c.cardId = i;
        c.sn = 500u + i;
        c.level = level;
        cards.push_back(c);
    }
    d.charBag.orders = {cards};
    d.teams = {};
    d.teams[0].leaderSlot = 1;
    for (std::uint8_t s = 0; s < onField && s < 6; ++s)
        d.teams[0].members[s] = {1, static_cast<std::uint8_t>(s + 1), static_cast<std::uint16_t>(s + 1)};
    return d;
}

}  // namespace peers
