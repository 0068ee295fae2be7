#pragma once

#include "ui/frame/UISingleton.h"

// The robbery screen. For now only what its callers need.
class UI_Fight : public UISingleton<UI_Fight> {
    ENGINE_COMPONENT(UI_Fight, engine::Component)

public:
    void updateRobberyEnergy() { LogAction("updateRobberyEnergy"); }
};
