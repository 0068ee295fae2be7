#pragma once

#include "data/TBattleModeData.h"
#include "engine/runtime/Engine.h"

#include <cstdint>

// What a page asked of the server or was told before it stands, kept here for the handler that takes the answer
// and for the page that shows it; each holder is set through its setter and read by both sides. Each holder clears
// itself with the engine's reset hooks, which run as an engine ends, so that what one run wrote never reaches the
// next, whichever screens it opened or left open.

// The frontier ranking list the frontier page asked for: 1 the best players, 2 those around the player's own rank,
// 0 none.
class GFrontierAsked {
public:
    GFrontierAsked() = delete;
    static std::uint8_t RankListType() { return mRankListType; }
    static void SetRankListType(std::uint8_t type) { mRankListType = type; }
    static void Reset() { mRankListType = 0; }

private:
    inline static std::uint8_t mRankListType = 0;
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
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
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};

// Whether the player has entered somebody's invitation code: set from the invitation state (2,6) and by an
// accepted code (2,11), shown by the invitation page.
class GInviteState {
public:
    GInviteState() = delete;
    static bool InputedInviteCode() { return isInputedInviteCode; }
    static void SetInputedInviteCode(bool inputed) { isInputedInviteCode = inputed; }
    static void Reset() { isInputedInviteCode = false; }

private:
    inline static bool isInputedInviteCode = false;
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};

// Whether the login flow is to open the pay-bag offers after the login windows: set by a login reward (2,4),
// cleared as the offers open or run.
class GLoginRewardRun {
public:
    GLoginRewardRun() = delete;
    static bool IsRunLoginReward() { return mIsRunLoginReward; }
    static void SetRunLoginReward(bool run) { mIsRunLoginReward = run; }
    static void Reset() { mIsRunLoginReward = false; }

private:
    inline static bool mIsRunLoginReward = false;
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};

// Whether the player left for a web page from the tutorial's finish screen, so that coming back tells so.
class GTutorialWebBack {
public:
    GTutorialWebBack() = delete;
    static bool IsAppWebBack() { return mIsAppWebBack; }
    static void SetAppWebBack(bool back) { mIsAppWebBack = back; }
    static void Reset() { mIsAppWebBack = false; }

private:
    inline static bool mIsAppWebBack = false;
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};

// The serial of the boss the crusade screen has selected, the boss its requests are about.
class GCrusadeAsked {
public:
    GCrusadeAsked() = delete;
    static std::uint64_t CurrentBossInfoSerial() { return mCurrentBossInfoSerial; }
    static void SetCurrentBossInfoSerial(std::uint64_t serial) { mCurrentBossInfoSerial = serial; }
    static void Reset() { mCurrentBossInfoSerial = 0; }

private:
    inline static std::uint64_t mCurrentBossInfoSerial = 0;
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};

// The prestige login window's due showing (21,2): the login streak and the rank and points before this login's
// update; due from the login until the window opens.
class GPrestigeLogin {
public:
    GPrestigeLogin() = delete;
    static void SetPrestigeLogin(std::int32_t day, std::uint8_t oldRank, std::uint32_t oldPoint) {
        mContinueDay = day;
        mOldRank = oldRank;
        mOldPoint = oldPoint;
        mIsNeedOpen = true;
    }
    static void SetOpened() { mIsNeedOpen = false; }
    static void Reset() {
        mContinueDay = 0;
        mOldRank = 0;
        mOldPoint = 0;
        mIsNeedOpen = false;
    }
    static std::int32_t ContinueDay() { return mContinueDay; }
    static std::uint8_t OldRank() { return mOldRank; }
    static std::uint32_t OldPoint() { return mOldPoint; }
    static bool IsNeedOpen() { return mIsNeedOpen; }

private:
    inline static std::int32_t mContinueDay = 0;
    inline static std::uint8_t mOldRank = 0;
    inline static std::uint32_t mOldPoint = 0;
    inline static bool mIsNeedOpen = false;
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};

// Whether the feast is open now, as its availability answer (9,1) last said; the feast page shows it.
class GFeastState {
public:
    GFeastState() = delete;
    static bool IsAvailable() { return mIsAvailable; }
    static void SetState(bool isAvailable) { mIsAvailable = isAvailable; }
    static void Reset() { mIsAvailable = false; }

private:
    inline static bool mIsAvailable = false;
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};

// The defence event the defence pages show (19,4) and its time left, counted from when the server gave it on the
// real running clock; the pages set the city and the event they turn to.
class GDefenceEvent {
public:
    GDefenceEvent() = delete;
    static void SetDefenceMain(std::uint8_t cityID, std::uint16_t defenceID, double resTime, double infoTime) {
        mCityID = cityID;
        mDefenceID = defenceID;
        mGetResTime = resTime;
        mGetInfoTime = infoTime;
    }
    static void Reset() { SetDefenceMain(0, 0, 0, 0); }
    static void SetCityID(std::uint8_t cityID) { mCityID = cityID; }
    static void SetDefenceID(std::uint16_t defenceID) { mDefenceID = defenceID; }
    static std::uint16_t DefenceID() { return mDefenceID; }
    static std::uint8_t CityID() { return mCityID; }
    static double GetResTime() { return mGetResTime; }
    static double GetInfoTime() { return mGetInfoTime; }

private:
    inline static std::uint16_t mDefenceID = 0;
    inline static std::uint8_t mCityID = 0;
    inline static double mGetResTime = 0;
    inline static double mGetInfoTime = 0;
    inline static const bool sResetHooked = (engine::addResetHook(&Reset), true);
};
