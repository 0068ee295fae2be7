// The server's side of the sale and the search-team staffing, fed with the requests the bag sends.

#include "support/net/BagRoad_Sale.h"

#include "support/net/BagRoad.h"
#include "support/net/LoginRoad.h"
#include "support/peers/SampleBag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bag_test {
namespace {

using peers::bag_sale::Answer;
using peers::bag_sale::BagModel;
using Bytes = std::vector<std::uint8_t>;

// Feeds raw request bytes to the sale and search-team answerers and compares the replies and what
// is left in the bags. The first four tests use the small BagModel built here; the last sends the
// same kinds of request through a BagRoad logged in with the sample player. A card's index is its
// order times 1000 plus its place, so a request names 2012 as 2, 12. The first flag after a card's
// id marks it locked, the second worn or in a team. In these verdicts 0 means done and 1 refused,
// the reverse of crafting.
BagModel Model() {
    BagModel m;
    m.characters = {{1000, 0x0165}, {1002, 0x0203}, {1003, 0x0101, true}, {1004, 0x0102, false, true}};
    m.weapons = {{2010, 0x0501}, {2011, 0x0502}, {2012, 0x0503}, {2013, 0x0504, false, true}, {2014, 0x0505, true}};
    m.armour = {{3001, 0x0601}};
    m.items = {{4001, 0x0701, 5, 77}, {4000, 0x1234, 300, 78}};
    return m;
}

// Reduces a bag to its card indexes in bag order, which is enough to see whether a card was
// removed or moved.
std::vector<std::int32_t> Indexes(const std::vector<peers::bag_sale::OwnedCard>& list) {
    std::vector<std::int32_t> out;
    for (const auto& c : list) out.push_back(c.index);
    return out;
}

TEST(BagRoadSaleTest, ASaleThatStandsRemovesEachCardThenAnswersWithTheSums) {
    BagModel bag = Model();
    // Three weapons in the order chosen, as the bag sends them.
    const Bytes request{2, 3, 2, 12, 0x03, 0x05, 2, 10, 0x01, 0x05, 2, 11, 0x02, 0x05};
    const std::vector<Answer> answers = peers::bag_sale::AnswerSale(request, bag);
    // The removals follow the order of the request, 12, 10, 11, not that of the bag. The closing
    // 5/31 carries 44 + 1 x 256 = 300 coins, then 3 entries and, at the end, 3 units.
    const std::vector<Answer> expected{
        {5, 6, {2, 2, 12, 0x03, 0x05}},
        {5, 6, {2, 2, 10, 0x01, 0x05}},
        {5, 6, {2, 2, 11, 0x02, 0x05}},
        {5, 31, {0, 44, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}},
    };
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(Indexes(bag.weapons), (std::vector<std::int32_t>{2013, 2014}));
}

TEST(BagRoadSaleTest, AWholeStackIsRemovedAndAPartOfOneRecounted) {
    BagModel bag = Model();
    // Two of five of item 0x0701, then all 300 beads.
    const Bytes request{4, 2, 4, 1, 0x01, 0x07, 2, 0, 4, 0, 0x34, 0x12, 0x2C, 0x01};
    const std::vector<Answer> answers = peers::bag_sale::AnswerSale(request, bag);
    ASSERT_EQ(answers.size(), 3u);
    // Place 4/1 held five and two are sold, so it is reported with 3 left and its 77 unchanged.
    // Place 4/0 is sold out and gets the shorter removal reply instead.
    EXPECT_EQ(answers[0], (Answer{5, 14, {4, 1, 0x01, 0x07, 77, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(answers[1], (Answer{5, 13, {4, 0, 0x34, 0x12}}));
    // 302 units at 10 coins: 3,020; two entries.
    EXPECT_EQ(answers[2], (Answer{5, 31, {0, 0xCC, 0x0B, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0x2E, 0x01, 0, 0}}));
    ASSERT_EQ(bag.items.size(), 1u);
    EXPECT_EQ(bag.items[0].count, 3);
}

TEST(BagRoadSaleTest, AnyFaultRefusesTheWholeSaleAndChangesNothing) {
    // In the locked, named twice and cut short cases the first entry alone could be sold. They
    // show that the request is checked to its end before a card is removed.
    const struct {
        std::string name;
        Bytes request;
    } cases[] = {
        {"locked", {2, 2, 2, 10, 0x01, 0x05, 2, 14, 0x05, 0x05}},
        {"worn", {2, 1, 2, 13, 0x04, 0x05}},
        {"team member", {1, 1, 1, 4, 0x02, 0x01}},
        {"locked character", {1, 1, 1, 3, 0x01, 0x01}},
        {"another id", {2, 1, 2, 10, 0x02, 0x05}},
        {"not owned", {3, 1, 3, 9, 0x01, 0x06}},
        {"named twice", {2, 2, 2, 10, 0x01, 0x05, 2, 10, 0x01, 0x05}},
        {"no units", {4, 1, 4, 1, 0x01, 0x07, 0, 0}},
        {"more than held", {4, 1, 4, 1, 0x01, 0x07, 6, 0}},
        {"cut short", {2, 2, 2, 10, 0x01, 0x05, 2}},
        {"bytes left over", {2, 1, 2, 10, 0x01, 0x05, 9}},
        {"no entries", {2, 0}},
        {"bag type 5", {5, 1, 2, 10, 0x01, 0x05}},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        BagModel bag = Model();
        EXPECT_EQ(peers::bag_sale::AnswerSale(c.request, bag), (std::vector<Answer>{{5, 31, {1}}})) << c.name;
        EXPECT_EQ(Indexes(bag.weapons), Indexes(Model().weapons)) << c.name;
        EXPECT_EQ(Indexes(bag.characters), Indexes(Model().characters)) << c.name;
        EXPECT_EQ(bag.items[0].count, 5) << c.name;
    }
}

// A request is a team byte and five slots of four bytes, 21 in all. A slot holds order, place and
// the id, low byte first: 1, 0, 0x65, 0x01 is card 1000 with id 0x0165. A slot of zeros is empty
// and is stored as -1.
TEST(BagRoadSaleTest, ASearchTeamOfOwnedDistinctCardsIsKept) {
    // Team 0 on screen goes out as 1; slots 1, 3 and 4 empty.
    const Bytes sent{1, 1, 0, 0x65, 0x01, 0, 0, 0, 0, 1, 2, 0x03, 0x02, 0, 0, 0, 0, 0, 0, 0, 0};
    BagModel bag = Model();
    EXPECT_EQ(peers::bag_sale::AnswerSearchTeam(sent, bag), (std::vector<Answer>{{8, 13, {1, 0}}}));
    EXPECT_EQ(bag.searchTeamMembers[1], (std::array<std::int32_t, 5>{1000, -1, 1002, -1, -1}));

    const struct {
        std::string name;
        Bytes request;
    } refused[] = {
        {"twice", {2, 1, 0, 0x65, 0x01, 1, 0, 0x65, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"not owned", {2, 1, 9, 0x65, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"another id", {2, 1, 0, 0x66, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"team 0", {0, 1, 0, 0x65, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"team 4", {4, 1, 0, 0x65, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"cut short", {2, 1, 0, 0x65, 0x01, 0, 0}},
        {"bytes left over", {2, 1, 0, 0x65, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(peers::bag_sale::AnswerSearchTeam(c.request, bag), (std::vector<Answer>{{8, 13, {c.request[0], 1}}}))
            << c.name;
        // The bag is the one that team 1 was stored in above, so a size of 1 means that no refused
        // request added a team.
        EXPECT_EQ(bag.searchTeamMembers.size(), 1u) << c.name;
    }
}

// On the bag road: the sample player's account, with the pieces its cards wear.
TEST(BagRoadSaleTest, TheBagRoadSellsFromTheAccountsBagsAndKeepsItsSearchTeams) {
    using Pos = peers::LoginData::BagPos;
    peers::LoginData data = peers::LoginRoad::GeneratedPlayer(u"Guest");
    peers::AddSampleBag(data);
    peers::BagRoad::DressStartingCard(data);
    peers::BagRoad road;
    std::vector<std::string> lines;
    road.SetLog([&lines](const std::string& line) { lines.push_back(line); });
    road.Apply(u"guest", data);
    const auto send = [&road](std::uint8_t main, std::uint8_t sub, Bytes payload) {
        wire::ClientFrame f;
        f.main = main;
        f.sub = sub;
        f.payload = std::move(payload);
        return road.On(u"guest", f);
    };
    const auto weapons = [&road] { return road.Of(u"guest")->weapons.orders.at(0).size(); };

    // Weapons 0 and 1 are worn and weapon 2 locked: each refuses the whole sale, weapon 3 with it.
    for (const std::uint8_t piece : {0, 1, 2}) {
        // Weapon 3 could be sold and comes first in the request, so the count of six below shows
        // that it was not removed before the second entry failed. For the weapons named here the
        // id is the place plus one.
        const auto answers = send(5, 31, {2, 2, 1, 3, 4, 0, 1, piece, static_cast<std::uint8_t>(piece + 1), 0});
        ASSERT_EQ(answers.size(), 1u) << int{piece};
        EXPECT_EQ(answers[0].payload, Bytes{1}) << int{piece};
    }
    EXPECT_EQ(weapons(), 6u);

    // Weapons 3 and 5 sold: one (5,6) each, then the sums, and they are gone.
    auto answers = send(5, 31, {2, 2, 1, 3, 4, 0, 1, 5, 6, 0});
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].sub, 6);
    EXPECT_EQ(answers[0].payload, (Bytes{2, 1, 3, 4, 0}));
    EXPECT_EQ(answers[1].payload, (Bytes{2, 1, 5, 6, 0}));
    EXPECT_EQ(answers[2].payload, (Bytes{0, 200, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(weapons(), 4u);
    EXPECT_EQ(road.Of(u"guest")->Weapon({1, 3}), nullptr);
    // Removing a card leaves the other places as they were: 1/4 is still found between the emptied
    // 1/3 and 1/5.
    EXPECT_NE(road.Of(u"guest")->Weapon({1, 4}), nullptr);

    // Part of a stack (3 of item 2's 12) and a whole one (item 1's 3).
    answers = send(5, 31, {4, 2, 1, 1, 2, 0, 3, 0, 1, 0, 1, 0, 3, 0});
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].sub, 14);
    EXPECT_EQ(answers[1].sub, 13);
    EXPECT_EQ(road.Of(u"guest")->Item({1, 1})->count, 9);
    EXPECT_EQ(road.Of(u"guest")->Item({1, 0}), nullptr);

    // The dressed sample card (1/5, card 6) sold: the pieces it wore are free.
    const Pos dressedAt = road.Of(u"guest")->Weapon({1, 0})->wearer;
    ASSERT_NE(dressedAt, Pos{});
    answers = send(5, 31, {1, 1, dressedAt.first, dressedAt.second, 6, 0});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(road.Of(u"guest")->Character(dressedAt), nullptr);
    EXPECT_EQ(road.Of(u"guest")->Weapon({1, 0})->wearer, Pos{});
    EXPECT_EQ(road.Of(u"guest")->Armor({1, 0})->wearer, Pos{});

    // A search team of the leader: kept; one naming the sold card: refused.
    EXPECT_EQ(send(8, 13, {2, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).at(0).payload,
              (Bytes{2, 0}));
    EXPECT_EQ(send(8, 13, {2, dressedAt.first, dressedAt.second, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
                  .at(0)
                  .payload,
              (Bytes{2, 1}));
    // Taken: the weapons, the items and the character. Refused: the three tries with a worn or
    // locked weapon.
    EXPECT_EQ(road.Count(5, 31, true), 3);
    EXPECT_EQ(road.Count(5, 31, false), 3);
    EXPECT_EQ(road.Count(8, 13, true), 1);
    EXPECT_EQ(road.Count(8, 13, false), 1);
    // Six sales and two team requests give eight lines, one for each request, taken or refused.
    EXPECT_EQ(lines.size(), 8u);
}

}  // namespace
}  // namespace bag_test
