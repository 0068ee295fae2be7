// The offer road's ledger: game-currency purchases against its own balance and each refusal, real-money bundles
// and timed offers answered and then credited from the billing ledger, the lists counting what was bought, the
// first list of an account carrying its timed offers, the card days in their order and the claim taken once.

#include "support/billing/Ledger.h"
#include "support/billing/PricePoints.h"
#include "support/net/PurchaseRoad.h"
#include "support/net/WireCodec.h"
#include "support/peers/OfferRoad.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace peers {
// For the tests' comparisons; found by the vector's comparison through the reply's namespace.
inline bool operator==(const ServerPeer::Reply& a, const ServerPeer::Reply& b) {
    return a.main == b.main && a.sub == b.sub && a.payload == b.payload;
}
}  // namespace peers

namespace OfferRoadTest_cpp {

using Road = peers::OfferRoad;
using Bytes = std::vector<std::uint8_t>;
using Replies = std::vector<peers::ServerPeer::Reply>;

class OfferRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        road.Change([](Road::State& s) { s = Road::Sample(); });
        road.SetSessionSource([](const wire::ClientFrame&) { return std::u16string(u"ann"); }, 1);
        purchases.SetSession("ann", 1);
        road.InstallSetUp([this](std::uint8_t main, std::uint8_t sub, peers::ServerPeer::Responder a) {
            game.on(main, sub, std::move(a));
        });
        road.Install(game, purchases, ledger);
    }
    Replies Ask(std::uint8_t sub, Bytes payload) {
        return *road.Answer(wire::clientFrame(14, sub, std::move(payload)));
    }
    // The (14,15) result of a bundle bought with game currency.
    std::uint8_t Buy(std::uint8_t id) {
        const Replies r = Ask(15, {id});
        EXPECT_EQ(r.back().main, 14);
        EXPECT_EQ(r.back().sub, 15);
        return r.back().payload.at(1);
    }

    peers::Ledger ledger;
    peers::PurchaseRoad purchases{ledger};
    peers::ServerPeer game;
    Road road;
};

TEST_F(OfferRoadTest, GameCurrencyPurchasesSpendTheBalanceAndRefuseByReason) {
    road.Open(u"ann", 9999998, 60, 50);
    road.Change([](Road::State& s) { s.accounts[u"ann"].bundles.push_back({204, 1, 10, 0, 1, 0, 0}); });
    struct Case {
        std::uint8_t id;
        std::uint8_t result;
        const char* why;
    };
    const Case cases[] = {
        {202, 4, "a coin short"},         {201, 0, "100 crystals of 110, free ones first"},
        {201, 4, "10 crystals left"},     {3, 3, "a real-money bundle"},
        {99, 3, "a bundle not on offer"}, {204, 2, "the sale has ended"},
    };
    for (const Case& c : cases) EXPECT_EQ(Buy(c.id), c.result) << c.why;
    const Road::Account a = road.Now().accounts.at(u"ann");
    EXPECT_EQ(a.freeCrystals, 0u);
    EXPECT_EQ(a.paidCrystals, 10u);

    road.Change([](Road::State& s) {
        s.accounts[u"ann"].coins = 9999999;
        s.bagFull = true;
    });
    EXPECT_EQ(Buy(202), 5) << "a full bag, once";
    const Replies bought = Ask(15, {202});
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[0].payload, wire::Writer().u16(5).u32(0).bytes()) << "the coins left";
    EXPECT_EQ(bought[1].payload, (Bytes{202, 0}));
    road.Change([](Road::State& s) { s.accounts[u"ann"].coins = 9999999; });
    EXPECT_EQ(Buy(202), 0);
    EXPECT_EQ(Buy(202), 1) << "sold out after its limit of 2";
}

// With the player's wallet kept by another road, the bundles are paid from it and credited crystals go into it,
// so that the store's and the offers' amounts never part; an account it does not keep pays from its own balance.
TEST_F(OfferRoadTest, ALentWalletPaysTheBundlesAndTakesTheCreditedCrystals) {
    road.Open(u"ann", 0, 0, 0);
    road.Open(u"bob", 0, 200, 0);
    std::uint32_t coins = 0, freeCrystals = 60, paid = 50;
    road.SetWallet([&](const std::u16string& account, const std::function<void(peers::offers::Purse)>& use) {
        if (account != u"ann") return false;
        use({coins, freeCrystals, paid});
        return true;
    });
    EXPECT_EQ(Buy(201), 0) << "100 crystals of the wallet's 110, free ones first";
    EXPECT_EQ(freeCrystals, 0u);
    EXPECT_EQ(paid, 10u);
    EXPECT_EQ(Buy(201), 4) << "10 left in the wallet";
    EXPECT_EQ(road.CreditPaidCrystals(u"ann", 120), (Replies{{3, 0, wire::Writer().u16(7).u32(130).bytes()}}));
    EXPECT_EQ(paid, 130u);
    const Road::Account ann = road.Now().accounts.at(u"ann");
    EXPECT_EQ(ann.freeCrystals + ann.paidCrystals, 0u) << "the account's own balance is not the one paid";

    road.SetSessionSource([](const wire::ClientFrame&) { return std::u16string(u"bob"); }, 1);
    EXPECT_EQ(Buy(201), 0);
    EXPECT_EQ(road.Now().accounts.at(u"bob").freeCrystals, 100u);
}

TEST_F(OfferRoadTest, RealMoneyPurchasesAreAllowedThenCreditedAndCountedInTheLists) {
    road.Open(u"ann", 0, 0, 0);
    const Replies first = Ask(10, {2});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].sub, 7) << "the account's timed offers come before its first list";
    EXPECT_EQ(first[0].payload.at(0), 3);
    EXPECT_EQ(Ask(10, {2}).size(), 1u);

    const Replies allowed = Ask(11, {3});
    ASSERT_EQ(allowed.size(), 2u);
    EXPECT_EQ(allowed[0].payload, (Bytes{3, 1}));
    EXPECT_EQ(allowed[1].sub, 21);
    EXPECT_EQ(allowed[1].payload, wire::Writer().u32(Road::SamplePoint(3)).u8(1).bytes()) << "the first purchase";
    EXPECT_EQ(Ask(11, {3}), (Replies{{14, 11, {3, 0}}})) << "its limit of 1 reached";
    const Replies list = Ask(10, {2});
    EXPECT_EQ(list[0].payload, Road::Bundles(2, road.Now().accounts.at(u"ann").bundles));
    EXPECT_EQ(list[0].payload.at(3), 1) << "bundle 3 bought once";

    // The timed offers: the second is sold out.
    EXPECT_EQ(Ask(12, {2}), (Replies{{14, 12, {2, 0}}}));
    const Replies offer = Ask(12, {1});
    ASSERT_EQ(offer.size(), 2u);
    const std::uint32_t timed = peers::SampleTimedOfferRow(1).point;
    EXPECT_EQ(offer[1].payload, wire::Writer().u32(timed).u8(0).bytes());
    EXPECT_EQ(road.Now().credited, (std::vector<std::uint32_t>{Road::SamplePoint(3), timed}));
    // The novice list, kind 1.
    EXPECT_EQ(Ask(10, {1})[0].payload, Road::Bundles(1, road.Now().accounts.at(u"ann").novice));
    EXPECT_EQ(Ask(11, {1}), (Replies{{14, 11, {1, 1}}})) << "a novice banner's check: allowed, not credited";
    EXPECT_EQ(road.Now().credited.size(), 2u);
}

TEST_F(OfferRoadTest, CardDaysClaimAndMalformedRequests) {
    EXPECT_EQ(Ask(26, {}), (Replies{{14, 26, wire::Writer().u16(0).u16(30).u16(7).bytes()}}));
    EXPECT_EQ(Ask(8, {}), (Replies{{14, 8, {0}}}));
    EXPECT_EQ(Ask(8, {}), (Replies{{14, 8, {1}}})) << "claimed once";
    EXPECT_TRUE(Ask(10, {3}).empty());
    EXPECT_TRUE(Ask(15, {}).empty());
    EXPECT_TRUE(Ask(26, {0}).empty());
    EXPECT_TRUE(Ask(11, {201}).empty()) << "a game-currency bundle asked as real money";
    EXPECT_EQ(road.Now().faults.size(), 4u);

    // The tiers as the client reads them: four tiers, items of kind 0 as one byte.
    road.Change([](Road::State& s) {
        s.tiers = {{{0, 0, 0, 0}, {6, 3, 5, 0}}};
        s.buyers = 2;
        s.buyerNames = {{7, u"A"}};
    });
    EXPECT_EQ(Road::Tiers(road.Now()),
              (Bytes{1, 2, 0, 6, 3, 5, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 7, 0, 0, 0, 1, 0, 'A', 0}));
}

}  // namespace OfferRoadTest_cpp
