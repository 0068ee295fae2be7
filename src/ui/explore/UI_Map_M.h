#pragma once

#include "ui/frame/UISingleton.h"

#include "data/TCommItemData.h"

#include <cstdint>

// The area map screen. For now only what its callers need; the screen fills it in later.
class UI_Map_M : public UISingleton<UI_Map_M> {
    ENGINE_COMPONENT(UI_Map_M, engine::Component)

public:
    // The map shown last.
    std::int32_t mLastMapId = 0;
    void ReLoadMap(std::int32_t mapId) {
        (void)mapId;
        LogAction("ReLoadMap");
    }
    // Redraws the frontier points of the map.
    void UpdateFrontier() { LogAction("UpdateFrontier"); }
    // The server's answer to an action on a map point.
    void RecievePoint(std::uint8_t kind, std::uint16_t pointId, std::uint16_t stageId) {
        mLastPointKind = kind;
        mLastPointId = pointId;
        mLastPointStage = stageId;
        ++mRecievePointCount;
    }
    // Puts the player's character back on a point.
    void RePositionCharacter(std::int32_t pointId) {
        mLastRePosition = pointId;
        ++mRePositionCount;
    }
    // The reward of the reward point just reached.
    TCommItemData mGetReward;
    std::uint8_t mLastPointKind = 0;
    std::uint16_t mLastPointId = 0;
    std::uint16_t mLastPointStage = 0;
    int mRecievePointCount = 0;
    std::int32_t mLastRePosition = -1;
    int mRePositionCount = 0;

    // ---- the way back from a stage (ui/explore/UI_Map_M_StubsEntry.cpp) ----
    // Opens the area map at the stage's point. Until the area map exists this opens the home page with both bars:
    // the bars are gone after a stage, and an empty map page would leave the player no way on.
    static void OpenMap(std::int32_t stageID);
    inline static std::int32_t mOpenMapStage = 0;
    // Leaves the area map opened by a page's open action.
    static void OpenFrontierMap() { engine::log(engine::LogLevel::Info, "UI_Map_M", "OpenFrontierMap"); }
    static void CloseMap() {
        ++mCloseMapCount;
        if (IsExist()) Inst()->LogAction("CloseMap");
    }
    inline static int mCloseMapCount = 0;
};
