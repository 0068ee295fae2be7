#include "battle/BattleMemory.h"

#include "battle/BattleLog.h"

void BattleMemory::deleteBattle() {
    ++mDeleteCount;
    mSavedMode.reset();
    nowWave = 0;
    turnNum = 0;
    totalTurnNum = 0;
    downTime = 0;
    rebornCount = 0;
    enemyLossHP = 0;
    IsDefended = 0;
    SkillCount = 0;
    HealItemUseCount = 0;
    DebuffCountAy = {};
    TeamLossTotalHP = 0;
    TotalUseActPower = 0;
    nowActPower = 0;
    enemyActPower = 0;
    isMyRound = true;
    dropList.clear();
    loadBattleTeam.clear();
    loadEnemyTeam.clear();
    loadItem.clear();
}

void BattleMemory::saveBattleStart() { BattleLog::call("BattleMemory::saveBattleStart"); }
void BattleMemory::saveTurnStart(bool isMyRound) {
    BattleLog::call("BattleMemory::saveTurnStart", {isMyRound ? 1.0 : 0.0});
}
void BattleMemory::saveBattleFieldAndFriend() { BattleLog::call("BattleMemory::saveBattleFieldAndFriend"); }
void BattleMemory::loadBattleStart() { BattleLog::call("BattleMemory::loadBattleStart"); }
void BattleMemory::loadTurnStart() { BattleLog::call("BattleMemory::loadTurnStart"); }
