#pragma once

#include "ui/frame/UISingleton.h"

// The repeat-round screen of the stage rounds. For now only what the battle screen needs.
class UI_AutoLoop : public UISingleton<UI_AutoLoop> {
    ENGINE_COMPONENT(UI_AutoLoop, engine::Component)

public:
    // Closes the repeat-round screen.
    void CloseUI();

    // ---- from the battle finish screen (ui/battle/UI_AutoLoop_StubsEntry.cpp) ----
    // Opens the repeat information of the running stage round; the repeat screen is built later.
    static void OpenInfoUI();
};
