#pragma once

#include "support/net/BagRoad.h"
#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"
#include "support/peers/StoreTables.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the store's item pages: the seconds left of the timed products (14,17) and the item
// purchase (14,16), judged by the road's own product table (StoreTables.h). A purchase request is checked byte for
// byte (product id, count, the product's reward as the table has it); what does not match is kept in faults and
// refused with result 0. With a bag road, a purchase is paid from the player's wallet there (crystals free first,
// or coins) and refused when they fall short, and a coin product's coins are paid in; the new amounts reach the
// client as (3,0) before the answer. The bought counts are kept per product and the limits of the table hold.
namespace peers {

namespace store {

struct State {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> bought;     // (product id, count bought so far)
    std::vector<std::pair<std::uint16_t, std::uint8_t>> purchases;  // (product id, count) as asked and accepted
    std::uint8_t refuseNext = 0;  // the next purchase's result in place of 1 (0: none forced)
    std::vector<std::string> faults;

    std::uint8_t Bought(std::uint16_t id) const;
};

}  // namespace store

class StoreRoad : public RecordingRoad<store::State> {
public:
    using State = store::State;

    void Install(ServerPeer& game);
    void Install(ServerPeer& game, BagRoad& bags);

    // The answers to a purchase request; bags null when no bag road pays.
    static std::vector<ServerPeer::Reply> OnBuy(State& s, BagRoad::Bags* bags, const wire::ClientFrame& f);
    static std::vector<ServerPeer::Reply> OnTimers(State& s, const wire::ClientFrame& f);
};

}  // namespace peers
