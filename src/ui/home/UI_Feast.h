#pragma once

#include "ui/frame/UISingleton.h"

#include <cstdint>

// The feast screen, where the daily action-point meals are eaten. For now only what its callers need.
class UI_Feast : public UISingleton<UI_Feast> {
    ENGINE_COMPONENT(UI_Feast, engine::Component)

public:
    // Whether a feast is available now, kept for the screen's opening.
    inline static bool mIsAvailable = false;
    static void SetState(bool isAvailable) { mIsAvailable = isAvailable; }

    // Result 0: the feast is available.
    void OnSendCheckTimeProtocolResult(std::uint8_t res) {
        mIsAvailable = res == 0;
        LogAction("OnSendCheckTimeProtocolResult");
    }
    // Result 1: refused; 0: the meal with that value.
    void OnSendEatProtocolResult(std::uint8_t res, std::uint8_t val) {
        mEatResult = res;
        mEatValue = val;
        LogAction("OnSendEatProtocolResult");
    }
    std::uint8_t mEatResult = 0;
    std::uint8_t mEatValue = 0;
};
