// The stage's end: the clear request and its result, the stage-clear page, the all-clear reward and the way back
// to the map screen.

#include "app/FrameTaskManager.h"
#include "battle/BattleMemory.h"
#include "battle/BattleScreenCalls.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/CommonTexts.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "stage/GStageRound.h"
#include "ui/character/UI_SkillGet.h"
#include "ui/event/UI_EventSquare.h"
#include "ui/event/UI_PointFinish.h"
#include "ui/explore/UI_Explore.h"
#include "ui/explore/UI_ExploreFinish.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"
#include "ui/social/UI_Friend.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <functional>
#include <string>

namespace GStageMgr_Result_cpp {

constexpr std::int32_t kMusicStageClear = 23;
constexpr std::uint8_t kSkillKind = 10;
constexpr std::int32_t kRoundBoxDepth = 495;

// Passes the page on with one fixed set of options, so that the callers below differ only in page,
// callbacks and title.
void OpenPage(EPage page, std::function<void()> openFunc, std::function<void()> closeFunc, std::u16string title) {
    UI_MainBottom::Inst()->openLvAPage(page, std::move(openFunc), std::move(closeFunc), std::move(title), true, 1, true,
                                       true);
}

}  // namespace GStageMgr_Result_cpp

// Sends the stage id and serial, and on a map the items found there as well. From then on
// mWaitStageResult holds back DoStageResult until ReceiveStageResult has taken the answer.
void GStageMgr::SendStageClear() {
    // Once the result is in, the stage is over: a second request would clear it twice.
    if (mIsStageOver) {
        engine::logf(engine::LogLevel::Info, "GStageMgr", "stage {} is over: no second clear request", StageID);
        return;
    }
    auto request = std::make_shared<PacketData>();
    request->Push<std::uint32_t>(static_cast<std::uint32_t>(StageID));
    request->Push<std::uint32_t>(mStageSN);
    if (GStageAdvMgr::HasAdvMap()) GStageAdvMgr::PushItemGotMsg(*request);
    GFunction::SendAndWait(request, 7, 9, true);
    if (UI_Explore::ExistAndVisible()) UI_Explore::Inst()->Freeze();
    mWaitStageResult = true;
}

void GStageMgr::ChkSendStageClear() {
    if (GStageAdvMgr::HasAdvMap()) {
        GStageAdvMgr::ChkSendStageClear();
        return;
    }
    if (mNowProcEvtIdx < 0 || static_cast<std::size_t>(mNowProcEvtIdx) >= mProcEvtList.size()) return;
    const TProcEvt& evt = mProcEvtList[static_cast<std::size_t>(mNowProcEvtIdx)];
    // This matches while the battle is still running, because DoProcEvt has already stepped past
    // it. For battle, battle result, stage result the index is 1 then, and the result event
    // carries parameter 1 on a step without a map.
    if (evt.procType == ProcBattleResult && evt.procPra1 == 1) SendStageClear();
}

bool GStageMgr::ReceiveStageResult(PacketData& aMsg) {
    const auto stat = aMsg.Get<std::uint8_t>();
    const auto bossLv = aMsg.Get<std::uint16_t>();
    // Both fields are read before this check and nothing is stored until it has passed, so a short
    // message leaves mWaitStageResult set and the progress untouched.
    if (aMsg.CutShort("GStageMgr", "stage result")) return false;
    mIsStageOver = true;
    mWaitStageResult = false;
    if (bossLv != 0) {
        GData::mPlayerCrusadeData.mIsBossAppear = true;
        GData::mPlayerCrusadeData.mBossAppearLv = bossLv;
    }
    // A road stage counts as fully cleared with any result, whatever the state byte says; its
    // progress is kept as a point on the map record.
    if (GFunction::ChkRoadStage(StageID)) {
        const auto map = GData::mMapDic.find(GFunction::GetMapID(StageID));
        if (map != GData::mMapDic.end()) GData::ReNewMapStat(map->second.NowPointId, 1);
        mIsGetAllClearReward = true;
    } else {
        // Judged against the stored state, before it takes the new one.
        mIsGetAllClearReward = GFunction::ChkGetAllClearRrward(StageID, stat);
    }
    if (GFunction::ChkStoryStage(StageID)) {
        // A full clear moves the story to the next stage at state 0, and any other result only
        // stores the new state. From stage 7, a full clear gives stage 8 state 0, while a state of
        // 2 short of that gives stage 7 state 2.
        if (mIsGetAllClearReward) {
            GData::mNowStoryStageID += 1;
            GData::mNowStoryStageStat = 0;
        } else {
            GData::mNowStoryStageStat = stat;
        }
    } else if (GFunction::ChkFreeStage(StageID) || GFunction::ChkActivityStage(StageID)) {
        GData::ReNewStageStat(StageID, stat);
    }
    const bool onMap = GStageAdvMgr::HasAdvMap();
    // On a map the result page is started here only when mDoStageClearNoWait asks for it. Without
    // a map the ProcStageResult event starts it, so starting it here too would show it twice.
    if (onMap && mDoStageClearNoWait) FrameTaskManager::StartFrameTaskEx(DoStageResult());
    GMissionMgr::UpdateMissionCond(EMissionCond::FinStageType, onMap ? 2 : 1, 1);
    // Asked after the new state has been stored above, so that the check includes this result.
    if (GFunction::ChkStageAllClear(StageID))
        GMissionMgr::UpdateMissionCond(EMissionCond::FinStageID, static_cast<std::uint32_t>(StageID), 1);
    return true;
}

FrameTask GStageMgr::DoStageResult() {
    // A result still on its way is waited for: the way back clears the stage, and a result coming after it would
    // find no stage to record the progress for.
    while (BattleScreenCalls::FinishExist() || mWaitStageResult) co_yield nullptr;
    // The clear music needs something to celebrate: items found, step rewards or a map. A plain
    // story or battle step without rewards keeps its music.
    if (!GStageAdvMgr::mItemGotList.empty() || !mStageStepData.stepRewardAy.empty() || mStageStepData.advMapID != 0)
        AudioSys::Inst()->PlayMusic(GStageMgr_Result_cpp::kMusicStageClear);
    // The calls are tried in order and the first that answers true ends the chain. The last one is
    // made for its effect alone, as its answer is not used.
    if (mIsGetAllClearReward && GData::mIsNovice && !UI_NoviceTeaching::CheckNovice(205, 205056) &&
        !UI_NoviceTeaching::CheckNovice(206, 607))
        UI_NoviceTeaching::CheckNovice(220, 220029);
    BattleScreenCalls::SetStageClearData(0);
    if (GStageAdvMgr::HasAdvMap()) {
        GStageAdvMgr::StageClear();
    } else {
        // Without a map there are no found items, so the list the page reads is emptied before the
        // page opens.
        BattleScreenCalls::SetStageExploreGetItem(nullptr);
        OpenClearUI();
    }
}

void GStageMgr::OpenClearUI() { BattleScreenCalls::OpenStageClearFinishUI(); }

bool GStageMgr::OpenAllClearUI() {
    if (!mIsGetAllClearReward) return false;
    // Cleared before the page opens, so the reward is shown once. A second call answers false and
    // the caller goes on to the map screen.
    mIsGetAllClearReward = false;
    AudioSys::Inst()->PlayMusic(GStageMgr_Result_cpp::kMusicStageClear);
    if (mStageData.clearReward.itemKind == GStageMgr_Result_cpp::kSkillKind)
        UI_SkillGet::OpenSkillGet(mStageData.clearReward);
    else
        UI_ExploreFinish::OpenExploreFinish(mStageData.clearReward);
    return true;
}

// The way back has a fixed order: point page, friend offer, choice of the next page, ClearStage.
// The first two are skipped after a lost battle or when isOpen is false.
FrameTask GStageMgr::OpenMapM(bool isOpen) {
    if (UI_NoviceTeaching::CheckNovice(201, 20)) {
        // When this guide step answers true, the stage is closed but no page is opened from here.
        ClearStage();
        co_return;
    }
    const bool isFrontier = GFunction::ChkIsFrontierStage(StageID);
    if (mBattleWinLose != 2 && isOpen) {
        if (isFrontier) co_yield WaitPointFinish();
        co_yield WaitAddFriend();
    }
    // Must follow WaitPointFinish, which still reads the saved points to show them.
    if (isFrontier) GFunction::ClearSaveFrontierPoint();
    GData::mIsNowStage = false;
    if (UI_MainBottom::nowLvAPageCount() != 0 && StageID != 0) {
        const std::int32_t stageID = StageID;
        if (GFunction::ChkActivityStage(stageID) && GFunction::ChkStageAllClear(stageID)) {
            // A fully cleared activity stage opens no page here: the id is kept for the return and
            // the server is asked for the stage list.
            GData::mBattleReturnEventStageID = stageID;
            GFunction::AskServerActStageList();
        } else if (GFunction::ChkActivityStage(stageID)) {
            // The group is worked out now and captured by value, because ClearStage below sets
            // StageID to 0 and the page callback must not depend on it.
            const std::uint8_t group = GFunction::GetActStageGroupId(stageID);
            GStageMgr_Result_cpp::OpenPage(
                EPage::EVENT_SQUARE, [group] { UI_EventSquare::Inst()->OpenEventSquare(group); },
                [] { UI_EventSquare::CloseAndDestroy(); }, u"");
        } else {
            UI_Map_M::OpenMap(stageID);
        }
    } else {
        GStageMgr_Result_cpp::OpenPage(
            EPage::HOME, [] { UI_Home::Inst()->Show(true); }, [] { UI_Home::CloseAndDestroy(); },
            GFunction::GetHometownNameByStageClear());
    }
    // Comes last, since everything above still reads StageID and mBattleWinLose.
    ClearStage();
}

FrameTask GStageMgr::WaitPointFinish() {
    if (GData::mSaveFrontierPoint < 1) {
        UI_PointFinish::mStepIsFinish = true;
        co_return;
    }
    // Reset before the page opens; a true left over from an earlier page would end the wait below
    // at once.
    UI_PointFinish::mStepIsFinish = false;
    UI_PointFinish::SetShowRewardData(1);
    UI_PointFinish::OpenPointFinish(GData::mFrontierNowPoint, GData::mSaveFrontierPoint);
    while (!UI_PointFinish::mStepIsFinish) co_yield nullptr;
}

FrameTask GStageMgr::WaitAddFriend() {
    std::uint16_t charID = 0;
    std::uint8_t charLevel = 0;
    std::uint16_t charAI = 0;
    GFunction::GetStagePartner(StageID, charID, charLevel, charAI);
    if (QuickLoadingEff::NowIsLoading()) QuickLoadingEff::LoadingEnd();
    const std::uint32_t friendId = BattleScreenCalls::ExploreChooseFriendId();
    // The offer is made only for a chosen helper who is not yet a friend, and only when the stage
    // brings no partner of its own (charID 0).
    if (friendId != 0 && !GFunction::ChkIsFriend(friendId) && charID == 0)
        UI_Friend::OpenFriendInfo(UI_Friend::EFriendInfoTpye::FRIEND_ADD_GUEST, friendId);
    // Yields before the first check, so at least one frame passes and a page that has just been
    // opened gets time to become visible.
    do {
        co_yield nullptr;
    } while (UI_Friend::ExistAndVisible());
}

// Drops the stage together with everything a resume would need: both keys and the battle files.
// The bag message comes last, when the stage is already closed.
void GStageMgr::ClearStage() {
    StageID = 0;
    mWaitStageResult = false;
    mBattleWinLose = 0;
    GPlayerPrefs::UnFinishStageID(0);
    GPlayerPrefs::UnFinishStageSN(0);
    BattleMemory::deleteBattleFieldAndFriend();
    ChkShowBagFullHint();
}

// Leaves a battle without a result: the battle screen is closed, the battle ended and the resume
// key dropped. A single stage then returns to the map screen, while a stage round is stopped
// through its own routine, which receives the refusal text.
void GStageMgr::BackToStageList() {
    if (BattleScreenCalls::IsExist()) BattleScreenCalls::CloseAndDestroy();
    BattleSys::battleEnd();
    GPlayerPrefs::UnFinishStageID(0);
    if (!GStageRound::IsNowStageRound()) {
        FrameTaskManager::StartFrameTaskEx(OpenMapM(true));
        return;
    }
    FrameTaskManager::StartFrameTaskEx(
        GStageRound::StopStageRound(false, true, true, GFunction::GetCommStr(CommonTexts::ServerRefused), {}, {}, false,
                                    {}, {}, GStageMgr_Result_cpp::kRoundBoxDepth));
}
