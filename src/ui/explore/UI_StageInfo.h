#pragma once

#include "engine/Forward.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>

// What each move on a stage's map costs in food and water, what the team carries, and the map's terrain: a dialog
// that slides in over the exploration.
class UI_StageInfo : public UISingleton<UI_StageInfo> {
    ENGINE_COMPONENT(UI_StageInfo, engine::Component)

public:
    static constexpr float kSlideSecs = 0.2f;
    static constexpr float kBackAlpha = 0.4f;
    static constexpr float kOutX = 800.0f;

    static void OpenStageInfo(std::int32_t stageId);
    // Slides the dialog out; once it is gone, the exploration view takes input again.
    void CloseStageInfo(engine::SceneObject* = nullptr);

    std::int32_t mStageId = 0;

protected:
    void OnLoadComplete() override;
    void OnShow(bool isShow) override;

private:
    engine::Ref<engine::Label> mFoodTotalL, mWaterTotalL, mMoveFoodL, mMoveWaterL, mMapTypeL;
    engine::Ref<engine::SceneObject> mMoveTrans;
    engine::Ref<engine::Sprite> mImgBlackBack;
    bool mClosing = false;
};
