#pragma once

#include "app/FrameTask.h"
#include "engine/core/Log.h"

#include <cstdint>

// The battle flow. Until the battle system lands, its entry points only say that they were called.
class BattleSys {
public:
    // Drops what the last battle left behind. No battle state exists yet.
    static void BattleClear() { engine::log(engine::LogLevel::Info, "BattleSys", "BattleClear"); }
    // Resets the battle state for a new battle of any mode.
    static void BattleSysStart() { engine::log(engine::LogLevel::Info, "BattleSys", "BattleSysStart"); }
    // Prepares the class match saved before the client stopped to resume from its saved files.
    static void setPvpRestart() { engine::log(engine::LogLevel::Info, "BattleSys", "setPvpRestart"); }
    // A frame task: loads the battle's models and effects, then opens the chapter card or the battle screen.
    static FrameTask LoadBattle(bool isPlayChapter);

    // The mode of the battle under way; 0 for none in particular.
    inline static std::int32_t mBattleMode = 0;
};
