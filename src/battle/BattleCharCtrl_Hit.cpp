// A fighter's reactions to what befalls it: the flinch of a hit, the launch into the air and the mark to fall.

#include "app/BattleLog.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleSys.h"
#include "present/ModelAnimController.h"

bool BattleCharCtrl::Hit(std::uint8_t idx, float pauseTime) {
    (void)pauseTime;
    TCharBattleInfo* info = BattleSys::charInfo(idx);
    // An attacking or casting fighter does not flinch.
    if (!info || info->IsAtkPhase()) return false;
    SetCharPhase(idx, ECharPhase::Hit, 0.0f);
    if (ModelAnimController* m = BattleSys::model(idx))
        m->Play(info->isDefend ? ESkillAnimation::DefenseHit : ESkillAnimation::Hit);
    SetCharPhase(idx, ECharPhase::HitWaitStart, 0.0f);
    return true;
}

void BattleCharCtrl::Fly(std::uint8_t idx, float flyHeight, bool isPlayFloat) {
    const TCharBattleInfo* info = BattleSys::charInfo(idx);
    if (!info) return;
    // A flinching fighter keeps its hit phases and is launched all the same.
    if (!info->IsHitPhase()) SetCharPhase(idx, ECharPhase::Fly, 0.0f);
    if (ModelAnimController* m = BattleSys::model(idx)) {
        if (isPlayFloat) m->ShowFlyEffect(true);
        m->flySet(flyHeight, isPlayFloat);
    }
    if (!info->IsHitPhase()) SetCharPhase(idx, ECharPhase::FlyWaitStart, 0.0f);
}

void BattleCharCtrl::Down(std::uint8_t idx) {
    // The fall itself waits for the phase machine, until nobody attacking the fighter is still at it.
    if (TCharBattleInfo* info = BattleSys::charInfo(idx)) info->mIsToDownPhase = true;
    BattleLog::call("Down", {double(idx)});
}
