#include "battle/BattlePhaseCtrl.h"

#include "engine/core/Log.h"

void BattlePhaseCtrl::SetBattlePhase(EBattlePhase newPhase, float countTime) {
    BattlePhase = newPhase;
    mBattlePhaseCounter = countTime;
}

void BattlePhaseCtrl::CheckBattlePhaseForUpdate(float deltaTime) {
    if (mBattlePhaseCounter > 0.0f) mBattlePhaseCounter -= deltaTime;
}

void BattlePhaseCtrl::SetBattlePhaseModelChange(std::vector<std::uint8_t> changeModelList,
                                                std::vector<TCharacter_BattleData> oldBattleTeam) {
    mModelChangeList = std::move(changeModelList);
    mModelChangeOldBattleTeam = std::move(oldBattleTeam);
    SetBattlePhase(EBattlePhase::ModelChange, 0.0f);
}

void BattlePhaseCtrl::TurnStartTalkEnd() { SetBattlePhase(EBattlePhase::ActPhase, 0.0f); }
void BattlePhaseCtrl::TurnEndMindCheckEnd() { SetBattlePhase(EBattlePhase::TurnEndBombCheck, 0.0f); }
void BattlePhaseCtrl::TurnEndBombCheckEnd() { SetBattlePhase(EBattlePhase::TurnEndToNextTurn, 0.0f); }
void BattlePhaseCtrl::WaveEnd() { SetBattlePhase(EBattlePhase::NextWave, 0.0f); }
void BattlePhaseCtrl::ModelChange() {}
void BattlePhaseCtrl::newTurnStart(bool isMyself) { (void)isMyself; }
void BattlePhaseCtrl::CheckTurnEnd() {}

void BattlePhaseCtrl::SetBattlePhaseLose(bool isWin, bool isClickButton) {
    mLoseIsWin = isWin;
    mLoseIsClickButton = isClickButton;
    SetBattlePhase(EBattlePhase::BattleLose, 0.0f);
}

void BattlePhaseCtrl::battleLoseContinue() { engine::log(engine::LogLevel::Info, "BattlePhaseCtrl", "battleLoseContinue"); }

void BattlePhaseCtrl::SetBattlePhaseLoseNotContinue(bool isWin, bool isConnectOut) {
    engine::logf(engine::LogLevel::Info, "BattlePhaseCtrl", "SetBattlePhaseLoseNotContinue {} {}", isWin,
                 isConnectOut);
}
