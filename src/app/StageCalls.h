#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct TCommItemData;

// The stages and their series of rounds (stage/) as the layers below them reach them: the connections offer the
// series' own way back after a lost connection, the rules and the battle ask which stage is fought and whether its
// rounds repeat. The stages' own files set the calls when the program starts; in a program without them they stay
// unset and each call answers as with no stage under way: nothing, false, stage 0.
class StageCalls {
public:
    using Action = std::function<void()>;

    // ---- the stage (stage/GStageMgr.cpp) ----
    // The stage under way, 0 when none.
    static std::int32_t StageID() { return sStageID ? sStageID() : 0; }
    // The stage's battle has ended, won or lost.
    static void SetBattleWin(bool isWin) {
        if (sSetBattleWin) sSetBattleWin(isWin);
    }
    // The rewards of a battle against the stage's bags.
    static void ChkRewardBagFull(const std::vector<TCommItemData>& rewardList) {
        if (sChkRewardBagFull) sChkRewardBagFull(rewardList);
    }

    // ---- the series of rounds (stage/GStageRound.cpp) ----
    static bool IsNowStageRound() { return sIsNowStageRound && sIsNowStageRound(); }
    static bool IsOpenStageRound() { return sIsOpenStageRound && sIsOpenStageRound(); }
    static bool IsLimitStageRound(std::int32_t stageID) { return sIsLimitStageRound && sIsLimitStageRound(stageID); }
    // The series' offer to continue a lost battle, within the player's budgets.
    static void RebornBattle(Action yesFunc, Action noFunc) {
        if (sRebornBattle) sRebornBattle(std::move(yesFunc), std::move(noFunc));
    }
    // The series' box after a lost connection (GStageRound::ErrorConnect).
    static void ErrorConnect(bool isShowMsgBox, std::int32_t boxDepth, bool chkUIPhase, Action yesFunc, Action noFunc,
                             bool isSetBtnStr, std::u16string yesBtnStr, std::u16string noBtnStr) {
        if (sErrorConnect)
            sErrorConnect(isShowMsgBox, boxDepth, chkUIPhase, std::move(yesFunc), std::move(noFunc), isSetBtnStr,
                          std::move(yesBtnStr), std::move(noBtnStr));
    }

    inline static std::int32_t (*sStageID)() = nullptr;
    inline static void (*sSetBattleWin)(bool isWin) = nullptr;
    inline static void (*sChkRewardBagFull)(const std::vector<TCommItemData>& rewardList) = nullptr;
    inline static bool (*sIsNowStageRound)() = nullptr;
    inline static bool (*sIsOpenStageRound)() = nullptr;
    inline static bool (*sIsLimitStageRound)(std::int32_t stageID) = nullptr;
    inline static void (*sRebornBattle)(Action yesFunc, Action noFunc) = nullptr;
    inline static void (*sErrorConnect)(bool isShowMsgBox, std::int32_t boxDepth, bool chkUIPhase, Action yesFunc,
                                        Action noFunc, bool isSetBtnStr, std::u16string yesBtnStr,
                                        std::u16string noBtnStr) = nullptr;
};
