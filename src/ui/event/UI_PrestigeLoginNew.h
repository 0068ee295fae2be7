#pragma once

#include "ui/frame/UISingleton.h"

// The prestige login bonus pop-up. For now only what its callers need.
class UI_PrestigeLoginNew : public UISingleton<UI_PrestigeLoginNew> {
    ENGINE_COMPONENT(UI_PrestigeLoginNew, engine::Component)

public:
    // Whether the prestige login window has something to give today; nothing until the window lands.
    static bool IsNeedOpen() { return false; }
    // The login day, and the rank and points before this login's update, for the window to show.
    static void SetPrestigeLogin(std::int32_t day, std::uint8_t oldRank, std::uint32_t oldPoint) {
        mLoginDay = day;
        mOldRank = oldRank;
        mOldPoint = oldPoint;
    }
    inline static std::int32_t mLoginDay = 0;
    inline static std::uint8_t mOldRank = 0;
    inline static std::uint32_t mOldPoint = 0;
    void ClickedOk(engine::SceneObject*) {
        LogAction("ClickedOk");
        CloseAndDestroy();
    }
};
