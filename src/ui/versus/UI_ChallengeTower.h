#pragma once

#include "ui/frame/UISingleton.h"

// The challenge tower screen. For now only what its callers need; the screen fills it in later.
class UI_ChallengeTower : public UISingleton<UI_ChallengeTower> {
    ENGINE_COMPONENT(UI_ChallengeTower, engine::Component)

public:
    void UpdateTowerAct() { LogAction("UpdateTowerAct"); }
};
