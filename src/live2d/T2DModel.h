#pragma once

#include "app/FrameTask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/widgets/TextureWidget.h"
#include "live2d/UI_SensorArea.h"
#include "present/SoundBox.h"

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class Collider2D;
class TextureWidget;
}  // namespace engine

class SoundBox;
class UI_SensorArea;

// A character without a figure: its picture "CBPNG{model id}" in the texture widget of the template "T2D{model
// id}", with the template's authored sensor children as fixed touch areas, and its voice without lip sync.
class T2DModel : public engine::Component {
    ENGINE_COMPONENT(T2DModel, engine::Component)

public:
    static constexpr int MAX_SENSOR_AREA_COUNT = 16;

    struct SensorInfo {
        std::int32_t sensorId = 0;
        engine::Ref<UI_SensorArea> sensorArea;
    };

    FrameTask Load(std::uint16_t iCharId);
    void UnLoad();
    virtual FrameTask SafeUnLoadAndDestroy();
    bool Loaded() const { return mIsLoaded; }

    engine::Vec3 HeadPos() const { return GetSensorCenterPosition(0); }
    // The best area under a screen point; -1 (and false) when none.
    bool GetTouchIndex(const engine::Camera& iCamera, float iXPos, float iYPos, std::int32_t& oIdx);
    engine::Bounds GetSensorBounds(std::int32_t sensorId) const;
    engine::Vec3 GetSensorCenterPosition(std::int32_t sensorId) const;
    bool IsSensorPartExist(std::int32_t id) const;
    const std::vector<SensorInfo>& SensorList() const { return mSensorList; }

    void PlayVoice(std::int32_t vcID);
    void PlayVoice(std::int32_t vcID, float time, float vol, float pitch);
    void StopVoice();
    void FadeVoice(float endValue, float time);
    SoundBox* PlayingVoice() const;
    engine::TextureWidget* CharPic() const;

protected:
    void awake() override;

private:
    FrameTask LoadTexture(std::uint16_t iCharId);
    void LoadSensorArea();
    void OnVoiceStop();
    void RemovePicture();

    engine::Ref<engine::TextureWidget> mT2DCharPic;
    std::vector<SensorInfo> mSensorList;
    engine::Ref<SoundBox> mPlayingVoice;
    bool mIsLoaded = false;
    std::vector<engine::Collider2D*> mHits;
};
