// The game server's reading of the gene unlock on the bag road: the bytes the page sends (the page test's
// golden) are taken and answered with the card it became, the item and the coins spent; each bad request is
// refused with its reason, and a refusal the server decides is answered with result 0 and the card unchanged.

#include "support/net/BagRoad.h"
#include "support/net/BagRoad_Potential.h"
#include "support/net/LoginRoad.h"
#include "support/net/WireCodec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace peers::potential;

// The page's golden: card 700 at 1/1, item 900 at 4/7.
const std::vector<std::uint8_t> kUnlock{1, 1, 188, 2, 4, 7, 132, 3};

class BagRoadPotentialTest : public ::testing::Test {
protected:
    void Seed(bool refuseAll, std::uint16_t held, std::uint32_t coins) {
        auto rules = std::make_shared<GeneRules>();
        rules->rows[700] = {800, 900, 3, 40000};
        rules->refuseAll = refuseAll;
        AddGeneUnlock(*road, rules);
        peers::LoginData data = peers::LoginRoad::GeneratedPlayer(u"Guest");
        peers::LoginData::CharCard card;
        card.index = 1;
        card.cardId = 700;
        card.level = 110;
        peers::LoginData::CharCard other = card;
        other.index = 2;
        other.cardId = 710;
        data.charBag.orders = {{card, other}};
        peers::LoginData::ItemCard item;
        item.index = 7;
        item.id = 900;
        item.count = held;
        data.itemBag.orders = {{}, {}, {}, {item}};
        data.role.coin = coins;
        road->Apply(u"guest", data);
    }
    std::vector<peers::ServerPeer::Reply> Send(std::vector<std::uint8_t> payload) {
        wire::ClientFrame f;
        f.main = 5;
        f.sub = 38;
        f.payload = std::move(payload);
        return road->On(u"guest", f);
    }
    std::unique_ptr<peers::BagRoad> road = std::make_unique<peers::BagRoad>();
};

TEST_F(BagRoadPotentialTest, TheUnlockSpendsAndAnswersTheUpgradedCard) {
    ASSERT_EQ(ReadGeneUnlock(kUnlock), (GeneUnlockRequest{{1, 1, 700}, {4, 7, 900}}));
    Seed(false, 5, 50000);
    const auto answers = Send(kUnlock);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].sub, 14) << "two of 900 are left";
    EXPECT_EQ(answers[1].main, 3);
    EXPECT_EQ(answers[1].payload, (wire::Writer().u16(5).u32(10000).bytes()));
    ASSERT_EQ(answers[2].sub, 38);
    wire::Reader r(answers[2].payload);
    EXPECT_EQ(r.u8(), 1) << "success";
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u16(), 800) << "the card it became";
    r.i32();
    EXPECT_EQ(r.u16(), 110) << "the level stays";
    peers::BagRoad::Bags bags = *road->Of(u"guest");
    EXPECT_EQ(bags.Character({1, 1})->cardId, 800);
    EXPECT_EQ(bags.Item({4, 7})->count, 2);
    EXPECT_EQ(bags.coins, 10000u);
    EXPECT_EQ(road->Count(5, 38, true), 1);
}

TEST_F(BagRoadPotentialTest, BadAndRefusedUnlocks) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> payload;
        bool refuseAll;
        std::uint16_t held;
        std::uint32_t coins;
        bool answered;  // result 0 with the card
        const char* reason;
    };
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
            EXPECT_EQ(answers[0].payload[0], 0) << c.name;
        }
        peers::BagRoad::Bags bags = *road->Of(u"guest");
        EXPECT_EQ(bags.coins, c.coins) << c.name << ": nothing spent";
        EXPECT_NE(bags.Character({1, 1})->cardId, 800) << c.name;
    }
}

}  // namespace
