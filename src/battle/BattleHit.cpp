#include "battle/BattleHit.h"

#include "battle/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"

void BattleHit::CheckSkillMind(bool isEnemy) {
    BattleLog::call("BattleHit::CheckSkillMind", {isEnemy ? 1.0 : 0.0});
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndMindCheck, 0.0f);
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndMindActEnd, 0.0f);
}

void BattleHit::MindActEnd() { BattlePhaseCtrl::TurnEndMindCheckEnd(); }

void BattleHit::MindAllHalfActEnd() { BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndMindActStart, 0.0f); }

void BattleHit::CheckSkillBomb(bool isEnemy) {
    BattleLog::call("BattleHit::CheckSkillBomb", {isEnemy ? 1.0 : 0.0});
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndBombCheck, 0.0f);
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnEndBombActEnd, 0.0f);
}

void BattleHit::BombPhaseWaitActEnd() { BattlePhaseCtrl::TurnEndBombCheckEnd(); }

void BattleHit::minusBufState(std::uint8_t idx, bool isCheckBuffEft) {
    BattleLog::call("BattleHit::minusBufState", {double(idx), isCheckBuffEft ? 1.0 : 0.0});
}
void BattleHit::checkBufEffect(std::uint8_t idx, const TBuffInfo& buffInfo) {
    BattleLog::call("BattleHit::checkBufEffect", {double(idx), double(buffInfo.buffID)});
}
void BattleHit::checkStatusEffect(std::uint8_t idx) { BattleLog::call("BattleHit::checkStatusEffect", {double(idx)}); }
void BattleHit::closeAllStatusEffect(std::uint8_t idx) {
    BattleLog::call("BattleHit::closeAllStatusEffect", {double(idx)});
}
void BattleHit::clearBufState(std::uint8_t idx, bool isOnStage) {
    BattleLog::call("BattleHit::clearBufState", {double(idx), isOnStage ? 1.0 : 0.0});
}
bool BattleHit::checkSplit(std::uint8_t idx) {
    (void)idx;
    return false;
}
bool BattleHit::isCharBomb(std::uint8_t idx) {
    (void)idx;
    return false;
}
