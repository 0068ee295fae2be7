// The NPC half of a turn: each NPC that can act gets one list (monsters chase the player, map NPCs follow their
// states), the walks an automatic move is cut into, the stage counters of the global component, and the duel's
// question and request.

#include "app/GConst.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/StageTexts.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "ui/frame/UI_MsgBox.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace GStageAdvMgr_Npc_cpp {

constexpr const char* kSender = "GStageAdvMgr";

// Steps store their type as a plain integer, so the enum is converted once here for AddProc.
constexpr std::int32_t P(EProcType t) { return static_cast<std::int32_t>(t); }

}  // namespace GStageAdvMgr_Npc_cpp

void GStageAdvMgr::NextNpcAction() {
    mNowTrigType = EStageEvtCmpType::Npc;
    // The scan resumes after the NPC that acted last. The -2 left by a finished round gives -1,
    // which max lifts to 0, so the next round starts with the first NPC.
    for (std::size_t i = static_cast<std::size_t>(std::max(mNowNpcIdx + 1, 0)); i < mEvtNpcList.size(); ++i) {
        Com_StageEvtChar& npc = *mEvtNpcList[i];
        if (!npc.Actable()) continue;
        // Set before the handlers run, because they get their NPC from ActNpc and not as an
        // argument.
        mNowNpcIdx = static_cast<std::int32_t>(i);
        ClearProcEvtList();
        if (npc.IsRndEvt())
            ProcNpcTrigRnd();
        else
            ProcNpcTrigEvt();
        // The list was cleared for this NPC, so an empty one means it has nothing to do and the
        // loop goes on to the next. Otherwise the scan stops here, and a later call picks up from
        // mNowNpcIdx.
        if (!mProcEvtList.empty()) {
            MoveViewToNextNpc();
            return;
        }
    }
    mNowNpcIdx = -2;
    if (!mStageMap || !mPlayer) {
        StartPlayerTurn();
        return;
    }
    // The player's turn starts from the callback, once the view has been moved back to the player;
    // without a map or player there is no view to move and it starts directly.
    mStageMap->MoveViewPos(mPlayer->NowPos().pX, mPlayer->NowPos().pY, [this] { StartPlayerTurn(); });
}

void GStageAdvMgr::ProcNpcTrigRnd() {
    Com_StageEvtChar* npc = ActNpc();
    if (npc && mPlayer) ProcNpcAutoMove(mPlayer->NowPos(), *npc);
}

void GStageAdvMgr::ProcNpcTrigEvt() {
    Com_StageEvtChar* npc = ActNpc();
    if (!npc) return;
    // A map NPC's state is processed before PreProcBackAdv. A chasing monster does not pass here:
    // its closing BackAdvMap step is queued in ProcNpcAutoMove.
    ProcEvtState(*npc);
    PreProcBackAdv();
}

void GStageAdvMgr::ProcNpcAutoMove(const TPoint& tarPos, Com_StageEvtChar& actNpc) {
    // prev trails one cell behind the loop, and the two flags note a change of column or row since
    // the last cut. From (1,1) over (2,1), (3,1), (3,2) to a player at (3,3), a monster with a
    // battle gets a walk to (3,1), where the direction turns, then one to (3,3) followed by the
    // battle steps.
    TPoint prev = actNpc.NowPos();
    TPoint lastGroup{-1, -1};
    bool xMoved = false;
    bool yMoved = false;
    const Com_StageEvtChar::Path path =
        actNpc.FindAutoMovePath(tarPos.pX, tarPos.pY, MapWidthForSearch() * MapHeightForSearch());
    // Without a path nothing is queued and the target stays as it was; for a monster,
    // NextNpcAction then passes on to the next NPC.
    if (path.empty()) return;
    const EStageNpcType type = actNpc.NpcType();
    const bool fly = type == EStageNpcType::Fly;
    const bool monster = actNpc.IsRndEvt();
    // A flyer skips the cells between and handles only the path's last one.
    for (std::size_t i = fly ? path.size() - 1 : 0; i < path.size(); ++i) {
        TPoint c;
        if (!GFunction::GetPosFromStr(path[i], c.pX, c.pY)) continue;
        xMoved = xMoved || c.pX != prev.pX;
        yMoved = yMoved || c.pY != prev.pY;
        if (i + 1 == path.size()) {
            // Stored even when no walk to this cell is queued, so TargetPos can differ from the
            // cell where the NPC stops.
            actNpc.SetTargetPos(c.pX, c.pY);
            // The path ends short of the target. Flyers and dashers still go to its last cell;
            // other types do so only if no obstacle stands there.
            if (!(c == tarPos)) {
                if (fly || type == EStageNpcType::Dash || !ChkIsObs(c.pX, c.pY)) {
                    if (xMoved && yMoved) AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::NpcWalkTo), prev.pX, prev.pY);
                    AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::NpcWalkTo), c.pX, c.pY);
                }
            } else if (monster) {
                const std::uint16_t battleID = actNpc.BlkEvt().battleData.battleID;
                // A monster that reaches the player without a battle id queues none of these
                // steps. With one, the order matters: walk up, play the effect, fight, handle the
                // result, return to the map.
                if (battleID != 0) {
                    if (xMoved && yMoved && !fly)
                        AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::NpcWalkTo), prev.pX, prev.pY);
                    AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::NpcWalkTo), c.pX, c.pY);
                    AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::PlayNpcEvtEff), c.pX, c.pY);
                    AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::Battle), battleID, 0);
                    AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::AfterBattle), 0, 0);
                    AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::BackAdvMap), 0, 0);
                }
            } else if (fly) {
                AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::NpcWalkTo), c.pX, c.pY);
            } else if (i != 0) {
                // A walking map NPC stops on the cell before its target.
                AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::NpcWalkTo), prev.pX, prev.pY);
            }
        } else if (xMoved && yMoved) {
            // A turn of direction ends a straight run at the cell before it.
            AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::NpcWalkTo), prev.pX, prev.pY);
            xMoved = false;
            yMoved = false;
        }
        if (ChkIsObs(c.pX, c.pY) && mStageMap) {
            // Cells of one obstacle share a group, so an obstacle covering (4,2) and (5,2) is
            // dealt with on the first cell and skipped on the second.
            const TPoint group = mStageMap->GetObsRelate(c.pX, c.pY);
            if (!(group == lastGroup)) {
                if (type == EStageNpcType::Dash) {
                    // The dash type removes the obstacle right now, while the list is still being
                    // built. The break type queues a walk and a NpcBreakObs step instead, so its
                    // obstacle waits until the list gets there.
                    mStageMap->RemoveObsComp(c.pX, c.pY);
                } else if (type == EStageNpcType::Break) {
                    AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::NpcWalkTo), c.pX, c.pY);
                    AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::NpcBreakObs), c.pX, c.pY);
                }
            }
            lastGroup = group;
        }
        // Moved on last, since the cuts above need the cell before c.
        prev = c;
    }
}

void GStageAdvMgr::PreProcWalk(bool isPlayNpcEff) {
    if (!mStageMap || !mStageMap->Visible()) return;
    // Turn 0 is the player's; in any other turn the acting NPC walks. Both go to the TargetPos set
    // earlier, and the optional effect is queued after the walk, on the same cell.
    if (mNowTurn != 0) {
        Com_StageEvtChar* npc = ActNpc();
        if (!npc) return;
        AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::NpcWalkTo), npc->TargetPos().pX, npc->TargetPos().pY);
        if (isPlayNpcEff)
            AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::PlayNpcEvtEff), npc->TargetPos().pX, npc->TargetPos().pY);
        return;
    }
    if (!mPlayer) return;
    AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::PlayerWalkTo), mPlayer->TargetPos().pX, mPlayer->TargetPos().pY);
    if (isPlayNpcEff)
        AddProc(GStageAdvMgr_Npc_cpp::P(EProcType::PlayNpcEvtEff), mPlayer->TargetPos().pX, mPlayer->TargetPos().pY);
}

// ---- counters ----
// A step without a global component has no counters: its tests are false and its changes change nothing.

bool GStageAdvMgr::ChkCounter(std::int32_t chkIdx, std::int32_t chkType, std::int32_t chkVal) const {
    const auto found = mEvtCompDic.find(GLOBAL_EVT_KEY);
    if (found == mEvtCompDic.end()) return false;
    const std::vector<std::uint16_t>& counters = found->second->CounterValAy();
    // An index outside the counters makes each test false, NotEqual included, so a missing counter
    // does not pass as "different".
    if (chkIdx < 0 || static_cast<std::size_t>(chkIdx) >= counters.size()) return false;
    // Widened to a signed 32-bit value, so a negative chkVal compares as a negative number.
    const std::int32_t v = counters[static_cast<std::size_t>(chkIdx)];
    switch (static_cast<ECounterChkType>(chkType)) {
        case ECounterChkType::Equal: return v == chkVal;
        case ECounterChkType::NotEqual: return v != chkVal;
        case ECounterChkType::Less: return v < chkVal;
        case ECounterChkType::LessEqual: return v <= chkVal;
        case ECounterChkType::Greater: return v > chkVal;
        case ECounterChkType::GreaterEqual: return v >= chkVal;
        default: return false;
    }
}

void GStageAdvMgr::AddCounterVal(std::int32_t chkIdx, std::int32_t addVal) {
    const auto found = mEvtCompDic.find(GLOBAL_EVT_KEY);
    if (found == mEvtCompDic.end()) return;
    // A reference, so the change lands in the global component itself, where ChkCounter will read
    // it.
    std::vector<std::uint16_t>& counters = found->second->CounterValAy();
    if (chkIdx < 0 || static_cast<std::size_t>(chkIdx) >= counters.size()) return;
    std::uint16_t& v = counters[static_cast<std::size_t>(chkIdx)];
    // A counter holds 0 to 65,535: a sum past either end stops there instead of wrapping round.
    const std::int64_t sum = static_cast<std::int64_t>(v) + addVal;
    // 65,530 plus 10 is stored as 65,535, and 3 minus 5 as 0. The sum is held in 64 bits because a
    // full counter plus a very large addVal would not fit in 32.
    v = static_cast<std::uint16_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::uint16_t>::max()));
}

// ---- the duel ----
// No trigger queues the duel's steps, and the game server's (8,12) answers this client with the search times:
// a duel asked for would wait for an answer that never comes, so the steps stay reachable only from a list.

void GStageAdvMgr::DoPlayerPKAsk() {
    // The first answer sends the request and leaves the step index alone; the second sends nothing
    // and lets the list go on.
    UI_MsgBox::Inst()->ShowTwoBtnMsg(
        GFunction::GetCommStr(StageTexts::PkAsk), [this](const std::vector<std::int32_t>& pra) { SurePlayerPK(pra); },
        [this](const std::vector<std::int32_t>& pra) { CancelPlayerPK(pra); }, true, {});
}

void GStageAdvMgr::SurePlayerPK(const std::vector<std::int32_t>&) {
    if (!mPlayer) return;
    GStageMgr::SendPlayerPK(static_cast<std::uint8_t>(mPlayer->NowPos().pX),
                            static_cast<std::uint8_t>(mPlayer->NowPos().pY));
}

void GStageAdvMgr::CancelPlayerPK(const std::vector<std::int32_t>&) {
    // Refusing moves the index one step further before the list resumes, which PlayerPKResult does
    // not do.
    ++mNowProcEvtIdx;
    DelayDoProcEvt();
}

void GStageAdvMgr::PlayerPKResult(const std::vector<std::int32_t>&) { DelayDoProcEvt(); }

void GStageMgr::SendPlayerPK(std::uint8_t posX, std::uint8_t posY) {
    // The layout is the stage id in 32 bits, then one byte each for column and row. PushBuffMsg
    // adds its part after them, so the order of these calls must stay as it is.
    auto request = std::make_shared<PacketData>();
    request->Push<std::uint32_t>(static_cast<std::uint32_t>(StageID));
    request->Push<std::uint8_t>(posX);
    request->Push<std::uint8_t>(posY);
    GStageAdvMgr::PushBuffMsg(*request);
    GFunction::SendAndWait(request, 8, 12, true);
}
