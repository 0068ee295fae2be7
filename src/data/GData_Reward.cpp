// The login calendar, event login rewards, class rewards, level presents, daily action points, the first-week
// bonus, missions, banners and the defence and frontier rewards.

#include "app/GConst.h"
#include "app/LoadProgress.h"
#include "data/GData.h"
#include "data/TRewardData.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <algorithm>
#include <string>

namespace GData_Reward_cpp {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using i32 = std::int32_t;

// Part of the file layout: each lucky-bag row is a four-byte rank and ten two-byte slots, 24 bytes
// in all.
constexpr int kLuckyBagSlots = 10;
constexpr int kLvPresentGroups = 2;

// Year - 2000, month, day, hour. A date that does not exist (month 0, 31 April) keeps the record's default, the
// epoch, which no banner period can mean.
engine::DateTime BannerTime(PacketData& pd) {
    // Each byte goes into its own local because C++ leaves the evaluation order of function
    // arguments open, and the reads must follow the file. Bytes 24, 2, 29, 10 give 29 February
    // 2024, 10:00; bytes 23, 2, 29, 10 name no real day and give the epoch.
    const u8 year = pd.Get<u8>();
    const u8 month = pd.Get<u8>();
    const u8 day = pd.Get<u8>();
    const u8 hour = pd.Get<u8>();
    return engine::DateTime::tryMake(2000 + year, month, day, hour)
        .value_or(engine::DateTime(engine::DateTime::UnixEpochTicks));
}

TClassReward Line(PacketData& pd) {
    TClassReward r;
    r.parms = pd.Get<i32>();
    r.commItem = tableread::Item(pd);
    return r;
}

// Consumes one whole block, so calls in a row read neighbouring blocks; LoadDefenceRewardData
// relies on this to read three of them for each reward.
engine::TableVec<TClassReward> Lines(PacketData& pd) {
    engine::TableVec<TClassReward> out;
    tableread::ListBlock<i32>(pd, out, Line);
    return out;
}

// A rank and ten lucky-bag slots; empty slots are dropped wherever they stand.
TClassLuckyBag ReadLuckyBagRow(PacketData& pd) {
    TClassLuckyBag row;
    row.rank = pd.Get<i32>();
    // Zeros are read too, since the next row starts only after the tenth slot. Slots 5, 0, 7 and
    // seven zeros leave {5, 7}, so an index into luckyBag is not a slot number.
    for (int s = 0; s < kLuckyBagSlots; ++s)
        if (const u16 bag = pd.Get<u16>(); bag != 0) row.luckyBag.push_back(bag);
    return row;
}

TLoginReward ReadLoginDay(PacketData& pd) {
    TLoginReward day;
    day.packageID = pd.Get<u16>();
    // Only the value 1 marks a rare day; 0, 2 or 255 all read as not rare.
    day.isRare = pd.Get<u8>() == 1;
    return day;
}

TLoginEventData ReadLoginEvent(PacketData& pd) {
    TLoginEventData e;
    e.eventID = pd.Get<u16>();
    // The event's own row carries a single pack. LoadLoginRewardEventData replaces this list when
    // a later group names the event, so an event without such a group keeps this one pack.
    e.packList.push_back(pd.Get<u16>());
    e.titleName = tableread::PooledStr(pd);
    e.getKind = pd.Get<u8>();
    e.bgPicID = tableread::PooledStr(pd);
    e.startDate = tableread::Date(pd);
    e.endDate = tableread::Date(pd);
    return e;
}

// The ranking rewards: an int parameter, two bytes not used, the item.
TClassReward ReadRankingReward(PacketData& pd) {
    TClassReward r;
    r.parms = pd.Get<i32>();
    pd.Get<u16>();
    r.commItem = tableread::Item(pd);
    return r;
}

TLvPresent ReadLvPresent(PacketData& pd) {
    TLvPresent p;
    p.playerLv = pd.Get<u8>();
    p.rewardData = tableread::FixedItem(pd);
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
    // The length of Pras decides how many four-byte values are taken from the row, so resizing the
    // array changes the layout this reader expects.
    for (u32& p : m.Condition.Pras) p = pd.Get<u32>();
    tableread::FixedItems(pd, m.PrizeAy);
    return m;
}

TBannerData ReadBanner(PacketData& pd) {
    TBannerData b;
    b.id = pd.Get<u16>();
    b.bannerName = tableread::Str(pd);
    b.sortOrder = pd.Get<u8>();
    b.functionType = pd.Get<u8>();
    b.parameter = pd.Get<u16>();
    b.url = tableread::Str(pd);
    b.startTime = BannerTime(pd);
    b.endTime = BannerTime(pd);
    return b;
}

}  // namespace GData_Reward_cpp

// Reads the price list first and then one group for each month until the data ends. It works
// without the Table wrapper that most loaders here use, and so reports its own progress at the
// end.
void GData::LoadLoginRewardData(PacketData& pdata) {
    for (auto it = mLoginRewardDic.begin(); it != mLoginRewardDic.end(); ++it) it.value().clear();
    mLoginRewardDic.clear();
    // Read even from empty data. Only 31 days have a price; more in the file are skipped so the months still read.
    const GData_Reward_cpp::i32 prices = tableread::Count(pdata);
    // Every slot is written, so a reload leaves no old price behind. With 3 prices in the file,
    // the first three slots take them and the others become 0 without reading anything.
    for (std::size_t d = 0; d < mLoginRewardRegetPriceAy.size(); ++d)
        mLoginRewardRegetPriceAy[d] =
            static_cast<GData_Reward_cpp::i32>(d) < prices ? pdata.Get<GData_Reward_cpp::u16>() : 0;
    // Prices are two bytes each: a count of 35 against 31 slots skips (35 - 31) * 2 = 8 bytes,
    // which puts the reader on the first month group.
    if (prices > static_cast<GData_Reward_cpp::i32>(mLoginRewardRegetPriceAy.size()))
        pdata.SkipBytes((prices - static_cast<GData_Reward_cpp::i32>(mLoginRewardRegetPriceAy.size())) * 2);
    tableread::UntilEnd(pdata, [&] {
        pdata.Get<GData_Reward_cpp::i32>();
        const GData_Reward_cpp::u8 month = pdata.Get<GData_Reward_cpp::u8>();
        engine::TableVec<TLoginReward> days;
        tableread::ListBlock<GData_Reward_cpp::i32>(pdata, days, GData_Reward_cpp::ReadLoginDay);
        // The later group of a month replaces the earlier one.
        mLoginRewardDic.erase(month);
        mLoginRewardDic.emplace(month, std::move(days));
        // Tested after the group is stored, so the group in which the error showed up stays in
        // mLoginRewardDic and later groups are not read. The return leaves only the lambda, so the
        // progress step below still runs.
        if (pdata.IsGetError()) {
            tableread::FormatError(pdata, GConst::FILE_NAME_LOGIN_REWARD_DATA);
            return false;
        }
        return true;
    });
    LoadProgress::GoNext();
}

// Works in two passes over one file: the first block creates the events, and the groups after it
// replace their pack lists. The block has to come first, because a group is matched against the
// events already stored.
void GData::LoadLoginRewardEventData(PacketData& pdata) {
    mEventRewardDic.clear();
    tableread::Table(pdata, [&] {
        tableread::KeyedBlock<GData_Reward_cpp::i32>(pdata, mEventRewardDic, GData_Reward_cpp::ReadLoginEvent,
                                                     &TLoginEventData::eventID);
        tableread::UntilEnd(pdata, [&] {
            pdata.Get<GData_Reward_cpp::i32>();
            const GData_Reward_cpp::u16 eventID = pdata.Get<GData_Reward_cpp::u16>();
            engine::TableVec<GData_Reward_cpp::u16> packs;
            const GData_Reward_cpp::i32 n = tableread::Count(pdata);
            // The cap keeps a damaged count from reserving more than the data can fill: with 30
            // bytes left there is room for 10 packs, however large n is.
            packs.reserve(static_cast<std::size_t>(tableread::CappedCount(pdata, n, 3)));  // three bytes a pack
            for (GData_Reward_cpp::i32 i = 0; i < n; ++i) {
                // This byte is read only to reach the pack ID behind it; with the two bytes of the
                // ID it makes up the three counted above.
                pdata.Get<GData_Reward_cpp::u8>();
                packs.push_back(pdata.Get<GData_Reward_cpp::u16>());
            }
            // The packs are read before the lookup, so a group for an unknown event is dropped but
            // the reader still stands at the next group. If an event has several groups, the last
            // one wins.
            if (auto it = mEventRewardDic.find(eventID); it != mEventRewardDic.end())
                it.value().packList = std::move(packs);
            return true;
        });
    });
}

// Four blocks in file order: a mixed list that is split by selector, the winners' and losers'
// lucky bags, and the ranking rewards.
void GData::LoadClassRewardData(PacketData& pdata) {
    for (auto* list :
         {&mClassRewardRank, &mClassRewardTop, &mClassRewardPoint, &mClassRewardPlayTime, &mClassRewardRanking})
        list->clear();
    mClassRewardWin.clear();
    mClassRewardLose.clear();
    tableread::Table(pdata, [&] {
        for (GData_Reward_cpp::i32 i = 0, n = tableread::Count(pdata); i < n; ++i) {
            const GData_Reward_cpp::u16 a = pdata.Get<GData_Reward_cpp::u16>();
            pdata.Get<GData_Reward_cpp::u16>();
            const GData_Reward_cpp::u16 selector = pdata.Get<GData_Reward_cpp::u16>();
            TClassReward r;
            // Two bytes here, but four in ReadRankingReward, although both fill the same field;
            // the two row layouts cannot share a reader.
            r.parms = pdata.Get<GData_Reward_cpp::u16>();
            r.commItem = tableread::Item(pdata);
            // The row is complete before the choice is made, so one with another selector is
            // dropped without disturbing the next. For selector 1 the first value picks the list:
            // 99 goes to mClassRewardRank, 100 to mClassRewardTop.
            switch (selector) {
                case 1: (a < 100 ? mClassRewardRank : mClassRewardTop).push_back(std::move(r)); break;
                case 2: mClassRewardPoint.push_back(std::move(r)); break;
                case 3: mClassRewardPlayTime.push_back(std::move(r)); break;
                default: break;
            }
        }
        tableread::ListBlock<GData_Reward_cpp::i32>(pdata, mClassRewardWin, GData_Reward_cpp::ReadLuckyBagRow);
        tableread::ListBlock<GData_Reward_cpp::i32>(pdata, mClassRewardLose, GData_Reward_cpp::ReadLuckyBagRow);
        tableread::ListBlock<GData_Reward_cpp::i32>(pdata, mClassRewardRanking, GData_Reward_cpp::ReadRankingReward);
    });
}

void GData::LoadLvPresent(PacketData& pdata) {
    mLvPresentDataDic.clear();
    mLvPresentPID.clear();
    tableread::Table(pdata, [&] {
        for (int g = 0; g < GData_Reward_cpp::kLvPresentGroups; ++g) {
            pdata.Get<GData_Reward_cpp::i32>();
            const GData_Reward_cpp::u8 group = pdata.Get<GData_Reward_cpp::u8>();
            std::u16string productID = tableread::Str(pdata);
            engine::TableVec<TLvPresent> presents;
            tableread::ListBlock<GData_Reward_cpp::i32>(pdata, presents, GData_Reward_cpp::ReadLvPresent);
            // The product ID is stored even when the group has no presents, while
            // mLvPresentDataDic gets no entry for an empty group. A group found in mLvPresentPID
            // may therefore be absent from mLvPresentDataDic.
            tableread::AddFirst(mLvPresentPID, group, std::move(productID));
            if (!presents.empty()) tableread::AddFirst(mLvPresentDataDic, group, std::move(presents));
        }
    });
}

void GData::LoadDailyApInfo(PacketData& pdata) {
    tableread::ListTable<GData_Reward_cpp::i32>(pdata, mDailyApInfoList, GData_Reward_cpp::ReadDailyAp);
}

void GData::LoadFirstWeekBonusInfo(PacketData& pdata) {
    tableread::KeyedTable<GData_Reward_cpp::u32>(pdata, mFirstWeekBonusInfoDic, tableread::Record<TFirstWeekBonusInfo>,
                                                 &TFirstWeekBonusInfo::id);
}

void GData::LoadMissionData(PacketData& pdata) {
    tableread::KeyedTable<GData_Reward_cpp::i32>(pdata, mMissionDataDic, GData_Reward_cpp::ReadMission,
                                                 &TMissionData::ID);
}

void GData::LoadBannerData(PacketData& pdata) {
    tableread::ListTable<GData_Reward_cpp::u32>(pdata, mBannerData, GData_Reward_cpp::ReadBanner);
}

void GData::LoadDefenceRewardData(PacketData& pdata) {
    mDefenceGuildRankDic.clear();
    mDefenceGuildPointDic.clear();
    mDefenceSelfPointDic.clear();
    tableread::Table(pdata, [&] {
        tableread::UntilEnd(pdata, [&] {
            pdata.Get<GData_Reward_cpp::i32>();
            const GData_Reward_cpp::u16 rewardID = pdata.Get<GData_Reward_cpp::u16>();
            // The order of this list is the order of the blocks in the file: guild rank, guild
            // points, own points. Lines runs before AddFirst gets its result, so the blocks of a
            // repeated reward ID are consumed as well.
            for (auto* dic : {&mDefenceGuildRankDic, &mDefenceGuildPointDic, &mDefenceSelfPointDic})
                tableread::AddFirst(*dic, rewardID, GData_Reward_cpp::Lines(pdata));
            return true;
        });
    });
}

void GData::LoadFrontierRewardData(PacketData& pdata) {
    mFRankRewardList.clear();
    mFPointRewardList.clear();
    tableread::Table(pdata, [&] {
        for (GData_Reward_cpp::i32 i = 0, n = tableread::Count(pdata); i < n; ++i) {
            TFrontierReward r;
            r.rewardKind = pdata.Get<GData_Reward_cpp::u8>();
            // Kinds 1 and 2 both take 11 bytes: the kind, two four-byte values and a two-byte item
            // ID. Kind 2 keeps only the first of the two values and reads the second to reach the
            // item.
            if (r.rewardKind == 1) {
                r.rewardRankParm1 = pdata.Get<GData_Reward_cpp::i32>();
                r.rewardRankParm2 = pdata.Get<GData_Reward_cpp::i32>();
                r.itemId = pdata.Get<GData_Reward_cpp::u16>();
                mFRankRewardList.push_back(r);
            } else if (r.rewardKind == 2) {
                r.rewardPoint = pdata.Get<GData_Reward_cpp::i32>();
                pdata.Get<GData_Reward_cpp::i32>();
                r.itemId = pdata.Get<GData_Reward_cpp::u16>();
                mFPointRewardList.push_back(r);
            }
        }
        // Point rewards are kept in the reverse of their file order: rows for 100, 200 and 300
        // points end up as 300, 200, 100. The rank list stays as read.
        std::reverse(mFPointRewardList.begin(), mFPointRewardList.end());
    });
}
