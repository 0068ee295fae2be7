#pragma once

#include "ui/frame/UISingleton.h"

// The event entrance screen. For now only what its callers need; the screen fills it in later.
class UI_EventEntrance : public UISingleton<UI_EventEntrance> {
    ENGINE_COMPONENT(UI_EventEntrance, engine::Component)

public:
    void RefreshList() { LogAction("RefreshList"); }
};
