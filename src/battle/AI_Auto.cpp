// The AI of my members under auto play and of player-team opponents: the AI type decides between the fatal skill,
// defence and attack, and the order goes through the member box (my side) or the tap locks (the opponent).
#include "app/BattleConst.h"
#include "app/BattleLog.h"
#include "battle/AI.h"
#include "battle/BattleSys.h"
#include "data/GPlayerPrefs.h"
#include "present/ModelAnimController.h"

void AI::PlayerAiAction() {
    mLimitSec = 0.0f;
    const bool pve = BattleSys::isPveMode();
    const EAiType type = pve ? GPlayerPrefs::GetPveAiType(mStandIdx) : GPlayerPrefs::GetPvpAiType(mStandIdx);
    const bool isRush = pve ? GPlayerPrefs::IsPveRush() : GPlayerPrefs::IsPvpRush();
    BattleLog::call("AI::PlayerAiAction", {double(mStandIdx), double(type), isRush ? 1.0 : 0.0});
    RunAiType(type, isRush);
}

void AI::PvpEnemyAiAction() {
    mLimitSec = 0.0f;
    const std::uint8_t slot = teamIdx();
    const EAiType type = slot < BattleSys::EnemyAi.size() ? BattleSys::EnemyAi[slot] : EAiType::Attack;
    const bool isRush = BattleSys::EnemyAiRush;
    BattleLog::call("AI::PvpEnemyAiAction", {double(mStandIdx), double(type), isRush ? 1.0 : 0.0});
    RunAiType(type, isRush);
}

void AI::RunAiType(EAiType type, bool isRush) {
    switch (type) {
        case EAiType::Critical: AiTypeCriticalAction(isRush); break;
        case EAiType::Defend: AiTypeDefAction(); break;
        case EAiType::FatalDef: AiTypeFatalDefAction(isRush); break;
        default: AiTypeAtkAction(isRush); break;
    }
}

void AI::AiTypeAtkAction(bool isRush) {
    if (IsDoFatalAction(isRush)) {
        PlayerFatal();
        return;
    }
    if (getRemainCdTime() > 0.0f) return;
    TCharBattleInfo* info = BattleSys::charInfo(mStandIdx);
    if (!info) return;
    switch (info->skill.skillType) {
        case 2:
        case 5: PlayerAtk(); return;
        case 4:
            // A heal with nobody hurt waits and looks again.
            if (BattleSys::IsAllMemberHpFull(isEnemy(), 255)) {
                mLimitSec = HEAL_LOOK_AGAIN;
                resetTime();
                return;
            }
            PlayerAtk();
            return;
        default: break;
    }
    if (isEnemy())
        mPorts.checkEnemyTargetIdx(mStandIdx, true);
    else
        mPorts.checkAutoLock(mStandIdx, true);
    const std::uint8_t target = info->enemyTargetIdx;
    if (target != BattleConst::STAND_IDX_NULL) {
        const ModelAnimController* m = BattleSys::model(target);
        // Against a target in the air the next attack follows at once.
        if (!(m && m->isOnFly())) mLimitSec = GROUND_TARGET_WAIT;
    }
    PlayerAtk();
}

void AI::AiTypeCriticalAction(bool isRush) {
    if (IsDoFatalAction(isRush))
        PlayerFatal();
    else
        PlayerAtk();
}

void AI::AiTypeDefAction() {
    if (mPorts.isCharCanDefend(mStandIdx))
        PlayerDefend();
    else
        PlayerAtk();
}

void AI::AiTypeFatalDefAction(bool isRush) {
    if (IsDoFatalAction(isRush))
        PlayerFatal();
    else if (mPorts.isCharCanDefend(mStandIdx))
        PlayerDefend();
    else
        PlayerAtk();
}

bool AI::IsDoFatalAction(bool isRush) const {
    if (!mPorts.isCharCanFatal(mStandIdx, !isEnemy(), true)) return false;
    if (!isRush || BattleSys::mBFMode || BattleSys::getMemberNum(isEnemy(), false) < 2) return true;
    // With the rush flag on a ready fatal skill waits for a partner, so that they go off in a chain.
    return mPorts.IsAnyMemberCanFatal(isEnemy(), mStandIdx);
}

void AI::PlayerAtk() {
    const bool ok = isEnemy() ? !mPorts.isOnLockAtk(mStandIdx, true) && mPorts.Attack(mStandIdx)
                              : mPorts.OnClick_CharacterBox_Attack(mStandIdx, true);
    BattleLog::call("AI::PlayerAtk", {double(mStandIdx), ok ? 1.0 : 0.0});
    if (!ok) PvpAiActFailReset();
}

void AI::PlayerDefend() {
    const bool ok = isEnemy() ? !mPorts.isOnLockDefend(mStandIdx, true) && mPorts.Defend(mStandIdx)
                              : mPorts.UIport_Def(mStandIdx, true);
    BattleLog::call("AI::PlayerDefend", {double(mStandIdx), ok ? 1.0 : 0.0});
    if (!ok) PvpAiActFailReset();
}

void AI::PlayerFatal() {
    const bool ok = isEnemy()
                        ? !mPorts.isOnLockFatalSkill(mStandIdx, true, true) && mPorts.FatalSkill(mStandIdx, true, 0)
                        : mPorts.UIport_BigAttack(mStandIdx, true);
    BattleLog::call("AI::PlayerFatal", {double(mStandIdx), ok ? 1.0 : 0.0});
    if (!ok) PvpAiActFailReset();
}
