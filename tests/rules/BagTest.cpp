// Card index arithmetic, the bag operations and their invariant, and the owned-card readers of the wire.

#include "data/GData.h"
#include "rules/GFunction.h"
#include "support/TableWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

using support::TableWriter;

// GData's bags are static state shared by all tests, so a card left behind by one test could be
// found by the next. The store is therefore reset both before and after each test.
class BagTest : public ::testing::Test {
protected:
    BagTest() { GData::ResetStore(); }
    ~BagTest() override { GData::ResetStore(); }

    // The id field is picked at compile time: CardID if the record has one, else ItemId, else
    // EquipmentID. Branches not taken are discarded for that record type, so the missing fields
    // cause no compile error. Index keeps its default here, so the tests can see that adding to a
    // bag fills it in.
    template <class Record>
    static Record At(std::uint8_t order, std::uint8_t index, std::uint16_t id) {
        Record r;
        if constexpr (requires { r.CardID; })
            r.CardID = id;
        else if constexpr (requires { r.ItemId; })
            r.ItemId = id;
        else
            r.EquipmentID = id;
        r.BagOrder = order;
        r.BagIndex = index;
        return r;
    }
};

// Within a bag every card index is unique and agrees with the card's own bag position.
template <class Record>
void ExpectCardIndexInvariant(const std::vector<Record>& bag) {
    // insert() reports false in second when the value is already in the set, which is how a
    // repeated card index shows up.
    std::set<std::int32_t> seen;
    for (const Record& r : bag) {
        EXPECT_EQ(r.Index, GFunction::GetCardIndex(r.BagOrder, r.BagIndex));
        // -1 is the result for order 0 with index 0 and means no card, so a stored record may not
        // have it.
        EXPECT_NE(r.Index, -1);
        EXPECT_TRUE(seen.insert(r.Index).second) << "card index " << r.Index << " twice";
    }
}

TEST_F(BagTest, CardIndexArithmetic) {
    // The card index is order * 1000 + index, so order 3 with index 0 gives 3000. Order 0 with
    // index 0 is the one pair that gives -1 instead of the sum.
    EXPECT_EQ(GFunction::GetCardIndex(0, 0), -1);
    EXPECT_EQ(GFunction::GetCardIndex(0, 5), 5);
    EXPECT_EQ(GFunction::GetCardIndex(3, 0), 3000);
    EXPECT_EQ(GFunction::GetCardIndex(255, 255), 255255);
    // The way back is a division by 1000: 3012 gives order 3 and remainder 12.
    EXPECT_EQ(GFunction::GetCardBagOrder(3012), 3);
    EXPECT_EQ(GFunction::GetCardBagIndex(3012), 12);
    // -1 does not split back into 0 and 0: -1 / 1000 is 0, and the remainder -1 becomes 255 as an
    // unsigned byte. Code that splits an index has to rule out -1 first, or it addresses order 0,
    // index 255.
    EXPECT_EQ(GFunction::GetCardBagIndex(-1), 255);
    EXPECT_EQ(GFunction::GetCardBagOrder(-1), 0);
    // Index 0 is left out because order 0 with index 0 becomes -1 and comes back as 0 and 255. The
    // pairs used here survive the round trip, up to 255 and 255 as 255255.
    for (int order : {0, 1, 7, 255})
        for (int index : {1, 99, 255}) {
            const std::int32_t ci =
                GFunction::GetCardIndex(static_cast<std::uint8_t>(order), static_cast<std::uint8_t>(index));
            EXPECT_EQ(GFunction::GetCardBagOrder(ci), order);
            EXPECT_EQ(GFunction::GetCardBagIndex(ci), index);
        }
}

TEST_F(BagTest, AddReplaceRemoveAndLockKeepTheInvariant) {
    auto& bag = GData::PlayerCharacterBag;
    EXPECT_TRUE(GFunction::Bag_AddCharacterData(At<TCharacterData>(1, 1, 101)));
    EXPECT_TRUE(GFunction::Bag_AddCharacterData(At<TCharacterData>(1, 2, 102)));
    // The bag position is the key, not the card id: 999 is a new id, but order 1, index 2 already
    // holds card 102, so the add is refused and the bag keeps 102.
    EXPECT_FALSE(GFunction::Bag_AddCharacterData(At<TCharacterData>(1, 2, 999))) << "position taken";
    EXPECT_EQ(GFunction::FindCharacterByIndex(1002).CardID, 102);
    ExpectCardIndexInvariant(bag);

    // A stale Index is corrected from the bag position before the record replaces the entry there.
    TCharacterData stale = At<TCharacterData>(1, 2, 202);
    // 1001 is the index of card 101. A replacement that trusted it would overwrite that card,
    // which the next two lookups would show.
    stale.Index = 1001;
    GFunction::SetCharacterData(stale);
    EXPECT_EQ(GFunction::FindCharacterByIndex(1002).CardID, 202);
    EXPECT_EQ(GFunction::FindCharacterByIndex(1001).CardID, 101);
    GFunction::SetCharacterData(At<TCharacterData>(9, 9, 303));
    EXPECT_EQ(bag.size(), 2u) << "a replacement without an entry adds nothing";
    ExpectCardIndexInvariant(bag);

    GFunction::LockCard(1001, EBagType::Character, true);
    EXPECT_TRUE(GFunction::FindCharacterByIndex(1001).Lock);
    // The bag type chooses which bag is searched. Other reaches no character, so this unlock
    // leaves the lock from the call above in place.
    GFunction::LockCard(1001, EBagType::Other, false);
    EXPECT_TRUE(GFunction::FindCharacterByIndex(1001).Lock);
    // No card sits at order 5, index 5. Locking it must not add an entry.
    GFunction::LockCard(5005, EBagType::Character, true);
    EXPECT_EQ(bag.size(), 2u);

    EXPECT_FALSE(GFunction::Bag_RemoveCharacterData(5005));
    EXPECT_TRUE(GFunction::Bag_RemoveCharacterData(1001));
    // FindCharacterIndexByIndex returns the place in the vector, not a card index. Removing 1001
    // moves card 1002 from place 1 to place 0, so a place must not be kept across a removal, while
    // a card index stays valid. For a missing card the place is -1 and the record found is an
    // empty one with CardID 0.
    EXPECT_EQ(GFunction::FindCharacterIndexByIndex(1002), 0);
    EXPECT_EQ(GFunction::FindCharacterIndexByIndex(1001), -1);
    EXPECT_EQ(GFunction::FindCharacterByIndex(1001).CardID, 0);
    ExpectCardIndexInvariant(bag);

    // The same rules hold for the other three bags.
    EXPECT_TRUE(GFunction::Bag_AddWeaponData(At<TWeaponData>(2, 1, 500)));
    EXPECT_FALSE(GFunction::Bag_AddWeaponData(At<TWeaponData>(2, 1, 501)));
    GFunction::LockCard(2001, EBagType::Weapon, true);
    EXPECT_TRUE(GFunction::FindWeaponByIndex(2001).Lock);
    EXPECT_EQ(GFunction::FindWeaponByIndex(-1).EquipmentID, 0);
    EXPECT_TRUE(GFunction::Bag_AddDefData(At<TArmorData>(3, 1, 600)));
    GFunction::LockCard(3001, EBagType::Armor, true);
    EXPECT_TRUE(GFunction::FindEquipmentByIndex(3001).Lock);
    EXPECT_TRUE(GFunction::Bag_RemoveEquipmentData(3001));
    EXPECT_TRUE(GFunction::Bag_AddItemData(At<TItemData>(4, 1, 7)));
    // The same item id may lie in several positions. The search by item id returns the first in
    // bag order, here 4001, and an empty record with count 0 when no stack has the id.
    EXPECT_TRUE(GFunction::Bag_AddItemData(At<TItemData>(4, 2, 7)));
    EXPECT_EQ(GFunction::SearchItemInBagByItemID(7).Index, 4001) << "the first stack";
    EXPECT_EQ(GFunction::SearchItemInBagByItemID(8).ItemCount, 0);
    ExpectCardIndexInvariant(GData::PlayerWeaponBag);
    ExpectCardIndexInvariant(GData::PlayerItemBag);
}

// The empty record of a missing card sits at bag order 0, index 255: locking a missing card must not lock, or
// overwrite, the card that really sits there.
TEST_F(BagTest, LockingAMissingCardLeavesTheCardAtOrderZeroIndex255Alone) {
    ASSERT_TRUE(GFunction::Bag_AddCharacterData(At<TCharacterData>(0, 255, 101)));
    ASSERT_TRUE(GFunction::Bag_AddWeaponData(At<TWeaponData>(0, 255, 500)));
    ASSERT_TRUE(GFunction::Bag_AddDefData(At<TArmorData>(0, 255, 600)));
    // 7007 is in none of the three bags, so each call takes the path for a missing card. Below,
    // the id checks would catch an overwritten card and the Lock checks a wrongly locked one.
    for (const EBagType kind : {EBagType::Character, EBagType::Weapon, EBagType::Armor})
        GFunction::LockCard(7007, kind, true);
    EXPECT_EQ(GFunction::FindCharacterByIndex(255).CardID, 101);
    EXPECT_FALSE(GFunction::FindCharacterByIndex(255).Lock);
    EXPECT_EQ(GFunction::FindWeaponByIndex(255).EquipmentID, 500);
    EXPECT_FALSE(GFunction::FindWeaponByIndex(255).Lock);
    EXPECT_EQ(GFunction::FindEquipmentByIndex(255).EquipmentID, 600);
    EXPECT_FALSE(GFunction::FindEquipmentByIndex(255).Lock);
}

// Each reader leaves the read index exactly behind its record, on the byte that follows it.
TEST_F(BagTest, WireCardReadersConsumeExactlyTheirRecord) {
    TableWriter w;
    // character: id, serial, level, exp, rank, flags, six equipment pairs, potential pair, unused
    w.u16(101).u32(9001).u16(55).u32(123456).u8(3).u8(0xFE);
    // Each pair is a bag order and a bag index, turned into a card index by the reader: {2, 7}
    // becomes 2007, {0, 5} becomes 5 and {0, 0} becomes -1 for an empty slot.
    const std::uint8_t pairs[6][2] = {{0, 0}, {0, 5}, {2, 7}, {3, 1}, {0, 0}, {255, 255}};
    for (const auto& p : pairs) w.u8(p[0]).u8(p[1]);
    w.u8(6).u8(2).u16(0xBEEF);
    // weapon: id, serial, level, wearer pair, flags, two ability groups, order, 7 unused
    w.u16(500).u32(9002).u8(7).u8(1).u8(3).u8(0x01).u16(11).u16(12).u16(13).u16(21).u16(22).u16(23).u8(14);
    for (int i = 0; i < 7; ++i) w.u8(0xAA);
    // armour: the same without the order, 8 unused
    w.u16(600).u32(9003).u8(2).u8(0).u8(0).u8(0x03).u16(31).u16(32).u16(33).u16(41).u16(42).u16(43);
    for (int i = 0; i < 8; ++i) w.u8(0xBB);
    // item: id, serial, unused byte, count, unused int, unused ushort
    w.u16(12001).u32(9004).u8(0xCC).u16(77).i32(-1).u16(0xDDDD);
    // A marker byte behind the last record. It is read back at the end to show that the four
    // readers together took neither too few nor too many bytes.
    w.u8(0x5A);
    ASSERT_EQ(w.size(), 30u + 30 + 30 + 15 + 1);
    PacketData pd = w.packet();

    const TCharacterData c = GFunction::SocketGet_CharacterCard(pd, 1, 0);
    EXPECT_EQ(pd.Index(), 30);
    EXPECT_EQ(c.CardID, 101);
    EXPECT_EQ(c.SN, 9001u);
    EXPECT_EQ(c.Level, 55);
    EXPECT_EQ(c.Exp, 123456u);
    EXPECT_EQ(c.Rank, 3);
    EXPECT_FALSE(c.Lock) << "only bit 0 locks";
    EXPECT_EQ(c.EquipmentIndex, (std::array<std::int32_t, 6>{-1, 5, 2007, 3001, -1, 255255}));
    EXPECT_EQ(c.potentialTableIndex, 6002);
    // The character reader works out Index itself from the order 1 and index 0 passed in, unlike
    // the weapon reader below.
    EXPECT_EQ(c.Index, 1000);

    const TWeaponData wp = GFunction::SocketGet_WeaponCard(pd, 2, 4);
    EXPECT_EQ(pd.Index(), 60);
    EXPECT_EQ(wp.EquipmentID, 500);
    EXPECT_EQ(wp.Level, 7);
    EXPECT_EQ(wp.User_Index, 1003);
    EXPECT_TRUE(wp.Lock);
    // AddAble holds two groups of four, but the wire carries three values for each. Places 3 and 7
    // therefore stay 0, and the second group starts at place 4.
    EXPECT_EQ(wp.AddAble, (std::array<std::uint16_t, 8>{11, 12, 13, 0, 21, 22, 23, 0}));
    EXPECT_EQ(wp.AtkOrderVal, 14);
    EXPECT_EQ(wp.BagOrder, 2);
    EXPECT_EQ(wp.Index, TWeaponData{}.Index) << "set when the bag stores it";

    const TArmorData ar = GFunction::SocketGet_ArmorCard(pd, 3, 0);
    EXPECT_EQ(pd.Index(), 90);
    // The wearer pair 0, 0 gives -1, so nobody wears the piece. Its flags 0x03 include bit 0, so
    // it is locked.
    EXPECT_EQ(ar.User_Index, -1);
    EXPECT_TRUE(ar.Lock);
    EXPECT_EQ(ar.AddAble, (std::array<std::uint16_t, 8>{31, 32, 33, 0, 41, 42, 43, 0}));

    const TItemData it = GFunction::SocketGet_ItemCard(pd, 4, 9);
    EXPECT_EQ(pd.Index(), 105);
    EXPECT_EQ(it.ItemId, 12001);
    EXPECT_EQ(it.SN, 9004u);
    EXPECT_EQ(it.ItemCount, 77);
    EXPECT_EQ(it.BagIndex, 9);
    EXPECT_EQ(pd.Get<std::uint8_t>(), 0x5A);
    EXPECT_FALSE(pd.HasReadError());

    // Order 0 and index 0 name no card.
    PacketData again = w.packet();
    EXPECT_EQ(GFunction::SocketGet_CharacterCard(again, 0, 0).Index, -1);
}

}  // namespace
