#pragma once

#include <string>

// How far the start-up's load has come, 0 to 1, and in debug builds the name of the file being read. The table
// loaders and the packet buffer sit below the screens, so they report here; the start-up points onStep at the
// screen that shows the bar, which glides towards each new value.
class LoadProgress {
public:
    // One step of the table load for each of its files.
    static constexpr float kLoadStep = 0.009345794f;

    inline static float mNowProgress = 0.0f;
    inline static std::u16string mDebugStr;
    // Called after every step; null until the start-up sets it.
    inline static void (*onStep)() = nullptr;

    // One step of the table load, never past 1, then the hook.
    static void GoNext() {
        Advance();
        if (onStep) onStep();
    }
    // The step alone, for the screen that refreshes itself.
    static void Advance() {
        if (mNowProgress < 1.0f) {
            mNowProgress += kLoadStep;
            // 107 steps summed in floats fall a little short of 1: the step that leaves less than half a step to
            // go is the last one.
            if (mNowProgress > 1.0f - kLoadStep / 2.0f) mNowProgress = 1.0f;
        }
    }
};
