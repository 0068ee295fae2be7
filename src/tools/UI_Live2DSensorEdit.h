#pragma once

#include "app/FrameTask.h"
#include "data/THomeData.h"
#include "engine/core/Ref.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class L2DModel;
class L2DRender;
class L2DTouch;

// The touch-area test screen: one character's figure, the talk line a touch on each of its eight sensor areas would
// pick (written to the log), and buttons for its idle motions, action motions and expressions with sliders for its
// blush and eye light.
class UI_Live2DSensorEdit : public UISingleton<UI_Live2DSensorEdit> {
    ENGINE_COMPONENT(UI_Live2DSensorEdit, engine::Component)

public:
    static constexpr std::int32_t kSensorCount = 8;
    static constexpr std::int32_t kIdleCheckMSec = 2000;
    static constexpr std::int32_t kActionCheckMSec = 1000;
    // The slider ends are labelled as narrow as their digits allow.
    static constexpr float kSliderLabelWidth = 30.0f;

    void OnLoadComplete() override;
    void Initialize();
    // Writes the text of the talk line picked for the sensor to the log.
    void OnTouchEvent(std::int32_t iSensorIdx);
    // One of the talk lines answering the sensor, chosen uniformly from the presentation generator; an empty line
    // above sensor 7 or when none answers.
    TTalkMessage GetRandomTalkMessage(std::int32_t iSensorIdx) const;

    engine::Ref<engine::Camera> mLive2DCamera;
    engine::Ref<L2DRender> mLive2DRender;
    engine::Ref<engine::Transform> mLive2DRoot;
    engine::Ref<L2DModel> mLive2DModel;
    THometownTalkData mTalkData;
    std::uint8_t mTownId = 1;
    std::vector<std::string> mIdleStrAy;
    std::vector<std::string> mActStrAy;
    std::vector<std::string> mEmoStrAy;
    bool mInitailized = false;
    engine::Ref<L2DTouch> mTouch;

protected:
    void update() override;
    void onOverlay() override;

private:
    FrameTask SetLive2DChar(std::uint16_t charId);
    std::vector<std::u16string> mIdleLabels, mActLabels, mEmoLabels;
};
