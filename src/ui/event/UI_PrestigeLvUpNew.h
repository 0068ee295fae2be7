#pragma once

#include "ui/frame/UISingleton.h"

#include <functional>
#include <utility>

// The prestige level-up pop-up. For now only what its callers need.
class UI_PrestigeLvUpNew : public UISingleton<UI_PrestigeLvUpNew> {
    ENGINE_COMPONENT(UI_PrestigeLvUpNew, engine::Component)

public:
    // Runs when the pop-up is confirmed.
    std::function<void()> mEndAction;

    void ClickedOk(engine::SceneObject*) {
        std::function<void()> action = std::exchange(mEndAction, nullptr);
        if (action) action();
        CloseAndDestroy();
    }
};
