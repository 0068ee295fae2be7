/*
 * Opens, updates and closes the short loading indicator, and can free unused resources behind it.
 * LoadingClear stores its action in mEndFunc, shows the indicator and starts a frame task; the
 * task waits for the release, runs the action and closes the indicator.
 */
#include "ui/frame/QuickLoadingEff.h"

#include "app/FrameTaskManager.h"
#include "app/ScreenCalls.h"
#include "engine/runtime/Engine.h"
#include "res/RMS.h"
#include "ui/kit/StaticsReset.h"
#include "ui/system/UI_LoadingShort.h"

#include <utility>

// Back to the values at start: tests start each engine anew.
namespace QuickLoadingEff_cpp {
const StaticsReset kStaticsReset(&QuickLoadingEff::ResetStatics);
}

void QuickLoadingEff::ResetStatics() { mEndFunc = nullptr; }

namespace QuickLoadingEff_ScreenCalls {

// A download without its screen shows its progress on the small loading bar.
[[maybe_unused]] const bool kScreenCallsSet =
    (ScreenCalls::sQuickLoadingStart = &QuickLoadingEff::LoadingStart,
     ScreenCalls::sQuickLoadingProgress = &QuickLoadingEff::SetProgress, true);

}  // namespace QuickLoadingEff_ScreenCalls

bool QuickLoadingEff::ScreenCallsSet() { return QuickLoadingEff_ScreenCalls::kScreenCallsSet; }

namespace {

FrameTask ClearUnusedThenEnd() {
    co_yield RMS::Inst()->ClearUnusedObj();
    // The slot is emptied before the action runs, so an action that calls LoadingClear again can
    // store its own follow-up without it being wiped.
    std::function<void()> endFunc = std::exchange(QuickLoadingEff::mEndFunc, nullptr);
    if (endFunc) endFunc();
    // Existence is checked again, since the action may have removed the indicator, and Inst()
    // would create a new one.
    if (UI_LoadingShort::IsExist()) UI_LoadingShort::Inst()->OpenUI(false, u"");
}

}  // namespace

bool QuickLoadingEff::NowIsLoading() { return UI_LoadingShort::mIsLoading; }

void QuickLoadingEff::LoadingStart(std::u16string_view showStr) {
    if (NowIsLoading()) {
        UI_LoadingShort::Inst()->SetText(std::u16string(showStr));
    } else {
        UI_LoadingShort::Inst()->OpenUI(true, std::u16string(showStr));
    }
}

void QuickLoadingEff::LoadingEnd() {
    if (UI_LoadingShort::IsExist()) UI_LoadingShort::Inst()->OpenUI(false, u"");
}

void QuickLoadingEff::SetProgress(float progressVal) { UI_LoadingShort::Inst()->mProgress = progressVal; }

void QuickLoadingEff::LoadingClear(std::function<void()> endFunc) {
    // There is one slot, so a later call replaces an action still waiting.
    mEndFunc = std::move(endFunc);
    if (!UI_LoadingShort::Inst()->Visible()) UI_LoadingShort::Inst()->OpenUI(true, u"");
    FrameTaskManager::StartFrameTaskEx(ClearUnusedThenEnd(), false);
}
