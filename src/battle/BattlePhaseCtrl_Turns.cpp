// The start of a side's round and the end test of the acting side's round.

#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/core/SmallVec.h"
#include "present/ModelAnimController.h"
#include "res/RMS.h"

namespace BattlePhaseCtrl_Turns {
constexpr std::uint16_t kHideEffect[] = {58};

bool isCoop() { return BattleSys::battleMode() == EBattle::Connect || BattleSys::battleMode() == EBattle::ConnectOut; }

// The side's members that are not acting and not defending go back to waiting for their idle pose; a member
// hidden by effect 58 turns transparent.
void settleMembers(bool isEnemySide) {
    for (std::uint8_t idx = 0; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
        if (!BattleSys::isCharExist(idx)) continue;
        TCharBattleInfo& info = *BattleSys::charInfo(idx);
        const bool own = (idx >= BattleConst::MAX_PEOPLE_NUM) == isEnemySide;
        if (own) info.isDefend = false;
        if (own && !isEnemySide) BattleScreenCalls::UIport_CharacterBoxStateSet(idx, 0);
        if (!info.IsActPhase() && !info.isDefend) BattleCharCtrl::SetCharPhase(idx, ECharPhase::IdleWaitStart, 0.0f);
        if (ModelAnimController* m = BattleSys::model(idx)) m->Transparent(BattleSys::isSkillEffNow(idx, kHideEffect));
    }
}

// Index by index: the acting side's members reset their round (attack flags, chain cool-down count, their AI's
// round counters, hidden buffs), then every living member's buffs count down, with the per-turn buff effects
// only on the acting side.
void startRoundOfMembers(bool isEnemySide) {
    for (std::uint8_t idx = 0; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
        if (!BattleSys::isCharExist(idx)) continue;
        const bool own = (idx >= BattleConst::MAX_PEOPLE_NUM) == isEnemySide;
        if (own) {
            if (isEnemySide && BattleSys::isPveMode())
                if (ModelAnimController* m = BattleSys::model(idx)) m->ResetCurAtkAniIdx();
            TCharBattleInfo& info = *BattleSys::charInfo(idx);
            info.hasAttack = false;
            info.cdCount = 0;
            if (!isEnemySide) info.isPreClickFatal = false;
            if (AI* ai = BattleSys::modelAI(idx)) ai->turnReset();
            BattlePhaseCtrl::checkHideBuff(idx);
        }
        BattleHit::minusBufState(idx, own);
    }
}

// The round's hits on enemies are emptied for the next round keeping the map's buckets and first block: the map's
// own clear gives them back (for maps of table memory, which this one never holds), and it runs at every turn start.
void emptyRoundHits() {
    using Base = engine::detail::OrderedMapBase<std::uint8_t, TConnectBattleEnemyHit>;
    static_cast<Base&>(ConnectBattle::mHitInfo).clear();
}
}  // namespace BattlePhaseCtrl_Turns

void BattlePhaseCtrl::newTurnStart(bool isMyself) {
    using namespace BattlePhaseCtrl_Turns;
    SetBattlePhase(EBattlePhase::TurnStart, 0.0f);
    if (RMS* rms = RMS::Inst()) rms->DoClearUnusedObj();
    BattleScreenCalls::UIport_UpdateBoxData_All();
    BattleScreenCalls::UIport_EnemyHpBarControl_All(true);
    BattleSys::mAtkCmdInfo.clear();
    emptyRoundHits();
    ConnectBattle::mIsSendTurnEnd = 0;
    ConnectBattle::mWaitTurnEndTime = 0;
    BattleSys::AllDashBack();
    BattleSys::mIsClickPause = false;
    BattleSys::mAtkLockCount = -1.0f;
    BattleHit::mSkillExchangeCount = 0;
    BattleScreenCalls::UIport_SetBattleTimeBar();
    BattleSys::setBFMode(false);
    BattleScreenCalls::UIport_ComboReStart();
    BattleScreenCalls::UIport_ComboRunChange(true);
    BattleScreenCalls::UIport_CloseTouch(true);
    BattleTalk::SetTalkPhase(true);
    if (isMyself) BattleSys::ChkMissionDamage();
    for (auto& [idx, ref] : BattleSys::mMecaCtrlDic) {
        ModelAnimController* m = ref.get();
        if (!m) continue;
        m->PauseOff(false);
        const bool acting = (idx < BattleConst::MAX_PEOPLE_NUM) == isMyself;
        m->mSortOrderOffset = acting ? 0 : -1;
        m->NotifyPositionChangedFromParent();
    }
    BattleSys::mTurnNum += 1;
    BattleSys::totalTurnNum += 1;
    BattleScreenCalls::UIport_UpdateTurnNum();

    if (static_cast<std::uint32_t>(BattleSys::totalTurnNum) > BattleSys::mWinKindProp) {
        switch (BattleSys::mWinKind) {
            case 3:
                if (isCoop())
                    ConnectBattle::waitForWin();
                else
                    SetBattlePhase(EBattlePhase::BattleWin, 0.0f);
                return;
            case 2:
                if (isCoop())
                    ConnectBattle::waitForLose();
                else
                    SetBattlePhaseLose(false, false);
                return;
            case 5:
                if (isCoop()) break;
                // A tie loses.
                if (GData::mIsInFirstTime ||
                    BattleSys::getMemberNum(false, false) > BattleSys::getMemberNum(true, false))
                    SetBattlePhase(EBattlePhase::BattleWin, 0.0f);
                else
                    SetBattlePhaseLose(false, false);
                return;
            default: break;
        }
    }
    if (isMyself)
        myTeamTurnStart();
    else
        enemyTurnStart();
}

void BattlePhaseCtrl::myTeamTurnStart() {
    using namespace BattlePhaseCtrl_Turns;
    if (BattleSys::isNoMember(true)) {
        WaveEnd();
        return;
    }
    if (BattleSys::battleMode() == EBattle::Connect) {
        ConnectBattle::resetPlayerAtkBuff();
        if (BattleSys::mIsLose) {
            ConnectBattle::sendAttackBuff();
            return;
        }
    }
    if (BattleSys::mIsFirstTurn) {
        // The battle's opening round has no round-start bookkeeping.
        BattleSys::mIsFirstTurn = false;
    } else {
        startRoundOfMembers(false);
        BattleSys::SetActBar(static_cast<std::int64_t>(BattleSys::mNowActPower) +
                             BattleSys::getActPowerRecovery(false));
        settleMembers(false);
    }
    if (BattleSys::isSaveMode()) BattleMemory::saveTurnStart(true);
    SetBattlePhase(EBattlePhase::TurnStartWaitStart, 0.0f);
}

void BattlePhaseCtrl::enemyTurnStart() {
    using namespace BattlePhaseCtrl_Turns;
    if (BattleSys::battleMode() != EBattle::Connect && BattleSys::isNoMember(false)) {
        SetBattlePhaseLose(false, false);
        return;
    }
    if (BattleSys::mIsLose) {
        ConnectBattle::sendTurnEnd(true);
        return;
    }
    if (BattleSys::mIsFirstTurn) {
        BattleSys::mIsFirstTurn = false;
        for (std::uint8_t idx = BattleConst::MAX_PEOPLE_NUM; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
            if (!BattleSys::isCharExist(idx)) continue;
            if (ModelAnimController* m = BattleSys::model(idx)) m->ResetCurAtkAniIdx();
            if (AI* ai = BattleSys::modelAI(idx)) ai->turnReset();
        }
    } else {
        BattleSys::setSystemMask();
        startRoundOfMembers(true);
        if (!BattleSys::isPveMode()) {
            const bool classMatch =
                BattleSys::battleMode() == EBattle::Class || BattleSys::battleMode() == EBattle::ClassTrain;
            // The enemy's first round after the player opened a class match gets a double recovery instead.
            if (classMatch && BattleSys::totalTurnNum == 2)
                BattleSys::SetEnemyAct(2 * static_cast<std::int64_t>(BattleSys::getActPowerRecovery(true)));
            else
                BattleSys::SetEnemyAct(static_cast<std::int64_t>(BattleSys::mEnemyNowAct) +
                                       BattleSys::getActPowerRecovery(true));
        }
        settleMembers(true);
    }
    if (BattleSys::isSaveMode()) BattleMemory::saveTurnStart(false);
    SetBattlePhase(EBattlePhase::TurnStartWaitStart, 0.0f);
}

void BattlePhaseCtrl::checkHideBuff(std::uint8_t idx) {
    const TCharacter_BattleData* rec = BattleSys::charData(idx);
    if (!rec) return;
    // A copy, on the stack while the list is short: a check may store a fresh list.
    engine::SmallVec<TBuffInfo, 32> buffs;
    buffs.assign(rec->hideBuffState.begin(), rec->hideBuffState.end());
    for (const TBuffInfo& b : buffs) BattleHit::checkBufEffect(idx, b);
}

void BattlePhaseCtrl::CheckTurnEnd() {
    if (BattleSys::isPveMode()) {
        if (BattleSys::mWinKind == 4) {
            for (std::uint8_t idx = 0; idx < BattleConst::MAX_PEOPLE_NUM; ++idx) {
                if (!BattleSys::BattleTeam[idx].IsNpc) continue;
                if (BattleSys::isCharDead(idx)) {
                    SetBattlePhaseLose(false, false);
                    return;
                }
                break;
            }
        }
        // The target comes from the server: an index past the stands names no fighter.
        if (BattleSys::mWinKind == 6 && BattleSys::mNowWave >= BattleSys::mMaxWave &&
            BattleSys::mWinKindProp2 < BattleConst::ENEMY_MAX_PEOPLE) {
            const auto target = static_cast<std::uint8_t>(BattleSys::mWinKindProp2);
            if (BattleSys::isCharExist(target)) {
                const float hp = static_cast<float>(BattleSys::charData(target)->Hp_Now) /
                                 static_cast<float>(BattleSys::getCharMaxHp(target));
                if (hp < static_cast<float>(BattleSys::mWinKindProp) * 0.01f) {
                    SetBattlePhase(EBattlePhase::BattleWin, 0.0f);
                    return;
                }
            } else if (BattleSys::isCharDead(target)) {
                SetBattlePhase(EBattlePhase::BattleWin, 0.0f);
                return;
            }
        }
    }
    if (BattleSys::isNoMember(false) || (BattleSys::isNoMember(true) && BattleSys::isNoEnemySplit())) {
        SetBattlePhase(EBattlePhase::TurnEnd, 0.0f);
        return;
    }
    const bool enemyActs = BattleScreenCalls::OneWhoFirstRound == 1;
    if (BattleSys::isAllMemberActDone(enemyActs, 255) && !BattleSys::isAnyMemberActioning(true) &&
        !BattleSys::isAnyMemberActioning(false) && !BattleSys::mIsClickPause)
        SetBattlePhase(EBattlePhase::TurnEnd, 0.0f);
}
