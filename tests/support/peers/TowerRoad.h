#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/BattleWire.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The game server's side of the challenge tower and the infinity tower, for a local run and the tests that climb
// them: the tower data (17,1) with its floor and star bits and the tower ranking (17,4) of twelve players and the
// player; the infinity event (16,24), the friends' floors (16,28) (seven friends on floor 2 and one higher), the
// two infinity rankings (16,29) friends and (16,30) top, and a friend's full team (15,28). Through the battle road
// it answers the starts (17,2) and (16,25) and reads their ends (17,3) and (16,26); a tower floor takes one tower
// energy and a new infinity floor its action points first, each told by (3,0) before the start is accepted: a won
// tower floor raises the
// floor cleared, and each condition the battle reports met earns its star; the used-items report (120,23) that
// follows an end is taken. A request that does not match is kept
// in faults() and gets no answer.
namespace peers {

class BattleRoad;

namespace towers {
struct Player {
    std::uint32_t id = 0;
    std::u16string name;
    std::uint16_t card = 1;
    std::uint16_t level = 1;
    std::uint16_t stars = 0;
    std::uint16_t floor = 0;
    std::uint32_t time = 0;
};
struct State {
    std::uint32_t playerId = 0;
    std::uint8_t towerFloor = 0;
    // The tower energy: each floor entered costs one, told by (3,0) property 33 before the start is accepted; a
    // start without any is refused.
    std::uint8_t towerEnergy = 0;
    std::vector<std::uint8_t> starFlags = std::vector<std::uint8_t>(75, 0);
    std::uint32_t towerRankSN = 4001;
    std::uint8_t infinityOpen = 0;  // 0: open
    std::uint16_t infinityAct = 3;
    std::uint16_t infinityFloor = 0;
    // The player's action points, which a new infinity floor costs (its sanctuary row's cost, floor n at n - 1;
    // a floor past the list costs nothing); a floor already reached is free.
    std::uint16_t actionPoints = 0;
    std::vector<std::uint8_t> floorCosts;
    std::uint32_t top100SN = 5001;
    std::vector<Player> players;  // rankings and friends
    std::uint32_t nextSN = 93001;
    std::uint32_t issuedSN = 0;
    std::uint16_t issuedFloor = 0;
    std::vector<std::vector<std::uint8_t>> towerEnds;  // the (17,3) payloads, in order
    std::vector<std::string> faults;
};
}  // namespace towers

class TowerRoad : public RecordingRoad<towers::State> {
public:
    using Player = towers::Player;
    using State = towers::State;

    // Twelve sample players for a player of that id, the login's action points and tower energy, and the sample
    // floors' costs.
    static State Sample(std::uint32_t playerId);
    // Registers the starts and ends with the battle road (before its Install) and the rest on the game peer.
    void Install(ServerPeer& game, BattleRoad& battles);

    // The replies as the server sends them, for tests that hand them to the client's handlers.
    static std::vector<std::uint8_t> TowerData(const State& s);
    static std::vector<std::uint8_t> TowerRank(const State& s, std::uint32_t askedSN);
    static std::vector<std::uint8_t> FriendFloors(const State& s);
    static std::vector<std::uint8_t> FriendRank(const State& s);
    static std::vector<std::uint8_t> Top100(const State& s, std::uint32_t askedSN);
};

}  // namespace peers
