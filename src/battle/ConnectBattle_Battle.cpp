#include "battle/AI.h"
#include "battle/BattleConst.h"
#include "battle/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "battle/ModelAnimController.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"

#include <memory>

namespace ConnectBattle_Battle_cpp {

// The co-op waits, in seconds of real time; a wiped-out team waits a turn's time longer.
constexpr double kBattleStartWait = 20.0;
constexpr double kAtkBuffWait = 20.0;
constexpr double kTurnEndWait = 20.0;
constexpr double kWipedOutWait = BattleConst::CONNECT_TURN_TIME;

void Called(const char* what, std::initializer_list<double> numbers = {}) {
    engine::logf(engine::LogLevel::Info, "ConnectBattle", "{}", what);
    BattleLog::call(what, numbers);
}

AI* AiOf(std::uint8_t stand) {
    const auto it = BattleSys::mMecaCtrlDic.find(stand);
    return it != BattleSys::mMecaCtrlDic.end() && it->second ? it->second->modAI : nullptr;
}

}  // namespace ConnectBattle_Battle_cpp

using ConnectBattle_Battle_cpp::Called;

void ConnectBattle::ResetBattleState() {
    for (auto& queue : mEnemyActionQueue) queue.clear();
    mIsSendTurnEnd = 0;
    mWaitBattleStartTime = 0;
    mWaitAtkBuffTime = 0;
    mWaitTurnEndTime = 0;
    mIsConnectBattleFinish = false;
    mIsReconnectMode = false;
}

void ConnectBattle::resetReceivedTurn() {
    mReceived.turnEnd = TConnectTurnEnd{};
    mReceived.enemyActions.clear();
}

void ConnectBattle::sendTurnEnd(bool isEnemy) {
    using namespace ConnectBattle_Battle_cpp;
    Called("ConnectBattle::sendTurnEnd", {isEnemy ? 1.0 : 0.0});
    BattleLog::add(BattleLogKind::Packet, "sendTurnEnd", {120, 17});
    GFunction::SendLURAndWait(std::make_shared<PacketData>(buildTurnEnd(isEnemy)), 120, 17, true);
    mWaitTurnEndTime = GFunction::GetRealTimeTotalSecs() + kTurnEndWait + (BattleSys::mIsLose ? kWipedOutWait : 0.0);
    mIsSendTurnEnd = 1;
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectWaitTurnEnd, 0.0f);
}

void ConnectBattle::sendAttackBuff() {
    using namespace ConnectBattle_Battle_cpp;
    Called("ConnectBattle::sendAttackBuff");
    BattleLog::add(BattleLogKind::Packet, "sendAttackBuff", {120, 15});
    GFunction::SendLURAndWait(std::make_shared<PacketData>(buildAttackBuff()), 120, 15, true);
    mWaitAtkBuffTime = GFunction::GetRealTimeTotalSecs() + kAtkBuffWait + (BattleSys::mIsLose ? kWipedOutWait : 0.0);
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectWaitAtkBuff, 0.0f);
}

void ConnectBattle::sendMyTeamGameOver() {
    Called("ConnectBattle::sendMyTeamGameOver");
    BattleLog::add(BattleLogKind::Packet, "sendMyTeamGameOver", {120, 21});
    auto pd = std::make_shared<PacketData>(true);
    pd->Push(std::uint8_t{0});
    GFunction::SendLURAndWait(pd, 120, 21, false);
    BattleSys::mIsLose = true;
}

void ConnectBattle::sendBattleSyncStart() {
    using namespace ConnectBattle_Battle_cpp;
    Called("ConnectBattle::sendBattleSyncStart");
    BattleLog::add(BattleLogKind::Packet, "sendBattleSyncStart", {});
    // Nobody plays until all have loaded, or the wait is over.
    UI_Battle::UIport_CloseTouch(false);
    UI_Battle::UIport_SystemWaitTime(true);
    mWaitBattleStartTime = GFunction::GetRealTimeTotalSecs() + kBattleStartWait;
    auto pd = std::make_shared<PacketData>(true);
    pd->Push(std::uint8_t{0});
    GFunction::SendLURAndWait(pd, 120, 25, true);
}

void ConnectBattle::waitForWin() { Called("ConnectBattle::waitForWin"); }
void ConnectBattle::waitForLose() { Called("ConnectBattle::waitForLose"); }
void ConnectBattle::resetPlayerAtkBuff() { Called("ConnectBattle::resetPlayerAtkBuff"); }

void ConnectBattle::enemyDoNextAction(std::uint8_t stand) {
    const std::uint8_t slot = BattleSys::modelToTeamIdx(stand);
    if (slot >= mEnemyActionQueue.size() || mEnemyActionQueue[slot].empty()) return;
    const TEnemyAction act = mEnemyActionQueue[slot].front();
    mEnemyActionQueue[slot].pop_front();
    if (AI* ai = ConnectBattle_Battle_cpp::AiOf(stand)) ai->doAction(act.actMode);
}

void ConnectBattle::enemyWaitAction(std::uint8_t stand, const TEnemyAction& act) {
    const std::uint8_t slot = BattleSys::modelToTeamIdx(stand);
    if (slot >= mEnemyActionQueue.size()) return;
    const TCharBattleInfo* info = BattleSys::charInfo(stand);
    if (info && !info->IsAtkPhase() && mEnemyActionQueue[slot].empty()) {
        if (AI* ai = ConnectBattle_Battle_cpp::AiOf(stand)) ai->doAction(act.actMode);
        return;
    }
    mEnemyActionQueue[slot].push_back(act);
}

void ConnectBattle::setNeedRandAct() {
    Called("ConnectBattle::setNeedRandAct");
    BattleSys::mIsNeedRandAct = true;
}

void ConnectBattle::addHitHp(std::uint8_t stand, std::int32_t value) {
    if (stand < BattleConst::MAX_PEOPLE_NUM || !BattleIndex::isFighterIdx(stand)) return;
    TConnectBattleEnemyHit& hit = mHitInfo[stand];
    hit.stand = stand;
    hit.hpChangeValue += value;
}

void ConnectBattle::addHitBuff(std::uint8_t stand, const TBuffInfo& buff) {
    if (stand < BattleConst::MAX_PEOPLE_NUM || !BattleIndex::isFighterIdx(stand)) return;
    BattleLog::call("ConnectBattle::addHitBuff", {double(stand), double(buff.buffID), double(buff.buffVal1),
                                                  double(buff.buffVal2), double(buff.buffTurn), double(buff.srcVal)});
    TConnectBattleEnemyHit& hit = mHitInfo[stand];
    hit.stand = stand;
    // One buff per id travels: the later replaces the earlier.
    std::erase_if(hit.getBuff, [&](const TBuffInfo& b) { return b.buffID == buff.buffID; });
    hit.getBuff.push_back(buff);
}

void ConnectBattle::connectBattleReturn(bool isWin, bool isConnectOut) {
    Called("ConnectBattle::connectBattleReturn", {isWin ? 1.0 : 0.0, isConnectOut ? 1.0 : 0.0});
}

// A player that never loads holds the others up for one wait at most.
void ConnectBattle::waitBattleSyncStartTimeout() {
    Called("ConnectBattle::waitBattleSyncStartTimeout");
    getBattleSyncStart();
}

// The waits for the others' results and for the turn-end state ask the server again every 20 seconds; a re-armed
// wait is never extended by the wipe-out time.
void ConnectBattle::waitAtkBuffTimeout() {
    using namespace ConnectBattle_Battle_cpp;
    Called("ConnectBattle::waitAtkBuffTimeout");
    mWaitAtkBuffTime = GFunction::GetRealTimeTotalSecs() + kAtkBuffWait;
    sendCheckAtkBuff();
}

void ConnectBattle::waitTurnEndTimeout() {
    using namespace ConnectBattle_Battle_cpp;
    Called("ConnectBattle::waitTurnEndTimeout");
    mWaitTurnEndTime = GFunction::GetRealTimeTotalSecs() + kTurnEndWait;
    sendCheckTurnEnd(static_cast<std::uint8_t>(BattleSys::nowWave()),
                     static_cast<std::uint16_t>(BattleSys::totalTurnNum));
}

// No other player's attack is replayed yet: the replay phases pass straight on.
void ConnectBattle::ShowAtkBuff() {
    mWaitAtkBuffTime = 0;
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuffEnd, 0.0f);
}
void ConnectBattle::ShowAtkBuffCheck() {
    mWaitAtkBuffTime = 0;
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectAtkBuffEnd, 0.0f);
}
void ConnectBattle::ShowAtkBuffDashInEnd() { Called("ConnectBattle::ShowAtkBuffDashInEnd"); }
void ConnectBattle::ShowAtkBuffActEnd() { Called("ConnectBattle::ShowAtkBuffActEnd"); }
void ConnectBattle::ShowAtkBuffDashOutEnd() { Called("ConnectBattle::ShowAtkBuffDashOutEnd"); }
void ConnectBattle::ShowAtkBuffEnd() {
    Called("ConnectBattle::ShowAtkBuffEnd");
    if (BattleSys::mBattleMode == MODE_CONNECT)
        sendTurnEnd(false);
    else
        BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectTurnEnd, 0.0f);
}
void ConnectBattle::TurnEnd() {
    Called("ConnectBattle::TurnEnd");
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::ConnectTurnEndWaitStart, 0.0f);
}
void ConnectBattle::TurnEndWaitStartEnd() { Called("ConnectBattle::TurnEndWaitStartEnd"); }
