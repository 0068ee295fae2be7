#pragma once

#include "app/FrameTaskManager.h"
#include "data/GVersusPageStates.h"
#include "data/TCommItemData.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/UISingleton.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

// The rewards of a crusade boss just defeated: one closed box per reward, opened one after another with effects by
// the reward's rarity; a touch opens them all at once, the next hands the rewards to the new-character
// presentation, whose end closes the window; its closing runs the way back to the crusade page.
class UI_CrusadeFinish : public UISingleton<UI_CrusadeFinish> {
    ENGINE_COMPONENT(UI_CrusadeFinish, engine::Component)

public:
    static constexpr int kBoxCount = 10;
    static constexpr int kEffectSets = 6;
    static constexpr float kFirstOpen = 1.7f;
    static constexpr float kOpenStep = 0.7f;
    static constexpr float kOpenEffect = 0.3f;
    static constexpr float kLastWait = 1.0f;
    static constexpr std::int32_t kOpenSound = 32;

    struct RewardIcon {
        engine::Ref<engine::SceneObject> rootObj;
        engine::Ref<engine::SceneObject> iconObj;
        engine::Ref<engine::SceneObject> openEff;
        engine::Ref<engine::SceneObject> closeEff;
    };

    static void SetData(std::vector<TCommItemData> rewards) { GCrusadeFinish::SetRewards(rewards); }
    // Runs once, when the window hides.
    static void SetCallback(std::function<void()> action) { GCrusadeFinish::SetCallback(std::move(action)); }
    static void ResetStatics();
    // The box positions for so many rewards: the table of ten for any number above nine.
    static const std::vector<engine::Vec2>& Positions(std::size_t count);

    void OnClick_Touch(engine::SceneObject* = nullptr);

    // For tests.
    int OpenFinish() const { return mOpenFinish; }
    const std::array<RewardIcon, kBoxCount>& Icons() const { return mIconAy; }

    // Kept in data, where the handler writes them before it opens the window.
    inline static std::vector<TCommItemData>& mRewards = GCrusadeFinish::mRewards;
    inline static std::function<void()>& mCallback = GCrusadeFinish::mCallback;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    void SetIcons();
    void GetItemObjcetDataUpdate(int i, bool last);
    void SkipGetItem();
    FrameTask OpenFrameTask(engine::Ref<UI_CrusadeFinish> self, int i, float delay, bool last);

    engine::Ref<engine::SceneObject> mTouchObject;
    std::array<RewardIcon, kBoxCount> mIconAy;
    std::array<engine::Ref<engine::SceneObject>, kEffectSets> mOpenEffAy;
    std::array<engine::Ref<engine::SceneObject>, kEffectSets> mCloseEffAy;
    std::vector<FrameTaskManager::FrameTaskExPtr> mOpenFrameTaskList;
    int mOpenFinish = 0;
};
