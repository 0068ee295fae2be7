// The board's turns: the player's turn (or a turn held by a pause-move debuff), the NPC turn opened by the global
// component, the NPC order, and the presentation of the next target between them.

#include "engine/core/Log.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "ui/explore/UI_Explore.h"

#include <algorithm>

namespace GStageAdvMgr_Turn_cpp {

constexpr const char* kSender = "GStageAdvMgr";

UI_Explore* Explore() { return UI_Explore::IsExist() ? UI_Explore::Inst() : nullptr; }

}  // namespace GStageAdvMgr_Turn_cpp

// The turn splits on what ChkHasEffDeBuff returns for the pause-move debuff. Below 1 the player is
// free: the explore page is unlocked, the reachable path is shown and the method returns to wait
// for input. From 1 up the turn is held: its upkeep is done here at once and PlayPlayerPauseMove
// takes over.
void GStageAdvMgr::StartPlayerTurn() {
    mNowTurn = 0;
    if (mStageMap && mPlayer) mStageMap->SetPlayerCtrl(mPlayer->CharCtrl());
    if (mPlayer) mPlayer->IsMoved(false);
    std::uint16_t strength = 0;
    const std::int32_t leftTurn = ChkHasEffDeBuff(kEffPauseMove, strength);
    engine::logf(engine::LogLevel::Info, GStageAdvMgr_Turn_cpp::kSender, "player turn (held {})", leftTurn);
    if (leftTurn < 1) {
        if (UI_Explore* explore = GStageAdvMgr_Turn_cpp::Explore()) explore->UnLock();
        PlayerShowPathRange(true);
        return;
    }
    // A held turn passes without a move: nothing of an earlier list may run in its place.
    ClearProcEvtList();
    // leftTurn was read before this update, so the pause played below gets the count as it stood
    // when the turn began.
    UpdateBuffTurn();
    DelMoveCost();
    if (mStageMap && mPlayer)
        mStageMap->PlayDelRes(mPlayer->NowPos().pX, mPlayer->NowPos().pY, GetMoveCost(0), GetMoveCost(1));
    PlayPlayerPauseMove(leftTurn);
}

void GStageAdvMgr::StartZombieTurn() {
    engine::log(engine::LogLevel::Info, GStageAdvMgr_Turn_cpp::kSender, "npc turn");
    mNowTurn = 1;
    // Reset before GlobalCompAction, because that call can carry the turn on to the NPCs, who are
    // counted from here.
    mNowNpcIdx = -1;
    GlobalCompAction();
    for (const auto& npc : mEvtNpcList) npc->IsMoved(false);
}

// Both ways out end in DelayDoProcEvt, so the turn moves on whether or not a global component
// exists. The list is cleared first so that no event left from the player's turn runs in the NPC
// turn.
void GStageAdvMgr::GlobalCompAction() {
    ClearProcEvtList();
    const auto found = mEvtCompDic.find(GLOBAL_EVT_KEY);
    if (found == mEvtCompDic.end()) {
        // Without a global component the NPC turn goes on as after its empty list: the NPCs act in turn.
        DelayDoProcEvt();
        return;
    }
    mNowTrigType = EStageEvtCmpType::Global;
    ProcEvtState(*found->second);
    PreProcBackAdv();
    DelayDoProcEvt();
}

// The events go on only from the callback of the view's move, so an NPC starts to act once the
// view has reached its cell.
void GStageAdvMgr::MoveViewToNextNpc() {
    Com_StageEvtChar* npc = ActNpc();
    if (!npc || !mStageMap) return;
    mStageMap->SetPlayerCtrl(npc->CharCtrl());
    mStageMap->MoveViewPos(npc->NowPos().pX, npc->NowPos().pY, [this] { DelayDoProcEvt(); });
}

void GStageAdvMgr::SortEvtNpcList() {
    // Visible NPCs move to the front and both groups keep their inner order: hidden A, visible B,
    // hidden C, visible D becomes B, D, A, C. The flag is static, one for all NPCs, and is dropped
    // even when the list is empty.
    if (!mEvtNpcList.empty() && Com_StageEvtChar::mIsNeedResort)
        std::stable_partition(mEvtNpcList.begin(), mEvtNpcList.end(), [](const auto& npc) { return npc->Visible(); });
    Com_StageEvtChar::mIsNeedResort = false;
}

EStageEvtKind GStageAdvMgr::GetNextMainEvtKind() const {
    // The signed cast matters for an empty list: n - 1 is then -1 and not a huge unsigned number.
    // With three components, indexes 0 and 1 give Middle and index 2 gives Goal.
    const auto n = static_cast<std::int32_t>(GStageMgr::mStageStepData.mainEvtCompAy.size());
    return mNowMainEvtIdx < n - 1 ? EStageEvtKind::Middle : EStageEvtKind::Goal;
}

float GStageAdvMgr::GetNexMainEvtTime() const {
    const auto& mains = GStageMgr::mStageStepData.mainEvtCompAy;
    if (!mStageMap || mNowMainEvtIdx < 0 || static_cast<std::size_t>(mNowMainEvtIdx) >= mains.size()) return 1.0f;
    const TStageEvtComp& main = mains[static_cast<std::size_t>(mNowMainEvtIdx)];
    return mStageMap->GetAdjViewPosTime(main.posX, main.posY) + 0.5f;
}

// Starts the target presentation: the view moves to the target, an effect plays there, the cell
// gets its image, and BackToCharPos returns the view and opens a turn.
void GStageAdvMgr::LoadAdvEnd(float effTime) {
    invokeAfter(effTime, [this] { ViewNextMainEvt(); });
}

void GStageAdvMgr::ViewNextMainEvt() {
    const auto& mains = GStageMgr::mStageStepData.mainEvtCompAy;
    if (!mStageMap || mNowMainEvtIdx < 0 || static_cast<std::size_t>(mNowMainEvtIdx) >= mains.size()) {
        // A step without a further target has nothing to present; the player still gets the board.
        engine::logf(engine::LogLevel::Warning, GStageAdvMgr_Turn_cpp::kSender, "no target {} to present",
                     mNowMainEvtIdx);
        BackToCharPos();
        return;
    }
    const TStageEvtComp& main = mains[static_cast<std::size_t>(mNowMainEvtIdx)];
    mStageMap->MoveViewPos(main.posX, main.posY, [this] { OnViewNextMainEvtEnd(); });
}

void GStageAdvMgr::OnViewNextMainEvtEnd() {
    const auto& mains = GStageMgr::mStageStepData.mainEvtCompAy;
    // Checked again because this runs only after the view's move, when the map or the index may no
    // longer be what ViewNextMainEvt saw.
    if (!mStageMap || mNowMainEvtIdx < 0 || static_cast<std::size_t>(mNowMainEvtIdx) >= mains.size()) return;
    const TStageEvtComp& main = mains[static_cast<std::size_t>(mNowMainEvtIdx)];
    mStageMap->PlayEft(main.posX, main.posY, GetNextMainEvtKind(), 0,
                       [this](float effTime) { NextMainEvtCallBack(effTime); });
}

void GStageAdvMgr::NextMainEvtCallBack(float effTime) {
    // The cell image changes while the effect still plays, and the view leaves after it. An effect
    // of 3 seconds sets the image at 2.0 and starts the way back at 3.2.
    invokeAfter(effTime - 1.0f, [this] { ShowNextMainEvt(); });
    invokeAfter(effTime + 0.2f, [this] { BackToCharPos(); });
}

void GStageAdvMgr::ShowNextMainEvt() {
    const auto& mains = GStageMgr::mStageStepData.mainEvtCompAy;
    if (!mStageMap || mNowMainEvtIdx < 0 || static_cast<std::size_t>(mNowMainEvtIdx) >= mains.size()) return;
    const TStageEvtComp& main = mains[static_cast<std::size_t>(mNowMainEvtIdx)];
    mStageMap->SetBlockEvtImg(main.posX, main.posY, GetNextMainEvtKind());
}

void GStageAdvMgr::BackToCharPos() {
    // Target index 1 gives the board to the player; any other index opens the NPC turn. Without a
    // map or player there is no view to move, so the turn starts directly instead of being lost
    // with the callback.
    const auto next = [this] {
        if (mNowMainEvtIdx == 1)
            StartPlayerTurn();
        else
            StartZombieTurn();
    };
    if (!mStageMap || !mPlayer) {
        next();
        return;
    }
    mStageMap->MoveViewPos(mPlayer->NowPos().pX, mPlayer->NowPos().pY, next);
}
