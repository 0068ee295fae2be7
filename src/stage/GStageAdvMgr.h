#pragma once

#include "app/FrameTask.h"
#include "data/TStageData.h"
#include "engine/core/Log.h"

#include <array>
#include <cstdint>
#include <vector>

class PacketData;

// The adventure-map manager.
class GStageAdvMgr {
public:
    // Initialises the manager once the tables are loaded; the adventure map has nothing to prepare yet.
    static FrameTask Init() { co_return; }
    // Fills adventure resource resKind; the map keeps no resources yet.
    static void FullRes(int resKind) { engine::logf(engine::LogLevel::Info, "GStageAdvMgr", "FullRes {}", resKind); }
    // The stage's adventure event list starts at the read index of aMsg. The map reads it when it lands; until
    // then the manager notes where the list began.
    static void ReceiveAdvEvtList(PacketData& aMsg);
    // Uses the chosen map item when the server took it.
    static void ReceiveUseItem(bool aRes) {
        ++mUseItemCount;
        mLastUseItem = aRes;
    }
    // Ends the stage as failed on the map.
    static void StageFail() { ++mStageFailCount; }

    inline static std::int32_t mAdvEvtListIndex = -1;
    inline static int mUseItemCount = 0;
    inline static bool mLastUseItem = false;
    inline static int mStageFailCount = 0;
    // The resources were refilled.
    inline static bool IsAddRes = false;

    // ---- what the stage manager calls (stage/GStageAdvMgr.cpp) ----
    // No adventure map loads yet: every step runs without one.
    static bool HasAdvMap() { return false; }
    static void DoProcEvt() { engine::log(engine::LogLevel::Error, "GStageAdvMgr", "DoProcEvt without a map"); }
    static FrameTask LoadAdv(std::int32_t mapID, std::int32_t bgID, bool isPlayChapter);
    static void ShowMap(bool isShow, bool isUpdate) {
        engine::logf(engine::LogLevel::Info, "GStageAdvMgr", "ShowMap {} {}", isShow, isUpdate);
    }
    static void StageClear() { engine::log(engine::LogLevel::Info, "GStageAdvMgr", "StageClear"); }
    static void PlayBattleEff() { engine::log(engine::LogLevel::Info, "GStageAdvMgr", "PlayBattleEff"); }
    static void ChkSendStageClear() { engine::log(engine::LogLevel::Info, "GStageAdvMgr", "ChkSendStageClear"); }
    // Food (0) and water (1); other kinds are logged and left alone.
    static void CheckedSetResNow(std::int32_t resKind, std::int32_t value);
    static void CheckedSetMoveCost(std::int32_t resKind, std::int32_t value);
    // The battle start's stage buffs: untargeted, then member-targeted, each with turns left and an effect below 1000.
    static void PushBuffMsg(PacketData& aMsg);
    // The stage clear's gathered items in three groups; each group's count is a byte, so a group is cut at 255.
    static void PushItemGotMsg(PacketData& aMsg);

    inline static std::array<std::int32_t, 2> mResNow{};
    inline static std::array<std::int32_t, 2> mMoveCost{};
    inline static std::vector<TStageBuff> mBuffList;
    inline static std::vector<TStageBuff> mDebuffList;
    inline static std::vector<TStageGotReward> mItemGotList;
};
