#pragma once

#include "app/FrameTask.h"
#include "data/TCommItemData.h"
#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <vector>

// The window that closes a frontier event stage: it counts up the points before the stage, the points the stage
// added and the new total, then shows one after another the point rewards whose thresholds the stage crossed, and
// closes. The stage's way back waits on mStepIsFinish.
class UI_PointFinish : public UISingleton<UI_PointFinish> {
    ENGINE_COMPONENT(UI_PointFinish, engine::Component)

public:
    enum class PointKind : std::int32_t { None = 0, FRONTIER = 1 };
    static constexpr const char16_t* POINT_STR = u" pt";
    static constexpr float SHOW_SEC = 0.3f;
    static constexpr float ADD_COUNT_SEC = 0.7f;
    static constexpr float TOTAL_COUNT_SEC = 1.0f;

    // The window has finished; the stage flow polls it.
    inline static bool mStepIsFinish = true;
    // How many windows were opened (the stage flow's tests count them).
    inline static int mOpenCount = 0;

    // The stage flow's two calls, in this order.
    static void SetShowRewardData(std::int32_t ptKind);
    static void OpenPointFinish(std::int32_t nowPoint, std::int32_t addPoint);

    void B_PointFinish(engine::SceneObject* = nullptr);

    // For tests.
    const std::vector<TCommItemData>& RewardList() const { return mRewardList; }
    engine::SceneObject* OkButton() const { return mOkBtn.get(); }

protected:
    void OnLoadComplete() override;
    void OnLoadError() override;
    void OnShow(bool isShow) override;
    void onDestroy() override;

private:
    void GetRewardList();
    void CloseUI();
    FrameTask ShowGetReward(engine::Ref<UI_PointFinish> self);

    engine::Ref<engine::Label> mNowPtL;
    engine::Ref<engine::Label> mAddPtL;
    engine::Ref<engine::Label> mTotalPtL;
    engine::Ref<engine::SceneObject> mOkBtn;
    PointKind mPtKind = PointKind::None;
    std::vector<TCommItemData> mRewardList;
    std::int32_t mNowPoint = 0;
    std::int32_t mAddPoint = 0;
    std::int32_t mTotalPoint = 0;
    std::int32_t mShowRewardIdx = 0;
    bool mIsShowGetReward = false;
    bool mIsClosing = false;
};
