// The end-round request and the per-frame timers of the battle: the co-op deadlines, the short lock after an
// action and the rush time-out.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "rules/GFunction.h"

// Moves the battle to TurnEnd on the player's request, but only during ActPhase, before a loss,
// with members left, outside StartPrepare and while no turn end has been sent. Any other request
// is dropped silently.
void BattleSys::uiEndTurn() {
    if (mIsLose || BattlePhaseCtrl::BattlePhase != EBattlePhase::ActPhase || ConnectBattle::mIsSendTurnEnd != 0 ||
        isNoMember(false) || BattleScreenCalls::BattleState == BattleControlState::StartPrepare)
        return;
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEnd, 0.0f);
}

void BattleSys::battleSysUpdate(float deltaTime) {
    if (battleMode() == EBattle::Connect) {
        // The co-op deadlines are absolute real times, with 0 meaning that none is set.
        const double now = GFunction::GetRealTimeTotalSecs();
        if (ConnectBattle::mWaitBattleStartTime > 0 && now >= ConnectBattle::mWaitBattleStartTime)
            ConnectBattle::waitBattleSyncStartTimeout();
        if (ConnectBattle::mWaitAtkBuffTime > 0 && now >= ConnectBattle::mWaitAtkBuffTime)
            ConnectBattle::waitAtkBuffTimeout();
        if (ConnectBattle::mWaitTurnEndTime > 0 && now >= ConnectBattle::mWaitTurnEndTime)
            ConnectBattle::waitTurnEndTimeout();
        if (ConnectBattle::mLastChatTime > 0 && now >= ConnectBattle::mLastChatTime) ConnectBattle::mLastChatTime = 0;
    }
    // Stands outside the co-op block, so this deadline is honoured in every battle mode.
    if (ConnectBattle::mWaitBattleEndTime > 0 && GFunction::GetRealTimeTotalSecs() >= ConnectBattle::mWaitBattleEndTime)
        ConnectBattle::waitBattleEndTimeout();
    // A negative count marks the lock as off; zero or more means it is running.
    if (mAtkLockCount >= 0.0f && GFunction::ChkTimeOut(mAtkLockCount, deltaTime, BattleConst::GLOBAL_ATK_LOCK))
        mAtkLockCount = -1.0f;
    // The pause test comes first, so the rush counter is not handed to ChkTimeOut while the game
    // is paused.
    if (!mIsClickPause && mBFCount >= 0.0f && GFunction::ChkTimeOut(mBFCount, deltaTime, BattleConst::RUSH_OFF_TIME))
        setBFMode(false);
}
