#pragma once

#include "ui/frame/UISingleton.h"

#include <functional>
#include <utility>

// The stamina refill pop-up. For now only what its callers need.
class UI_ApAdd : public UISingleton<UI_ApAdd> {
    ENGINE_COMPONENT(UI_ApAdd, engine::Component)

public:
    // Opens the refill pop-up; useAction runs after a refill, cancelAction when it is closed without one.
    static void openApAdd(std::function<void()> useAction, std::function<void()> cancelAction) {
        UI_ApAdd* box = Inst();
        box->mUseAction = std::move(useAction);
        box->mCancelAction = std::move(cancelAction);
        box->Show(true);
    }
    // Opens the refill pop-up for defence action points; the actions as for openApAdd.
    static void openDefendAdd(std::function<void()> useFunc, std::function<void()> cancelFunc) {
        openApAdd(std::move(useFunc), std::move(cancelFunc));
    }
    std::function<void()> mUseAction;
    std::function<void()> mCancelAction;
    void EscBack() { CloseAndDestroy(); }
    // The crystal button: buys one action-point refill at its store price.
    void UseApCrystal();
    // The close button.
    void ClickClose() { CloseAndDestroy(); }
    void updateWindow() { LogAction("updateWindow"); }
    void showApHasRecoverMsg() { LogAction("showApHasRecoverMsg"); }
    void showApHasMaxMsg() { LogAction("showApHasMaxMsg"); }
    void showRobHasRecoverMsg() { LogAction("showRobHasRecoverMsg"); }
    void showRobHasMaxMsg() { LogAction("showRobHasMaxMsg"); }
    void showCrusadeEnergyHasRecoverMsg() { LogAction("showCrusadeEnergyHasRecoverMsg"); }
    void showCrusadeEnergyHasMaxMsg() { LogAction("showCrusadeEnergyHasMaxMsg"); }
    void showDefendHasRecoverMsg() { LogAction("showDefendHasRecoverMsg"); }
    void showDefendHasMaxMsg() { LogAction("showDefendHasMaxMsg"); }
    void showDefendWaterEmpty() { LogAction("showDefendWaterEmpty"); }
};
