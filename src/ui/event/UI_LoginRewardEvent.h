#pragma once

#include "ui/frame/UISingleton.h"

// The event login reward screen. For now only what its callers need.
class UI_LoginRewardEvent : public UISingleton<UI_LoginRewardEvent> {
    ENGINE_COMPONENT(UI_LoginRewardEvent, engine::Component)

public:
    // Closes the screen, then goes on with the login reward chain.
    void ClickedOk(engine::SceneObject*);
};
