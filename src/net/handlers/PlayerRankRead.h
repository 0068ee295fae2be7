#pragma once

#include "data/TBoardData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <cstdint>
#include <string>

// The wire layouts of a ranking row. Every ranking sends the player's int id, name, ushort card and level and
// message first; what follows is the ranking's own.
namespace playerrank {

inline TPlayerRank ReadHead(PacketData& pd) {
    TPlayerRank row;
    row.playerId = pd.Get<std::int32_t>();
    row.playerName = GFunction::EscapeMarkup(pd.Get<std::u16string>());
    row.cardId = pd.Get<std::uint16_t>();
    row.playerLv = pd.Get<std::uint16_t>();
    row.playerMessage = GFunction::EscapeMarkup(pd.Get<std::u16string>());
    return row;
}

// The class ladder: then int points, ushort wins and losses, int rank.
inline TPlayerRank ReadClassRank(PacketData& pd) {
    TPlayerRank row = ReadHead(pd);
    row.playerPoint = pd.Get<std::int32_t>();
    row.winVal = pd.Get<std::uint16_t>();
    row.loseVal = pd.Get<std::uint16_t>();
    row.playerRank = pd.Get<std::int32_t>();
    return row;
}

// The frontier: then int points and int rank.
inline TPlayerRank ReadFrontierRank(PacketData& pd) {
    TPlayerRank row = ReadHead(pd);
    row.playerPoint = pd.Get<std::int32_t>();
    row.playerRank = pd.Get<std::int32_t>();
    return row;
}

// The crusade: then ushort points and the ulong time of the record; the rank is the row's place, from 1.
inline TPlayerRank ReadCrusadeRank(PacketData& pd, int place) {
    TPlayerRank row = ReadHead(pd);
    row.playerPoint = pd.Get<std::uint16_t>();
    row.recordTime = static_cast<double>(pd.Get<std::uint64_t>());
    row.playerRank = place + 1;
    return row;
}

}  // namespace playerrank
