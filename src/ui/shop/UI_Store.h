#pragma once

#include "ui/frame/UISingleton.h"

#include <string>

// The store screen. For now only what its callers need.
class UI_Store : public UISingleton<UI_Store> {
    ENGINE_COMPONENT(UI_Store, engine::Component)

public:
    // The title of the store page that shows.
    std::u16string mTitleStr;
    std::u16string GetTitleStr() const { return mTitleStr; }
    // Slides the store's own back button in (true) or out after `delay` seconds.
    void TweenBackBtn(bool isIn, float delay) {
        (void)isIn;
        (void)delay;
        LogAction("TweenBackBtn");
    }
};
