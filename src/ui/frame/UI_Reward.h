#pragma once

#include "data/TCommItemData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <functional>

// The pop-up that announces one or two rewards just received: they pop in with a bouncing scale, an effect plays,
// and OK (or the back key) shrinks the pop-up away and then runs the caller's callback once. Callers set the
// rewards and the callback first (they are static, so they can be set before the screen exists), then show it.
// The screen stays loaded after its first use and is only shown and hidden.
class UI_Reward : public UISingleton<UI_Reward> {
    ENGINE_COMPONENT(UI_Reward, engine::Component)

public:
    static void SetReward1(const TCommItemData& reward) { Rewards().reward1.Copy(reward); }
    static void SetReward1(std::uint8_t rewardKind, std::uint8_t rewardRarity, std::int32_t rewardPra1,
                           std::int32_t rewardPra2);
    // A kind of 0 means no second reward.
    static void SetReward2(const TCommItemData& reward) { Rewards().reward2.Copy(reward); }
    static void SetReward2(std::uint8_t rewardKind, std::uint8_t rewardRarity, std::int32_t rewardPra1,
                           std::int32_t rewardPra2);
    // Replaces an earlier callback.
    static void SetCallBack(std::function<void()> callBack) { Rewards().callBack = std::move(callBack); }

    // One reward with its callback, shown at once.
    void ShowReward(const TCommItemData& reward, std::function<void()> onClose) {
        SetReward1(reward);
        SetCallBack(std::move(onClose));
        Show(true);
    }

    // Starts the closing (the back key's way out, also during the opening).
    void CloseUIReward();
    // The OK button.
    void BtnOkClick();

    static const TCommItemData& mReward1() { return Rewards().reward1; }
    static const TCommItemData& mReward2() { return Rewards().reward2; }
    static bool HasCallBack() { return static_cast<bool>(Rewards().callBack); }

    engine::Ref<engine::TweenScale> mTweenScale;
    engine::Ref<engine::SceneObject> mRewardObj1;
    engine::Ref<engine::SceneObject> mRewardObj2;
    engine::Ref<engine::BoxCollider> mCollider;
    engine::Ref<engine::SceneObject> mEffObj;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    struct TRewardInput {
        TCommItemData reward1;
        TCommItemData reward2;
        std::function<void()> callBack;
    };
    static TRewardInput& Rewards();

    void OpenEnd();
    void CloseEnd();
    void SetOkEnabled(bool on);
};
