// How a series ends: stopped by a check, a refusal or a lost connection, or ended normally after its last round.
// Every way leaves the phases NONE, the repeat mode off, the screen's sleep as the system sets it, a box that
// says why, and the player a way on.

#include "app/FrameTaskManager.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "present/CharPicPreload.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/StageTexts.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "ui/character/UI_Meet.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/UI_LoadingLong.h"
#include "ui/system/UI_LoadingShort.h"

#include <utility>

namespace GStageRound_Stop_cpp {

bool LoadingPhase(ERoundUIPhase phase) {
    return phase == ERoundUIPhase::UI_SHORTLOADING || phase == ERoundUIPhase::UI_LONGLOADING;
}

// Nothing on the glass that could lead on, nothing awaited, the stage's result in and the battle over.
bool NothingLeadsOn() {
    return !UI_MainBottom::ExistAndVisible() && !BattleScreenCalls::ExistAndVisible() &&
           !BattleScreenCalls::FinishShown() && !UI_LoadingShort::ExistAndVisible() &&
           !UI_LoadingLong::ExistAndVisible() && !GFunction::IsWaitServer() && GStageMgr::mIsStageOver &&
           BattlePhaseCtrl::BattlePhase == EBattlePhase::BattleEnd;
}

}  // namespace GStageRound_Stop_cpp

// Cancels the phase that BattleFinish started. That phase launches its own stop or Next as a
// separate task, so cancelling it here does not cut off the stop that is running.
void GStageRound::StopFinishTask() {
    if (mBattleFinishFrameTask) FrameTaskManager::StopCustomFrameTaskEx(mBattleFinishFrameTask);
    mBattleFinishFrameTask.reset();
    // The recorded UI phase can outlive its screen. SetUIPhase runs again when the battle or
    // finish screen it names is no longer showing, because callers branch on mUIPhase right after
    // this.
    if ((mUIPhase == ERoundUIPhase::UI_BATTLEFINISH && !BattleScreenCalls::FinishShown()) ||
        (mUIPhase == ERoundUIPhase::UI_BATTLE && !BattleScreenCalls::ExistAndVisible()))
        SetUIPhase();
}

void GStageRound::ReleaseAtBattleEnd() {
    // In any other battle phase nothing is released, so a stop in the middle of a fight leaves the
    // loaded resources alone.
    if (BattlePhaseCtrl::BattlePhase != EBattlePhase::BattleEnd) return;
    if (MMS* mms = MMS::Inst()) mms->PartialRelease(false);
    if (RMS* rms = RMS::Inst()) rms->DoClearUnusedObj();
    RMSPreLoadMgr::ClearResObjs();
}

// Asks whether the screen exists, not whether it is visible, so a hidden one is told as well. It
// reads mUIPhase and therefore has to run before EndSeries sets that to NONE.
void GStageRound::StopScreenRound() {
    if (mUIPhase == ERoundUIPhase::UI_BATTLEFINISH && BattleScreenCalls::FinishExist()) {
        BattleScreenCalls::FinishSetStageRoundMask(false);
        BattleScreenCalls::FinishStopStageRound();
    } else if (mUIPhase == ERoundUIPhase::UI_BATTLE && BattleScreenCalls::IsExist()) {
        BattleScreenCalls::SetStageRoundMask(false);
        BattleScreenCalls::StopStageRound();
    }
}

void GStageRound::BackToMap() {
    // With newly met characters the map waits: their pictures are queued, the meeting screen opens
    // with the series' total items, and its callback opens the map. With none the map opens at
    // once.
    if (mCacheNewChar.empty()) {
        FrameTaskManager::StartFrameTaskEx(GStageMgr::OpenMapM(true));
        return;
    }
    for (std::uint16_t npc : mCacheNewChar) CharPicPreload::QueueNewChar(npc);
    UI_Meet::Meet(
        UI_Meet::EMeetType::BattleFin, [] { FrameTaskManager::StartFrameTaskEx(GStageMgr::OpenMapM(true)); },
        mRoundInfo.grandTotalBattleItem);
}

// Comes last on both ways out, since the steps before it still need the phases. Of the setting
// only isOpenRoundMode is changed; the other choices stay for the next series.
void GStageRound::EndSeries() {
    mMainPhase = ERoundMainPhase::NONE;
    mSubPhase = ERoundSubPhase::NONE;
    mUIPhase = ERoundUIPhase::NONE;
    mRoundSetting.isOpenRoundMode = false;
    engine::device::device().setSleepTimeout(engine::device::SleepTimeout::SystemSetting);
    if (mRoundSetting.isShake) engine::device::device().vibrate();
}

// Strings and callbacks are taken by value because the task can live over many frames, long after
// its caller's arguments are gone. The box opens first, then the phase decides: a screen phase or
// SETTING stays on its screen, BATTLE is left to run on, and anything else goes back to the map.
// For example, a full bag found in NEXT with no UI phase ends in BackToMap.
FrameTask GStageRound::StopStageRound(bool isConnectError, bool isStageEnd, bool isShowMsgBox,
                                      std::u16string otherError, Action yesFunc, Action noFunc, bool isSetBtnStr,
                                      std::u16string yesBtnStr, std::u16string noBtnStr, std::int32_t boxDepth) {
    // The count and the last arguments are recorded before the check below, so a call that finds
    // no series running still shows up in them.
    ++mStopCount;
    mLastStop = {isConnectError, isStageEnd, isShowMsgBox, otherError, boxDepth};
    // A second stop while the first still watches the glass has nothing left to stop.
    if (!IsNowStageRound()) co_return;
    if (isConnectError) mSubPhase = ERoundSubPhase::CHECK_CONNECT;
    const std::u16string text = otherError.empty() ? ErrorString() : otherError;
    engine::logf(engine::LogLevel::Info, "GStageRound", "the series stops (check {})", static_cast<int>(mSubPhase));
    StopFinishTask();
    if (isShowMsgBox)
        BattleScreenCalls::OpenStopMsg(GFunction::GetCommStr(StageTexts::RepeatStopTitle), text, std::move(yesFunc),
                                       std::move(noFunc), isSetBtnStr, std::move(yesBtnStr), std::move(noBtnStr),
                                       boxDepth);
    ReleaseAtBattleEnd();
    const ERoundMainPhase was = mMainPhase;
    if (IsUIPhase() || was == ERoundMainPhase::SETTING) {
        StopScreenRound();
        // A stage that ended under a loading screen has no page to return to, so the loading is
        // closed and the map opened.
        if (GStageRound_Stop_cpp::LoadingPhase(mUIPhase) && isStageEnd) {
            QuickLoadingEff::LoadingEnd();
            if (UI_LoadingLong::ExistAndVisible()) UI_LoadingLong::OpenUI(false);
            FrameTaskManager::StartFrameTaskEx(GStageMgr::OpenMapM(false));
        }
        // Restarts the time count, so the watch below gets its full length and not what an earlier
        // wait left over.
        mCheckTimeOut = 0.0f;
        if (GStageRound_Stop_cpp::NothingLeadsOn()) {
            bool stillNothing = true;
            while (!CheckTimeOut(kNoScreenTimeOut)) {
                co_yield nullptr;
                // Looked at again after each frame: one frame with a screen, a loading or a server
                // wait ends the watch, and no box is shown.
                if (!GStageRound_Stop_cpp::NothingLeadsOn()) {
                    stillNothing = false;
                    break;
                }
            }
            if (stillNothing) {
                // The series does not wait for this button. After one more frame EndSeries runs,
                // and the press may come later, when its callback ends the battle, sets the
                // unfinished stage to 0 and opens the map.
                UI_MsgBox::Inst()->WayOn().ShowOneBtnMsg(
                    CommonTexts::ServerRefused,
                    [](const std::vector<std::int32_t>&) {
                        BattleSys::battleEnd();
                        GPlayerPrefs::UnFinishStageID(0);
                        FrameTaskManager::StartFrameTaskEx(GStageMgr::OpenMapM(false));
                    },
                    {});
                co_yield nullptr;
            }
        }
    } else if (was != ERoundMainPhase::BATTLE) {
        BackToMap();
    }
    EndSeries();
}

// The normal end, reached when no rounds are left or the setting asks for 0. It never yields, so
// it runs through in one go; it is a task so that Next can yield it.
FrameTask GStageRound::StageRoundFinish() {
    StopFinishTask();
    BattleScreenCalls::OpenStopMsg(GFunction::GetCommStr(StageTexts::RepeatFinishTitle), SummaryString(), {}, {}, false,
                                   {}, {}, kBoxDepth);
    // Kept because mMainPhase is cleared on the next line, while the branch below still asks about
    // SETTING.
    const ERoundMainPhase was = mMainPhase;
    mMainPhase = ERoundMainPhase::NONE;
    mSubPhase = ERoundSubPhase::NONE;
    ReleaseAtBattleEnd();
    if (was == ERoundMainPhase::SETTING || IsUIPhase())
        StopScreenRound();
    else
        BackToMap();
    EndSeries();
    co_return;
}

std::u16string GStageRound::ErrorConnect(bool isShowMsgBox, std::int32_t boxDepth, bool chkUIPhase, Action yesFunc,
                                         Action noFunc, bool isSetBtnStr, std::u16string yesBtnStr,
                                         std::u16string noBtnStr) {
    ++mErrorConnectCount;
    // These are copies, taken before the moves below empty the arguments.
    mLastErrorConnect = {isShowMsgBox, boxDepth, chkUIPhase, yesFunc, noFunc, isSetBtnStr, yesBtnStr, noBtnStr};
    // With chkUIPhase set, a series in a UI phase is not stopped here, and the empty text tells
    // the caller so.
    if (chkUIPhase && IsUIPhase()) return {};
    mSubPhase = ERoundSubPhase::CHECK_CONNECT;
    // Built before the stop starts, as EndSeries resets the phases.
    const std::u16string text = ErrorString();
    FrameTaskManager::StartFrameTaskEx(
        StopStageRound(true, false, isShowMsgBox, {}, std::move(yesFunc), std::move(noFunc), isSetBtnStr,
                       std::move(yesBtnStr), std::move(noBtnStr), boxDepth),
        false);
    return text;
}
