#pragma once

#include "engine/core/Log.h"

#include <cstdint>

// The stage under way and its saves.
class GStageMgr {
public:
    // Writes the stage save files when the progress needs saving; no stage progress is kept yet.
    static void ChkSaveStage() { engine::log(engine::LogLevel::Info, "GStageMgr", "ChkSaveStage"); }
    // Asks whether to resume the saved unfinished stage; the stages fill it in later.
    static void AskLoadSavedStage() { engine::log(engine::LogLevel::Info, "GStageMgr", "AskLoadSavedStage"); }

    // The stage under way, 0 when none.
    inline static std::int32_t StageID = 0;
};
