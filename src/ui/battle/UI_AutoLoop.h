#pragma once

#include "ui/frame/UISingleton.h"

#include <functional>

// The repeat-round screen of the stage rounds. For now only what the battle screen needs.
class UI_AutoLoop : public UISingleton<UI_AutoLoop> {
    ENGINE_COMPONENT(UI_AutoLoop, engine::Component)

public:
    // Closes the repeat-round screen.
    void CloseUI();

    // ---- from the battle and finish screens (ui/battle/UI_AutoLoop_Info.cpp) ----
    // Opens the repeat information of the running stage round; the repeat screen is built later.
    static void OpenInfoUI();

    // ---- what the pre-battle team setting calls (ui/battle/UI_AutoLoop_StubsSetting.cpp) ----
    // The repeat-round settings.
    static void OpenSettingUI();
    // The confirmation before a repeat series starts; yes or no runs after it closes.
    static void OpenCheckUI(std::function<void()> yes, std::function<void()> no);
};
