/*
 * Runs a small loading indicator whose panel fades by a tween and whose bar grows a little each
 * frame. OpenUI stores the text and target before it shows the indicator, and OnShow then copies
 * them into the widgets and starts the fade-in. Closing plays the tween in reverse and hides the
 * indicator at its end. Both directions share one tween, so mOnCloseEvt remembers the closing
 * handler and lets a new opening take it back.
 */
#include "ui/system/UI_LoadingShort.h"

#include "app/StageCalls.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "ui/kit/StaticsReset.h"

#include <utility>

// Back to the values at start: tests start each engine anew.
namespace UI_LoadingShort_cpp {
const StaticsReset kStaticsReset(&UI_LoadingShort::ResetStatics);
}

void UI_LoadingShort::ResetStatics() { mIsLoading = false; }

void UI_LoadingShort::OpenUI(bool isShow, std::u16string showStr) {
    if (isShow) {
        mIsLoading = true;
        mProgress = 0.0f;
        mText = std::move(showStr);
        Show(true);
        return;
    }
    mIsLoading = false;
    // The tween is found in OnLoadComplete, so before the layout has loaded there is nothing to
    // fade and the indicator is just hidden.
    if (mTweenAlpha) {
        CloseUITween();
    } else {
        Show(false);
    }
}

void UI_LoadingShort::SetText(std::u16string showStr) {
    // Kept also before the layout has loaded, so the text asked for last is the one that shows.
    mText = std::move(showStr);
    if (engine::Label* label = mLblText.get()) label->setText(mText);
}

void UI_LoadingShort::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    if (!root) return;
    mPanel = root->getComponent<engine::Panel>();
    mTweenAlpha = root->getComponent<engine::TweenAlpha>();
    mImgBar = FindInLayout<engine::Sprite>("S_Bar");
    mLblText = FindInLayout<engine::Label>("L_Text");
    if (engine::Sprite* bar = mImgBar.get()) bar->setFillAmount(0.0f);
}

void UI_LoadingShort::OnShow(bool isShow) {
    if (!isShow) return;
    if (engine::Sprite* bar = mImgBar.get()) bar->setFillAmount(0.0f);
    // The label may not have existed when OpenUI or SetText stored the text, so it is filled in
    // here.
    if (engine::Label* label = mLblText.get()) label->setText(mText);
    OpenUITween();
    if (StageCalls::IsNowStageRound()) StageCalls::SetUIPhase();
}

void UI_LoadingShort::OpenUITween() {
    // Comes before the opening handler is set: a fade-out still under way would otherwise end in
    // OnCloseUI and hide the indicator that was just opened.
    StopCloseTween();
    engine::TweenAlpha* tween = mTweenAlpha.get();
    if (!tween) {
        OnOpenUI();
        return;
    }
    const engine::Ref<UI_LoadingShort> self(this);
    tween->setOnFinished([self] {
        if (UI_LoadingShort* s = self.get()) s->OnOpenUI();
    });
    tween->playForward();
}

void UI_LoadingShort::StopCloseTween() {
    engine::TweenAlpha* tween = mTweenAlpha.get();
    if (!tween || mOnCloseEvt == 0) return;
    // The tween is rewound only if the closing handler is still attached, so an id that is out of
    // date leaves the tween as it is.
    if (tween->onFinished.contains(mOnCloseEvt)) {
        tween->onFinished.remove(mOnCloseEvt);
        tween->resetToBeginning();
    }
    mOnCloseEvt = 0;
}

void UI_LoadingShort::CloseUITween() {
    engine::TweenAlpha* tween = mTweenAlpha.get();
    if (!tween) {
        OnCloseUI();
        return;
    }
    const engine::Ref<UI_LoadingShort> self(this);
    mOnCloseEvt = tween->setOnFinished([self] {
        if (UI_LoadingShort* s = self.get()) s->OnCloseUI();
    });
    tween->playReverse();
}

void UI_LoadingShort::OnOpenUI() {
    if (engine::Panel* panel = mPanel.get()) panel->setAlpha(1.0f);
}

void UI_LoadingShort::OnCloseUI() {
    // The fade-out is over, so the next opening has no handler to take back.
    mOnCloseEvt = 0;
    if (engine::Panel* panel = mPanel.get()) panel->setAlpha(0.0f);
    Show(false);
}

float UI_LoadingShort::BarFill() const {
    const engine::Sprite* bar = mImgBar.get();
    return bar ? bar->fillAmount() : 0.0f;
}

void UI_LoadingShort::update() {
    engine::Sprite* bar = mImgBar.get();
    if (!bar || mProgress <= 0.0f) return;
    const float fill = bar->fillAmount();
    // Steps are added whole, so the fill can pass 1. With a target of 1, a fill just below it goes
    // slightly over and is set back to 1 in the next frame.
    if (fill > 1.0f) {
        bar->setFillAmount(1.0f);
    } else if (fill < mProgress) {
        // From an empty bar, a target of 0.5 takes about 100 frames at 0.005 a frame.
        bar->setFillAmount(fill + BAR_STEP);
    }
}

void UI_LoadingShort::onDestroy() {
    // The mark is static, so it would still say loading after the indicator is gone.
    mIsLoading = false;
    UISingleton::onDestroy();
}
