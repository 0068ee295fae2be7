#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/BattleWire.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The game server's side of the class ladder, for a local run and the tests that climb it: the class state (8,1),
// the board (8,2) of twelve sample players and the player, the three report lists (8,3), (8,14) (a ring of ten at
// index 3) and (8,25), the challengers (8,4) with teams, the rankings (8,8) of twenty rows and another player's
// attack team (15,27). Through the battle road it answers the class battle's start (8,5), checking the platform
// string, the offer and the difficulty, and its end (8,6), which moves the player's points and rank by the result;
// and the refill of the class action points, product 8 of (14,13) and (14,14), passing every other product on to
// the answer registered before it.
// A request that does not match is kept in faults() and gets no answer. One end can be scripted as refused.
namespace peers {

class BattleRoad;

namespace class_ladder {
struct Player {
    std::uint32_t id = 0;
    std::u16string name;
    std::uint16_t card = 1;
    std::uint16_t level = 1;
    std::int32_t point = 0;
    std::uint16_t wins = 0;
    std::uint16_t losses = 0;
};
struct State {
    std::uint32_t playerId = 0;
    std::u16string playerName;
    std::int32_t rank = 13;
    std::int32_t point = 1000;
    std::uint16_t plays = 12;
    std::uint16_t wins = 5;
    std::uint8_t classVal = 3;
    std::uint8_t open = 1;
    std::vector<Player> board;
    std::uint32_t matchId = 5001;
    std::uint32_t nextSN = 88001;
    std::uint32_t issuedSN = 0;
    std::uint8_t difficulty = 0;
    std::size_t enemy = 0;  // board index of the challenger fought
    std::uint16_t luckyBag = 0;
    // The class action points' refill, product 8: its crystal price and the points it fills to.
    std::uint32_t apPrice = 30;
    std::uint16_t apMax = 5;
    std::uint32_t apRefills = 0;
    // The next end is refused with result 1; or the end with this number (from 1) is.
    bool refuseNext = false;
    std::size_t refuseEnd = 0;
    std::vector<std::vector<std::uint8_t>> ends;  // the (8,6) payloads, in order
    std::vector<std::string> faults;
};
}  // namespace class_ladder

class ClassRoad : public RecordingRoad<class_ladder::State> {
public:
    using Player = class_ladder::Player;
    using State = class_ladder::State;

    // The sample ladder of a player with that id and name.
    static State Sample(std::uint32_t playerId, std::u16string playerName);
    // Registers the offer (8,4), (8,5) and (8,6) with the battle road (before its Install), so that a battle played
    // on the road alone is offered too, and the rest on the game peer.
    void Install(ServerPeer& game, BattleRoad& battles);
    // The team (15,27) and the challengers' battles show: five sample cards.
    static std::vector<battlewire::PvpMember> SampleTeam(std::uint16_t firstCard);

    static constexpr std::uint16_t kApProduct = 8;
    static constexpr std::uint16_t kPropertyClassAp = 11;
};

}  // namespace peers
