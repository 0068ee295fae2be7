// The server's side of the crafting page, fed with the bytes the client builds: what it takes, what it refuses and
// why, and the answers it gives.

#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/net/BagRoad_Maker.h"
#include "support/net/WireCodec.h"
#include "support/peers/SampleBag.h"
#include "support/peers/SampleCrafting.h"
#include "support/peers/SampleGrowth.h"
#include "ui/bag/UI_Maker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bag_test {
namespace {

namespace mk = peers::maker;
using Bytes = std::vector<std::uint8_t>;
using Reply = peers::ServerPeer::Reply;
using peers::LoginData;

// Feeds crafting requests to a BagRoad and checks its replies and the account's bags afterwards.
// The fixture logs in one account with coins, a weapon and two stacks of material, and shares a
// recipe State with the road, so a test can alter that state after set-up. ClientRequest lets the
// client's own UI_Maker encode a request, and Send wraps bytes in a 5/32 frame and returns the
// replies in order. A second suite asks the same of the generated sample player and its recipes.
class BagRoadMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_shared<mk::State>();
        state->labLevel = 2;
        // The key is the bag kind and the recipe id, so 301 exists here under kind 4 only. The
        // value is the laboratory level needed, then the coins and the materials for one unit:
        // level 1, 100 coins, two of 901 and one of 902.
        state->recipes[{4, 301}] = {1, 100, {{{901, 2}, {902, 1}}}};
        state->recipes[{2, 501}] = {2, 50, {{{901, 1}}}};
        state->recipes[{2, 502}] = {3, 50, {{{901, 1}}}};
        mk::AddMaking(road, state);
        LoginData data;
        data.role.coin = 1000;
        data.weaponBag.capacity = 2;
        data.weaponBag.orders = {{{1, 700, 1, 1, {}, 0, {}, 0}}};
        data.itemBag.orders = {{{1, 901, 11, 10}, {2, 902, 12, 3}}};
        road.Apply(kAccount, data);
    }
    std::vector<Reply> Send(Bytes payload) {
        wire::ClientFrame f;
        f.main = 5;
        f.sub = 32;
        f.payload = std::move(payload);
        return road.On(kAccount, f);
    }
    // The request as the client builds it from its own bag.
    static Bytes ClientRequest(const TMakerData& recipe, E_BagKind kind, std::uint16_t units) {
        // The item bag is static client data. It is cleared before filling so that the request
        // sees just these two stacks, and again below so that they do not reach another test.
        GData::PlayerItemBag.clear();
        for (std::uint8_t i : {1, 2}) {
            TItemData item;
            item.ItemId = i == 1 ? 901 : 902;
            item.ItemCount = 10;
            // Order 1, places 1 and 2, are where the login data holds 901 and 902 on the server.
            // The road compares the places named with its own bag, so the two must agree.
            item.Index = GFunction::GetCardIndex(1, i);
            GData::PlayerItemBag.push_back(item);
        }
        const std::shared_ptr<PacketData> request = UI_Maker::BuildMakerRequest(recipe, kind, units);
        const std::span<const std::uint8_t> data = request->Data();
        // Only the first Size() bytes are the request. They are copied because the span points
        // into the packet, which is let go on return.
        Bytes out(data.begin(), data.begin() + request->Size());
        GData::PlayerItemBag.clear();
        return out;
    }

    static inline const std::u16string kAccount = u"maker";
    peers::BagRoad road;
    std::shared_ptr<mk::State> state;
};

TEST_F(BagRoadMakerTest, ATakenRequestSpendsTheStacksAndCoinsAndGivesTheProductBeforeItsAnswer) {
    TMakerData recipe;
    recipe.MakerId = 301;
    recipe.MaterialId = {901, 902, 0, 0, 0, 0};
    recipe.MaterialCount = {2, 1, 0, 0, 0, 0};
    const Bytes asked = ClientRequest(recipe, E_BagKind::OtherItemBag, 3);
    EXPECT_EQ(mk::readRequest(asked), (mk::Request{4, 301, 3, {{{1, 1}, 901}, {{1, 2}, 902}}}));
    // Three units cost 3 x 2 = 6 of 901, 3 x 1 = 3 of 902 and 3 x 100 = 300 coins. The account had
    // 10, 3 and 1000, so 4, 0 and 700 are left, which the first three replies report in that
    // order.
    const std::vector<Reply> answers = Send(asked);
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0].sub, 14);
    EXPECT_EQ(answers[0].payload, (Bytes{1, 1, 0x85, 3, 11, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0})) << "901: 4 left";
    EXPECT_EQ(answers[1].sub, 13);
    EXPECT_EQ(answers[1].payload, (Bytes{1, 2, 0x86, 3})) << "902 spent to the last";
    EXPECT_EQ(answers[2].payload, (Bytes{5, 0, 0xBC, 2, 0, 0})) << "coins: 700 left";
    EXPECT_EQ(answers[3].sub, 12);
    // Ids travel low byte first: 0x2D, 1 is 0x012D = 301. The product lands in place 1/2, which
    // the used-up 902 has just freed, with a count of 3.
    EXPECT_EQ(answers[3].payload, (Bytes{1, 2, 0x2D, 1, 12, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(answers[4].sub, 32);
    EXPECT_EQ(answers[4].payload, Bytes{1});
    const auto bags = road.Of(kAccount);
    ASSERT_TRUE(bags);
    EXPECT_EQ(bags->coins, 700u);
    EXPECT_EQ(road.Count(5, 32, true), 1);

    TMakerData weapon;
    weapon.MakerId = 501;
    weapon.MaterialId = {901, 0, 0, 0, 0, 0};
    weapon.MaterialCount = {1, 0, 0, 0, 0, 0};
    // This runs on what the first request left: 4 of 901 and 700 coins. One material instead of
    // two means one reply fewer: the recounted stack, the coins, the weapon and the verdict.
    const std::vector<Reply> made = Send(ClientRequest(weapon, E_BagKind::EquipmentBag_Atk, 1));
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[2].sub, 8);
    EXPECT_EQ(Bytes(made[2].payload.begin(), made[2].payload.begin() + 6), (Bytes{2, 0, 1, 2, 0xF5, 1}));
    EXPECT_EQ(road.Of(kAccount)->weapons.orders[0].size(), 2u);
}

TEST_F(BagRoadMakerTest, RequestsThatDoNotHoldAreAnsweredZeroAndChangeNothing) {
    // The road shares this State, so the queued 0 is its next answer, although the request itself
    // could be met: one unit needs two of 901 and one of 902, and both are held.
    state->scripted = {0};
    const std::vector<Reply> scripted = Send({4, 0x2D, 1, 1, 0, 2, 1, 1, 0x85, 3, 1, 2, 0x86, 3});
    ASSERT_EQ(scripted.size(), 1u);
    EXPECT_EQ(scripted[0].payload, Bytes{0});
    const std::vector<Bytes> bad{
        {4, 0x2D, 1, 6, 0, 2, 1, 1, 0x85, 3, 1, 2, 0x86, 3},  // six units need 12 of 901
        {4, 0x2D, 1, 1, 0, 1, 1, 1, 0x85, 3},                 // a material left out
        {4, 0x2D, 1, 1, 0, 2, 1, 2, 0x85, 3, 1, 1, 0x86, 3},  // stacks named at each other's places
        {2, 0xF6, 1, 1, 0, 1, 1, 1, 0x85, 3},                 // recipe 502 needs level 3
        {2, 0xF5, 1, 2, 0, 1, 1, 1, 0x85, 3},                 // two weapons at once
        {4, 0x2D, 1, 1, 0, 2, 1, 1, 0x85},                    // cut short
        {3, 0x2D, 1, 1, 0, 0},                                // no such recipe
    };
    for (const Bytes& payload : bad) {
        const std::vector<Reply> refused = Send(payload);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].payload, Bytes{0});
    }
    // Eight requests were answered 0 but seven are counted: the scripted answer is not among the
    // refusals.
    EXPECT_EQ(road.Count(5, 32, false), static_cast<int>(bad.size()));
    const auto bags = road.Of(kAccount);
    EXPECT_EQ(bags->coins, 1000u);
    EXPECT_EQ(bags->items.orders[0][0].count, 10);
    EXPECT_EQ(bags->items.orders[0][1].count, 3);
}

// The sample content's crafting, as a local run serves it: the login ends with the laboratory's level, the server's
// recipes are the table's, and the generated player holds what the first item recipe needs (five times over) and
// is short of the second; a recipe above the laboratory's level is refused.
TEST(SampleCraftingTest, TheGeneratedPlayerMakesTheFirstItemRecipeAndIsShortOfTheSecond) {
    LoginData d;
    peers::AddSampleBag(d);
    peers::AddSampleGrowth(d);
    peers::AddSampleCrafting(d);
    const std::vector<Reply> sections = peers::LoginSections(d);
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections.back().main, 2);
    EXPECT_EQ(sections.back().sub, 17);
    EXPECT_EQ(sections.back().payload, (Bytes{2, peers::kSampleLaboratoryLevel}));
    EXPECT_TRUE(peers::LoginSections(LoginData{}).back().sub == 3) << "no level set, none sent";

    peers::BagRoad road;
    mk::AddMaking(road, peers::SampleCraftingState(support::sample::kSmall));
    road.Apply(u"sample", d);
    // Encodes a request of kind 4 and returns the payload of the last reply only, because the
    // stack and coin replies come before the verdict. Places are looked up in the login data d,
    // not in the road's bags.
    const auto ask = [&](const TMakerData& r, std::uint16_t units) {
        wire::Writer w;
        std::uint8_t n = 0;
        while (n < r.MaterialId.size() && r.MaterialId[n] != 0) ++n;
        w.u8(4).u16(r.MakerId).u16(units).u8(n);
        for (std::uint8_t i = 0; i < n; ++i) {
            // The first held stack's place, 0/0 for none, as the client names it.
            LoginData::BagPos at{0, 0};
            for (const LoginData::ItemCard& c : d.itemBag.orders[0])
                if (c.id == r.MaterialId[i] && at.first == 0) at = {1, c.index};
            w.u8(at.first).u8(at.second).u16(r.MaterialId[i]);
        }
        wire::ClientFrame f;
        f.main = 5;
        f.sub = 32;
        f.payload = w.bytes();
        return road.On(u"sample", f).back().payload;
    };
    const std::vector<TMakerData> recipes = support::sample::SampleItemRecipes(support::sample::kSmall);
    ASSERT_GE(recipes.size(), 4u);
    EXPECT_EQ(recipes[0].MakerId, 20001);
    EXPECT_EQ(recipes[0].MaterialId[0], peers::kCraftMaterial);
    EXPECT_EQ(ask(recipes[1], 1), Bytes{0}) << "five of a material held once";
    EXPECT_EQ(ask(recipes[3], 1), Bytes{0}) << "level 3 above the laboratory";
    // One unit takes two of the material, so six units need 12 of the 10 held. The refusals run
    // before the accepted request, while the ten are still whole.
    EXPECT_EQ(ask(recipes[0], 6), Bytes{0}) << "ten of the material make five";
    EXPECT_EQ(ask(recipes[0], 3), Bytes{1});
    EXPECT_EQ(road.Count(5, 32, true), 1);
    for (const TMakerData& r : support::sample::SampleEquipmentRecipes(support::sample::kSmall))
        EXPECT_TRUE(r.MakerId <= 6 || (r.MakerId > 50000 && r.MakerId <= 50006)) << r.MakerId;
}

}  // namespace
}  // namespace bag_test
