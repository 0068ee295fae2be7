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
    for (i32 i = 0, n = Count(pd); i < n; ++i) out.push_back(RewardLine(pd));
    return out;
}

// A rank and ten lucky-bag slots; empty slots are dropped wherever they stand.
void LuckyBagRows(PacketData& pd, std::vector<TClassLuckyBag>& out) {
    for (i32 i = 0, n = Count(pd); i < n; ++i) {
        TClassLuckyBag row;
        row.rank = pd.Get<i32>();
        for (int s = 0; s < kLuckyBagSlots; ++s)
            if (const u16 bag = pd.Get<u16>(); bag != 0) row.luckyBag.push_back(bag);
        out.push_back(std::move(row));
    }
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
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            TLoginReward day;
            day.packageID = pdata.Get<u16>();
            day.isRare = pdata.Get<u8>() == 1;
            days.push_back(day);
        }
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
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            TLoginEventData e;
            e.eventID = pdata.Get<u16>();
            e.packList.push_back(pdata.Get<u16>());
            e.titleName = Str(pdata);
            e.getKind = pdata.Get<u8>();
            e.bgPicID = Str(pdata);
            e.startDate = Date(pdata);
            e.endDate = Date(pdata);
            AddFirst(mEventRewardDic, e.eventID, std::move(e));
        }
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
        LuckyBagRows(pdata, mClassRewardWin);
        LuckyBagRows(pdata, mClassRewardLose);
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            TClassReward r;
            r.parms = pdata.Get<i32>();
            pdata.Get<u16>();
            r.commItem = Item(pdata);
            mClassRewardRanking.push_back(std::move(r));
        }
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
            for (i32 i = 0, n = Count(pdata); i < n; ++i) {
                TLvPresent p;
                p.playerLv = pdata.Get<u8>();
                p.rewardData = FixedItem(pdata);
                presents.push_back(std::move(p));
            }
            AddFirst(mLvPresentPID, group, std::move(productID));
            if (!presents.empty()) AddFirst(mLvPresentDataDic, group, std::move(presents));
        }
    });
}

void GData::LoadDailyApInfo(PacketData& pdata) {
    mDailyApInfoList.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            TDailyApInfo w;
            w.id = pdata.Get<u8>();
            w.startHour = pdata.Get<u8>();
            w.endHour = pdata.Get<u8>();
            w.apVal = pdata.Get<u8>();
            w.apType = pdata.Get<u8>();
            mDailyApInfoList.push_back(w);
        }
    });
}

void GData::LoadFirstWeekBonusInfo(PacketData& pdata) {
    mFirstWeekBonusInfoDic.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TFirstWeekBonusInfo d;
            d.id = pdata.Get<u8>();
            d.packageId = pdata.Get<u16>();
            AddFirst(mFirstWeekBonusInfoDic, d.id, d);
        }
    });
}

void GData::LoadMissionData(PacketData& pdata) {
    mMissionDataDic.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = Count(pdata); i < n; ++i) {
            TMissionData m;
            m.ID = pdata.Get<u16>();
            m.Lv = pdata.Get<u8>();
            m.NextID = pdata.Get<u16>();
            m.PreID = pdata.Get<u16>();
            m.Condition.kind = pdata.Get<u8>();
            for (u32& p : m.Condition.Pras) p = pdata.Get<u32>();
            FixedItems(pdata, m.PrizeAy);
            AddFirst(mMissionDataDic, m.ID, std::move(m));
        }
    });
}

void GData::LoadBannerData(PacketData& pdata) {
    mBannerData.clear();
    Table(pdata, [&] {
        for (i32 i = 0, n = UCount(pdata); i < n; ++i) {
            TBannerData b;
            b.id = pdata.Get<u16>();
            b.bannerName = Str(pdata);
            b.sortOrder = pdata.Get<u8>();
            b.functionType = pdata.Get<u8>();
            b.parameter = pdata.Get<u16>();
            b.url = Str(pdata);
            b.startTime = BannerTime(pdata);
            b.endTime = BannerTime(pdata);
            mBannerData.push_back(std::move(b));
        }
    });
}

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
