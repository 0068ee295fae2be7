// The return into a class battle that was saved when the client stopped: it starts the battle, so it lives with it.

#include "app/FrameTaskManager.h"
#include "battle/BattleSys.h"
#include "rules/GFunction.h"

#include <cstdint>
#include <vector>

void GFunction::EnterSavedPvpClass(const std::vector<std::int32_t>&) {
    AskClassInfo();
    BattleSys::BattleSysStart();
    BattleSys::setPvpRestart();
    FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false));
}
