/*
 * Moves a wheel frame by frame from a start to a chosen slot, with the angle falling as it turns.
 * Start begins the speeding up, and Step does the rest: at top speed it draws a target, then slows
 * down over the way to it until it stops. A skip only changes the phase, and the next Step makes
 * the jump.
 */
#include "ui/shop/RotaryWheelMotion.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFullTurn = 360.0f;

float BelowZero(float angle) { return angle > 0.0f ? angle - kFullTurn : angle; }

}  // namespace

// The angle is kept, so the wheel sets off from where it last stood.
void RotaryWheelMotion::Start(int rolletIndex) {
    mGetRolletIndex = rolletIndex;
    mCurrentRotationSpeed = 0.0f;
    mTargetRotation = 0.0f;
    mSmoothStartRotation = 0.0f;
    mCurrentPhase = RotaryPhase::RolletStartAccelerate;
}

void RotaryWheelMotion::OnSkipEvent() {
    if (mKind != Kind::Roulette) return;
    if (mCurrentPhase == RotaryPhase::RolletStartAccelerate || mCurrentPhase == RotaryPhase::RolletStartDecelerate)
        mCurrentPhase = RotaryPhase::RolletSkipToResult;
}

// Slot 2 gives -70 at offset 0 and -110 at offset 1. Slot 0 at offset 0 would be 20, which becomes
// -340.
float RotaryWheelMotion::IndexToRotaion(int idx, float offset) {
    return BelowZero(-45.0f * static_cast<float>(idx) + 20.0f - 40.0f * offset);
}

float RotaryWheelMotion::IndexToRotaionOffset(int rolletIdx, float offset) {
    return BelowZero(-30.0f * static_cast<float>(rolletIdx) - 30.0f * offset);
}

// From -800 the turn starts at -1080; with offset -70 and 3 rounds the target is -2230. As the
// offset is never above zero, at least offsetRound whole turns remain.
float RotaryWheelMotion::GetTargetRotation(float currentRot, float offset, int offsetRound) {
    return std::floor(currentRot / kFullTurn) * kFullTurn + offset - static_cast<float>(offsetRound) * kFullTurn;
}

float RotaryWheelMotion::DrawTarget(float fromRotation, engine::RandomSource& random) const {
    const float rest = mKind == Kind::Roulette ? IndexToRotaion(mGetRolletIndex, random.range(0.0f, 1.0f))
                                               : IndexToRotaionOffset(mGetRolletIndex, random.range(0.05f, 0.95f));
    // The upper end is excluded, so this gives 3 or 4.
    const int turns = random.next(3, 5);
    return GetTargetRotation(fromRotation, rest, turns);
}

bool RotaryWheelMotion::Step(float dt, engine::RandomSource& random) {
    switch (mCurrentPhase) {
        case RotaryPhase::RolletStartAccelerate: {
            mCurrentRotationSpeed += SPEED_ROTATION_ACCELERATION * dt;
            const float next = mCurrentRotation_Z - mCurrentRotationSpeed * dt;
            if (mCurrentRotationSpeed >= SPEED_ROTATION_MAX) {
                mCurrentRotationSpeed = SPEED_ROTATION_MAX;
                mCurrentPhase = RotaryPhase::RolletStartDecelerate;
                // Drawn from the angle this frame ends on, so that the slowing starts without a
                // jump.
                mTargetRotation = DrawTarget(next, random);
                mSmoothStartRotation = next;
                mSmoothStartSpeed = mCurrentRotationSpeed;
            }
            mCurrentRotation_Z = next;
            return false;
        }
        case RotaryPhase::RolletStartDecelerate: {
            const float whole = mTargetRotation - mSmoothStartRotation;
            // The share of the way still left, from 1 down to 0. At half way the speed is 5 + 1435
            // * 0.5 = 722.5; the 5 keeps the wheel moving near the end, where it would otherwise
            // hardly arrive.
            const float t =
                whole != 0.0f ? std::clamp((mTargetRotation - mCurrentRotation_Z) / whole, 0.0f, 1.0f) : 0.0f;
            mCurrentRotationSpeed = SPEED_AT_TARGET + (mSmoothStartSpeed - SPEED_AT_TARGET) * t;
            const float next = mCurrentRotation_Z - mCurrentRotationSpeed * dt;
            // The second test catches a long frame that steps past the target.
            if (std::fabs(next - mTargetRotation) < STOP_DISTANCE || next <= mTargetRotation) {
                mCurrentPhase = RotaryPhase::RolletStopped;
                mCurrentRotation_Z = mKind == Kind::Roulette ? mTargetRotation : next;
                return true;
            }
            mCurrentRotation_Z = next;
            return false;
        }
        case RotaryPhase::RolletSkipToResult:
            // Drawn anew in either case: a wheel still speeding up has no target yet, and one
            // already slowing gives up its old one.
            mTargetRotation = DrawTarget(mCurrentRotation_Z, random);
            mCurrentPhase = RotaryPhase::RolletStopped;
            mCurrentRotation_Z = mTargetRotation;
            return true;
        case RotaryPhase::RolletCruse:
        case RotaryPhase::RolletStopped: return false;
    }
    return false;
}
