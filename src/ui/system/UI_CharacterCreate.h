#pragma once

#include "ui/frame/UISingleton.h"

// The character creation screen of a new player. For now only what its callers need; the screen fills it in
// later.
class UI_CharacterCreate : public UISingleton<UI_CharacterCreate> {
    ENGINE_COMPONENT(UI_CharacterCreate, engine::Component)
};
