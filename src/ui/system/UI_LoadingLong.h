#pragma once

#include "engine/core/Ref.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenComponents.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>

// The long loading screen that covers a battle's loading: a loading tip the player can page through with two
// arrows, and a bar fed by the model preloading. It fades in when opened and is destroyed at the end of its
// fade-out.
class UI_LoadingLong : public UISingleton<UI_LoadingLong> {
    ENGINE_COMPONENT(UI_LoadingLong, engine::Component)

public:
    // True once this file has set its calls in app/ScreenCalls.h (the preload counts its files here).
    static bool ScreenCallsSet();
    // Set from OpenUI(true) until OpenUI(false).
    inline static bool mIsLoading = false;
    // The loads the model preloading queued when it started; written by it while this screen is visible. While
    // above 0 the bar shows 1 - MMS::mNeeded / mNeedNum. A new screen starts at 0.
    inline static int mNeedNum = 0;
    // Back to the values at start.
    static void ResetStatics();

    // Constants of the running-characters animation, which nothing starts.
    static constexpr float ANI_SPEED = 4.0f;
    static constexpr float RUN_TIME = 3.0f;

    // true: marks loading and shows the screen; false: clears the mark and fades the screen out.
    static void OpenUI(bool isShow);

    // The number of entries of the loading-tip table.
    static int TipNum();
    // A tip key from 1 to TipNum, drawn with the engine's generator: a tip is presentation, and the long screen is
    // up while a battle loads, so drawing it from the rules' generator would shift the battle's rolls.
    static std::uint16_t GetRandomTipKey();
    // The tip's text; empty when the table lacks the key.
    static std::u16string GetTipStr(std::uint16_t key);

    void OpenUITween();
    void CloseUITween();
    void OnOpenUI() {}
    void OnCloseUI();
    // The previous and the next tip, wrapping between the first and the last key.
    void B_Left();
    void B_Right();

    std::uint16_t mCurTipKey = 0;

    // The bar's x-scale now; 0 without a layout.
    float BarScale() const;

protected:
    void Init() override;
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;

private:
    void ShowTip(std::uint16_t key);

    engine::Ref<engine::Label> mTipLabel;
    engine::Ref<engine::SceneObject> mBarTransform;
    engine::Ref<engine::TweenAlpha> mTweenAlpha;
    engine::Ref<engine::SceneObject> mModelParent;
};

// Whatever includes this screen links the file that sets its calls, and so gets them set.
inline const bool kUI_LoadingLongScreenCallsLinked = UI_LoadingLong::ScreenCallsSet();
