#pragma once

#include "engine/assets/DelegateList.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "ui/kit/UISingleton.h"

#include <string>

// The short loading indicator: a text and a bar that creeps towards a target. Driven only through
// QuickLoadingEff, which opens it, changes its text, sets its target and closes it. It fades in and out; closing
// hides it and keeps it built for the next use, and opening again during a fade-out cancels the fade-out.
class UI_LoadingShort : public UISingleton<UI_LoadingShort> {
    ENGINE_COMPONENT(UI_LoadingShort, engine::Component)

public:
    // How far the bar creeps towards its target in one frame.
    static constexpr float BAR_STEP = 0.005f;

    // The indicator is meant to be up: from an opening until the next closing.
    inline static bool mIsLoading = false;
    // Back to the values at start.
    static void ResetStatics();

    // The text to show.
    std::u16string mText;
    // The target fill of the bar, 0 to 1; the bar never runs ahead of it and never shrinks while shown.
    float mProgress = 0.0f;

    // true: marks it up, target 0, the text, and shows it; false: clears the mark and fades out (hides at once
    // when it has no fade yet).
    void OpenUI(bool isShow, std::u16string showStr);
    // The text shown from now on.
    void SetText(std::u16string showStr);

    void OpenUITween();
    void StopCloseTween();
    void CloseUITween();
    void OnOpenUI();
    void OnCloseUI();

    // The bar's fill now; 0 without a layout.
    float BarFill() const;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    engine::Ref<engine::Panel> mPanel;
    engine::Ref<engine::TweenAlpha> mTweenAlpha;
    engine::Ref<engine::Sprite> mImgBar;
    engine::Ref<engine::Label> mLblText;
    // The close handler while it is the tween's finish handler; 0 otherwise.
    engine::assets::DelegateList::Id mOnCloseEvt = 0;
};
