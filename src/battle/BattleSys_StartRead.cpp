// The start payloads of the PvE modes (stage, co-op, defence, crusade, endless tower, tower) and the resumes of
// the saved battles.

#include "battle/BattleMemory.h"
#include "battle/BattleStartRead.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "data/TRoleData.h"

namespace BattleSys_StartRead_cpp {

// What every PvE start sets before its payload: the team, no enemy player, my side first.
void PveSettings(EBattle mode, std::int32_t teamIdx) {
    BattleSys::mBattleMode = static_cast<std::int32_t>(mode);
    BattleSys::teamIdx = teamIdx;
    BattleSys::mEnemyPlayerLv = 1;
    BattleSys::mEnemyLeader = BattleConst::STAND_IDX_NULL;
    BattleSys::mMyTeamStart = true;
}

// Co-op, defence and crusade fight on no terrain and without exploration buffs.
void NoFieldSettings(EBattle mode) {
    PveSettings(mode, GData::mRoleData.BattleTeamUse);
    BattleSys::mBattleField = 0;
    BattleSys::mExploreBuff.clear();
}

// The endless tower and the tower use the refuge team and carry their stage in the enemy level.
void RefugeSettings(EBattle mode, std::uint16_t enemyPlayerLv) {
    PveSettings(mode, static_cast<std::uint16_t>(GData::mRoleData.refugeTeamNum));
    BattleSys::mEnemyPlayerLv = enemyPlayerLv;
}

// A resume's common end: no enemy leader and as many waves as were saved.
void ResumedWaves() {
    BattleSys::mEnemyLeader = BattleConst::STAND_IDX_NULL;
    BattleSys::mMaxWave = static_cast<std::uint32_t>(BattleSys::mBattleWave.size());
}

void Resume(EBattle mode, const char* name) {
    engine::log(engine::LogLevel::Info, "BattleSys", name);
    BattleSys::mBattleMode = static_cast<std::int32_t>(mode);
    BattleSys::mMyTeamStart = true;
    BattleSys::mBattleTaken = true;
    BattleMemory::loadBattleStart();
    BattleMemory::loadTurnStart();
}

}  // namespace BattleSys_StartRead_cpp

void BattleSys::getBattleInfo(const BattleStartLayout::PveBlock& block, std::uint8_t monsterLv) {
    setBattleID(block.battleID, block.battleSN);
    mWinKind = block.winKind;
    mWinKindProp = block.winProp1;
    mWinKindProp2 = block.winProp2;
    // Kind 6 names its target enemy by the cells it fills.
    if (mWinKind == 6) mWinKindProp2 = enemyByteToModIdx(static_cast<std::uint8_t>(block.winProp2 & 0xFF));
    mMaxWave = static_cast<std::uint32_t>(block.waves.size());
    mBattleWave.clear();
    for (const BattleStartLayout::Wave& sent : block.waves) {
        TBattleWave wave;
        for (const BattleStartLayout::Monster& m : sent.monsters)
            wave.monsterList.push_back(
                TMonsterInfo{monsterLv != 0 ? monsterLv : m.lv, enemyByteToModIdx(m.cellMask), m.monsterID, m.aiID});
        wave.boss = sent.boss;
        for (const BattleStartLayout::Drop& d : sent.drops)
            wave.dropList.push_back(TDropBox{enemyByteToModIdx(d.cellMask), d.prizeRare});
        mBattleWave.push_back(std::move(wave));
    }
}

void BattleSys::getExploreBuff(const BattleStartLayout::ExploreBlock& block) { mExploreBuff = block.buffIDs; }

bool BattleSys::GetBattleStart(PacketData& pData) {
    BattleStartLayout::NormalStart start;
    if (!BattleStartRead::Whole(pData, start, "the stage battle start")) return false;
    TakeStart();
    BattleMemory::deleteBattle();
    BattleSys_StartRead_cpp::PveSettings(EBattle::Normal, GData::mRoleData.BattleTeamUse);
    getBattleInfo(start.battle, 0);
    getExploreBuff(start.explore);
    BattleSet::SetItem();
    BattleMemory::saveBattleStart();
    return true;
}

bool BattleSys::getConnectBattleStart(PacketData& pData) {
    BattleStartLayout::CoopStart start;
    if (!BattleStartRead::Whole(pData, start, "the co-op battle start")) return false;
    TakeStart();
    mIsLose = false;
    BattleSys_StartRead_cpp::NoFieldSettings(EBattle::Connect);
    ConnectBattle::setBattlePlayers(start.rollerID, start.players);
    mIsNeedRandAct = start.rollerID == GData::mPlayerLoginInfo.playerID;
    getBattleInfo(start.battle, 0);
    BattleSet::SetItem();
    return true;
}

bool BattleSys::getDefenceStart(PacketData& pData) {
    BattleStartLayout::DefenceStart start;
    if (!BattleStartRead::Whole(pData, start, "the defence battle start")) return false;
    TakeStart();
    BattleSys_StartRead_cpp::NoFieldSettings(EBattle::Defence);
    getBattleInfo(start.battle, 0);
    BattleSet::SetItem();
    return true;
}

bool BattleSys::getDemonStart(PacketData& pData) {
    BattleStartLayout::DemonStart start;
    if (!BattleStartRead::Whole(pData, start, "the crusade battle start")) return false;
    TakeStart();
    BattleSys_StartRead_cpp::NoFieldSettings(EBattle::Demon);
    mDemonBossSN = start.bossSN;
    mDemonHpNow = start.bossHpNow;
    mDemonHpMax = start.bossHpMax;
    mDemonFull = start.fullness == 2;
    getBattleInfo(start.battle, start.monsterLv);
    // The crusade is always won by surviving its turns, whatever the block says.
    setWinKind(2, start.turnLimit, 0);
    BattleSet::SetItem();
    return true;
}

bool BattleSys::getSanctuaryStart(PacketData& pData) {
    BattleStartLayout::SanctuaryStart start;
    if (!BattleStartRead::Whole(pData, start, "the endless tower battle start")) return false;
    TakeStart();
    BattleMemory::deleteBattle();
    // The mode comes first: the block's battle id is a sanctuary id.
    BattleSys_StartRead_cpp::RefugeSettings(EBattle::Sanctuary, start.stage);
    getBattleInfo(start.battle, 0);
    BattleSet::SetItem();
    BattleMemory::saveBattleStart();
    return true;
}

bool BattleSys::GetChallengeTowerStart(PacketData& pData) {
    BattleStartLayout::TowerStart start;
    if (!BattleStartRead::Whole(pData, start, "the tower battle start")) return false;
    TakeStart();
    BattleMemory::deleteBattle();
    BattleSys_StartRead_cpp::RefugeSettings(EBattle::Tower, start.floor);
    getBattleInfo(start.battle, 0);
    BattleSet::SetItem();
    BattleMemory::saveBattleStart();
    return true;
}

void BattleSys::SetBattleRestart() {
    BattleSys_StartRead_cpp::Resume(EBattle::Normal, "SetBattleRestart");
    mEnemyPlayerLv = 1;
    BattleSys_StartRead_cpp::ResumedWaves();
    BattleSet::SetItem();
}

void BattleSys::setPvpRestart() {
    engine::log(engine::LogLevel::Info, "BattleSys", "setPvpRestart");
    // A class match has no partner card, no terrain and no exploration buffs.
    mBattleMode = static_cast<std::int32_t>(EBattle::Class);
    mMyTeamStart = true;
    mFriend = TFriendInfo{};
    mBattleField = 0;
    mExploreBuff.clear();
    mMaxWave = 1;
    mBattleTaken = true;
    BattleMemory::loadBattleStart();
    BattleMemory::loadTurnStart();
}

void BattleSys::SetSanctuaryRestart() {
    BattleSys_StartRead_cpp::Resume(EBattle::Sanctuary, "SetSanctuaryRestart");
    BattleSys_StartRead_cpp::ResumedWaves();
    BattleSet::SetItem();
}

void BattleSys::SetChallengeTowerRestart() {
    BattleSys_StartRead_cpp::Resume(EBattle::Tower, "SetChallengeTowerRestart");
    BattleSys_StartRead_cpp::ResumedWaves();
    BattleSet::SetItem();
}
