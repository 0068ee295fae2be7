#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>

// Shakes, vibrates towards random targets, or swings in simple harmonic motion: its own node's local position
// (scene-object mode) or local rotation (camera mode). One of the SetParams operations records the resting state
// before the first start; every end puts the node back there. Directions are cosmetic and come from the engine's
// presentation generator.
class VibrateEff : public engine::Component {
    ENGINE_COMPONENT(VibrateEff, engine::Component)

public:
    enum class EUpdateType : std::int32_t { Camera = 0, SceneObject = 1 };
    enum class EVibrateType : std::int32_t { Shake = 0, TweenVibrate = 1, SHM = 2 };
    using EndFunc = std::function<void(std::int32_t)>;

    // Acts on the own node's rotation, resting at the rotation it has now.
    void SetParamsForCamera();
    // Acts on the own node's local position, resting at the position it has now.
    void SetParamsForGObj();
    // A new random offset every frame for timeDuration (<= 0: 0.2 s) within vibRange (<= 0: 0.5), then rest and
    // funcCallBack(funcPra1) once.
    void SetShakeDuration(float timeDuration, float vibRange, EndFunc funcCallBack, std::int32_t funcPra1);
    // A switch: off, it starts gliding towards a new random target every 0.2 s within vibRange (<= 0: 0.2); on,
    // it turns off and the node glides back to rest.
    void SetVibrateSwitch(float vibRange, EndFunc funcCallBack, std::int32_t funcPra1);
    // curveCount (< 1: 4) full swings along x of amplitude vibRange (<= 0: 0.2) over timeDuration (<= 0: 0.2 s).
    void SetSHMDuration(float timeDuration, float vibRange, std::int32_t curveCount, EndFunc funcCallBack,
                        std::int32_t funcPra1);
    void SetPause(bool isPause) { mIsPause = isPause; }
    void ResetTime() { mDt = 0.0f; }
    // Pauses and puts the node back at rest.
    void StopAll();

    bool IsPause() const { return mIsPause; }
    EVibrateType VibrateType() const { return mVibrateType; }
    float TimeDuration() const { return mTimeDuration; }
    float VibrateRange() const { return mVibrateRange; }
    std::int32_t CurveCount() const { return mCurveCount; }
    // The last random direction, 0 to 7; -1 before the first.
    std::int32_t LastRand() const { return mLastRand; }
    const engine::Vec3& TweenVibrateTarget() const { return mTweenVibrateTarget; }
    // The resting offset plus a random direction of the range, never the direction of the call before.
    engine::Vec3 GetRandomVector3();

protected:
    void update() override;

private:
    void Store(EndFunc funcCallBack, std::int32_t funcPra1);
    void Apply(const engine::Vec3& v);
    void ShakeEnd();
    void CallBackOnce();
    void NewVibrateTarget();
    void ReturnToRest(float delta);

    EndFunc mFuncCallBack;
    std::int32_t mFuncPra1 = 0;
    float mTimeDuration = 0.0f;
    float mDt = 0.0f;
    engine::Vec3 mOriVector3;
    engine::Quat mOriRotation = engine::Quat::identity;
    EUpdateType mUpdateType = EUpdateType::Camera;
    EVibrateType mVibrateType = EVibrateType::Shake;
    engine::Vec3 mTweenVibrateTarget;
    engine::Quat mTweenVibrateTargetRot = engine::Quat::identity;
    float mVibrateRange = 0.0f;
    std::int32_t mLastRand = -1;
    std::int32_t mCurveCount = 0;
    bool mIsPause = false;
    engine::Ref<engine::Transform> mGobjTransform;
    // The glide back after the vibrate kind has been started and not yet ended.
    bool mReturning = false;
    engine::tween::Tween mGlideBack;
};
