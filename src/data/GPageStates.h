#pragma once

#include "data/TBattleModeData.h"

#include <cstdint>

// What a page asked of the server or was told before it stands, kept here for the handler that takes the answer
// and for the page that shows it; each holder is set through its setter and read by both sides.

// The frontier ranking list the frontier page asked for: 1 the best players, 2 those around the player's own rank,
// 0 none.
class GFrontierAsked {
public:
    GFrontierAsked() = delete;
    static std::uint8_t RankListType() { return mRankListType; }
    static void SetRankListType(std::uint8_t type) { mRankListType = type; }

private:
    inline static std::uint8_t mRankListType = 0;
};

// The event group whose key the player used last (group id 0: none since the answer counted it).
class GEventKeyUse {
public:
    GEventKeyUse() = delete;
    static const TActStageGroupData& LastUseKeyData() { return mLastUseKeyData; }
    static void SetLastUseKeyData(const TActStageGroupData& group) { mLastUseKeyData = group; }
    // The answer counted the use: the group is forgotten, the rest kept as it was.
    static void ForgetLastUseKey() { mLastUseKeyData.groupId = 0; }
    static void Reset() { mLastUseKeyData = {}; }

private:
    inline static TActStageGroupData mLastUseKeyData;
};

// Whether the player has entered somebody's invitation code: set from the invitation state (2,6) and by an
// accepted code (2,11), shown by the invitation page.
class GInviteState {
public:
    GInviteState() = delete;
    static bool InputedInviteCode() { return isInputedInviteCode; }
    static void SetInputedInviteCode(bool inputed) { isInputedInviteCode = inputed; }

private:
    inline static bool isInputedInviteCode = false;
};

// Whether the login flow is to open the pay-bag offers after the login windows: set by a login reward (2,4),
// cleared as the offers open or run.
class GLoginRewardRun {
public:
    GLoginRewardRun() = delete;
    static bool IsRunLoginReward() { return mIsRunLoginReward; }
    static void SetRunLoginReward(bool run) { mIsRunLoginReward = run; }

private:
    inline static bool mIsRunLoginReward = false;
};

// Whether the player left for a web page from the tutorial's finish screen, so that coming back tells so.
class GTutorialWebBack {
public:
    GTutorialWebBack() = delete;
    static bool IsAppWebBack() { return mIsAppWebBack; }
    static void SetAppWebBack(bool back) { mIsAppWebBack = back; }

private:
    inline static bool mIsAppWebBack = false;
};

// The serial of the boss the crusade screen has selected, the boss its requests are about.
class GCrusadeAsked {
public:
    GCrusadeAsked() = delete;
    static std::uint64_t CurrentBossInfoSerial() { return mCurrentBossInfoSerial; }
    static void SetCurrentBossInfoSerial(std::uint64_t serial) { mCurrentBossInfoSerial = serial; }

private:
    inline static std::uint64_t mCurrentBossInfoSerial = 0;
};

