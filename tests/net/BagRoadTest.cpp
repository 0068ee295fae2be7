// The game server's bag road against frames built by hand: the lock change kept without an answer, the equipment
// change of one slot and of the whole equipment applied with the card records of everything whose wearer changed,
// and every request the server would not take refused with nothing changed.

#include "support/net/BagRoad.h"
#include "support/net/LoginRoad.h"
#include "support/peers/SampleBag.h"
#include "support/tables/SampleData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace BagRoadTest_cpp {

using Bytes = std::vector<std::uint8_t>;
using Pos = peers::LoginData::BagPos;
constexpr char16_t kAccount[] = u"guest";

class BagRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        peers::LoginData data = peers::LoginRoad::GeneratedPlayer(u"Guest");
        peers::AddSampleBag(data);
        peers::BagRoad::DressStartingCard(data);
        road.SetLog([this](const std::string& line) { lines.push_back(line); });
        road.Apply(kAccount, data);
    }
    std::vector<peers::ServerPeer::Reply> Send(std::uint8_t main, std::uint8_t sub, Bytes payload) {
        return road.On(kAccount, wire::clientFrame(main, sub, std::move(payload)));
    }
    peers::BagRoad::Bags Bags() const { return *road.Of(kAccount); }

    peers::BagRoad road;
    std::vector<std::string> lines;
};

TEST_F(BagRoadTest, TheFirstStartingCardWearsTheFirstFreeWeaponAndArmour) {
    peers::BagRoad::Bags bags = Bags();
    const peers::LoginData::CharCard& leader = *bags.Character({1, 0});
    EXPECT_EQ(leader.equips[0], (Pos{1, 1})) << "weapon 0 is the sample's dressed card's";
    EXPECT_EQ(leader.equips[1], (Pos{1, 1}));
    EXPECT_EQ(bags.Weapon({1, 1})->wearer, (Pos{1, 0}));
    EXPECT_EQ(bags.Armor({1, 1})->wearer, (Pos{1, 0}));
    EXPECT_EQ(bags.Weapon({1, 0})->wearer, (Pos{1, 5}));

    // A later login gets the model back, whatever the generated player holds.
    Send(5, 2, {1, 0, 1, 0, 1, 0, 0, 0, 0, 2});
    peers::LoginData again = peers::LoginRoad::GeneratedPlayer(u"Guest");
    road.Apply(kAccount, again);
    EXPECT_EQ(again.charBag.orders[0][0].equips[0], (Pos{}));
    EXPECT_EQ(again.weaponBag.orders.at(0).size(), 6u);
}

TEST_F(BagRoadTest, ALockIsKeptWithoutAnAnswer) {
    EXPECT_TRUE(Send(2, 20, {1, 0, 1, 1, 1, 2, 0, 1}).empty());
    EXPECT_EQ(Bags().Character({1, 1})->flags & 1, 1);
    EXPECT_TRUE(Send(2, 20, {1, 0, 2, 1, 2, 3, 0, 0}).empty()) << "weapon 3 at 1/2 unlocked";
    EXPECT_EQ(Bags().Weapon({1, 2})->flags & 1, 0);
    EXPECT_EQ(road.Count(2, 20, true), 2);

    // Not the card at that place, a lock value past 1, a count that does not match the bytes: nothing changes.
    for (const Bytes& bad : {Bytes{1, 0, 1, 1, 2, 9, 0, 1}, Bytes{1, 0, 1, 1, 2, 3, 0, 2},
                             Bytes{2, 0, 1, 1, 2, 3, 0, 1}, Bytes{1, 0, 1, 2}})
        EXPECT_TRUE(Send(2, 20, bad).empty());
    EXPECT_EQ(Bags().Character({1, 2})->flags & 1, 0);
    EXPECT_EQ(road.Count(2, 20, false), 4);
}

TEST_F(BagRoadTest, ASlotChangeAnswersTheCardAndEveryPieceWhoseWearerChangedThenZero) {
    // The leader's weapon off: ten bytes, the wear byte since the slot holds a piece.
    auto replies = Send(5, 2, {1, 0, 1, 0, 1, 0, 0, 0, 0, 2});
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].main, 5);
    EXPECT_EQ(replies[0].sub, 5);
    EXPECT_EQ(replies[0].payload, (Bytes{1, 1, 0,                                    // character, bag place 1/0
                                         1, 0, 0x29, 0x23, 0, 0, 20, 0,              // card 1, serial 9001, level 20
                                         0, 0, 0,    0,    0, 0,                     // experience, rank, flags
                                         0, 0, 1,    1,    0, 0, 0,  0, 0, 0, 0, 0,  // no weapon, armour 1/1 in slot 2
                                         0, 0, 0,    0}));
    EXPECT_EQ(replies[1].payload, (Bytes{2, 1, 1, 2, 0, 0xF2, 0x23, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                         0, 0, 0, 0, 0, 0,    0,    0, 1, 0, 0, 0, 0, 0, 0, 0}))
        << "weapon 2 at 1/1, its wearer gone";
    EXPECT_EQ(replies[2].payload, (Bytes{0}));

    // Into the empty slot: nine bytes, no wear byte. Weapon 4 at 1/3 goes on card 2 at 1/1.
    replies = Send(5, 2, {1, 1, 2, 0, 1, 1, 3, 4, 0});
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[1].payload[0], 2);
    EXPECT_EQ(replies[1].payload[2], 3);
    EXPECT_EQ(Bags().Weapon({1, 3})->wearer, (Pos{1, 1}));
    EXPECT_EQ(Bags().Character({1, 1})->equips[0], (Pos{1, 3}));

    // Swapped for another on the same card: the card, the old piece and the new one.
    replies = Send(5, 2, {1, 1, 2, 0, 1, 1, 4, 5, 0, 1});
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(Bags().Weapon({1, 3})->wearer, (Pos{}));
    EXPECT_EQ(Bags().Weapon({1, 4})->wearer, (Pos{1, 1}));
    EXPECT_EQ(road.Count(5, 2, true), 3);
}

TEST_F(BagRoadTest, RefusedChangesAnswerOneAndChangeNothing) {
    const peers::BagRoad::Bags before = Bags();
    const struct {
        Bytes payload;
        const char* why;
    } cases[] = {
        {{1, 1, 2, 0, 1, 1, 0, 1, 0}, "weapon 1 at 1/0 is worn by the card at 1/5"},
        {{1, 1, 2, 0, 1, 1, 2, 9, 0}, "no piece 9 at 1/2"},
        {{1, 1, 2, 0, 1, 1, 9, 3, 0}, "nothing at 1/9"},
        {{1, 1, 7, 0, 1, 1, 2, 3, 0}, "not the card at 1/1"},
        {{1, 0, 1, 0, 1, 1, 2, 3, 0}, "the leader's weapon slot holds a piece: the wear byte is missing"},
        {{1, 1, 2, 0, 1, 1, 2, 3, 0, 2}, "an empty slot has no wear byte"},
        {{1, 0, 1, 0, 1, 1, 2, 3, 0, 3}, "wear kind 3"},
        {{1, 1, 2, 0, 7, 1, 2, 3, 0}, "slot byte 7"},
        {{1, 1, 2, 0, 1, 1, 2, 0, 0}, "a place without a piece id"},
        {{1, 1, 2, 0, 1, 1, 2, 3}, "cut short"},
        {{1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 9, 0}, "armour 9 not owned"},
        {{1, 1, 2, 0, 0, 0, 0, 0, 1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "one piece twice"},
    };
    for (const auto& c : cases) {
        const auto replies = Send(5, 2, c.payload);
        ASSERT_EQ(replies.size(), 1u) << c.why;
        EXPECT_EQ(replies[0].payload, (Bytes{1})) << c.why;
    }
    const peers::BagRoad::Bags after = Bags();
    for (std::size_t i = 0; i < before.characters.orders[0].size(); ++i)
        EXPECT_EQ(after.characters.orders[0][i].equips, before.characters.orders[0][i].equips);
    for (std::size_t i = 0; i < before.weapons.orders[0].size(); ++i)
        EXPECT_EQ(after.weapons.orders[0][i].wearer, before.weapons.orders[0][i].wearer);
    EXPECT_EQ(road.Count(5, 2, false), static_cast<int>(std::size(cases)));
    EXPECT_EQ(road.Count(5, 2, true), 0);
    EXPECT_EQ(lines.size(), std::size(cases));
}

TEST_F(BagRoadTest, TheWholeEquipmentPutsEverySlotAsNamed) {
    // Everything off the leader: the card, its weapon and its armour, then 0.
    auto replies = Send(5, 2, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[1].payload[0], 2);
    EXPECT_EQ(replies[2].payload[0], 3);
    EXPECT_EQ(replies[3].payload, (Bytes{0}));
    EXPECT_EQ(Bags().Armor({1, 1})->wearer, (Pos{}));

    // Weapon 2, armour 2 on the head and armour 3 on the hands; then armour 2 moved to the body: it stays worn. The
    // sample armour's ids go low byte first.
    constexpr auto lo = [](int id) { return static_cast<std::uint8_t>(id & 0xFF); };
    constexpr auto hi = [](int id) { return static_cast<std::uint8_t>(id >> 8); };
    constexpr int a2 = support::sample::armourId(2);
    constexpr int a3 = support::sample::armourId(3);
    replies = Send(
        5, 2, {1, 0, 1, 0, 1, 1, 2, 0, 1, 1, lo(a2), hi(a2), 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, lo(a3), hi(a3), 0, 0, 0, 0});
    ASSERT_EQ(replies.size(), 5u);
    replies = Send(
        5, 2, {1, 0, 1, 0, 1, 1, 2, 0, 0, 0, 0, 0, 1, 1, lo(a2), hi(a2), 0, 0, 0, 0, 1, 2, lo(a3), hi(a3), 0, 0, 0, 0});
    ASSERT_EQ(replies.size(), 2u) << "only the card: no piece changed its wearer";
    peers::BagRoad::Bags bags = Bags();
    EXPECT_EQ(bags.Character({1, 0})->equips[1], (Pos{}));
    EXPECT_EQ(bags.Character({1, 0})->equips[2], (Pos{1, 1}));
    EXPECT_EQ(bags.Armor({1, 1})->wearer, (Pos{1, 0}));
    EXPECT_EQ(bags.Armor({1, 2})->wearer, (Pos{1, 0}));
}

}  // namespace BagRoadTest_cpp
