#pragma once

#include "ui/frame/UISingleton.h"

// The small character information pop-up. For now only what its callers need; the screen fills it in later.
class UI_CharacterInfomationMini : public UISingleton<UI_CharacterInfomationMini> {
    ENGINE_COMPONENT(UI_CharacterInfomationMini, engine::Component)
};
