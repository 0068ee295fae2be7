/*
 * Fades a loading screen in and out, pages through the tips on it and scales its bar by the share
 * of loads done. OpenUI starts both directions: showing leads to OnShow, which empties the bar,
 * starts the fade-in and picks a tip, while closing plays the same tween in reverse and destroys
 * the screen when it ends. Two calls set in ScreenCalls let other code reach the screen: one sets
 * mNeedNum, the total that update compares with MMS::mNeeded, and the other closes the screen.
 */
#include "ui/system/UI_LoadingLong.h"

#include "app/SceneObjectUtil.h"
#include "app/ScreenCalls.h"
#include "app/StageCalls.h"
#include "data/GData.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenComponents.h"
#include "res/MMS.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/kit/StaticsReset.h"

// Back to the values at start: tests start each engine anew.
namespace UI_LoadingLong_cpp {
const StaticsReset kStaticsReset(&UI_LoadingLong::ResetStatics);
}

void UI_LoadingLong::ResetStatics() {
    mIsLoading = false;
    mNeedNum = 0;
}

namespace UI_LoadingLong_ScreenCalls {

// The preload counts its files on this screen, and hides it when it fails.
[[maybe_unused]] const bool kScreenCallsSet = (
    ScreenCalls::sSetLoadingLongNeed =
        [](std::int32_t needed) {
            // A count that arrives while the screen is not visible is dropped, and mNeedNum keeps
            // its value.
            if (UI_LoadingLong::ExistAndVisible()) UI_LoadingLong::mNeedNum = needed;
        },
    ScreenCalls::sHideLoadingLong =
        [] {
            if (UI_LoadingLong::IsExist()) UI_LoadingLong::OpenUI(false);
        },
    true);

}  // namespace UI_LoadingLong_ScreenCalls

bool UI_LoadingLong::ScreenCallsSet() { return UI_LoadingLong_ScreenCalls::kScreenCallsSet; }

void UI_LoadingLong::OpenUI(bool isShow) {
    UI_LoadingLong* ui = Inst();
    mIsLoading = isShow;
    if (isShow) {
        ui->Show(true);
    } else {
        ui->CloseUITween();
    }
}

int UI_LoadingLong::TipNum() { return static_cast<int>(GData::mTipStrDic.size()); }

std::uint16_t UI_LoadingLong::GetRandomTipKey() {
    // The upper bound is exclusive, hence the + 1: with 5 tips the call is next(1, 6), which gives
    // 1 to 5.
    return static_cast<std::uint16_t>(engine::random().next(1, TipNum() + 1));
}

std::u16string UI_LoadingLong::GetTipStr(std::uint16_t key) {
    const auto it = GData::mTipStrDic.find(key);
    return it == GData::mTipStrDic.end() ? std::u16string() : it->second.textStr.str();
}

void UI_LoadingLong::Init() {
    UISingleton::Init();
    // mNeedNum is static and outlives a screen, so a total left by the last one would move the new
    // bar before its own loads are counted.
    mNeedNum = 0;
}

void UI_LoadingLong::OnLoadComplete() {
    mTipLabel = FindInLayout<engine::Label>("TipGrp/TipLabel");
    mBarTransform = FindInLayout("BarSprite");
    if (engine::SceneObject* root = LayoutRoot()) mTweenAlpha = root->getComponent<engine::TweenAlpha>();
    mModelParent = FindInLayout("ModelGrp");
    AddBtnEvent(FindInLayout("B_LeftArrow"), "B_Left", 0);
    AddBtnEvent(FindInLayout("B_RightArrow"), "B_Right", 0);
}

void UI_LoadingLong::OnShow(bool isShow) {
    if (isShow) {
        if (engine::SceneObject* bar = mBarTransform.get()) {
            engine::Vec3 s = bar->transform().localScale();
            s.x = 0.0f;
            bar->transform().setLocalScale(s);
        }
        OpenUITween();
        ShowTip(GetRandomTipKey());
        if (StageCalls::IsNowStageRound()) StageCalls::SetUIPhase();
    }
    // Runs on hiding as well as on showing, so the short indicator does not stay up beside or
    // after this screen.
    if (QuickLoadingEff::NowIsLoading()) QuickLoadingEff::LoadingEnd();
}

void UI_LoadingLong::OpenUITween() {
    engine::TweenAlpha* tween = mTweenAlpha.get();
    if (!tween) return;
    const engine::Ref<UI_LoadingLong> self(this);
    tween->setOnFinished([self] {
        if (UI_LoadingLong* s = self.get()) s->OnOpenUI();
    });
    tween->playForward();
}

void UI_LoadingLong::CloseUITween() {
    engine::TweenAlpha* tween = mTweenAlpha.get();
    // Without a tween or a loaded layout there is no fade whose end could call OnCloseUI, so the
    // screen closes at once.
    if (!tween || !IsLoaded()) {
        OnCloseUI();
        return;
    }
    const engine::Ref<UI_LoadingLong> self(this);
    tween->setOnFinished([self] {
        if (UI_LoadingLong* s = self.get()) s->OnCloseUI();
    });
    tween->playReverse();
}

void UI_LoadingLong::OnCloseUI() { CloseAndDestroy(); }

void UI_LoadingLong::ShowTip(std::uint16_t key) {
    mCurTipKey = key;
    if (engine::Label* label = mTipLabel.get()) label->setText(GetTipStr(key));
}

void UI_LoadingLong::B_Left() {
    const int num = TipNum();
    // With 5 tips, 4 becomes 3 and 1 becomes 5. A key of 0 or one past the table also goes to the
    // last tip.
    ShowTip(static_cast<std::uint16_t>(mCurTipKey <= 1 || mCurTipKey > num ? num : mCurTipKey - 1));
}

void UI_LoadingLong::B_Right() {
    const int num = TipNum();
    // With 5 tips, 5 becomes 1. An empty table gives key 0, for which GetTipStr finds no entry and
    // returns an empty text.
    ShowTip(static_cast<std::uint16_t>(mCurTipKey >= num ? (num > 0 ? 1 : 0) : mCurTipKey + 1));
}

float UI_LoadingLong::BarScale() const {
    const engine::SceneObject* bar = mBarTransform.get();
    return bar ? bar->transform().localScale().x : 0.0f;
}

void UI_LoadingLong::update() {
    engine::SceneObject* bar = mBarTransform.get();
    if (!bar || mNeedNum <= 0) return;
    engine::Vec3 s = bar->transform().localScale();
    // With 40 loads queued and 10 still needed, the scale is 1 - 10 / 40 = 0.75.
    s.x = 1.0f - static_cast<float>(MMS::mNeeded) / static_cast<float>(mNeedNum);
    bar->transform().setLocalScale(s);
}

// AddBtnEvent names these methods by string, so a renamed handler has to change here and in
// OnLoadComplete.
ENGINE_METHODS(UI_LoadingLong, B_Left, B_Right)
