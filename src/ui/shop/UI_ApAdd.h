#pragma once

#include "ui/frame/UISingleton.h"

// The stamina refill pop-up. For now only what its callers need.
class UI_ApAdd : public UISingleton<UI_ApAdd> {
    ENGINE_COMPONENT(UI_ApAdd, engine::Component)

public:
    void EscBack() { CloseAndDestroy(); }
    void updateWindow() { LogAction("updateWindow"); }
    void showApHasRecoverMsg() { LogAction("showApHasRecoverMsg"); }
    void showApHasMaxMsg() { LogAction("showApHasMaxMsg"); }
    void showRobHasRecoverMsg() { LogAction("showRobHasRecoverMsg"); }
    void showRobHasMaxMsg() { LogAction("showRobHasMaxMsg"); }
    void showCrusadeEnergyHasRecoverMsg() { LogAction("showCrusadeEnergyHasRecoverMsg"); }
    void showCrusadeEnergyHasMaxMsg() { LogAction("showCrusadeEnergyHasMaxMsg"); }
    void showDefendHasRecoverMsg() { LogAction("showDefendHasRecoverMsg"); }
    void showDefendHasMaxMsg() { LogAction("showDefendHasMaxMsg"); }
    void showDefendWaterEmpty() { LogAction("showDefendWaterEmpty"); }
};
