#pragma once

#include "ui/frame/UISingleton.h"

// The prestige screen. For now only what its callers need.
class UI_PrestigeNew : public UISingleton<UI_PrestigeNew> {
    ENGINE_COMPONENT(UI_PrestigeNew, engine::Component)

public:
    // The VIP power panel is open.
    bool IsVipPowerOpen = false;

    void CloseVipPower(engine::SceneObject*) {
        IsVipPowerOpen = false;
        LogAction("CloseVipPower");
    }
    void UpdateUI() { LogAction("UpdateUI"); }
};
