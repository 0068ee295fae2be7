#pragma once

#include "data/GData.h"
#include "rules/GFunction.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

class PacketData;

// The condition kinds of the mission table, as the rest of the game reports them.
enum class EMissionCond : std::uint8_t {
    FinStageType = 1,
    FinStageID = 2,
    KillMobType = 3,
    KillMobID = 4,
    Damage = 5,
    TurnDamage = 6,
    GetWeapon = 7,
    GetArmor = 8,
    GetItem = 9,
    GetMaterial = 10,
    GetExploreItem = 11,
    GetPlusItem = 12,
    GetCarItem = 13,
    GetCollectItem = 14,
    CharExceed = 15,
    CharRankUP = 16,
    AccuCharExceed = 17,
    AccuCharRankUP = 18,
    CharCollect = 22,
    MakeWpID = 23,
    MakeArID = 24,
    MakeItemID = 25,
    CharTalk = 26,
    CharLoveRank = 27,
    TFLeaderStageID = 28,
    TFStageID = 29,
    TFKillMobType = 30,
    TFKillMobID = 31,
    TFDamage = 32,
    TFTurnDamage = 33,
    DoRobberWar = 34,
    DoRankWar = 35,
    RankWarWin = 36,
    RankWarNoDie = 37,
    RankWarKill = 38,
    RankWarTurnWin = 39,
    RankWarRank = 40,
    DoDefendWar = 41,
    DefendWarPerPoint = 42,
    DefendWarDamage = 43,
    DoFrontier = 44,
    DoBossWar = 45,
    Hire = 46,
    BuyEnergy = 47,
    BuyBag = 48,
    Roollet = 49,
    MakeOrg = 50,
    JoinOrg = 51,
    OrgSacPt = 52,
    AccuOrgSacPt = 53,
    AccuLoginDays = 54,
    AccuFriendPt = 55,
    RoleLV = 56,
    FriendNum = 57,
    MainStory = 58,
    AccuFinStage = 59,
    AccuGetChar = 60,
    InviteCodeNum = 61,
    AccuRobWarNum = 66,
    AccuRankWarNum = 67,
    AccuRankWarNoDie = 68,
    AccuDefWarNum = 69,
    AccuFrontierNum = 70,
    AccuBossWarNum = 71,
    ClearDailyMNum = 72,
    GetBeadItem = 73,
    AccuGetBeadItemNum = 74,
    EnhanceCharacter = 75,
    StageKeyUseTimes = 76,
    EnhanceEqTimes = 77,
    AccuEnhanceEq6Times = 78,
    AccuEnhanceEq10Times = 79,
    WpReorderTimes = 80,
    AccuWpReorderTimes = 81,
    DecorationTimes = 82,
    AccuDecorationTimes = 83,
    FinSearchTeamTimes = 84,
    UseEnergy = 85,
    InfinityFloor = 86,
    ClearDailyMNumWeek = 87,
};

// The mission manager: the four kinds of mission slots (ids 1-700 normal, 701-800 timed, 801-900 daily, 901-1000
// weekly), their lists from the server, the reports of a condition's progress, the clears and whether a mission
// is done. Kinds 99 and 100 of a clear are the daily and the weekly bonus.
class GMissionMgr {
public:
    // The list readers, each reading on at the packet's read index: byte n, then n entries of byte slot (from 1),
    // ushort id, uint progress (and uint end time for the timed list). They replace their kind's slots. Entries
    // with a slot outside the array, id 0, or (normal, timed) an id above 800 are read and dropped. A list cut
    // short changes no slot.
    static void ReceiveMissionData(PacketData& aMsg);
    static void ReceiveTimeMissionData(PacketData& aMsg);
    static void ReceiveDailyMissionData(PacketData& aMsg);
    static void ReceiveWeeklyMissionData(PacketData& aMsg);
    // Whether lists of these forms (true: the timed form) follow whole at the packet's read index, so that a
    // message carrying several can be known whole before any of them is stored; the packet is not read.
    static bool ChkMissionListsWhole(const PacketData& aMsg, std::initializer_list<bool> timedForms);

    // Reports one event; sends (6,2) with the slots it advances, nothing when none.
    static void UpdateMissionCond(EMissionCond mCond, std::uint32_t praID, std::uint32_t praVal);
    // The slot's progress would move: the row's condition is mCond, its parameter matches and the target is not
    // reached. resVal is what is reported.
    static bool ChkMissionCond(std::uint16_t missionID, std::uint32_t nowVal, EMissionCond mCond, std::uint32_t praID,
                               std::uint32_t praVal, std::uint32_t& resVal);
    // Battle modes: 1 class, 2 class training, 5 and 6 co-op.
    static void UpdateMissionCondKillMob(std::uint16_t charID, std::int32_t battleMode);
    static void UpdateMissionCondItem(std::int32_t itemID, std::int32_t itemCount, std::int32_t itemKind);
    static void UpdateMissionCondDamage(std::int32_t damageVal, std::int32_t battleMode);

    // Asks for the normal missions that fit the free slots (6,1); with none to ask for, refreshes the mission
    // screen when it is shown.
    static void LvUpGetMission();
    static bool ChkCanGetMission(std::int32_t missionID);
    static std::int32_t GetMissionEmptyNum();
    // 0-based; -1 when none.
    static std::int32_t GetEmptyIdx();
    static std::int32_t GetMissionRoleIdx(std::int32_t missionID);
    // A claimed mission (kinds 1-4, mIdx 0-based) or bonus (99, 100): empties the slot, counts it and shows its
    // reward.
    static void ReceiveClearMission(std::int32_t mKind, std::int32_t mIdx, std::int32_t mId);
    static TMissionData GetMissionData(std::int32_t missionID);
    // 1 normal, 2 timed, 3 daily, 4 weekly, 0 for any other id.
    static std::uint8_t GetMissionKind(std::int32_t missionID);
    static bool ChkMissionID(std::int32_t missionID) { return missionID >= 1 && missionID <= 800; }
    // True for every id outside 1..800.
    static bool ChkMissionClearMark(std::int32_t missionID);
    static void SetMissionClearMark(std::int32_t missionID, std::int32_t setVal);

    // The slots of mission kind 1 (normal), 2 (timed), 3 (daily) or 4 (weekly); empty for any other kind.
    static std::span<TMission> MissionSlots(std::int32_t mKind);

    // ---- completion, hints and texts ----
    static bool ChkMissionDone(std::int32_t mKind, std::int32_t mIdx);
    // The value a condition is judged by: the player's own state for the conditions the client keeps, else nowVal.
    static std::uint32_t GetSpecialNowVal(std::int32_t condKind, std::uint32_t chkID, std::uint32_t nowVal);
    static std::int32_t GetMissionDoneNum(std::int32_t mKind);
    static void ChkHasMissionDoneAndSet(std::int32_t mKind, std::int32_t mIdx);
    // True when any kind's done hint is set.
    static bool ChkHasMissionDoneAndSet();
    static bool ChkHasMissionDone(std::int32_t mKind) {
        return GFunction::GetBit0_7(GData::mHasMissionDone, mKind) == 1;
    }
    // The counts without their bonus-taken bit 7.
    static std::uint8_t GetDailyBonusNowVal() { return GData::mDailyClearNum & 0x7F; }
    static std::uint8_t GetWeeklyBonusNowVal() { return GData::mWeeklyClearNum & 0x7F; }
    static std::u16string GetMissionTitle(std::int32_t mID);
    static std::u16string GetMissionInfo(std::int32_t mID);
    static TCommItemData GetMissionReward(std::int32_t missionID) { return GetMissionData(missionID).PrizeAy[0]; }

    inline static std::int32_t mHireGachaID = 0;
    inline static bool mIsTFLeader = false;
    // A claim-all of the mission screen is running; the rewards it gathers are shown together.
    inline static bool mIsAllGetMission = false;
    inline static std::int32_t mAllGetRewardCount = 0;
    inline static std::vector<TCommItemData> mAllGetRewardList;
    // A normal mission's prize is among those gathered: closing the list asks for new normal missions.
    inline static bool mAllGetHasNormal = false;
    // One claim of a claim-all brings no prize (not sent, refused, or its mission unknown): one prize fewer is
    // awaited, so the gathered prizes still show, and a claim-all that gathered none ends here.
    static void DropAllGetReward();
};
