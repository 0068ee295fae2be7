// The gacha, store, exchange, package, lucky-bag, pay-bag, VIP and fortune-wheel tables.

#include "app/LoadProgress.h"
#include "data/GData.h"
#include "data/GLookups.h"
#include "data/TableRead.h"
#include "packet/PacketData.h"

#include <algorithm>
#include <array>

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using i32 = std::int32_t;

// Part of the file layout: every machine row ends with 100 two-byte card slots, 200 bytes, whether
// they are used or not.
constexpr int kGachaCardSlots = 100;
constexpr int kRotaryGroups = 5;

TGachaMachine ReadMachine(PacketData& pd) {
    TGachaMachine m;
    m.GachaID = pd.Get<u16>();
    m.GachaOrder = pd.Get<u8>();
    m.GachaNameID = pd.Get<u16>();
    m.GachaBtnIconName = tableread::PooledStr(pd);
    m.BannerName = tableread::PooledStr(pd);
    m.TargetNum = pd.Get<u8>();
    m.HireKind = pd.Get<u8>();
    m.ConsumeType = pd.Get<u16>();
    m.OneGachaPrice = pd.Get<u16>();
    m.TenGachaPrice = pd.Get<u16>();
    // The length of TenTimesPrice decides how many two-byte prices are read, so resizing it shifts
    // every field after it.
    for (u16& price : m.TenTimesPrice) price = pd.Get<u16>();
    m.TicketIcon = tableread::PooledStr(pd);
    m.TicketNameID = pd.Get<u16>();
    m.TickePrice = pd.Get<u16>();
    m.OrderTicketUsable = pd.Get<u8>();
    m.SaleType = pd.Get<u8>();
    m.RewardID = pd.Get<u16>();
    m.Chance = pd.Get<u8>();
    m.StepNum = pd.Get<u8>();
    m.StageFin = pd.Get<u32>();
    m.OpenDate = tableread::Date(pd);
    m.CloseDate = tableread::Date(pd);
    // The slots go through a local array so that the used ones can be counted first and CardAry
    // reserved once at its exact size. Slots 12, 0, 15 and 97 zeros give a list of two cards, 12
    // and 15, in file order.
    std::array<u16, kGachaCardSlots> slots;
    for (u16& card : slots) card = pd.Get<u16>();
    const auto cards = std::count_if(slots.begin(), slots.end(), [](u16 c) { return c != 0; });
    m.CardAry.reserve(static_cast<std::size_t>(cards));
    for (const u16 card : slots)
        if (card != 0) m.CardAry.push_back(card);
    return m;
}

TStoreData ReadProduct(PacketData& pd) {
    TStoreData p;
    p.ProductID = pd.Get<u16>();
    p.TypeID = pd.Get<u8>();
    p.PosID = pd.Get<u8>();
    p.RewardItem = tableread::Item(pd);
    p.Price = pd.Get<u16>();
    p.Discount = pd.Get<u16>();
    p.LimitNum = pd.Get<u8>();
    p.Condition = pd.Get<u16>();
    p.ConditionPra = pd.Get<u16>();
    p.PrestigeID = pd.Get<u16>();
    p.OpenDate = tableread::Date(pd);
    p.CloseDate = tableread::Date(pd);
    return p;
}

TExchangeData ReadExchange(PacketData& pd) {
    TExchangeData e;
    e.ExchangeID = pd.Get<u16>();
    e.GroupID = pd.Get<u8>();
    e.GuildLv = pd.Get<u8>();
    e.SortPosition = pd.Get<u8>();
    e.ExchangeItem = tableread::Item(pd);
    e.LimitNum = pd.Get<u8>();
    e.LastExchange = pd.Get<u16>();
    e.NextExchange = pd.Get<u16>();
    tableread::FixedItems(pd, e.RequireItemAy);
    // Kept as the raw byte; no base year is added here, so a reader of the field has to know that.
    e.OpenYear = pd.Get<u8>();
    return e;
}

TPackage ReadPackage(PacketData& pd) {
    TPackage p;
    p.packageID = pd.Get<u16>();
    p.packageStrID = pd.Get<u16>();
    p.item = tableread::Item(pd);
    return p;
}

TLuckyBagData ReadLuckyBag(PacketData& pd) {
    TLuckyBagData b;
    b.luckyBagId = pd.Get<u16>();
    b.luckyBagType = pd.Get<u16>();
    b.luckyBagPicId = pd.Get<u16>();
    tableread::FixedItems(pd, b.luckyBagContentAy);
    return b;
}

TPayBag ReadPayBag(PacketData& pd) {
    TPayBag b;
    b.paybagId = pd.Get<u8>();
    b.paybagKind = pd.Get<u8>();
    b.buyCount = pd.Get<u8>();
    b.crystalProduct = pd.Get<u16>();
    b.packId = pd.Get<u16>();
    b.bannerStr = tableread::PooledStr(pd);
    b.productId = tableread::PooledStr(pd);
    return b;
}

TVip ReadVip(PacketData& pd) {
    TVip v;
    v.vipID = pd.Get<u8>();
    v.upVal = pd.Get<u32>();
    v.loopTime = pd.Get<u16>();
    v.rotaryCount = pd.Get<u8>();
    v.rotaryTime = pd.Get<u16>();
    v.searchTime = pd.Get<u8>();
    tableread::FixedItems(pd, v.itemData);
    return v;
}

TVipLogin ReadVipLogin(PacketData& pd) {
    TVipLogin v;
    v.vipID = pd.Get<u8>();
    tableread::FixedItems(pd, v.itemData);
    return v;
}

TRotaryData ReadRotaryEvent(PacketData& pd) {
    TRotaryData e;
    e.eventId = pd.Get<u16>();
    // Both this field and eventStr hold a number from the row, not text, in spite of their names.
    e.eventName = pd.Get<u32>();
    e.eventStr = pd.Get<u32>();
    e.changeContentPrice = pd.Get<u16>();
    e.rolletPrice = pd.Get<u8>();
    return e;
}

TRotaryItemData ReadRotarySlot(PacketData& pd) {
    TRotaryItemData s;
    // LoadRotaryData uses this as the key within one group. Each group has its own dictionary, so
    // the same itemId may appear in several groups.
    s.itemId = pd.Get<u8>();
    s.eventId = pd.Get<u16>();
    s.itemData = tableread::FixedItem(pd);
    return s;
}

// The i32 and the byte that open each block of the VIP table, before its count.
void VipBlockHead(PacketData& pd) {
    pd.Get<i32>();
    pd.Get<u8>();
}

}  // namespace

// Three blocks stand one after another in the file: machines, buttons and steps. The clears are
// outside the lambda, so old rows are gone whether or not it runs.
void GData::LoadGachaData(PacketData& pdata) {
    mGachaMachineDic.clear();
    mGachaBtnDic.clear();
    mGachaStepDic.clear();
    tableread::Table(pdata, [&] {
        tableread::KeyedBlock<u32>(pdata, mGachaMachineDic, ReadMachine, &TGachaMachine::GachaID);
        tableread::KeyedBlock<u32>(pdata, mGachaBtnDic, tableread::Record<TTextUshortIdData>,
                                   &TTextUshortIdData::textID);
        tableread::KeyedBlock<u32>(pdata, mGachaStepDic, tableread::Record<TGachaStep>, &TGachaStep::StepID);
    });
}

// Each group is a four-byte value that is dropped, the machine ID, a string ID and a counted list
// of rates; groups repeat until the data ends.
void GData::LoadGachaPropData(PacketData& pdata) {
    mGachaPropDic.clear();
    tableread::Table(pdata, [&] {
        tableread::UntilEnd(pdata, [&] {
            TGachaProb p;
            pdata.Get<i32>();
            p.GachaID = pdata.Get<u16>();
            p.StrID = pdata.Get<i32>();
            const i32 rates = tableread::Count(pdata);
            // Six bytes a rate.
            p.ProbDic.reserve(static_cast<std::size_t>(tableread::CappedCount(pdata, rates, 6)));
            for (i32 i = 0; i < rates; ++i) {
                const u16 key = pdata.Get<u16>();
                const i32 rate = pdata.Get<i32>();
                // If a key appears twice for one machine, its first rate stays; the later one is
                // read only to move on.
                tableread::AddFirst(p.ProbDic, key, rate);
            }
            // Passing p.GachaID next to std::move(p) works because std::move is only a cast: the
            // ID is a plain number and still holds its value when the key is taken from it.
            tableread::AddFirst(mGachaPropDic, p.GachaID, std::move(p));
            return true;
        });
    });
}

void GData::LoadStoreData(PacketData& pdata) {
    mStoreDataDic.clear();
    mInstructDataDic.clear();
    mPrestigeDataDic.clear();
    tableread::Table(pdata, [&] {
        tableread::KeyedBlock<u32>(pdata, mStoreDataDic, ReadProduct, &TStoreData::ProductID);
        // Four bytes stand between the products and the instructions and are not kept. Without
        // this read the next block would start four bytes early and take its count from the wrong
        // place.
        pdata.Get<u32>();
        tableread::KeyedBlock<u32>(pdata, mInstructDataDic, tableread::Record<TInstructData>,
                                   &TInstructData::ProductID);
        tableread::KeyedBlock<u32>(pdata, mPrestigeDataDic, tableread::Record<TPrestigeData>,
                                   &TPrestigeData::PrestigeID);
    });
}

void GData::LoadExchangeData(PacketData& pdata) {
    tableread::KeyedTable<u32>(pdata, mExchangeDataDic, ReadExchange, &TExchangeData::ExchangeID);
}

void GData::LoadPackageData(PacketData& pdata) {
    tableread::KeyedTable<i32>(pdata, mPackageDic, ReadPackage, &TPackage::packageID);
}

void GData::LoadLuckyBagData(PacketData& pdata) {
    tableread::KeyedTable<i32>(pdata, mLuckyBagDic, ReadLuckyBag, &TLuckyBagData::luckyBagId);
}

void GData::LoadPayBagData(PacketData& pdata) {
    tableread::KeyedTable<i32>(pdata, mPayBagDic, ReadPayBag, &TPayBag::paybagId);
}

// Three blocks, each opened by the five bytes of VipBlockHead. The head must be read before each
// one, since the row count comes directly after it.
void GData::LoadVipData(PacketData& pdata) {
    mVipDataList.clear();
    mVipLoginDataList.clear();
    tableread::Table(pdata, [&] {
        VipBlockHead(pdata);
        tableread::ListBlock<i32>(pdata, mVipDataList, ReadVip);
        VipBlockHead(pdata);
        tableread::ListBlock<i32>(pdata, mVipLoginDataList, ReadVipLogin);
        VipBlockHead(pdata);
        // Nothing of the third block is stored. Its rows, three bytes each, are read only to
        // consume them.
        for (i32 i = 0, n = tableread::Count(pdata); i < n; ++i) {
            pdata.Get<u8>();
            pdata.Get<u16>();
        }
    });
    // Set after the table has been read, because both VIP lists have just been replaced; being
    // outside the lambda, it is refreshed on every load.
    mAllSearchTime = GLookups::GetAllSearchTime();
}

// No empty-data test: an empty file reads as five empty groups under group 0, of which the first is kept.
void GData::LoadRotaryData(PacketData& pdata) {
    mRotaryEventDic.clear();
    mRotaryItemDic.clear();
    tableread::KeyedBlock<u32>(pdata, mRotaryEventDic, ReadRotaryEvent, &TRotaryData::eventId);
    for (int g = 0; g < kRotaryGroups; ++g) {
        // A group opens with four bytes that are dropped and its number; its slots follow as a
        // keyed block.
        pdata.Get<u32>();
        const u8 group = pdata.Get<u8>();
        Dic<u8, TRotaryItemData> slots;
        tableread::KeyedBlock<u32>(pdata, slots, ReadRotarySlot, &TRotaryItemData::itemId);
        // When a group number repeats, the first group stays and the later one is dropped whole;
        // their slots are not merged.
        tableread::AddFirst(mRotaryItemDic, group, std::move(slots));
    }
    // Called directly because this loader does not go through Table, as in LoadLoginRewardData.
    LoadProgress::GoNext();
}
