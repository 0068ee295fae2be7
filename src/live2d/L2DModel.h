#pragma once

#include "app/FrameTask.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "live2d/L2DAlphaFade.h"
#include "live2d/L2DEyeTrack.h"
#include "live2d/L2DRender.h"
#include "live2d/UI_SensorArea.h"
#include "present/SoundBox.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Transform;
class Collider2D;
namespace l2d {
class Model;
class Motion;
class Expression;
class MotionQueue;
class Physics;
class Pose;
}  // namespace l2d
}  // namespace engine

class SoundBox;
class UI_SensorArea;
struct TL2DActionSet;

// One character's figure: the template "L2D{model id}" carries this component with its files set as text assets.
// A screen instantiates the template under a camera that has an L2DRender and runs Load with that L2DRender; the
// figure then updates at most once per frame in the physics step and draws after that camera has rendered.
class L2DModel : public engine::Component {
    ENGINE_COMPONENT(L2DModel, engine::Component)

public:
    static constexpr int MAX_RNDIDLE_NUM = 3;
    static constexpr float MULTI_SCALE = 2.0f;

    // The follow-up played when the main motion ends: playType 1 plays mainMtnName, anything else a random idle.
    struct MtnPlayObj {
        std::string mainMtnName;
        std::string expMtnName;
        std::int32_t playType = 0;
        std::int32_t chkTime = 0;
        explicit MtnPlayObj(bool = false) {}
    };
    struct SensorInfo {
        std::int32_t drawIndex = 0;
        std::int32_t sensorId = 0;
        engine::Ref<UI_SensorArea> sensorArea;
    };
    enum class ELipSyncType : std::int32_t { NoSync = 0, PlayMtn = 1, RealTime = 2 };
    using Action = std::function<void()>;

    L2DModel();
    ~L2DModel() override;
    L2DModel(const L2DModel&) = delete;
    L2DModel& operator=(const L2DModel&) = delete;

    // ---- loading, update, drawing, release ----
    virtual FrameTask Load(L2DRender* l2dRender, bool isNeedTouch);
    virtual void UnLoad();
    virtual FrameTask SafeUnLoadAndDestroy();
    bool Loaded() const { return mIsLoaded; }
    bool Visible() const { return mVisible; }
    void Visible(bool value) { mVisible = value; }
    bool IsSkirt() const { return mIsSkirt; }
    // A load that ended in an error: SafeUnLoadAndDestroy then releases at once instead of waiting.
    bool Failed() const { return mIsFailed; }
    void UpdateModelLight();

    // ---- motions, expressions, face values, voice ----
    std::int32_t PlayMotion(const std::string& mtnName, std::int32_t chkMSec);
    void PlayRandomIdle();
    void PlayExpression(const std::string& expName);
    void PlayEmo(std::int32_t emoID);
    void PlayMotionQueue(std::int32_t actID, std::int32_t emoID, std::int32_t idleID, std::int32_t idleEmo,
                         std::int32_t playType);
    void PlayMotionQueue(const TL2DActionSet& iDataSet);
    void PlayMotionQueue(std::int32_t act, std::int32_t emotion, std::int32_t actAfter, std::int32_t emotionAfter,
                         float blush, float eyeReflect, float yandere);
    bool IsActEnd(std::int32_t queueID) const;

    float BlushVal() const { return mBlushVal; }
    void BlushVal(float v);
    float EyeLightVal() const { return mEyeLightVal; }
    void EyeLightVal(float v);
    float YandereVal() const { return mYandereVal; }
    void YandereVal(float v);
    float SkirtUpVal() const { return mSkirtUpVal; }
    void SkirtUpVal(float v);

    void PlayVoice(std::int32_t vcID);
    void PlayVoice(std::int32_t vcID, float time, float vol, float pitch);
    void StopVoice();
    void FadeVoice(float endValue, float time);
    void PlayTalk() { mLipSyncType = ELipSyncType::PlayMtn; }
    void StopTalk() { mLipSyncType = ELipSyncType::NoSync; }
    bool IsTalking() const { return mLipSyncType != ELipSyncType::NoSync; }
    ELipSyncType LipSyncType() const { return mLipSyncType; }
    SoundBox* PlayingVoice() const;
    // The smoothed mouth opening of the last real-time lip-sync step, before its scale.
    float LastLipSyncVal() const { return mLastLipSyncVal; }
    // One smoothing step from the last mouth value towards the voice's loudness: quick up, slower down, small
    // changes damped.
    static float LipSyncStep(float last, float loudness);

    void SetTextureColor(engine::Color showClr);
    void StartFadeIn(Action endFunc, float fadeTime);
    void StartFadeOut(Action endFunc, float fadeTime);

    // ---- gaze ----
    void FocusOn(float iX, float iY);
    void SetTrakcing(bool isTracking, bool isSkipBody, bool isSkipHead);
    void SetTrackingTime(std::int32_t moveTime, std::int32_t stayTime);
    const L2DEyeTrack* EyeTrack() const { return mEyeFocusTrack.get(); }

    // ---- touch areas ----
    virtual bool GetTouchIndex(const engine::Camera& iCamera, float iXPos, float iYPos, std::int32_t& oIdx);
    engine::Bounds GetSensorBounds(std::int32_t sensorId);
    engine::Vec3 GetSensorCenterPosition(std::int32_t sensorId);
    engine::Vec3 HeadPos() { return GetSensorCenterPosition(0); }
    engine::Vec3 EyePos() { return GetSensorCenterPosition(2); }
    bool IsSensorPartExist(std::int32_t id) const;
    static float L2DCToLC(float iInput, float iCanvasLength, float iScale) {
        return (iInput - iCanvasLength * 0.5f) * iScale;
    }
    const std::vector<SensorInfo>& SensorList() const { return mSensorList; }

    // For tests, tools and views: the runtime model (null before loading and after release).
    engine::l2d::Model* RuntimeModel() const { return mLive2DModel.get(); }
    const engine::Mat4& ModelMatrix() const { return mModelMatrix; }
    const std::string& FirstExpressionName() const;
    // The follow-up state, for tests and diagnostics.
    std::int64_t PlayNextMtnTime() const { return mPlayNextMtnTime; }
    const MtnPlayObj& PlayMtn() const { return mPlayMtn; }
    const std::string& LastEmoName() const { return mLastEmoName; }
    const std::string& NowPlayExtName() const { return mNowPlayExtName; }
    bool IsUpdated() const { return mIsUpdated; }
    std::int64_t LastUpdateFrame() const { return mLastFrame; }
    // Breathing in an idle motion with nothing else asked of it for a while: no talk, fade, gaze, other motion or
    // change of face. What shows the figure may then step it less often than every frame.
    bool AtRest() const;
    std::size_t MotionCount() const { return mMotionDic.size(); }
    std::size_t ExpressionCount() const { return mExpressionDic.size(); }
    bool HasTalkMotion() const;

    // ---- authored on the template ----
    engine::AssetRef<engine::assets::TextAsset> mMocFile;
    engine::AssetRef<engine::assets::TextAsset> mPhysicsFile;
    engine::AssetRef<engine::assets::TextAsset> mPoseFile;
    engine::AssetRef<engine::assets::TextAsset> mLipSyncFile;
    engine::AssetRef<engine::assets::TextAsset> mExtraMtnFile;
    std::vector<std::string> mTextureFileNameAy;
    std::vector<engine::AssetRef<engine::assets::TextAsset>> mIdleMtnFilesAy;
    std::vector<engine::AssetRef<engine::assets::TextAsset>> mMainMtnFilesAy;
    std::vector<engine::AssetRef<engine::assets::TextAsset>> mExpFilesAy;
    bool DebugLine = false;
    engine::Color mTextureClr = engine::Color::white;

protected:
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    friend struct L2DModelLoad;

    FrameTask LoadModel();
    void LoadMotion();
    void LoadExpression();
    void LoadPhysics();
    void LoadPose();
    void LoadExtraMtn();
    void LoadSensorArea();
    void UpdateSensorArea();
    void UpdateModel();
    void ModelPostRender();
    void DrawModel();
    void PlayNextMtn();
    void PlayIdle(std::int32_t idleID);
    std::int32_t PlayAct(std::int32_t actID);
    float GetLipSyncValue(float scaleVol);
    void OnVoiceStop();
    // Stops the voice playing and starts the one play returns, handed the callback that ends the lip sync.
    void StartVoice(const std::function<SoundBox*(std::function<void()>)>& play);
    void Release(bool keepDictionaries);
    const SensorInfo* FindSensor(std::int32_t sensorId) const;

    const std::array<std::string, 16> SENSOR_PARTS;
    std::unique_ptr<engine::l2d::Model> mLive2DModel;
    engine::Mat4 mModelMatrix;
    engine::Ref<L2DRender> mModelRender;
    L2DRender::Id mRenderHandler = 0;
    std::unique_ptr<L2DEyeTrack> mEyeFocusTrack;
    std::unique_ptr<engine::l2d::MotionQueue> mMainMtnManager;
    std::unique_ptr<engine::l2d::MotionQueue> mExtraMtnManager;
    std::unique_ptr<engine::l2d::MotionQueue> mLipSyncManager;
    std::unique_ptr<engine::l2d::MotionQueue> mExpressionManager;
    std::unordered_map<std::string, std::shared_ptr<engine::l2d::Motion>> mMotionDic;
    std::unordered_map<std::string, std::shared_ptr<engine::l2d::Expression>> mExpressionDic;
    std::unique_ptr<engine::l2d::Physics> mPhysics;
    std::unique_ptr<engine::l2d::Pose> mPose;
    engine::Transform* mObjTrans = nullptr;
    MtnPlayObj mPlayMtn;
    std::int64_t mPlayNextMtnTime = 0;
    std::string mNowPlayExtName;
    std::string mLastEmoName;
    std::unique_ptr<L2DAlphaFade> mAlphaFade;
    float mBlushVal = 0.0f;
    float mEyeLightVal = 0.0f;
    float mYandereVal = 0.0f;
    float mSkirtUpVal = 0.0f;
    bool mIsLoaded = false;
    bool mIsFailed = false;
    bool mVisible = true;
    bool mIsUpdated = false;
    std::int64_t mLastFrame = -1;
    // The engine's real time of the last update, and until when the figure is kept from resting (microseconds).
    std::int64_t mLastUpdateMicros = 0;
    std::int64_t mAwakeUntilMicros = 0;
    bool mIdleMotion = false;
    void Wake();
    engine::Ref<SoundBox> mPlayingVoice;
    float mLastLipSyncVal = 0.0f;
    ELipSyncType mLipSyncType = ELipSyncType::NoSync;
    std::vector<SensorInfo> mSensorList;
    std::vector<std::int32_t> mDrawIndexCacheAy;
    float mModelScaleX = 0.0f;
    float mModelScaleY = 0.0f;
    float mCanvasX = 0.0f;
    float mCanvasY = 0.0f;
    bool mIsPrioritySet = false;
    bool mIsSkirt = false;
    // The hit test's buffer, kept so a touch allocates nothing.
    std::vector<engine::Collider2D*> mHits;
};
