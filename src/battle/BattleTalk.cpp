#include "battle/BattleTalk.h"

#include "battle/BattleLog.h"
#include "battle/BattlePhaseCtrl.h"

bool BattleTalk::CheckTalkPhase() {
    BattleLog::call("BattleTalk::CheckTalkPhase");
    return false;
}

void BattleTalk::PlayTalk() { BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnStartTalkEnd, 0.0f); }

void BattleTalk::TalkEnd() { BattlePhaseCtrl::TurnStartTalkEnd(); }

void BattleTalk::SetBattleTalk(std::uint16_t talkID) { BattleLog::call("BattleTalk::SetBattleTalk", {double(talkID)}); }
