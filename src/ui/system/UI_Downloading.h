#pragma once

#include <string>

// The download screen.
class UI_Downloading {
public:
    // One step of the data-loading bar for each table file.
    static constexpr float kLoadStep = 1.0f / 107.0f;

    // Shown under the progress text in debug builds while not empty.
    inline static std::u16string mDebugStr;
    // The data-loading bar, 0 to 1. Kept with the class rather than the screen object, because the table loaders
    // step it before and while the screen exists.
    inline static float mLoadProgress = 0.0f;

    // One table file loaded: the bar moves by one step until it is full.
    static void GoNext() {
        if (mLoadProgress >= 1.0f) return;
        mLoadProgress += kLoadStep;
        if (mLoadProgress > 1.0f) mLoadProgress = 1.0f;
    }
};
