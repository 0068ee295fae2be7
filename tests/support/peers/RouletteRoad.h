#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the roulette, for a local run and the tests that spin: the wheel's state (14,22), a
// spin (14,23) that wins the next scripted entry of the wheel or is refused with a scripted result 1 to 4, and a
// change of the prizes (14,24). On the second server it records the lobby's enter and leave (130,1) and answers an
// enter with another player's prize announcement (130,1), as a second player's spin would. A request that does not
// match is kept in faults and gets no answer.
namespace peers {

namespace roulette {
struct Slot {
    std::uint8_t group = 0;
    std::uint8_t item = 0;
};
struct State {
    std::uint16_t eventId = 1;
    std::uint8_t total = 3;    // free spins a day
    std::uint8_t current = 0;  // free spins used
    std::uint32_t nextSeconds = 0;
    std::uint32_t waitAfterSpin = 0;  // the wait a free spin leaves before the next one
    std::uint32_t tickets = 1;
    std::vector<Slot> slots;
    std::vector<Slot> changed;  // the list a change puts on the wheel
    std::uint16_t maxChance = 900, chance = 100;
    std::vector<std::size_t> wins;  // the entry each spin wins, in turn (the last one repeats); none: entry 0
    std::size_t spins = 0;          // spins asked, refused ones included
    std::size_t won = 0;
    std::map<std::size_t, std::uint8_t> refuseOn;  // the result (1 to 4) of the spin asked as this many-th, from 0
    std::u16string rival = u"Rival";               // the other player of the announcement
    Slot announced{5, 104};
    std::vector<std::uint8_t> lobby;                           // the (130,1) bytes, in order
    std::vector<std::pair<std::uint8_t, std::uint8_t>> asked;  // every request answered, in order
    std::vector<std::string> faults;
};
}  // namespace roulette

class RouletteRoad : public RecordingRoad<roulette::State> {
public:
    using Slot = roulette::Slot;
    using State = roulette::State;

    // The sample's standard wheel (event 1, group 5, items 101 to 108), three free spins and a ticket; the second
    // spin asked is refused with result 3, as a server that cannot spin at that moment.
    static State Sample();
    // The sample's event wheel (event 2): a first, a second, two third and four normal prizes.
    static State SampleEvent();
    void Install(ServerPeer& game, ServerPeer& second);
    // What the road answers to `frame` on either server, as the peer would send it; none for a request it does
    // not answer.
    std::optional<std::vector<ServerPeer::Reply>> Answer(const wire::ClientFrame& frame);

    // The replies as the servers send them, for tests that hand them to the client's handlers.
    static std::vector<std::uint8_t> Enter(const State& s);
    static std::vector<std::uint8_t> Won(const State& s, const std::vector<Slot>& prizes, std::uint8_t chanceIdx);
    static std::vector<std::uint8_t> Refused(std::uint8_t result);
    static std::vector<std::uint8_t> Changed(const std::vector<Slot>& slots);
    static std::vector<std::uint8_t> Announcement(const std::u16string& player, Slot prize);

private:
    std::vector<ServerPeer::Reply> Spin(State& s, const wire::ClientFrame& f);
};

}  // namespace peers
