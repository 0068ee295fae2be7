#pragma once

#include "ui/frame/UISingleton.h"

#include <functional>
#include <utility>

// The battle result screen. For now only what its callers need.
class UI_Result : public UISingleton<UI_Result> {
    ENGINE_COMPONENT(UI_Result, engine::Component)

public:
    // Runs when the screen is closed through CloseUI.
    std::function<void()> mCloseEvt;

    // Runs the close callback once (when set), then closes the screen.
    void CloseUI() {
        std::function<void()> evt = std::exchange(mCloseEvt, nullptr);
        if (evt) evt();
        CloseAndDestroy();
    }
};
