#pragma once

#include "ui/frame/UISingleton.h"

// The daily login reward screen. For now only what its callers need.
class UI_LoginRewardNew : public UISingleton<UI_LoginRewardNew> {
    ENGINE_COMPONENT(UI_LoginRewardNew, engine::Component)

public:
    void EscBack() {
        LogAction("EscBack");
        CloseAndDestroy();
    }
};
