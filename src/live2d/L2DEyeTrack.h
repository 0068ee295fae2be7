/*
 * Holds the state for laying a look direction over a model's motions. A caller sets a target, then
 * calls updateParam regularly, which moves through the states by comparing the clock with the
 * stored times.
 */
#pragma once

#include <cstdint>
#include <string>

namespace engine::l2d {
class Model;
}

// Turns a figure's eyes, head and upper body towards a point, once (move, hold, return) or continuously while a
// finger drags. While idle it leaves its seven parameters to the motions. Times are user-clock milliseconds.
class L2DEyeTrack {
public:
    // While set, a finished move does not go on to the hold, and new targets during a move leave
    // its clock running.
    bool isEyeTracking = false;
    // A skipped part is written back with the value just read from the model, so its motion shows
    // through.
    bool isSkipBody = false;
    bool isSkipHead = false;
    // 0 idle, 1 moving to the target, 2 returning, 3 holding at the target.
    std::int32_t state = 0;
    std::int64_t stateStartTime = 0;
    // Fixed when the hold begins; changing eyeKeepFocusMsec later does not shift a hold under way.
    std::int64_t waitEndTime = 0;
    std::string eyeID_X = "PARAM_EYE_BALL_X";
    std::string eyeID_Y = "PARAM_EYE_BALL_Y";
    std::string headID_X = "PARAM_ANGLE_X";
    std::string headID_Y = "PARAM_ANGLE_Y";
    std::string headID_Z = "PARAM_ANGLE_Z";
    std::string bodyID_X = "PARAM_BODY_ANGLE_X";
    std::string bodyID_Z = "PARAM_BODY_ANGLE_Z";
    std::int64_t eyeKeepFocusMsec = 750;
    std::int32_t eyeMotionMsec = 350;

    // Default is what the model held before this call's write, Start is where the blend begins,
    // Last is the pose written most recently, and Target is where the move ends.
    float eyeParamValueXDefault = 0, eyeParamValueYDefault = 0, eyeParamValueXStart = 0, eyeParamValueYStart = 0,
          eyeParamValueXLast = 0, eyeParamValueYLast = 0, eyeParamValueXTarget = 0, eyeParamValueYTarget = 0;
    float headParamValueXDefault = 0, headParamValueYDefault = 0, headParamValueZDefault = 0, headParamValueXStart = 0,
          headParamValueYStart = 0, headParamValueZStart = 0, headParamValueXLast = 0, headParamValueYLast = 0,
          headParamValueZLast = 0, headParamValueXTarget = 0, headParamValueYTarget = 0, headParamValueZTarget = 0;
    float bodyParamValueXDefault = 0, bodyParamValueZDefault = 0, bodyParamValueXStart = 0, bodyParamValueZStart = 0,
          bodyParamValueXLast = 0, bodyParamValueZLast = 0, bodyParamValueXTarget = 0, bodyParamValueZTarget = 0;

    // Coordinates are clamped to -1..1. The model is only read here; the pose changes with the
    // next updateParam.
    void setEyeTrackTarget(float iX, float iY, const engine::l2d::Model& model);
    void setEyeTrack(bool isTracking) { isEyeTracking = isTracking; }
    void setSkipBody(bool skip) { isSkipBody = skip; }
    void setSkipHead(bool skip) { isSkipHead = skip; }
    // A new move time applies at once, even to a move or return already running.
    void setEyeTrackTime(std::int32_t moveTime, std::int32_t stayTime) {
        eyeMotionMsec = moveTime;
        eyeKeepFocusMsec = stayTime;
    }
    // Call it after the motions have written their values; called earlier, its result would be
    // overwritten by them.
    void updateParam(engine::l2d::Model& model);

private:
    void updateDefaultState(const engine::l2d::Model& model);
    void updateStartStateAsDefault(const engine::l2d::Model& model);
    void updateStartStateAsLast();
    void readParams(const engine::l2d::Model& model, float& eyeX, float& eyeY, float& headX, float& headY, float& headZ,
                    float& bodyX, float& bodyZ) const;
    // The move's progress now, 0..1.
    float progress(std::int64_t now) const;
    void setAll(engine::l2d::Model& model, float eyeX, float eyeY, float headX, float headY, float headZ, float bodyX,
                float bodyZ);
};
