#pragma once

#include "data/TFacilityData.h"
#include "engine/runtime/Engine.h"

#include <cstdint>
#include <functional>

// Where the tutorial stands: the "Guide" record it walks, the script step its hooks compare and the data step on
// screen. The tutorial's screen moves it on; the handlers and the other screens ask it where the tutorial is
// without reaching the screen. The first-run tutorial counts only while GData::mIsNovice holds, a feature tutorial
// only while GData::mIsInFirstTime does. Memory only (the tutorial's resume rebuilds it after a restart); cleared
// with the engine's reset hooks.
class GNovicePlace {
public:
    GNovicePlace() = delete;

    // Stands for "any" record or step in the queries.
    static constexpr std::int32_t kAny = -1;

    // The record and step asked for are the running ones (kAny matches either).
    static bool Matches(std::int32_t id, std::int32_t step);
    // Where the first-run tutorial stands: -1 not running, 0 another record, 1 this record at another step, 2 both.
    static std::int32_t CheckStep(std::int32_t id, std::int32_t step);
    // As CheckStep for the feature tutorials; -1 when none runs.
    static std::int32_t CheckFirstTimeTeachStep(std::int32_t id, std::int32_t step);
    // Forgets the place: no record, step 0, before the first data step.
    static void Reset();

    inline static TNoviceTeachData mCurrentData{};
    inline static std::int32_t mCurrentStep = 0;
    // Index of the data step on screen in mCurrentData; -1 before the first.
    inline static std::int32_t mCurrentSubStep = -1;

    // Scripted answers for the tests of other screens, taken before the place's own; unset (or 0 for the feature
    // step) leaves the answer to the place.
    inline static std::function<std::int32_t(std::int32_t, std::int32_t)> mScriptedCheckStep;
    inline static std::int32_t mFirstTimeTeachStep = 0;

private:
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};
