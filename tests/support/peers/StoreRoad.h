#pragma once

#include "support/net/BagRoad.h"
#include "support/net/ServerPeer.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/RecordingRoad.h"
#include "support/peers/StoreTables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the store's item pages: the seconds left of the timed products (14,17) and the item
// purchase (14,16), judged by the road's own product table (StoreTables.h). A purchase request is checked byte for
// byte (product id, count, the product's reward as the table has it); what does not match is kept in faults and
// refused with result 0. With a bag road, a purchase is paid from the player's wallet there (crystals free first,
// or coins) and refused when they fall short, and a coin product's coins are paid in; the new amounts reach the
// client as (3,0) before the answer. The bought counts are kept per product and the limits of the table hold. The
// capacity products (the bags' and the friend list's expansions and their maximums) are listed in (14,13) and bought
// through (14,14) at the road's own prices. The exchanges (14,18) are judged the same way by the road's exchange
// table, whose timed rows (14,19) gives seconds left.
namespace peers {

namespace store {

// One capacity product's purchase state as (14,13) lists it.
struct Expansion {
    std::uint16_t id = 0;
    std::uint32_t price = 0;
    std::uint8_t bought = 0;
    std::uint8_t most = 0;
};

// The four expansions (characters, weapons, armour, friends) and their maximum products, none bought yet.
std::vector<Expansion> SampleExpansions();

struct State {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> bought;  // (product id, count bought so far)
    std::vector<Expansion> expansions = SampleExpansions();
    std::uint8_t friendExpands = 3;             // the friend list's expansions bought, as the login gives them
    std::vector<std::uint16_t> expanded;        // the capacity products bought, in order
    std::array<std::uint8_t, 3> firstCharge{};  // the first-purchase bonuses used, one bit a pack
    std::vector<std::pair<std::uint16_t, std::uint8_t>> purchases;  // (product id, count) as asked and accepted
    std::vector<std::pair<std::uint16_t, std::uint8_t>> exchanged;  // (exchange id, count used so far)
    std::uint8_t refuseNext = 0;  // the next purchase's result in place of 1 (0: none forced)
    std::vector<std::string> faults;

    std::uint8_t Bought(std::uint16_t id) const;
    std::uint8_t Exchanged(std::uint16_t id) const;
};

}  // namespace store

class StoreRoad : public RecordingRoad<store::State> {
public:
    using State = store::State;

    void Install(ServerPeer& game);
    void Install(ServerPeer& game, BagRoad& bags);
    // A crystal pack's purchase credited: its first-purchase bonus is used, as the next (14,20) tells.
    void CreditPack(std::uint32_t point);

    // The answers to a purchase request; bags null when no bag road pays.
    static std::vector<ServerPeer::Reply> OnBuy(State& s, BagRoad::Bags* bags, const wire::ClientFrame& f);
    // The answers to an exchange (14,18): judged by the road's exchange table (StoreTables.h), paid in coins and
    // paid out as free crystals from the bag road's wallet; the new amounts and the exchange's count (3,0) come first.
    static std::vector<ServerPeer::Reply> OnExchange(State& s, BagRoad::Bags* bags, const wire::ClientFrame& f);
    static std::vector<ServerPeer::Reply> OnTimers(State& s, const wire::ClientFrame& f);
    // The seconds left of the timed exchanges (14,19), as many as the road's exchange table holds.
    static std::vector<ServerPeer::Reply> OnExchangeTimes(State& s, const wire::ClientFrame& f);
    // The crystal page's state (14,20): no card counter running, and the first-purchase bits.
    static std::vector<ServerPeer::Reply> OnCrystals(State& s, const wire::ClientFrame& f);

    // The capacity products: their states added to (14,13) and their purchase (14,14), paid in crystals from the
    // bag road's wallet and given as the bag's new size (5,4). Other products go on to the battle road's answers,
    // which must be registered before. Before the battle road's and the bag road's Install.
    void InstallExpansions(BattleRoad& battles, BagRoad& bags);
    // The states of type's capacity products (all of them for type 0) added to the earlier answers' list.
    static void AddExpansionStates(const State& s, std::uint16_t type, std::vector<ServerPeer::Reply>& out);
    // The answers to a capacity purchase; none when the product is not a capacity product.
    static std::optional<std::vector<ServerPeer::Reply>> OnExpand(State& s, BagRoad::Bags* bags,
                                                                  const wire::ClientFrame& f);
};

}  // namespace peers
