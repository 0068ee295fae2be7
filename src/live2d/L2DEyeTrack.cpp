/*
 * Blends a look direction over the values that a model's eye, head and body parameters already
 * hold. setEyeTrackTarget turns a point into target angles and picks the pose to start from;
 * updateParam then advances the state by the clock and writes the mixed pose. That pose is
 * remembered, so a new target or the return can carry on from it. The motion values must be in the
 * model before updateParam runs, because it reads them as the pose to go back to.
 */
#include "live2d/L2DEyeTrack.h"

#include "engine/l2d/Model.h"
#include "engine/l2d/Runtime.h"

#include <algorithm>
#include <cmath>

namespace L2DEyeTrack_cpp {

// Zero counts as positive; the coordinate it is multiplied with is zero as well then, so the
// product stays zero.
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace L2DEyeTrack_cpp

void L2DEyeTrack::setEyeTrackTarget(float iX, float iY, const engine::l2d::Model& model) {
    const std::int64_t now = engine::l2d::userTimeMSec();
    // From idle the remembered pose may be long out of date, so the start is read from the model
    // itself.
    if (state == 0) {
        state = 1;
        updateStartStateAsDefault(model);
        stateStartTime = now;
    } else if (state == 1) {
        updateStartStateAsLast();
        // Continuous tracking keeps the move's start, so the look sits on each new target once the first move
        // time has passed.
        if (!isEyeTracking) stateStartTime = now;
    } else {
        state = 1;
        updateStartStateAsLast();
        stateStartTime = now;
    }
    const float x = std::clamp(iX, -1.0f, 1.0f);
    const float y = std::clamp(iY, -1.0f, 1.0f);
    eyeParamValueXTarget = x;
    eyeParamValueYTarget = y;
    // A point of (1, 0.5) gives the head 20 and 10 with a tilt of 7 + 3.5 = 10.5, and the body 7
    // and -3. The tilt adds both axes, so (1, -1) leaves it at 0.
    headParamValueXTarget = 20.0f * x;
    headParamValueYTarget = 20.0f * y;
    headParamValueZTarget = 7.0f * x + 7.0f * y;
    bodyParamValueXTarget = 7.0f * x;
    bodyParamValueZTarget = -3.0f * x;
}

float L2DEyeTrack::progress(std::int64_t now) const {
    // Guards the division; a move time of zero or less counts as finished, so the first update
    // lands on the target.
    if (eyeMotionMsec <= 0) return 1.0f;
    const float t = static_cast<float>(now - stateStartTime) / static_cast<float>(eyeMotionMsec);
    return std::clamp(t, 0.0f, 1.0f);
}

void L2DEyeTrack::updateParam(engine::l2d::Model& model) {
    const std::int64_t now = engine::l2d::userTimeMSec();
    if (state == 1) {
        const float t = progress(now);
        const float s = 1.0f - t;
        // This call still writes the final pose at t = 1, and the hold repeats it. With tracking
        // on, the state stays 1 until the flag is cleared.
        if (t >= 1.0f && !isEyeTracking) {
            state = 3;
            waitEndTime = now + eyeKeepFocusMsec;
        }
        // Has to run before setAll, which overwrites the same parameters.
        updateDefaultState(model);
        const float hx = isSkipHead ? headParamValueXDefault : s * headParamValueXStart + t * headParamValueXTarget;
        const float hy = isSkipHead ? headParamValueYDefault : s * headParamValueYStart + t * headParamValueYTarget;
        const float hz = isSkipHead ? headParamValueZDefault : s * headParamValueZStart + t * headParamValueZTarget;
        // The eyes turn against the head's tilt.
        const float a = (hz * 0.5f + 90.0f) * 0.017453292f - std::atan2(eyeParamValueYTarget, eyeParamValueXTarget);
        using L2DEyeTrack_cpp::Sign;
        // With no tilt, sin(a) is the cosine of the look's direction and has the sign of x, so
        // Sign keeps the product from turning positive for a look to the negative side. Untilted,
        // (-0.6, 0.8) ends at -0.36 and 0.64.
        const float ex = s * eyeParamValueXStart + t * eyeParamValueXTarget * std::sin(a) * Sign(eyeParamValueXTarget);
        const float ey = s * eyeParamValueYStart + t * eyeParamValueYTarget * std::cos(a) * Sign(eyeParamValueYTarget);
        const float bx = isSkipBody ? bodyParamValueXDefault : s * bodyParamValueXStart + t * bodyParamValueXTarget;
        const float bz = isSkipBody ? bodyParamValueZDefault : s * bodyParamValueZStart + t * bodyParamValueZTarget;
        setAll(model, ex, ey, hx, hy, hz, bx, bz);
    } else if (state == 3) {
        // The call that ends the hold still writes the held pose; the blend back begins with the
        // next one.
        if (now >= waitEndTime) {
            state = 2;
            stateStartTime = now;
            updateStartStateAsLast();
        }
        if (isSkipBody || isSkipHead) updateDefaultState(model);
        model.setParam(eyeID_X, eyeParamValueXLast);
        model.setParam(eyeID_Y, eyeParamValueYLast);
        model.setParam(headID_X, isSkipHead ? headParamValueXDefault : headParamValueXLast);
        model.setParam(headID_Y, isSkipHead ? headParamValueYDefault : headParamValueYLast);
        model.setParam(headID_Z, isSkipHead ? headParamValueZDefault : headParamValueZLast);
        model.setParam(bodyID_X, isSkipBody ? bodyParamValueXDefault : bodyParamValueXLast);
        model.setParam(bodyID_Z, isSkipBody ? bodyParamValueZDefault : bodyParamValueZLast);
    } else if (state == 2) {
        const float t = progress(now);
        const float s = 1.0f - t;
        // At t = 1 the mix equals the values just read, so the motions take over without a step.
        if (t >= 1.0f) state = 0;
        updateDefaultState(model);
        auto mix = [s, t](float start, float def) { return s * start + t * def; };
        setAll(model, mix(eyeParamValueXStart, eyeParamValueXDefault), mix(eyeParamValueYStart, eyeParamValueYDefault),
               isSkipHead ? headParamValueXDefault : mix(headParamValueXStart, headParamValueXDefault),
               isSkipHead ? headParamValueYDefault : mix(headParamValueYStart, headParamValueYDefault),
               isSkipHead ? headParamValueZDefault : mix(headParamValueZStart, headParamValueZDefault),
               isSkipBody ? bodyParamValueXDefault : mix(bodyParamValueXStart, bodyParamValueXDefault),
               isSkipBody ? bodyParamValueZDefault : mix(bodyParamValueZStart, bodyParamValueZDefault));
    }
}

void L2DEyeTrack::setAll(engine::l2d::Model& model, float eyeX, float eyeY, float headX, float headY, float headZ,
                         float bodyX, float bodyZ) {
    model.setParam(eyeID_X, eyeX);
    model.setParam(eyeID_Y, eyeY);
    model.setParam(headID_X, headX);
    model.setParam(headID_Y, headY);
    model.setParam(headID_Z, headZ);
    model.setParam(bodyID_X, bodyX);
    model.setParam(bodyID_Z, bodyZ);
    // Both the hold and the start of a later move or return are taken from these. A skipped part
    // stores the motion's value here.
    eyeParamValueXLast = eyeX;
    eyeParamValueYLast = eyeY;
    headParamValueXLast = headX;
    headParamValueYLast = headY;
    headParamValueZLast = headZ;
    bodyParamValueXLast = bodyX;
    bodyParamValueZLast = bodyZ;
}

void L2DEyeTrack::readParams(const engine::l2d::Model& model, float& eyeX, float& eyeY, float& headX, float& headY,
                             float& headZ, float& bodyX, float& bodyZ) const {
    eyeX = model.param(eyeID_X);
    eyeY = model.param(eyeID_Y);
    headX = model.param(headID_X);
    headY = model.param(headID_Y);
    headZ = model.param(headID_Z);
    bodyX = model.param(bodyID_X);
    bodyZ = model.param(bodyID_Z);
}

void L2DEyeTrack::updateDefaultState(const engine::l2d::Model& model) {
    readParams(model, eyeParamValueXDefault, eyeParamValueYDefault, headParamValueXDefault, headParamValueYDefault,
               headParamValueZDefault, bodyParamValueXDefault, bodyParamValueZDefault);
}

void L2DEyeTrack::updateStartStateAsDefault(const engine::l2d::Model& model) {
    readParams(model, eyeParamValueXStart, eyeParamValueYStart, headParamValueXStart, headParamValueYStart,
               headParamValueZStart, bodyParamValueXStart, bodyParamValueZStart);
}

// Lets a move that is cut short go on from the pose last written instead of the model's motion
// pose.
void L2DEyeTrack::updateStartStateAsLast() {
    eyeParamValueXStart = eyeParamValueXLast;
    eyeParamValueYStart = eyeParamValueYLast;
    headParamValueXStart = headParamValueXLast;
    headParamValueYStart = headParamValueYLast;
    headParamValueZStart = headParamValueZLast;
    bodyParamValueXStart = bodyParamValueXLast;
    bodyParamValueZStart = bodyParamValueZLast;
}
