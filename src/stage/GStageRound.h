#pragma once

#include "app/FrameTask.h"
#include "data/TCommItemData.h"
#include "data/TStageData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// The auto-repeat stage round. For now only what the connections call: whether a round is under way, and its
// connection-error stop, which keeps its arguments; the stage round fills it in later.
class GStageRound {
public:
    using Action = std::function<void()>;

    // A round is in progress (its main phase is not none).
    static bool IsNowStageRound() { return mIsNowStageRound; }
    // Stops the round on a connection error and, with isShowMsgBox, asks with the round's own text; returns that
    // text.
    static std::u16string ErrorConnect(bool isShowMsgBox, std::int32_t boxDepth, bool chkUIPhase, Action yesFunc,
                                       Action noFunc, bool isSetBtnStr, std::u16string yesBtnStr,
                                       std::u16string noBtnStr);

    // The repeat mode is switched on in the stage's repeat setting.
    static bool IsOpenStageRound() { return mIsOpenStageRound; }
    // The stage (id 1 or more) forbids the repeat mode: its stage flag has bit 0x04.
    static bool IsLimitStageRound(std::int32_t stageID);
    // The round's own answer to a continue prompt, one second of real time later: yes when its setting allows
    // automatic continues and both its budget and the crystals held cover the continue's price, else no.
    static void RebornBattle(Action yes, Action no);
    // The server's answer to a revival in a battle of the round (isReborn false: the paid continue).
    static void RecieveRebornBattle(bool isReborn) {
        mLastRebornAnswer = isReborn;
        ++mRebornAnswerCount;
    }
    // The round's reaction to an action-point refill bought on its way.
    static void RecieveAp() { ++mApRefillCount; }
    // A loading screen was shown while the round runs (the round counts it; its phases read it later).
    static void SetUIPhase() { ++mUIPhaseCount; }

    // The routine that stops the round, showing otherError in the round's own box when isShowMsgBox.
    static FrameTask StopStageRound(bool isConnectError, bool isStageEnd, bool isShowMsgBox, std::u16string otherError,
                                    Action yesFunc, Action noFunc, bool isSetBtnStr, std::u16string yesBtnStr,
                                    std::u16string noBtnStr, std::int32_t boxDepth);
    // The round's serial; a serial above 0 starts the round.
    static void RecieveRoundSN(std::int32_t sn) {
        mRoundSN = sn;
        if (sn > 0) mIsNowStageRound = true;
    }
    // The round's stage was entered: one round fewer remains.
    static void RecieveEnterStage() {
        ++mEnterStageCount;
        if (mRoundsLeft > 0) --mRoundsLeft;
    }
    // Adds the battle's rewards to the round's total.
    static void RecieveBattleReward(const std::vector<TCommItemData>& item) {
        mRewardTotal.insert(mRewardTotal.end(), item.begin(), item.end());
    }
    inline static TStageRoundInfo StageRoundInfo;
    inline static std::int32_t mRoundSN = 0;
    inline static int mRoundsLeft = 0;
    inline static int mEnterStageCount = 0;
    inline static std::vector<TCommItemData> mRewardTotal;
    inline static int mStopCount = 0;
    inline static TStopStageRoundCall mLastStop;

    inline static bool mIsNowStageRound = false;
    inline static bool mIsOpenStageRound = false;
    inline static int mUIPhaseCount = 0;
    inline static int mErrorConnectCount = 0;
    inline static TErrorConnectCall mLastErrorConnect;
    inline static int mRebornAnswerCount = 0;
    inline static int mApRefillCount = 0;
    inline static bool mLastRebornAnswer = false;

    // A character met for the first time during the round, introduced when the round ends.
    static void SetNewChar(std::uint16_t charId) { mNewChars.push_back(charId); }
    inline static std::vector<std::uint16_t> mNewChars;

    // ---- from the battle finish screen (stage/GStageRound_StubsEntry.cpp) ----
    // The finish screen of the round's battle shows (won or not), its items taking waitSecs to open.
    static void BattleFinish(bool isWin, float waitSecs);
    inline static int mBattleFinishCount = 0;

    // ---- what the pre-battle team setting calls (stage/GStageRound_StubsSetting.cpp) ----
    // The repeat setting the next start runs with.
    static void SetStageRound(const TStageRoundSetting& setting);
    // Starts the record of a repeat series: its setting, stage, friend player and team page.
    static void SetStageRoundInfo(const TStageRoundSetting& setting, std::int32_t stageID, std::uint32_t friendId,
                                  std::int32_t teamNum);
    // Whether the stage can be repeated in rounds.
    static bool IsCanStageRound(std::int32_t stageID);
    // Forgets the running series.
    static void ClearStageRound();
    // Asks the server for a round serial.
    static void SendServerRoundSN();
    inline static TStageRoundSetting mStageRoundSetting;
};
