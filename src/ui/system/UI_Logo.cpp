#include "ui/system/UI_Logo.h"

#include <utility>

void UI_Logo::OpenUI(std::function<void()> endAction) {
    mEndAction = std::move(endAction);
    mIsPlaying = true;
    Show();
}

void UI_Logo::FinishVideo() {
    if (!mIsPlaying) return;
    mIsPlaying = false;
    // Taken first, so that it runs once even when it finishes the video itself.
    std::function<void()> action = std::exchange(mEndAction, nullptr);
    if (action) action();
    CloseAndDestroy();
}

void UI_Logo::update() {
    if (mIsPlaying) FinishVideo();
}
