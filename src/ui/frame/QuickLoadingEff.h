#pragma once

#include <functional>
#include <string>
#include <string_view>

// The static front of the short loading indicator (UI_LoadingShort): any code that starts a short wait shows it
// with one call and hides it with another, without caring whether it is up already.
class QuickLoadingEff {
public:
    // True once this file has set its calls in app/ScreenCalls.h (a download without its screen shows its progress
    // here).
    static bool ScreenCallsSet();
    QuickLoadingEff() = delete;

    // The indicator is open or opening.
    static bool NowIsLoading();
    // Opens the indicator with the text, or only changes the text when it is up already.
    static void LoadingStart(std::u16string_view showStr);
    // Closes the indicator when it exists; creates none.
    static void LoadingEnd();
    // The bar's target; creates the indicator when missing (an opening resets the target to 0).
    static void SetProgress(float progressVal);
    // Shows the indicator (when it is not shown), releases the resources no longer in use, then runs endFunc and
    // closes the indicator.
    static void LoadingClear(std::function<void()> endFunc);

    // The action to run when the clearing ends.
    inline static std::function<void()> mEndFunc;
    // Back to the values at start.
    static void ResetStatics();
};

// Whatever includes this screen links the file that sets its calls, and so gets them set.
inline const bool kQuickLoadingEffScreenCallsLinked = QuickLoadingEff::ScreenCallsSet();
