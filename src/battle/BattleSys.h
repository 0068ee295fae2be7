#pragma once

#include "app/FrameTask.h"
#include "engine/core/Log.h"

#include <cstdint>

class PacketData;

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

    // The ground of the battle field by terrain kind (isStage: a stage battle).
    static void setBattleField(std::uint8_t terrianType, bool isStage) {
        mBattleField = terrianType;
        mIsStageField = isStage;
    }
    // The battle set-up from the rest of aMsg; the battle reads it and saves the resume snapshot when it lands,
    // until then the set-up's start is noted.
    static void GetBattleStart(PacketData& aMsg);

    inline static std::int32_t mBattleField = -1;
    inline static bool mIsStageField = false;
    inline static std::int32_t mBattleStartIndex = -1;
    // The friend's card in the battle (its card id; 0 when none).
    inline static std::uint16_t mFriendCardID = 0;

    // The mode of the battle under way; 0 for none in particular.
    inline static std::int32_t mBattleMode = 0;
};
