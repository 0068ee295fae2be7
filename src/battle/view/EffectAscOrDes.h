#pragma once

#include "app/FrameTask.h"

#include <cstdint>
#include <functional>

// Number ramps: frame tasks that count a shown number from a start to an end value within a total time, at one
// speed, in three speeds (fast, then twice and four times as slow), or on an S-curve (fast to slow), reporting each
// value. Nothing runs until the caller starts the task. A ramp the wrong way round, one with a time of 0 or less,
// and a three-speed ramp with equal ends call startedAction and finishedAction and show nothing.
class EffectAscOrDes {
public:
    EffectAscOrDes() = delete;

    using ValueAction = std::function<void(std::int32_t)>;
    using Action = std::function<void()>;

    static FrameTask minusActionSameSpeed(std::int32_t startNum, std::int32_t endNum, float totalTime,
                                          ValueAction objAction, Action finishedAction = {}, Action startedAction = {});
    static FrameTask minusActionThreeSpeed(std::int32_t startNum, std::int32_t endNum, float totalTime,
                                           ValueAction objAction, Action finishedAction = {},
                                           Action startedAction = {});
    static FrameTask minusActionSCurveSpeed(std::int32_t startNum, std::int32_t endNum, float totalTime,
                                            ValueAction objAction, Action finishedAction = {},
                                            Action startedAction = {});
    static FrameTask plusActionSameSpeed(std::int32_t startNum, std::int32_t endNum, float totalTime,
                                         ValueAction objAction, Action finishedAction = {}, Action startedAction = {});
    static FrameTask plusActionThreeSpeed(std::int32_t startNum, std::int32_t endNum, float totalTime,
                                          ValueAction objAction, Action finishedAction = {}, Action startedAction = {});
    static FrameTask plusActionSCurveSpeed(std::int32_t startNum, std::int32_t endNum, float totalTime,
                                           ValueAction objAction, Action finishedAction = {},
                                           Action startedAction = {});

private:
    static constexpr float ACTION_MIN_TIME = 0.02f;
    static constexpr float FAST_TO_MIDDLE = 2;
    static constexpr float MIDDLE_TO_SLOW = 2;
    static constexpr float FAST_RANGE = 0.5714286f;
    static constexpr float MIDDLE_RANGE = 0.2857143f;

    static FrameTask SameSpeed(bool minus, std::int32_t startNum, std::int32_t endNum, float totalTime,
                               ValueAction objAction, Action finishedAction, Action startedAction);
    static FrameTask ThreeSpeed(bool minus, std::int32_t startNum, std::int32_t endNum, float totalTime,
                                ValueAction objAction, Action finishedAction, Action startedAction);
    static FrameTask SCurveSpeed(bool minus, std::int32_t startNum, std::int32_t endNum, float totalTime,
                                 ValueAction objAction, Action finishedAction, Action startedAction);
};
