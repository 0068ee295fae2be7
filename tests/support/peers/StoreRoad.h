#pragma once

#include "support/net/BagRoad.h"
#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"
#include "support/peers/StoreTables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the store's item pages: the seconds left of the timed products (14,17) and the item
// purchase (14,16), judged by the road's own product table (StoreTables.h). A purchase request is checked byte for
// byte (product id, count, the product's reward as the table has it); what does not match is kept in faults and
// refused with result 0. With a bag road, a purchase is paid from the player's wallet there (crystals free first,
// or coins) and refused when they fall short, and a coin product's coins are paid in; the new amounts reach the
// client as (3,0) before the answer. An item reward goes into the bag road's item bag, its held stack changed (5,14)
// or a new one added (5,12) before the answer, and a purchase the bag cannot take (a stack past 9,999, no free
// place) is refused before anything is paid. A bought lucky bag is kept in the bag as the item it is, not opened:
// the purchase's own cap counts the bags held, so no (3,5) follows a purchase. The bought counts are kept per product
// and the limits of the table hold. The capacity products (the bags' and the friend list's expansions and their
// maximums) are listed in (14,13) and bought through (14,14) at the road's own prices. The exchanges (14,18) are judged
// the same way by the road's exchange table, whose timed rows (14,19) gives seconds left.
//
// The road is the one owner of the product records: every road that sells a product (the battle's continue, the
// action points' and energies' refills, the home's restore, the capacity products) registers it with the road's
// product list, which alone answers the product states (14,13) and the capacity purchase (14,14).
namespace peers {

namespace store {

// A product's record as (14,13) lists it: id, price, parameter, bought so far, limit.
struct Record {
    std::uint16_t id = 0;
    std::uint32_t price = 0;
    std::uint32_t param = 0;
    std::uint8_t bought = 0;
    std::uint8_t most = 0;
};

// The answers to a purchase (14,14) of the product; bags null when no bag road pays.
using Judge = std::function<std::vector<ServerPeer::Reply>(const wire::ClientFrame&, BagRoad::Bags*)>;

struct Product {
    std::uint16_t id = 0;
    std::function<Record()> record;  // none: asked alone, the list is empty
    Judge judge;                     // none: a purchase goes unanswered
    // Told of a (14,13) that lists the product, once a request for every product sharing it (a road's own log).
    std::shared_ptr<const std::function<void(const wire::ClientFrame&)>> asked;
};

// The products registered by the roads that sell them. (14,13) names a product (its record alone) or 0 (every
// listed product in one reply, in the order they were listed); (14,14) goes to the product's judge, which checks the
// rest of the request. A request naming no registered product is kept in the faults.
class Products {
public:
    // A product registered again replaces the earlier registration and keeps its place in the list.
    void Register(Product product, bool listed);
    // Adds a product to the list of every product (once), registered already or later.
    void List(std::uint16_t id);
    // Registers every product of other (listed as there, after the products listed here).
    void TakeOver(const Products& other);
    std::vector<ServerPeer::Reply> States(const wire::ClientFrame& f) const;
    std::vector<ServerPeer::Reply> Buy(const wire::ClientFrame& f, BagRoad::Bags* bags) const;
    bool Has(std::uint16_t id) const;
    std::vector<std::string> Faults() const;

private:
    const Product* Find(std::uint16_t id) const;
    void Fault(const wire::ClientFrame& f, const std::string& what) const;

    mutable std::mutex mutex_;
    std::vector<Product> products_;
    std::vector<std::uint16_t> listed_;
    mutable std::vector<std::string> faults_;
};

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

    // The product list the other roads register their products with (a battle road through SellThrough).
    store::Products& Products() { return *products_; }
    std::shared_ptr<store::Products> ProductList() const { return products_; }
    // The capacity products registered (listed after the products listed so far) and the product list answering
    // (14,13) on game and (14,14): through the bag road when there is one (a capacity product is paid in crystals
    // from its wallet and given as the bag's new size (5,4)), on game when bags is null. After the other roads'
    // Install on game; before the bag road's.
    void InstallProducts(ServerPeer& game, BagRoad* bags);
    // The answers to a capacity purchase; none when the product is not a capacity product or the request is cut
    // short before its price.
    static std::optional<std::vector<ServerPeer::Reply>> OnExpand(State& s, BagRoad::Bags* bags,
                                                                  const wire::ClientFrame& f);

private:
    std::shared_ptr<store::Products> products_ = std::make_shared<store::Products>();
};

}  // namespace peers
