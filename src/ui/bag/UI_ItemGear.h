#pragma once

#include "ui/frame/UISingleton.h"

// The item gear screen. For now only what its callers need.
class UI_ItemGear : public UISingleton<UI_ItemGear> {
    ENGINE_COMPONENT(UI_ItemGear, engine::Component)

public:
    void SetResetFlag() { LogAction("SetResetFlag"); }
    void SetRefreshFlag() { LogAction("SetRefreshFlag"); }
};
