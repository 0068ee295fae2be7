#pragma once
// Items for the screens that list them: an item row with its name and a head picture in the preload store, and a
// stack of it in the player's item bag (bag order 4, the next index).

#include "data/GData.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Utf.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"

#include <cstdint>
#include <string>

namespace ui_test {

inline void ItemWithPicture(std::uint16_t id, const std::u16string& name, int pictureSide = 4) {
    TItem row;
    row.itemID = id;
    row.picID = id;
    GData::mItemDic.insert_or_assign(id, row);
    TTwoTextData str;
    str.textID = id;
    str.textStr1 = engine::text::PooledText(name);
    GData::mItemStrDic.insert_or_assign(id, str);
    const std::string pic = GFunction::GetItemHeadPicName(id);
    RMSPreLoadMgr::AddResObj(pic, engine::AssetRef<engine::render::Texture2D>::make(
                                      pic, engine::render::Texture2D::create(pictureSide, pictureSide, 4, false)));
}

// Its card index, as the bag names it.
inline std::int32_t OwnItem(std::uint16_t id, std::uint16_t count) {
    TItemData item;
    item.ItemId = id;
    item.ItemCount = count;
    item.BagOrder = 4;
    item.BagIndex = static_cast<std::uint8_t>(GData::PlayerItemBag.size() + 1);
    item.Index = GFunction::GetCardIndex(4, item.BagIndex);
    GData::PlayerItemBag.push_back(item);
    return item.Index;
}

}  // namespace ui_test
