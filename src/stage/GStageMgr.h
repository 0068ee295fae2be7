#pragma once

#include "app/FrameTask.h"
#include "data/TCommItemData.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <vector>

class PacketData;

// The stage under way and its saves. For now the stage flow keeps what its messages handed it; the stage
// subsystem fills the flow in later.
class GStageMgr {
public:
    // Writes the stage save files when the progress needs saving; no stage progress is kept yet.
    static void ChkSaveStage() { engine::log(engine::LogLevel::Info, "GStageMgr", "ChkSaveStage"); }
    // Asks whether to resume the saved unfinished stage; the stages fill it in later.
    static void AskLoadSavedStage() { engine::log(engine::LogLevel::Info, "GStageMgr", "AskLoadSavedStage"); }

    // The stage result: the stage's new state byte and the crusade boss level (0: no boss comes out).
    static void ReceiveStageResult(PacketData& aMsg);
    // The stage battle may start: the map's battle effect, else the battle load.
    static void ReceiveBattle();
    // Enters the stage once the action points have settled.
    static FrameTask WaitAPAndEnterStage(std::int32_t stageID, std::uint32_t stageSN) {
        mEnteredStageID = stageID;
        mEnteredStageSN = stageSN;
        co_return;
    }
    // Won (1) or lost (2); the battle has ended.
    static void SetBattleWin(bool isWin) {
        mBattleWin = isWin ? 1 : 2;
        mIsBattleRunning = false;
    }
    // Lets the adventure map process its next event.
    static void DoProc() { ++mDoProcCount; }
    // Marks that the bag-full message must show when a reward would not fit the bags.
    static void ChkRewardBagFull(const std::vector<TCommItemData>& rewardList);

    // The stage under way, 0 when none.
    inline static std::int32_t StageID = 0;
    inline static std::int32_t mEnteredStageID = 0;
    inline static std::uint32_t mEnteredStageSN = 0;
    inline static bool mIsBattleRunning = false;
    // The battle's load shows the chapter card first (once, for the next battle).
    inline static bool mNeedPlayChapter = false;
    inline static int mReceiveBattleCount = 0;
    inline static std::uint8_t mBattleWin = 0;
    inline static int mDoProcCount = 0;
    inline static std::uint8_t mLastStageStat = 0;
    inline static std::uint16_t mCrusadeBossLv = 0;
    inline static bool mShowBagFull = false;
};
