#pragma once

#include "ui/frame/UISingleton.h"

// The maker (crafting) screen. For now only what its callers need.
class UI_Maker : public UISingleton<UI_Maker> {
    ENGINE_COMPONENT(UI_Maker, engine::Component)

public:
    // Shows what was made.
    void Value_PlayAni() { LogAction("Value_PlayAni"); }
    // Back to the maker's list.
    void Value_Reset() { LogAction("Value_Reset"); }
};
