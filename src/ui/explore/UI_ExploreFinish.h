#pragma once

#include "data/TCommItemData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>

// The window that announces a stage's clear reward: the reward with its effect, a touch to go on once the effect
// has played, the new character the reward may hold, a fade, and then the way back to the stage flow (or to the
// endless tower after one of its floors).
class UI_ExploreFinish : public UISingleton<UI_ExploreFinish> {
    ENGINE_COMPONENT(UI_ExploreFinish, engine::Component)

public:
    static constexpr float kDefaultEffTime = 5.0f;
    static constexpr std::int32_t kMusic = 23;

    // What the close leads to: 0 the stage flow, 1 the endless tower. Every close puts it back to 0.
    inline static std::uint8_t mOnCloseMode = 0;
    static void OpenExploreFinish(const TCommItemData& itemReward);
    // The window may be closed: its effect has played.
    bool IsCanClose() const { return mIsCanClose; }
    // The continue step of a stage round.
    void ClickNextStep();
    void BtnCloseClick(engine::SceneObject* = nullptr);

    TCommItemData mItemReward;
    float mEffTime = kDefaultEffTime;
    // How often the window was opened, for the flows that watch it.
    inline static int mOpenCount = 0;
    inline static TCommItemData mLastReward;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void NextStep();
    void OnClose();
    void OnCloseEnd();
    FrameTask EnableCloseLater();

    engine::Ref<engine::SceneObject> mItemObj, mEffObj, mTouchObj, mTouchHint;
    engine::Ref<engine::UITweener> mTouchTweenScale, mTouchTweenColor, mUITweenAlpha, mNameTween;
    bool mIsCanClose = false;
    bool mEffStarted = false;
};
