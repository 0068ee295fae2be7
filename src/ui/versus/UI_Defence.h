#pragma once

#include "ui/frame/UISingleton.h"

// The base defence screen. For now only what its callers need.
class UI_Defence : public UISingleton<UI_Defence> {
    ENGINE_COMPONENT(UI_Defence, engine::Component)

public:
    void updateDefenceAP() { LogAction("updateDefenceAP"); }
};
