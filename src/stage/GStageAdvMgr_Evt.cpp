// The board's event engine: a tap becomes a list of steps, the cells met on the way queue what their events say,
// and the runner plays the steps one after another. No step runs the next one itself: each ends in one
// continuation (a delayed call, a walk's or an effect's end, a window's close, or the stage manager after a story
// or a battle).

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "app/GDefine.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "ui/explore/UI_Explore.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_Reward.h"
#include "ui/home/UI_AvgMode.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

namespace GStageAdvMgr_Evt_cpp {

constexpr const char* kSender = "GStageAdvMgr";

// The three helpers turn enumeration values into the plain numbers a step stores. B adds
// kBasicProcShift so that a basic event and a runner step with the same value stay apart in the
// one procType field. They are constexpr because RunProcEvt uses them as case labels.
constexpr std::int32_t P(EProcType t) { return static_cast<std::int32_t>(t); }
constexpr std::int32_t B(EStageBasicEvtType t) { return GStageAdvMgr::kBasicProcShift + static_cast<std::int32_t>(t); }
constexpr std::int32_t C(EStageEvtCmpType t) { return static_cast<std::int32_t>(t); }

// The fewest parameters each basic event reads; a shorter list is skipped.
std::size_t MinParams(EStageBasicEvtType t) {
    // Each number is the highest parameter index ProcEvtIdx reads plus one: GetCommItem reads p(0)
    // to p(3), hence 4. A case that starts to read one more parameter needs its number raised
    // here, or short data would be read as 0 without a warning.
    switch (t) {
        case EStageBasicEvtType::Avg:
        case EStageBasicEvtType::Battle:
        case EStageBasicEvtType::GoComp:
        case EStageBasicEvtType::NpcTakeBox: return 1;
        case EStageBasicEvtType::AddCounterVal:
        case EStageBasicEvtType::DelCounterVal:
        case EStageBasicEvtType::DoAni:
        case EStageBasicEvtType::EnableComp:
        case EStageBasicEvtType::ShowComp:
        case EStageBasicEvtType::DoTalk: return 2;
        case EStageBasicEvtType::EnableState: return 3;
        case EStageBasicEvtType::GetCommItem: return 4;
        default: return 0;
    }
}

// ProcEvtState indexes a state's parameters directly, without a fallback to 0, so this minimum is
// what keeps it from reading past the end of a short list.
std::size_t MinStateParams(EStageEvtStateType t) {
    switch (t) {
        case EStageEvtStateType::ChkPraVal: return 3;
        case EStageEvtStateType::SeeComp:
        case EStageEvtStateType::ChkBoxNum: return 1;
        default: return 0;
    }
}

// Gives null when the window does not exist, so callers can skip their work on it.
UI_Explore* Explore() { return UI_Explore::IsExist() ? UI_Explore::Inst() : nullptr; }

}  // namespace GStageAdvMgr_Evt_cpp

// The static entry to the runner, for callbacks that hold no manager. When the manager is gone the
// call does nothing.
void GStageAdvMgr::DoProcEvt() {
    if (GStageAdvMgr* mgr = Inst()) mgr->RunProcEvt();
}

void GStageAdvMgr::DoProc() { DoProcEvt(); }

// Negative indexes, which include the -1 and -2 used as marks elsewhere, and indexes past the end
// all give null. The index is a position in mEvtNpcList, so sorting that list can make the same
// number name another NPC.
Com_StageEvtChar* GStageAdvMgr::ActNpc() const {
    if (mNowNpcIdx < 0 || static_cast<std::size_t>(mNowNpcIdx) >= mEvtNpcList.size()) return nullptr;
    return mEvtNpcList[static_cast<std::size_t>(mNowNpcIdx)].get();
}

// ---- the tap and the player's move ----

void GStageAdvMgr::TrigEvt(std::int32_t posX, std::int32_t posY) {
    // A tap counts only in turn 0, which is the player's, and while the figure stands still.
    // Otherwise a second list could be built over one that is still playing.
    if (mNowTurn != 0 || !mPlayer || mPlayer->IsOnMove()) return;
    // The resource check comes before the lock, so a refused tap leaves the explore window usable.
    if (!ChkResEnough(true)) return;
    UI_Explore* explore = GStageAdvMgr_Evt_cpp::Explore();
    if (explore) explore->Lock();
    // A tap inside the range keeps the window locked while the steps play. A tap outside it moves
    // the view back to the player and unlocks the window when the view arrives.
    if (mPlayer->IsInPathRange(posX, posY)) {
        ChkTrigEvent(posX, posY);
        return;
    }
    // In debug quick mode a tap outside the range teleports the player there, without the cost and
    // the buff turn that ChkTrigEvent deals with.
    if (GDefine::_Debug && mQuickMode) {
        PlayerShowPathRange(false);
        PlayCharTransmission(0, posX, posY);
        return;
    }
    if (!mStageMap) return;
    mStageMap->MoveViewPos(mPlayer->NowPos().pX, mPlayer->NowPos().pY, [] {
        if (UI_Explore* e = GStageAdvMgr_Evt_cpp::Explore()) e->UnLock();
    });
}

void GStageAdvMgr::ChkTrigEvent(std::int32_t posX, std::int32_t posY) {
    // The buffs' turn and the cost are settled before any step is queued. The cost effect plays at
    // the cell being left, because the walk has not started and NowPos is still the old cell.
    UpdateBuffTurn();
    DelMoveCost();
    if (mStageMap && mPlayer)
        mStageMap->PlayDelRes(mPlayer->NowPos().pX, mPlayer->NowPos().pY, GetMoveCost(0), GetMoveCost(1));
    PlayerShowPathRange(false);
    ProcPlayerMove(posX, posY);
}

void GStageAdvMgr::ProcPlayerMove(std::int32_t posX, std::int32_t posY) {
    // The whole move is worked out here before anything is played. The path is read cell by cell
    // into the list, and the list is started once at the end.
    ClearProcEvtList();
    if (!mPlayer) return;
    const Com_StageEvtChar::Path path = mPlayer->FindAutoMovePath(posX, posY, 0);
    // The player is never a Fly figure, so the walk always starts at the path's first cell.
    for (std::size_t i = 0; i < path.size(); ++i) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (!GFunction::GetPosFromStr(path[i], x, y)) continue;
        // The target is set for each cell because the builders called below read TargetPos to know
        // where their steps take the player.
        mPlayer->SetTargetPos(x, y);
        // Reset for each cell, so that only this cell's event can stop the path: a monster, a
        // chance whose item ChkStopBuff accepts, or a battle event.
        mPlayerTrigStop = false;
        if (ChkIsObs(x, y)) {
            // An obstacle is found only by walking into it: the player steps on the cell, the
            // obstacle appears, and the player is pushed back. Cells behind it are not read.
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayerWalkTo), x, y);
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::ShowObs), x, y);
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayerGoLastPos), x, y);
            break;
        }
        // A main event ends the path whatever comes after it. It is tested before the NPCs and
        // components, so it wins on a shared cell.
        if (TrigMainEvt(x, y)) break;
        // An NPC hides a component on the same cell, because the second call is not made when the
        // first returns true.
        if (TrigNpcEvt(x, y) || TrigCompEvt(x, y)) {
            if (mPlayerTrigStop) break;
            continue;
        }
        // Empty cells on the way get no step of their own; the next queued walk passes through
        // them. For a path of three cells with a box on the second, the list walks to the box,
        // opens it, and then walks to the third.
        if (i + 1 == path.size()) AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayerWalkTo), x, y);
    }
    // An empty list is started as well. The runner then finds its end at once and, in turn 0,
    // hands over to the zombies.
    DoProcEvt();
}

bool GStageAdvMgr::TrigMainEvt(std::int32_t posX, std::int32_t posY) {
    const auto& mains = GStageMgr::mStageStepData.mainEvtCompAy;
    // Only the current main event can be met. The others on the board do not match, even when the
    // player stands on their cells.
    if (mNowMainEvtIdx < 0 || static_cast<std::size_t>(mNowMainEvtIdx) >= mains.size()) return false;
    const TStageEvtComp& main = mains[static_cast<std::size_t>(mNowMainEvtIdx)];
    if (main.posX != posX || main.posY != posY) return false;
    ProcMainEvt();
    return true;
}

bool GStageAdvMgr::TrigNpcEvt(std::int32_t posX, std::int32_t posY) {
    // Sorting comes before the search because mNowNpcIdx stores a position in the sorted list. Of
    // several enabled NPCs on the cell, the first in that order is taken.
    SortEvtNpcList();
    for (std::size_t i = 0; i < mEvtNpcList.size(); ++i) {
        const Com_StageEvtChar& npc = *mEvtNpcList[i];
        if (!npc.IsSamePos(posX, posY) || !npc.Enable()) continue;
        mNowNpcIdx = static_cast<std::int32_t>(i);
        ProcTrigNpcEvt();
        return true;
    }
    // Clearing the index keeps a component's events, read next for the same cell, from acting on
    // an NPC met earlier.
    mNowNpcIdx = -1;
    return false;
}

bool GStageAdvMgr::TrigCompEvt(std::int32_t posX, std::int32_t posY) {
    const auto found = mEvtCompDic.find(GFunction::GetKeyStr(posX, posY, 0));
    // A disabled component counts as an empty cell, so the path can pass over it without queueing
    // its events.
    if (found == mEvtCompDic.end() || !found->second->Enable()) return false;
    ProcTrigCompEvt(posX, posY);
    return true;
}

// ---- what the cells queue ----

void GStageAdvMgr::ProcMainEvt() {
    const auto& mains = GStageMgr::mStageStepData.mainEvtCompAy;
    if (mNowMainEvtIdx < 0 || static_cast<std::size_t>(mNowMainEvtIdx) >= mains.size()) return;
    const TStageEvtComp& main = mains[static_cast<std::size_t>(mNowMainEvtIdx)];
    // A parameter missing from the data reads as 0, and 0 means that this part of the main event
    // is left out: story before, battle, story after.
    const auto param = [&](std::size_t i) -> std::int32_t { return i < main.praValAy.size() ? main.praValAy[i] : 0; };
    const std::int32_t before = param(0);
    const std::int32_t battle = param(1);
    const std::int32_t after = param(2);
    const bool goal = GetNextMainEvtKind() == EStageEvtKind::Goal;
    AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::SetTrigInfo), GStageAdvMgr_Evt_cpp::C(EStageEvtCmpType::MainEvt), -1);
    AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayerWalkTo), main.posX, main.posY);
    AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayMainEvtEff), 0, 0);
    if (before != 0) {
        // On the goal, the clear is queued ahead of the last story. With before 5 and no battle or
        // second story, the list is trigger info, walk, effect, ChkStageClear 2, story 5,
        // StageClear, BackMMap. If a second story follows, the clear is queued in front of that
        // one instead.
        if (goal && battle == 0 && after == 0) AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::ChkStageClear), 2, 0);
        AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::Avg), before, 0);
    }
    if (battle != 0) {
        AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::Battle), battle, 0);
        AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::AfterBattle), goal ? 1 : 0, 0);
    }
    if (after != 0) {
        if (goal) AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::ChkStageClear), 2, 0);
        AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::Avg), after, 0);
    }
    // A goal without stories or battle has nothing to play while the clear is under way, so it
    // uses value 1, with which the runner does not go on by itself.
    if (before == 0 && battle == 0 && after == 0 && goal)
        AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::ChkStageClear), 1, 0);
    if (goal) {
        AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::StageClear), 0, 0);
        AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::BackMMap), 0, 0);
    } else {
        // A main event that is not the goal brings the adventure map back, since a story or battle
        // hides it.
        AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::BackAdvMap), 0, 0);
    }
}

void GStageAdvMgr::ProcTrigNpcEvt() {
    Com_StageEvtChar* npc = ActNpc();
    if (!npc) return;
    // The index travels inside the step. Reading later cells of the path can change mNowNpcIdx
    // before the list is played, and SetTrigInfo puts the right NPC back when its turn in the list
    // comes.
    AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::SetTrigInfo), GStageAdvMgr_Evt_cpp::C(EStageEvtCmpType::Npc),
            mNowNpcIdx);
    if (npc->IsRndEvt())
        ProcTrigRndEvt(npc->BlkEvt(), 0, 0);
    else
        ProcTrigState(*npc);
}

void GStageAdvMgr::ProcTrigCompEvt(std::int32_t posX, std::int32_t posY) {
    const auto found = mEvtCompDic.find(GFunction::GetKeyStr(posX, posY, 0));
    if (found == mEvtCompDic.end() || !mPlayer) return;
    Com_StageEvtComp& comp = *found->second;
    const EStageEvtCmpType type = comp.CompType();
    // The -1 says that no NPC acts; the runner clears mNowNpcIdx for component kinds.
    AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::SetTrigInfo), GStageAdvMgr_Evt_cpp::C(type), -1);
    if (comp.IsRndEvt()) {
        ProcTrigRndEvt(comp.BlkEvt(), posX, posY);
    } else {
        // Components driven by states get their walk here, while a random event queues its own
        // walk in ProcTrigRndEvt.
        AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayerWalkTo), mPlayer->TargetPos().pX, mPlayer->TargetPos().pY);
        if (type == EStageEvtCmpType::RewardBox) AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayRewardBoxEff), 0, 0);
        ProcTrigState(comp);
    }
    // Removal is queued last because the steps before it still need the component: the chance and
    // box effects ask about it, and SelChance finds it by its cell. The cell is packed into one
    // number, which the runner unpacks with GetPosFromNum.
    AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::RemoveEvtComp), GStageAdvMgr_Evt_cpp::C(type),
            GFunction::GetKeyNum(posX, posY));
}

void GStageAdvMgr::ProcTrigRndEvt(const TClientBlockEvt& blkEvt, std::int32_t posX, std::int32_t posY) {
    if (!mPlayer) return;
    const TPoint target = mPlayer->TargetPos();
    // An event without items gives a default item, so the cases below need no check for an empty
    // list.
    const TCommItemData item = blkEvt.itemDataAy.empty() ? TCommItemData{} : blkEvt.itemDataAy[0].rewardItem;
    switch (static_cast<EStageEvtKind>(blkEvt.evtType)) {
        case EStageEvtKind::RewardBox:
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayerWalkTo), target.pX, target.pY);
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayRewardBoxEff), 0, 0);
            // The first parameter is the index of a map event, which the runner hands to
            // AddGotItem. A random event has none, hence -1.
            AddProc(GStageAdvMgr_Evt_cpp::B(EStageBasicEvtType::GetCommItem), -1, 0, item);
            break;
        case EStageEvtKind::Monster:
            // Cells after a monster are not read, so the list for this move ends with its battle
            // and the return to the map.
            mPlayerTrigStop = true;
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayerWalkTo), target.pX, target.pY);
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayNpcEvtEff), target.pX, target.pY);
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::Battle), blkEvt.battleData.battleID, 0);
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::AfterBattle), 0, 0);
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::BackAdvMap), 0, 0);
            break;
        case EStageEvtKind::Chance:
            // Whether the path goes on after a chance depends on its item, so this is settled
            // while the list is built and not when the chance is played.
            mPlayerTrigStop = ChkStopBuff(item);
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayerWalkTo), target.pX, target.pY);
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayChanceEvtEff), 0, 0);
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::Chance), blkEvt.praVal1, blkEvt.praVal2, item);
            break;
        case EStageEvtKind::SelChance:
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayerWalkTo), target.pX, target.pY);
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayChanceEvtEff), 0, 0);
            // The component's cell is stored instead of its event; the runner fetches the event
            // when the step is played.
            AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::SelChance), posX, posY);
            break;
        // Other kinds queue nothing here, not even the walk.
        default: break;
    }
}

void GStageAdvMgr::ProcTrigState(Com_StageEvtComp& procComp) {
    mNeedBackAdv = false;
    const auto& states = procComp.StateAy();
    // Touching a component fires only its first enabled SeePlayer state. Later ones are not looked
    // at, even when that state has no events. States of other types belong to ProcEvtState.
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (!states[i].Enable() ||
            static_cast<EStageEvtStateType>(states[i].stateType) != EStageEvtStateType::SeePlayer)
            continue;
        ProcEvtIdx(procComp, static_cast<std::int32_t>(i));
        break;
    }
    // A story or battle queued last leaves the map hidden. The flag remembers this, and one
    // closing BackAdvMap shows the map again.
    if (mNeedBackAdv) {
        AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::BackAdvMap), 0, 0);
        mNeedBackAdv = false;
    }
}

void GStageAdvMgr::ProcEvtState(Com_StageEvtComp& procComp) {
    // Unlike ProcTrigState, this goes through all enabled states and may fire several. It also
    // leaves mNeedBackAdv set on return when the last event hid the map.
    mNeedBackAdv = false;
    // States switched by this pass's own events wait for the next pass.
    const std::vector<TStageEvtState> states = procComp.StateAy();
    Com_StageEvtChar* npc = ActNpc();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const TStageEvtState& state = states[i];
        if (!state.Enable()) continue;
        const auto type = static_cast<EStageEvtStateType>(state.stateType);
        if (state.praValAy.size() < GStageAdvMgr_Evt_cpp::MinStateParams(type)) {
            engine::logf(engine::LogLevel::Warning, GStageAdvMgr_Evt_cpp::kSender,
                         "state {} of component {} has too few parameters", i, procComp.ID());
            continue;
        }
        bool fires = false;
        switch (type) {
            case EStageEvtStateType::Normal: fires = true; break;
            case EStageEvtStateType::ChkPraVal:
                // The counters are read at this moment, and counter events change them while the
                // list is built. An earlier state of the same pass can therefore already make this
                // check succeed.
                fires = ChkCounter(state.praValAy[0], state.praValAy[1], state.praValAy[2]);
                break;
            // Sight is measured from the NPC's target cell and not from where it stands: the state
            // fires when that target is the player's cell.
            case EStageEvtStateType::SeePlayer: fires = npc && mPlayer && npc->TargetPos() == mPlayer->NowPos(); break;
            case EStageEvtStateType::SeeComp:
            case EStageEvtStateType::SeeBox: {
                if (!npc) break;
                // The start value lies off the board, so it cannot pass for a real cell before a
                // lookup has filled it.
                TPoint at{-1, -1};
                const bool found = type == EStageEvtStateType::SeeComp
                                       ? GetCompPosByID(state.praValAy[0] + GConst::STAGE_EVT_COMP_SHIFT, at)
                                       : GetCompByType(EStageEvtCmpType::RewardBox) != nullptr;
                if (type == EStageEvtStateType::SeeBox && found) GetCompPosByType(EStageEvtCmpType::RewardBox, at);
                if (!found) {
                    // Aiming at the last lookup's cell would look at a cell nothing stands on.
                    engine::logf(engine::LogLevel::Info, GStageAdvMgr_Evt_cpp::kSender,
                                 "state {} of component {}: nothing to look at", i, procComp.ID());
                    break;
                }
                if (npc->TargetPos() == at) {
                    // The look effect is queued before the state's events, so it plays first.
                    AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::PlayNpcEvtEff), at.pX, at.pY);
                    fires = true;
                }
                break;
            }
            case EStageEvtStateType::ChkBoxNum:
                fires = GetCompNumByType(EStageEvtCmpType::RewardBox) == state.praValAy[0];
                break;
            default: break;
        }
        // The position in the copied list is used on the live one, where ProcEvtIdx reads the
        // state again. This holds only as long as events switch states on or off without changing
        // their order.
        if (fires) ProcEvtIdx(procComp, static_cast<std::int32_t>(i));
    }
}

void GStageAdvMgr::ProcEvtIdx(Com_StageEvtComp& procComp, std::int32_t stateIdx) {
    if (stateIdx < 0 || static_cast<std::size_t>(stateIdx) >= procComp.StateAy().size()) return;
    // The index list is copied because an event in the loop can change states, and EnableState may
    // even name this component.
    const auto evtIdxAy = procComp.StateAy()[static_cast<std::size_t>(stateIdx)].blockEvtIdxAy;
    const auto& events = GStageMgr::mStageStepData.stageEventAy;
    // Map data numbers components without this shift, while ids include it. It is added here for
    // lookups made at once; steps store the plain number, and the runner adds the shift when it
    // plays them. Adding it twice would look for the wrong component.
    const std::int32_t shift = GConst::STAGE_EVT_COMP_SHIFT;
    for (const TBlockEvtIdxItem& entry : evtIdxAy) {
        if (entry.evtIdx >= events.size()) continue;
        const TBasicMapEvt& evt = events[entry.evtIdx];
        const auto type = static_cast<EStageBasicEvtType>(evt.evtType);
        if (evt.praValAy.size() < GStageAdvMgr_Evt_cpp::MinParams(type)) {
            engine::logf(engine::LogLevel::Warning, GStageAdvMgr_Evt_cpp::kSender,
                         "map event {} of type {} has too few parameters", entry.evtIdx, static_cast<int>(evt.evtType));
            continue;
        }
        const auto p = [&](std::size_t i) -> std::int32_t { return i < evt.praValAy.size() ? evt.praValAy[i] : 0; };
        Com_StageEvtChar* npc = ActNpc();
        // Walking and animation events need both an NPC trigger and an acting NPC. The walks also
        // need a turn other than the player's.
        const bool npcCase = mNowTrigType == EStageEvtCmpType::Npc && npc;
        const bool npcTurn = mNowTurn != 0;
        TPoint at;
        switch (type) {
            case EStageBasicEvtType::Avg:
                PreProcWalk(false);
                AddProc(GStageAdvMgr_Evt_cpp::B(type), p(0), 0);
                // The map is not brought back right after a story but only before the next step
                // that needs it. Two stories in a row give Avg, Avg, BackAdvMap, without showing
                // the map in between.
                mNeedBackAdv = true;
                break;
            case EStageBasicEvtType::Battle:
                mPlayerTrigStop = true;
                PreProcWalk(true);
                AddProc(GStageAdvMgr_Evt_cpp::B(type), p(0), 0);
                // AfterBattle must directly follow the battle: it decides from the result whether
                // the rest of the list is played or dropped.
                AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::AfterBattle), 0, 0);
                mNeedBackAdv = true;
                break;
            // Counters change while the list is being built and not when its steps play. The same
            // goes for EnableComp and EnableState, so their effect comes before everything queued
            // in this list.
            case EStageBasicEvtType::AddCounterVal: AddCounterVal(p(0), p(1)); break;
            case EStageBasicEvtType::DelCounterVal: AddCounterVal(p(0), -p(1)); break;
            case EStageBasicEvtType::GoPlayer:
                if (!npcTurn || !npcCase || !mPlayer) break;
                // The map has to be back before the NPC's walk is queued, or the walk would play
                // while the map is hidden.
                PreProcBackAdv();
                ProcNpcAutoMove(mPlayer->NowPos(), *npc);
                break;
            case EStageBasicEvtType::GoComp:
            case EStageBasicEvtType::GoBox: {
                if (!npcTurn || !npcCase) break;
                PreProcBackAdv();
                const bool found = type == EStageBasicEvtType::GoComp
                                       ? GetCompPosByID(p(0) + shift, at)
                                       : GetCompByType(EStageEvtCmpType::RewardBox) != nullptr;
                // The box test above only says that one exists; this call fills in its cell.
                if (type == EStageBasicEvtType::GoBox && found) GetCompPosByType(EStageEvtCmpType::RewardBox, at);
                if (!found) {
                    engine::logf(engine::LogLevel::Info, GStageAdvMgr_Evt_cpp::kSender,
                                 "map event {}: no component to go to", entry.evtIdx);
                    break;
                }
                ProcNpcAutoMove(at, *npc);
                break;
            }
            case EStageBasicEvtType::DoAni:
                if (!npcCase) break;
                PreProcBackAdv();
                AddProc(GStageAdvMgr_Evt_cpp::B(type), p(0), p(1));
                break;
            case EStageBasicEvtType::EnableComp: EnableCompByID(p(0) + shift, p(1) != 0); break;
            case EStageBasicEvtType::ShowComp: {
                PreProcBackAdv();
                if (!GetCompPosByID(p(0) + shift, at) || !mStageMap) break;
                // The view is read now and restored after the component has been shown, so the
                // three steps go there, show it and come back. The cell is the view's place while
                // building, not where earlier queued moves may have taken it.
                const TPoint view = mStageMap->ViewPos();
                AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::MoveView), at.pX, at.pY);
                AddProc(GStageAdvMgr_Evt_cpp::B(type), p(0), p(1));
                AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::MoveView), view.pX, view.pY);
                break;
            }
            case EStageBasicEvtType::GetCommItem:
                PreProcBackAdv();
                // The event's index goes along as the first parameter so that the reward can be
                // credited to this map event. The four values become the item's kind, rarity and
                // two parameters.
                AddProc(GStageAdvMgr_Evt_cpp::B(type), entry.evtIdx, 0, p(0), p(1), p(2), p(3));
                break;
            case EStageBasicEvtType::NpcTakeBox:
                PreProcBackAdv();
                PreProcWalk(false);
                AddProc(GStageAdvMgr_Evt_cpp::B(type), p(0), 0);
                break;
            case EStageBasicEvtType::DoTalk: {
                PreProcBackAdv();
                const TPoint view = mStageMap ? mStageMap->ViewPos() : TPoint{};
                bool moved = false;
                // Speaker 0 is the player, but the view needs to go there only in an NPC's turn.
                if (p(0) == 0 && npcTurn && mPlayer) {
                    AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::MoveView), mPlayer->NowPos().pX, mPlayer->NowPos().pY);
                    moved = true;
                } else if (GetCompPosByID(p(0) + shift, at)) {
                    // The speaker's cell is looked at whoever speaks: a component's index is no index into the
                    // NPC list, and the view already on the acting NPC makes the move end at once.
                    AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::MoveView), at.pX, at.pY);
                    moved = true;
                }
                AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::Talk), p(0), p(1));
                // The view goes back only if it was sent away. A talk whose speaker has no cell
                // queues no view moves at all.
                if (moved) AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::MoveView), view.pX, view.pY);
                break;
            }
            case EStageBasicEvtType::EnableState: EnableCompStateByID(p(0) + shift, p(1), p(2) != 0); break;
            case EStageBasicEvtType::RndTalkA:
            case EStageBasicEvtType::RndTalkB: PreProcBackAdv(); break;
            default: break;
        }
    }
}

void GStageAdvMgr::PreProcBackAdv() {
    // Clearing the flag makes a second call harmless: only the first step after a story or battle
    // queues the return to the map.
    if (!mNeedBackAdv) return;
    AddProc(GStageAdvMgr_Evt_cpp::P(EProcType::BackAdvMap), 0, 0);
    mNeedBackAdv = false;
}

// ---- the list ----

void GStageAdvMgr::AddProc(std::int32_t procType, std::int32_t procPra1, std::int32_t procPra2) {
    // The item stays at its defaults here; the overloads with an item fill it in afterwards.
    TProcEvt evt;
    evt.procType = procType;
    evt.procPra1 = procPra1;
    evt.procPra2 = procPra2;
    mProcEvtList.push_back(std::move(evt));
}

void GStageAdvMgr::AddProc(std::int32_t procType, std::int32_t procPra1, std::int32_t procPra2,
                           const TCommItemData& itemData) {
    // A short parameter list in the item is filled up with 0, and values beyond the second are not
    // carried into the step.
    const auto param = [&](std::size_t i) -> std::int32_t {
        return i < itemData.itemPraAy.size() ? itemData.itemPraAy[i] : 0;
    };
    AddProc(procType, procPra1, procPra2, itemData.itemKind, itemData.itemRarity, param(0), param(1));
}

void GStageAdvMgr::AddProc(std::int32_t procType, std::int32_t procPra1, std::int32_t procPra2, std::int32_t itemKind,
                           std::int32_t itemRarity, std::int32_t itemPra1, std::int32_t itemPra2) {
    AddProc(procType, procPra1, procPra2);
    // This relies on the call above having appended exactly one step, since back() must be that
    // step.
    TCommItemData& item = mProcEvtList.back().itemData;
    item.itemKind = static_cast<decltype(item.itemKind)>(itemKind);
    item.itemRarity = static_cast<decltype(item.itemRarity)>(itemRarity);
    item.itemPraAy[0] = itemPra1;
    item.itemPraAy[1] = itemPra2;
}

void GStageAdvMgr::ClearProcEvtList() {
    // The list and the index are reset together. An old index on a new list would skip its first
    // steps or end it at once.
    mProcEvtList.clear();
    mNowProcEvtIdx = 0;
}

void GStageAdvMgr::RunProcEvt() {
    // An index at or past the size means that the list is finished. The current component is
    // cleaned up, then the turn passes on: from the player to the zombies, or to the next NPC. An
    // index of -2 starts no further NPC.
    if (mNowProcEvtIdx < 0 || static_cast<std::size_t>(mNowProcEvtIdx) >= mProcEvtList.size()) {
        engine::logf(engine::LogLevel::Info, GStageAdvMgr_Evt_cpp::kSender, "list end: turn {} npc {}", mNowTurn,
                     mNowNpcIdx);
        RemoveNowEvtComp(-1, -1);
        mNowTrigType = EStageEvtCmpType::None;
        if (mNowTurn == 0)
            StartZombieTurn();
        else if (mNowNpcIdx != -2)
            NextNpcAction();
        return;
    }
    // The step is copied, because what it starts may clear or refill the list while the values are
    // still in use.
    const TProcEvt evt = mProcEvtList[static_cast<std::size_t>(mNowProcEvtIdx)];
    const std::int32_t p1 = evt.procPra1;
    const std::int32_t p2 = evt.procPra2;
    engine::logf(engine::LogLevel::Info, GStageAdvMgr_Evt_cpp::kSender, "step {} type {} ({}, {})", mNowProcEvtIdx,
                 evt.procType, p1, p2);
    // The index moves on before the step starts, so that an outside flow that ends at once finds the next step.
    if (evt.procType != GStageAdvMgr_Evt_cpp::P(EProcType::AfterBattle)) ++mNowProcEvtIdx;
    const TPoint playerPos = mPlayer ? mPlayer->NowPos() : TPoint{};
    const std::int32_t shift = GConst::STAGE_EVT_COMP_SHIFT;
    switch (evt.procType) {
        case GStageAdvMgr_Evt_cpp::P(EProcType::Avg):
        case GStageAdvMgr_Evt_cpp::B(EStageBasicEvtType::Avg):
            // Stories and battles hide the map, which is why the builders queue a BackAdvMap
            // before the next step that needs it.
            ShowMap(false, true);
            FrameTaskManager::StartFrameTaskEx(
                UI_AvgMode::PlayAvg(static_cast<std::uint16_t>(p1), EAvgType::StageStory, false));
            break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::Battle):
        case GStageAdvMgr_Evt_cpp::B(EStageBasicEvtType::Battle):
            ShowMap(false, true);
            GStageMgr::SendBattleStart(static_cast<std::uint16_t>(p1));
            if (GData::mIsNovice && !UI_NoviceTeaching::CheckNovice(205, 529))
                UI_NoviceTeaching::CheckNovice(205, 20504201);
            break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::AfterBattle):
            // The index still points at this step, so a result of 2 lets DoBattleLose decide where
            // the list continues. Any other result moves past it here and goes on.
            if (GStageMgr::mBattleWinLose == 2) {
                DoBattleLose();
                break;
            }
            ++mNowProcEvtIdx;
            DelayDoProcEvt();
            break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::StageClear):
            QuickLoadingEff::LoadingEnd();
            if (HasAdvMap()) ShowMap(true, false);
            FrameTaskManager::StartFrameTaskEx(GStageMgr::DoStageResult());
            break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::BackAdvMap): {
            // Read before ShowMap, which would make the map visible and hide the difference
            // between the two cases.
            const bool wasVisible = mStageMap && mStageMap->Visible();
            ShowMap(true, true);
            // Shown already, the map fires no activation: it is run here, so that the list goes on (or a middle
            // point moves the target on) instead of stalling.
            if (wasVisible) OnMapActive();
            break;
        }
        case GStageAdvMgr_Evt_cpp::P(EProcType::Chance): {
            // An item of kind 7 is set as a temporary buff and is not added to the items got; with
            // a first parameter of 0 nothing is set. All other kinds go to AddGotItem.
            if (evt.itemData.itemKind == 7) {
                if (evt.itemData.itemPraAy[0] != 0) {
                    SetTempBuff(evt.itemData.itemPraAy[0], -1);
                    mIsNeedRefreshBuff = true;
                }
            } else {
                AddGotItem(static_cast<std::uint8_t>(playerPos.pX), static_cast<std::uint8_t>(playerPos.pY),
                           evt.itemData, -1, -1, p2 == 0);
            }
            // The chance window takes over here. No delayed call is queued, because it would run
            // the next step behind the open window.
            UI_Explore::Inst()->OpenChanceEvt(p1, p2, evt.itemData);
            break;
        }
        case GStageAdvMgr_Evt_cpp::P(EProcType::PlayerWalkTo):
            PlayerWalkTo(p1, p2, [this] { DelayDoProcEvt(); });
            break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::PlayMainEvtEff): PlayMainEvtEff1(); break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::PlayNpcEvtEff): PlayNpcEff(p1, p2); break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::PlayRewardBoxEff): PlayRewardBoxEff(); break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::PlayChanceEvtEff): PlayChanceEvtEff(); break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::NpcWalkTo):
            if (Com_StageEvtChar* npc = ActNpc()) {
                WalkFigure(*npc, p1, p2, [this] { DelayDoProcEvt(); });
            } else {
                engine::log(engine::LogLevel::Info, GStageAdvMgr_Evt_cpp::kSender,
                            "NPC walk without an acting NPC: skipped");
                // A step that can't be carried out still has to call the runner, or the list would
                // stop here with the turn unfinished.
                DelayDoProcEvt();
            }
            break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::NpcBreakObs): PlayNpcBreakObs(); break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::MoveView):
            if (mStageMap)
                mStageMap->MoveViewPos(p1, p2, [this] { DelayDoProcEvt(); });
            else
                DelayDoProcEvt();
            break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::Talk): {
            // Speaker 0 talks at the player's cell. For any other number the component's cell
            // replaces it, and a component that has gone since the list was built is skipped.
            TPoint at = playerPos;
            if (p1 != 0 && !GetCompPosByID(p1 + shift, at)) {
                engine::logf(engine::LogLevel::Info, GStageAdvMgr_Evt_cpp::kSender,
                             "talk of missing component {}: skipped", p1);
                DelayDoProcEvt();
                break;
            }
            if (mStageMap)
                mStageMap->PlayTalk(at.pX, at.pY, p2);
            else
                DelayDoProc(2.0f);
            break;
        }
        case GStageAdvMgr_Evt_cpp::P(EProcType::PlayerPK): DoPlayerPKAsk(); break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::AfterPlayerPK): {
            std::u16string text;
            // Results 1 and 2 name the opponent and the points; 3 and all others have fixed texts.
            // The list goes on only after the message box has called PlayerPKResult.
            switch (GStageMgr::mBattleWinLose) {
                case 1:
                    text = GFunction::GetFormatCommStr(StageTexts::PkResult1, GStageMgr::mNowPKName,
                                                       GStageMgr::mNowGetPoint);
                    break;
                case 2:
                    text = GFunction::GetFormatCommStr(StageTexts::PkResult2, GStageMgr::mNowPKName,
                                                       GStageMgr::mNowGetPoint);
                    break;
                case 3: text = GFunction::GetCommStr(StageTexts::PkResult3); break;
                default: text = GFunction::GetCommStr(StageTexts::PkResultOther); break;
            }
            UI_MsgBox::Inst()->ShowOneBtnMsg(text,
                                             [this](const std::vector<std::int32_t>& pra) { PlayerPKResult(pra); }, {});
            ShowMap(true, true);
            break;
        }
        case GStageAdvMgr_Evt_cpp::P(EProcType::SelChance): {
            // The component is looked up again because steps played since the list was built may
            // have removed it; then the choice is skipped.
            const auto found = mEvtCompDic.find(GFunction::GetKeyStr(p1, p2, 0));
            if (found != mEvtCompDic.end())
                UI_Explore::Inst()->OpenSelChanceEvt(found->second->BlkEvt());
            else
                DelayDoProcEvt();
            break;
        }
        case GStageAdvMgr_Evt_cpp::P(EProcType::ShowObs):
            if (mStageMap) mStageMap->ShowObsComp(p1, p2);
            // Showing an obstacle is not waited for, so in a blocked move the push back follows
            // directly.
            DelayDoProcEvt();
            break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::PlayerGoLastPos): PlayerGoLastPos(); break;
        case GStageAdvMgr_Evt_cpp::P(EProcType::SetTrigInfo): {
            const auto kind = static_cast<EStageEvtCmpType>(p1);
            mNowTrigType = kind;
            // An NPC trigger takes its index from the step, other kinds clear it, and None leaves
            // the acting NPC as it was.
            if (kind == EStageEvtCmpType::Npc)
                mNowNpcIdx = p2;
            else if (kind != EStageEvtCmpType::None)
                mNowNpcIdx = -1;
            DelayDoProcEvt();
            break;
        }
        case GStageAdvMgr_Evt_cpp::P(EProcType::RemoveEvtComp): {
            const auto kind = static_cast<EStageEvtCmpType>(p1);
            mNowTrigType = kind;
            // Only components on the board are removed here. For NPCs and main events the second
            // parameter is not a cell, so unpacking it would name a wrong one.
            if (kind != EStageEvtCmpType::None && kind != EStageEvtCmpType::Npc && kind != EStageEvtCmpType::MainEvt) {
                std::int32_t x = 0;
                std::int32_t y = 0;
                GFunction::GetPosFromNum(p2, x, y);
                RemoveNowEvtComp(x, y);
            }
            DelayDoProcEvt();
            break;
        }
        case GStageAdvMgr_Evt_cpp::P(EProcType::ChkStageClear): {
            // Taken before sending, so that the test below sees the state from before this step
            // and not one the send may have changed.
            const bool wasOver = GStageMgr::mIsStageOver;
            GStageMgr::mDoStageClearNoWait = p1 == 1;
            if (!wasOver) GStageMgr::SendStageClear();
            // Value 2 goes on at once, so the story behind it plays while the clear is under way.
            // Value 1 stops here unless the stage was over already, in which case nothing was sent
            // that could resume the list.
            if (p1 == 2 || wasOver) DelayDoProcEvt();
            break;
        }
        case GStageAdvMgr_Evt_cpp::B(EStageBasicEvtType::DoAni):
            PlayAni(p1 + shift, static_cast<ESkillAnimation>(p2));
            break;
        case GStageAdvMgr_Evt_cpp::B(EStageBasicEvtType::ShowComp):
            // A missing component is skipped instead of waiting for a callback that may not come.
            if (GetCompByID(p1 + shift, false))
                ShowCompByID(p1 + shift, p2 != 0, [this] { DelayDoProcEvt(); });
            else
                DelayDoProcEvt();
            break;
        case GStageAdvMgr_Evt_cpp::B(EStageBasicEvtType::GetCommItem): {
            AddGotItem(static_cast<std::uint8_t>(playerPos.pX), static_cast<std::uint8_t>(playerPos.pY), evt.itemData,
                       p1, -1, true);
            // The window shows the second value multiplied by the explore bonus: 10 with a bonus
            // of 2 shows 20. AddGotItem above receives the value without it.
            UI_Reward::SetReward1(static_cast<std::uint8_t>(evt.itemData.itemKind),
                                  static_cast<std::uint8_t>(evt.itemData.itemRarity), evt.itemData.itemPraAy[0],
                                  evt.itemData.itemPraAy[1] * mExploreBonus);
            // The callback is set before the window is shown, since it is what continues the list.
            UI_Reward::SetCallBack([] { GStageAdvMgr::DoProc(); });
            UI_Reward::Inst()->Show(true);
            break;
        }
        case GStageAdvMgr_Evt_cpp::B(EStageBasicEvtType::NpcTakeBox): NpcTakeRewardBox(p1 + shift); break;
        default: break;
    }
}

void GStageAdvMgr::DoBattleLose() {
    engine::logf(engine::LogLevel::Info, GStageAdvMgr_Evt_cpp::kSender, "battle lost in turn {}", mNowTurn);
    // A loss in the player's turn moves the main event display on, puts the player back on the
    // last cell and starts the turn again. In another turn only the acting NPC goes back.
    if (mNowTurn == 0) {
        ShowNextMainEvt();
        if (mPlayer) {
            if (mPlayer->CharCtrl())
                mPlayer->GoLastPos();
            else
                mPlayer->SetNowPos(mPlayer->LastPosCell().pX, mPlayer->LastPosCell().pY);
        }
        // What the list held after the battle is not played once the player's turn starts again.
        mNowProcEvtIdx = static_cast<std::int32_t>(mProcEvtList.size());
        StartPlayerTurn();
    } else if (Com_StageEvtChar* npc = ActNpc()) {
        if (npc->CharCtrl())
            npc->GoLastPos();
        else
            npc->SetNowPos(npc->LastPosCell().pX, npc->LastPosCell().pY);
        // With the index at the size, the next runner call takes its end branch. In this turn that
        // leads to NextNpcAction, and the steps queued after the battle are not played.
        mNowProcEvtIdx = static_cast<std::int32_t>(mProcEvtList.size());
    }
    // The battle step hid the map, so both cases show it again, after the figures are back on
    // their cells.
    ShowMap(true, true);
}
