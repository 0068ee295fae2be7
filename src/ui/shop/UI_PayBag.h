#pragma once

#include "data/GData.h"
#include "ui/frame/UISingleton.h"

#include <cstdint>

// The pay bag shop screen. For now only what its callers need; the screen fills it in later.
class UI_PayBag : public UISingleton<UI_PayBag> {
    ENGINE_COMPONENT(UI_PayBag, engine::Component)

public:
    // A daily login reward is on its way: the offers wait for it.
    inline static bool mIsRunLoginReward = false;
    // Shows the offer of that pay bag; the automatic opening has passed one more.
    static void OpenPayBag(std::uint8_t paybagId) {
        ++GData::mPayBagOpenCount;
        Inst()->mPayBagId = paybagId;
        Inst()->Show(true);
    }
    std::uint8_t mPayBagId = 0;
};
