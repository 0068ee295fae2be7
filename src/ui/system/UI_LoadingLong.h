#pragma once

#include "app/ComponentSingleton.h"

#include <vector>

// The long loading screen. For now it keeps what it was asked to show and the bar it would draw; its screen fills
// it in later.
class UI_LoadingLong : public ComponentSingleton<UI_LoadingLong> {
    ENGINE_COMPONENT(UI_LoadingLong, engine::Component)

public:
    // The loads the bar measures; while above 0 the bar follows 1 - MMS::mNeeded / mNeedNum every frame.
    inline static int mNeedNum = 0;

    // true: marks loading in progress and shows the screen; false: clears the mark and closes it.
    static void OpenUI(bool isShow);

    static bool ExistAndVisible() { return IsExist() && Inst()->mIsShow; }
    bool IsShow() const { return mIsShow; }
    bool IsLoading() const { return mIsLoading; }
    // The bar's width, 0 to 1.
    float BarValue() const { return mBarValue; }
    // Every OpenUI call in order, for the screens and tests that follow it.
    const std::vector<bool>& OpenCalls() const { return mOpenCalls; }

    void update() override;

private:
    bool mIsShow = false;
    bool mIsLoading = false;
    float mBarValue = 0.0f;
    std::vector<bool> mOpenCalls;
};
