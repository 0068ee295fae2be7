#pragma once

#include "ui/frame/UISingleton.h"

// The mission screen. For now only what its callers need.
class UI_Mission : public UISingleton<UI_Mission> {
    ENGINE_COMPONENT(UI_Mission, engine::Component)

public:
    void Refresh() { LogAction("Refresh"); }
    // Opens the mission screen.
    static void ShowUI() { Inst()->Show(true); }
};
