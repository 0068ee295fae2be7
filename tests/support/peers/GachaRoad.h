#pragma once

#include "support/net/BagRoad.h"
#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the gacha: the machines offered to the player (one (14,0) each, sent with the first
// answer to the server-time request (14,1)), the gacha flags and rookie prices of (14,1), and the draw (14,2),
// whose cards it draws from each machine's weights with a generator of its own, seeded, so a run repeats. A draw
// request is checked byte for byte; what does not match is kept in faults and gets no answer. Refusals (result
// 1 to 3) and a draw of nothing can be scripted; the sample's ten-draw is led by a new rarity-5 character and brings
// extra rewards with an opened lucky bag among them. Installed with the bag road, a draw is paid from the player's
// wallet there and its cards go into the player's bags there; without it, a draw costs nothing and keeps no card.
namespace peers {

namespace gacha {

struct Machine {
    std::uint16_t id = 0;
    std::uint8_t step = 0;
    std::uint16_t ticket = 0;  // the machine's own tickets held
    std::uint16_t normalOrder = 0;
    std::uint16_t rareOrder = 0;
    // What the machine gives (0 characters, 1 weapons, 2 armour), what it is paid in (1 crystals, 2 friend
    // points, 3 the second medal, 4 paid crystals only, above 10000 its own tickets) and at what prices.
    std::uint8_t hireKind = 0;
    std::uint16_t consume = 1;
    std::uint16_t onePrice = 0;
    std::uint16_t tenPrice = 0;
    std::array<std::uint16_t, 3> tenTimesPrice{};
    // A step machine's steps in order: (price, cards drawn).
    std::vector<std::pair<std::uint16_t, std::uint8_t>> steps;
    // Weights in units of 0.0001 %: keys 1 to 6 a rarity, shared by its cards below; keys above 6 a card.
    std::vector<std::pair<std::uint16_t, std::int32_t>> weights;
    std::vector<std::vector<std::uint16_t>> cardsByRarity = std::vector<std::vector<std::uint16_t>>(7);
};

struct State {
    std::uint32_t serverTime = 0;
    std::uint8_t flags = 0;
    std::array<std::uint16_t, 3> rookie{300, 500, 700};
    std::uint32_t rookieSecs = 86400;
    std::vector<Machine> machines;
    // Machines that draw but are offered to no one: the tutorial's, whose one draw the server gives a novice free
    // (the client lends the crystals it shows for it).
    std::vector<Machine> unlisted;
    bool statesSent = false;
    // The shared order and refine tickets (normal order, rare order, normal refine, rare refine).
    std::array<std::uint16_t, 4> tickets{};
    // The next draw's answer: 0 draws, 1 to 3 refuse with that result.
    std::uint8_t refuseNext = 0;
    bool nothingNext = false;
    // The head of the next ten-draw, in place of its first drawn cards.
    std::vector<std::uint16_t> tenLead;
    // The extra rewards of the next ten-draw; a lucky bag among them (kind 8) is announced opened first by a
    // (3,5) with bagPrizes, as the server does.
    struct Reward {
        std::uint8_t kind = 0;
        std::uint8_t rarity = 0;
        std::int32_t p0 = 0;
        std::int32_t p1 = 0;
    };
    std::vector<Reward> tenExtras;
    std::vector<Reward> bagPrizes;
    std::uint32_t seed = 12345;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> draws;  // (gacha id, kind) as asked
    std::vector<std::string> faults;
};

}  // namespace gacha

class GachaRoad : public RecordingRoad<gacha::State> {
public:
    using Machine = gacha::Machine;
    using State = gacha::State;

    // (14,1) and (14,2) on the game server; with a bag road, (14,2) goes through it (before its Install).
    void Install(ServerPeer& game);
    void Install(ServerPeer& game, BagRoad& bags);
    // The sample machines the player is offered, past the tutorial, as the sample tables set them: prices, steps,
    // weights, and the cards under the rarity the sample gives each.
    static State Sample(std::uint32_t serverTime);
    // n cards of one machine's weights, from the state's generator (also what a draw answers).
    static std::vector<std::uint16_t> Draw(State& s, const Machine& m, int n);
    // A draw's answers, paid from and put into `bags` when there are any.
    static std::vector<ServerPeer::Reply> OnDraw(State& s, BagRoad::Bags* bags, const wire::ClientFrame& f,
                                                 std::string& what);

private:
    void InstallWith(ServerPeer& game, BagRoad* bags);
};

}  // namespace peers
