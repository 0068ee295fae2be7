#pragma once

#include "app/FrameTask.h"
#include "engine/core/Log.h"

#include <array>
#include <cstdint>

class PacketData;

// The battle flow. Until the battle system lands, its entry points only say that they were called.
class BattleSys {
public:
    // Drops what the last battle left behind. No battle state exists yet.
    static void BattleClear() { engine::log(engine::LogLevel::Info, "BattleSys", "BattleClear"); }
    // Resets the battle state for a new battle of any mode.
    static void BattleSysStart() { engine::log(engine::LogLevel::Info, "BattleSys", "BattleSysStart"); }
    // Prepares the class match saved before the client stopped to resume from its saved files.
    static void setPvpRestart() { engine::log(engine::LogLevel::Info, "BattleSys", "setPvpRestart"); }
    // A frame task: loads the battle's models and effects, then opens the chapter card or the battle screen.
    static FrameTask LoadBattle(bool isPlayChapter);

    // The ground of the battle field by terrain kind (isStage: a stage battle).
    static void setBattleField(std::uint8_t terrianType, bool isStage) {
        mBattleField = terrianType;
        mIsStageField = isStage;
    }
    // The battle set-up from the rest of aMsg; the battle reads it and saves the resume snapshot when it lands,
    // until then the set-up's start is noted.
    static void GetBattleStart(PacketData& aMsg);
    // The co-op battle's start payload: the players (into ConnectBattle), then the battle set-up, whose start is
    // noted until the battle reads it. False, with a log line, when the players' list is cut short.
    static bool getConnectBattleStart(PacketData& pData);
    // The class, robbery and defence battle set-ups from the rest of their start messages; noted like the stage
    // battle's until the battle reads them. The defence battle is mode 7.
    static void getPvpStart(PacketData& aMsg) { GetBattleStart(aMsg); }
    static void getRobberyStart(PacketData& aMsg) { GetBattleStart(aMsg); }
    static void getDefenceStart(PacketData& aMsg) {
        mBattleMode = 7;
        GetBattleStart(aMsg);
    }
    // The id of the class battle under way.
    inline static std::int32_t classBattleID = 0;
    // The support friend's card from the rest of aMsg; the battle reads it when it lands, until then the call is
    // counted.
    static void getFriend(PacketData& aMsg) {
        (void)aMsg;
        ++mGetFriendCount;
        engine::log(engine::LogLevel::Info, "BattleSys", "getFriend");
    }
    inline static std::int32_t mGetFriendCount = 0;

    inline static std::int32_t mBattleField = -1;
    inline static bool mIsStageField = false;
    inline static std::int32_t mBattleStartIndex = -1;
    // The friend's card in the battle (its card id; 0 when none).
    inline static std::uint16_t mFriendCardID = 0;

    // The mode of the battle under way; 0 for none in particular.
    inline static std::int32_t mBattleMode = 0;

    // ---- the tower, endless-tower and crusade modes (battle/BattleSys_Modes.cpp) ----
    // Each reads its mode's own fields from the rest of aMsg and notes where the set-up block starts; the battle
    // reads that block when it lands.
    // Tower (10): byte floor into mEnemyPlayerLv.
    static void GetChallengeTowerStart(PacketData& aMsg);
    // Endless tower (9): ushort into mEnemyPlayerLv.
    static void getSanctuaryStart(PacketData& aMsg);
    // Crusade (8): ulong boss serial, byte boss level, int hit points now and at most, byte marker (2: the boss is
    // at full strength), byte turn limit, the win condition of kind 2 taking it.
    static void getDemonStart(PacketData& aMsg);
    // The report of the battle items used (120,23) with the mode's kind (1 defence, 2 endless tower, 3 crusade,
    // 4 tower), waiting for its empty answer. No item use is counted before the battle lands, so it lists none.
    static void sendUseItem(std::uint8_t kind);
    // Prepare the saved tower or endless-tower battle to resume.
    static void SetChallengeTowerRestart() {
        mBattleMode = 10;
        engine::log(engine::LogLevel::Info, "BattleSys", "SetChallengeTowerRestart");
    }
    static void SetSanctuaryRestart() {
        mBattleMode = 9;
        engine::log(engine::LogLevel::Info, "BattleSys", "SetSanctuaryRestart");
    }

    inline static std::int32_t mEnemyPlayerLv = 0;
    inline static std::uint32_t mBattleSN = 0;
    inline static std::uint64_t mDemonBossSN = 0;
    inline static std::int32_t mDemonHpNow = 0;
    inline static std::int32_t mDemonHpMax = 0;
    inline static bool mDemonFull = false;
    inline static std::uint8_t mWinKind = 0;
    inline static std::int32_t mWinKindProp = 0;
    inline static std::int32_t mWinKindProp2 = 0;

    // What the battle just fought counted, for the tower's star conditions.
    inline static std::int32_t mTotalUseActPower = 0;
    inline static std::int32_t mSkillCount = 0;
    inline static std::int32_t mHealItemUseCount = 0;
    inline static std::uint8_t mDownTime = 0;
    // Debuffs inflicted of the effects 30, 138, 59, 67, 68 and 79, in this order.
    inline static std::array<std::int32_t, 6> mDebuffCountAy{};
    inline static std::int32_t mIsDefended = 0;
    inline static std::int32_t mTeamLossTotalHP = 0;
    inline static std::int32_t totalTurnNum = 0;
    // The battle team that fought.
    inline static std::int32_t teamIdx = 0;
};
