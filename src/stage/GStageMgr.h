#pragma once

#include "app/FrameTask.h"
#include "data/TCommItemData.h"
#include "data/TStageData.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PacketData;

// The stage under way, from the server's yes to the way back: its process events run one at a time, its battle is
// asked for, its result is recorded, and the stage is closed on the way back to the map screen. Static state only,
// main thread only.
class GStageMgr {
public:
    // The stage manager's own process types.
    enum EProcType : std::int32_t {
        ProcMapOrAllClear = 1,
        ProcStory = 2,
        ProcBattle = 3,
        ProcBattleResult = 4,
        ProcAdvMap = 5,
        ProcStageResult = 6,
        ProcStageClear = 25,
    };

    // ---- the stage save files (stage/GStageMgr_Save.cpp) ----
    enum class EStageSaveState : std::uint8_t {
        Start = 0,
        ProcList = 1,
        Battle = 2,
        AdvMap = 3,
        AdvMapBattle = 4,
        AdvMapBattleEnd = 5
    };
    static constexpr std::string_view kStageSaveFile = "stage.sav";
    static constexpr std::string_view kStageMapSaveFile = "stagemap.sav";
    // A save is written beside the kept one under these names and moved into place only after the resume keys name
    // it: a save cut off anywhere leaves the kept pair with its keys, or the new pair with its keys.
    static constexpr std::string_view kStageSaveNextFile = "stage.next.sav";
    static constexpr std::string_view kStageMapSaveNextFile = "stagemap.next.sav";
    // The points of a save after which the process may be gone, in order. A test seam: when it answers true at a
    // point, the save stops there as a kill would.
    enum class ESaveStep { BoardWritten, StageWritten, KeysWritten, BoardMoved, StageMoved };
    inline static std::function<bool(ESaveStep)> mSaveStopsAt;
    // A stage is under way, its result has not come, it is past the first two story stages and no short loading
    // shows.
    static bool IsNeedSave();
    // Writes the save when IsNeedSave holds (app pause, quit, before every battle start).
    static void ChkSaveStage();
    // The state a save of now records; none when nothing may be written (clearKey: the stage cannot be resumed).
    static std::optional<EStageSaveState> SaveState(bool& clearKey);
    static void SaveStageData();
    // Reads "stage.sav" on a resume entry and goes on from what it holds; false when it does not match the keys
    // or cannot be resumed. A save that the keys name but that was not yet moved into place is moved first.
    static bool ReadStageData();
    // The box that offers the saved stage at the home entry.
    static void AskLoadSavedStage();
    static void EnterSavedStage(const std::vector<std::int32_t>& unUsed);
    static void GiveUpSavedStage(const std::vector<std::int32_t>& unUsed);

    // ---- entry and process events (stage/GStageMgr.cpp) ----
    // Waits out the top bar's action-point tween, then enters the stage afresh.
    static FrameTask WaitAPAndEnterStage(std::int32_t stageID, std::uint32_t stageSN);
    // Enters afresh (isReEnter false, forceStep -1: the stage's current state) or resumes a saved step.
    static void EnterStage(std::int32_t stageID, std::uint32_t stageSN, bool isReEnter, std::int32_t forceStep);
    // Runs the next pending event: the map's while a map is loaded, else the stage's own.
    static void DoProc();
    static void DoProcEvt();
    static void ProcEnterStage();
    static void ClearProcEvtList() {
        mProcEvtList.clear();
        mNowProcEvtIdx = 0;
    }
    // The process list a fresh entry builds for a step.
    static std::vector<TProcEvt> BuildProcEvtList(const TStageStepData& step);

    // ---- battle (stage/GStageMgr.cpp) ----
    static void SendBattleStart(std::uint16_t battleID);
    // The stage battle may start: the map's battle effect, else the battle load.
    static void ReceiveBattle();
    // The battle-start reply never came: the battle counts as lost.
    static void SendBattleFail();
    // Won (1) or lost (2); the battle has ended.
    static void SetBattleWin(bool isWin) {
        mBattleWinLose = isWin ? 1 : 2;
        mNowInBattle = false;
    }
    static void ClearBattleWin() { mBattleWinLose = 0; }
    // Sets the stage's calls of app/StageCalls.h (its own file does it when the program starts); true.
    static bool StageCallsSet();
    // The duel request (8,12) from the player's cell, with the stage buffs (stage/GStageAdvMgr_Npc.cpp).
    static void SendPlayerPK(std::uint8_t posX, std::uint8_t posY);

    // ---- resources and bag (stage/GStageMgr.cpp) ----
    static std::int32_t GetResMaxBonus(std::int32_t resKind);
    static std::int32_t GetRealResMaxBonus(std::int32_t resNum);
    static void ChkRewardBagFull(const TCommItemData& chkReward);
    // Marks that the bag-full message must show when a reward would not fit the bags.
    static void ChkRewardBagFull(const std::vector<TCommItemData>& rewardList);
    static void ChkShowBagFullHint();
    // OK of the entry error box: forget the resume key and go back to the map screen.
    static void ErrorBack(const std::vector<std::int32_t>& praAy);

    // ---- result and the way back (stage/GStageMgr_Result.cpp) ----
    static void SendStageClear();
    static void ChkSendStageClear();
    // The stage result: the stage's new state byte and the crusade boss level (0: no boss comes out). False, with
    // nothing changed, when the message is cut short.
    static bool ReceiveStageResult(PacketData& aMsg);
    static FrameTask DoStageResult();
    static void OpenClearUI();
    static bool OpenAllClearUI();
    static bool IsGetAllClearReward() { return mIsGetAllClearReward; }
    static FrameTask OpenMapM(bool isOpen);
    static FrameTask WaitPointFinish();
    static FrameTask WaitAddFriend();
    static void ClearStage();
    static void BackToStageList();

    // The stage under way, 0 when none (the stage id every caller reads).
    inline static std::int32_t StageID = 0;
    inline static std::int32_t mStageStep = 0;
    inline static std::uint32_t mStageSN = 0;
    inline static std::int32_t mNowProcEvtIdx = 0;
    inline static std::vector<TProcEvt> mProcEvtList;
    inline static bool mIsGetAllClearReward = false;
    // The battle's load shows the chapter card first (once, for the next story, map or battle).
    inline static bool mNeedPlayChapter = false;
    inline static bool mNeedShowBagFullMsg = false;
    inline static TStageStepData mStageStepData;
    inline static TStageData mStageData;
    inline static std::int32_t mBattleWinLose = 0;
    inline static bool mNowInBattle = false;
    inline static bool mNowInAdvMap = false;
    inline static bool mIsStageOver = false;
    inline static std::u16string mNowPKName;
    inline static std::uint16_t mNowGetPoint = 0;
    inline static bool mDoStageClearNoWait = false;
    // A clear request is out and its result has not come yet.
    inline static bool mWaitStageResult = false;
    // The same outcome under the name older callers read.
    inline static std::int32_t& mBattleWin = mBattleWinLose;
};

// Whatever includes the stage links the file that sets its calls.
inline const bool kGStageMgrStageCallsLinked = GStageMgr::StageCallsSet();
