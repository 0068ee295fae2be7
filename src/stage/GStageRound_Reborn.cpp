// The stage round's own answer to the continue prompt of a lost battle.

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "rules/EProductType.h"
#include "rules/GFunction.h"
#include "stage/GStageRound.h"

#include <utility>

// The second is counted on real time: the lost battle's prompt may hold the game's clock.
FrameTask GStageRound::RebornPhase(Action yesFunc, Action noFunc) {
    mSubPhase = ERoundSubPhase::CHECK_REBORN;
    const double at = GFunction::GetRealTimeTotalSecs() + 1.0;
    while (GFunction::GetRealTimeTotalSecs() < at) co_yield nullptr;
    const std::int64_t price = GFunction::GetStoreSave(EProductType::BattleReborn).Price;
    const std::int64_t budget = mRoundInfo.rebornBattleLastCount;
    const bool pays = mRoundSetting.autoRebornBattle && budget >= 0 && budget >= price &&
                      GFunction::CheckCrystalEnough(static_cast<std::uint32_t>(price));
    Action answer = pays ? std::move(yesFunc) : std::move(noFunc);
    if (answer) answer();
}

void GStageRound::RebornBattle(Action yesFunc, Action noFunc) {
    FrameTaskManager::StartFrameTaskEx(RebornPhase(std::move(yesFunc), std::move(noFunc)));
}
