/*
 * Runs this client's side of a co-op battle round: it sends the team's own hits, replays the other
 * players' hits on the local copy of the enemies, reports the turn end and starts the next round.
 * Control moves through battle phases: the sending methods enter a wait phase, and most phase
 * handlers finish by setting the next phase. All state lives in the static members of
 * ConnectBattle, so the order of calls matters: hits are gathered in mHitInfo before
 * sendAttackBuff, and received hits sit in mPlayerInfo until their replay. Each wait holds a
 * real-time deadline, with 0 meaning that none runs, and has a timeout method that asks the server
 * again or goes on without it.
 */
#include "app/BattleConst.h"
#include "app/BattleLog.h"
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattleHit.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"
#include "present/ModelAnimController.h"
#include "res/MMS.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "ui/versus/teamfight/UI_TeamFightRanking.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace ConnectBattle_Battle_cpp {

// The co-op waits, in seconds of real time; a wiped-out team waits a turn's time longer.
constexpr double kBattleStartWait = 20.0;
constexpr double kAtkBuffWait = 20.0;
constexpr double kTurnEndWait = 20.0;
// Added only to the first deadline of sendAttackBuff and sendTurnEnd, and only while
// BattleSys::mIsLose is set.
constexpr double kWipedOutWait = BattleConst::CONNECT_TURN_TIME;
// The banner over a partner's replayed attack, and the sound of each replayed hit.
constexpr std::int32_t kAtkBuffSound = 151;

// Writes to the developer log and the battle log; the numbers reach the battle log only. The text
// goes through a "{}" placeholder, so braces in it are not read as a format.
void Called(const char* what, std::initializer_list<double> numbers = {}) {
    engine::logf(engine::LogLevel::Info, "ConnectBattle", "{}", what);
    BattleLog::call(what, numbers);
}

// The replay's steps, one per partner and one per round: in the battle log only, so that a round writes no line
// per partner to the developer log.
void Replayed(const char* what, std::initializer_list<double> numbers = {}) { BattleLog::call(what, numbers); }

// Null when the stand has no entry, an empty entry or no AI, so callers have to test the result.
// The lookup uses find because operator[] would add an empty entry to the shared dictionary.
AI* AiOf(std::uint8_t stand) {
    const auto it = BattleSys::mMecaCtrlDic.find(stand);
    return it != BattleSys::mMecaCtrlDic.end() && it->second ? it->second->modAI : nullptr;
}

}  // namespace ConnectBattle_Battle_cpp

using ConnectBattle_Battle_cpp::Called;

// Clears what belongs to one battle's waits and queues. mPlayerInfo, mHitInfo and mReceived are
// left as they are, so the player list survives this reset.
void ConnectBattle::ResetBattleState() {
    for (auto& queue : mEnemyActionQueue) queue.clear();
    mIsSendTurnEnd = 0;
    mWaitBattleStartTime = 0;
    mWaitAtkBuffTime = 0;
    mWaitTurnEndTime = 0;
    // An end wait left over from a battle quit before the server's end would end the next battle, of any mode.
    mWaitBattleEndTime = 0;
    mEndIsWin = false;
    mIsConnectBattleFinish = false;
    mIsReconnectMode = false;
    mResumeAsked = false;
}

// Empties only the received copies. Actions already handed to mEnemyActionQueue stay queued;
// ResetBattleState is what clears those.
void ConnectBattle::resetReceivedTurn() {
    mReceived.turnEnd = TConnectTurnEnd{};
    mReceived.enemyActions.clear();
}

void ConnectBattle::sendTurnEnd(bool isEnemy) {
    // One turn end per round in each role: a client named roller after sending sends once more, never a third.
    const std::uint8_t role = BattleSys::isNeedRandAct() ? 1 : 2;
    // Example: a client that does not roll sends and stores 2; named roller afterwards, its role
    // is 1, so it sends again and stores 1; a further call finds 1 == 1 and returns. The field has
    // to be back at 0 before the next round, or an unchanged role would send nothing.
    if (mIsSendTurnEnd == role) return;
    ConnectBattle_Battle_cpp::Called("ConnectBattle::sendTurnEnd", {isEnemy ? 1.0 : 0.0});
    BattleScreenCalls::UIport_SystemWaitTime(true);
    mIsSendTurnEnd = role;
    // Phase and deadline are set before the request goes out, so that an answer finds the wait
    // already in place.
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectWaitTurnEnd, 0.0f);
    mWaitTurnEndTime = GFunction::GetRealTimeTotalSecs() + ConnectBattle_Battle_cpp::kTurnEndWait +
                       (BattleSys::mIsLose ? ConnectBattle_Battle_cpp::kWipedOutWait : 0.0);
    BattleLog::add(BattleLogKind::Packet, "sendTurnEnd", {120, 17});
    GFunction::SendLURAndWait(std::make_shared<PacketData>(buildTurnEnd(isEnemy)), 120, 17, true);
}

// The payload is built from mHitInfo at this moment, so a hit noted later is not part of it.
// Unlike sendTurnEnd, nothing here holds back a second call.
void ConnectBattle::sendAttackBuff() {
    ConnectBattle_Battle_cpp::Called("ConnectBattle::sendAttackBuff");
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectWaitAtkBuff, 0.0f);
    mWaitAtkBuffTime = GFunction::GetRealTimeTotalSecs() + ConnectBattle_Battle_cpp::kAtkBuffWait +
                       (BattleSys::mIsLose ? ConnectBattle_Battle_cpp::kWipedOutWait : 0.0);
    BattleScreenCalls::UIport_SystemWaitTime(true);
    BattleLog::add(BattleLogKind::Packet, "sendAttackBuff", {120, 15});
    GFunction::SendLURAndWait(std::make_shared<PacketData>(buildAttackBuff()), 120, 15, true);
}

void ConnectBattle::sendMyTeamGameOver() {
    Called("ConnectBattle::sendMyTeamGameOver");
    // Besides marking the loss, this lengthens the waits that sendAttackBuff and sendTurnEnd start
    // from now on.
    BattleSys::mIsLose = true;
    BattleLog::add(BattleLogKind::Packet, "sendMyTeamGameOver", {120, 21});
    auto pd = std::make_shared<PacketData>(true);
    pd->Push(std::uint8_t{0});
    GFunction::SendLURAndWait(pd, 120, 21, false);
}

void ConnectBattle::sendBattleSyncStart() {
    ConnectBattle_Battle_cpp::Called("ConnectBattle::sendBattleSyncStart");
    BattleLog::add(BattleLogKind::Packet, "sendBattleSyncStart", {});
    // Nobody plays until all have loaded, or the wait is over.
    BattleScreenCalls::UIport_CloseTouch(false);
    BattleScreenCalls::UIport_SystemWaitTime(true);
    // When this runs out, waitBattleSyncStartTimeout calls getBattleSyncStart, so a missing start
    // message only delays the battle.
    mWaitBattleStartTime = GFunction::GetRealTimeTotalSecs() + ConnectBattle_Battle_cpp::kBattleStartWait;
    auto pd = std::make_shared<PacketData>(true);
    pd->Push(std::uint8_t{0});
    GFunction::SendLURAndWait(pd, 120, 25, true);
}

// The local copy has reached its end; the server's end message decides. It gets BATTLE_END_WAIT_TIMEOUT seconds,
// after which the battle ends on its own result (waitBattleEndTimeout).
void ConnectBattle::waitForWin() { WaitForEnd(true); }
void ConnectBattle::waitForLose() { WaitForEnd(false); }

void ConnectBattle::WaitForEnd(bool isWin) {
    Called(isWin ? "ConnectBattle::waitForWin" : "ConnectBattle::waitForLose");
    BattleScreenCalls::UIport_CloseTouch(false);
    BattleScreenCalls::UIport_SystemWaitTime(true);
    mEndIsWin = isWin;
    // Armed once: with a first call at second 100 the deadline is 160, and a second call at 130
    // leaves it there. The result in mEndIsWin does follow the latest call.
    if (mWaitBattleEndTime <= 0) mWaitBattleEndTime = GFunction::GetRealTimeTotalSecs() + BATTLE_END_WAIT_TIMEOUT;
    // Only the rolling client reports the end; the others just wait for the server's word.
    if (BattleSys::isNeedRandAct()) BattleSys::sendConnectBattleEnd(isWin);
}

void ConnectBattle::waitBattleEndTimeout() {
    Called("ConnectBattle::waitBattleEndTimeout");
    engine::logf(engine::LogLevel::Warning, "ConnectBattle",
                 "no battle end from the server in {} s; the battle ends here as {}", BATTLE_END_WAIT_TIMEOUT,
                 mEndIsWin ? "won" : "lost");
    // Cleared before the early return below, so that an expired wait does not stay armed when the
    // battle has already been finished another way.
    mWaitBattleEndTime = 0;
    if (mIsConnectBattleFinish) return;
    mIsConnectBattleFinish = true;
    BattleScreenCalls::UIport_SystemWaitTime(false);
    // Alone from here: the reward is asked as a battle this client finished by itself.
    if (BattleSys::mBattleMode == MODE_CONNECT) {
        GFunction::ClearConnAllInfo();
        // Has to change before the phase does: with any mode but MODE_CONNECT, connectBattleReturn
        // skips the damage ranking and goes straight on to leaveConnectBattle.
        BattleSys::mBattleMode = MODE_CONNECT_OUT;
    }
    if (mEndIsWin)
        BattlePhaseCtrl::SetBattlePhase(EBattlePhase::BattleWin, 0.0f);
    else
        BattlePhaseCtrl::SetBattlePhaseLoseNotContinue(false, false);
}

// Makes the records ready for a new round. isConnect and isLose outlast the round and are kept; a
// leftover isActAtkBuff would make ShowAtkBuffCheck pass the player over.
void ConnectBattle::resetPlayerAtkBuff() {
    for (TConnectBattlePlayer& p : mPlayerInfo) {
        p.isGetAtkBuff = false;
        p.isActAtkBuff = false;
        p.enemyHitInfo.clear();
    }
}

void ConnectBattle::enemyDoNextAction(std::uint8_t stand) {
    const std::uint8_t slot = BattleSys::modelToTeamIdx(stand);
    if (slot >= mEnemyActionQueue.size() || mEnemyActionQueue[slot].empty()) return;
    // Copied because pop_front destroys the element. The action is taken off the queue even when
    // the enemy has no AI to carry it out.
    const TEnemyAction act = mEnemyActionQueue[slot].front();
    mEnemyActionQueue[slot].pop_front();
    if (AI* ai = ConnectBattle_Battle_cpp::AiOf(stand)) ai->doAction(act.actMode);
}

void ConnectBattle::enemyWaitAction(std::uint8_t stand, const TEnemyAction& act) {
    const std::uint8_t slot = BattleSys::modelToTeamIdx(stand);
    if (slot >= mEnemyActionQueue.size()) return;
    const TCharBattleInfo* info = BattleSys::charInfo(stand);
    // An action runs at once only if the enemy is outside its attack phase and nothing is queued.
    // With B still waiting, a newly arrived C goes behind it even if the enemy is idle, which
    // keeps the relayed order. An enemy without a record also gets its action queued.
    if (info && !info->IsAtkPhase() && mEnemyActionQueue[slot].empty()) {
        if (AI* ai = ConnectBattle_Battle_cpp::AiOf(stand)) ai->doAction(act.actMode);
        return;
    }
    mEnemyActionQueue[slot].push_back(act);
}

// Gives this client the rolling role in mid-battle: the enemies that have both an AI and a record
// are switched to AI mode 1 with their own aiID.
void ConnectBattle::setNeedRandAct() {
    Called("ConnectBattle::setNeedRandAct");
    BattleSys::mIsNeedRandAct = true;
    const bool enemyRound = BattleScreenCalls::OneWhoFirstRound == 1;
    for (std::uint8_t idx = BattleConst::MAX_PEOPLE_NUM; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
        AI* ai = ConnectBattle_Battle_cpp::AiOf(idx);
        const TCharBattleInfo* info = BattleSys::charInfo(idx);
        if (!ai || !info) continue;
        ai->setAIMode(1, info->aiID);
        // The mode is set for absent enemies too, but the timer restarts only for those on the
        // field, and only in the enemies' round.
        if (enemyRound && BattleSys::isCharExist(idx)) ai->resetTime();
    }
}

void ConnectBattle::setAtkBuffAllGet() {
    mWaitAtkBuffTime = 0;
    const int phase = static_cast<int>(BattlePhaseCtrl::BattlePhase);
    // Phases 29 to 41 are the replay and the round's end, so entering phase 29 again would start
    // over a sequence already running. The deadline above is cleared even then.
    if ((phase >= 29 && phase <= 41) || (phase >= 59 && phase <= 65)) return;
    // A player whose result never came has an empty hit list, so the replay shows the dash and
    // changes no enemy.
    for (TConnectBattlePlayer& p : mPlayerInfo) p.isGetAtkBuff = true;
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuff, 0.0f);
}

void ConnectBattle::addHitHp(std::uint8_t stand, std::int32_t value) {
    if (stand < BattleConst::MAX_PEOPLE_NUM || !BattleIndex::isFighterIdx(stand)) return;
    // The first touch creates the entry and fixes its place in the order; later values add up, so
    // -300 and then +50 travel as -250. A value of 0 still creates an entry.
    TConnectBattleEnemyHit& hit = mHitInfo[stand];
    hit.stand = stand;
    hit.hpChangeValue += value;
}

void ConnectBattle::addHitBuff(std::uint8_t stand, const TBuffInfo& buff) {
    if (stand < BattleConst::MAX_PEOPLE_NUM || !BattleIndex::isFighterIdx(stand)) return;
    BattleLog::call("ConnectBattle::addHitBuff", {double(stand), double(buff.buffID), double(buff.buffVal1),
                                                  double(buff.buffVal2), double(buff.buffTurn), double(buff.srcVal)});
    // A buff without damage creates an entry too, with an HP change of 0.
    TConnectBattleEnemyHit& hit = mHitInfo[stand];
    hit.stand = stand;
    // One buff per id travels: the later replaces the earlier.
    std::erase_if(hit.getBuff, [&](const TBuffInfo& b) { return b.buffID == buff.buffID; });
    // A renewed buff moves to the end of the list: ids 5, 9 and then 5 again leave 9, 5.
    hit.getBuff.push_back(buff);
}

void ConnectBattle::connectBattleReturn(bool isWin, bool isConnectOut) {
    Called("ConnectBattle::connectBattleReturn", {isWin ? 1.0 : 0.0, isConnectOut ? 1.0 : 0.0});
    // Stops the end wait, so that its timeout cannot finish the battle a second time while the
    // ranking is open.
    mWaitBattleEndTime = 0;
    // Decided here for the whole game: a battle fought from a room that still stands ends on the damage ranking,
    // and the ranking's tap does the return below (the result after a win, the room after a loss). Whoever was
    // dropped from the room or left with the loss button goes on at once, as there is no room to rank for.
    if (BattleSys::mBattleMode == MODE_CONNECT && !isConnectOut) {
        UI_TeamFightRanking::openTeamFightRanking(isWin);
        return;
    }
    leaveConnectBattle(isWin, isConnectOut);
}

void ConnectBattle::leaveConnectBattle(bool isWin, bool isConnectOut) {
    if (!isWin) {
        BattleScreenCalls::CloseAndDestroy();
        returnHome(isConnectOut);
        return;
    }
    // isConnectOut plays no part after a win. The two experience values are read here, so the
    // reward must have been stored before this call.
    BattleScreenCalls::Value_SetBattleFinishData(BattleSys::teamIdx, mCharExp, mPlayerExp, 1, 3, -1);
}

// A player that never loads holds the others up for one wait at most.
void ConnectBattle::waitBattleSyncStartTimeout() {
    Called("ConnectBattle::waitBattleSyncStartTimeout");
    getBattleSyncStart();
}

// The waits for the others' results and for the turn-end state ask the server again every 20 seconds; a re-armed
// wait is never extended by the wipe-out time.
void ConnectBattle::waitAtkBuffTimeout() {
    ConnectBattle_Battle_cpp::Called("ConnectBattle::waitAtkBuffTimeout");
    // The phase stays as it is: the question repeats every 20 seconds until something clears the
    // deadline, as ShowAtkBuff does.
    mWaitAtkBuffTime = GFunction::GetRealTimeTotalSecs() + ConnectBattle_Battle_cpp::kAtkBuffWait;
    sendCheckAtkBuff();
}

void ConnectBattle::waitTurnEndTimeout() {
    ConnectBattle_Battle_cpp::Called("ConnectBattle::waitTurnEndTimeout");
    mWaitTurnEndTime = GFunction::GetRealTimeTotalSecs() + ConnectBattle_Battle_cpp::kTurnEndWait;
    // The wave travels as one byte and the turn as two, so higher values would lose their upper
    // bits.
    sendCheckTurnEnd(static_cast<std::uint8_t>(BattleSys::nowWave()),
                     static_cast<std::uint16_t>(BattleSys::totalTurnNum));
}

// ---- the replay of the other players' attacks ----

void ConnectBattle::SetAtkBufPlayer(std::uint32_t playerID) {
    mAtkBufPlayerID = playerID;
    const auto it = std::find_if(mPlayerInfo.begin(), mPlayerInfo.end(),
                                 [playerID](const TConnectBattlePlayer& p) { return p.playerID == playerID; });
    // An id missing from mPlayerInfo is still kept as the replayed player, but with STAND_IDX_NULL
    // as its index, so users of the index have to test for that value.
    mAtkBufModIdx = playerID != 0 && it != mPlayerInfo.end() ? it->modelIdx : BattleConst::STAND_IDX_NULL;
}

void ConnectBattle::ShowAtkBuff() {
    // Phase 29 only means something in the players' round.
    if (BattleScreenCalls::OneWhoFirstRound == 1) return;
    // The results are in: without this the expired wait would ask the server again in the middle
    // of the replay.
    mWaitAtkBuffTime = 0;
    BattleScreenCalls::UIport_SystemWaitTime(false);
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuffCheck, 0.0f);
}

// Head of the replay loop: each pass picks one player, and ShowAtkBuffDashOutEnd leads back here.
// With two partners still standing it runs three times, the third finding nobody and moving on to
// ConnectAtkBuffEnd.
void ConnectBattle::ShowAtkBuffCheck() {
    SetAtkBufPlayer(0);
    const auto next = std::find_if(mPlayerInfo.begin(), mPlayerInfo.end(), [](const TConnectBattlePlayer& p) {
        return p.isConnect && !p.isLose && !p.isActAtkBuff;
    });
    if (next == mPlayerInfo.end()) {
        BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuffEnd, 0.0f);
        return;
    }
    // Marked before the replay begins; otherwise the next pass would pick the same player again
    // and the loop would not end.
    next->isActAtkBuff = true;
    SetAtkBufPlayer(next->playerID);
    BattleScreenCalls::UIport_ConnectAttackSup(next->colorKind, next->headPicID, next->playerName,
                                               GFunction::GetCommStr(BattleTexts::AttackBanner));
    if (ModelAnimController* m = BattleSys::model(next->modelIdx)) {
        // The callback captures the index by value, as it may run after this method has returned
        // and must not depend on the player record.
        const std::uint8_t idx = next->modelIdx;
        m->SkillDashTo([idx](std::uint8_t) { BattleSys::setCharIdle(idx); }, BattleSys::mCenterPos, 0);
    }
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuffDashInStart, 0.0f);
}

void ConnectBattle::ShowAtkBuffDashInEnd() {
    ConnectBattle_Battle_cpp::Replayed("ConnectBattle::ShowAtkBuffDashInEnd", {double(mAtkBufPlayerID)});
    // Looked up again by id, as the list may have changed during the dash. If the player is gone,
    // no hits are applied but the phases still move on.
    const auto it = std::find_if(mPlayerInfo.begin(), mPlayerInfo.end(),
                                 [](const TConnectBattlePlayer& p) { return p.playerID == mAtkBufPlayerID; });
    if (it != mPlayerInfo.end()) {
        if (ModelAnimController* m = BattleSys::model(it->modelIdx)) m->Play(ESkillAnimation::Attack_1);
        for (const TConnectBattleEnemyHit& hit : it->enemyHitInfo) ReplayHit(hit);
    }
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuffActStart, 0.0f);
}

void ConnectBattle::ReplayHit(const TConnectBattleEnemyHit& hit) {
    // Turns the enemy number on the wire, counted from 1, into a model index: number 1 becomes 6
    // and number 18 becomes 23.
    const auto idx = static_cast<std::uint8_t>(hit.stand + BattleConst::MAX_PEOPLE_NUM - 1);
    if (!BattleSys::isCharExist(idx)) return;
    TCharacter_BattleData* rec = BattleSys::charData(idx);
    if (!rec) return;
    const std::int32_t change = hit.hpChangeValue;
    // The sum is formed in 64 bits and then clamped, so extreme values cannot overflow. With 100
    // HP and a change of -250, the value passed on is -150.
    BattleSys::SetEnemyHPBar(idx, static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{rec->Hp_Now} + change,
                                                                                     INT32_MIN, INT32_MAX)));
    // The size is taken in 64 bits because the lowest 32-bit value has no positive counterpart;
    // 2147483648 is capped to 2147483647.
    BattleScreenCalls::UIport_DamageNumber_Control(
        idx, change < 1 ? 1 : 2, static_cast<int>(std::min<std::int64_t>(std::abs(std::int64_t{change}), INT32_MAX)),
        0);
    for (const TBuffInfo& buff : hit.getBuff) BattleHit::insertBufState(buff, idx, true);
    // A change of 0 counts as a hit, so an entry that only carries buffs still plays the hit
    // reaction and its sound.
    if (change < 1) {
        BattleCharCtrl::Hit(idx, 0.1f);
        BattleSys::playHitSound(idx);
    }
    if (ModelAnimController* m = BattleSys::model(idx))
        EffectManager::PlayEft(BattleConst::EFFECT_ATK_BUFF, m->HitTransform(), engine::Vec3{}, engine::Vec3{},
                               engine::Vec3{}, false, 0.0f, ERenderLayer::AtkEff);
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(ConnectBattle_Battle_cpp::kAtkBuffSound);
    // Read after the bar update and the buffs above, so that HP changed by those calls decides
    // whether the enemy goes down.
    if (rec->Hp_Now < 1) {
        if (TCharBattleInfo* info = BattleSys::charInfo(idx)) info->bombTarget = BattleConst::STAND_IDX_NULL;
        BattleCharCtrl::Down(idx);
    }
}

void ConnectBattle::ShowAtkBuffActEnd() {
    BattleSys::AllDashBack();
    const std::uint8_t idx = mAtkBufModIdx;
    ModelAnimController* m = idx != BattleConst::STAND_IDX_NULL ? BattleSys::model(idx) : nullptr;
    // Model index 100 gives place 0 and 101 gives place 1. A lower index would wrap to a huge
    // unsigned number, which is why the condition below also tests idx itself.
    const std::size_t place = static_cast<std::size_t>(idx) - BattleConst::STAND_OVER_FIELD;
    if (m && idx >= BattleConst::STAND_OVER_FIELD && place < MMS::POS_BACK_AY.size())
        m->SkillDashBack([idx](std::uint8_t) { BattleSys::setCharIdle(idx); }, MMS::POS_BACK_AY[place], 0);
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuffDashOutStart, 0.0f);
}

void ConnectBattle::ShowAtkBuffDashOutEnd() {
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuffCheck, 0.0f);
}

void ConnectBattle::ShowAtkBuffEnd() {
    ConnectBattle_Battle_cpp::Replayed("ConnectBattle::ShowAtkBuffEnd");
    SetAtkBufPlayer(0);
    // Only a battle still in co-op mode reports its turn end and waits for the server's state; a
    // client playing on alone goes straight to the round's end.
    if (BattleSys::mBattleMode == MODE_CONNECT)
        sendTurnEnd(false);
    else
        BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectTurnEnd, 0.0f);
}

// ---- the round's end with the server's enemy state ----

void ConnectBattle::TurnEnd() {
    Called("ConnectBattle::TurnEnd");
    // Brings the enemy models in line with their records: those present can be touched, fallen
    // ones cannot.
    for (std::uint8_t idx = BattleConst::MAX_PEOPLE_NUM; idx < BattleConst::ENEMY_MAX_PEOPLE; ++idx) {
        ModelAnimController* m = BattleSys::model(idx);
        if (!m) continue;
        if (BattleSys::isCharExist(idx)) {
            m->boxColliderSwitch(true);
        } else if (BattleSys::isCharDead(idx)) {
            m->boxColliderSwitch(false);
            const ESkillAnimation now = m->CurrentPlaySkill();
            // Only a fallen enemy still in a standing pose is laid down, so a fall already playing
            // is not started again.
            if (now == ESkillAnimation::Ready || now == ESkillAnimation::Weak || now == ESkillAnimation::Defense)
                m->Play(ESkillAnimation::Down);
        }
    }
    BattleScreenCalls::UIport_SystemWaitTime(false);
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectTurnEndWaitStart, 0.0f);
}

void ConnectBattle::TurnEndWaitStartEnd() {
    Called("ConnectBattle::TurnEndWaitStartEnd");
    // Everybody is down: the round stands still until the server ends the battle.
    if (isAllPlayerLose()) return;
    // Tested before the next round is chosen, so that a finished wave leads to WaveEnd and no
    // further round starts in it.
    if (BattleSys::isNoMember(true)) {
        BattlePhaseCtrl::WaveEnd();
        return;
    }
    // In co-op the next side follows from the last round received: 0 leads to 1, and anything else
    // to 0. Alone, the client flips its own current side in the same way.
    if (BattleSys::mBattleMode == MODE_CONNECT)
        BattleScreenCalls::UIport_SetRoundStart(mLastGetRound == 0 ? 1 : 0);
    else
        BattleScreenCalls::UIport_SetRoundStart(BattleScreenCalls::OneWhoFirstRound == 1 ? 0 : 1);
}
