// The gacha peer's draws: seeded, and spread as the machine's weights say.

#include "support/peers/GachaRoad.h"
#include "support/tables/SampleData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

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

TEST(GachaRoadTest, TheSampleOffersEveryFixedMachine) {
    const peers::GachaRoad::State s = peers::GachaRoad::Sample(0);
    ASSERT_EQ(s.machines.size(), support::sample::gacha::kOffered.size());
    for (const auto& m : s.machines) EXPECT_FALSE(m.weights.empty()) << m.id;
}

}  // namespace
