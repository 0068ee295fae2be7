/*
 * Records each call in a running counter and the info log.
 */
#include "battle/BattleMemory.h"

#include "engine/core/Log.h"

void BattleMemory::deleteBattleFieldAndFriend() {
    ++mDeleteFieldCount;
    engine::log(engine::LogLevel::Info, "BattleMemory", "deleteBattleFieldAndFriend");
}
