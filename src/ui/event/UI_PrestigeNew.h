#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>
#include <string>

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

    // What rank v gives: its four standing benefits, one a line, then each benefit of the prestige table that is
    // new at v or grown since v - 1; empty for 0 or a rank past the table.
    static std::u16string GetVipPowerText(std::uint8_t v);
};
