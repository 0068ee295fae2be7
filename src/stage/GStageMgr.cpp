/*
 * Enters a step of a stage and walks it through a list of process events such as stories, a
 * battle, a map and the result. EnterStage checks and loads the step, ProcEnterStage rebuilds
 * mProcEvtList with the index at 0, and DoProcEvt runs events from that index. An event that must
 * wait ends the run, and a later DoProc picks up the next one, or the map's own events while a map
 * is loaded. All state is static and shared, so the battle outcome has to be set before DoProc
 * reaches the battle result event.
 */
#include "stage/GStageMgr.h"

#include "app/FrameTaskManager.h"
#include "app/StageCalls.h"
#include "battle/BattleMemory.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "rules/texts/GachaTexts.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageRound.h"
#include "ui/character/UI_CharacterInfomation.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_CommonUI.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MainTop.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/home/UI_Home.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace GStageMgr_cpp {

constexpr std::int32_t kSoundEnterStage = 5;
constexpr const char16_t* kEnterStageError = u"EnterStage error!";

void EnterError(const char* why) {
    engine::logf(engine::LogLevel::Error, "GStageMgr", "stage {} step {}: {}", GStageMgr::StageID,
                 GStageMgr::mStageStep, why);
    UI_MsgBox::Inst()->ShowOneBtnMsg(kEnterStageError, GStageMgr::ErrorBack, {});
}

// The three values of the step's first main component: story before, battle, story after (0 = none).
std::array<std::uint16_t, 3> MainValues(const TStageStepData& step) {
    // Starts as all zeros, so a component with fewer than three values reads as having no such
    // phase: a lone 12 gives 12, 0, 0, a step with only a first story.
    std::array<std::uint16_t, 3> p{};
    if (step.mainEvtCompAy.empty()) return p;
    const auto& values = step.mainEvtCompAy[0].praValAy;
    for (std::size_t i = 0; i < p.size() && i < values.size(); ++i) p[i] = values[i];
    return p;
}

TProcEvt Evt(std::int32_t type, std::int32_t pra1 = 0, std::int32_t pra2 = 0) {
    TProcEvt evt;
    evt.procType = type;
    evt.procPra1 = pra1;
    evt.procPra2 = pra2;
    return evt;
}

// A stage's story ends into the stage's next step.
[[maybe_unused]] const bool kStageStoryHooked = (UI_AvgMode::sStageStoryEnded = &GStageMgr::DoProc, true);

// The rules and the battle ask the stage through here.
[[maybe_unused]] const bool kStageCallsSet = (
    StageCalls::sStageID = [] { return GStageMgr::StageID; }, StageCalls::sSetBattleWin = &GStageMgr::SetBattleWin,
    StageCalls::sChkRewardBagFull =
        [](const std::vector<TCommItemData>& rewardList) { GStageMgr::ChkRewardBagFull(rewardList); },
    StageCalls::sStageDataID = [] { return GStageMgr::mStageData.stageID; },
    StageCalls::sOpenMapM = &GStageMgr::OpenMapM, StageCalls::sAskLoadSavedStage = &GStageMgr::AskLoadSavedStage, true);

}  // namespace GStageMgr_cpp

// Reading the constant ties every user of the header to this source file, which also brings in the
// story hook set beside it.
bool GStageMgr::StageCallsSet() { return GStageMgr_cpp::kStageCallsSet; }

FrameTask GStageMgr::WaitAPAndEnterStage(std::int32_t stageID, std::uint32_t stageSN) {
    while (UI_MainTop::IsExist() && UI_MainTop::Inst()->isAPAction()) co_yield nullptr;
    AudioSys::Inst()->PlaySound(GStageMgr_cpp::kSoundEnterStage);
    EnterStage(stageID, stageSN, false, -1);
}

// The order matters: the id is checked, the step number settled, the stage record fetched, the
// step record copied, and only then are the resources set and the events built, since both read
// mStageStepData. Each refusal leaves before any event has run.
void GStageMgr::EnterStage(std::int32_t stageID, std::uint32_t stageSN, bool isReEnter, std::int32_t forceStep) {
    mIsStageOver = false;
    mDoStageClearNoWait = false;
    mWaitStageResult = false;
    // An id that fails this check is dropped without a message box, but the three flags above have
    // already been reset.
    if (!GFunction::ChkStageID(stageID)) return;
    if (forceStep < 0) forceStep = GFunction::GetStageState(stageID);
    // Still negative after the lookup means the stage has no state to enter with.
    if (forceStep < 0) {
        GStageMgr_cpp::EnterError("the stage is not open");
        return;
    }
    StageID = stageID;
    mStageStep = forceStep;
    mStageSN = stageSN;
    mStageData = GFunction::GetStageData(stageID);
    if (mStageData.stageID <= 0) {
        GStageMgr_cpp::EnterError("no stage record");
        return;
    }
    // mStageStep picks the record only when clearTimes is not 0. With clearTimes 0 the first
    // record is used whatever the step number: step 2 keeps mStageStep at 2 but loads record 0, so
    // the list only has to be non-empty.
    std::size_t step = 0;
    if (mStageData.clearTimes != 0) {
        if (static_cast<std::size_t>(mStageStep) >= mStageData.stageStepDataAy.size()) {
            GStageMgr_cpp::EnterError("no such step");
            return;
        }
        step = static_cast<std::size_t>(mStageStep);
    } else if (mStageData.stageStepDataAy.empty()) {
        GStageMgr_cpp::EnterError("no step");
        return;
    }
    mStageStepData = mStageData.stageStepDataAy[step];
    if (mStageStepData.advMapID != 0) {
        for (std::int32_t res = 0; res < 2; ++res) {
            // GetResMaxBonus reads the quota from mStageStepData, so this has to follow the copy
            // above. Both resource kinds start at their full bonus amount.
            GStageAdvMgr::CheckedSetResNow(res, GetResMaxBonus(res));
            GStageAdvMgr::CheckedSetMoveCost(res, mStageStepData.mapMoveCostAy[static_cast<std::size_t>(res)]);
        }
    }
    if (isReEnter) {
        if (ReadStageData()) return;
        // Without a stage save of its own, a step without a map that was cut off inside its battle goes on from
        // the battle resume files, the step's events after the battle following it.
        if (mStageStepData.advMapID == 0 && BattleMemory::isSaveBattle(EBattle::Normal)) {
            // Run for its event list and for closing the menu screens; DoProcEvt is not called, as
            // the battle is taken up directly below.
            ProcEnterStage();
            const auto battle = std::find_if(mProcEvtList.begin(), mProcEvtList.end(),
                                             [](const TProcEvt& e) { return e.procType == ProcBattle; });
            if (battle != mProcEvtList.end()) {
                // The index is left one past the battle, just as DoProcEvt leaves it after
                // starting one. With story, battle, battle result, the battle is at 1 and the
                // index becomes 2, so the next DoProc judges the outcome and does not start the
                // battle again.
                mNowProcEvtIdx = static_cast<std::int32_t>(battle - mProcEvtList.begin()) + 1;
                BattleSys::BattleSysStart();
                BattleMemory::loadBattleFieldAndFriend();
                BattleSys::SetBattleRestart();
                ReceiveBattle();
                return;
            }
        }
        engine::log(engine::LogLevel::Error, "GStageMgr", "no saved stage to resume");
        ErrorBack({});
        return;
    }
    ProcEnterStage();
    DoProcEvt();
}

// The order of the pushes is the order of play. Values 10, 20, 30 without a map give story 10,
// battle 20, battle result, stage clear, story 30, stage result, and map or all-clear. With a map
// the clear and result events are left out and the list ends at ProcAdvMap.
std::vector<TProcEvt> GStageMgr::BuildProcEvtList(const TStageStepData& step) {
    const std::array<std::uint16_t, 3> p = GStageMgr_cpp::MainValues(step);
    const bool noMap = step.advMapID == 0;
    std::vector<TProcEvt> list;
    if (p[0] != 0) {
        // A step that is only a story has no battle to trigger the clear request, so the request
        // goes in front of the story. Parameter 2 lets the story start without waiting for the
        // answer.
        if (p[1] == 0 && p[2] == 0 && noMap) list.push_back(GStageMgr_cpp::Evt(ProcStageClear, 2));
        list.push_back(GStageMgr_cpp::Evt(ProcStory, p[0]));
    }
    if (p[1] != 0) {
        list.push_back(GStageMgr_cpp::Evt(ProcBattle, p[1]));
        // Parameter 1 is what GStageMgr::ChkSendStageClear looks for before it sends the clear
        // request; on a step with a map it is 0 and that method leaves the matter to GStageAdvMgr.
        list.push_back(GStageMgr_cpp::Evt(ProcBattleResult, noMap ? 1 : 0));
    }
    if (p[2] != 0) {
        if (noMap) list.push_back(GStageMgr_cpp::Evt(ProcStageClear, 2));
        list.push_back(GStageMgr_cpp::Evt(ProcStory, p[2]));
    }
    if (!noMap) {
        list.push_back(GStageMgr_cpp::Evt(ProcAdvMap, step.advMapID, step.advBgID));
    } else {
        list.push_back(GStageMgr_cpp::Evt(ProcStageResult));
        list.push_back(GStageMgr_cpp::Evt(ProcMapOrAllClear));
    }
    return list;
}

// Only prepares the step: it closes the menu screens, sets the battle field and rebuilds the list.
// The caller decides where the events start.
void GStageMgr::ProcEnterStage() {
    if (BattleScreenCalls::ExploreSettingShown()) BattleScreenCalls::CloseExploreSetting();
    UI_Map_M::CloseAndDestroy();
    UI_MainBottom::CloseAndDestroy();
    UI_MainTop::CloseAndDestroy();
    UI_CommonUI::CloseAndDestroy();
    UI_CharacterInfomation::CloseAndDestroy();
    UI_Home::CloseAndDestroy();
    BattleSys::setBattleField(mStageStepData.terrianType, true);
    // The chapter card is due only when the current story stage is still at state 0 and its id is
    // above 2. Story stage 5 at state 0 gets it, at state 1 it does not.
    mNeedPlayChapter =
        GFunction::ChkStoryStage(StageID) && GData::mNowStoryStageStat == 0 && GData::mNowStoryStageID > 2;
    ClearProcEvtList();
    mProcEvtList = BuildProcEvtList(mStageStepData);
}

void GStageMgr::DoProc() {
    if (GStageAdvMgr::HasAdvMap())
        GStageAdvMgr::DoProcEvt();
    else
        DoProcEvt();
}

void GStageMgr::DoProcEvt() {
    // Events that go on at once loop here rather than recursing.
    while (mNowProcEvtIdx >= 0 && static_cast<std::size_t>(mNowProcEvtIdx) < mProcEvtList.size()) {
        // Taken as a copy, so evt stays valid even if something started by a case rebuilds
        // mProcEvtList.
        const TProcEvt evt = mProcEvtList[static_cast<std::size_t>(mNowProcEvtIdx)];
        // False means the event has started something that must finish first; whatever ends it
        // calls DoProc for the next event.
        bool goOn = false;
        switch (evt.procType) {
            case ProcMapOrAllClear:
                // OpenAllClearUI answers true when it has opened a reward page, and the map screen
                // must not open over it. During a stage round neither the map nor a return to it
                // is started here.
                if (!OpenAllClearUI() && !GStageRound::IsNowStageRound())
                    FrameTaskManager::StartFrameTaskEx(OpenMapM(true));
                break;
            case ProcStory:
                FrameTaskManager::StartFrameTaskEx(UI_AvgMode::PlayAvg(static_cast<std::uint16_t>(evt.procPra1),
                                                                       EAvgType::StageStory, mNeedPlayChapter));
                // Cleared after the flag has been passed on, so the card shows once and not again
                // for a later story, map or battle.
                mNeedPlayChapter = false;
                break;
            case ProcBattle: SendBattleStart(static_cast<std::uint16_t>(evt.procPra1)); break;
            case ProcBattleResult:
                // Only 2, a lost battle, stops the list; the stage is then left for the map screen
                // unless a stage round is running.
                if (mBattleWinLose != 2)
                    goOn = true;
                else if (!GStageRound::IsNowStageRound())
                    FrameTaskManager::StartFrameTaskEx(OpenMapM(true));
                break;
            case ProcAdvMap:
                FrameTaskManager::StartFrameTaskEx(GStageAdvMgr::LoadAdv(evt.procPra1, evt.procPra2, mNeedPlayChapter));
                mNeedPlayChapter = false;
                break;
            case ProcStageResult:
                QuickLoadingEff::LoadingEnd();
                if (mStageStepData.advMapID != 0) GStageAdvMgr::ShowMap(true, false);
                FrameTaskManager::StartFrameTaskEx(DoStageResult());
                break;
            case ProcStageClear:
                if (!mIsStageOver) SendStageClear();
                // Parameter 2 goes on without waiting for the server's answer. With any other
                // value the list stops here, unless the stage is already over and no request was
                // sent.
                goOn = evt.procPra1 == 2 || mIsStageOver;
                break;
            default: engine::logf(engine::LogLevel::Error, "GStageMgr", "unknown process type {}", evt.procType); break;
        }
        // The index moves on even when the loop stops, so while a battle runs it already points at
        // the battle result event. GStageMgr::ChkSendStageClear depends on this.
        ++mNowProcEvtIdx;
        if (!goOn) return;
    }
}

// The save comes first, so that it records the stage as it was before the battle. The request
// holds the battle id, the byte 2, the stage id and then the buffs; the server reads them in this
// order and with these widths, so neither may change on one side alone.
void GStageMgr::SendBattleStart(std::uint16_t battleID) {
    ChkSaveStage();
    auto request = std::make_shared<PacketData>();
    request->Push<std::uint16_t>(battleID);
    request->Push<std::uint8_t>(2);
    request->Push<std::uint32_t>(static_cast<std::uint32_t>(StageID));
    GStageAdvMgr::PushBuffMsg(*request);
    GFunction::SendAndWait(request, 7, 10, true, SendBattleFail);
}

void GStageMgr::ReceiveBattle() {
    if (GStageAdvMgr::HasAdvMap())
        GStageAdvMgr::PlayBattleEff();
    else
        FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(mNeedPlayChapter));
    mNeedPlayChapter = false;
    mNowInBattle = true;
}

// The loss has to be stored before DoProc, because the battle result event reads it and would
// otherwise go on as if the battle had not been lost.
void GStageMgr::SendBattleFail() {
    BattleScreenCalls::CloseAndDestroy();
    SetBattleWin(false);
    DoProc();
}

std::int32_t GStageMgr::GetResMaxBonus(std::int32_t resKind) {
    const auto& quota = mStageStepData.mapMoveQuotaAy;
    if (resKind < 0 || static_cast<std::size_t>(resKind) >= quota.size()) return 0;
    return GetRealResMaxBonus(quota[static_cast<std::size_t>(resKind)]);
}

// Adds the level's percentage and rounds down: 15 with a resourceUp of 25 is 15 * 125 / 100 =
// 18.75, which gives 18.
std::int32_t GStageMgr::GetRealResMaxBonus(std::int32_t resNum) {
    const float up = static_cast<float>(GFunction::GetPlayerUpperLimitData(GData::mRoleData.roleLV).resourceUp);
    return static_cast<std::int32_t>(std::floor(static_cast<float>(resNum) * (up + 100.0f) / 100.0f));
}

void GStageMgr::ChkRewardBagFull(const TCommItemData& chkReward) {
    // Once set, the flag stays until ChkShowBagFullHint has shown the message, so a later reward
    // that fits cannot undo it.
    if (mNeedShowBagFullMsg) return;
    mNeedShowBagFullMsg = GFunction::ChkRewardBagFull(chkReward);
}

void GStageMgr::ChkRewardBagFull(const std::vector<TCommItemData>& rewardList) {
    for (const TCommItemData& reward : rewardList) {
        if (mNeedShowBagFullMsg) return;
        ChkRewardBagFull(reward);
    }
}

void GStageMgr::ChkShowBagFullHint() {
    if (!mNeedShowBagFullMsg) return;
    UI_MsgBox::ShowOk(GachaTexts::BagMayOverflow);
    mNeedShowBagFullMsg = false;
}

// The parameter exists only to match the message box callback. OpenMapM gets false, so the point
// page and the friend offer are skipped on this way back.
void GStageMgr::ErrorBack(const std::vector<std::int32_t>&) {
    GPlayerPrefs::UnFinishStageID(0);
    FrameTaskManager::StartFrameTaskEx(OpenMapM(false));
}
