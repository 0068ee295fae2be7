#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/BattleWire.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <string>
#include <vector>

// The game server's side of the city defence event, for a local run and the tests that play it: the player in a
// sample guild whose city (3) holds an open defence, another city (5) whose defence is over, with its own final
// board; the guilds of the cities (19,6) and their events (19,7); an event's state (19,4); a city's guild board (19,3)
// of the sample guilds and the personal board (19,5) of the player's guild-mates, whose teams (15,26) are sample
// cards; the guild's own record (18,31), so that its rows can name it (another guild is refused as unknown). Through
// the battle road it answers the battle start (19,1) and reads its end (19,2): the points the battle reports go to the
// player and the guild, an action point is spent, and reward points come every 100 points. A request that does not
// match is kept in faults() and gets no answer.
namespace peers {

class BattleRoad;

namespace defence {
struct Guild {
    std::int32_t id = 0;
    std::u16string name;
    std::uint16_t icon = 0;
    std::int32_t point = 0;
};
struct Mate {
    std::uint32_t id = 0;
    std::u16string name;
    std::int32_t nowPoint = 0;
    std::int32_t oldPoint = 0;
    std::uint16_t card = 1;
};
struct City {
    std::uint8_t index = 0;
    std::uint16_t defenceID = 0;
    std::uint8_t state = 0;   // 0: open for battle
    std::int32_t holder = 0;  // the guild named for the city (0: none)
    // A finished defence's last board, highest first; an open one's board is the guilds' running points.
    std::vector<Guild> finalBoard;
};
struct State {
    std::uint32_t playerId = 0;
    std::int32_t guildId = 0;
    std::uint16_t defenceAP = 3;
    std::uint32_t remainSecs = 86400;
    std::vector<Guild> guilds;  // the board's order: points, highest first
    std::vector<Mate> mates;    // the player among them
    std::vector<City> cities;
    std::uint32_t nextSN = 95001;
    std::uint16_t issuedDefence = 0;
    std::vector<std::vector<std::uint8_t>> defenceEnds;  // the (19,2) payloads, in order
    std::vector<std::string> faults;
};
}  // namespace defence

class DefenceRoad : public RecordingRoad<defence::State> {
public:
    using Guild = defence::Guild;
    using Mate = defence::Mate;
    using City = defence::City;
    using State = defence::State;

    // A player of that id in guild 7001 "Owls" (its icon 1), with four rival guilds and five guild-mates.
    static State Sample(std::uint32_t playerId);
    // Registers the start and the end with the battle road (before its Install) and the rest on the game peer.
    void Install(ServerPeer& game, BattleRoad& battles);

    // The replies as the server sends them, for tests that hand them to the client's handlers.
    static std::vector<std::uint8_t> Icons(const State& s);
    static std::vector<std::uint8_t> Events(const State& s);
    static std::vector<std::uint8_t> EventInfo(const State& s, std::uint16_t defenceID);
    static std::vector<std::uint8_t> GuildBoard(const State& s, std::uint8_t city);
    static std::vector<std::uint8_t> PersonBoard(const State& s);
    static std::vector<std::uint8_t> MateTeam(const State& s, std::uint32_t playerId);
    static std::vector<std::uint8_t> GuildRecord(const State& s, std::uint32_t guildId);
};

}  // namespace peers
