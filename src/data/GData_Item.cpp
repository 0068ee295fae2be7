// The item table: eight blocks, one per item family.

#include "data/GData.h"
#include "data/TableRead.h"
#include "packet/PacketData.h"

#include <cstdint>

using tableread::Table;

namespace {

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
    r.buyCost = pd.Get<std::uint32_t>();
    r.crystalKind = pd.Get<std::uint8_t>();
    r.exchangeNum = pd.Get<std::uint16_t>();
    r.obtainSource1 = pd.Get<std::uint16_t>();
    r.obtainSource2 = pd.Get<std::uint16_t>();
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
    r.buyCost = pd.Get<std::uint32_t>();
    r.crystalKind = pd.Get<std::uint8_t>();
    r.exchangeNum = pd.Get<std::uint16_t>();
    r.obtainSource1 = pd.Get<std::uint16_t>();
    r.obtainSource2 = pd.Get<std::uint16_t>();
    return r;
}

// A u32 count, then the rows; each under its first field, the first row of a key kept.
template <class R, class Read>
void ReadBlock(PacketData& pd, GData::Dic<std::int32_t, R>& dic, Read read) {
    const std::int32_t n = tableread::CappedCount(pd, pd.Get<std::uint32_t>());
    for (std::int32_t i = 0; i < n; ++i) {
        R row = read(pd);
        const std::int32_t key = row.itemID;
        if (!dic.contains(key)) dic.emplace(key, std::move(row));
    }
}

template <class R>
R ReadWhole(PacketData& pd) {
    return pd.Get<R>(false);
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
        ReadBlock(pdata, mMatItemDic, ReadWhole<TMatItem>);
        ReadBlock(pdata, mSpItemDic, ReadSkillItem<TSpItem>);
        ReadBlock(pdata, mPlusItemDic, ReadSkillItem<TPlusItem>);
        ReadBlock(pdata, mTrafficDic, ReadWhole<TTraffic>);
        ReadBlock(pdata, mBeadItemDic, ReadWhole<TBeadItem>);
        ReadBlock(pdata, mRobItemDic, ReadWhole<TRobItem>);
        const std::int32_t n = tableread::CappedCount(pdata, pdata.Get<std::uint32_t>());
        for (std::int32_t i = 0; i < n; ++i) {
            const TCommItemSource row = pdata.Get<TCommItemSource>(false);
            if (!mCommItemSourceDic.contains(row.ItemKind)) mCommItemSourceDic.emplace(row.ItemKind, row);
        }
    });
}
