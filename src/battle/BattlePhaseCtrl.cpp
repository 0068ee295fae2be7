// The battle-level phase machine: entry handlers, the per-frame waits, the turn-end chain, waves and the member
// exchange.

#include "battle/BattlePhaseCtrl.h"

#include "app/BattleLog.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "rules/GFunction.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

namespace BattlePhaseCtrl_Machine {
using P = EBattlePhase;

// Every state other than StartPrepare counts as gone, so a wait resting on this ends as soon as
// the screen leaves that one state.
bool bannerGone() { return BattleScreenCalls::BattleState != BattleControlState::StartPrepare; }

bool bothSidesStill() { return !BattleSys::isAnyMemberActioning(false) && !BattleSys::isAnyMemberActioning(true); }

// The co-op guest model of the replay phases: set, and neither playing nor moving.
bool guestStill() {
    const std::uint8_t idx = ConnectBattle::mAtkBufModIdx;
    // With no guest stand set the answer is false, so the replay phases keep waiting until an
    // index arrives.
    if (idx == BattleConst::STAND_IDX_NULL) return false;
    const auto it = BattleSys::mMecaCtrlDic.find(idx);
    const ModelAnimController* m = it == BattleSys::mMecaCtrlDic.end() ? nullptr : it->second.get();
    // A stand without a model counts as still. Otherwise an absent guest would hold the replay in
    // its dash-in wait forever.
    return m == nullptr || (!m->IsPlaying() && !m->IsOnMove());
}

// The phase a waiting phase moves on to once its condition holds; the phase itself while it still waits.
P waitOutcome(P p) {
    // Only tests state and changes nothing. A phase without a case comes back unchanged, which the
    // per-frame driver reads as "keep waiting", so a new waiting phase needs a case here as well
    // as an entry for its end phase in CheckBattlePhase.
    switch (p) {
        case P::TurnStartWaitStart: return bannerGone() ? P::TurnStartWaitStartEnd : p;
        case P::ModelChangeWaitRemoveStart: return BattlePhaseCtrl::isChangeModel() ? p : P::ModelChangeWaitRemoveEnd;
        case P::ModelChangeWaitCreateStart: return BattlePhaseCtrl::isChangeModel() ? p : P::ModelChangeWaitCreateEnd;
        case P::TurnEndWaitIdleStart: return bothSidesStill() ? P::TurnEndWaitidleEnd : p;
        case P::TurnEndMindHalfActStart: return bothSidesStill() ? P::TurnEndMindHalfActEnd : p;
        case P::TurnEndMindActStart: return bothSidesStill() ? P::TurnEndMindActEnd : p;
        case P::TurnEndBombActStart:
            return !BattleSys::isAnyMemberActioning(true) && !BattleSys::isAnyMemberActioning(false)
                       ? P::TurnEndBombActEnd
                       : p;
        case P::ConnectAtkBuffDashInStart: return guestStill() ? P::ConnectAtkBuffDashInEnd : p;
        case P::ConnectAtkBuffActStart:
            return guestStill() && !BattleSys::isAnyMemberActioning(true) ? P::ConnectAtkBuffActEnd : p;
        case P::ConnectAtkBuffDashOutStart:
            return guestStill() && !BattleScreenCalls::ConnectAttackSup_Active() &&
                           !BattleSys::isAnyMemberActioning(true)
                       ? P::ConnectAtkBuffDashOutEnd
                       : p;
        case P::ConnectTurnEndWaitStart: return bannerGone() ? P::ConnectTurnEndWaitStartEnd : p;
        case P::NextWaveWaitStart: return bothSidesStill() ? P::NextWaveWaitStartEnd : p;
        case P::NextWaveWaitIdleStart: return bothSidesStill() ? P::NextWaveWaitIdleEnd : p;
        case P::BattleWinWaitActStart: return bothSidesStill() ? P::BattleWinWaitActEnd : p;
        case P::BattleWinWaitIdleStart:
            return BattleSys::isAllCharIdle(false) && BattleSys::isAllCharIdle(true) ? P::BattleWinWaitIdleEnd : p;
        case P::BattleWinWaitStart:
            // isEnemyOnMove answers true when the enemies are at rest, the reverse of how it
            // reads, so it stands here without a negation.
            return bannerGone() && BattlePhaseCtrl::isEnemyOnMove() ? P::BattleWinWaitStartEnd : p;
        case P::BattleWinWaitPoseStart: return BattleSys::isAllCharIdle(false) ? P::BattleWinWaitPoseEnd : p;
        case P::BattlwWinWaitVictoryStart: return BattleScreenCalls::mCheckFinish ? P::BattleWinWaitVictoryEnd : p;
        case P::BattleWinWaitNoviceStage2Weak:
            // The one wait in this switch that runs on time: it ends when the countdown given to
            // SetBattlePhase is used up, and joins the normal victory path at the same end phase.
            return BattlePhaseCtrl::mBattlePhaseCounter <= 0.0f ? P::BattleWinWaitVictoryEnd : p;
        case P::BattleLoseWaitStart:
            return bannerGone() && !BattlePhaseCtrl::isMyTeamActDown() ? P::BattleLoseWaitStartEnd : p;
        case P::BattleLoseWaitFailStart: return BattleScreenCalls::mCheckFinish ? P::BattleLoseWaitFailEnd : p;
        default: return p;
    }
}

// The lose rule of a turn end: a loss, which win kind 7 turns into a win on the last wave.
void loseAtTurnEnd() {
    // Example: with win kind 7, falling on wave 3 of 3 gives isWin true, while falling on wave 2
    // of 3 is a plain loss.
    const bool isWin = BattleSys::mWinKind == 7 && BattleSys::mNowWave >= BattleSys::mMaxWave;
    BattlePhaseCtrl::SetBattlePhaseLose(isWin, false);
}
}  // namespace BattlePhaseCtrl_Machine

// Phase and counter are stored before the entry handler runs, because handlers call this method
// again. On return the machine may already be several phases further on, so a caller must not
// assume newPhase is still current. For example, setting TurnEnd comes back with
// TurnEndWaitIdleStart as the phase.
void BattlePhaseCtrl::SetBattlePhase(EBattlePhase newPhase, float countTime) {
    const EBattlePhase old = BattlePhase;
    BattlePhase = newPhase;
    mBattlePhaseCounter = countTime;
    BattleLog::battlePhase(static_cast<int>(newPhase), static_cast<int>(old));
    CheckBattlePhase();
}

void BattlePhaseCtrl::CheckBattlePhase() {
    using P = EBattlePhase;
    using namespace BattlePhaseCtrl_Machine;
    // Phases without a case have no entry work: the machine rests in them until the per-frame
    // driver or an outside call moves it on.
    switch (BattlePhase) {
        case P::TurnStartWaitStartEnd: TurnStartWaitStartEnd(); break;
        case P::TurnStartTalkCheck:
            SetBattlePhase(BattleTalk::CheckTalkPhase() ? P::TurnStartTalk : P::TurnStartTalkEnd, 0.0f);
            break;
        // Hands over to BattleTalk. This class's own TurnStartTalkEnd, which opens ActPhase, is
        // not run from this switch.
        case P::TurnStartTalkEnd: BattleTalk::TalkEnd(); break;
        case P::ModelChange: ModelChange(); break;
        case P::ModelChangeWaitRemoveEnd: ModelChangeWaitRemoveEnd(); break;
        case P::ModelChangeWaitCreateEnd: ModelChangeWaitCreateEnd(); break;
        case P::TurnEnd: TurnEnd(); break;
        case P::TurnEndWaitidleEnd: TurnEndWaitidleEnd(); break;
        case P::TurnEndMindHalfActEnd: BattleHit::MindAllHalfActEnd(); break;
        case P::TurnEndMindActEnd: BattleHit::MindActEnd(); break;
        case P::TurnEndBombActEnd: BattleHit::BombPhaseWaitActEnd(); break;
        case P::TurnEndToNextTurn: TurnEndToNextTurn(); break;
        case P::ConnectAtkBuff: ConnectBattle::ShowAtkBuff(); break;
        case P::ConnectAtkBuffCheck: ConnectBattle::ShowAtkBuffCheck(); break;
        case P::ConnectAtkBuffDashInEnd: ConnectBattle::ShowAtkBuffDashInEnd(); break;
        case P::ConnectAtkBuffActEnd: ConnectBattle::ShowAtkBuffActEnd(); break;
        case P::ConnectAtkBuffDashOutEnd: ConnectBattle::ShowAtkBuffDashOutEnd(); break;
        case P::ConnectAtkBuffEnd: ConnectBattle::ShowAtkBuffEnd(); break;
        case P::ConnectTurnEnd: ConnectBattle::TurnEnd(); break;
        case P::ConnectTurnEndWaitStartEnd: ConnectBattle::TurnEndWaitStartEnd(); break;
        case P::NextWave: NextWave(); break;
        case P::NextWaveWaitStartEnd: NextWaveWaitStartEnd(); break;
        case P::NextWaveWaitIdleEnd: NextWaveWaitIdleEnd(); break;
        case P::BattleWin: BattleWin(); break;
        case P::BattleWinWaitActEnd: BattleWinWaitActEnd(); break;
        case P::BattleWinWaitIdleEnd: BattleWinWaitIdleEnd(); break;
        case P::BattleWinWaitStartEnd: BattleWinWaitStartEnd(); break;
        case P::BattleWinWaitPoseEnd: BattleWinWaitPoseEnd(); break;
        case P::BattleWinWaitVictoryEnd: BattleWinWaitVictoryEnd(); break;
        case P::BattleLose: BattleLose(); break;
        case P::BattleLoseWaitStartEnd: BattleLoseWaitStartEnd(); break;
        case P::BattleLoseNotContinue: BattleLoseNotContinue(); break;
        case P::BattleLoseWaitFailEnd: BattleLoseWaitFailEnd(); break;
        default: break;
    }
}

void BattlePhaseCtrl::CheckBattlePhaseForUpdate(float deltaTime) {
    // The last step may take the counter a little below zero, such as 0.01 - 0.016 = -0.006, which
    // is why the tests on it use <= 0 and not equality.
    if (mBattlePhaseCounter > 0.0f) mBattlePhaseCounter -= deltaTime;
    switch (BattlePhase) {
        // CheckTurnEnd sets the next phase itself. Returning here leaves that phase's own wait to
        // the next frame.
        case EBattlePhase::ActPhase: CheckTurnEnd(); return;
        case EBattlePhase::TurnStartTalk:
            // While the phase lasts and the counter stays at zero or less, PlayTalk is called
            // again every frame.
            if (mBattlePhaseCounter <= 0.0f) BattleTalk::PlayTalk();
            return;
        default: break;
    }
    const EBattlePhase next = BattlePhaseCtrl_Machine::waitOutcome(BattlePhase);
    // Set only on a real change. Setting the same phase again would log it every frame and zero
    // its counter, which would cut a timed wait short.
    if (next != BattlePhase) SetBattlePhase(next, 0.0f);
}

void BattlePhaseCtrl::TurnStartWaitStartEnd() {
    // Outside PvE the talk check is skipped, and the chain goes straight to the end of the talk.
    SetBattlePhase(BattleSys::isPveMode() ? EBattlePhase::TurnStartTalkCheck : EBattlePhase::TurnStartTalkEnd, 0.0f);
}

void BattlePhaseCtrl::TurnStartTalkEnd() {
    BattleTalk::SetTalkPhase(false);
    // ActPhase has no entry handler, so it is still the current phase when the tutorial and mask
    // checks below run.
    SetBattlePhase(EBattlePhase::ActPhase, 0.0f);
    // 1 means the enemy side acts. The tutorial steps and the mask refresh belong to the player's
    // round only.
    if (BattleScreenCalls::OneWhoFirstRound == 1) return;
    // The steps are tried in order and stop at the first CheckNovice that returns true, so
    // reordering them can change which step wins.
    if (GData::mIsNovice && !UI_NoviceTeaching::CheckNovice(205, 553) && !UI_NoviceTeaching::CheckNovice(221, 221005))
        UI_NoviceTeaching::CheckNovice(221, 221006);
    BattleSys::checkAllMask();
    BattleSys::checkFatalEff();
}

void BattlePhaseCtrl::TurnEnd() { SetBattlePhase(EBattlePhase::TurnEndWaitIdleStart, 0.0f); }

// The turn end runs in stages: both sides come to rest, then the mind skills, then the bombs, then
// the next turn. The flag passed is true when the player's side has just acted.
void BattlePhaseCtrl::TurnEndWaitidleEnd() { BattleHit::CheckSkillMind(BattleScreenCalls::OneWhoFirstRound != 1); }

// Not an entry handler of the switch. It is the public step from the mind stage to the bomb stage,
// and TurnEndBombCheckEnd closes the chain the same way.
void BattlePhaseCtrl::TurnEndMindCheckEnd() { BattleHit::CheckSkillBomb(BattleScreenCalls::OneWhoFirstRound != 1); }

void BattlePhaseCtrl::TurnEndBombCheckEnd() { SetBattlePhase(EBattlePhase::TurnEndToNextTurn, 0.0f); }

void BattlePhaseCtrl::TurnEndToNextTurn() {
    const bool enemyRoundEnded = BattleScreenCalls::OneWhoFirstRound == 1;
    // A co-op battle does not flip the round here. After the enemy's round it sends the turn end;
    // after the player's own round a fallen team goes to the lose rule, and a standing one sends
    // its attack buff.
    if (BattleSys::battleMode() == EBattle::Connect) {
        if (enemyRoundEnded)
            ConnectBattle::sendTurnEnd(true);
        else if (BattleSys::isNoMember(false))
            BattlePhaseCtrl_Machine::loseAtTurnEnd();
        else
            ConnectBattle::sendAttackBuff();
        return;
    }
    // The player's side is tested first: when both sides fell, the battle is lost.
    if (BattleSys::isNoMember(false))
        BattlePhaseCtrl_Machine::loseAtTurnEnd();
    else if (BattleSys::isNoMember(true))
        WaveEnd();
    else
        BattleScreenCalls::UIport_SetRoundStart(enemyRoundEnded ? 0 : 1);
}

void BattlePhaseCtrl::WaveEnd() {
    // When one of these tutorial steps returns true, the method leaves without setting a phase, so
    // the machine stays where it is until something else moves it.
    if (GData::mIsNovice && (UI_NoviceTeaching::CheckNovice(201, 201016) || UI_NoviceTeaching::CheckNovice(205, 555) ||
                             UI_NoviceTeaching::CheckNovice(205, 540)))
        return;
    // Remaining waves come before any win: wave 1 of 3 leads to NextWave, and wave 3 of 3 falls
    // through to the win branches. The co-op modes go through waitForWin instead of entering
    // BattleWin directly.
    if (BattleSys::isPveMode() && BattleSys::mNowWave < BattleSys::mMaxWave)
        SetBattlePhase(EBattlePhase::NextWave, 0.0f);
    else if (BattleSys::battleMode() == EBattle::Connect || BattleSys::battleMode() == EBattle::ConnectOut)
        ConnectBattle::waitForWin();
    else
        SetBattlePhase(EBattlePhase::BattleWin, 0.0f);
}

void BattlePhaseCtrl::NextWave() {
    // The two methods cannot call each other endlessly: WaveEnd enters NextWave only while waves
    // remain, and this goes back to WaveEnd only when none do.
    if (BattleSys::mNowWave < BattleSys::mMaxWave)
        SetBattlePhase(EBattlePhase::NextWaveWaitStart, 0.0f);
    else
        WaveEnd();
}

void BattlePhaseCtrl::NextWaveWaitStartEnd() {
    BattleSys::setSystemMask();
    // Covers the enemy stands only, which start at MAX_PEOPLE_NUM. Walking by index and not over
    // the map keeps the loop valid even if removeModel erases the entry.
    for (std::uint8_t idx = BattleConst::MAX_PEOPLE_NUM; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
        // A stand without an entry in the model map is skipped, its records included.
        if (!BattleSys::mMecaCtrlDic.contains(idx)) continue;
        *BattleSys::charData(idx) = TCharacter_BattleData{};
        *BattleSys::charInfo(idx) = TCharBattleInfo{};
        BattleSys::removeModel(idx);
    }
    BattleSys::AllDashBack();
    // The next wave is not built until both sides are still, so the dash back can finish first.
    SetBattlePhase(EBattlePhase::NextWaveWaitIdleStart, 0.0f);
}

void BattlePhaseCtrl::NextWaveWaitIdleEnd() {
    // Raised before anything else because showEnemy takes the new wave number.
    BattleSys::mNowWave += 1;
    // The per-wave count restarts, and the next round start raises it to 1. totalTurnNum is left
    // alone, since the turn limits of the win kinds count across waves.
    BattleSys::mTurnNum = 0;
    BattleScreenCalls::UIport_UpdateWaveNum();
    const bool hasBoss = BattleSys::showEnemy(static_cast<std::int32_t>(BattleSys::mNowWave));
    // Has to follow showEnemy, so that the player's stands look for targets among the new enemies.
    for (std::uint8_t idx = 0; idx < BattleConst::MAX_PEOPLE_NUM; ++idx) BattleSys::autoLockEnemy(idx, false);
    if (BattleSys::isPveMode()) BattleTalk::SetBattleTalk(BattleSys::waveTalk());
    BattleSys::playBattleMusic(hasBoss);
    BattleScreenCalls::BossStateClose();
    // Each new wave opens with the player's side, whichever side ended the last one. No phase is
    // set in this handler, so the machine rests here until the next one is set.
    BattleScreenCalls::OneWhoFirstRound = 0;
    BattleScreenCalls::UIport_WaveControl(hasBoss);
}

void BattlePhaseCtrl::SetBattlePhaseModelChange(std::vector<std::uint8_t> changeModelList,
                                                std::vector<TCharacter_BattleData> oldBattleTeam) {
    // Both lists must be in place before the phase is set, because ModelChange runs inside that
    // call and reads them.
    mModelChangeList = std::move(changeModelList);
    mModelChangeOldBattleTeam = std::move(oldBattleTeam);
    SetBattlePhase(EBattlePhase::ModelChange, 0.0f);
}

void BattlePhaseCtrl::ModelChange() {
    BattleScreenCalls::UIport_CloseTouch(false);
    for (const std::uint8_t idx : mModelChangeList) {
        // Life is judged by the team as it was before the exchange. A stand past the end of that
        // list counts as not alive, as does one with 0 HP.
        const bool isAlive = idx < mModelChangeOldBattleTeam.size() && mModelChangeOldBattleTeam[idx].Hp_Now > 0;
        BattleCharCtrl::ModelChangeOut(idx, isAlive);
    }
    SetBattlePhase(EBattlePhase::ModelChangeWaitRemoveStart, 0.0f);
}

void BattlePhaseCtrl::ModelChangeWaitRemoveEnd() {
    for (const std::uint8_t idx : mModelChangeList) {
        // Indexes beyond the player's stands give no record and are skipped.
        const TCharacter_BattleData* rec = idx < BattleConst::MAX_PEOPLE_NUM ? BattleSys::charData(idx) : nullptr;
        if (!rec) continue;
        // A negative Index still calls ModelChangeIn, but with card 0 and an empty attack order.
        if (rec->Index < 0)
            BattleCharCtrl::ModelChangeIn(idx, 0, {});
        else
            BattleCharCtrl::ModelChangeIn(idx, rec->CardId, rec->AtkOrder);
    }
    SetBattlePhase(EBattlePhase::ModelChangeWaitCreateStart, 0.0f);
}

void BattlePhaseCtrl::ModelChangeWaitCreateEnd() {
    // Counterpart of the UIport_CloseTouch(false) made when the exchange began; both calls must
    // stay paired.
    BattleScreenCalls::UIport_CloseTouch(true);
    const std::uint16_t cost = BattleSys::getChangePowCost();
    // Computed in signed 64 bits, so a cost above the power left gives a negative number and does
    // not wrap: 2 - 3 reaches SetActBar as -1.
    BattleSys::SetActBar(static_cast<std::int64_t>(BattleSys::mNowActPower) - cost);
    BattleSys::mTotalUseActPower += cost;
    SetBattlePhase(EBattlePhase::ActPhase, 0.0f);
    // The checks come after the cost is taken and ActPhase is set, so they see the state the
    // player goes on with.
    BattleSys::checkAllMask();
    BattleSys::checkFatalEff();
}

bool BattlePhaseCtrl::isChangeModel() {
    // One stand still flagged is enough to hold both exchange waits, so the whole group leaves,
    // and later arrives, before the machine goes on.
    for (std::uint8_t idx = 0; idx < BattleConst::MAX_PEOPLE_NUM; ++idx)
        if (BattleSys::mCharBattleInfo[idx].isChangeModel) return true;
    return false;
}

bool BattlePhaseCtrl::isEnemyOnMove() {
    for (std::uint8_t idx = BattleConst::MAX_PEOPLE_NUM; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
        // Stands without an existing fighter cannot block the result, and neither can an entry
        // whose model pointer is null.
        if (!BattleSys::isCharExist(idx)) continue;
        const ModelAnimController* m = BattleSys::mMecaCtrlDic[idx].get();
        if (m && (m->IsOnMove() || m->IsPlaying())) return false;
    }
    // True means at rest: every enemy that exists has stopped moving and playing. With no enemies
    // left it is true at once.
    return true;
}

bool BattlePhaseCtrl::isMyTeamActDown() {
    // A single falling member keeps BattleLoseWaitStart waiting, so the defeat goes on only after
    // the last fall has ended.
    for (std::uint8_t idx = 0; idx < BattleConst::MAX_PEOPLE_NUM; ++idx)
        if (BattleSys::mCharBattleInfo[idx].IsDownActPhase()) return true;
    return false;
}
