// The gacha peer's draws: seeded, and spread as the machine's weights say.

#include "data/GData.h"
#include "data/TShopData.h"
#include "support/net/WireCodec.h"
#include "support/peers/GachaRoad.h"
#include "support/tables/SampleData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

TEST(GachaRoadTest, TenThousandSeededCardsFollowTheWeights) {
    peers::GachaRoad::State s = peers::GachaRoad::Sample(0);
    peers::GachaRoad::Machine m;
    m.weights = {{5, 30000}, {4, 100000}, {3, 860000}, {1001, 10000}};
    m.cardsByRarity[5] = {1, 2};
    m.cardsByRarity[4] = {3};
    m.cardsByRarity[3] = {4, 5, 6};
    const std::vector<std::uint16_t> cards = peers::GachaRoad::Draw(s, m, 10000);
    ASSERT_EQ(cards.size(), 10000u);
    std::map<std::uint16_t, int> n;
    for (const std::uint16_t c : cards) ++n[c];
    // Expected counts out of 10,000 by weight, each card sharing its rarity's; within four standard deviations.
    const std::map<std::uint16_t, double> expected = {{1, 150},    {2, 150},    {3, 1000},  {4, 2866.7},
                                                      {5, 2866.7}, {6, 2866.7}, {1001, 100}};
    for (const auto& [card, e] : expected) {
        const double p = e / 10000.0;
        const double sd = std::sqrt(10000.0 * p * (1 - p));
        EXPECT_NEAR(n[card], e, 4 * sd) << card;
    }
    EXPECT_EQ(n.size(), expected.size());

    peers::GachaRoad::State again = peers::GachaRoad::Sample(0);
    EXPECT_EQ(peers::GachaRoad::Draw(again, m, 10000), cards) << "the same seed draws the same cards";
}

TEST(GachaRoadTest, TheSampleOffersEveryFixedMachineWithItsTablesPricesAndRarities) {
    namespace k = support::sample::gacha;
    const peers::GachaRoad::State s = peers::GachaRoad::Sample(0);
    ASSERT_EQ(s.machines.size(), k::kOffered.size());
    ASSERT_EQ(s.unlisted.size(), 1u);
    EXPECT_EQ(s.unlisted.front().id, k::kTutorial);
    for (const auto& m : s.machines) {
        EXPECT_FALSE(m.weights.empty()) << m.id;
        std::size_t cards = 0;
        for (const auto& pool : m.cardsByRarity) cards += pool.size();
        EXPECT_EQ(cards, 6u) << m.id << ": every card sits under the rarity its own table gives it";
    }
    const auto& crystal = s.machines.front();
    EXPECT_EQ(crystal.id, k::kCrystal);
    EXPECT_EQ(crystal.onePrice, 25);
    EXPECT_EQ(crystal.tenTimesPrice[0], 150);
    const auto step =
        std::find_if(s.machines.begin(), s.machines.end(), [](const auto& m) { return m.id == k::kStep; });
    ASSERT_NE(step, s.machines.end());
    EXPECT_EQ(step->steps.size(), 3u);
    EXPECT_EQ(step->steps[2].second, 10) << "the third step draws ten";
    EXPECT_TRUE(GData::mGachaMachineDic.empty()) << "the tables read are emptied again";
}

// A draw through the bag road's wallet and bags: what it charges, what it gives, and that a draw it cannot pay or
// place changes nothing.
TEST(GachaRoadTest, ADrawChargesItsPriceAndPutsItsCardsIntoTheBag) {
    namespace k = support::sample::gacha;
    const auto frame = [](std::uint16_t id, std::uint8_t kind) {
        wire::ClientFrame f;
        f.main = 14;
        f.sub = 2;
        f.payload = wire::Writer().u16(id).u8(kind).bytes();
        return f;
    };
    const auto count = [](const std::vector<peers::ServerPeer::Reply>& out, std::uint8_t main, std::uint8_t sub) {
        return std::count_if(out.begin(), out.end(), [&](const auto& r) { return r.main == main && r.sub == sub; });
    };
    const struct {
        std::uint16_t id;
        std::uint8_t kind;
        std::uint32_t freeGem, payGem, friendPoint;
        bool drawn;
        std::uint32_t freeAfter, payAfter, friendAfter;
        long cards;
    } cases[] = {
        {k::kCrystal, 1, 30, 10, 0, true, 5, 10, 0, 1},    // free crystals first
        {k::kCrystal, 1, 20, 10, 0, true, 0, 5, 0, 1},     // then paid ones
        {k::kCrystal, 1, 20, 4, 0, false, 20, 4, 0, 0},    // short: nothing taken
        {k::kCrystal, 10, 300, 0, 0, true, 0, 0, 0, 10},   // the rookie ten at its first price
        {k::kFriend, 1, 0, 0, 0, true, 0, 0, 0, 1},        // today's free friend draw
        {k::kTicket, 10, 18, 0, 0, true, 0, 0, 0, 10},     // 4 tickets held, 6 bought at 3 crystals
        {k::kStep, 0, 0, 50, 0, true, 0, 0, 0, 3},         // step 1 of the sample: 3 cards for 50
        {k::kWeapon, 13, 100, 0, 0, false, 100, 0, 0, 0},  // no shared order ticket held
        {k::kTutorial, 1, 0, 0, 0, true, 0, 0, 0, 1},      // the tutorial's, offered to no one: given free
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.id) + " kind " + std::to_string(c.kind);
        peers::GachaRoad::State s = peers::GachaRoad::Sample(0);
        peers::BagRoad::Bags bags;
        bags.freeGem = c.freeGem;
        bags.payGem = c.payGem;
        bags.friendPoint = c.friendPoint;
        std::string note;
        const auto out = peers::GachaRoad::OnDraw(s, &bags, frame(c.id, c.kind), note);
        ASSERT_FALSE(out.empty()) << what;
        const auto& answer = out.back();
        ASSERT_EQ(answer.sub, 2) << what;
        EXPECT_EQ(answer.payload.front() == 0, c.drawn) << what << ": " << note;
        EXPECT_EQ(bags.freeGem, c.freeAfter) << what;
        EXPECT_EQ(bags.payGem, c.payAfter) << what;
        EXPECT_EQ(bags.friendPoint, c.friendAfter) << what;
        EXPECT_EQ(count(out, 5, 8), c.cards) << what;
        std::size_t held = 0;
        for (const auto& order : bags.characters.orders) held += order.size();
        for (const auto& order : bags.weapons.orders) held += order.size();
        EXPECT_EQ(static_cast<long>(held), c.cards) << what;
        if (c.drawn) {
            EXPECT_EQ(answer.payload[2], c.cards) << what << ": the answer lists the cards the bag got";
            // The costs and the cards go before the machine's state and the answer; the tutorial's machine has
            // no place in the client's list to update.
            EXPECT_EQ(out[out.size() - 2].sub, c.id == k::kTutorial ? 8 : 0) << what;
        }
    }
}

}  // namespace
