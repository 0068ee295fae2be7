#include "battle/BattleSys.h"

FrameTask BattleSys::LoadBattle(bool isPlayChapter) {
    engine::logf(engine::LogLevel::Info, "BattleSys", "LoadBattle {}", isPlayChapter);
    co_return;
}
