/*
 * Serialises battle-related rows into the binary layouts of their tables, one function per table.
 * Each creates a TableWriter, appends the fields in file order and returns it for the caller to
 * store or alter. Nothing is sorted, checked or aligned here, so the order of the calls is the
 * format, and it differs in places from the order of the struct fields.
 */
#include "support/tables/BattleTables.h"

namespace support::tables {

namespace {

// A declared count replaces the real one while all rows are still written, so a test can build a
// table that announces 5 rows and holds 2. A declared 0 counts as given too.
TableWriter& count(TableWriter& w, std::size_t n, std::optional<std::int32_t> declared) {
    return w.i32(declared ? *declared : static_cast<std::int32_t>(n));
}

}  // namespace

TableWriter Battle_C(const std::vector<TBattleData>& rows, std::optional<std::int32_t> declaredCount) {
    TableWriter w;
    count(w, rows.size(), declaredCount);
    for (const TBattleData& r : rows) {
        w.u16(r.battleID);
        for (std::uint16_t m : r.map) w.u16(m);
        w.u16(r.monsterMusic).u16(r.bossMusic).u8(r.showWinProp);
        // The talk IDs come after the music and the flag, not beside the maps they belong to by
        // index.
        for (std::uint16_t t : r.talk) w.u16(t);
    }
    return w;
}

TableWriter AIChart_C(const std::vector<TAI>& rows, std::optional<std::int32_t> declaredCount) {
    TableWriter w;
    count(w, rows.size(), declaredCount);
    for (const TAI& r : rows) {
        w.u16(r.patternID).u16(r.wpEquip);
        // Armour IDs are 32 bits wide in the struct but 16 in the file, so an ID must stay within
        // 65535: 70000 would be stored as 4464.
        for (std::int32_t armour : {r.headEquip, r.bodyEquip, r.pantsEquip, r.handEquip, r.otherEquip})
            w.u16(static_cast<std::uint16_t>(armour));
        w.u8(r.actTimes);
        // Every rule slot is written, including those left at their defaults, and no count
        // precedes them.
        for (const TActDetermine& a : r.skillEft)
            w.u16(a.actPattern).u16(a.actCondition).u16(a.actPar).u16(a.actPar2).u8(a.actTarget).u8(a.actPriority);
    }
    return w;
}

TableWriter BattleTalk(const std::vector<TBattleTalk>& rows, std::optional<std::int32_t> declaredCount) {
    TableWriter w;
    count(w, rows.size(), declaredCount);
    for (const TBattleTalk& r : rows) {
        w.u16(r.talkID);
        // Each group takes 5 bytes, unused ones included.
        for (const TBattleTalkGrp& g : r.talkGrp) w.u8(g.condition).u8(g.parm1).u8(g.parm2).u16(g.talkStrID);
    }
    return w;
}

TableWriter Challenge_C(const std::vector<TTowerData>& floors, const std::vector<TTowerRewardData>& rewards) {
    TableWriter w;
    // Six zero bytes stand ahead of the floor count.
    w.i32(0).u16(0);
    w.i32(static_cast<std::int32_t>(floors.size()));
    for (const TTowerData& f : floors) {
        w.u16(f.towerFloor).u32(f.battleVal);
        for (std::uint16_t c : f.cardIDAy) w.u16(c);
        for (const TTowerCondition& c : f.towerConditionAy)
            w.u8(c.conditionKind).i32(c.pra1).i32(c.pra2).fixedItem(c.itemReward);
    }
    w.i32(static_cast<std::int32_t>(rewards.size()));
    for (const TTowerRewardData& r : rewards) w.u16(r.starNum).fixedItem(r.rewardItem);
    return w;
}

// No group count is written, so an empty list gives an empty table. Each group opens with four
// zero bytes and carries a count for its events only.
TableWriter SpecialEvtGroup_C(const std::vector<TSearchTeamReward>& groups) {
    TableWriter w;
    for (const TSearchTeamReward& g : groups) {
        w.i32(0).u16(g.groupId).i32(g.minFightVal).i32(g.maxFightVal);
        w.i32(static_cast<std::int32_t>(g.evtData.size()));
        for (const TSearchEvtData& e : g.evtData) w.u16(e.evtId).u16(e.evtStrId).fixedItem(e.commItem);
    }
    return w;
}

// Two counted lists back to back: the stages start right after the last group, so a wrong field
// size in a group shifts all of them.
TableWriter Event_C(const std::vector<EventGroupRow>& groups, const std::vector<TActStageData>& stages) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(groups.size()));
    for (const EventGroupRow& g : groups)
        w.u8(g.groupId)
            .u8(g.sortIdx)
            .str(g.imgStr)
            .fixedItem(g.commItem)
            .u8(g.keyOpenTime)
            .date(g.openTime)
            .date(g.closeTime);
    w.i32(static_cast<std::int32_t>(stages.size()));
    // The icon name goes before the sort index here.
    for (const TActStageData& s : stages) w.i32(s.stageId).u8(s.groupId).str(s.iconName).u8(s.sortIdx);
    return w;
}

TableWriter SanctuaryBattle_C(const std::vector<TSanctuaryData>& rows) {
    TableWriter w;
    w.i32(static_cast<std::int32_t>(rows.size()));
    // The reward is written with item, unlike the fixedItem of the other tables here.
    for (const TSanctuaryData& r : rows)
        w.u16(r.sanctuaryID)
            .u8(r.costAP)
            .u16(r.mapID)
            .u16(r.monsterMusic)
            .u16(r.bossMusic)
            .u8(r.showWinProp)
            .item(r.rewardData);
    return w;
}

// As with the search groups, the rows have no total; only the boss list of each row is counted.
TableWriter Crusade_C(const std::vector<TCrusadeData>& rows) {
    TableWriter w;
    for (const TCrusadeData& r : rows) {
        w.u32(0).u16(r.actId).u32(r.actSerial).u16(r.firstEnterAvg).u16(r.firstBattleEndAvg);
        for (std::uint16_t b : r.bossIdAy) w.u16(b);
        w.u32(static_cast<std::uint32_t>(r.bossDataList.size()));
        for (const TCrusadeBossData& b : r.bossDataList) w.u16(b.crusadeCount).u16(b.packageId);
    }
    return w;
}

// Blocks follow one another without a count, each holding its battles and then its drops.
TableWriter TeamFight_C(const std::vector<TeamFightBlock>& blocks) {
    TableWriter w;
    for (const TeamFightBlock& b : blocks) {
        w.i32(static_cast<std::int32_t>(b.battles.size()));
        for (const TConnectBattle& c : b.battles)
            w.u16(c.id)
                .u16(c.battleID)
                .u8(c.sortID)
                .u16(c.bannerID)
                .u8(c.costAP)
                .date(c.openDate)
                .date(c.closeDate)
                .u8(c.winKind)
                .u16(c.winKindProp1)
                .u16(c.winKindProp2);
        // Counted separately from the battles, so the two lists may differ in length; a drop
        // carries its own key.
        w.i32(static_cast<std::int32_t>(b.drops.size()));
        for (const TeamFightDrop& d : b.drops) {
            w.u16(d.key);
            // Empty slots are written as well, so an item keeps its position.
            for (const TCommItemData& it : d.items) w.fixedItem(it);
        }
    }
    return w;
}

}  // namespace support::tables
