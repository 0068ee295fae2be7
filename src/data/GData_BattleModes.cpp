// The battle-mode tables: challenge tower, search-team events, event stages, sanctuary, crusade and co-op fights.

#include "app/GConst.h"
#include "data/GData.h"
#include "data/TBattleModeData.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace {

using tableread::Date;
using tableread::FixedItem;
using tableread::KeyedBlock;
using tableread::KeyedTable;
using tableread::ListBlock;
using tableread::Record;
using tableread::Table;

// Year from 2000, month, day, hour, minute. All zeros: no limit. A zero year and month is a time of year 1,
// month 1 (a day count with a time of day). Bytes that name no real time keep the limit but leave the default
// time, which no valid table has.
void ReadEventTime(PacketData& pd, bool& limit, engine::DateTime& time) {
    // All five bytes are read before any decision, so the cursor ends up past the field even when
    // there is no limit and the next read starts in the right place.
    std::array<std::uint8_t, 5> b{};
    for (std::uint8_t& v : b) v = pd.Get<std::uint8_t>();
    limit = std::any_of(b.begin(), b.end(), [](std::uint8_t v) { return v != 0; });
    if (!limit) return;
    // For example, 24, 3, 15, 8, 30 gives 2024-03-15 08:30:00, while 0, 0, 3, 12, 0 gives day 3 of
    // year 1, month 1, at 12:00. A month alone is enough to make it a date: 0, 5, 1, 0, 0 is
    // 2000-05-01.
    const bool dated = b[0] != 0 || b[1] != 0;
    const auto made = engine::DateTime::tryMake(dated ? 2000 + b[0] : 1, dated ? b[1] : 1, b[2], b[3], b[4], 0);
    if (made) time = *made;
}

// Ascending by key; rows with equal keys keep the order they had in the data.
void StableSortBy(auto& list, auto key) {
    if (list.size() >= 2)
        std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

TTowerData ReadTowerFloor(PacketData& pd) {
    TTowerData floor;
    floor.towerFloor = pd.Get<std::uint16_t>();
    floor.battleVal = pd.Get<std::uint32_t>();
    // The lengths of the card and condition arrays in TTowerData set how many bytes a floor takes,
    // so resizing either one changes the format this reads.
    for (std::uint16_t& card : floor.cardIDAy) card = pd.Get<std::uint16_t>();
    for (TTowerCondition& cond : floor.towerConditionAy) {
        cond.conditionKind = pd.Get<std::uint8_t>();
        cond.pra1 = pd.Get<std::int32_t>();
        cond.pra2 = pd.Get<std::int32_t>();
        cond.itemReward = FixedItem(pd);
    }
    return floor;
}

TTowerRewardData ReadTowerReward(PacketData& pd) {
    TTowerRewardData reward;
    reward.starNum = pd.Get<std::uint16_t>();
    reward.rewardItem = FixedItem(pd);
    return reward;
}

TActStageGroupData ReadEventGroup(PacketData& pd) {
    TActStageGroupData group;
    group.groupId = pd.Get<std::uint8_t>();
    group.sortIdx = pd.Get<std::uint8_t>();
    group.imgStr = tableread::PooledStr(pd);
    group.commItem = FixedItem(pd);
    group.keyOpenTime = pd.Get<std::uint8_t>();
    // Opening time first, then closing time, five bytes each. Where a flag comes back false, its
    // time keeps the default and means nothing without the flag.
    ReadEventTime(pd, group.openTimeLimit, group.actOpenTime);
    ReadEventTime(pd, group.closeTimeLimit, group.actCloseTime);
    return group;
}

TActStageData ReadEventStage(PacketData& pd) {
    TActStageData stage;
    stage.stageId = pd.Get<std::int32_t>();
    stage.groupId = pd.Get<std::uint8_t>();
    stage.iconName = tableread::PooledStr(pd);
    stage.sortIdx = pd.Get<std::uint8_t>();
    return stage;
}

// The reward in the common item rule.
TSanctuaryData ReadSanctuary(PacketData& pd) {
    TSanctuaryData row;
    row.sanctuaryID = pd.Get<std::uint16_t>();
    row.costAP = pd.Get<std::uint8_t>();
    row.mapID = pd.Get<std::uint16_t>();
    row.monsterMusic = pd.Get<std::uint16_t>();
    row.bossMusic = pd.Get<std::uint16_t>();
    row.showWinProp = pd.Get<std::uint8_t>();
    row.rewardData = pd.Get<TCommItemData>(TCommItemData{}, true);
    return row;
}

}  // namespace

// Both lists are emptied before the size check, so an empty packet leaves no rows from an earlier
// load.
void GData::LoadTowerData(PacketData& pdata) {
    mTowerDataList.clear();
    mTowerRewardList.clear();
    if (pdata.Size() == 0) return;
    // Six bytes stand before the floor count. They are read only to move the cursor; without both
    // reads the count would be taken from the wrong place.
    pdata.Get<std::int32_t>();
    pdata.Get<std::uint16_t>();
    ListBlock<std::int32_t>(pdata, mTowerDataList, ReadTowerFloor);
    StableSortBy(mTowerDataList, [](const TTowerData& f) { return f.towerFloor; });
    ListBlock<std::int32_t>(pdata, mTowerRewardList, ReadTowerReward);
    StableSortBy(mTowerRewardList, [](const TTowerRewardData& r) { return r.starNum; });
}

// There is no overall entry count: entries follow one another until the cursor reaches the end,
// and each is filed under the map worked out from its group id.
void GData::LoadSearchTeamData(PacketData& pdata) {
    mSearchTeamDataList.clear();
    if (pdata.Size() == 0) return;
    while (pdata.Index() < pdata.Size()) {
        pdata.Get<std::int32_t>();
        TSearchTeamReward group;
        group.groupId = pdata.Get<std::uint16_t>();
        group.minFightVal = pdata.Get<std::int32_t>();
        group.maxFightVal = pdata.Get<std::int32_t>();
        const std::int32_t n = tableread::CappedCount(pdata, pdata.Get<std::int32_t>());
        for (std::int32_t i = 0; i < n; ++i) {
            TSearchEvtData evt;
            evt.evtId = pdata.Get<std::uint16_t>();
            evt.evtStrId = pdata.Get<std::uint16_t>();
            evt.commItem = FixedItem(pdata);
            // An event cut off by the end of the data is no event; the entry stops there.
            if (pdata.IsGetError()) break;
            group.evtData.push_back(std::move(evt));
        }
        // The hundreds of the group id give the map: 1201 and 1203 both go to map 12.
        const auto mapId = static_cast<std::uint8_t>(group.groupId / 100);
        // Entries of one map need not stand together: each joins the record of its map.
        const auto it = std::find_if(mSearchTeamDataList.begin(), mSearchTeamDataList.end(),
                                     [mapId](const TSearchTeamData& m) { return m.mapId == mapId; });
        // The reference is used only within this pass, since adding a map later may move the
        // records. Maps stand in the order they first appear.
        TSearchTeamData& map =
            it != mSearchTeamDataList.end() ? *it : mSearchTeamDataList.emplace_back(TSearchTeamData{mapId, {}});
        // Stored before the error check, so an entry that hits the end of the data still keeps the
        // events that were read whole.
        map.rewardData.push_back(std::move(group));
        if (pdata.IsGetError()) {
            tableread::FormatError(pdata, GConst::FILE_NAME_SEARCHTEAM_DATA);
            return;
        }
    }
}

// Groups come first in the data, then stages. The groups stay in data order; sortIdx is stored but
// not applied here.
void GData::LoadActivityData(PacketData& pdata) {
    mActStageDic.clear();
    mActBannerList.clear();
    Table(pdata, [&] {
        ListBlock<std::int32_t>(pdata, mActBannerList, ReadEventGroup);
        KeyedBlock<std::int32_t>(pdata, mActStageDic, ReadEventStage, &TActStageData::stageId);
    });
}

void GData::LoadSanctuaryData(PacketData& pdata) {
    KeyedTable<std::int32_t>(pdata, mSanctuaryDic, ReadSanctuary, &TSanctuaryData::sanctuaryID);
}

// Rows have no common length, because each carries its own counted boss list. They can only be
// read in sequence, until the cursor reaches the end.
void GData::LoadCrusadeData(PacketData& pdata) {
    mCrusadeDataList.clear();
    Table(pdata, [&] {
        while (pdata.Index() < pdata.Size()) {
            const std::int32_t start = pdata.Index();
            TCrusadeData row;
            pdata.Get<std::uint32_t>();
            row.actId = pdata.Get<std::uint16_t>();
            row.actSerial = pdata.Get<std::uint32_t>();
            row.firstEnterAvg = pdata.Get<std::uint16_t>();
            row.firstBattleEndAvg = pdata.Get<std::uint16_t>();
            for (std::uint16_t& boss : row.bossIdAy) boss = pdata.Get<std::uint16_t>();
            ListBlock<std::uint32_t>(pdata, row.bossDataList, Record<TCrusadeBossData>);
            // A last byte too short for any field: nothing was read, and nothing will be.
            if (pdata.Index() == start) break;
            mCrusadeDataList.push_back(std::move(row));
        }
    });
}

// The data is a run of sections, each a block of battles followed by a counted block of drop
// lists. The drop lists of all sections gather in one dictionary, which is why it is cleared once,
// before the loop.
void GData::LoadConnectBattleData(PacketData& pdata) {
    mConnectBattleDic.clear();
    mConnectDropDic.clear();
    if (pdata.Size() == 0) return;
    while (pdata.Index() < pdata.Size()) {
        const std::int32_t start = pdata.Index();
        KeyedBlock<std::int32_t>(pdata, mConnectBattleDic, Record<TConnectBattle>, &TConnectBattle::id);
        const std::int32_t drops = tableread::CappedCount(pdata, pdata.Get<std::int32_t>());
        for (std::int32_t i = 0; i < drops; ++i) {
            const auto key = pdata.Get<std::uint16_t>();
            engine::TableVec<TCommItemData> list;
            // Eight item slots are read for every key, used or not, so that the cursor lands on
            // the next key.
            for (int k = 0; k < 8; ++k) {
                TCommItemData item = FixedItem(pdata);
                // Kind 0 marks an unused slot. With three slots filled the list holds three items;
                // with none filled the key still gets an empty list.
                if (item.itemKind != 0) list.push_back(std::move(item));
            }
            // The first list of a key stays. A repeated key is dropped only after its slots have
            // been read, which keeps the following reads in step.
            if (!mConnectDropDic.contains(key)) mConnectDropDic.emplace(key, std::move(list));
        }
        // A pass that moved nothing would repeat for ever, as the cursor would stay short of the
        // end.
        if (pdata.Index() == start) break;
    }
}
