/*
 * Three coroutines hold the ramps, and the six public functions choose one of them with its
 * direction, minus or plus. Each ramp calls startedAction, takes n as the distance in the counting
 * direction, reports values through objAction with timed waits between them, and calls
 * finishedAction last. Waits stay at ACTION_MIN_TIME or longer: SameSpeed counts in bigger steps
 * for this, while the other two report several values before one wait. A task dropped midway does
 * not reach finishedAction.
 */
#include "battle/view/EffectAscOrDes.h"

#include "engine/tasks/Wait.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace EffectAscOrDes_cpp {

// The value shown at step i.
std::int32_t StepValue(bool minus, std::int32_t startNum, std::int32_t endNum, std::int32_t i) {
    // The limit keeps the value from passing endNum in either direction.
    return minus ? std::max(startNum - i, endNum) : std::min(startNum + i, endNum);
}

void Call(const std::function<void()>& f) {
    // Calling an empty std::function throws, and both optional actions default to empty.
    if (f) f();
}

}  // namespace EffectAscOrDes_cpp

// The callbacks are taken by value so that they live in the coroutine's frame, after the call that
// made the task has returned.
FrameTask EffectAscOrDes::SameSpeed(bool minus, std::int32_t startNum, std::int32_t endNum, float totalTime,
                                    ValueAction objAction, Action finishedAction, Action startedAction) {
    EffectAscOrDes_cpp::Call(startedAction);
    // A ramp without time would wait forever or not at all: it shows nothing.
    if (totalTime > 0) {
        // A ramp the wrong way round makes n negative; the loop test below then fails at once and
        // no value is shown.
        const std::int32_t n = minus ? startNum - endNum : endNum - startNum;
        // From 0 to 100 in 1 s would need 0.01 s per number, so perTime becomes 0.02 s, 50 waits
        // fit, and perUnit is 2. From 0 to 5 in 1 s, perTime is 0.2 s and perUnit 1.
        const float perTime = std::max(ACTION_MIN_TIME, totalTime / static_cast<float>(n));
        const float units = std::ceil(static_cast<float>(n) / (totalTime / perTime));
        // Equal ends make units 0/0, which is NaN and must not be cast to an integer; with 0 the
        // loop makes no pass.
        const std::int32_t perUnit = std::isnan(units) ? 0 : static_cast<std::int32_t>(units);
        // The bound lies one step past endNum so that a last uneven step still shows the end: from
        // 0 to 99 by 2, v goes 98, then 100, which is shown as 99.
        for (std::int32_t v = startNum; minus ? v > endNum - perUnit : v < endNum + perUnit;
             v = minus ? v - perUnit : v + perUnit) {
            if (objAction) objAction(minus ? std::max(v, endNum) : std::min(v, endNum));
            co_yield engine::seconds(perTime);
        }
    }
    EffectAscOrDes_cpp::Call(finishedAction);
}

FrameTask EffectAscOrDes::ThreeSpeed(bool minus, std::int32_t startNum, std::int32_t endNum, float totalTime,
                                     ValueAction objAction, Action finishedAction, Action startedAction) {
    EffectAscOrDes_cpp::Call(startedAction);
    const std::int32_t n = minus ? startNum - endNum : endNum - startNum;
    // Equal ends would divide by zero: like a ramp without time, it shows nothing.
    if (totalTime > 0 && n != 0) {
        // The steps split into 4/7 fast, 2/7 middle and 1/7 slow, and at one, two and four times
        // the wait each part takes a third of the time. For n = 70 in 0.96 s, fast is 0.008 s,
        // middle 0.016 s and slow 0.032 s.
        const float weights = FAST_RANGE + MIDDLE_RANGE * 2 + (1 - FAST_RANGE - MIDDLE_RANGE) * 2 * 2;
        const float fast = totalTime / (static_cast<float>(n) * weights);
        const float middle = fast * FAST_TO_MIDDLE;
        const float slow = middle * MIDDLE_TO_SLOW;
        const float fn = static_cast<float>(n);
        float waitTime = 0;
        // Both ends are included, so step 0 shows startNum and step n shows endNum.
        for (std::int32_t i = 0; i <= n; ++i) {
            if (objAction) objAction(EffectAscOrDes_cpp::StepValue(minus, startNum, endNum, i));
            const float fi = static_cast<float>(i);
            if (fi <= fn * FAST_RANGE)
                waitTime += fast;
            else if (fi <= fn * (FAST_RANGE + MIDDLE_RANGE))
                waitTime += middle;
            else
                waitTime += slow;
            // Waits too short for a frame are saved up: at 0.008 s a step, three values are
            // reported before one wait of 0.024 s. A rest below the minimum after the last value
            // is not waited for.
            if (waitTime >= ACTION_MIN_TIME) {
                co_yield engine::seconds(std::exchange(waitTime, 0.0f));
            }
        }
    }
    EffectAscOrDes_cpp::Call(finishedAction);
}

FrameTask EffectAscOrDes::SCurveSpeed(bool minus, std::int32_t startNum, std::int32_t endNum, float totalTime,
                                      ValueAction objAction, Action finishedAction, Action startedAction) {
    EffectAscOrDes_cpp::Call(startedAction);
    if (totalTime > 0) {
        const std::int32_t n = minus ? startNum - endNum : endNum - startNum;
        // minTime and maxTime together make 5 * minTime, and n / 2 + 1 such pairs fill totalTime
        // roughly. For n = 10 in 3 s, minTime is 0.1 s, mid 0.25 s and maxTime 0.4 s.
        const float minTime = totalTime / ((static_cast<float>(n) * 0.5f + 1) * 5);
        const float maxTime = minTime * 2 * 2;
        const float mid = (minTime + maxTime) * 0.5f;
        const std::int32_t half = n / 2;
        auto lerp = [](float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); };
        float waitTime = 0;
        for (std::int32_t i = 0; i <= n; ++i) {
            // The wait grows from near minTime to mid at the half-way step, then towards maxTime,
            // with most of the change close to the middle. In the example above, step 0 waits
            // about 0.105 s, step 5 0.25 s, step 6 0.325 s and step 10 about 0.395 s.
            if (i > half)
                waitTime += lerp(mid, maxTime, 1 - std::pow(0.5f, static_cast<float>(i - half)));
            else
                waitTime += lerp(minTime, mid, std::pow(0.5f, static_cast<float>(half - i)));
            // With equal ends this runs once, so the value is shown here, unlike in the other two
            // ramps.
            if (objAction) objAction(EffectAscOrDes_cpp::StepValue(minus, startNum, endNum, i));
            if (waitTime >= ACTION_MIN_TIME) {
                co_yield engine::seconds(std::exchange(waitTime, 0.0f));
            }
        }
    }
    EffectAscOrDes_cpp::Call(finishedAction);
}

FrameTask EffectAscOrDes::minusActionSameSpeed(std::int32_t startNum, std::int32_t endNum, float totalTime,
                                               ValueAction objAction, Action finishedAction, Action startedAction) {
    // This is a plain function, not a coroutine: it moves the callbacks into the task it returns,
    // and nothing of its own has to outlive the call.
    return SameSpeed(true, startNum, endNum, totalTime, std::move(objAction), std::move(finishedAction),
                     std::move(startedAction));
}

FrameTask EffectAscOrDes::minusActionThreeSpeed(std::int32_t startNum, std::int32_t endNum, float totalTime,
                                                ValueAction objAction, Action finishedAction, Action startedAction) {
    return ThreeSpeed(true, startNum, endNum, totalTime, std::move(objAction), std::move(finishedAction),
                      std::move(startedAction));
}

FrameTask EffectAscOrDes::minusActionSCurveSpeed(std::int32_t startNum, std::int32_t endNum, float totalTime,
                                                 ValueAction objAction, Action finishedAction, Action startedAction) {
    return SCurveSpeed(true, startNum, endNum, totalTime, std::move(objAction), std::move(finishedAction),
                       std::move(startedAction));
}

FrameTask EffectAscOrDes::plusActionSameSpeed(std::int32_t startNum, std::int32_t endNum, float totalTime,
                                              ValueAction objAction, Action finishedAction, Action startedAction) {
    return SameSpeed(false, startNum, endNum, totalTime, std::move(objAction), std::move(finishedAction),
                     std::move(startedAction));
}

FrameTask EffectAscOrDes::plusActionThreeSpeed(std::int32_t startNum, std::int32_t endNum, float totalTime,
                                               ValueAction objAction, Action finishedAction, Action startedAction) {
    return ThreeSpeed(false, startNum, endNum, totalTime, std::move(objAction), std::move(finishedAction),
                      std::move(startedAction));
}

FrameTask EffectAscOrDes::plusActionSCurveSpeed(std::int32_t startNum, std::int32_t endNum, float totalTime,
                                                ValueAction objAction, Action finishedAction, Action startedAction) {
    return SCurveSpeed(false, startNum, endNum, totalTime, std::move(objAction), std::move(finishedAction),
                       std::move(startedAction));
}
