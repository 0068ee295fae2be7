#pragma once

#include <string>
#include <string_view>
#include <vector>

// The short loading indicator. For now it keeps what it was asked to show; the screen itself draws from it.
class QuickLoadingEff {
public:
    QuickLoadingEff() = delete;

    // Shows the indicator with the text, or only changes the text when it is shown already.
    static void LoadingStart(std::u16string_view showStr);
    // The progress shown, 0 to 1.
    static void SetProgress(float progressVal);
    static void LoadingEnd();

    inline static bool mIsShow = false;
    inline static std::u16string mShowStr;
    inline static float mProgress = 0.0f;
    // Every progress value set since the indicator was last started.
    inline static std::vector<float> mProgressLog;

    static void Reset();
};
