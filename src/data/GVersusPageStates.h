#pragma once

#include "data/TCommItemData.h"
#include "engine/runtime/Engine.h"

#include <functional>
#include <utility>
#include <vector>

// What the crusade's and the co-op's pages are told before they stand, kept here for the handler that writes it
// and for the page that shows it. Each holder clears itself with the engine's reset hooks, as the page holders do,
// so that a way back or a team view one run left never reaches the next.

// The rewards of the crusade boss just defeated, for the finish window the handler opens next, and the way back
// to the crusade page, run once as the window hides.
class GCrusadeFinish {
public:
    GCrusadeFinish() = delete;
    // Copies of the rewards: the window may outlive the list it was handed.
    static void SetRewards(const std::vector<TCommItemData>& rewards) {
        mRewards.clear();
        for (const TCommItemData& item : rewards) mRewards.push_back(item.Clone());
    }
    static void SetCallback(std::function<void()> action) { mCallback = std::move(action); }
    static void Reset() {
        mRewards.clear();
        mCallback = nullptr;
    }

    inline static std::vector<TCommItemData> mRewards;
    inline static std::function<void()> mCallback;

private:
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};

// Whether the co-op team view shows the player's own team (true at program start); a card standing for a player
// is named from the friend list then, else from the name cache.
class GConnectTeamView {
public:
    GConnectTeamView() = delete;
    static bool IsSelf() { return mIsSelf; }
    static void SetSelf(bool isSelf) { mIsSelf = isSelf; }
    static void Reset() { mIsSelf = true; }

    inline static bool mIsSelf = true;

private:
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};
