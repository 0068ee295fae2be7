// The returns into a class or tower battle that was saved when the client stopped: each starts the battle, so it
// lives with it.

#include "app/FrameTaskManager.h"
#include "battle/BattleSys.h"
#include "rules/GFunction.h"
#include "rules/GTowerMgr.h"

#include <cstdint>
#include <vector>

void GFunction::EnterSavedPvpClass(const std::vector<std::int32_t>&) {
    AskClassInfo();
    BattleSys::BattleSysStart();
    BattleSys::setPvpRestart();
    FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false));
}

void GTowerMgr::EnterSavedTowerBattle(const std::vector<std::int32_t>&) {
    BattleSys::BattleSysStart();
    BattleSys::SetChallengeTowerRestart();
    FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false));
}
