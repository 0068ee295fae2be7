#pragma once

#include "app/FrameTask.h"
#include "app/FrameTaskManager.h"
#include "data/TCommItemData.h"
#include "data/TStageData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class ERoundMainPhase : std::uint8_t {
    NONE = 0,
    SETTING = 1,
    BATTLE = 2,
    BATTLE_FINISH = 3,
    STAGE_FINISH = 4,
    NEXT = 5
};
enum class ERoundSubPhase : std::uint8_t {
    NONE = 0,
    CHECK_AP = 1,
    CHECK_REBORN = 2,
    CHECK_BAG = 3,
    CHECK_TEAM = 4,
    CHECK_CONNECT = 5
};
enum class ERoundUIPhase : std::uint8_t {
    NONE = 0,
    UI_BATTLE = 1,
    UI_BATTLEFINISH = 2,
    UI_EXPLOREFINISH = 3,
    UI_SHORTLOADING = 4,
    UI_LONGLOADING = 5
};

// The arguments of a GStageRound::ErrorConnect call.
struct TErrorConnectCall {
    bool isShowMsgBox = false;
    std::int32_t boxDepth = 0;
    bool chkUIPhase = false;
    std::function<void()> yesFunc;
    std::function<void()> noFunc;
    bool isSetBtnStr = false;
    std::u16string yesBtnStr;
    std::u16string noBtnStr;
};

// The arguments of the last GStageRound::StopStageRound.
struct TStopStageRoundCall {
    bool isConnectError = false;
    bool isStageEnd = false;
    bool isShowMsgBox = false;
    std::u16string otherError;
    std::int32_t boxDepth = 0;
};

// A series of rounds of one stage played without a tap: each round is an ordinary stage entry; this class drives
// the finish screens, refills action points and revives lost battles within the player's budgets, checks the bags
// and the team between rounds, and ends the series with a summary or a stop box. Static state only, main thread
// only; every phase is a frame task whose waits count frame time (CheckTimeOut), so the fake clocks drive them.
class GStageRound {
public:
    using Action = std::function<void()>;

    // Seconds of the waits.
    static constexpr float kExpTimeOut = 10.0f;
    static constexpr float kCharLoadTimeOut = 10.0f;
    static constexpr float kPageTimeOut = 3.0f;
    static constexpr float kNoScreenTimeOut = 5.0f;
    // The refill's wait for the action points: the server's answer and the property update that follows it are
    // long in by then; past it the series stops instead of sitting on the refill dialog.
    static constexpr float kApWaitTimeOut = 15.0f;
    // The wait after a won battle's pages for the stage's own result and clear page: the clear request's answer is
    // long in by then; past it the series stops instead of waiting on a stage that does not end.
    static constexpr float kStageResultTimeOut = 30.0f;
    static constexpr std::int32_t kBoxDepth = 495;

    // ---- queries ----
    static bool IsNowStageRound() { return mMainPhase != ERoundMainPhase::NONE; }
    // Sets the series' calls of app/StageCalls.h (its own file does it when the program starts); true.
    static bool StageCallsSet();
    static bool IsOpenStageRound() { return mRoundSetting.isOpenRoundMode; }
    static bool IsUIPhase() { return mUIPhase != ERoundUIPhase::NONE; }
    static ERoundMainPhase MainPhase() { return mMainPhase; }
    static TStageRoundSetting StageRoundSetting() { return mRoundSetting; }
    // The most rounds the repeat dialog offers: the player's VIP record's.
    static std::uint16_t RoundMaxCount();
    // 51100 + the sub-phase, a line break, the summary.
    static std::u16string ErrorString();
    // 50270 with the rounds played and the crystals the refills and the revivals took.
    static std::u16string SummaryString();
    static bool IsCanStageRound(std::int32_t stageID);
    // The stage (id 1 or more) forbids the repeat mode: its stage flag has bit 0x04.
    static bool IsLimitStageRound(std::int32_t stageID);

    // ---- set-up ----
    static void SetStageRound(const TStageRoundSetting& setting);
    static void SetStageRoundInfo(const TStageRoundSetting& setting, std::int32_t stageID, std::uint32_t friendId,
                                  std::int32_t teamNum);
    static void SendServerRoundSN();
    static void ClearStageRound();

    // ---- server replies ----
    static void RecieveRoundSN(std::int32_t sn);
    static void RecieveEnterStage();
    // The stage start was refused for want of action points: the series refills within its budget and asks again,
    // or stops. When the points already cover the stage here, a refill cannot change the answer, so it stops.
    static void RecieveStartApShort();
    static void RecieveAp();
    static void RecieveRebornBattle(bool isUseCrystal);
    static void RecieveBattleReward(const std::vector<TCommItemData>& item);
    static void RecieveBattleReward(const TCommItemData& item);
    static void SetNewChar(std::uint16_t npcId);

    // ---- screens and battle ----
    static void SetUIPhase();
    static void BattleFinish(bool isWin, float chestOpenTime);
    static void StageFinish();
    // A lost battle of the series may be continued: after one second, yes when the setting, the revival budget
    // and the crystals allow the continue's price, else no.
    static void RebornBattle(Action yesFunc, Action noFunc);
    static FrameTask StageRoundFinish();
    static FrameTask StopStageRound(bool isConnectError, bool isStageEnd, bool isShowMsgBox, std::u16string otherError,
                                    Action yesFunc, Action noFunc, bool isSetBtnStr, std::u16string yesBtnStr,
                                    std::u16string noBtnStr, std::int32_t boxDepth);
    static std::u16string ErrorConnect(bool isShowMsgBox, std::int32_t boxDepth, bool chkUIPhase, Action yesFunc,
                                       Action noFunc, bool isSetBtnStr, std::u16string yesBtnStr,
                                       std::u16string noBtnStr);

    // ---- the steps (stage/GStageRound_Phases.cpp) ----
    static void StartStageRound();
    static void SendServerStartStage();
    static std::uint32_t GetRandomFriendId();
    static void NextRound();
    static FrameTask Next();
    static FrameTask ApPhase();
    // True once timeOut seconds of frames have been counted since the accumulator was last reset.
    static bool CheckTimeOut(float timeOut);

    inline static ERoundMainPhase mMainPhase = ERoundMainPhase::NONE;
    inline static ERoundSubPhase mSubPhase = ERoundSubPhase::NONE;
    inline static ERoundUIPhase mUIPhase = ERoundUIPhase::NONE;
    inline static TStageRoundSetting mRoundSetting;
    inline static TStageRoundInfo mRoundInfo;
    inline static FrameTaskManager::FrameTaskExPtr mBattleFinishFrameTask;
    inline static bool mIsChkAp = false;
    inline static std::vector<std::uint16_t> mCacheNewChar;
    inline static float mCheckTimeOut = 0.0f;
    // The running series under the names older callers read.
    inline static TStageRoundInfo& StageRoundInfo = mRoundInfo;
    inline static TStageRoundSetting& mStageRoundSetting = mRoundSetting;

    // What the handlers and the socket asked of the series last (read by the log and the handlers' tests).
    inline static int mStopCount = 0;
    inline static TStopStageRoundCall mLastStop;
    inline static int mErrorConnectCount = 0;
    inline static TErrorConnectCall mLastErrorConnect;
    inline static int mEnterStageCount = 0;
    inline static int mRebornAnswerCount = 0;
    inline static bool mLastRebornAnswer = false;
    inline static int mUIPhaseCount = 0;

    // Back to the constructor defaults (also the engine's reset hook between tests).
    static void ResetStatics();

private:
    static FrameTask BattleFinishPhase(bool isWin, float chestOpenTime);
    static FrameTask LoveValPhase(std::size_t pages);
    static FrameTask StageFinishPhase();
    static FrameTask WaitFriend();
    static FrameTask RefillAndStartAgain();
    static FrameTask RebornPhase(Action yesFunc, Action noFunc);
    // Step 10.2 of a stop or end: the finish phase stopped, a screen phase whose screen has gone re-read.
    static void StopFinishTask();
    // Releases what the battle left when its flow is at its end.
    static void ReleaseAtBattleEnd();
    // The round masks off and the round displays stopped on the screen of the recorded phase.
    static void StopScreenRound();
    // Back to the map, through the new-character presentation when characters were met.
    static void BackToMap();
    // The common end of every stop and of the normal end.
    static void EndSeries();
    static void Stop();
};

// Whatever includes the series links the file that sets its calls.
inline const bool kGStageRoundStageCallsLinked = GStageRound::StageCallsSet();
