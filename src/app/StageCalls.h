#pragma once

#include "app/FrameTask.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct TCommItemData;
struct TEvtItemData;
enum class EResKind : std::int32_t;
namespace engine {
class SceneObject;
}

// The stages, their series of rounds and the adventure board (stage/) as the layers below them reach them: the
// connections offer the series' own way back after a lost connection, the rules and the battle ask which stage is
// fought and whether its rounds repeat, the screens move the stage, the series and the board on. The stages' own
// files set the calls when the program starts; in a program without them they stay unset and each call answers as
// with no stage under way: nothing, false, stage 0, no board.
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
    // The stage's own record's stage (GStageMgr::mStageData).
    static std::int32_t StageDataID() { return sStageDataID ? sStageDataID() : 0; }
    // Opens or closes the stage map.
    static FrameTask OpenMapM(bool isOpen) { return sOpenMapM ? sOpenMapM(isOpen) : FrameTask{}; }
    // Offers the stage that the player left unfinished.
    static void AskLoadSavedStage() {
        if (sAskLoadSavedStage) sAskLoadSavedStage();
    }

    // ---- the series of rounds (stage/GStageRound.cpp) ----
    static bool IsNowStageRound() { return sIsNowStageRound && sIsNowStageRound(); }
    static bool IsOpenStageRound() { return sIsOpenStageRound && sIsOpenStageRound(); }
    static bool IsLimitStageRound(std::int32_t stageID) { return sIsLimitStageRound && sIsLimitStageRound(stageID); }
    static void SetUIPhase() {
        if (sSetUIPhase) sSetUIPhase();
    }
    static void StageFinish() {
        if (sStageFinish) sStageFinish();
    }
    static void RecieveBattleReward(const TCommItemData& item) {
        if (sRecieveBattleReward) sRecieveBattleReward(item);
    }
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

    // ---- the adventure board (stage/GStageAdvMgr*.cpp); the calls on its instance do nothing while none is up ----
    static bool AdvBoardUp() { return sAdvBoardUp && sAdvBoardUp(); }
    // The board's object, null while none is up.
    static engine::SceneObject* AdvBoardObject() { return sAdvBoardObject ? sAdvBoardObject() : nullptr; }
    // The board's next step.
    static void AdvDoProc() {
        if (sAdvDoProc) sAdvDoProc();
    }
    // The action after the delay on the board's own clock.
    static void AdvInvokeAfter(float delaySecs, Action action) {
        if (sAdvInvokeAfter) sAdvInvokeAfter(delaySecs, std::move(action));
    }
    static std::int32_t AdvResNow(EResKind resKind) { return sAdvResNow ? sAdvResNow(resKind) : 0; }
    static std::int32_t AdvResMax(EResKind resKind) { return sAdvResMax ? sAdvResMax(resKind) : 0; }
    static std::u16string AdvAddResMsgStr(EResKind resKind, std::int32_t addRes) {
        return sAdvAddResMsgStr ? sAdvAddResMsgStr(resKind, addRes) : std::u16string{};
    }
    static void AdvSendUseItem(std::int32_t useIdx) {
        if (sAdvSendUseItem) sAdvSendUseItem(useIdx);
    }
    static void AdvRefreshBuff() {
        if (sAdvRefreshBuff) sAdvRefreshBuff();
    }
    static void AdvAddBuff(std::uint16_t buffID, bool isGood) {
        if (sAdvAddBuff) sAdvAddBuff(buffID, isGood);
    }
    static void AdvRemoveBuff(std::int32_t buffIdx, bool isGood) {
        if (sAdvRemoveBuff) sAdvRemoveBuff(buffIdx, isGood);
    }
    static void AdvSetTempBuff(std::int32_t buffID, std::int32_t selIdx) {
        if (sAdvSetTempBuff) sAdvSetTempBuff(buffID, selIdx);
    }
    static void AdvAddGotItemFromSel(const TEvtItemData& itemData, std::int32_t selIdx) {
        if (sAdvAddGotItemFromSel) sAdvAddGotItemFromSel(itemData, selIdx);
    }
    // The index of a held buff of the same effect, -1 when none.
    static std::int32_t AdvChkSameEffBuff(std::uint16_t buffID, bool isGood) {
        return sAdvChkSameEffBuff ? sAdvChkSameEffBuff(buffID, isGood) : -1;
    }
    static std::uint16_t AdvBuffIDByIdx(std::int32_t buffIdx, bool isGood) {
        return sAdvBuffIDByIdx ? sAdvBuffIDByIdx(buffIdx, isGood) : 0;
    }
    static std::int32_t AdvBuffNowTurnByIdx(std::int32_t buffIdx, bool isGood) {
        return sAdvBuffNowTurnByIdx ? sAdvBuffNowTurnByIdx(buffIdx, isGood) : 0;
    }

    inline static std::int32_t (*sStageID)() = nullptr;
    inline static void (*sSetBattleWin)(bool isWin) = nullptr;
    inline static void (*sChkRewardBagFull)(const std::vector<TCommItemData>& rewardList) = nullptr;
    inline static std::int32_t (*sStageDataID)() = nullptr;
    inline static FrameTask (*sOpenMapM)(bool isOpen) = nullptr;
    inline static void (*sAskLoadSavedStage)() = nullptr;
    inline static bool (*sIsNowStageRound)() = nullptr;
    inline static bool (*sIsOpenStageRound)() = nullptr;
    inline static bool (*sIsLimitStageRound)(std::int32_t stageID) = nullptr;
    inline static void (*sSetUIPhase)() = nullptr;
    inline static void (*sStageFinish)() = nullptr;
    inline static void (*sRecieveBattleReward)(const TCommItemData& item) = nullptr;
    inline static void (*sRebornBattle)(Action yesFunc, Action noFunc) = nullptr;
    inline static void (*sErrorConnect)(bool isShowMsgBox, std::int32_t boxDepth, bool chkUIPhase, Action yesFunc,
                                        Action noFunc, bool isSetBtnStr, std::u16string yesBtnStr,
                                        std::u16string noBtnStr) = nullptr;
    inline static bool (*sAdvBoardUp)() = nullptr;
    inline static engine::SceneObject* (*sAdvBoardObject)() = nullptr;
    inline static void (*sAdvDoProc)() = nullptr;
    inline static void (*sAdvInvokeAfter)(float delaySecs, Action action) = nullptr;
    inline static std::int32_t (*sAdvResNow)(EResKind resKind) = nullptr;
    inline static std::int32_t (*sAdvResMax)(EResKind resKind) = nullptr;
    inline static std::u16string (*sAdvAddResMsgStr)(EResKind resKind, std::int32_t addRes) = nullptr;
    inline static void (*sAdvSendUseItem)(std::int32_t useIdx) = nullptr;
    inline static void (*sAdvRefreshBuff)() = nullptr;
    inline static void (*sAdvAddBuff)(std::uint16_t buffID, bool isGood) = nullptr;
    inline static void (*sAdvRemoveBuff)(std::int32_t buffIdx, bool isGood) = nullptr;
    inline static void (*sAdvSetTempBuff)(std::int32_t buffID, std::int32_t selIdx) = nullptr;
    inline static void (*sAdvAddGotItemFromSel)(const TEvtItemData& itemData, std::int32_t selIdx) = nullptr;
    inline static std::int32_t (*sAdvChkSameEffBuff)(std::uint16_t buffID, bool isGood) = nullptr;
    inline static std::uint16_t (*sAdvBuffIDByIdx)(std::int32_t buffIdx, bool isGood) = nullptr;
    inline static std::int32_t (*sAdvBuffNowTurnByIdx)(std::int32_t buffIdx, bool isGood) = nullptr;
};
