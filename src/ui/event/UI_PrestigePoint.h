#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The prestige point pop-up. For now only what its callers need.
class UI_PrestigePoint : public UISingleton<UI_PrestigePoint> {
    ENGINE_COMPONENT(UI_PrestigePoint, engine::Component)

public:
    // A prestige change waits to be shown.
    inline static bool mIsNeedOpen = false;
    static bool IsNeedOpen() { return mIsNeedOpen; }
    void clickedOk(engine::SceneObject*) {
        LogAction("clickedOk");
        CloseAndDestroy();
    }
    // Shows the change from the old rank and points to the stored ones.
    void SetPrestigePoint(std::uint8_t oldRank, std::uint32_t oldPoint) {
        (void)oldRank;
        (void)oldPoint;
        LogAction("SetPrestigePoint");
    }
};
