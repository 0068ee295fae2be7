#pragma once

#include "ui/frame/UISingleton.h"

// The star-up screen. For now only what its callers need.
class UI_CharacterStarUp : public UISingleton<UI_CharacterStarUp> {
    ENGINE_COMPONENT(UI_CharacterStarUp, engine::Component)

public:
    void Value_PlayAni() { LogAction("Value_PlayAni"); }
};
