#pragma once

#include "support/net/LoginRoad.h"
#include "support/net/LoginScript.h"
#include "support/net/ServerPeer.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The game server's side of the team formation, per account: the teams (5,1), stored and answered in the layout
// they came in; the main team (5,15), the attack and defence teams with the defence AI (8,7) and the refuge team
// (16,27), each answered with result 0; on the second server the team in use (120,28), answered the same way.
// What an account stored comes back in its player data at its next login. Requests are read with the road's own
// codec, as the protocol lays them out; one that does not read whole, or names no team, is refused (result 1, or
// a (5,1) of no teams) and changes nothing.
namespace peers {

namespace teamwire {

// One team of a (5,1) request or reply: its number from 1, the friend and leader slots from 1 (0: none), and the
// slot entries of slots 0 to 9, of which the friend's is not on the wire.
struct TeamBlock {
    std::uint8_t number = 0;
    LoginData::Team team;
};

// The teams of a (5,1) payload; none when it is cut short, overlong or names a team or slot outside 1 to 5 or 0 to
// 10 (the leader 1 to 10).
std::optional<std::vector<TeamBlock>> readTeams(std::span<const std::uint8_t> payload);
std::vector<std::uint8_t> writeTeams(const std::vector<TeamBlock>& teams);

// The (8,7) request: the attack and defence teams from 1, the six AI types and the rush flag.
struct ClassTeams {
    std::uint8_t atkTeam = 0;
    std::uint8_t defTeam = 0;
    std::array<std::uint8_t, 6> defAi{};
    std::uint8_t defRush = 0;
    bool operator==(const ClassTeams&) const = default;
};
std::optional<ClassTeams> readClassTeams(std::span<const std::uint8_t> payload);

// A one-byte team number from 1 ((5,15), (16,27), (120,28)).
std::optional<std::uint8_t> readTeamNumber(std::span<const std::uint8_t> payload);

}  // namespace teamwire

class TeamRoad {
public:
    // What one account has stored; the numbers as the wire carries them (team + 1).
    struct Stored {
        std::array<std::optional<LoginData::Team>, 5> teams{};
        std::optional<std::uint8_t> mainTeam;
        std::optional<teamwire::ClassTeams> classTeams;
        std::optional<std::uint8_t> refugeTeam;
        std::optional<std::uint8_t> teamUse;
    };

    // Installs the answers on the game and second peers and puts the stored choices into the login road's player
    // data; all three must outlive the road's use.
    void Install(ServerPeer& game, ServerPeer& second, LoginRoad& login);

    // The handlers for an account, also for tests that build the frames themselves.
    std::vector<ServerPeer::Reply> OnTeams(const std::u16string& account, const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnMainTeam(const std::u16string& account, const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnClassTeams(const std::u16string& account, const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnRefugeTeam(const std::u16string& account, const wire::ClientFrame& frame);
    std::vector<ServerPeer::Reply> OnTeamUse(const std::u16string& account, const wire::ClientFrame& frame);

    // Puts what the account stored into its player data.
    void Apply(const std::u16string& account, LoginData& data) const;
    Stored Of(const std::u16string& account) const;
    // The (5,1) requests taken, also those refused.
    int TeamRequests() const;
    // While set, team changes (5,1) are refused as the server refuses them: a reply of no teams, nothing stored.
    void RefuseTeams(bool refuse);

private:
    // A one-byte team number stored in `field` and answered under the request's numbers.
    std::vector<ServerPeer::Reply> OnNumber(const std::u16string& account, const wire::ClientFrame& frame,
                                            std::optional<std::uint8_t> Stored::*field);

    mutable std::mutex mutex_;
    std::map<std::u16string, Stored> stored_;
    int teamRequests_ = 0;
    bool refuseTeams_ = false;
};

}  // namespace peers
