#pragma once

#include "app/ComponentSingleton.h"

// The connecting overlay shown while a socket waits for the server. For now it keeps whether it is shown and
// when its label appears; its screen fills it in later.
class UI_Connect : public ComponentSingleton<UI_Connect> {
    ENGINE_COMPONENT(UI_Connect, engine::Component)

public:
    // Seconds of unscaled time between showing the overlay and showing its label.
    static constexpr double LABEL_DELAY = 1.0;

    // Shows the overlay when it is hidden.
    void OpenUI();
    // Hides it, but only when neither socket waits for the server.
    void CloseUI();
    bool IsShow() const { return mIsShow; }
    // Shown, and its label already visible.
    bool IsRealShow() const;

private:
    bool mIsShow = false;
    double mShowTime = 0.0;
};
