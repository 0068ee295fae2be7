#pragma once

#include "engine/scene/Component.h"

// A member card box of the battle screen. For now only what the screen's loading needs.
class Com_Battle_CharacterBox : public engine::Component {
    ENGINE_COMPONENT(Com_Battle_CharacterBox, engine::Component)

public:
    // The box's place among the screen's boxes (its member index).
    int BoxIndex = 0;
    // Finds the box's own widgets.
    void SetStart();
    // The box has found its widgets.
    bool mStarted = false;
};
