#pragma once

#include "ui/frame/UISingleton.h"

#include <functional>

// The logo screen, which plays the intro video. There is no video player yet, so the video fails to play: the
// screen ends on its first frame after opening.
class UI_Logo : public UISingleton<UI_Logo> {
    ENGINE_COMPONENT(UI_Logo, engine::Component)

public:
    // Keeps endAction and shows the screen; when the video ends, endAction runs once and the screen closes.
    void OpenUI(std::function<void()> endAction);
    // The video has ended (also a test hook): runs the end action once, then closes and destroys the screen.
    void FinishVideo();

protected:
    void update() override;

private:
    std::function<void()> mEndAction;
    bool mIsPlaying = false;
};
