#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/OfferRoad.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The game server's answers to what the home screen asks while it sets itself up: the offer road's lists
// (14,10) and card days (14,26) (none on offer unless a run gives the road its sample), an empty gift box (12,1) and
// mailbox (12,11), and the guild record (18,31) refused as a guild the server does not know (result 2), which the
// client leaves as it is. And the interaction room's: a start (2,16) spends one of the day's interactions (the used
// count as the player value (3,0) kind 21, then 0) or is refused (1) when none is left; an end (2,18) changes the
// character's bond by the scripted gain after a success ((2,15), then 0); the store information (14,13) names product
// 13 with its price, and its purchase (14,14) is refused unless the price sent is that price (the client decides the
// price, so the server checks it), a bought one counted as the player value (3,0) kind 22. The home's own requests are
// checked byte for byte against what the protocol says they carry: the offer lists (14,10) one byte, 1 (the beginner
// offers) or 2 (the new offers); the guild record (18,31) a four-byte id; the card offer (14,26) nothing (no days left
// of any card opens its page); the money event (6,11) its one kind byte, answered 2 (no event running: the event
// reward road runs them). A request that does not match is kept in faults(), logged, and gets no answer, as a server
// drops a request it cannot read.
namespace peers {

class BattleRoad;

namespace store {
class Products;
}

class HomeRoad {
public:
    struct Interactions {
        std::uint16_t allowance = 3;
        std::uint16_t used = 0;
        std::uint16_t bought = 0;
        std::uint32_t restorePrice = 50;
        // The bond after each successful interaction: the character (its npc id), its value and the gain.
        std::uint16_t npcId = 0;
        std::uint16_t bond = 0;
        std::uint16_t bondGain = 0;
        // Every (2,18) payload as it came, in order.
        std::vector<std::vector<std::uint8_t>> endRequests;
    };

    void Install(ServerPeer& game);
    // The same answers on a battle road, but for the store's two (14,13) and (14,14), which stay the battle road's.
    void Install(BattleRoad& road);
    // The restore product 13 (not in the list of every product) and its purchase registered with a store's product
    // list, for a server whose store answers (14,13) and (14,14) in place of this road.
    void RegisterProducts(store::Products& products) const;
    const std::shared_ptr<Interactions>& State() const { return state_; }
    // The offers the home's set-up asks for, answered by this road once installed.
    OfferRoad& Offers() { return *offers_; }

    // The interaction room's answers, as Install registers them, on the state they change.
    static std::vector<ServerPeer::Reply> AnswerStart(Interactions& s, const wire::ClientFrame& f);
    static std::vector<ServerPeer::Reply> AnswerEnd(Interactions& s, const wire::ClientFrame& f);
    static std::vector<ServerPeer::Reply> AnswerStoreInfo(const Interactions& s, const wire::ClientFrame& f);
    static std::vector<ServerPeer::Reply> AnswerPurchase(Interactions& s, const wire::ClientFrame& f);

    // What the checks found wrong, in order; and how many of each checked request were taken.
    std::vector<std::string> Faults() const;
    int Taken(std::uint8_t main, std::uint8_t sub) const;
    // One line for every checked request, taken or refused (a local run's log).
    void SetLog(std::function<void(const std::string&)> log);

private:
    using On = std::function<void(std::uint8_t main, std::uint8_t sub, ServerPeer::Responder answer)>;
    // The set-up's answers, and the interaction room's (with the store's when store is set).
    void InstallSetUp(const On& on);
    void InstallRoom(const On& on, bool store);

    struct Checks {
        mutable std::mutex mutex;
        std::vector<std::string> faults;
        std::vector<std::pair<std::uint16_t, int>> taken;
        std::function<void(const std::string&)> log;
    };
    std::shared_ptr<Interactions> state_ = std::make_shared<Interactions>();
    std::shared_ptr<Checks> checks_ = std::make_shared<Checks>();
    std::shared_ptr<OfferRoad> offers_ = std::make_shared<OfferRoad>();
};

}  // namespace peers
