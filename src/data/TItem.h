#pragma once

#include "data/TTextData.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstdint>
#include <string>

// The item families of Item_C, one block each, and the item stacks the player owns. Every family carries the
// two obtain-source masks: bit b of obtainSource1 is source b, bit b of obtainSource2 source 16 + b.

// Block 1: items with a skill effect, usable in battle.
struct TItem {
    std::uint16_t itemID = 0;
    std::uint16_t picID = 0;
    std::uint8_t rareVal = 0;
    // The most that can be taken along.
    std::uint8_t takeMax = 0;
    std::uint8_t consumeVal = 0;
    std::uint8_t effRange = 0;
    std::uint16_t skillEffID = 0;
    std::uint8_t hitCount = 0;
    std::array<std::uint16_t, 10> skillPar{};
    std::uint8_t effSubject = 0;
    std::u16string effectID{};
    std::uint16_t effectSound = 0;
    std::uint32_t buyCost = 0;
    std::uint8_t crystalKind = 0;
    std::uint16_t exchangeNum = 0;
    std::uint16_t obtainSource1 = 0;
    std::uint16_t obtainSource2 = 0;
};
RECORD_FIELDS(TItem, itemID, picID, rareVal, takeMax, consumeVal, effRange, skillEffID, hitCount, skillPar, effSubject,
              effectID, effectSound, buyCost, crystalKind, exchangeNum, obtainSource1, obtainSource2);

// Block 2: materials.
struct TMatItem {
    std::uint16_t itemID = 0;
    std::uint16_t picID = 0;
    std::uint8_t rareVal = 0;
    std::uint32_t buyCost = 0;
    std::uint8_t crystalKind = 0;
    std::uint16_t exchangeNum = 0;
    std::uint16_t obtainSource1 = 0;
    std::uint16_t obtainSource2 = 0;
};
RECORD_FIELDS(TMatItem, itemID, picID, rareVal, buyCost, crystalKind, exchangeNum, obtainSource1, obtainSource2);

// Block 3: special items.
struct TSpItem {
    std::uint16_t itemID = 0;
    std::uint16_t picID = 0;
    std::uint8_t rareVal = 0;
    std::uint16_t skillEffID = 0;
    std::array<std::uint16_t, 10> skillPar{};
    std::uint32_t buyCost = 0;
    std::uint8_t crystalKind = 0;
    std::uint16_t exchangeNum = 0;
    std::uint16_t obtainSource1 = 0;
    std::uint16_t obtainSource2 = 0;
};
RECORD_FIELDS(TSpItem, itemID, picID, rareVal, skillEffID, skillPar, buyCost, crystalKind, exchangeNum, obtainSource1,
              obtainSource2);

// Block 4: plus items, read and kept as the special items are.
using TPlusItem = TSpItem;

// Block 5: traffic items.
struct TTraffic {
    std::uint16_t itemID = 0;
    std::uint16_t picID = 0;
    std::uint8_t rareVal = 0;
    std::uint8_t rule = 0;
    std::uint8_t stepNum = 0;
    std::uint16_t oilCost = 0;
    std::uint32_t buyCost = 0;
    std::uint8_t crystalKind = 0;
    std::uint16_t exchangeNum = 0;
    std::uint16_t obtainSource1 = 0;
    std::uint16_t obtainSource2 = 0;
};
RECORD_FIELDS(TTraffic, itemID, picID, rareVal, rule, stepNum, oilCost, buyCost, crystalKind, exchangeNum,
              obtainSource1, obtainSource2);

// Block 6: beads for the sockets of weapons and armour. Entry 0 of each effect group is the effect id; the value
// sits in the socket. setKind: bit occuType - 1 accepts a weapon, bit armorKind + 4 an armour piece.
struct TBeadItem {
    std::uint16_t itemID = 0;
    std::uint16_t picID = 0;
    std::uint8_t beadKind = 0;
    std::uint16_t setKind = 0;
    std::uint8_t rareVal = 0;
    std::array<std::uint16_t, 4> effGrp0{};
    std::array<std::uint16_t, 4> effGrp1{};
    std::uint32_t buyCost = 0;
    std::uint16_t obtainSource1 = 0;
    std::uint16_t obtainSource2 = 0;
};
RECORD_FIELDS(TBeadItem, itemID, picID, beadKind, setKind, rareVal, effGrp0, effGrp1, buyCost, obtainSource1,
              obtainSource2);

// Block 7: robbery items.
struct TRobItem {
    std::uint16_t itemID = 0;
    std::uint16_t picID = 0;
    std::uint8_t rareVal = 0;
    std::uint16_t obtainSource1 = 0;
    std::uint16_t obtainSource2 = 0;
};
RECORD_FIELDS(TRobItem, itemID, picID, rareVal, obtainSource1, obtainSource2);

// Block 8: where a common reward is obtained. The key is 50000 + 100 x kind + the reward's first parameter (0 for
// the kinds 1, 12, 17, 18, 21, 22 and 33).
struct TCommItemSource {
    std::uint16_t ItemKind = 0;
    std::uint16_t obtainSource1 = 0;
    std::uint16_t obtainSource2 = 0;
};
RECORD_FIELDS(TCommItemSource, ItemKind, obtainSource1, obtainSource2);

// One stack of an item the player owns; its family follows from ItemId (GFunction::GetKindItem).
struct TItemData {
    std::int32_t ItemId = 0;
    std::uint32_t SN = 0;
    std::int32_t Level = 0;
    // Bag order x 1000 + index in the bag.
    std::int32_t Index = -1;
    std::uint16_t ItemCount = 0;
    std::int32_t BpCost = 0;
    std::uint8_t BagOrder = 0;
    std::uint8_t BagIndex = 255;

    std::u16string Name() const;
    std::u16string Explanation() const;
    std::uint8_t KindItem() const;
    // From the row of the item's family; 0 for a family without one (kinds 6 and 7) or an id without a row.
    std::uint8_t Rarity2() const;
    std::uint16_t PicId() const;
    std::uint32_t SellMoney() const;
    std::uint8_t SellMoneyKind() const;
    std::uint32_t SellMoney2() const;
    std::uint16_t BeadSetKind() const;

private:
    TTwoTextData StringData() const;
};
RECORD_FIELDS(TItemData, ItemId, SN, Level, Index, ItemCount, BpCost, BagOrder, BagIndex);
