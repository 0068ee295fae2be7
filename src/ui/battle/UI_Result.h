#pragma once

#include "data/TCommItemData.h"
#include "ui/frame/UISingleton.h"

#include <functional>
#include <utility>
#include <vector>

// The battle result screen. For now only what its callers need.
class UI_Result : public UISingleton<UI_Result> {
    ENGINE_COMPONENT(UI_Result, engine::Component)

public:
    // Runs when the screen is closed through CloseUI.
    std::function<void()> mCloseEvt;

    // Shows a list of rewards gathered elsewhere (a claim-all); closeEvt runs when it closes.
    void ShowRewardList(std::vector<TCommItemData> rewards, std::function<void()> closeEvt) {
        mRewardList = std::move(rewards);
        mCloseEvt = std::move(closeEvt);
        Show(true);
    }
    std::vector<TCommItemData> mRewardList;

    // Runs the close callback once (when set), then closes the screen.
    void CloseUI() {
        std::function<void()> evt = std::exchange(mCloseEvt, nullptr);
        if (evt) evt();
        CloseAndDestroy();
    }
};
