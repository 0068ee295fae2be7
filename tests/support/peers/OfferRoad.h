#pragma once

#include "support/net/ServerPeer.h"
#include "support/peers/RecordingRoad.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The game server's side of the offers, for a local run and the tests that buy them, from a ledger kept per
// account: the timed offers (14,7) pushed once, ahead of the answer to an ask of the new offers; the new
// and novice bundle lists (14,10); whether a bundle may be bought with real money (14,11) and whether a timed offer
// may (14,12), both followed, when allowed, by the purchase road's credit (14,21) of the product's point from the
// billing ledger, as no client asks for it yet (a novice bundle's (14,11), the check of its banner's tap, is never
// credited); a bundle bought with game currency (14,15) against the road's own
// balance (or the wallet another road lends it, SetWallet) (refusals 1 sold out, 2 ended, 3 unknown, 4 short of
// currency, 5 bag full) with the balance left as (3,0) kinds 5, 6 and 7; the card days (14,26) as three u16, the second
// monthly card first; the first-purchase claim (14,8), 0 once and 1 after; and the first-purchase tiers (14,9), pushed
// on command or once with an account's timed offers. Requests are checked byte for byte: one that does not match is
// kept in faults and gets no answer.
namespace peers {

class PurchaseRoad;
class Ledger;

namespace offers {
struct Bundle {
    std::uint8_t id = 0;
    std::uint8_t kind = 0;    // 0 real money (its point credited), 1 and 3 crystals, 2 coins
    std::int32_t price = 0;   // in the kind's currency; unused for real money
    std::uint32_t point = 0;  // the real-money product's point
    std::uint8_t limit = 1;
    std::uint8_t bought = 0;
    std::int32_t seconds = 86400;  // 0: the sale has ended
};
struct Item {
    std::uint8_t kind = 0, rarity = 0;
    std::int32_t p0 = 0, p1 = 0;
};
struct Account {
    std::vector<Bundle> bundles;  // the new bundles (14,10) kind 2
    std::vector<Bundle> novice;   // the novice bundles (14,10) kind 1
    std::vector<Bundle> offers;   // the timed offers (14,7)
    std::uint32_t coins = 0, freeCrystals = 0, paidCrystals = 0;
    std::uint16_t secondMonthly = 0, firstMonthly = 0, weekly = 0;
    bool claimed = false;
    int asks = 0;  // its asks of the new offers
};
struct State {
    // What a fresh account starts with; its balance is the login's, given by Open.
    Account fresh;
    std::map<std::u16string, Account> accounts;
    std::vector<std::vector<Item>> tiers;
    std::int32_t buyers = 0;
    std::vector<std::pair<std::uint32_t, std::u16string>> buyerNames;
    // Which ask of the new offers of an account (from 1, the home's own at its set-up) brings its timed offers
    // and, when tiersAfterHome, the first-purchase tiers ahead of the list; both open windows over what shows.
    int pushOnAsk = 1;
    bool tiersAfterHome = false;
    // The next game-currency purchase is refused with a full bag.
    bool bagFull = false;
    // The client's store pays for the real-money bundles and offers, and the billing server credits them: the road
    // only allows each purchase.
    bool storePays = false;
    std::vector<std::uint32_t> credited;                       // the points credited, in order
    std::vector<std::pair<std::uint8_t, std::uint8_t>> asked;  // every request answered, in order
    std::vector<std::string> faults;
};
// The account the game connection plays, beside the state: the login road calls Open under its own lock, so the
// handlers read the account before they take the state's.
// An account's coins, free and paid crystals, as the road that keeps them lends them.
struct Purse {
    std::uint32_t& coins;
    std::uint32_t& freeCrystals;
    std::uint32_t& paidCrystals;
};
// Runs use on the account's purse kept elsewhere; false (use not run) for an account kept nowhere there.
using Wallet = std::function<bool(const std::u16string& account, const std::function<void(Purse)>& use)>;
struct Session {
    std::mutex mutex;
    // The account of the connection a request came on.
    std::function<std::u16string(const wire::ClientFrame&)> account;
    int serverGroup = 1;
    Wallet wallet;
};
}  // namespace offers

class OfferRoad : public RecordingRoad<offers::State> {
public:
    using Bundle = offers::Bundle;
    using Account = offers::Account;
    using State = offers::State;

    // Nothing on offer and no card days: the home's own asks answered as a server with no offers running.
    static State Empty();
    // Real-money bundles of the sample's paid rows 1 to 3, one a novice bundle too; crystal, coin and crystal
    // bundles of its game-currency rows 201 to 203; three timed offers, the second sold out; card days (0, 30, 7);
    // four tiers of first-purchase rewards.
    static State Sample();
    // The point the sample content's paid bundle `id` credits (its cashflow row follows the sample price points).
    static std::uint32_t SamplePoint(std::uint8_t id);

    // The account the game connection a request came on plays, and the server group of its credits.
    void SetSessionSource(std::function<std::u16string(const wire::ClientFrame&)> account, int serverGroup);
    // The player's wallet kept by another road (the bag road's, which the store and the gacha pay from): the
    // game-currency purchases and the credited crystals then change it, not the account's own balance, so that
    // every road tells the client the same amounts.
    void SetWallet(offers::Wallet wallet);
    // A fresh account's ledger, with the balance its login tells; an account already known keeps its own.
    void Open(const std::u16string& account, std::uint32_t coins, std::uint32_t freeCrystals,
              std::uint32_t paidCrystals);
    // A purchase credited to the account's paid crystals, and the property update (3,0) that tells the client.
    std::vector<ServerPeer::Reply> CreditPaidCrystals(const std::u16string& account, std::uint32_t point);
    // The home's own asks, the lists (14,10) and the card days (14,26), through `on` (the home road checks and
    // counts them as it registers them).
    using On = std::function<void(std::uint8_t main, std::uint8_t sub, ServerPeer::Responder answer)>;
    void InstallSetUp(const On& on);
    // The purchases and the claim on the game peer: (14,11), (14,12), (14,15) and (14,8).
    void Install(ServerPeer& game, PurchaseRoad& purchases, Ledger& ledger);
    std::optional<std::vector<ServerPeer::Reply>> Answer(const wire::ClientFrame& frame) const;
    // The first-purchase tiers (14,9), sent now on the game connection.
    void PushTiers(ServerPeer& game) const;

    // The messages as the server sends them.
    static std::vector<std::uint8_t> Offers(const Account& a);
    static std::vector<std::uint8_t> Bundles(std::uint8_t kind, const std::vector<Bundle>& list);
    static std::vector<std::uint8_t> Tiers(const State& s);

private:
    std::shared_ptr<offers::Session> session_ = std::make_shared<offers::Session>();
    std::map<std::pair<std::uint8_t, std::uint8_t>, ServerPeer::Responder> answers_;
};

}  // namespace peers
