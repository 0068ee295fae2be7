// A model thrown into the air: the rise to a peak, the fall, a bounce after a high peak, and hits in the air that
// keep it up near the peak. Heights are the z of the model's local position; times scale with the square root of
// the height over FLY_HIGH_MAX.

#include "data/GData.h"
#include "present/ModelAnimController.h"
#include "present/TweenUtil.h"

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <vector>

namespace ModelAnimController_Fly_cpp {

// The tutorial steps offered at a drop, in this order, until one takes it.
constexpr std::int32_t kRiseTutorial = 205;
constexpr std::int32_t kRiseStep = 538;
constexpr std::int32_t kDropTutorial = 201;
constexpr std::array<std::int32_t, 4> kDropSteps{201007, 201014, 201044, 201050};
// The bounce after a high peak.
constexpr float kBounceHigh = 30.0f;

}  // namespace ModelAnimController_Fly_cpp

void ModelAnimController::flySet(float units, bool playFloat) {
    mFlyTween.kill();
    const float h = PositionLocal().z;
    float target = 0.0f;
    float seconds = 0.0f;
    if (units > 0.0f) {
        target = std::max(std::min(h + FLY_HIGH_ONE * units, FLY_HIGH_MAX), 0.0f);
        // A throw never aims below the last peak.
        target = std::max(target, mFlyHigh);
        mFlyHigh = target;
        mFlyJump = target > FLY_HIGH_JUMP;
        seconds = std::sqrt(std::fabs(target - h) / FLY_HIGH_MAX) * FLY_UP_TIME;
    } else {
        mFlyHigh = 0.0f;
        mFlyJump = h > FLY_HIGH_JUMP;
        seconds = std::sqrt(std::fabs(h) / FLY_HIGH_MAX) * FLY_DOWN_TIME;
    }
    mIsOnFly = true;
    shadowCodeOnOff(true);
    if (playFloat) Play(ESkillAnimation::Float);
    if (units > 0.0f)
        FlyRise(target, seconds);
    else
        FlyDrop(seconds);
}

void ModelAnimController::flyContinue() {
    if (!mIsOnFly) return;
    const float next = std::max(std::min(PositionLocal().z + FLY_HIGH_STOP, FLY_HIGH_MAX), 0.0f);
    // Hits during the fall do not stop it; only those near the peak keep the model hanging.
    if (mFlyHigh > next) return;
    mFlyTween.kill();
    mFlyHigh = next;
    mFlyJump = next > FLY_HIGH_JUMP;
    mIsOnFly = true;
    shadowCodeOnOff(true);
    Play(ESkillAnimation::Float);
    FlyRise(next, STOP_SPEND_TIME);
}

void ModelAnimController::FlyRise(float target, float seconds) {
    mFlyTween = TweenUtil::LocalFloat(*this, target, seconds, TweenUtil::Ease::OutQuad, [this] { FlyPeak(); });
    // The guided battle's attack in the air is offered a share of the rise later, so the tutorial needs its time.
    if (GData::mIsNovice)
        if (sCheckNovice)
            sCheckNovice(ModelAnimController_Fly_cpp::kRiseTutorial, ModelAnimController_Fly_cpp::kRiseStep,
                         {std::any(seconds)});
}

void ModelAnimController::FlyPeak() {
    const float h = PositionLocal().z;
    mFlyHigh = h;
    FlyDrop(std::sqrt(h / FLY_HIGH_MAX) * DROP_SPEND_TIME);
}

void ModelAnimController::FlyDrop(float seconds) {
    mFlyTween = TweenUtil::LocalFloat(*this, 0.0f, seconds, TweenUtil::Ease::InQuad, [this] { FlyLand(); });
    if (GData::mIsNovice && sCheckNovice) {
        // The tutorial times its attack in the air from the fall's length.
        const std::vector<std::any> fall{std::any(seconds)};
        for (const std::int32_t step : ModelAnimController_Fly_cpp::kDropSteps)
            if (sCheckNovice(ModelAnimController_Fly_cpp::kDropTutorial, step, fall)) break;
    }
}

void ModelAnimController::FlyLand() {
    if (mFlyJump) {
        mFlyJump = false;
        mFlyHigh = ModelAnimController_Fly_cpp::kBounceHigh;
        FlyRise(ModelAnimController_Fly_cpp::kBounceHigh,
                std::sqrt(ModelAnimController_Fly_cpp::kBounceHigh / FLY_HIGH_MAX));
        return;
    }
    if (sLanded) sLanded(mStandIdx);
    shadowCodeOnOff(false);
    mIsOnFly = false;
}
