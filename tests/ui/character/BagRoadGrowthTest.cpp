// The game server's reading of the growth requests, checked against its bag model on their own: the bytes the
// client's pages send (the same goldens as the pages' own tests) are taken, and each kind of bad request is
// refused with its reason.

#include "support/net/BagRoad.h"
#include "support/net/BagRoad_Growth.h"
#include "support/net/LoginRoad.h"
#include "support/net/WireCodec.h"
#include "support/tables/GrowthRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace peers::growth;

BagModel Bag() {
    BagModel bag;
    bag.cards = {{1, 0, 100}, {1, 1, 104}, {1, 2, 104}, {1, 3, 200}};
    bag.items = {{2, 4, 501, 5}, {2, 5, 502, 2}};
    bag.coins = 50000;
    return bag;
}

// The main card at 1/0, n, then the given material bytes.
std::vector<std::uint8_t> Strengthen(std::uint8_t n, const std::vector<std::uint8_t>& tail = {}) {
    wire::Writer w;
    w.u8(1).u8(0).u16(100).u8(n).raw(tail);
    return w.bytes();
}

TEST(BagRoadGrowthTest, TheClientsRequestsAreTaken) {
    EXPECT_TRUE(ReadSuccessUp({}).request.has_value());
    const std::vector<std::uint8_t> one{1, 0, 100, 0, 1, 1, 1, 104, 0};
    const Read<StrengthenRequest> s = ReadStrengthen(one, Bag(), 1200);
    ASSERT_TRUE(s.request) << s.refused;
    EXPECT_EQ(s.request->main.cardId, 100);
    ASSERT_EQ(s.request->materials.size(), 1u);
    EXPECT_EQ(s.request->materials[0].index, 1);

    // 99 materials, each its own slot.
    BagModel big = Bag();
    wire::Writer w;
    w.u8(1).u8(0).u16(100).u8(99);
    for (std::uint8_t i = 1; i <= 99; ++i) {
        big.cards.push_back({3, i, 104});
        w.u8(3).u8(i).u16(104);
    }
    const Read<StrengthenRequest> many = ReadStrengthen(w.bytes(), big, 0);
    ASSERT_TRUE(many.request) << many.refused;
    EXPECT_EQ(many.request->materials.size(), 99u);

    // Star-up: two of six slots used, in slot order, counts not sent.
    const std::vector<ExceedNeed> needs{{501, 5}, {0, 0}, {502, 2}, {0, 0}, {0, 0}, {0, 0}};
    const std::vector<std::uint8_t> star{1, 3, 200, 0, 2, 2, 4, 0xF5, 0x01, 2, 5, 0xF6, 0x01};
    const Read<StarUpRequest> u = ReadStarUp(star, Bag(), needs, 30000);
    ASSERT_TRUE(u.request) << u.refused;
    ASSERT_EQ(u.request->items.size(), 2u);
    EXPECT_EQ(u.request->items[1].itemId, 502);
}

TEST(BagRoadGrowthTest, BadRequestsAreRefusedWithTheirReason) {
    const std::vector<ExceedNeed> needs{{501, 5}, {502, 2}};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> payload;
        bool starUp;
        std::uint32_t cost;
        const char* reason;
    };
    const Case cases[] = {
        {"cut short", {1, 0, 100}, false, 0, "cut short"},
        {"main card not there", {1, 0, 101, 0, 1, 1, 1, 104, 0}, false, 0, "is not at 1/0"},
        {"no material", Strengthen(0), false, 0, "0 materials"},
        {"material is the main card", Strengthen(1, {1, 0, 100, 0}), false, 0, "is the main card"},
        {"material not owned", Strengthen(1, {1, 9, 104, 0}), false, 0, "is not at 1/9"},
        {"material repeated", Strengthen(2, {1, 1, 104, 0, 1, 1, 104, 0}), false, 0, "sent twice"},
        {"material cut", Strengthen(2, {1, 1, 104, 0, 1}), false, 0, "cut short in material 2"},
        {"trailing bytes", Strengthen(1, {1, 1, 104, 0, 7}), false, 0, "bytes past"},
        {"coins short", Strengthen(1, {1, 1, 104, 0}), false, 60000, "costs 60000 coins, 50000 owned"},
        {"one item missing", {1, 3, 200, 0, 1, 2, 4, 0xF5, 0x01}, true, 0, "1 items, the row needs 2"},
        {"items out of order", {1, 3, 200, 0, 2, 2, 5, 0xF6, 0x01, 2, 4, 0xF5, 0x01}, true, 0, "the row needs 501"},
        {"item at the wrong slot", {1, 3, 200, 0, 2, 2, 5, 0xF5, 0x01, 2, 5, 0xF6, 0x01}, true, 0, "is not at 2/5"},
        {"star-up coins short", {1, 3, 200, 0, 2, 2, 4, 0xF5, 0x01, 2, 5, 0xF6, 0x01}, true, 90000, "costs 90000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string why = c.starUp ? ReadStarUp(c.payload, Bag(), needs, c.cost).refused
                                         : ReadStrengthen(c.payload, Bag(), c.cost).refused;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    BagModel poor = Bag();
    poor.items[0].count = 4;
    EXPECT_NE(ReadStarUp(std::vector<std::uint8_t>{1, 3, 200, 0, 2, 2, 4, 0xF5, 0x01, 2, 5, 0xF6, 0x01}, poor, needs, 0)
                  .refused.find("owned 4, needs 5"),
              std::string::npos);
    EXPECT_FALSE(ReadSuccessUp(std::vector<std::uint8_t>{1}).request);
}

// The growth family on the bag road: the strengthen worked out by the server's own rules and answered with the
// removal of every material, the coins and the card; the star-up with its items and the card it became; a bad request
// answered with nothing and nothing changed.
class BagRoadGrowthFamilyTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto rules = std::make_shared<Rules>();
        rules->cards[100] = {1, 1, 4, 10, 10, 0};
        rules->cards[101] = {1, 1, 4, 10, 10, 0};  // the same character as 100
        rules->cards[104] = {2, 1, 3, 11, 11, 0};
        rules->cards[200] = {3, 1, 3, 20, 20, 0};
        for (std::uint16_t lv = 1; lv <= 100; ++lv) rules->levels[lv] = {150, 120};
        rules->giveExp[1] = 100;
        rules->exceed[200] = {201, {{501, 5}, {0, 0}, {502, 2}}, 30000};
        peers::growth::AddGrowth(road, rules);

        peers::LoginData data = peers::LoginRoad::GeneratedPlayer(u"Guest");
        data.charBag.orders = {
            {Card(0, 100, 20, 40, 1), Card(1, 104, 1, 0, 0), Card(2, 101, 1, 0, 0), Card(3, 200, 30, 0, 1)}};
        peers::LoginData::ItemCard a;
        a.index = 4;
        a.id = 501;
        a.count = 5;
        peers::LoginData::ItemCard b = a;
        b.index = 5;
        b.id = 502;
        b.count = 3;
        data.itemBag.orders = {{}, {a, b}};
        data.role.coin = 100000;
        road.Apply(u"guest", data);
    }
    static peers::LoginData::CharCard Card(std::uint8_t index, std::uint16_t id, std::uint16_t level, std::uint32_t exp,
                                           std::uint8_t rank) {
        peers::LoginData::CharCard c;
        c.index = index;
        c.cardId = id;
        c.level = level;
        c.exp = exp;
        c.rank = rank;
        return c;
    }
    std::vector<peers::ServerPeer::Reply> Send(std::uint8_t sub, std::vector<std::uint8_t> payload) {
        wire::ClientFrame f;
        f.main = 5;
        f.sub = sub;
        f.payload = std::move(payload);
        return road.On(u"guest", f);
    }
    peers::BagRoad road;
};

TEST_F(BagRoadGrowthFamilyTest, AStrengthenIsWorkedOutAppliedAndAnswered) {
    // 104 of another profession gives 100, 101 of the main card's profession 120; 40 + 220 = 260 is one level of
    // 150 and 110 over; 101 is the same character: one rank. Two materials at 120 coins each.
    const auto answers = Send(20, {1, 0, 100, 0, 2, 1, 1, 104, 0, 1, 2, 101, 0});
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].sub, 6);
    EXPECT_EQ(answers[0].payload, (std::vector<std::uint8_t>{1, 1, 1, 104, 0}));
    EXPECT_EQ(answers[1].payload, (std::vector<std::uint8_t>{1, 1, 2, 101, 0}));
    EXPECT_EQ(answers[2].main, 3);
    const std::uint32_t coins = 100000 - 240;
    EXPECT_EQ(answers[2].payload, (wire::Writer().u16(5).u32(coins).bytes()));
    ASSERT_EQ(answers[3].sub, 20);
    wire::Reader r(answers[3].payload);
    EXPECT_EQ(r.u8(), 1) << "success";
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.u16(), 100);
    r.i32();
    EXPECT_EQ(r.u16(), 21) << "level";
    EXPECT_EQ(r.i32(), 110) << "experience";
    EXPECT_EQ(r.u8(), 2) << "rank";
    EXPECT_EQ(answers[3].payload.size(), 33u);

    const peers::BagRoad::Bags bags = *road.Of(u"guest");
    EXPECT_EQ(bags.characters.orders[0].size(), 2u) << "both materials are gone";
    EXPECT_EQ(bags.coins, coins);
    EXPECT_EQ(road.Count(5, 20, true), 1);

    // The same materials again are not the player's any more: refused, nothing answered, nothing changed.
    EXPECT_TRUE(Send(20, {1, 0, 100, 0, 2, 1, 1, 104, 0, 1, 2, 101, 0}).empty());
    EXPECT_EQ(road.Count(5, 20, false), 1);
    EXPECT_EQ(road.Of(u"guest")->coins, coins);
    peers::BagRoad::Bags after = *road.Of(u"guest");
    EXPECT_EQ(after.Character({1, 0})->level, 21);
}

// The main card behind its material in the bag: the answer is still the main card as it grew.
TEST_F(BagRoadGrowthFamilyTest, TheAnswerIsTheMainCardWhenItStandsBehindItsMaterial) {
    const auto answers = Send(20, {1, 3, 200, 0, 1, 1, 1, 104, 0});
    ASSERT_EQ(answers.size(), 3u);
    wire::Reader r(answers[2].payload);
    r.u8();
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), 3) << "the main card's slot";
    EXPECT_EQ(r.u16(), 200);
    r.i32();
    EXPECT_EQ(r.u16(), 30) << "level";
    EXPECT_EQ(r.i32(), 100) << "experience";
    peers::BagRoad::Bags bags = *road.Of(u"guest");
    ASSERT_NE(bags.Character({1, 3}), nullptr);
    EXPECT_EQ(bags.Character({1, 3})->exp, 100u);
    EXPECT_EQ(bags.Character({1, 0})->exp, 40u) << "the card in front is untouched";
}

TEST_F(BagRoadGrowthFamilyTest, AStarUpSpendsItsItemsAndAnswersTheCardItBecame) {
    const auto answers = Send(21, {1, 3, 200, 0, 2, 2, 4, 0xF5, 0x01, 2, 5, 0xF6, 0x01});
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].sub, 13) << "all five of 501 are spent";
    EXPECT_EQ(answers[0].payload, (std::vector<std::uint8_t>{2, 4, 0xF5, 0x01}));
    EXPECT_EQ(answers[1].sub, 14) << "one of 502 is left";
    wire::Reader item(answers[1].payload);
    item.u8();
    item.u8();
    EXPECT_EQ(item.u16(), 502);
    item.i32();
    item.u8();
    EXPECT_EQ(item.u16(), 1);
    EXPECT_EQ(answers[2].payload, (wire::Writer().u16(5).u32(70000).bytes()));
    wire::Reader card(answers[3].payload);
    EXPECT_EQ(card.u8(), 1);
    card.u8();
    card.u8();
    EXPECT_EQ(card.u16(), 201);
    peers::BagRoad::Bags bags = *road.Of(u"guest");
    EXPECT_EQ(bags.Character({1, 3})->cardId, 201);

    // 201 has no star-up row: refused.
    EXPECT_TRUE(Send(21, {1, 3, 201, 0, 0}).empty());
    EXPECT_EQ(road.Count(5, 21, false), 1);
    // The success-up question is answered as the rules say.
    const auto up = Send(19, {});
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].payload, (std::vector<std::uint8_t>{0}));
}

TEST(BagRoadGrowthRulesTest, ExperienceAndTheClimb) {
    Rules rules;
    rules.cards[1] = {1, 1, 4, 10, 10, 0};
    rules.cards[2] = {1, 1, 4, 11, 11, 0};
    rules.cards[3] = {2, 1, 4, 12, 12, 0};
    rules.cards[4] = {2, 9, 4, 13, 13, 0};  // no experience row
    rules.giveExp[1] = 100;
    for (std::uint16_t lv = 1; lv <= 3; ++lv) rules.levels[lv] = {50, 10};
    const CardState main{1, 1, 0, 0};
    struct Case {
        CardState eat;
        std::int32_t exp;
    };
    for (const Case& c : {Case{{3, 1, 0, 0}, 100}, Case{{2, 1, 0, 0}, 120}, Case{{3, 1, 5, 0}, 100},
                          Case{{3, 1, 15, 0}, 101}, Case{{3, 2, 0, 0}, 105}, Case{{4, 1, 0, 0}, 0}})
        EXPECT_EQ(ExpOf(rules, main, c.eat), c.exp) << c.eat.cardId << "/" << c.eat.level << "/" << c.eat.exp;
    // Past the last level row the climb stops there; a card at its cap keeps its experience.
    const Outcome far = Strengthen(rules, main, {{3, 1, 0, 0}, {3, 1, 0, 0}, {3, 1, 0, 0}});
    EXPECT_EQ(far.level, 4);
    EXPECT_EQ(far.levelExp, 150u);
    const Outcome capped = Strengthen(rules, {1, 80, 7, 0}, {{3, 1, 0, 0}});
    EXPECT_EQ(capped.level, 80);
    EXPECT_EQ(capped.levelExp, 7u);
    EXPECT_EQ(StrengthenCost(rules, {1, 2, 0, 0}, 3), 30u);
    EXPECT_EQ(StrengthenCost(rules, {1, 9, 0, 0}, 1), 2147483647u) << "no level row";
}

// The road's own rules are the sample set's rows: the growth content's strengthen (two copies of its own card) and
// its star-up are worked out as the client's tables have them, so the default run can be played.
TEST(BagRoadGrowthRulesTest, TheSampleRulesAreTheSampleSetsRows) {
    const std::shared_ptr<const Rules> rules = SampleRules();
    ASSERT_EQ(rules->cards.size(), 17u) << "six generated cards, the potential card and the card its gene unlock "
                                           "makes, two growth materials, the novice's card, five lent cards, the "
                                           "robbery tutorial's NPC";
    // Card 4 gives exp row 4 (400), 1.2 times to its own profession; level n needs 50 n to the next.
    const CardState main{4, 1, 0, 0};
    EXPECT_EQ(ExpOf(*rules, main, {4, 1, 0, 0}), 480);
    const Outcome fed = Strengthen(*rules, main, {{4, 1, 0, 0}, {4, 1, 0, 0}});
    EXPECT_EQ(fed.exp, 960);
    EXPECT_EQ(fed.level, 6);
    EXPECT_EQ(fed.levelExp, 210u);
    EXPECT_EQ(fed.rank, 2);
    EXPECT_EQ(StrengthenCost(*rules, main, 2), 20u);
    // Every level a sample card reaches has its row: no strengthen of the sample stops short for want of one.
    EXPECT_EQ(StrengthenCost(*rules, {4, 99, 0, 0}, 1), 990u);
    // The growth materials: experience rows 3 (300) and 4 (the set's last) to another character, no rank.
    EXPECT_EQ(ExpOf(*rules, main, {support::sample::kSampleExpCard, 1, 0, 0}), 300);
    EXPECT_EQ(ExpOf(*rules, main, {support::sample::kSampleRare7Material, 1, 0, 0}), 400);
    const Outcome mixed = Strengthen(
        *rules, main, {{support::sample::kSampleExpCard, 1, 0, 0}, {support::sample::kSampleRare7Material, 1, 0, 0}});
    EXPECT_EQ(mixed.exp, 700);
    EXPECT_EQ(mixed.rank, 0);
    // Card i becomes i + 1 for two materials of the first item family, one each, and 1,000 i coins; the last has none.
    const auto row = rules->exceed.find(2);
    ASSERT_NE(row, rules->exceed.end());
    EXPECT_EQ(row->second.afterID, 3);
    EXPECT_EQ(row->second.cost, 2000u);
    ASSERT_GE(row->second.needs.size(), 2u);
    EXPECT_EQ(row->second.needs[0].itemId, 10003);
    EXPECT_EQ(row->second.needs[1].itemId, 10004);
    EXPECT_EQ(row->second.needs[1].count, 1u);
    EXPECT_EQ(rules->exceed.count(6), 0u);
}

}  // namespace
