#pragma once

#include "ui/frame/UISingleton.h"

// The robbery stop pop-up. For now only what its callers need.
class UI_FightStop : public UISingleton<UI_FightStop> {
    ENGINE_COMPONENT(UI_FightStop, engine::Component)

public:
    void updateWindow() { LogAction("updateWindow"); }
    void showRobStopHasUseMsg() { LogAction("showRobStopHasUseMsg"); }
};
