#pragma once

#include "ui/frame/UISingleton.h"

// The character collection screen. For now only what its callers need.
class UI_CharacterCollect : public UISingleton<UI_CharacterCollect> {
    ENGINE_COMPONENT(UI_CharacterCollect, engine::Component)

public:
    // Forgets the remembered list position, so that the collection opens at its start. Nothing is remembered yet.
    static void ResetState() {}
};
