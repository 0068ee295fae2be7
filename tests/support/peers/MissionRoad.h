#pragma once

#include "support/net/LoginScript.h"
#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the missions and the gift codes: the four mission lists (6,4) whole (part 0) or one
// kind (parts 1 to 4), a claim (6,3) answered 1 and the mission taken off its list (or a scripted refusal 0 or 2,
// the list kept), followed once by scripted progress (6,2); the progress the client reports (6,2) stored and
// echoed; the login rewards with the first lists, the calendar's re-sign (2,4) and the first-week bonus (2,13); a gift
// code (2,7) answered from the road's code table (a code not in it: 3, not valid). The lists reach a
// login through Apply, so that the login's player data and the road agree. Every request is read with this road's
// own codec and checked byte for byte: one that does not match is kept in faults and gets no answer.
namespace peers {

namespace missions {

// One progress report, as (6,2) carries it: kind 1 normal, 2 timed, 3 daily, 4 weekly; slot from 1.
struct Progress {
    std::uint8_t kind = 0;
    std::uint8_t slot = 0;
    std::uint16_t id = 0;
    std::uint32_t value = 0;
};

// One accepted claim: kind, slot from 1, id.
struct Claim {
    std::uint8_t kind = 0;
    std::uint8_t slot = 0;
    std::uint16_t id = 0;
};

// The login's rewards, when `on`: (2,4) a granted calendar day, (2,5) the event entries, (21,2) a prestige change,
// sent once, after the first mission lists the client asks for (so that a tour's way in meets the day's bulletin
// first and the chain opens on the next return home); then the calendar's re-signs (2,4) and the first-week bonus
// (2,13).
struct LoginRewards {
    bool on = false;
    bool sent = false;
    std::uint8_t month = 1, granted = 0, resignCount = 0;
    std::array<std::uint16_t, 3> events{};
    std::uint8_t eventDay = 0;
    std::uint16_t streak = 0;
    std::uint32_t oldPoints = 0, points = 0;
    std::uint8_t oldRank = 0, rank = 0;
    std::uint8_t firstWeekStep = 0;
    // Unix seconds: the next first-week bonus, and the server's now.
    std::uint32_t firstWeekNext = 0, now = 0;
};

struct State {
    LoginRewards login;
    // The held missions of kinds 1 to 4, at index kind - 1 (the timed list carries end times).
    std::array<std::vector<LoginData::MissionEntry>, 4> lists;
    std::uint32_t dailyEnd = 0, timeDailyEnd = 0, weeklyEnd = 0;
    std::uint8_t dailyClear = 0, weeklyClear = 0, dailyClearWeek = 0;
    // The results of the next claims, oldest first, in place of 1 (0 or 2 refuse and keep the mission).
    std::vector<std::uint8_t> refusals;
    // Sent once, after the next accepted claim.
    std::vector<Progress> afterClaim;
    std::vector<Claim> claims;
    // The gift codes and their results (0 accepted, 1 to 4 the server's refusals); a code answered 0 becomes 1,
    // used.
    std::map<std::u16string, std::uint8_t> codes;
    std::vector<std::u16string> codesAsked;
    std::map<std::pair<std::uint8_t, std::uint8_t>, int> asked;  // requests answered
    std::vector<std::string> faults;
};

}  // namespace missions

class MissionRoad : public RecordingRoad<missions::State> {
public:
    using State = missions::State;

    // Seven held missions of the sample mission table over three kinds, three of them finished (normal slots 1
    // and 4, daily slot 2) and one timed with an end an hour after `now`; after the first claim the normal mission
    // in slot 2 reaches its target; the codes "GIFT2026" (accepted), "USED" (1), "EXPIRED" (2).
    static State Sample(std::uint32_t now);

    // The login rewards of a returning player on `now` (Unix seconds): the 8th day of the month granted with two
    // re-signs taken, one event entry (event 2, on its third day), rank 3 to rank 5 of the prestige, the
    // third first-week bonus due.
    static missions::LoginRewards SampleLogin(std::uint32_t now);
    // As Sample, on the missions of the embedded default's small tables (ids 1 to 4; 1 is judged by the stage
    // clears): daily slot 2 (id 2) and normal slot 1 (id 4) finished, normal slot 2 (id 3) finishing after the
    // first claim; the second claim refused (2); the same codes.
    static State SampleOfSmallTables(std::uint32_t now);

    void Install(ServerPeer& game);
    // The road's lists and login-reward fields as the login's player data.
    void Apply(LoginData& d) const;
    // The login rewards' messages (none unless they are on).
    static std::vector<ServerPeer::Reply> LoginRewardsOf(const missions::LoginRewards& l);
    // What follows the player data of a login: the login rewards, once (none unless they are on), as the server
    // sends them before the client enters the home, whose first menu runs the login window chain.
    std::vector<ServerPeer::Reply> AfterLogin();
    static std::vector<ServerPeer::Reply> AfterLogin(State& s);

    static std::vector<ServerPeer::Reply> Answer(State& s, const wire::ClientFrame& f);
    // (6,4) of part 0 to 4.
    static std::vector<std::uint8_t> Lists(const State& s, std::uint8_t part);
    // (6,2) of these reports, grouped by kind.
    static std::vector<std::uint8_t> ProgressOf(const std::vector<missions::Progress>& reports);
};

}  // namespace peers
