#pragma once

#include "app/FrameTask.h"
#include "engine/core/Log.h"

#include <cstdint>

class PacketData;

// The adventure-map manager.
class GStageAdvMgr {
public:
    // Initialises the manager once the tables are loaded; the adventure map has nothing to prepare yet.
    static FrameTask Init() { co_return; }
    // Fills adventure resource resKind; the map keeps no resources yet.
    static void FullRes(int resKind) { engine::logf(engine::LogLevel::Info, "GStageAdvMgr", "FullRes {}", resKind); }
    // The stage's adventure event list starts at the read index of aMsg. The map reads it when it lands; until
    // then the manager notes where the list began.
    static void ReceiveAdvEvtList(PacketData& aMsg);
    // Uses the chosen map item when the server took it.
    static void ReceiveUseItem(bool aRes) {
        ++mUseItemCount;
        mLastUseItem = aRes;
    }
    // Ends the stage as failed on the map.
    static void StageFail() { ++mStageFailCount; }

    inline static std::int32_t mAdvEvtListIndex = -1;
    inline static int mUseItemCount = 0;
    inline static bool mLastUseItem = false;
    inline static int mStageFailCount = 0;
    // The resources were refilled.
    inline static bool IsAddRes = false;
};
