#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The level present screen. For now only what its callers need; the screen fills it in later.
class UI_LvPresent : public UISingleton<UI_LvPresent> {
    ENGINE_COMPONENT(UI_LvPresent, engine::Component)

public:
    // A present's claim was answered.
    void ReceiveGetReward(bool isSuccess) {
        engine::logf(engine::LogLevel::Info, "UI_LvPresent", "ReceiveGetReward {}", isSuccess);
    }
    // A level present was bought.
    void ReveiveBuy() { LogAction("ReveiveBuy"); }
    // Opens the window on its first series with a claimable level.
    static void OpenLvPresent() { engine::log(engine::LogLevel::Info, "UI_LvPresent", "OpenLvPresent"); }
};
