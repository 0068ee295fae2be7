// The stage tables (StageData_C, StageBonus_C, Story_C), the exploration map table and the stage progress.

#include "data/GData.h"
#include "data/GLookups.h"
#include "data/TableRead.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

#include <cstdint>
#include <string>
#include <utility>

using tableread::Table;

namespace {

// Turns the packets of the stage, stage bonus, story and exploration map tables into GData's
// dictionaries. Each loader clears its dictionaries and then reads fields in file order through
// one shared cursor, so a field skipped or read out of turn shifts everything behind it. A stage
// row passes down through nested readers: ReadStage reads the head and sizes the step list,
// ReadStep fills one step, and the component and state readers fill what the step holds. The row's
// dataVer decides which fields exist. A list with a limit has its surplus entries read but not
// stored.
constexpr auto ReadItem = tableread::Item;

// Room for the entries a list will keep, at most its limit: a count read from the file, so entries past the end
// (read as zeros) are bounded by the bytes that remain.
template <class List>
void ReserveUpTo(List& ay, std::size_t limit, const PacketData& pd, std::int32_t n) {
    // A count of 200 with a limit of 8 and plenty of data reserves 8; with only a few bytes left,
    // those bytes set the bound instead.
    const auto wanted = static_cast<std::size_t>(tableread::CappedCount(pd, n));
    ay.reserve(wanted < limit ? wanted : limit);
}

// Entries past a list's limit are read, to stay in step with the file, and dropped.
template <class List, class T = typename List::value_type>
void Keep(List& ay, std::size_t limit, T entry) {
    // The entry has already been read when it gets here, since the caller's argument does the
    // reading. A full list loses only the entry, and the cursor still stands at the next one.
    if (ay.size() < limit) ay.push_back(std::move(entry));
}

// The count is cut to what the remaining bytes allow before out is filled, so a damaged count
// cannot ask for more than the packet could hold.
template <class List>
void ReadU16s(PacketData& pd, std::int32_t n, List& out) {
    tableread::Numbers<std::uint16_t>(pd, tableread::CappedCount(pd, n), out);
}

// The layout is a type byte, counted u16 values, a flag byte and a counted list of event indices.
TStageEvtState ReadState(PacketData& pd) {
    TStageEvtState state;
    state.stateType = pd.Get<std::uint8_t>();
    ReadU16s(pd, pd.Get<std::uint8_t>(), state.praValAy);
    state.stateFlag = pd.Get<std::uint8_t>();
    const std::uint8_t n = pd.Get<std::uint8_t>();
    ReserveUpTo(state.blockEvtIdxAy, TStageEvtState::kMaxEvtIdx, pd, n);
    // Runs over the count in the file, not over the limit: stopping at the limit would leave the
    // surplus indices to be read as the next fields.
    for (std::uint8_t i = 0; i < n; ++i)
        Keep(state.blockEvtIdxAy, TStageEvtState::kMaxEvtIdx, TBlockEvtIdxItem{pd.Get<std::uint16_t>()});
    return state;
}

// Overwrites every field of comp, reusing its storage.
void ReadCompInto(PacketData& pd, TStageEvtComp& comp) {
    comp.posX = pd.Get<std::uint8_t>();
    comp.posY = pd.Get<std::uint8_t>();
    comp.compType = pd.Get<std::uint8_t>();
    ReadU16s(pd, pd.Get<std::uint8_t>(), comp.praValAy);
    comp.blockFlag = pd.Get<std::uint8_t>();
    // The component may already stand in its list and hold states. Keep only appends, so without
    // the clear the old states would stay in front of those read and use up the limit.
    comp.compStateAy.clear();
    const std::uint8_t n = pd.Get<std::uint8_t>();
    ReserveUpTo(comp.compStateAy, TStageEvtComp::kMaxState, pd, n);
    for (std::uint8_t i = 0; i < n; ++i) Keep(comp.compStateAy, TStageEvtComp::kMaxState, ReadState(pd));
}

// For components that are appended; one that already stands in its list goes through ReadCompInto
// directly.
TStageEvtComp ReadComp(PacketData& pd) {
    TStageEvtComp comp;
    ReadCompInto(pd, comp);
    return comp;
}

// The five bytes are the same for the counted list of version 4 and the single partner of earlier
// versions, so both branches of ReadStep share this reader.
TStagePartner ReadPartner(PacketData& pd) {
    TStagePartner p;
    p.partnerCharID = pd.Get<std::uint16_t>();
    p.partnerLevel = pd.Get<std::uint8_t>();
    p.partnerAI = pd.Get<std::uint16_t>();
    return p;
}

namespace GData_Stage_cpp {
// Reads one step and leaves the cursor on the first byte after it. The partner and reward lists
// are appended to without being cleared, so the step has to arrive freshly built, as ReadStage
// provides it.
void ReadStep(PacketData& pd, std::uint16_t dataVer, TStageStepData& step) {
    step.advMapID = pd.Get<std::int32_t>();
    // From version 4 on a count byte precedes the partners; before that there is exactly one
    // partner and no count. Reading a version 3 row the counted way would take a byte of the
    // partner id for a count.
    if (dataVer >= 4) {
        const std::uint8_t n = pd.Get<std::uint8_t>();
        ReserveUpTo(step.partnerAy, TStageStepData::kMaxPartner, pd, n);
        for (std::uint8_t i = 0; i < n; ++i) Keep(step.partnerAy, TStageStepData::kMaxPartner, ReadPartner(pd));
    } else {
        step.partnerAy.push_back(ReadPartner(pd));
    }
    // Separate from the check above because version 3 already has these bytes while it still has
    // the single partner.
    if (dataVer >= 3) {
        step.terrianType = pd.Get<std::uint8_t>();
        // The number of reserved bytes is the size of reservedAy, so changing that size changes
        // the layout read here.
        for (std::uint8_t& b : step.reservedAy) b = pd.Get<std::uint8_t>();
    }
    const std::uint8_t rewards = pd.Get<std::uint8_t>();
    ReserveUpTo(step.stepRewardAy, TStageStepData::kMaxStepReward, pd, rewards);
    for (std::uint8_t i = 0; i < rewards; ++i) Keep(step.stepRewardAy, TStageStepData::kMaxStepReward, ReadItem(pd));
    // A step without a map carries only the parameter values of main component 0. The early return
    // is part of the format: the background, move costs, components and events are not in the data
    // of such a step.
    if (step.advMapID == 0) {
        // The story before the battle, the battle, the story after it.
        if (step.mainEvtCompAy.empty()) step.mainEvtCompAy.push_back(TStageStepData::FreshMainComp());
        // No count precedes these values: as many are read as the component already holds, so the
        // parameter count it was built with is part of the format.
        for (std::uint16_t& v : step.mainEvtCompAy[0].praValAy) v = pd.Get<std::uint16_t>();
        return;
    }
    std::uint8_t mains = 0;
    {
        // The 13 bytes are the 4-byte background id, the 1-byte count and 8 bytes for the two
        // arrays, that is four u16 values between them. Adding or resizing a field here means
        // changing the 13 too.
        tableread::Fixed f(pd, 13);
        step.advBgID = f.get<std::int32_t>();
        for (std::uint16_t& v : step.mapMoveCostAy) v = f.get<std::uint16_t>();
        for (std::uint16_t& v : step.mapMoveQuotaAy) v = f.get<std::uint16_t>();
        mains = f.get<std::uint8_t>();
    }
    ReserveUpTo(step.mainEvtCompAy, TStageStepData::kMaxMainEvtComp, pd, mains);
    // With one prebuilt component and a count of 3, pass 0 overwrites it and passes 1 and 2
    // append. Once the list is full, i is no longer below its size, so further components go to
    // Keep and are dropped.
    for (std::uint8_t i = 0; i < mains; ++i) {
        // Entry 0 comes with the step and is filled in place; the others are appended while there is room.
        if (i < step.mainEvtCompAy.size())
            ReadCompInto(pd, step.mainEvtCompAy[i]);
        else
            Keep(step.mainEvtCompAy, TStageStepData::kMaxMainEvtComp, ReadComp(pd));
    }
    const std::uint8_t further = pd.Get<std::uint8_t>();
    ReserveUpTo(step.stageEvtCompAy, TStageStepData::kMaxStaticEvtComp, pd, further);
    for (std::uint8_t i = 0; i < further; ++i)
        Keep(step.stageEvtCompAy, TStageStepData::kMaxStaticEvtComp, ReadComp(pd));
    // No list limit applies here; only the remaining bytes cut the count. The order must be kept,
    // because the blockEvtIdxAy entries of the component states refer to events by their position
    // in this list.
    const std::int32_t events = tableread::CappedCount(pd, pd.Get<std::uint16_t>());
    step.stageEventAy.reserve(static_cast<std::size_t>(events));
    for (std::int32_t i = 0; i < events; ++i) {
        TBasicMapEvt& evt = step.stageEventAy.emplace_back();
        std::uint8_t n = 0;
        {
            tableread::Fixed f(pd, 2);
            evt.evtType = f.get<std::uint8_t>();
            n = f.get<std::uint8_t>();
        }
        tableread::Numbers<std::int32_t>(pd, tableread::CappedCount(pd, n), evt.praValAy);
    }
}
}  // namespace GData_Stage_cpp

// Appends to the lists of row, so it needs a new row. The steps come last and depend on two values
// read before them: dataVer for their layout and clearTimes for their number.
void ReadStage(PacketData& pd, TStageData& row) {
    {
        // The fields add up to the 12 bytes asked for: 2 + 4 + 1 + 1 + 2 + 2.
        tableread::Fixed f(pd, 12);
        row.dataVer = f.get<std::uint16_t>();
        row.stageID = f.get<std::int32_t>();
        row.stageKind = f.get<std::uint8_t>();
        row.stageFlag = f.get<std::uint8_t>();
        row.stageLevel = f.get<std::uint16_t>();
        row.energyCost = f.get<std::uint16_t>();
    }
    row.itemCost = ReadItem(pd);
    row.classLimitFlag = pd.Get<std::uint16_t>();
    // Older rows go straight from classLimitFlag to the open conditions, and the three limits keep
    // the values a new TStageData starts with.
    if (row.dataVer >= 4) {
        row.teamBattlePowerLimit = pd.Get<std::int32_t>();
        row.singleBattlePowerLimit = pd.Get<std::int32_t>();
        row.teamMemberNumLimit = pd.Get<std::uint8_t>();
    }
    const std::uint8_t conds = pd.Get<std::uint8_t>();
    ReserveUpTo(row.openCondAy, TStageData::kMaxOpenCond, pd, conds);
    for (std::uint8_t i = 0; i < conds; ++i) {
        TStageCondData cond;
        cond.openCond = pd.Get<std::uint8_t>();
        // Each condition has the same number of parameters, the size of openPraAy, with no count
        // in front of them.
        for (std::int32_t& v : cond.openPraAy) v = pd.Get<std::int32_t>();
        Keep(row.openCondAy, TStageData::kMaxOpenCond, cond);
    }
    row.nextStageArea = pd.Get<std::uint16_t>();
    row.clearTimes = pd.Get<std::uint8_t>();
    // The collect list and its count byte are present only when clearTimes is 0. Reading them for
    // other rows would swallow the start of the clear reward.
    if (row.clearTimes == 0) {
        const std::uint8_t n = pd.Get<std::uint8_t>();
        ReserveUpTo(row.clearCollectItemAy, TStageData::kMaxClearCollItem, pd, n);
        for (std::uint8_t i = 0; i < n; ++i) Keep(row.clearCollectItemAy, TStageData::kMaxClearCollItem, ReadItem(pd));
    }
    row.clearReward = ReadItem(pd);
    const std::uint8_t rewards = pd.Get<std::uint8_t>();
    ReserveUpTo(row.rewardListAy, TStageData::kMaxRewardList, pd, rewards);
    for (std::uint8_t i = 0; i < rewards; ++i) Keep(row.rewardListAy, TStageData::kMaxRewardList, ReadItem(pd));
    // A clearTimes of 0 still gives one step, and 3 gives three. The list is sized first so that
    // ReadStep can fill each step in place.
    row.SetStageStepAy(row.clearTimes == 0 ? 1 : row.clearTimes);
    for (TStageStepData& step : row.stageStepDataAy) GData_Stage_cpp::ReadStep(pd, row.dataVer, step);
}

// Blocks 2 and 3 of StageBonus_C: a non-zero byte i sets bit i.
void ReadKindBlock(PacketData& pd, GData::Dic<std::uint16_t, std::uint8_t>& dic) {
    const std::int32_t n = tableread::CappedCount(pd, pd.Get<std::int32_t>());
    for (std::int32_t i = 0; i < n; ++i) {
        const auto key = pd.Get<std::uint16_t>();
        std::uint8_t value = 0;
        // The bytes 1, 0, 1, 0, 0 give 1 + 4 = 5. All five are read whatever their values, so that
        // the next key starts in the right place.
        for (int bit = 0; bit < 5; ++bit)
            if (pd.Get<std::uint8_t>() != 0) value = static_cast<std::uint8_t>(value | (1u << bit));
        // The first row of a key wins here, the opposite of ReadPairBlock.
        if (!dic.contains(key)) dic.emplace(key, value);
    }
}

// Story_C: a key already present is removed first, so the last pair of a key wins and stands at the end.
template <class K>
void ReadPairBlock(PacketData& pd, GData::Dic<K, std::uint16_t>& dic) {
    const std::int32_t n = tableread::CappedCount(pd, pd.Get<std::int32_t>());
    // Room for the pairs that stand in full; a count past them reads zero pairs, as it always did.
    tableread::ReserveMore(dic, tableread::CappedCount(pd, n, sizeof(K) + 2));
    // The pairs (7, 1), (9, 2), (7, 3) leave 9 with 2 followed by 7 with 3.
    for (std::int32_t i = 0; i < n; ++i) {
        const K key = pd.Get<K>();
        const auto value = pd.Get<std::uint16_t>();
        dic.erase(key);
        dic.emplace(key, value);
    }
}

// Sets the value whether or not the key is there. An emplace alone would leave an existing entry
// as it is, so the erase is what lets the new value take effect.
template <class K>
void Renew(GData::Dic<K, std::uint8_t>& dic, K key, std::uint8_t value) {
    dic.erase(key);
    dic.emplace(key, value);
}

}  // namespace

// There is no row count: rows follow each other until the data runs out. A refused row is logged
// and loading goes on, while a read error ends the loop, as the start of the next row is then
// unknown.
void GData::LoadStageData(PacketData& pdata) {
    mStageDic.clear();
    Table(pdata, [&] {
        while (pdata.Index() < pdata.Size()) {
            TStageData row;
            ReadStage(pdata, row);
            // Copied out because row may be moved from on the next line, and the message still
            // needs the id.
            const std::int32_t id = row.stageID;
            // Id 0 is refused before anything is moved; for a known id the earlier row stays. Both
            // cases give the same message.
            if (id == 0 || !mStageDic.try_emplace(id, std::move(row)).second)
                engine::log(engine::LogLevel::Error, "GData", "StageData_C ID duplicate:" + std::to_string(id));
            if (pdata.IsGetError()) {
                tableread::FormatError(pdata, "StageData_C");
                break;
            }
        }
    });
}

// One packet fills four dictionaries: a counted block of bonus rows, two kind blocks, then stage
// lists up to the end of the data. Nothing in the data marks the blocks, so the order of the reads
// alone tells them apart.
void GData::LoadStageBouns(PacketData& pdata) {
    mStageBounsDic.clear();
    mStageKindApBounsDic.clear();
    mStageKindItemBounsDic.clear();
    mStageItemBounsDic.clear();
    Table(pdata, [&] {
        const std::int32_t n = tableread::CappedCount(pdata, pdata.Get<std::int32_t>());
        for (std::int32_t i = 0; i < n; ++i) {
            TStageBouns row = pdata.Get<TStageBouns>();
            if (!mStageBounsDic.contains(row.bounsId)) mStageBounsDic.emplace(row.bounsId, row);
        }
        ReadKindBlock(pdata, mStageKindApBounsDic);
        ReadKindBlock(pdata, mStageKindItemBounsDic);
        while (pdata.Index() < pdata.Size()) {
            // The last of the entry's keys names it.
            const std::int32_t keys = tableread::CappedCount(pdata, pdata.Get<std::int32_t>());
            // An entry with the keys 3, 4 and 9 is stored under 9 alone, and one without keys
            // under 0.
            std::uint16_t key = 0;
            for (std::int32_t i = 0; i < keys; ++i) key = pdata.Get<std::uint16_t>();
            const std::int32_t m = tableread::CappedCount(pdata, pdata.Get<std::int32_t>());
            engine::TableVec<std::int32_t> stages(static_cast<std::size_t>(m));
            for (std::int32_t& id : stages) id = pdata.Get<std::int32_t>();
            // The value is dropped, but its four bytes must be passed to reach the next entry.
            pdata.Get<std::int32_t>();
            if (!mStageItemBounsDic.contains(key)) mStageItemBounsDic.emplace(key, std::move(stages));
            if (pdata.IsGetError()) {
                tableread::FormatError(pdata, "StageBonus_C");
                break;
            }
        }
    });
}

// The blocks differ in key width, so a pair takes 4 bytes in the first and 6 in the second. The
// key type given to ReadPairBlock therefore fixes the layout and must match the data.
void GData::LoadStoryCityData(PacketData& pdata) {
    mStoryCityDic.clear();
    mFrontierStoryStageDic.clear();
    Table(pdata, [&] {
        ReadPairBlock<std::uint16_t>(pdata, mStoryCityDic);
        ReadPairBlock<std::int32_t>(pdata, mFrontierStoryStageDic);
    });
}

// Stage states live apart from the stage table, so LoadStageData leaves them alone. The id is not
// looked up in mStageDic.
void GData::ReNewStageStat(std::int32_t stageID, std::uint8_t stageStat) { Renew(mStageStatDic, stageID, stageStat); }

void GData::ReNewMapStat(std::uint16_t pointID, std::uint8_t pointStat) { Renew(mMapPointState, pointID, pointStat); }

// The data is a run of blocks, each a count of maps followed by the maps with their points, read
// until the packet ends.
void GData::LoadMapData(PacketData& pdata) {
    mMapDic.clear();
    Table(pdata, [&] {
        while (pdata.Index() < pdata.Size()) {
            const std::int32_t maps = tableread::CappedCount(pdata, pdata.Get<std::int32_t>());
            for (std::int32_t m = 0; m < maps; ++m) {
                TMapData map;
                map.MapId = pdata.Get<std::uint8_t>();
                const std::int32_t points = tableread::CappedCount(pdata, pdata.Get<std::int32_t>());
                map.MapPoint.reserve(static_cast<std::size_t>(points));
                for (std::int32_t p = 0; p < points; ++p) {
                    TMapPointData point;
                    // The file gives the map id once per map; it is copied into each of the map's
                    // points.
                    point.MapId = map.MapId;
                    map.Idx = pdata.Get<std::uint8_t>();
                    point.PointId = pdata.Get<std::uint16_t>();
                    point.PointCond.PointCond = pdata.Get<std::uint8_t>();
                    point.PointCond.CondPar = pdata.Get<std::int32_t>();
                    point.CostAP = pdata.Get<std::uint8_t>();
                    point.eventType = pdata.Get<std::uint8_t>();
                    point.BackPointId = pdata.Get<std::uint16_t>();
                    map.MapPoint.push_back(point);
                }
                // A repeated map id keeps the first map, as every table keeps the first row of a key.
                if (!mMapDic.contains(map.MapId)) mMapDic.emplace(map.MapId, std::move(map));
            }
            GLookups::SetMapNowPoint();
            if (pdata.IsGetError()) {
                tableread::FormatError(pdata, "MapData_C");
                break;
            }
        }
    });
    // Runs after the table is read so that there is one flag per map kept: four maps with one
    // repeated id give three flags. Loading again sets them all back to false.
    mIsFirstSendServer.assign(mMapDic.size(), false);
}
