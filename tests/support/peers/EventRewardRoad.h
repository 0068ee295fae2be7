#pragma once

#include "support/net/LoginScript.h"
#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the money events and the level presents. A money event's data (6,11) is answered for
// a kind the road runs (result 2, not running, for one it does not); a tier's claim (6,12) is taken only in tier
// order, for the event's serial and once the player's counter has reached the tier, and answered with the new claim
// mark, then the claim marks as hints (6,13). A level present's claim (14,6) is taken for a bought series, a level
// above the one last collected and not above the player's. Every request is read with this road's own codec and
// checked byte for byte: one that does not match the protocol is kept in faults and gets no answer; one the server
// turns down (a tier out of order, a present not due) is kept in faults too and answered with result 0, as the
// server does. A scripted refusal answers the next request of its kind with its result.
namespace peers {

namespace eventreward {

// A prize as the wire carries it: kind 0 is no prize.
struct Prize {
    std::uint8_t kind = 0;
    std::uint8_t rarity = 0;
    std::int32_t first = 0;
    std::int32_t second = 0;
};

struct Tier {
    std::uint32_t needVal = 0;
    std::array<Prize, 2> prizes{};
};

// One running money event of a kind; `counter` is the player's value the kind counts (what the login gives).
struct MoneyEvent {
    std::uint8_t videoId = 0;
    std::uint16_t showCharId = 0;
    std::uint16_t evtSN = 0;
    std::uint8_t flagVal = 0;
    std::uint8_t clearMark = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::vector<Tier> tiers;
    std::uint32_t counter = 0;
};

// One series of level presents: bought or not, the level last collected.
struct Series {
    bool bought = false;
    std::uint8_t collected = 0;
};

struct State {
    // The events of kinds 1 to 4 at index kind - 1; none: not running.
    std::array<std::optional<MoneyEvent>, 4> events;
    // Series 1 and 2 at index sn - 1, and the player's level the claims are judged by.
    std::array<Series, 2> series;
    std::uint16_t playerLv = 1;
    // The results of the next requests of each kind, oldest first, in place of the road's own.
    std::vector<std::uint8_t> refuseData, refuseTier, refusePresent;
    // Accepted claims: (kind, tier) and (series, level).
    std::vector<std::pair<std::uint8_t, std::uint8_t>> tierClaims, presentClaims;
    std::map<std::pair<std::uint8_t, std::uint8_t>, int> asked;  // requests answered
    std::vector<std::string> faults;
};

}  // namespace eventreward

class EventRewardRoad : public RecordingRoad<eventreward::State> {
public:
    using State = eventreward::State;

    // Four money events an hour into their run on `now`'s clock: kind 1 (top-up, tiers 100, 300, 500, counter 320,
    // a video and a featured character), kind 2 (top-up days, 59 days left), kind 3 (points spent, tier 1 claimed)
    // and kind 4 (second day counter); series 1 bought with level 10 collected, series 2 not bought; level 30.
    static State Sample(std::uint32_t now);

    void Install(ServerPeer& game);
    // Each request as it is answered: "event reward road: (14,6) taken: series 1 level 2", or "refused: " and why.
    void SetLog(std::function<void(const std::string&)> log);
    // A credited purchase of the series' product: its presents can be claimed from then on.
    void Buy(std::uint8_t sn);
    // The road's events, counters, claim marks and presents as the login's player data; the claims are then judged
    // by the login's player level.
    void Apply(LoginData& d);

    static std::vector<ServerPeer::Reply> Answer(State& s, const wire::ClientFrame& f);
    // (6,11) of a kind: result 1 and the event, or result 2 when the road does not run it.
    static std::vector<std::uint8_t> EventData(const State& s, std::uint8_t kind);
    // (6,13): bit kind - 1 set where the event's next tier can be claimed.
    static std::uint8_t Hints(const State& s);

private:
    std::shared_ptr<std::function<void(const std::string&)>> log_ =
        std::make_shared<std::function<void(const std::string&)>>();
};

}  // namespace peers
