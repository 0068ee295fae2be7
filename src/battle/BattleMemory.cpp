// The resume files' writers: the start file once per battle, the turn file at every turn start of either side,
// the friend file with the stage point's field; and their emptying.

#include "battle/BattleMemory.h"

#include "app/BattleLog.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "engine/codec/Zlib.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "present/ModelAnimController.h"
#include "res/RMSGlobal.h"

namespace BattleMemory_cpp {

// The count comes first, as 32 bits, because a buff list has no end mark in the file.
void pushBuffs(PacketData& pd, const std::vector<TBuffInfo>& buffs) {
    pd.Push(static_cast<std::int32_t>(buffs.size()));
    // The record's fields in their order: id, both values, turns, source value (12 bytes).
    for (const TBuffInfo& b : buffs) pd.Push(b);
}

void pushDrops(PacketData& pd, const std::vector<TDropBox>& drops) {
    pd.Push(static_cast<std::int32_t>(drops.size()));
    for (const TDropBox& d : drops) {
        pd.Push(d.dropIdx);
        pd.Push(d.prizeRare);
    }
}

// The next kept row, made once; a row keeps its buff list's room for the next save.
template <class Row>
Row& nextRow(std::vector<Row>& rows, std::size_t& used) {
    // `used` counts the rows filled in this save, while the vector itself never shrinks. A reused
    // row still holds its old values, so the caller must set every field. The reference is good
    // only until the next call, which may move the rows.
    if (used == rows.size()) rows.emplace_back();
    return rows[used++];
}

// The optional is filled once and then stays filled, so a fighter without buffs gets an empty
// list, not a missing one. The assign reuses the memory already there.
void copyBuffs(std::optional<std::vector<TBuffInfo>>& to, const std::vector<TBuffInfo>& from) {
    if (!to) to.emplace();
    to->assign(from.begin(), from.end());
}

const std::vector<TBuffInfo>& buffsOf(const std::optional<std::vector<TBuffInfo>>& buffs) {
    // Static because a reference to it is returned; a local list would be gone by the time the
    // caller reads it.
    static const std::vector<TBuffInfo> kNone;
    return buffs ? *buffs : kNone;
}

}  // namespace BattleMemory_cpp

std::string BattleMemory::savePath(std::string_view fileName) { return RMSGlobal::GetDLFileSavePath(fileName); }

PacketData BattleMemory::newFile() {
    PacketData pd;
    newFile(pd);
    return pd;
}

// Writes the head shared by the start, turn and friend files. The Clear lets the same buffer serve
// again without leftovers from the last save.
void BattleMemory::newFile(PacketData& pd) {
    pd.Clear();
    pd.Push(SAVE_VER);
    pd.Push(GData::mPlayerLoginInfo.playerID);
}

// One buffer for all turn saves, which spares a new one each turn. Its content lasts until the
// next saveTurnStart clears it.
PacketData& BattleMemory::turnBuffer() {
    static PacketData buffer;
    return buffer;
}

// Adds the common tail to the body and writes it out: server group, stamp, then the checksum. The
// body is changed by this, so it must be complete beforehand and started afresh for another save.
std::uint32_t BattleMemory::saveFile(std::string_view fileName, PacketData& body, std::uint32_t stamp) {
    body.Push(GData::mPlayerLoginInfo.serverGroupID);
    body.Push(stamp);
    // Taken after the stamp and before the checksum itself is pushed. It covers the head, the body
    // and the stamp; anyone checking a file must leave the last four bytes out.
    const std::uint32_t crc = engine::codec::crc32(body.Data().first(static_cast<std::size_t>(body.Size())));
    body.Push(crc);
    // A failed write keeps the previous file (the save replaces it through a temporary file and a rename) and
    // is logged there; the battle goes on without the new snapshot.
    RMSGlobal::GetDLFileSavePath(fileName, mSavePath);
    body.SaveToFile(mSavePath, true, mSaveScratch);
    // Returned whether or not the write went through, since the result of SaveToFile is not looked
    // at.
    return crc;
}

// The file is not deleted but overwritten with a single 0, in the place where a filled file has
// SAVE_VER.
void BattleMemory::emptyFile(std::string_view fileName) {
    PacketData pd;
    pd.Push(std::uint32_t{0});
    pd.SaveToFile(savePath(fileName), true);
}

void BattleMemory::saveBattleEquip(PacketData& packet, const TEquipInfo& equip) {
    packet.Push(equip.cardID);
    packet.Push(equip.lv);
    // No count goes before the enchants, so a reader must expect exactly as many as the equip
    // record holds.
    for (const TEnchant& e : equip.enchant) {
        packet.Push(e.skillID);
        packet.Push(e.value1);
        packet.Push(e.value2);
    }
}

void BattleMemory::saveAtkOrder(PacketData& packet, const std::array<std::uint8_t, 3>& order) {
    // Unlike the enchants, the steps are preceded by their count, although the array always has
    // three.
    packet.Push(static_cast<std::uint8_t>(order.size()));
    for (std::uint8_t step : order) packet.Push(step);
}

// Writes what stays fixed for the whole battle. The fields carry no names or tags: their order and
// width are the format, and a change here needs the same change wherever the file is read.
void BattleMemory::saveBattleStart() {
    BattleLog::call("BattleMemory::saveBattleStart");
    const EBattle mode = BattleSys::battleMode();
    PacketData pd = newFile();
    // The mode comes right after the head because it decides which of the blocks further down are
    // present.
    pd.Push(static_cast<std::uint8_t>(BattleSys::mBattleMode));
    pd.Push(static_cast<std::uint16_t>(BattleSys::mBattleData.battleID));
    pd.Push(BattleSys::mBattleSN);
    pd.Push(BattleSys::mWinKind);
    pd.Push(BattleSys::mWinKindProp);
    pd.Push(BattleSys::mWinKindProp2);
    pd.Push(static_cast<std::uint16_t>(BattleSys::teamIdx));
    // The waves are written with nested counts: first the waves, then for each one its drops and
    // its monsters.
    if (BattleSys::isPveMode()) {
        pd.Push(static_cast<std::int32_t>(BattleSys::mBattleWave.size()));
        for (const TBattleWave& w : BattleSys::mBattleWave) {
            pd.Push(w.boss);
            BattleMemory_cpp::pushDrops(pd, w.dropList);
            pd.Push(static_cast<std::int32_t>(w.monsterList.size()));
            for (const TMonsterInfo& m : w.monsterList) {
                pd.Push(m.lv);
                pd.Push(m.idx);
                pd.Push(m.monsterID);
                pd.Push(m.aiID);
            }
        }
        if (mode == EBattle::Normal) {
            // This count takes one byte, not the four of the lists above, so it can express at
            // most 255 entries.
            pd.Push(static_cast<std::uint8_t>(BattleSys::mExploreBuff.size()));
            for (std::int32_t id : BattleSys::mExploreBuff) pd.Push(id);
        } else if (mode == EBattle::Sanctuary) {
            // Only the low 16 bits are kept: 70000 would be stored as 4464.
            pd.Push(static_cast<std::uint16_t>(GData::mInFinityActID & 0xFFFF));
            pd.Push(BattleSys::mEnemyPlayerLv);
            pd.Push(GData::mNowInFinityFloor);
        } else if (mode == EBattle::Tower) {
            pd.Push(BattleSys::mEnemyPlayerLv);
        }
    }
    if (mode == EBattle::Class) {
        pd.Push(BattleSys::mEnemyPlayerLv);
        pd.Push(BattleSys::mEnemyLeader);
        pd.Push(BattleSys::mEnemyLeaderSkill);
        for (EAiType ai : BattleSys::EnemyAi) pd.Push(static_cast<std::uint8_t>(ai));
        pd.Push(BattleSys::EnemyAiRush);
        pd.Push(static_cast<std::int32_t>(BattleSys::mPvpInfo.size()));
        for (const TPvpInfo& p : BattleSys::mPvpInfo) {
            pd.Push(p.stand);
            pd.Push(p.charID);
            pd.Push(p.lv);
            pd.Push(p.breakCount);
            pd.Push(p.skillOn);
            saveBattleEquip(pd, p.weapon);
            saveAtkOrder(pd, p.atkOrder);
            for (const TEquipInfo& a : p.armor) saveBattleEquip(pd, a);
            // The flag is written in both cases, and the values follow only when it is true. A
            // reader has to look at it before going on.
            pd.Push(p.isPotential);
            if (p.isPotential)
                for (std::uint16_t b : p.potentialBinary) pd.Push(b);
        }
        pd.Push(static_cast<std::uint32_t>(BattleSys::classBattleID));
    }
    // The checksum of the start file is kept as the stamp for the turn files, which ties each of
    // them to this battle's start. The start file must therefore be saved before the first turn.
    mStartStamp = saveFile(kStartFile, pd, 0);
}

// Fills the kept rows from the start, first the fighters on the field, then the reserves. The span
// points into those rows, so the next call overwrites what it shows.
std::span<const TMyTeamMemoryInfo> BattleMemory::getSaveBattleTeamList() {
    mSaveTeamUsed = 0;
    for (std::uint8_t i = 0; i < BattleConst::MAX_PEOPLE_NUM; ++i) {
        const TCharacter_BattleData& rec = BattleSys::BattleTeam[i];
        // A negative Index marks an empty slot, which gets no row.
        if (rec.Index < 0) continue;
        const ModelAnimController* mc = BattleSys::model(i);
        TMyTeamMemoryInfo& row = BattleMemory_cpp::nextRow(mSaveTeam, mSaveTeamUsed);
        row.standIdx = i;
        row.bagTeamIdx = rec.teamIdx;
        row.isDefend = BattleSys::mCharBattleInfo[BattleSys::modelToInfoIdx(i)].isDefend;
        row.hpNow = rec.Hp_Now;
        row.spNow = rec.Skill_Now;
        row.atkIdx = mc ? mc->CurAtkAniIdx() : std::uint8_t{0};
        BattleMemory_cpp::copyBuffs(row.buffState, rec.BuffState);
    }
    for (std::uint8_t i = 0; i < BattleSys::SupTeam.size(); ++i) {
        const TCharacter_BattleData& rec = BattleSys::SupTeam[i];
        if (rec.Index < 0) continue;
        TMyTeamMemoryInfo& row = BattleMemory_cpp::nextRow(mSaveTeam, mSaveTeamUsed);
        // Reserves are numbered on from the field stands: reserve 0 gets MAX_PEOPLE_NUM, reserve 1
        // the number after it. Enemy stands start at the same number, but they are saved in a list
        // of their own.
        row.standIdx = static_cast<std::uint8_t>(BattleConst::MAX_PEOPLE_NUM + i);
        row.bagTeamIdx = rec.teamIdx;
        // A reserve has no defend state and no attack step. Both are still written, because the
        // row may come from an earlier save with other values.
        row.isDefend = false;
        row.hpNow = rec.Hp_Now;
        row.spNow = rec.Skill_Now;
        row.atkIdx = 0;
        BattleMemory_cpp::copyBuffs(row.buffState, rec.BuffState);
    }
    return std::span<const TMyTeamMemoryInfo>(mSaveTeam).first(mSaveTeamUsed);
}

std::span<const TEnemyMemoryInfo> BattleMemory::getSaveEnemyTeamList() {
    mSaveEnemiesUsed = 0;
    for (std::uint8_t idx = BattleConst::MAX_PEOPLE_NUM; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
        // Dead enemies are saved along with the living; only stands that are neither are left out.
        if (!BattleSys::isCharExist(idx) && !BattleSys::isCharDead(idx)) continue;
        const TCharacter_BattleData& rec = BattleSys::EnemyTeam[BattleSys::modelToTeamIdx(idx)];
        const TCharBattleInfo& info = BattleSys::mCharBattleInfo[BattleSys::modelToInfoIdx(idx)];
        TEnemyMemoryInfo& row = BattleMemory_cpp::nextRow(mSaveEnemies, mSaveEnemiesUsed);
        row.standIdx = idx;
        row.originStand = rec.teamIdx;
        row.cardID = rec.CardId;
        row.aiID = info.aiID;
        row.lv = static_cast<std::uint8_t>(rec.Level);
        row.isBoss = rec.IsBoss;
        row.isDefend = info.isDefend;
        row.hpNow = rec.Hp_Now;
        row.spNow = rec.Skill_Now;
        BattleMemory_cpp::copyBuffs(row.buffState, rec.BuffState);
    }
    return std::span<const TEnemyMemoryInfo>(mSaveEnemies).first(mSaveEnemiesUsed);
}

std::span<const TItemMemoryInfo> BattleMemory::getSaveItemList() {
    // Rebuilt for each save, with the empty bag slots, those with a negative Index, left out.
    mSaveItems.clear();
    for (const TItemData& item : BattleSys::mBattleItemBag)
        if (item.Index >= 0) mSaveItems.push_back(TItemMemoryInfo{item.Index, item.ItemCount});
    return mSaveItems;
}

// Writes the state of the battle as it stands at a turn's start: the counters, both teams, the
// items and the loss total. As in the start file, the order of the pushes is the format.
void BattleMemory::saveTurnStart(bool isMyRound) {
    BattleLog::call("BattleMemory::saveTurnStart", {isMyRound ? 1.0 : 0.0});
    PacketData& pd = turnBuffer();
    newFile(pd);
    pd.Push(static_cast<std::uint8_t>(BattleSys::mBattleMode));
    pd.Push(isMyRound);
    pd.Push(BattleSys::mWinKindProp2);
    pd.Push(BattleSys::mNowActPower);
    // Present only in Class mode, so a reader must know the mode, written earlier, before it can
    // find the fields behind this one.
    if (BattleSys::battleMode() == EBattle::Class) pd.Push(BattleSys::mEnemyNowAct);
    pd.Push(BattleSys::mNowWave);
    // Both turn counters are stored one lower than they stand: in turn 3 a 2 is written.
    pd.Push(BattleSys::mTurnNum - 1);
    pd.Push(static_cast<std::uint32_t>(BattleSys::totalTurnNum - 1));
    BattleMemory_cpp::pushDrops(pd, BattleSys::mDropList);
    pd.Push(BattleSys::mDownTime);
    pd.Push(BattleSys::mRebornCount);
    pd.Push(BattleSys::mIsDefended);
    pd.Push(BattleSys::mSkillCount);
    pd.Push(BattleSys::mHealItemUseCount);
    for (std::int32_t c : BattleSys::mDebuffCountAy) pd.Push(c);
    pd.Push(BattleSys::mTeamLossTotalHP);
    pd.Push(BattleSys::mTotalUseActPower);
    // The list is built only now and used at once, as its rows are shared between saves. Its size
    // is pushed before the rows.
    const std::span<const TMyTeamMemoryInfo> team = getSaveBattleTeamList();
    pd.Push(static_cast<std::int32_t>(team.size()));
    for (const TMyTeamMemoryInfo& m : team) {
        pd.Push(m.standIdx);
        pd.Push(m.bagTeamIdx);
        pd.Push(m.isDefend);
        pd.Push(m.hpNow);
        pd.Push(m.spNow);
        pd.Push(m.atkIdx);
        BattleMemory_cpp::pushBuffs(pd, BattleMemory_cpp::buffsOf(m.buffState));
    }
    const std::span<const TEnemyMemoryInfo> enemies = getSaveEnemyTeamList();
    pd.Push(static_cast<std::int32_t>(enemies.size()));
    for (const TEnemyMemoryInfo& e : enemies) {
        pd.Push(e.standIdx);
        pd.Push(e.originStand);
        pd.Push(e.cardID);
        pd.Push(e.aiID);
        pd.Push(e.lv);
        pd.Push(e.isBoss);
        pd.Push(e.isDefend);
        pd.Push(e.hpNow);
        pd.Push(e.spNow);
        BattleMemory_cpp::pushBuffs(pd, BattleMemory_cpp::buffsOf(e.buffState));
    }
    // Where items are not in use the whole block is missing, count included. A reader has to make
    // the same test, or it would take the loss total behind it for a count.
    if (BattleSys::isBattleItemUse()) {
        const std::span<const TItemMemoryInfo> items = getSaveItemList();
        pd.Push(static_cast<std::int32_t>(items.size()));
        for (const TItemMemoryInfo& it : items) {
            pd.Push(it.idx);
            pd.Push(it.itemCount);
        }
    }
    pd.Push(BattleSys::mEnemyLossTotalTrueHP);
    // Carries the stamp of the start file, so that a turn file left from another battle can be
    // told apart.
    saveFile(kTurnFile, pd, mStartStamp);
}

// Stands on its own: the stamp is 0, so it is not tied to a start file, and the checksum returned
// is not kept.
void BattleMemory::saveBattleFieldAndFriend() {
    BattleLog::call("BattleMemory::saveBattleFieldAndFriend");
    const TFriendInfo& f = BattleSys::mFriend;
    PacketData pd = newFile();
    pd.Push(static_cast<std::uint16_t>(BattleSys::mBattleField));
    pd.Push(f.isOpenSkill);
    pd.Push(f.cardID);
    pd.Push(f.lv);
    pd.Push(f.breakCount);
    pd.Push(f.isNpc);
    pd.Push(f.skillOn);
    saveBattleEquip(pd, f.weapon);
    saveAtkOrder(pd, f.atkOrder);
    for (const TEquipInfo& a : f.armor) saveBattleEquip(pd, a);
    pd.Push(f.isPotential);
    // The name and the values exist in the file only for a friend with this flag set.
    if (f.isPotential) {
        pd.Push(f.potentialName, true);
        for (std::uint16_t b : f.potentialBinary) pd.Push(b);
    }
    saveFile(kFriendFile, pd, 0);
}

// Clears the values in memory and empties the start and turn files. The friend file is left alone;
// deleteBattleFieldAndFriend empties that one and keeps a counter of its own.
void BattleMemory::deleteBattle() {
    ++mDeleteCount;
    resetMemory();
    deleteBattleStart();
    deleteTurnStart();
}

// Puts the values in memory back to those of a battle not yet begun. The wave is the one number
// that starts at 1 instead of 0. No file is touched here.
void BattleMemory::resetMemory() {
    mNowBP = 0;
    mEnemyBP = 0;
    mNowWave = 1;
    mNowTurn = 0;
    mNowTotalTurn = 0;
    mDropList = {};
    mDownTime = 0;
    mRebornCount = 0;
    mTeamInfo = {};
    mEnemyInfo = {};
    mItemInfo = {};
    mEnemyLossHP = 0;
    mIsDefended = 0;
    mSkillCount = 0;
    mHealItemUseCount = 0;
    mDebuffCountAy.fill(0);
    mTeamLossTotalHP = 0;
    mTotalUseActPower = 0;
}

void BattleMemory::deleteBattleStart() {
    // Forgotten together with the file, so the old stamp cannot go into a turn file of the next
    // battle.
    mStartStamp = 0;
    emptyFile(kStartFile);
}
void BattleMemory::deleteTurnStart() { emptyFile(kTurnFile); }

void BattleMemory::deleteBattleFieldAndFriend() {
    ++mDeleteFieldCount;
    emptyFile(kFriendFile);
}
