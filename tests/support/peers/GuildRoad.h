#pragma once

#include "support/net/BagRoad.h"
#include "support/net/ServerPeer.h"
#include "support/peers/PlayerCard.h"
#include "support/peers/RecordingRoad.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The game server's side of guilds, for a local run and the tests of the guild screens: guilds to find, apply to
// and found, one guild with scripted members, applicants and teams, its message, jobs and facilities. It answers
// the recommended list (18,30), the applied-to list (18,0), one guild (18,31), applying (18,33), withdrawing
// (18,1), founding (18,34), the message (18,35), applicants (18,36), accepting (18,37), refusing (18,38), leaving
// (18,39), expelling (18,40), jobs (18,41), contributions (18,43), members (18,45), disbanding (18,50), the
// application switch (18,51) and the team of a member or applicant (15,26). It pushes the player's guild id (3,0)
// 84 when it changes, a facility's level-up (18,46) and the new-applicant notice (18,48). The other players act
// through the same codec (Request): what reaches the connected player goes to it as the server would push it. A
// request that does not match the protocol is kept in faults and answered as refused, or not at all where the
// protocol has no answer; a kind named in `refusals` is answered with that result byte, whatever it asks.
namespace peers {

namespace guilds {

using Person = PlayerCard;

struct Seat {
    std::uint32_t id = 0;
    std::uint8_t rank = 0;  // 0 member, 1 master, 2 sub-master
    std::int32_t point = 0;
};

struct Guild {
    std::int32_t id = 0;
    std::u16string name;
    std::uint16_t pic = 1;
    std::uint8_t isOpenApply = 1;
    // Base, attack base, defence base, energy base: their levels and the coins each still needs.
    std::array<std::uint16_t, 4> lv{1, 1, 1, 1};
    std::array<std::int32_t, 4> need{0, 0, 0, 0};
    std::u16string message;
    std::vector<Seat> members;
    std::vector<std::uint32_t> applicants;  // in arrival order
    std::uint16_t memberLimit = 30;

    Seat* SeatOf(std::uint32_t player);
    const Seat* SeatOf(std::uint32_t player) const;
};

struct State {
    std::vector<Person> people;
    std::vector<Guild> guilds;
    std::uint32_t current = 0;  // the player of the game connection
    std::int32_t nextGuildId = 9001;
    // The coins a facility needs for the level after each level (index: the level reached); past its end a
    // facility stays at its top level.
    std::vector<std::int32_t> levelNeeds{20000, 50000, 100000, 200000};
    std::uint8_t applicationLimit = 5;
    std::uint8_t subMasterLimit = 4;
    // Seconds before the player may found a guild again (result 6 of 18,34 while above 0).
    std::int32_t createWaitSeconds = 0;
    // A player who applies, through this road's own handler, to the guild the connected player founds as soon as it
    // stands (0: nobody), so that a new master has someone to accept.
    std::uint32_t applicantOnFounding = 0;
    // Result bytes the road gives a kind (main << 8 | sub) in place of its own answer.
    std::map<std::uint16_t, std::uint8_t> refusals;
    std::vector<std::string> faults;

    Person* Find(std::uint32_t id);
    const Person* Find(std::uint32_t id) const;
    Guild* FindGuild(std::int32_t id);
    const Guild* FindGuild(std::int32_t id) const;
    // The guild the player sits in, or null.
    Guild* GuildOf(std::uint32_t player);
    const Guild* GuildOf(std::uint32_t player) const;
};

}  // namespace guilds

class GuildRoad : public RecordingRoad<guilds::State> {
public:
    using State = guilds::State;
    using Person = guilds::Person;
    using Seat = guilds::Seat;
    using Guild = guilds::Guild;
    using Replies = std::vector<ServerPeer::Reply>;
    // The answer to (18,31) for a guild this road does not hold (another road's guild); without it, result 1.
    using OtherGuild = std::function<std::vector<std::uint8_t>(std::uint32_t guildId)>;
    // The answer to (15,26) for a player this road does not show (another road's player); without it, result 1.
    using OtherTeam = std::function<std::vector<std::uint8_t>(std::uint32_t playerId)>;

    // Five guilds to find, 8001 to 8005, open but the fourth; guild 8001 "Lanterns" with six members (master
    // 200008, two sub-masters, players 200008 to 200012 of the friend road's sample among them), three applicants
    // (200014 to 200016) and the facilities at levels 1, 2, 3 and 1; the fifth guild's name carries colour
    // markup; player 200001 of the friend road's sample is in no guild. `now` dates the members' last online.
    static State Sample(std::uint32_t now);

    void Install(ServerPeer& game, OtherGuild otherGuild = {}, OtherTeam otherTeam = {});
    // Founding and contributing pay from the bag road's coins, as the game server takes them: a request the coins
    // do not cover is refused, and a paid one is answered after the new total (3,0) 5, the only way the client
    // learns it. Founding costs `createCost` coins (the guild table's price). After Install; the bag road's
    // own Install must come after this.
    void InstallPurse(BagRoad& bags, std::uint32_t createCost);
    // What a login of the player sends: a player not seen yet becomes a person with no guild; a master with
    // applicants waiting hears of them (18,48).
    Replies AfterLogin(std::uint32_t playerId, const std::u16string& name);
    static Replies AfterLogin(State& s, std::uint32_t playerId, const std::u16string& name);
    // The guild id a player's login data carries: the guild it sits in, or 0.
    std::uint32_t GuildIdOf(std::uint32_t playerId) const;

    // One request of player `from`, answered as the game server would: the replies meant for the connected player
    // (its own answers when it is `from`, else what reaches it of the other's act). The member form sends them to
    // the connected player itself.
    static Replies Request(State& s, std::uint32_t from, const wire::ClientFrame& f);
    void Request(std::uint32_t from, const wire::ClientFrame& f);

    // The records as the replies carry them, for tests that build replies themselves.
    static void PutListEntry(wire::Writer& w, const Guild& g);
    static void PutPerson(wire::Writer& w, const Person& p);

private:
    ServerPeer* game_ = nullptr;
};

}  // namespace peers
