#pragma once

#include "app/FrameTask.h"
#include "engine/Forward.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "ui/kit/Forward.h"
#include "ui/kit/UISingleton.h"

#include <cstdint>
#include <vector>

class Com_AvgActorController;

// The story camera effects of a CameraEff event.
enum class EAvgCameraEff : std::int32_t {
    None = 0,
    Fade = 1,
    VenetianBlind = 2,
    ScreenShake = 3,
    ScreenVibrate = 4,
    ScreenVibrateContinue = 5,
    Flash = 6,
    FlashEX = 7
};

// The stage the story player shows a story on: the background picture, the cast at three positions drawn through
// its own camera, a particle anchor at the middle and the full-screen camera effects. Every command that takes
// time ends with exactly one CommGoNext of the player, made here or by the cast member. Loaded at start-up and
// hidden between stories; its name lets it survive a full UI clear.
class UI_AvgModeBg : public UISingleton<UI_AvgModeBg> {
    ENGINE_COMPONENT(UI_AvgModeBg, engine::Component)

public:
    static constexpr float STAGE_SCALE = 320.0f;
    static constexpr float VIEWPORT_HEIGHT = 0.617f;
    static constexpr float BLIND_SECS = 1.5f;
    static constexpr float VIBRATE_DEFAULT_SECS = 1.3f;
    static constexpr float FLASH_OUT_SECS = 0.5f;
    static constexpr float FLASH_IN_SECS = 0.3f;

    // Creates one cast member at the left off-stage position.
    FrameTask PreLoadActor(std::uint16_t charID, std::int32_t actorDepth);
    // Commands for cast members; each answers whether it reached a member and the member will continue.
    bool SetPeopleShow(std::int32_t actorID, std::int32_t showKind, std::int32_t showPos);
    void SetPeopleEmotion(const std::vector<std::int32_t>& praAy);
    bool SetPeopleMovement(std::int32_t actorID, std::int32_t actID, std::int32_t actPra, std::int32_t playTime,
                           std::int32_t nextCmdTime);
    void SetL2DPeopleSpParts(std::int32_t actorID, std::int32_t spParts, std::int32_t setVal);
    void SetPeopleTalk(std::int32_t actorID, float talkTime);
    std::int32_t GetActorPos(std::int32_t actorID) const;
    // continueStory: a change that only sets the picture (during a full-screen effect or before any background)
    // still continues the story, except for the first background of a story.
    void ChangeBgPic(std::int32_t picID, std::int32_t cameraEffID, bool continueStory = true);
    void PlayCameraEff(const std::vector<std::int32_t>& praAy);
    void PlayParticleEff(std::int32_t effID);
    void Close();

    // Delayed steps, called by name.
    void DoScreenVibrateSlowEnd();
    void DoFlashEXEnd();
    void DoPlayCameraEffEnd(int cameraEffId);
    void DoChangeBgPic(int picId, int cameraEffId);

    const std::vector<engine::Ref<Com_AvgActorController>>& ActorList() const { return mActorList; }
    Com_AvgActorController* Actor(std::int32_t actorID) const;
    const engine::AnimationCurve* TweenCurve(std::int32_t idx) const;
    engine::SceneObject* BackgroundObject() const { return mAvgBg.get(); }
    std::shared_ptr<engine::render::Material> BackgroundMaterial() const { return mAvgBgMaterial; }
    engine::Camera* AvgCamera() const { return mAvgCamera.get(); }
    VibrateEff* CameraVibrate() const;
    L2DRender* AvgL2DRender() const;

protected:
    void OnLoadComplete() override;

private:
    void SetUpScale();
    void SetBgPic(std::int32_t picID);
    void ClearAvgObjects();
    VibrateEff& CameraVibrateEff();
    static void GoNext();

    std::vector<engine::Ref<Com_AvgActorController>> mActorList;
    engine::Ref<engine::SceneObject> mTempImgChar;
    engine::Ref<engine::SceneObject> mAvgBg;
    std::shared_ptr<engine::render::Material> mAvgBgMaterial;
    engine::Ref<EffectPos> mEffPos;
    engine::Ref<engine::Camera> mAvgCamera;
    engine::Ref<L2DRender> mAvgL2DRender;
    engine::Color mTempClr{0.0f, 0.0f, 0.0f, 1.0f};
    float mFlashEXFadeTime = 0.0f;
    float mFlashEXContinueTime = 0.0f;
    engine::Ref<VibrateEff> mAvgViEff;
    std::vector<engine::AnimationCurve> mTweenCurveAy;
};
