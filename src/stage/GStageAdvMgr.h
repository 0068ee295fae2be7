#pragma once

#include "app/FrameTask.h"
#include "engine/core/Log.h"

// The adventure-map manager.
class GStageAdvMgr {
public:
    // Initialises the manager once the tables are loaded; the adventure map has nothing to prepare yet.
    static FrameTask Init() { co_return; }
    // Fills adventure resource resKind; the map keeps no resources yet.
    static void FullRes(int resKind) { engine::logf(engine::LogLevel::Info, "GStageAdvMgr", "FullRes {}", resKind); }
    // The resources were refilled.
    inline static bool IsAddRes = false;
};
