#pragma once

#include "engine/runtime/Engine.h"
#include "ui/kit/TPageUnit.h"

#include <utility>
#include <vector>

// Where the player is among the full pages: the level-A page up and the ones left behind it for the back button.
// The bottom bar (UI_MainBottom) opens and closes pages through it; the handlers and the screens that only ask
// which page is up, or forget the pages behind it, do it here without the bar. Class-wide: it outlives the bar,
// which is destroyed around battles, and clears itself with the engine's reset hooks.
class GPageStack {
public:
    GPageStack() = delete;

    static const TPageUnit& NowLvAPage() { return mNowLvAPage; }
    static const std::vector<TPageUnit>& Stack() { return mPageStack; }
    // Forgets the pages behind the one up; their close actions do not run.
    static void Clear() { mPageStack.clear(); }
    // With two or more stacked: the top one becomes the level-A page up, with no screen change.
    static void ClearLast() {
        if (mPageStack.size() <= 1) return;
        mNowLvAPage = std::move(mPageStack.back());
        mPageStack.pop_back();
    }
    // No page opened yet: nothing stacked, and the empty unit up with both bars on.
    static void Reset() {
        mPageStack.clear();
        mNowLvAPage = TPageUnit(true);
    }

    inline static std::vector<TPageUnit> mPageStack;  // top at the back
    inline static TPageUnit mNowLvAPage{true};

private:
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};
