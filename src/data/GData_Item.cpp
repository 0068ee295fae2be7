// The item table: eight blocks, one per item family.

#include "data/GData.h"
#include "data/TItem.h"
#include "data/TableRead.h"
#include "packet/PacketData.h"

#include <cstdint>

using tableread::Table;

namespace {

// The fields every family with a skill effect ends on: the price, the exchange and the two source masks.
template <class R>
void ReadSaleTail(PacketData& pd, R& r) {
    r.buyCost = pd.Get<std::uint32_t>();
    r.crystalKind = pd.Get<std::uint8_t>();
    r.exchangeNum = pd.Get<std::uint16_t>();
    r.obtainSource1 = pd.Get<std::uint16_t>();
    r.obtainSource2 = pd.Get<std::uint16_t>();
}

// The families with a skill effect are read field by field, as the file lays them out.
TItem ReadItem(PacketData& pd) {
    TItem r{};
    r.itemID = pd.Get<std::uint16_t>();
    r.picID = pd.Get<std::uint16_t>();
    r.rareVal = pd.Get<std::uint8_t>();
    r.takeMax = pd.Get<std::uint8_t>();
    r.consumeVal = pd.Get<std::uint8_t>();
    r.effRange = pd.Get<std::uint8_t>();
    r.skillEffID = pd.Get<std::uint16_t>();
    r.hitCount = pd.Get<std::uint8_t>();
    for (auto& p : r.skillPar) p = pd.Get<std::uint16_t>();
    r.effSubject = pd.Get<std::uint8_t>();
    r.effectID = pd.Get<std::u16string>(true);
    r.effectSound = pd.Get<std::uint16_t>();
    ReadSaleTail(pd, r);
    return r;
}

template <class R>
R ReadSkillItem(PacketData& pd) {
    R r{};
    r.itemID = pd.Get<std::uint16_t>();
    r.picID = pd.Get<std::uint16_t>();
    r.rareVal = pd.Get<std::uint8_t>();
    r.skillEffID = pd.Get<std::uint16_t>();
    for (auto& p : r.skillPar) p = pd.Get<std::uint16_t>();
    ReadSaleTail(pd, r);
    return r;
}

// A u32 count, then the rows; each under its item id, the first row of a key kept.
template <class R, class Read>
void ReadBlock(PacketData& pd, GData::Dic<std::int32_t, R>& dic, Read read) {
    tableread::KeyedBlock<std::uint32_t>(pd, dic, read, &R::itemID);
}

}  // namespace

void GData::LoadItemData(PacketData& pdata) {
    mItemDic.clear();
    mMatItemDic.clear();
    mSpItemDic.clear();
    mPlusItemDic.clear();
    mTrafficDic.clear();
    mBeadItemDic.clear();
    mRobItemDic.clear();
    mCommItemSourceDic.clear();
    Table(pdata, [&] {
        ReadBlock(pdata, mItemDic, ReadItem);
        ReadBlock(pdata, mMatItemDic, tableread::Record<TMatItem>);
        ReadBlock(pdata, mSpItemDic, ReadSkillItem<TSpItem>);
        ReadBlock(pdata, mPlusItemDic, ReadSkillItem<TPlusItem>);
        ReadBlock(pdata, mTrafficDic, tableread::Record<TTraffic>);
        ReadBlock(pdata, mBeadItemDic, tableread::Record<TBeadItem>);
        ReadBlock(pdata, mRobItemDic, tableread::Record<TRobItem>);
        tableread::KeyedBlock<std::uint32_t>(pdata, mCommItemSourceDic, tableread::Record<TCommItemSource>,
                                             &TCommItemSource::ItemKind);
    });
}
