// The login calendar, event login rewards, class rewards, level presents, daily action points, the first-week
// bonus, missions, banners and the defence and frontier rewards.

#include "app/GConst.h"
#include "app/LoadProgress.h"
#include "data/GData.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <algorithm>
#include <string>

using namespace tableread;

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using i32 = std::int32_t;

constexpr int kLuckyBagSlots = 10;
constexpr int kLvPresentGroups = 2;

// Year - 2000, month, day, hour. A date that does not exist (month 0, 31 April) keeps the record's default, the
// epoch, which no banner period can mean.
engine::DateTime BannerTime(PacketData& pd) {
    const u8 year = pd.Get<u8>();
    const u8 month = pd.Get<u8>();
    const u8 day = pd.Get<u8>();
    const u8 hour = pd.Get<u8>();
    return engine::DateTime::tryMake(2000 + year, month, day, hour)
        .value_or(engine::DateTime(engine::DateTime::UnixEpochTicks));
}

TClassReward RewardLine(PacketData& pd) {
    TClassReward r;
    r.parms = pd.Get<i32>();
    r.commItem = Item(pd);
    return r;
}

engine::TableVec<TClassReward> RewardLines(PacketData& pd) {
    engine::TableVec<TClassReward> out;
    ListBlock<i32>(pd, out, RewardLine);
    return out;
}

// A rank and ten lucky-bag slots; empty slots are dropped wherever they stand.
TClassLuckyBag ReadLuckyBagRow(PacketData& pd) {
    TClassLuckyBag row;
    row.rank = pd.Get<i32>();
    for (int s = 0; s < kLuckyBagSlots; ++s)
        if (const u16 bag = pd.Get<u16>(); bag != 0) row.luckyBag.push_back(bag);
    return row;
}

TLoginReward ReadLoginDay(PacketData& pd) {
    TLoginReward day;
    day.packageID = pd.Get<u16>();
    day.isRare = pd.Get<u8>() == 1;
    return day;
}

TLoginEventData ReadLoginEvent(PacketData& pd) {
    TLoginEventData e;
    e.eventID = pd.Get<u16>();
    e.packList.push_back(pd.Get<u16>());
    e.titleName = Str(pd);
    e.getKind = pd.Get<u8>();
    e.bgPicID = Str(pd);
    e.startDate = Date(pd);
    e.endDate = Date(pd);
    return e;
}

// The ranking rewards: an int parameter, two bytes not used, the item.
TClassReward ReadRankingReward(PacketData& pd) {
    TClassReward r;
    r.parms = pd.Get<i32>();
    pd.Get<u16>();
    r.commItem = Item(pd);
    return r;
}

TLvPresent ReadLvPresent(PacketData& pd) {
    TLvPresent p;
    p.playerLv = pd.Get<u8>();
    p.rewardData = FixedItem(pd);
    return p;
}

TDailyApInfo ReadDailyAp(PacketData& pd) {
    TDailyApInfo w;
    w.id = pd.Get<u8>();
    w.startHour = pd.Get<u8>();
    w.endHour = pd.Get<u8>();
    w.apVal = pd.Get<u8>();
    w.apType = pd.Get<u8>();
    return w;
}

TMissionData ReadMission(PacketData& pd) {
    TMissionData m;
    m.ID = pd.Get<u16>();
    m.Lv = pd.Get<u8>();
    m.NextID = pd.Get<u16>();
    m.PreID = pd.Get<u16>();
    m.Condition.kind = pd.Get<u8>();
    for (u32& p : m.Condition.Pras) p = pd.Get<u32>();
    FixedItems(pd, m.PrizeAy);
    return m;
}

TBannerData ReadBanner(PacketData& pd) {
    TBannerData b;
    b.id = pd.Get<u16>();
    b.bannerName = Str(pd);
    b.sortOrder = pd.Get<u8>();
    b.functionType = pd.Get<u8>();
    b.parameter = pd.Get<u16>();
    b.url = Str(pd);
    b.startTime = BannerTime(pd);
    b.endTime = BannerTime(pd);
    return b;
}

}  // namespace

void GData::LoadLoginRewardData(PacketData& pdata) {
    for (auto it = mLoginRewardDic.begin(); it != mLoginRewardDic.end(); ++it) it.value().clear();
    mLoginRewardDic.clear();
    // Read even from empty data. Only 31 days have a price; more in the file are skipped so the months still read.
    const i32 prices = Count(pdata);
    for (std::size_t d = 0; d < mLoginRewardRegetPriceAy.size(); ++d)
        mLoginRewardRegetPriceAy[d] = static_cast<i32>(d) < prices ? pdata.Get<u16>() : 0;
    if (prices > static_cast<i32>(mLoginRewardRegetPriceAy.size()))
        pdata.SkipBytes((prices - static_cast<i32>(mLoginRewardRegetPriceAy.size())) * 2);
    UntilEnd(pdata, [&] {
        pdata.Get<i32>();
        const u8 month = pdata.Get<u8>();
        engine::TableVec<TLoginReward> days;
        ListBlock<i32>(pdata, days, ReadLoginDay);
        // The later group of a month replaces the earlier one.
        mLoginRewardDic.erase(month);
        mLoginRewardDic.emplace(month, std::move(days));
        if (pdata.IsGetError()) {
            FormatError(pdata, GConst::FILE_NAME_LOGIN_REWARD_DATA);
            return false;
        }
        return true;
    });
    LoadProgress::GoNext();
}

void GData::LoadLoginRewardEventData(PacketData& pdata) {
    mEventRewardDic.clear();
    Table(pdata, [&] {
        KeyedBlock<i32>(pdata, mEventRewardDic, ReadLoginEvent, &TLoginEventData::eventID);
        UntilEnd(pdata, [&] {
            pdata.Get<i32>();
            const u16 eventID = pdata.Get<u16>();
            engine::TableVec<u16> packs;
            const i32 n = Count(pdata);
            packs.reserve(static_cast<std::size_t>(tableread::CappedCount(pdata, n, 3)));  // three bytes a pack
            for (i32 i = 0; i < n; ++i) {
                pdata.Get<u8>();
                packs.push_back(pdata.Get<u16>());
            }
            if (auto it = mEventRewardDic.find(eventID); it != mEventRewardDic.end())
                it.value().packList = std::move(packs);
            return true;
        });
    });
}

void GData::LoadClassRewardData(PacketData& pdata) {
    for (auto* list :
         {&mClassRewardRank, &mClassRewardTop, &mClassRewardPoint, &mClassRewardPlayTime, &mClassRewardRanking})
        list->clear();
    mClassRewardWin.clear();
    mClassRewardLose.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            const u16 a = pdata.Get<u16>();
            pdata.Get<u16>();
            const u16 selector = pdata.Get<u16>();
            TClassReward r;
            r.parms = pdata.Get<u16>();
            r.commItem = Item(pdata);
            switch (selector) {
                case 1: (a < 100 ? mClassRewardRank : mClassRewardTop).push_back(std::move(r)); break;
                case 2: mClassRewardPoint.push_back(std::move(r)); break;
                case 3: mClassRewardPlayTime.push_back(std::move(r)); break;
                default: break;
            }
        }
        ListBlock<i32>(pdata, mClassRewardWin, ReadLuckyBagRow);
        ListBlock<i32>(pdata, mClassRewardLose, ReadLuckyBagRow);
        ListBlock<i32>(pdata, mClassRewardRanking, ReadRankingReward);
    });
}

void GData::LoadLvPresent(PacketData& pdata) {
    mLvPresentDataDic.clear();
    mLvPresentPID.clear();
    Table(pdata, [&] {
        for (int g = 0; g < kLvPresentGroups; ++g) {
            pdata.Get<i32>();
            const u8 group = pdata.Get<u8>();
            std::u16string productID = Str(pdata);
            engine::TableVec<TLvPresent> presents;
            ListBlock<i32>(pdata, presents, ReadLvPresent);
            AddFirst(mLvPresentPID, group, std::move(productID));
            if (!presents.empty()) AddFirst(mLvPresentDataDic, group, std::move(presents));
        }
    });
}

void GData::LoadDailyApInfo(PacketData& pdata) { ListTable<i32>(pdata, mDailyApInfoList, ReadDailyAp); }

void GData::LoadFirstWeekBonusInfo(PacketData& pdata) {
    KeyedTable<u32>(pdata, mFirstWeekBonusInfoDic, Record<TFirstWeekBonusInfo>, &TFirstWeekBonusInfo::id);
}

void GData::LoadMissionData(PacketData& pdata) {
    KeyedTable<i32>(pdata, mMissionDataDic, ReadMission, &TMissionData::ID);
}

void GData::LoadBannerData(PacketData& pdata) { ListTable<u32>(pdata, mBannerData, ReadBanner); }

void GData::LoadDefenceRewardData(PacketData& pdata) {
    mDefenceGuildRankDic.clear();
    mDefenceGuildPointDic.clear();
    mDefenceSelfPointDic.clear();
    Table(pdata, [&] {
        UntilEnd(pdata, [&] {
            pdata.Get<i32>();
            const u16 rewardID = pdata.Get<u16>();
            for (auto* dic : {&mDefenceGuildRankDic, &mDefenceGuildPointDic, &mDefenceSelfPointDic})
                AddFirst(*dic, rewardID, RewardLines(pdata));
            return true;
        });
    });
}

void GData::LoadFrontierRewardData(PacketData& pdata) {
    mFRankRewardList.clear();
    mFPointRewardList.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            TFrontierReward r;
            r.rewardKind = pdata.Get<u8>();
            if (r.rewardKind == 1) {
                r.rewardRankParm1 = pdata.Get<i32>();
                r.rewardRankParm2 = pdata.Get<i32>();
                r.itemId = pdata.Get<u16>();
                mFRankRewardList.push_back(r);
            } else if (r.rewardKind == 2) {
                r.rewardPoint = pdata.Get<i32>();
                pdata.Get<i32>();
                r.itemId = pdata.Get<u16>();
                mFPointRewardList.push_back(r);
            }
        }
        std::reverse(mFPointRewardList.begin(), mFPointRewardList.end());
    });
}
