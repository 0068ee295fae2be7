#pragma once

#include "ui/frame/UISingleton.h"

// The crusade screen. For now only what its callers need.
class UI_Crusade : public UISingleton<UI_Crusade> {
    ENGINE_COMPONENT(UI_Crusade, engine::Component)

public:
    void UpdateCrusadeMini() { LogAction("UpdateCrusadeMini"); }
};
