// The gacha, store, exchange, package, lucky-bag, pay-bag, VIP and fortune-wheel tables.

#include "app/LoadProgress.h"
#include "data/GData.h"
#include "data/TableRead.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <array>

using namespace tableread;

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using i32 = std::int32_t;

constexpr int kGachaCardSlots = 100;
constexpr int kRotaryGroups = 5;

TGachaMachine ReadMachine(PacketData& pd) {
    TGachaMachine m;
    m.GachaID = pd.Get<u16>();
    m.GachaOrder = pd.Get<u8>();
    m.GachaNameID = pd.Get<u16>();
    m.GachaBtnIconName = Str(pd);
    m.BannerName = Str(pd);
    m.TargetNum = pd.Get<u8>();
    m.HireKind = pd.Get<u8>();
    m.ConsumeType = pd.Get<u16>();
    m.OneGachaPrice = pd.Get<u16>();
    m.TenGachaPrice = pd.Get<u16>();
    for (u16& price : m.TenTimesPrice) price = pd.Get<u16>();
    m.TicketIcon = Str(pd);
    m.TicketNameID = pd.Get<u16>();
    m.TickePrice = pd.Get<u16>();
    m.OrderTicketUsable = pd.Get<u8>();
    m.SaleType = pd.Get<u8>();
    m.RewardID = pd.Get<u16>();
    m.Chance = pd.Get<u8>();
    m.StepNum = pd.Get<u8>();
    m.StageFin = pd.Get<u32>();
    m.OpenDate = Date(pd);
    m.CloseDate = Date(pd);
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
    p.RewardItem = Item(pd);
    p.Price = pd.Get<u16>();
    p.Discount = pd.Get<u16>();
    p.LimitNum = pd.Get<u8>();
    p.Condition = pd.Get<u16>();
    p.ConditionPra = pd.Get<u16>();
    p.PrestigeID = pd.Get<u16>();
    p.OpenDate = Date(pd);
    p.CloseDate = Date(pd);
    return p;
}

TExchangeData ReadExchange(PacketData& pd) {
    TExchangeData e;
    e.ExchangeID = pd.Get<u16>();
    e.GroupID = pd.Get<u8>();
    e.GuildLv = pd.Get<u8>();
    e.SortPosition = pd.Get<u8>();
    e.ExchangeItem = Item(pd);
    e.LimitNum = pd.Get<u8>();
    e.LastExchange = pd.Get<u16>();
    e.NextExchange = pd.Get<u16>();
    FixedItems(pd, e.RequireItemAy);
    e.OpenYear = pd.Get<u8>();
    return e;
}

// The i32 and the byte that open each block of the VIP table, then its count.
i32 VipBlockCount(PacketData& pd) {
    pd.Get<i32>();
    pd.Get<u8>();
    return Count(pd);
}

}  // namespace

void GData::LoadGachaData(PacketData& pdata) {
    mGachaMachineDic.clear();
    mGachaBtnDic.clear();
    mGachaStepDic.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TGachaMachine m = ReadMachine(pdata);
            AddFirst(mGachaMachineDic, m.GachaID, std::move(m));
        }
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TTextUshortIdData b;
            b.textID = pdata.Get<u16>();
            b.textStr = tableread::PooledStr(pdata);
            AddFirst(mGachaBtnDic, b.textID, std::move(b));
        }
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TGachaStep s;
            s.StepID = pdata.Get<u32>();
            s.GachaNum = pdata.Get<u8>();
            s.Price = pdata.Get<u16>();
            AddFirst(mGachaStepDic, s.StepID, s);
        }
    });
}

void GData::LoadGachaPropData(PacketData& pdata) {
    mGachaPropDic.clear();
    Table(pdata, [&] {
        UntilEnd(pdata, [&] {
            TGachaProb p;
            pdata.Get<i32>();
            p.GachaID = pdata.Get<u16>();
            p.StrID = pdata.Get<i32>();
            const i32 rates = Count(pdata);
            // Six bytes a rate.
            p.ProbDic.reserve(static_cast<std::size_t>(tableread::CappedCount(pdata, rates, 6)));
            for (i32 i = 0; i < rates; ++i) {
                const u16 key = pdata.Get<u16>();
                const i32 rate = pdata.Get<i32>();
                AddFirst(p.ProbDic, key, rate);
            }
            AddFirst(mGachaPropDic, p.GachaID, std::move(p));
            return true;
        });
    });
}

void GData::LoadStoreData(PacketData& pdata) {
    mStoreDataDic.clear();
    mInstructDataDic.clear();
    mPrestigeDataDic.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TStoreData p = ReadProduct(pdata);
            AddFirst(mStoreDataDic, p.ProductID, std::move(p));
        }
        pdata.Get<u32>();
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TInstructData d;
            d.ProductID = pdata.Get<u16>();
            d.TicketNum = pdata.Get<u16>();
            for (TInstructPriceData& step : d.InstructPriceAy) {
                step.BuyTimes = pdata.Get<u8>();
                step.CrystalPrice = pdata.Get<u16>();
            }
            AddFirst(mInstructDataDic, d.ProductID, d);
        }
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TPrestigeData d;
            d.PrestigeID = pdata.Get<u16>();
            d.PrestigeName = Str(pdata);
            for (u16& q : d.QuantityAy) q = pdata.Get<u16>();
            AddFirst(mPrestigeDataDic, d.PrestigeID, std::move(d));
        }
    });
}

void GData::LoadExchangeData(PacketData& pdata) {
    mExchangeDataDic.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TExchangeData e = ReadExchange(pdata);
            AddFirst(mExchangeDataDic, e.ExchangeID, std::move(e));
        }
    });
}

void GData::LoadPackageData(PacketData& pdata) {
    mPackageDic.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            TPackage p;
            p.packageID = pdata.Get<u16>();
            p.packageStrID = pdata.Get<u16>();
            p.item = Item(pdata);
            AddFirst(mPackageDic, p.packageID, std::move(p));
        }
    });
}

void GData::LoadLuckyBagData(PacketData& pdata) {
    mLuckyBagDic.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            TLuckyBagData b;
            b.luckyBagId = pdata.Get<u16>();
            b.luckyBagType = pdata.Get<u16>();
            b.luckyBagPicId = pdata.Get<u16>();
            FixedItems(pdata, b.luckyBagContentAy);
            AddFirst(mLuckyBagDic, b.luckyBagId, std::move(b));
        }
    });
}

void GData::LoadPayBagData(PacketData& pdata) {
    mPayBagDic.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            TPayBag b;
            b.paybagId = pdata.Get<u8>();
            b.paybagKind = pdata.Get<u8>();
            b.buyCount = pdata.Get<u8>();
            b.crystalProduct = pdata.Get<u16>();
            b.packId = pdata.Get<u16>();
            b.bannerStr = Str(pdata);
            b.productId = Str(pdata);
            AddFirst(mPayBagDic, b.paybagId, std::move(b));
        }
    });
}

void GData::LoadVipData(PacketData& pdata) {
    mVipDataList.clear();
    mVipLoginDataList.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = VipBlockCount(pdata); i < n; ++i) {
            TVip v;
            v.vipID = pdata.Get<u8>();
            v.upVal = pdata.Get<u32>();
            v.loopTime = pdata.Get<u16>();
            v.rotaryCount = pdata.Get<u8>();
            v.rotaryTime = pdata.Get<u16>();
            v.searchTime = pdata.Get<u8>();
            FixedItems(pdata, v.itemData);
            mVipDataList.push_back(std::move(v));
        }
        for (i32 i = 0, n = VipBlockCount(pdata); i < n; ++i) {
            TVipLogin v;
            v.vipID = pdata.Get<u8>();
            FixedItems(pdata, v.itemData);
            mVipLoginDataList.push_back(std::move(v));
        }
        for (i32 i = 0, n = VipBlockCount(pdata); i < n; ++i) {
            pdata.Get<u8>();
            pdata.Get<u16>();
        }
    });
    mAllSearchTime = GFunction::GetAllSearchTime();
}

// No empty-data test: an empty file reads as five empty groups under group 0, of which the first is kept.
void GData::LoadRotaryData(PacketData& pdata) {
    mRotaryEventDic.clear();
    mRotaryItemDic.clear();
    for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
        TRotaryData e;
        e.eventId = pdata.Get<u16>();
        e.eventName = pdata.Get<u32>();
        e.eventStr = pdata.Get<u32>();
        e.changeContentPrice = pdata.Get<u16>();
        e.rolletPrice = pdata.Get<u8>();
        AddFirst(mRotaryEventDic, e.eventId, e);
    }
    for (int g = 0; g < kRotaryGroups; ++g) {
        pdata.Get<u32>();
        const u8 group = pdata.Get<u8>();
        Dic<u8, TRotaryItemData> slots;
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TRotaryItemData s;
            s.itemId = pdata.Get<u8>();
            s.eventId = pdata.Get<u16>();
            s.itemData = FixedItem(pdata);
            AddFirst(slots, s.itemId, std::move(s));
        }
        AddFirst(mRotaryItemDic, group, std::move(slots));
    }
    LoadProgress::GoNext();
}
