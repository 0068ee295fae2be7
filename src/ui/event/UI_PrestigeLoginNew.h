#pragma once

#include "ui/frame/UISingleton.h"

// The prestige login bonus pop-up. For now only what its callers need.
class UI_PrestigeLoginNew : public UISingleton<UI_PrestigeLoginNew> {
    ENGINE_COMPONENT(UI_PrestigeLoginNew, engine::Component)

public:
    // Whether the prestige login window has something to give today; nothing until the window lands.
    static bool IsNeedOpen() { return false; }
    void ClickedOk(engine::SceneObject*) {
        LogAction("ClickedOk");
        CloseAndDestroy();
    }
};
