#pragma once

#include "data/GShowQueues.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <cstdint>
#include <vector>

// The banner that announces finished missions wherever the player is: one title every 3 seconds from a queue,
// the two banners taking turns, the entering one drawn over the leaving one.
class UI_MissionHint : public UISingleton<UI_MissionHint> {
    ENGINE_COMPONENT(UI_MissionHint, engine::Component)

public:
    struct TweenItem {
        engine::Ref<engine::SceneObject> objTrans;
        engine::Ref<engine::TweenPosition> mTP;
        engine::Ref<engine::Label> lblMTitle;
        engine::Ref<engine::Panel> mPanel;
    };
    static constexpr std::int32_t kHintSound = 12;
    static constexpr int kEnteringOrder = 102;
    static constexpr int kLeavingOrder = 101;

    // Queues the mission's title; shows the banner when no title is being shown.
    static void AddMissionHint(std::uint16_t missionID);
    // One step: the shown banner slides out, and the next queued title, if any, slides in on the other banner.
    void ShowMissionHint();

    // For tests.
    int NowShowIdx() const { return mNowShowIdx; }
    const std::array<TweenItem, 2>& Banners() const { return mTweenItemAy; }

    const float SHOW_SEC = 3.0f;
    inline static std::vector<std::uint16_t>& mMissionHintList = GMissionHints::mMissionHintList;
    inline static bool& mIsShowMissionHint = GMissionHints::mIsShowMissionHint;
    static void ResetStatics();

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    int mNowShowIdx = 0;
    std::array<TweenItem, 2> mTweenItemAy;
};
