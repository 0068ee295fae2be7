/*
 * Draws the rewards held in one static input and lets a single scale tween drive the pop-up.
 * Played forward, the tween ends in OpenEnd, which enables OK and starts the effect; played in
 * reverse, it ends in CloseEnd, which hides the pop-up and runs the callback. Without a tween, the
 * end step runs at once. The rewards must be set before Show(true), since OnShow reads them.
 */
#include "ui/frame/UI_Reward.h"

#include "app/GConst.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/TweenComponents.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_Explore.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <utility>
#include <vector>

namespace {

// Local x of the first item when a second one is shown; alone, it sits at 0.
constexpr float kTwoRewardsFirstX = -110.0f;

void SetLocalX(engine::SceneObject* obj, float x) {
    if (!obj) return;
    engine::Vec3 p = obj->transform().localPosition();
    p.x = x;
    obj->transform().setLocalPosition(p);
}

}  // namespace

// Created on first use, so the static setters work before the screen exists. The reset hook is
// added once with it and assigns empty values in place, so the returned reference stays valid.
UI_Reward::TRewardInput& UI_Reward::Rewards() {
    static TRewardInput input = [] {
        engine::addResetHook([] { Rewards() = TRewardInput(); });
        return TRewardInput();
    }();
    return input;
}

void UI_Reward::SetReward1(std::uint8_t rewardKind, std::uint8_t rewardRarity, std::int32_t rewardPra1,
                           std::int32_t rewardPra2) {
    Rewards().reward1 = TCommItemData{rewardKind, rewardRarity, {rewardPra1, rewardPra2}};
}

void UI_Reward::SetReward2(std::uint8_t rewardKind, std::uint8_t rewardRarity, std::int32_t rewardPra1,
                           std::int32_t rewardPra2) {
    Rewards().reward2 = TCommItemData{rewardKind, rewardRarity, {rewardPra1, rewardPra2}};
}

void UI_Reward::OnLoadComplete() {
    engine::SceneObject* root = LayoutRoot();
    if (!root) return;
    mTweenScale = root->getComponent<engine::TweenScale>();
    mRewardObj1 = FindInLayout("G_Item");
    mRewardObj2 = FindInLayout("G_Item2");
    if (engine::SceneObject* second = mRewardObj2.get()) second->setActive(false);
    engine::SceneObject* ok = FindInLayout("B_Ok");
    if (ok) mCollider = ok->getComponent<engine::BoxCollider>();
    mEffObj = FindInLayout("EF00007");
    if (engine::SceneObject* eff = mEffObj.get()) eff->setActive(false);
    AddBtnEvent(ok, "BtnOkClick", 0);
}

void UI_Reward::OnShow(bool isShow) {
    if (!isShow) return;
    const TRewardInput& in = Rewards();
    GFunction::SetReward(mRewardObj1.get(), in.reward1, true, false, false, false, false);
    engine::SceneObject* second = mRewardObj2.get();
    if (in.reward2.itemKind != 0) {
        GFunction::SetReward(second, in.reward2, true, false, false, false, false);
        if (second) second->setActive(true);
        SetLocalX(mRewardObj1.get(), kTwoRewardsFirstX);
    } else {
        if (second) second->setActive(false);
        // Undoes the shift to -110 that an earlier showing with two rewards may have left.
        SetLocalX(mRewardObj1.get(), 0.0f);
    }
    if (engine::SceneObject* eff = mEffObj.get()) eff->setActive(false);

    // OK stays off until OpenEnd, so it cannot be pressed while the pop-up is still growing.
    SetOkEnabled(false);
    if (engine::TweenScale* tween = mTweenScale.get()) {
        tween->method = engine::UITweener::Method::BounceIn;
        const engine::Ref<UI_Reward> self(this);
        // Set on every showing, because closing puts its own handler on the same tween; with that
        // one left in place, the opening would end in CloseEnd.
        tween->setOnFinished([self] {
            if (self) self->OpenEnd();
        });
        tween->playForward();
    } else {
        OpenEnd();
    }
    AudioSys::Inst()->PlaySound(GConst::SE_REWARDBOX_OPEN);
}

void UI_Reward::OpenEnd() {
    SetOkEnabled(true);
    if (engine::SceneObject* eff = mEffObj.get()) eff->setActive(true);
    const TRewardInput& in = Rewards();
    // The list has two entries even for a single reward; the second then has kind 0.
    GFunction::CheckLuckyBagHint(std::vector<TCommItemData>{in.reward1, in.reward2});
}

void UI_Reward::BtnOkClick() {
    // With a tween, the closing has only started when the explore screen is updated; the reward
    // callback comes later, from CloseEnd.
    CloseUIReward();
    if (UI_Explore::ExistAndVisible()) UI_Explore::Inst()->UpdateUI();
}

void UI_Reward::CloseUIReward() {
    if (engine::SceneObject* eff = mEffObj.get()) eff->setActive(false);
    SetOkEnabled(false);
    engine::TweenScale* tween = mTweenScale.get();
    if (!tween) {
        CloseEnd();
        return;
    }
    tween->method = engine::UITweener::Method::EaseOut;
    const engine::Ref<UI_Reward> self(this);
    // Replaces the opening's handler, so a close during the opening ends in CloseEnd and not in
    // OpenEnd.
    tween->setOnFinished([self] {
        if (self) self->CloseEnd();
    });
    tween->playReverse();
}

void UI_Reward::CloseEnd() {
    UI_NoviceTeaching::CheckNovice(205, 526);
    // The pop-up is put away before the callback runs, so a callback that announces the next reward (a chain of
    // missions) shows it rather than having it hidden or its second reward dropped right after.
    std::function<void()> callBack = std::exchange(Rewards().callBack, nullptr);
    // ShowReward sets only the first reward, so a kind left here would bring the old second reward
    // back.
    Rewards().reward2.itemKind = 0;
    Show(false);
    if (callBack) callBack();
}

void UI_Reward::SetOkEnabled(bool on) {
    if (engine::BoxCollider* collider = mCollider.get()) collider->setEnabled(on);
}

ENGINE_METHODS(UI_Reward, BtnOkClick)
