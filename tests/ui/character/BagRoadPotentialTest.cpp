// The game server's reading of the gene unlock on the bag road: the bytes the page sends (the page test's
// golden) are taken and answered with the card it became, the item and the coins spent; each bad request is
// refused with its reason, and a refusal the server decides is answered with result 0 and the card unchanged.
// The potential tables' requests likewise: the table screen's bytes are read, an unlock is held to the node rule
// and the points, reset and expansion spend coins and crystals, and every refusal leaves the record as it was.

#include "support/net/BagRoad.h"
#include "support/net/BagRoad_Potential.h"
#include "support/net/LoginRoad.h"
#include "support/net/WireCodec.h"
#include "support/peers/SampleBag.h"
#include "support/peers/SampleGrowth.h"
#include "support/peers/SamplePotential.h"
#include "support/tables/PotentialSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace peers::potential;

// A request of the game's message family 5.
wire::ClientFrame PotentialFrame(std::uint8_t sub, std::vector<std::uint8_t> payload) {
    wire::ClientFrame f;
    f.main = 5;
    f.sub = sub;
    f.payload = std::move(payload);
    return f;
}

// index is the card's slot within its order, the second number of a place such as 1/1. Fields not
// set here keep their defaults.
peers::LoginData::CharCard PotentialCard(std::uint8_t index, std::uint16_t cardId, std::uint16_t level) {
    peers::LoginData::CharCard card;
    card.index = index;
    card.cardId = cardId;
    card.level = level;
    return card;
}

// The page's golden: card 700 at 1/1, item 900 at 4/7.
const std::vector<std::uint8_t> kUnlock{1, 1, 188, 2, 4, 7, 132, 3};

// Each test has to call Seed before it sends anything: the new road has neither the gene rules nor
// the player until then.
class BagRoadPotentialTest : public ::testing::Test {
protected:
    void Seed(bool refuseAll, std::uint16_t held, std::uint32_t coins) {
        auto rules = std::make_shared<GeneRules>();
        // Card 700 becomes 800 for three of item 900 and 40,000 coins. Card 710 gets no row, which
        // one of the refusals relies on.
        rules->rows[700] = {800, 900, 3, 40000};
        rules->refuseAll = refuseAll;
        AddGeneUnlock(*road, rules);
        peers::LoginData data = peers::LoginRoad::GeneratedPlayer(u"Guest");
        // Orders count from 1 in requests and from 0 in these vectors: the cards stand at 1/1 and
        // 1/2, and the item, behind three empty orders, at 4/7.
        data.charBag.orders = {{PotentialCard(1, 700, 110), PotentialCard(2, 710, 110)}};
        peers::LoginData::ItemCard item;
        item.index = 7;
        item.id = 900;
        item.count = held;
        data.itemBag.orders = {{}, {}, {}, {item}};
        data.role.coin = coins;
        road->Apply(u"guest", data);
    }
    std::vector<peers::ServerPeer::Reply> Send(std::vector<std::uint8_t> payload) {
        return road->On(u"guest", PotentialFrame(38, std::move(payload)));
    }
    // Held by pointer so that a test can swap in a new road for each case; bags, counts and checks
    // carry over from one request to the next on the same road.
    std::unique_ptr<peers::BagRoad> road = std::make_unique<peers::BagRoad>();
};

TEST_F(BagRoadPotentialTest, TheUnlockSpendsAndAnswersTheUpgradedCard) {
    // Ids are sent low byte first: 188, 2 is 188 + 2 * 256 = 700, and 132, 3 is 900.
    ASSERT_EQ(ReadGeneUnlock(kUnlock), (GeneUnlockRequest{{1, 1, 700}, {4, 7, 900}}));
    Seed(false, 5, 50000);
    const auto answers = Send(kUnlock);
    // The order is fixed: the item's new count, the coins, then the unlock itself. The indices
    // below depend on it.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].sub, 14) << "two of 900 are left";
    EXPECT_EQ(answers[1].main, 3);
    // The coin answer carries the new total, 50,000 - 40,000, not the amount spent.
    EXPECT_EQ(answers[1].payload, (wire::Writer().u16(5).u32(10000).bytes()));
    ASSERT_EQ(answers[2].sub, 38);
    wire::Reader r(answers[2].payload);
    EXPECT_EQ(r.u8(), 1) << "success";
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u16(), 800) << "the card it became";
    // Read only to move the reader on; without it the level would be taken from the wrong bytes.
    r.i32();
    EXPECT_EQ(r.u16(), 110) << "the level stays";
    peers::BagRoad::Bags bags = *road->Of(u"guest");
    EXPECT_EQ(bags.Character({1, 1})->cardId, 800);
    EXPECT_EQ(bags.Item({4, 7})->count, 2);
    EXPECT_EQ(bags.coins, 10000u);
    EXPECT_EQ(road->Count(5, 38, true), 1);
}

TEST_F(BagRoadPotentialTest, BadAndRefusedUnlocks) {
    // answered separates two sorts of refusal. A request of the wrong length, or one naming a card
    // that is not in the bag, gets no answer at all; one whose card is there but whose unlock
    // fails gets sub 38 with result 0. Both are counted as refused and leave a reason in Checks().
    struct Case {
        const char* name;
        std::vector<std::uint8_t> payload;
        bool refuseAll;
        std::uint16_t held;
        std::uint32_t coins;
        bool answered;  // result 0 with the card
        const char* reason;
    };
    // Near misses of the golden: 133, 3 is item 901, slot 4/8 is empty, and 39,999 coins are one
    // short. Card 710 (198, 2) is refused for its missing row, although its item bytes are zero as
    // well.
    const Case cases[] = {
        {"cut short", {1, 1, 188, 2, 4, 7, 132}, false, 5, 50000, false, "7 bytes"},
        {"overlong", {1, 1, 188, 2, 4, 7, 132, 3, 0}, false, 5, 50000, false, "9 bytes"},
        {"card not there", {1, 3, 188, 2, 4, 7, 132, 3}, false, 5, 50000, false, "is not at 1/3"},
        {"no gene row (ids 0 too)", {1, 2, 198, 2, 0, 0, 0, 0}, false, 5, 50000, true, "no gene row"},
        {"another item", {1, 1, 188, 2, 4, 7, 133, 3}, false, 5, 50000, true, "the row needs 900"},
        {"item not there", {1, 1, 188, 2, 4, 8, 132, 3}, false, 5, 50000, true, "is not at 4/8"},
        {"too few items", kUnlock, false, 2, 50000, true, "owned 2, needs 3"},
        {"too few coins", kUnlock, false, 5, 39999, true, "costs 40000 coins"},
        {"scripted", kUnlock, true, 5, 50000, true, "as scripted"},
    };
    for (const Case& c : cases) {
        // The new road must come before Seed, which puts rules and player on whatever road points
        // to. The count of exactly 1 below holds because no earlier case has used this one.
        road = std::make_unique<peers::BagRoad>();
        Seed(c.refuseAll, c.held, c.coins);
        const auto answers = Send(c.payload);
        EXPECT_EQ(road->Count(5, 38, false), 1) << c.name;
        ASSERT_FALSE(road->Checks().empty()) << c.name;
        EXPECT_NE(road->Checks().back().what.find(c.reason), std::string::npos)
            << c.name << ": " << road->Checks().back().what;
        ASSERT_EQ(answers.size(), c.answered ? 1u : 0u) << c.name;
        if (c.answered) {
            EXPECT_EQ(answers[0].sub, 38) << c.name;
            // For sub 38 the result 0 means refused; the table requests further down use 0 for
            // success.
            EXPECT_EQ(answers[0].payload[0], 0) << c.name;
        }
        peers::BagRoad::Bags bags = *road->Of(u"guest");
        EXPECT_EQ(bags.coins, c.coins) << c.name << ": nothing spent";
        EXPECT_NE(bags.Character({1, 1})->cardId, 800) << c.name;
    }
}

// ---- the potential tables ----

// The table screen's goldens: record 5/1 of serial 7, table 1 (with the words 1, 0, 0 of an unlock), table 2.
const std::vector<std::uint8_t> kUnlockNode{5, 1, 7, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
// Order, index, the serial in four bytes, then the table: these 7 bytes are the whole request for
// a switch, a reset or an expansion. An unlock adds three 16-bit words, which makes 13.
const std::vector<std::uint8_t> kSwitchTo2{5, 1, 7, 0, 0, 0, 2};

// An absent optional writes nothing, which is not the same as writing zeros: TableBytes(1) has 7
// bytes, but with three words of 0 it has 13. Order, index and serial are those of the fixture's
// record.
std::vector<std::uint8_t> TableBytes(std::uint8_t table, std::optional<std::array<std::uint16_t, 3>> words = {},
                                     std::optional<std::u16string> name = {}) {
    wire::Writer w;
    w.u8(5).u8(1).i32(7).u8(table);
    if (words)
        for (const std::uint16_t v : *words) w.u16(v);
    if (name) w.text(*name);
    return w.bytes();
}

// A need of 0 stands for no prerequisite node, and an openPoint of 0 for no points that must be
// spent first.
TPotentialNodeData PotentialNode(std::uint8_t id, std::uint8_t openPoint, std::uint8_t need, std::uint8_t cost) {
    TPotentialNodeData n;
    n.nodeID = id;
    n.openCondPoint = openPoint;
    n.openCondNode = {need, 0};
    n.costPoint = cost;
    return n;
}

// One set of rules serves the whole test, while Reset() builds a new road and player for each
// starting state. SetUp fills the rules before its first Reset().
class BagRoadPotentialTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Group 1: 11 (2 points), 21 behind 11 (1 point), 31 behind 21 once 3 points are spent (3 points); group 2:
        // one node of 6 points. The card's level gives 7 points.
        TPotentialTableData g1;
        // A node's bit in its group's word is its position in potentialDatas: 11 is 1, 21 is 2 and
        // 31 is 4, so the word 3 means 11 and 21. Reordering the nodes would change what the
        // requests of these tests mean.
        g1.groupID = 1;
        for (const auto& n : {PotentialNode(11, 0, 0, 2), PotentialNode(21, 0, 11, 1), PotentialNode(31, 3, 21, 3)})
            g1.potentialDatas.push_back(n);
        TPotentialTableData g2;
        g2.groupID = 2;
        g2.potentialDatas.push_back(PotentialNode(11, 0, 0, 6));
        rules->groups = {{1, g1}, {2, g2}};
        // Each of a table's three words belongs to the group at the same position here, so the
        // second word unlocks in group 2.
        rules->cardGroups[700] = {1, 2, 0};
        rules->levelPoints[10] = 7;
        Reset();
    }
    // words are the nodes already unlocked in table 1. In unlockBits, bit 0 opens table 2 and bit
    // 1 table 3, while table 1 needs no bit; the default of 1 leaves only table 3 closed. The
    // default crystals come to 1,100.
    void Reset(std::array<std::uint16_t, 3> words = {}, std::uint8_t unlockBits = 1, std::uint32_t coins = 200000,
               std::uint32_t freeGem = 600, std::uint32_t payGem = 500) {
        road = std::make_unique<peers::BagRoad>();
        AddPotentialTables(*road, rules);
        peers::LoginData data = peers::LoginRoad::GeneratedPlayer(u"Guest");
        peers::LoginData::CharCard card = PotentialCard(0, 700, 10);
        // Card and record name each other: the card points to 5/1, and the record below points
        // back to 1/0 and repeats the card's id.
        card.potential = {5, 1};
        data.charBag.orders = {{card}};
        peers::LoginData::Potential p;
        p.order = 5;
        p.index = 1;
        p.playerSN = 7;
        p.cardId = 700;
        p.card = {1, 0};
        p.unlockBits = unlockBits;
        p.names = {u"", u"Two", u""};
        p.words[0] = words;
        data.potentials = {p};
        data.role.coin = coins;
        data.role.freeGem = freeGem;
        data.role.payGem = payGem;
        road->Apply(u"guest", data);
    }
    std::vector<peers::ServerPeer::Reply> Send(std::uint8_t sub, std::vector<std::uint8_t> payload) {
        return road->On(u"guest", PotentialFrame(sub, std::move(payload)));
    }
    // Returned by value, so a record taken before a request can be compared with the one after it.
    peers::LoginData::Potential Record() { return road->Of(u"guest")->potentials.at(0); }
    // The answer the client reads: result, the record's place, its 90 bytes.
    static std::vector<std::uint8_t> Answer(std::uint8_t result, const peers::LoginData::Potential& p) {
        wire::Writer w;
        // The record starts with 10 bytes from the serial to the table in use; three tables of 18
        // name and 6 word bytes and 8 closing zero bytes make it 90, behind 3 bytes of result and
        // place. The layout is written out by hand, so a change in the server's bytes shows up.
        w.u8(result).u8(5).u8(1).i32(7).u16(700).u8(1).u8(0).u8(p.unlockBits).u8(p.tableInUse);
        for (std::size_t t = 0; t < 3; ++t) {
            // A name fills nine units, padded with zeros, so even the longest one allowed, 8
            // units, is followed by a zero.
            for (std::size_t c = 0; c < 9; ++c) w.u16(c < p.names[t].size() ? p.names[t][c] : 0);
            for (const std::uint16_t v : p.words[t]) w.u16(v);
        }
        w.i32(0).i32(0);
        return w.bytes();
    }
    std::string LastCheck() { return road->Checks().empty() ? "" : road->Checks().back().what; }

    std::shared_ptr<TableRules> rules = std::make_shared<TableRules>();
    std::unique_ptr<peers::BagRoad> road;
};

TEST_F(BagRoadPotentialTableTest, ReadsTheScreensRequests) {
    EXPECT_EQ(ReadTableRequest(40, kUnlockNode), (TableRequest{5, 1, 7, 1, {1, 0, 0}, u""}));
    EXPECT_EQ(ReadTableRequest(42, kSwitchTo2), (TableRequest{5, 1, 7, 2, {}, u""}));
    EXPECT_EQ(ReadTableRequest(41, TableBytes(1, {}, u"ABCDEFGH")), (TableRequest{5, 1, 7, 1, {}, u"ABCDEFGH"}));
    EXPECT_EQ(ReadTableRequest(43, TableBytes(3)), (TableRequest{5, 1, 7, 3, {}, u""}));
    // The length has to fit the sub: 40 needs its words, 41 its name, and 42 takes neither.
    EXPECT_FALSE(ReadTableRequest(40, kSwitchTo2)) << "words missing";
    EXPECT_FALSE(ReadTableRequest(42, kUnlockNode)) << "overlong";
    EXPECT_FALSE(ReadTableRequest(41, TableBytes(1))) << "name missing";
    EXPECT_FALSE(ReadTableRequest(39, kSwitchTo2)) << "not a table request";
    const std::vector<std::uint8_t> cut(kSwitchTo2.begin(), kSwitchTo2.end() - 1);
    EXPECT_FALSE(ReadTableRequest(44, cut));
}

TEST_F(BagRoadPotentialTableTest, UnlocksWhatTheRuleAllowsByteForByte) {
    const auto answers = Send(40, kUnlockNode);
    peers::LoginData::Potential want = Record();
    EXPECT_EQ(want.words[0], (std::array<std::uint16_t, 3>{1, 0, 0}));
    ASSERT_EQ(answers.size(), 1u) << LastCheck();
    EXPECT_EQ(answers[0].sub, 40);
    EXPECT_EQ(answers[0].payload, Answer(0, want));
    ASSERT_EQ(answers[0].payload.size(), 93u) << "result, place and the 90-byte record";
    // 21 behind 11, then 31 once 3 points are spent.
    Reset({1, 0, 0});
    // The request carries the whole new word, not just the added node: 3 keeps node 11 and adds
    // 21.
    EXPECT_EQ(Send(40, TableBytes(1, std::array<std::uint16_t, 3>{3, 0, 0})).at(0).payload[0], 0) << LastCheck();
    Reset({3, 0, 0});
    // Node 31 opens at 3 points spent, which 11 and 21 supply with 2 + 1. Its own 3 bring the
    // total to 6 of the 7 that level 10 gives.
    EXPECT_EQ(Send(40, TableBytes(1, std::array<std::uint16_t, 3>{7, 0, 0})).at(0).payload[0], 0) << LastCheck();
    EXPECT_EQ(Record().words[0], (std::array<std::uint16_t, 3>{7, 0, 0}));
    EXPECT_EQ(SpentPoints(*rules, 700, Record().words[0]), 6u);
}

TEST_F(BagRoadPotentialTableTest, RefusalsLeaveTheRecord) {
    using W = std::array<std::uint16_t, 3>;
    // A request that can't be tied to a record, by its length, serial or place, stays unanswered.
    // A rule broken on a known record is answered with result 1.
    struct Case {
        const char* name;
        std::uint8_t sub;
        std::vector<std::uint8_t> payload;
        W before;
        bool answered;
        const char* reason;
    };
    std::vector<std::uint8_t> otherSerial = kUnlockNode;
    // Byte 2 is the low byte of the serial, and byte 1 the record's index.
    otherSerial[2] = 8;
    std::vector<std::uint8_t> otherPlace = kUnlockNode;
    otherPlace[1] = 2;
    // {1, 1, 0} costs 2 + 6 = 8 of 7 points; from {1, 0, 0} to {3, 1, 0} costs 1 + 6 = 7 with 7 -
    // 2 = 5 left. Going from 1 to 7 fails because a prerequisite must be in the record already,
    // not arrive in the same word. 9 sets bits 0 and 3, and group 1 has three nodes.
    const Case cases[] = {
        {"cut short", 40, std::vector<std::uint8_t>(kUnlockNode.begin(), kUnlockNode.end() - 1), {}, false, "12 bytes"},
        {"another serial", 40, otherSerial, {}, false, "no potential record 8"},
        {"another place", 40, otherPlace, {}, false, "at 5/2"},
        {"prerequisite", 40, TableBytes(1, W{2, 0, 0}), {}, true, "needs node 11 first"},
        {"behind a node set at once", 40, TableBytes(1, W{7, 0, 0}), {1, 0, 0}, true, "needs node 21 first"},
        {"too few points", 40, TableBytes(1, W{1, 1, 0}), {}, true, "costs 8 points, 7 of 7 left"},
        {"too few left", 40, TableBytes(1, W{3, 1, 0}), {1, 0, 0}, true, "costs 7 points, 5 of 7 left"},
        {"takes back", 40, TableBytes(1, W{0, 0, 0}), {1, 0, 0}, true, "takes nodes back"},
        {"past the nodes", 40, TableBytes(1, W{9, 0, 0}), {1, 0, 0}, true, "past the group's 3 nodes"},
        {"nothing new", 40, TableBytes(1, W{1, 0, 0}), {1, 0, 0}, true, "no node unlocked"},
        {"table 0", 42, TableBytes(0), {}, true, "table 0 of 1 to 3"},
        {"table 4", 42, TableBytes(4), {}, true, "table 4 of 1 to 3"},
        {"closed table", 42, TableBytes(3), {}, true, "table 3 is not open"},
        {"long name", 41, TableBytes(2, {}, u"ABCDEFGHI"), {}, true, "9 units, 8 at most"},
        {"nothing to reset", 43, TableBytes(1), {}, true, "nothing to reset"},
        {"open already", 44, TableBytes(2), {}, true, "open already"},
        {"table 1 open already", 44, TableBytes(1), {}, true, "open already"},
    };
    for (const Case& c : cases) {
        Reset(c.before);
        const peers::LoginData::Potential before = Record();
        const auto answers = Send(c.sub, c.payload);
        EXPECT_EQ(road->Count(5, c.sub, false), 1) << c.name << ": " << LastCheck();
        EXPECT_NE(LastCheck().find(c.reason), std::string::npos) << c.name << ": " << LastCheck();
        ASSERT_EQ(answers.size(), c.answered ? 1u : 0u) << c.name;
        if (c.answered) {
            // The whole record is compared here, so names and the table in use are covered too,
            // not just the fields checked below.
            EXPECT_EQ(answers[0].payload, Answer(1, before)) << c.name;
        }
        EXPECT_EQ(Record().words, before.words) << c.name;
        EXPECT_EQ(Record().unlockBits, before.unlockBits) << c.name;
        EXPECT_EQ(road->Of(u"guest")->coins, 200000u) << c.name;
    }
    // A refusal the server decides, once: the next is taken.
    Reset();
    // The road shares this rules object, so a change made after Reset() still takes effect. One
    // request uses the refusal up, and the same bytes then succeed.
    rules->refuseNext[0] = 1;
    EXPECT_EQ(Send(40, kUnlockNode).at(0).payload, Answer(1, Record()));
    EXPECT_NE(LastCheck().find("as scripted"), std::string::npos);
    EXPECT_EQ(Send(40, kUnlockNode).at(0).payload[0], 0);
}

TEST_F(BagRoadPotentialTableTest, NameSwitchResetAndExpansion) {
    auto answers = Send(41, TableBytes(2, {}, u"ABCDEFGH"));
    ASSERT_EQ(answers.size(), 1u) << LastCheck();
    // Tables count from 1 in requests and from 0 in the record's arrays: table 2 is names[1].
    EXPECT_EQ(Record().names[1], u"ABCDEFGH");
    EXPECT_EQ(answers[0].payload, Answer(0, Record()));

    answers = Send(42, kSwitchTo2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Record().tableInUse, 2);
    EXPECT_EQ(answers[0].payload[0], 0);

    // Reset: 3 points spent, 150,000 coins.
    Reset({3, 0, 0});
    answers = Send(43, TableBytes(1));
    ASSERT_EQ(answers.size(), 2u) << LastCheck();
    EXPECT_EQ(answers[0].payload, (wire::Writer().u16(5).u32(50000).bytes()));
    EXPECT_EQ(Record().words[0], (std::array<std::uint16_t, 3>{}));
    EXPECT_EQ(answers[1].payload, Answer(0, Record()));
    Reset({3, 0, 0}, 1, 149999);
    EXPECT_EQ(Send(43, TableBytes(1)).at(0).payload[0], 1);
    EXPECT_NE(LastCheck().find("costs 150000 coins"), std::string::npos);

    // Expansion of table 3 (index 2): 1,000 crystals, the free ones first.
    answers = Send(44, TableBytes(3));
    ASSERT_EQ(answers.size(), 3u) << LastCheck();
    EXPECT_EQ(answers[0].payload, (wire::Writer().u16(6).u32(0).bytes()));
    EXPECT_EQ(answers[1].payload, (wire::Writer().u16(7).u32(100).bytes()));
    // Bit 1 for table 3 joins bit 0 for table 2: 2 + 1 = 3.
    EXPECT_EQ(Record().unlockBits, 3);
    EXPECT_EQ(answers[2].payload, Answer(0, Record()));
    // Tables open in order: with no bit set table 2 is closed, so table 3 is refused although the
    // crystals would suffice.
    Reset({}, 0);
    EXPECT_EQ(Send(44, TableBytes(3)).at(0).payload[0], 1);
    EXPECT_NE(LastCheck().find("table 2 before it is not open"), std::string::npos);
    // Both sorts are added up for the price: 400 + 599 is one short.
    Reset({}, 1, 200000, 400, 599);
    EXPECT_EQ(Send(44, TableBytes(3)).at(0).payload[0], 1);
    EXPECT_NE(LastCheck().find("costs 1000 crystals, 999 owned"), std::string::npos);
}

// The generated player's potential card at the sample peer: its gene row, its record and an unlock it may make.
TEST(BagRoadPotentialSampleTest, TheSamplePlayersRarity7Card) {
    namespace S = support::sample;
    const std::uint16_t cardId = S::potentialCardId(S::kSmall);
    ASSERT_NE(cardId, 0);
    const auto genes = SampleGeneRules();
    ASSERT_TRUE(genes->rows.contains(cardId));
    EXPECT_EQ(genes->rows.at(cardId).upgradeCardID, S::geneUpgradeCardId(S::kSmall));
    EXPECT_FALSE(S::hasPotentialCards(S::kFull)) << "the full set has no room for its groups";

    peers::LoginData data = peers::LoginRoad::GeneratedPlayer(u"Guest");
    peers::AddSampleBag(data);
    peers::AddSampleGrowth(data);
    peers::AddSamplePotential(data);
    ASSERT_EQ(data.potentials.size(), 1u);
    const peers::LoginData::Potential record = data.potentials[0];
    // card, and item further down, refer into data, not into the road's bag, so they keep naming
    // the places to send while the road's copy changes.
    const peers::LoginData::CharCard& card = data.charBag.orders[0].at(record.card.second);
    EXPECT_EQ(card.cardId, cardId);
    EXPECT_EQ(card.level, S::kPotentialCardLevel);
    EXPECT_EQ(card.potential, (peers::LoginData::BagPos{record.order, record.index}));

    peers::BagRoad road;
    road.Apply(u"guest", data);
    const auto item = std::find_if(data.itemBag.orders[0].begin(), data.itemBag.orders[0].end(),
                                   [](const peers::LoginData::ItemCard& i) { return i.id == S::kGeneItem; });
    ASSERT_NE(item, data.itemBag.orders[0].end());
    const auto send = [&](std::uint8_t sub, std::vector<std::uint8_t> payload) {
        return road.On(u"guest", PotentialFrame(sub, std::move(payload)));
    };
    // The first node of its first table, then the gene unlock.
    wire::Writer unlock;
    unlock.u8(record.order).u8(record.index).i32(record.playerSN).u8(1).u16(1).u16(0).u16(0);
    EXPECT_EQ(send(40, unlock.bytes()).at(0).payload[0], 0) << road.Checks().back().what;
    wire::Writer gene;
    gene.u8(1).u8(card.index).u16(cardId).u8(1).u8(item->index).u16(S::kGeneItem);
    const auto answers = send(38, gene.bytes());
    ASSERT_FALSE(answers.empty());
    // Success is 1 here but 0 for the table request above. The unlock's own answer comes last,
    // behind those for item and coins.
    EXPECT_EQ(answers.back().payload[0], 1) << road.Checks().back().what;
    EXPECT_EQ(road.Of(u"guest")->Character({1, card.index})->cardId, S::geneUpgradeCardId(S::kSmall));
    // Its tables go with it: the record names the card it became, and its next node is taken.
    EXPECT_EQ(road.Of(u"guest")->potentials.at(0).cardId, S::geneUpgradeCardId(S::kSmall));
    wire::Writer more;
    // 3 keeps the first node and adds the second; 2 alone would take the first one back and be
    // refused.
    more.u8(record.order).u8(record.index).i32(record.playerSN).u8(1).u16(3).u16(0).u16(0);
    EXPECT_EQ(send(40, more.bytes()).at(0).payload[0], 0) << road.Checks().back().what;
}

}  // namespace
