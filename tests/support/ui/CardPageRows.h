#pragma once
// Store rows the growth pages' tests set up alike: a common text, a card row of a rarity and an item held in the
// item bag (order 4).

#include "data/GData.h"
#include "rules/GFunction.h"

#include <cstdint>
#include <string>

namespace support::cardpage {

inline void CommonText(std::int32_t id, std::u16string text) {
    GData::mCommonStrDic.insert_or_assign(id, TTextData{id, std::move(text)});
}

// Card id, its own npc, the rarity; occupation 1.
inline void CardRow(std::uint16_t id, std::uint8_t rare, std::uint8_t sex = 0) {
    TBattleCharData c;
    c.charID = id;
    c.npcID = id;
    c.rareVal = rare;
    c.occuType = 1;
    c.sex = sex;
    GData::mBattleCharDic.insert_or_assign(id, c);
}

inline TItemData HeldItem(std::uint16_t id, std::uint8_t bagIndex, std::uint16_t count) {
    TItemData item;
    item.ItemId = id;
    item.ItemCount = count;
    item.BagOrder = 4;
    item.BagIndex = bagIndex;
    item.Index = GFunction::GetCardIndex(4, bagIndex);
    return item;
}

}  // namespace support::cardpage
