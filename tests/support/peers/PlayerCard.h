#pragma once

#include "support/net/WireCodec.h"

#include <cstdint>
#include <string>

namespace peers {

// Another player as the friend and guild servers hold and send one: the name, level and last login, the leader
// card's figures and the player's message, written in this order wherever a list names a player.
struct PlayerCard {
    std::uint32_t id = 0;
    std::u16string name;
    std::uint32_t lv = 1;
    std::uint32_t lastOnline = 0;  // Unix seconds
    std::uint16_t leaderId = 1;
    std::uint16_t leaderLv = 1;
    std::uint32_t leaderHp = 100;
    std::uint16_t leaderAtk = 50;
    std::uint16_t leaderDef = 50;
    std::uint8_t isOpenSkill = 0;
    std::uint16_t wpID = 0;
    std::uint8_t breakCount = 0;
    std::uint8_t critical = 5;
    std::uint16_t criticalDmg = 150;
    std::uint16_t flyDmg = 0;
    std::u16string message;
};

void PutPlayerCard(wire::Writer& w, const PlayerCard& p);

}  // namespace peers
