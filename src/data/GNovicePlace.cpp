/*
 * Answers where a tutorial stands by comparing the asked record and step with the shared current
 * ones. The two Check queries share that comparison and differ only in the scripted answer and the
 * running flag they look at first.
 */
#include "data/GNovicePlace.h"

#include "data/GData.h"

namespace GNovicePlace_cpp {

// The record decides first: a matching step number under another record still gives 0.
std::int32_t Where(std::int32_t id, std::int32_t step) {
    if (id != GNovicePlace::mCurrentData.id) return 0;
    return step == GNovicePlace::mCurrentStep ? 2 : 1;
}

}  // namespace GNovicePlace_cpp

bool GNovicePlace::Matches(std::int32_t id, std::int32_t step) {
    if (id != kAny && id != mCurrentData.id) return false;
    return step == kAny || step == mCurrentStep;
}

std::int32_t GNovicePlace::CheckStep(std::int32_t id, std::int32_t step) {
    if (mScriptedCheckStep) return mScriptedCheckStep(id, step);
    if (!GData::mIsNovice) return -1;
    return GNovicePlace_cpp::Where(id, step);
}

std::int32_t GNovicePlace::CheckFirstTimeTeachStep(std::int32_t id, std::int32_t step) {
    if (mFirstTimeTeachStep != 0) return mFirstTimeTeachStep;
    if (!GData::mIsInFirstTime) return -1;
    return GNovicePlace_cpp::Where(id, step);
}

void GNovicePlace::Reset() {
    mCurrentData = {};
    mCurrentStep = 0;
    mCurrentSubStep = -1;
}
