/*
 * Moves a node around its resting state by one of three kinds of motion, driven by update() while
 * mIsPause is false. A start call stores the kind, duration, range and callback and clears the
 * pause; update() then works from mOriVector3, which holds a position or Euler angles depending on
 * mUpdateType. SetParamsForCamera or SetParamsForGObj has to come first, since without it there is
 * no target transform and nothing is written. The vibrate kind uses mTimeDuration as its on/off
 * state and comes back through ReturnToRest; the other two count mDt up to it.
 */
#include "present/VibrateEff.h"

#include "engine/core/Random.h"
#include "engine/time/FrameClock.h"
#include "present/TweenUtil.h"
#include "rules/GFunction.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace VibrateEff_cpp {

constexpr float kDefaultShakeSecs = 0.2f;
constexpr float kDefaultShakeRange = 0.5f;
constexpr float kDefaultRange = 0.2f;
constexpr float kVibrateStepSecs = 0.2f;
constexpr std::int32_t kDefaultCurves = 4;
// The share of the way to the target covered per second of the glide.
constexpr float kGlidePerSecond = 5.0f;
constexpr float kGlideBackSecs = 0.1f;
constexpr float kRestAngle = 0.001f;
constexpr int kDirections = 8;
constexpr int kDirectionDraw = 65535;

// Offsets of the eight directions in ranges (x, y).
// clang-format off
constexpr std::array<std::array<float, 2>, kDirections> kDirectionOffsets{{
    {1.0f, 1.0f}, {-2.0f, 0.0f}, {2.0f, 0.0f}, {1.0f, -1.0f},
    {0.0f, 2.0f}, {0.0f, -2.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f},
}};
// clang-format on

}  // namespace VibrateEff_cpp

// The rest is kept twice: the Euler angles are the base for the offsets, the quaternion is the
// goal of the slerp in ReturnToRest.
void VibrateEff::SetParamsForCamera() {
    mGobjTransform = &transform();
    mOriVector3 = transform().localEulerAngles();
    mOriRotation = transform().localRotation();
    mUpdateType = EUpdateType::Camera;
}

void VibrateEff::SetParamsForGObj() {
    mGobjTransform = &transform();
    mOriVector3 = transform().localPosition();
    mUpdateType = EUpdateType::SceneObject;
}

// A callback still waiting from an earlier start is replaced without being called.
void VibrateEff::Store(EndFunc funcCallBack, std::int32_t funcPra1) {
    mFuncCallBack = std::move(funcCallBack);
    mFuncPra1 = funcPra1;
    mDt = 0.0f;
    // A new start takes over from a glide back still under way.
    mGlideBack.kill();
    mReturning = false;
}

void VibrateEff::SetShakeDuration(float timeDuration, float vibRange, EndFunc funcCallBack, std::int32_t funcPra1) {
    mVibrateType = EVibrateType::Shake;
    mTimeDuration = timeDuration > 0.0f ? timeDuration : VibrateEff_cpp::kDefaultShakeSecs;
    mVibrateRange = vibRange > 0.0f ? vibRange : VibrateEff_cpp::kDefaultShakeRange;
    Store(std::move(funcCallBack), funcPra1);
    mIsPause = false;
}

void VibrateEff::SetVibrateSwitch(float vibRange, EndFunc funcCallBack, std::int32_t funcPra1) {
    mVibrateType = EVibrateType::TweenVibrate;
    // A positive time means the switch is on: 0.2 becomes 0 and update() heads for rest, while 0
    // becomes 0.2, the interval between targets.
    mTimeDuration = mTimeDuration > 0.0f ? 0.0f : VibrateEff_cpp::kVibrateStepSecs;
    mVibrateRange = vibRange > 0.0f ? vibRange : VibrateEff_cpp::kDefaultRange;
    Store(std::move(funcCallBack), funcPra1);
    NewVibrateTarget();
    mIsPause = false;
}

void VibrateEff::SetSHMDuration(float timeDuration, float vibRange, std::int32_t curveCount, EndFunc funcCallBack,
                                std::int32_t funcPra1) {
    mVibrateType = EVibrateType::SHM;
    mTimeDuration = timeDuration > 0.0f ? timeDuration : VibrateEff_cpp::kDefaultShakeSecs;
    mVibrateRange = vibRange > 0.0f ? vibRange : VibrateEff_cpp::kDefaultRange;
    mCurveCount = curveCount < 1 ? VibrateEff_cpp::kDefaultCurves : curveCount;
    Store(std::move(funcCallBack), funcPra1);
    mIsPause = false;
}

void VibrateEff::StopAll() {
    mIsPause = true;
    mGlideBack.kill();
    mReturning = false;
    ShakeEnd();
}

engine::Vec3 VibrateEff::GetRandomVector3() {
    int d = engine::random().next(VibrateEff_cpp::kDirectionDraw) % VibrateEff_cpp::kDirections;
    // A repeated draw moves on to the next direction, wrapping at the end: 3 after 3 gives 4, and
    // 7 after 7 gives 0.
    if (d == mLastRand) d = d == VibrateEff_cpp::kDirections - 1 ? 0 : d + 1;
    mLastRand = d;
    const std::array<float, 2>& o = VibrateEff_cpp::kDirectionOffsets[static_cast<std::size_t>(d)];
    return {mOriVector3.x + o[0] * mVibrateRange, mOriVector3.y + o[1] * mVibrateRange, mOriVector3.z};
}

void VibrateEff::NewVibrateTarget() {
    mTweenVibrateTarget = GetRandomVector3();
    if (mUpdateType == EUpdateType::Camera) mTweenVibrateTargetRot = engine::Quat::euler(mTweenVibrateTarget);
}

void VibrateEff::Apply(const engine::Vec3& v) {
    engine::Transform* t = mGobjTransform.get();
    if (!t) return;
    if (mUpdateType == EUpdateType::SceneObject) {
        t->setLocalPosition(v);
    } else {
        t->setLocalEulerAngles(v);
    }
}

void VibrateEff::ShakeEnd() { Apply(mOriVector3); }

void VibrateEff::CallBackOnce() {
    // The member is emptied before the call, so the stored callback runs at most once, and one
    // that it stores itself is not wiped here.
    if (EndFunc f = std::exchange(mFuncCallBack, nullptr)) f(mFuncPra1);
}

void VibrateEff::update() {
    if (mIsPause) return;
    const float delta = engine::clock().delta();
    if (mVibrateType == EVibrateType::TweenVibrate) {
        if (mTimeDuration <= 0.0f) {
            ReturnToRest(delta);
            return;
        }
        if (GFunction::ChkTimeOut(mDt, delta, mTimeDuration)) NewVibrateTarget();
        engine::Transform* t = mGobjTransform.get();
        if (!t) return;
        // At a frame of 0.02 s the share is 0.1, a tenth of the remaining way, so the motion slows
        // as it nears the target.
        const float share = VibrateEff_cpp::kGlidePerSecond * delta;
        if (mUpdateType == EUpdateType::SceneObject) {
            t->setLocalPosition(engine::Vec3::lerp(t->localPosition(), mTweenVibrateTarget, share));
        } else {
            t->setLocalRotation(engine::Quat::slerp(t->localRotation(), mTweenVibrateTargetRot, share));
        }
        return;
    }
    if (mTimeDuration != 0.0f) {
        mDt += delta;
        if (mDt < mTimeDuration) {
            if (mVibrateType == EVibrateType::Shake) {
                Apply(GetRandomVector3());
            } else {
                // Angular speed for mCurveCount full periods: 0.2 s and 4 curves give 0.05 s each,
                // about 125.7 rad/s. The cosine begins near the full range, not at rest, and
                // reaches the opposite side after 0.025 s.
                const float phase =
                    2.0f * std::numbers::pi_v<float> / (mTimeDuration / static_cast<float>(mCurveCount));
                Apply({mOriVector3.x + mVibrateRange * std::cos(phase * mDt), mOriVector3.y, mOriVector3.z});
            }
            return;
        }
        CallBackOnce();
        mTimeDuration = 0.0f;
    }
    mIsPause = true;
    ShakeEnd();
}

void VibrateEff::ReturnToRest(float delta) {
    engine::Transform* t = mGobjTransform.get();
    if (mUpdateType == EUpdateType::SceneObject) {
        // The glide back ends in StopAll; the vibrate kind's callback is not called on this road.
        mIsPause = true;
        if (!t || mReturning) return;
        mReturning = true;
        engine::Ref<VibrateEff> self(this);
        mGlideBack = TweenUtil::LocalMove(*t, mOriVector3, VibrateEff_cpp::kGlideBackSecs, [self] {
            if (VibrateEff* v = self.get()) {
                // The finished tween's handle is dropped first, so the kill in StopAll does not
                // act on it.
                v->mGlideBack = {};
                v->StopAll();
            }
        });
        return;
    }
    if (!t) return;
    t->setLocalRotation(engine::Quat::slerp(t->localRotation(), mOriRotation, VibrateEff_cpp::kGlidePerSecond * delta));
    // Each slerp covers only a share of the gap, so a small remaining angle counts as arrived and
    // the exact angles are set below.
    if (engine::Quat::angle(t->localRotation(), mOriRotation) < VibrateEff_cpp::kRestAngle) {
        // Paused before the callback, so that a callback starting a new effect can clear the pause
        // and have it stay cleared.
        mIsPause = true;
        CallBackOnce();
        t->setLocalEulerAngles(mOriVector3);
    }
}
