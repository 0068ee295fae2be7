/*
 * Turns stage, bonus, city, map and story records into the bytes of their table files by appending
 * each field to a TableWriter in file order. Table functions loop over their records and hand
 * nested parts to small helpers: a stage row writes its steps, and a step its partners and
 * components. Nothing in the files labels a field, so order and width are the whole format, and
 * one misplaced write shifts all that follows. Most lists follow their own count, while some fixed
 * lists and outer sequences have none. Counts are narrowed without a check, so callers must keep
 * lists within the count's width.
 */
#include "support/tables/StageTables.h"

namespace support::tables {

namespace {

// The counts for values, states and each state's inner lists take one byte, so none of these lists
// may exceed 255 entries.
void writeComp(TableWriter& w, const TStageEvtComp& c) {
    w.u8(c.posX).u8(c.posY).u8(c.compType).u8(static_cast<std::uint8_t>(c.praValAy.size()));
    for (std::uint16_t v : c.praValAy) w.u16(v);
    w.u8(c.blockFlag).u8(static_cast<std::uint8_t>(c.compStateAy.size()));
    for (const TStageEvtState& s : c.compStateAy) {
        w.u8(s.stateType).u8(static_cast<std::uint8_t>(s.praValAy.size()));
        for (std::uint16_t v : s.praValAy) w.u16(v);
        w.u8(s.stateFlag).u8(static_cast<std::uint8_t>(s.blockEvtIdxAy.size()));
        for (const TBlockEvtIdxItem& e : s.blockEvtIdxAy) w.u16(e.evtIdx);
    }
}

void writePartner(TableWriter& w, const TStagePartner& p) {
    w.u16(p.partnerCharID).u8(p.partnerLevel).u16(p.partnerAI);
}

// The row's dataVer has to be passed in because a step does not store it, yet its layout depends
// on it.
void writeStep(TableWriter& w, std::uint16_t dataVer, const TStageStepData& s) {
    w.i32(s.advMapID);
    if (dataVer >= 4) {
        w.u8(static_cast<std::uint8_t>(s.partnerAy.size()));
        for (const TStagePartner& p : s.partnerAy) writePartner(w, p);
    } else {
        // No count byte here: below version 4 a reader finds exactly one partner.
        writePartner(w, s.partnerAy.empty() ? TStagePartner{} : s.partnerAy.front());
    }
    if (dataVer >= 3) {
        w.u8(s.terrianType);
        for (std::uint8_t b : s.reservedAy) w.u8(b);
    }
    w.u8(static_cast<std::uint8_t>(s.stepRewardAy.size()));
    for (const TCommItemData& it : s.stepRewardAy) w.item(it);
    // Without a board the step ends after three values of main component 0. Missing values become
    // 0 and extra ones are dropped: {7, 9} is written as 7, 9, 0.
    if (s.advMapID == 0) {
        const TStageEvtComp main0 = s.mainEvtCompAy.empty() ? TStageEvtComp{} : s.mainEvtCompAy.front();
        for (std::size_t i = 0; i < 3; ++i) w.u16(i < main0.praValAy.size() ? main0.praValAy[i] : 0);
        return;
    }
    w.i32(s.advBgID);
    // Neither the move costs nor the quotas have a count in front, so their lengths must be those
    // the format fixes.
    for (std::uint16_t v : s.mapMoveCostAy) w.u16(v);
    for (std::uint16_t v : s.mapMoveQuotaAy) w.u16(v);
    w.u8(static_cast<std::uint8_t>(s.mainEvtCompAy.size()));
    for (const TStageEvtComp& c : s.mainEvtCompAy) writeComp(w, c);
    w.u8(static_cast<std::uint8_t>(s.stageEvtCompAy.size()));
    for (const TStageEvtComp& c : s.stageEvtCompAy) writeComp(w, c);
    // This count takes two bytes, unlike the component counts above.
    w.u16(static_cast<std::uint16_t>(s.stageEventAy.size()));
    for (const TBasicMapEvt& e : s.stageEventAy) {
        w.u8(e.evtType).u8(static_cast<std::uint8_t>(e.praValAy.size()));
        for (std::int32_t v : e.praValAy) w.i32(v);
    }
}

void writeKinds(TableWriter& w, const std::vector<StageKindBonus>& kinds) {
    w.i32(static_cast<std::int32_t>(kinds.size()));
    for (const StageKindBonus& k : kinds) {
        w.u16(k.key);
        for (std::uint8_t b : k.kinds) w.u8(b);
    }
}

}  // namespace

void writeStageRow(TableWriter& w, const TStageData& r) {
    w.u16(r.dataVer).i32(r.stageID).u8(r.stageKind).u8(r.stageFlag).u16(r.stageLevel).u16(r.energyCost);
    w.item(r.itemCost).u16(r.classLimitFlag);
    // These limits exist only from version 4; writing them for an older row would shift every
    // later field.
    if (r.dataVer >= 4) w.i32(r.teamBattlePowerLimit).i32(r.singleBattlePowerLimit).u8(r.teamMemberNumLimit);
    w.u8(static_cast<std::uint8_t>(r.openCondAy.size()));
    for (const TStageCondData& c : r.openCondAy) w.u8(c.openCond).i32(c.openPraAy[0]).i32(c.openPraAy[1]);
    w.u16(r.nextStageArea).u8(r.clearTimes);
    // The collect list, its count included, is present only for clearTimes 0. For any other value
    // the record's items are left out.
    if (r.clearTimes == 0) {
        w.u8(static_cast<std::uint8_t>(r.clearCollectItemAy.size()));
        for (const TCommItemData& it : r.clearCollectItemAy) w.item(it);
    }
    w.item(r.clearReward).u8(static_cast<std::uint8_t>(r.rewardListAy.size()));
    for (const TCommItemData& it : r.rewardListAy) w.item(it);
    // No step count is written, so clearTimes alone must tell how many follow: three steps for 3,
    // one for 0.
    for (const TStageStepData& s : r.stageStepDataAy) writeStep(w, r.dataVer, s);
}

// Rows follow one another with no total in front, so an empty list gives an empty table.
TableWriter StageData_C(const std::vector<TStageData>& rows) {
    TableWriter w;
    for (const TStageData& r : rows) writeStageRow(w, r);
    return w;
}

TableWriter StageBonus_C(const std::vector<TStageBouns>& bonuses, const std::vector<StageKindBonus>& apKinds,
                         const std::vector<StageKindBonus>& itemKinds, const std::vector<StageItemBonus>& itemLists) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(bonuses.size()));
    for (const TStageBouns& b : bonuses)
        w.u16(b.bounsId)
            .u16(b.apBouns)
            .u16(b.teamFightApBouns)
            .u16(b.expBouns)
            .u16(b.rankExpBouns)
            .u16(b.battleDropBouns)
            .u16(b.moneyBouns)
            .u16(b.exploreBouns);
    writeKinds(w, apKinds);
    writeKinds(w, itemKinds);
    // Unlike the three blocks before it, this one has no entry count and simply runs to the end of
    // the table.
    for (const StageItemBonus& e : itemLists) {
        w.i32(static_cast<std::int32_t>(e.keys.size()));
        for (std::uint16_t k : e.keys) w.u16(k);
        w.i32(static_cast<std::int32_t>(e.stages.size()));
        for (std::int32_t s : e.stages) w.i32(s);
        w.i32(e.skipped);
    }
    return w;
}

TableWriter Story_C(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& storyCities,
                    const std::vector<std::pair<std::int32_t, std::uint16_t>>& frontierPoints) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(storyCities.size()));
    for (const auto& [stage, city] : storyCities) w.u16(stage).u16(city);
    w.i32(static_cast<std::int32_t>(frontierPoints.size()));
    // The stage takes four bytes here and two in the list above: frontier ids such as 300001 do
    // not fit in 16 bits.
    for (const auto& [stage, point] : frontierPoints) w.i32(stage).u16(point);
    return w;
}

TableWriter MapData_C(const std::vector<std::vector<MapFileMap>>& blocks) {
    TableWriter w;
    for (const auto& block : blocks) {
        w.i32(static_cast<std::int32_t>(block.size()));
        for (const MapFileMap& m : block) {
            // The map id comes from the map, once for all its points; a point's own MapId is not
            // written.
            w.u8(m.mapId).i32(static_cast<std::int32_t>(m.points.size()));
            for (const MapFilePoint& p : m.points)
                w.u8(p.idx)
                    .u16(p.point.PointId)
                    .u8(p.point.PointCond.PointCond)
                    .i32(p.point.PointCond.CondPar)
                    .u8(p.point.CostAP)
                    .u8(p.point.eventType)
                    .u16(p.point.BackPointId);
        }
    }
    return w;
}

TableWriter StageMapFile(const TStageMap& head, const std::vector<TMapBlockObj>& blocks,
                         const std::vector<TMapBlockObj>& comps, const std::vector<TObsObj>& obstacles) {
    TableWriter w;
    w.i32(head.mapID).u8(head.mapWidth).u8(head.mapHeight).u16(head.defaultBlockGrp);
    // Blocks and components share one layout, so the order of this list alone decides which comes
    // first in the file.
    for (const auto* list : {&blocks, &comps}) {
        w.u16(static_cast<std::uint16_t>(list->size()));
        for (const TMapBlockObj& b : *list) w.u8(b.posX).u8(b.posY).u16(b.customObj);
    }
    w.u16(static_cast<std::uint16_t>(obstacles.size()));
    for (const TObsObj& o : obstacles) w.u8(o.posX).u8(o.posY);
    return w;
}

// Every count takes two bytes and each event carries its own parameter count, so events may differ
// in length.
TableWriter AvgFile(const TAvgData& story) {
    TableWriter w;
    w.u16(story.avgID).u16(story.initBgPicID).u16(story.initBgmID);
    w.u16(static_cast<std::uint16_t>(story.actorAy.size()));
    for (std::uint16_t a : story.actorAy) w.u16(a);
    w.u16(static_cast<std::uint16_t>(story.avgEventAy.size()));
    for (const TAvgEvent& e : story.avgEventAy) {
        w.u16(e.eventID).u16(e.effID).u16(static_cast<std::uint16_t>(e.praAy.size()));
        for (std::int32_t v : e.praAy) w.i32(v);
    }
    return w;
}

}  // namespace support::tables
