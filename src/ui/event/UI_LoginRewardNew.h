#pragma once

#include "ui/frame/UISingleton.h"

// The daily login reward screen. For now only what its callers need.
class UI_LoginRewardNew : public UISingleton<UI_LoginRewardNew> {
    ENGINE_COMPONENT(UI_LoginRewardNew, engine::Component)

public:
    // Opens the daily login reward window (mode 1: the reward of the day).
    static void OpenLoginRewardDay(std::int32_t openMode) {
        (void)openMode;
        Inst()->Show(true);
    }
    void RefreshLoginDay() { LogAction("RefreshLoginDay"); }
    void EscBack() {
        LogAction("EscBack");
        CloseAndDestroy();
    }
};
