// The game server's reading of the growth requests, checked against its bag model on their own: the bytes the
// client's pages send (the same goldens as the pages' own tests) are taken, and each kind of bad request is
// refused with its reason.

#include "support/net/BagRoad_Growth.h"
#include "support/net/WireCodec.h"

#include <gtest/gtest.h>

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

}  // namespace
