// The stage round's own answer to the continue prompt of a lost battle.

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "app/GPlayerPrefs.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "stage/GStageRound.h"

#include <utility>

namespace GStageRound_Reborn_cpp {

FrameTask AnswerLater(GStageRound::Action yes, GStageRound::Action no) {
    const double at = GFunction::GetRealTimeTotalSecs() + 1.0;
    while (GFunction::GetRealTimeTotalSecs() < at) co_yield nullptr;
    const std::uint64_t price = GFunction::GetStoreSave(EProductType::BattleReborn).Price;
    const bool pays = GFunction::HasStoreSave(EProductType::BattleReborn) &&
                      GPlayerPrefs::StageRoundSetting().autoRebornBattle &&
                      GStageRound::StageRoundInfo.rebornBattleLastCount >= 0 &&
                      static_cast<std::uint64_t>(GStageRound::StageRoundInfo.rebornBattleLastCount) >= price &&
                      GFunction::CrystalsHeld() >= price;
    GStageRound::Action answer = pays ? std::move(yes) : std::move(no);
    if (answer) answer();
}

}  // namespace GStageRound_Reborn_cpp

void GStageRound::RebornBattle(Action yes, Action no) {
    FrameTaskManager::StartFrameTaskEx(GStageRound_Reborn_cpp::AnswerLater(std::move(yes), std::move(no)));
}
