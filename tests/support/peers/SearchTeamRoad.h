#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The game server's side of the search teams and of the mode menu's state requests that no other road answers,
// for a local run and the tests that send teams out: the team states (8,11), the start, stop, quick finish and
// collect of (8,10) with every result the client reads (0 started or stopped, 1 refused, 2 finished early, 3
// collected, 4 the clock set again), the frontier's period (16,23), and the event stage list (16,0), closed. A start
// draws one event every 30 minutes of its duration from the map's first event group; time on a search runs on this
// road's steady clock from the login's server time. A request that does not match is kept in faults() and gets no
// answer.
namespace peers {

namespace searchteam {
struct Member {
    std::uint8_t order = 0;
    std::uint8_t index = 0;
    std::uint16_t card = 0;
};
struct Team {
    std::uint8_t map = 0;
    std::uint8_t hours = 0;
    std::int32_t start = 0;  // Unix seconds on the server's UTC+8 calendar; 0 while idle
    std::array<Member, 5> members{};
    std::uint16_t group = 0;
    std::vector<std::uint16_t> events;
};
struct State {
    std::uint32_t serverTime = 1700003600;  // the login's server time (UTC), where this road's clock starts
    std::array<Team, 5> teams{};
    // The event ids a start draws, in turn; each map's group is map x 100.
    std::vector<std::uint16_t> eventIds{1};
    // The level and experience the members have after a finished search.
    std::uint16_t growthLevel = 12;
    std::uint32_t growthExp = 40;
    // Answers given to the next (8,10) requests in place of the usual one (1 refused, 4 clock).
    std::deque<std::uint8_t> forcedResults;
    // Seconds added to this road's clock (a test moves a search on).
    std::int64_t skipSecs = 0;
    std::vector<std::string> faults;
};
}  // namespace searchteam

class SearchTeamRoad : public RecordingRoad<searchteam::State> {
public:
    using Member = searchteam::Member;
    using Team = searchteam::Team;
    using State = searchteam::State;

    void Install(ServerPeer& game);
    // For a test server without the tower road: the infinity tower's state (16,24) answered closed, and the
    // frontier's period (16,23), which the mode menu asks when it opens.
    static void AnswerModeStates(ServerPeer& game);

    // The replies as the server sends them, for tests that hand them to the client's handlers.
    static std::vector<std::uint8_t> TeamStates(const State& s);
    // The answer to an (8,10) request at server second now, with the state changed as the server would.
    static std::vector<std::uint8_t> Answer(State& s, const std::vector<std::uint8_t>& request, std::int32_t now);
};

}  // namespace peers
