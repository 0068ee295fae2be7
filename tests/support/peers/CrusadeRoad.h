#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/BattleWire.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <string>
#include <vector>

// The game server's side of the crusade, for a local run and the tests that play it: the crusade state (20,0) of a
// running act 1, the boss list (20,1) of the player's own boss (none until a search) and six others (running, one
// of them over a day, one defeated that the player fought, one whose time is over), a boss's detail (20,2), the
// help question (20,3), the search (20,8), the claim (20,6), the removal (20,7) and the ranking (20,9). Through the
// battle road it answers the battle start (20,4) with a boss battle and reads its end (20,5): the boss loses what
// the battle reports, and a boss at 0 HP hands out three rewards. A request that does not match is kept in faults()
// and gets no answer.
namespace peers {

class BattleRoad;

namespace crusade {
struct Crusader {
    std::uint32_t id = 0;
    std::u16string name;
    std::uint16_t card = 1;
    std::uint16_t level = 1;
    std::uint32_t damage = 0;
};
struct Boss {
    std::uint64_t serial = 0;
    Crusader finder;
    std::uint32_t hp = 0;
    std::uint32_t maxHp = 0;
    std::uint16_t level = 1;
    std::uint32_t timeLeft = 0;
    bool asked = false;
    std::vector<Crusader> fighters;
};
struct State {
    std::uint32_t playerId = 0;
    std::u16string playerName = u"Guest";
    std::uint8_t crusadeState = 1;
    std::uint16_t act = 1;
    std::uint32_t actEnd = 0;  // Unix seconds
    std::uint16_t defeated = 0;
    std::uint16_t searchLevel = 42;
    std::vector<Boss> bosses;
    std::uint32_t rankSN = 7001;
    std::vector<Crusader> ranking;
    std::uint64_t nextSerial = 5001;
    std::uint32_t nextSN = 95001;
    std::uint64_t issuedBoss = 0;
    std::uint32_t issuedSN = 0;
    std::vector<std::vector<std::uint8_t>> battleEnds;  // the (20,5) payloads, in order
    std::vector<std::string> faults;
};
}  // namespace crusade

class CrusadeRoad : public RecordingRoad<crusade::State> {
public:
    using Crusader = crusade::Crusader;
    using Boss = crusade::Boss;
    using State = crusade::State;

    // Six bosses of other players for a player of that id, the act ending a week after actEnd's start.
    static State Sample(std::uint32_t playerId, std::uint32_t nowUnix);
    // Registers the battle's start and end with the battle road (before its Install) and the rest on the game peer.
    void Install(ServerPeer& game, BattleRoad& battles);

    // The replies as the server sends them, for tests that hand them to the client's handlers.
    static std::vector<std::uint8_t> CrusadeState(const State& s);
    static std::vector<std::uint8_t> BossList(const State& s);
    static std::vector<std::uint8_t> BossDetail(const State& s, std::uint64_t serial);
    static std::vector<std::uint8_t> Ranking(const State& s, std::uint32_t askedSN);
    // The boss battle of a boss: one wave, its first monster the boss.
    static battlewire::PveBlock BossBlock(const BattleRoad& road, const Boss& boss, std::uint32_t battleSN);
};

}  // namespace peers
