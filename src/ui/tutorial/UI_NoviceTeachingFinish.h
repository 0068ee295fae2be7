#pragma once

#include "ui/frame/UISingleton.h"

#include <functional>

// The tutorial's closing screen. For now only what its callers need.
class UI_NoviceTeachingFinish : public UISingleton<UI_NoviceTeachingFinish> {
    ENGINE_COMPONENT(UI_NoviceTeachingFinish, engine::Component)

public:
    // Coming back from the store's web page opened on this screen.
    inline static bool mIsAppWebBack = false;

    // Closes the screen if it exists, then runs okEvt.
    static void CloseNoviceTeachingFinish(std::function<void()> okEvt) {
        CloseAndDestroy();
        if (okEvt) okEvt();
    }
};
