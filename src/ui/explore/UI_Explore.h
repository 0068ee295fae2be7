#pragma once

#include "ui/frame/UISingleton.h"

// The exploration screen. For now only what its callers need.
class UI_Explore : public UISingleton<UI_Explore> {
    ENGINE_COMPONENT(UI_Explore, engine::Component)

public:
    void UpdateUI() { LogAction("UpdateUI"); }
    void UpdateAP() { LogAction("UpdateAP"); }
    // Hides the layer that blocks the screen while the menu panel is open.
    void UnLock() { LogAction("UnLock"); }
};
