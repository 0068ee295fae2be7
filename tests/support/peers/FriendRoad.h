#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/PlayerCard.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <string>
#include <vector>

// The game server's side of friends, for a local run and the tests of the friend screens: accounts and the sample
// players, friendships, friend requests and invitation codes. It answers the connected player's searches (15,7),
// requests (15,3), agreements (15,4), removals (15,5), request list (15,8), refusals (15,12), helper candidates
// (15,13), helper card (15,25), leader card (15,2), invitation page (2,6) and code (2,11), and sends the friend list
// (15,6) and the unread request count (3,0) 44 after every login. A helper card asked for a player it does not hold
// is the battle road's NPC. The other players act through the same requests
// and codec (Request): what reaches the connected player goes to it as the server would push it. A request that
// does not match the protocol is kept in faults and answered as refused, or not at all where the protocol has no
// answer.
namespace peers {

namespace friends {

struct Player : PlayerCard {
    std::u16string inviteCode;

    struct Friend {
        std::uint32_t id = 0;
        std::uint8_t idx = 0;  // the friend's index as this player's client knows it
    };
    std::vector<Friend> friends;          // in the order they became friends
    std::vector<std::uint32_t> requests;  // the players asking this one, in arrival order
    std::vector<std::uint32_t> listed;    // the requests as this player's last request list (15,8) numbered them
    std::uint8_t unread = 0;              // requests arrived since the last request list
    std::uint8_t invited = 0;             // players who entered this player's code
    std::uint8_t invitedLv20 = 0;         // of them, those at level 20 and up
    bool enteredCode = false;
    bool agreesAtOnce = false;  // a request to this player is agreed as it arrives
    bool logged = false;        // an account that has logged in (not a sample player)

    bool IsFriend(std::uint32_t other) const;
};

struct State {
    std::vector<Player> players;
    std::uint32_t current = 0;  // the player of the game connection
    std::uint8_t friendLimit = 35;
    std::uint8_t requestLimit = 100;
    // What the other players do on their own, each 0 when none does it.
    std::vector<std::uint32_t> firstFriends;  // friends of every new account
    std::uint32_t asksNewcomers = 0;          // asks every new account at its first login
    std::uint32_t asksAfterAgreeing = 0;      // asks the player whose request an agreeing player just agreed
    std::uint32_t entersCode = 0;             // enters the player's code when it first opens its invitation page
    std::vector<std::string> faults;

    Player* Find(std::uint32_t id);
    const Player* Find(std::uint32_t id) const;
    Player* FindCode(const std::u16string& code);
};

}  // namespace friends

class FriendRoad : public RecordingRoad<friends::State> {
public:
    using State = friends::State;
    using Player = friends::Player;
    using Replies = std::vector<ServerPeer::Reply>;

    // Twelve sample players 200001 to 200012, last online from `now` back; 200001 agrees to any request, 200002 to
    // 200004 are friends of every new account, 200005 asks it at its first login, 200006 asks once 200001 agreed,
    // and 200007 enters its code at its first invitation page.
    static State Sample(std::uint32_t now);

    void Install(ServerPeer& game);
    // What a login of the account's player sends after the player data; a player not seen yet becomes an account
    // with the sample's first friends and request.
    Replies AfterLogin(std::uint32_t playerId, const std::u16string& name);
    static Replies AfterLogin(State& s, std::uint32_t playerId, const std::u16string& name);

    // One request of player `from`, answered as the game server would: the replies meant for the connected player
    // (its own answers when it is `from`, else what reaches it of the other's act). The member form sends them to
    // the connected player itself.
    static Replies Request(State& s, std::uint32_t from, const wire::ClientFrame& f);
    void Request(std::uint32_t from, const wire::ClientFrame& f);

    // One friend entry of the friend messages.
    static void PutEntry(wire::Writer& w, const Player& p);
    // The code a player's invitation page shows.
    static std::u16string CodeOf(std::uint32_t playerId);

private:
    ServerPeer* game_ = nullptr;
};

}  // namespace peers
