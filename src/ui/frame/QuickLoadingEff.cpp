#include "ui/frame/QuickLoadingEff.h"

#include "engine/runtime/Engine.h"

#include <algorithm>

namespace {

void EnsureQuickLoadingResetHook() {
    static const bool registered = [] {
        engine::addResetHook([] { QuickLoadingEff::Reset(); });
        return true;
    }();
    (void)registered;
}

}  // namespace

void QuickLoadingEff::LoadingStart(std::u16string_view showStr) {
    EnsureQuickLoadingResetHook();
    if (!mIsShow) {
        mProgress = 0.0f;
        mProgressLog.clear();
    }
    mIsShow = true;
    mShowStr = std::u16string(showStr);
}

void QuickLoadingEff::SetProgress(float progressVal) {
    EnsureQuickLoadingResetHook();
    mProgress = std::clamp(progressVal, 0.0f, 1.0f);
    mProgressLog.push_back(mProgress);
}

void QuickLoadingEff::LoadingEnd() { mIsShow = false; }

void QuickLoadingEff::Reset() {
    mIsShow = false;
    mShowStr.clear();
    mProgress = 0.0f;
    mProgressLog.clear();
}
