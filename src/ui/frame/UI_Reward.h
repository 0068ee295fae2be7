#pragma once

#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

#include <functional>
#include <utility>

// The reward pop-up. For now only what its callers need.
class UI_Reward : public UISingleton<UI_Reward> {
    ENGINE_COMPONENT(UI_Reward, engine::Component)

public:
    // Shows one reward; onClose runs when the pop-up closes.
    void ShowReward(TCommItemData reward, std::function<void()> onClose) {
        mReward = std::move(reward);
        mCloseEvt = std::move(onClose);
        Show(true);
    }
    // Runs the close callback once (when set), then closes the pop-up.
    void CloseUIReward() {
        std::function<void()> evt = std::exchange(mCloseEvt, nullptr);
        if (evt) evt();
        CloseAndDestroy();
    }

    TCommItemData mReward;
    std::function<void()> mCloseEvt;
};
