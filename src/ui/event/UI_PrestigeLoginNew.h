#pragma once

#include "data/GPageStates.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/event/UI_PrestigeClimb.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <vector>

// The prestige step of the login window chain: the login streak, the points gained since the last state, the bar
// climbing through every rank gained, and the login rewards of the player's rank. Its OK goes on along the chain,
// through the rank-up window when the rank has risen.
class UI_PrestigeLoginNew : public UISingleton<UI_PrestigeLoginNew> {
    ENGINE_COMPONENT(UI_PrestigeLoginNew, engine::Component)

public:
    static constexpr float TWEEN_TIME = UI_PrestigeClimb::TWEEN_TIME;

    // The login streak and the rank and points before this login's update; the window is due from here on.
    static void SetPrestigeLogin(std::int32_t day, std::uint8_t oldRank, std::uint32_t oldPoint) {
        GPrestigeLogin::SetPrestigeLogin(day, oldRank, oldPoint);
    }
    static bool IsNeedOpen() { return GPrestigeLogin::IsNeedOpen(); }
    static void ResetStatics();

    void ClickedOk(engine::SceneObject* = nullptr);

    // For tests.
    bool IsTween() const { return mIsTween; }
    const std::vector<engine::Ref<engine::SceneObject>>& RewardObjList() const { return mRewardObjList; }

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;
    void update() override;
    void onDestroy() override;

private:
    void InitUI();
    void DrawBar(float fill, std::uint32_t count, std::uint8_t rank);
    void SetBadge(std::uint8_t rank);

    engine::Ref<engine::Sprite> mRankSprite, mExpBar;
    engine::Ref<engine::Label> mExpLabel, mContinueLabel, mTitleLabel;
    engine::Ref<engine::SceneObject> mRankUpObj, mRewardObj;
    std::vector<engine::Ref<engine::SceneObject>> mRewardObjList;
    UI_PrestigeClimb mClimb;
    bool mIsTween = false;
};
