/*
 * Steps the battle phase machine through the turn-end mind and bomb checks. Each check logs its
 * call, then sets its check phase and directly after it the matching act-end phase, so no fighter
 * is read or changed in between. The entries of those act-end phases hand control back to
 * BattlePhaseCtrl, which carries the turn on. The stand exchange calls only write their two
 * indices to the battle log.
 */
#include "battle/BattleHit.h"

#include "battle/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"

#include <algorithm>
#include <cmath>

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

bool BattleHit::checkSplit(std::uint8_t idx) {
    (void)idx;
    return false;
}
bool BattleHit::isCharBomb(std::uint8_t idx) {
    (void)idx;
    return false;
}

void BattleHit::skillBackToFront(std::uint8_t sourceIdx, std::uint8_t targetIdx) {
    BattleLog::call("BattleHit::skillBackToFront", {double(sourceIdx), double(targetIdx)});
}
void BattleHit::skillFrontToBack(std::uint8_t sourceIdx, std::uint8_t targetIdx) {
    BattleLog::call("BattleHit::skillFrontToBack", {double(sourceIdx), double(targetIdx)});
}
