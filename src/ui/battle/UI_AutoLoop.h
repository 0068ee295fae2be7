#pragma once

#include "ui/frame/UISingleton.h"

// The repeat-round screen of the stage rounds. For now only what the battle screen needs.
class UI_AutoLoop : public UISingleton<UI_AutoLoop> {
    ENGINE_COMPONENT(UI_AutoLoop, engine::Component)

public:
    // Closes the repeat-round screen.
    void CloseUI();
};
