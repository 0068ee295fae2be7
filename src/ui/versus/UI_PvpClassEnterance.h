#pragma once

#include "ui/frame/UISingleton.h"

// The class ladder entrance. For now only what its callers need.
class UI_PvpClassEnterance : public UISingleton<UI_PvpClassEnterance> {
    ENGINE_COMPONENT(UI_PvpClassEnterance, engine::Component)

public:
    void UpdateClassAPLabel() { LogAction("UpdateClassAPLabel"); }
    void UpdateClassTimeLabel() { LogAction("UpdateClassTimeLabel"); }
};
