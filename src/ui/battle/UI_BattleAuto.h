#pragma once

#include "ui/frame/UISingleton.h"

// The auto-battle settings pop-up. For now only what its callers need.
class UI_BattleAuto : public UISingleton<UI_BattleAuto> {
    ENGINE_COMPONENT(UI_BattleAuto, engine::Component)

public:
    // isSet: keep the settings made; nothing is set yet.
    void CloseUI(bool isSet) {
        (void)isSet;
        CloseAndDestroy();
    }
    // The class teams were stored: the settings close.
    void RecieveClassAi() {
        LogAction("RecieveClassAi");
        CloseUI(true);
    }
};
