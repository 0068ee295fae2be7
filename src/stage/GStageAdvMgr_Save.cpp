// The board's own save file ("stagemap.sav") and the board rebuilt from it on a resume. The file is written beside
// the stage's own file and sealed by the same helper; a resume trusts it only when every value it holds fits the
// step and the loaded board, and a file that does not fit ends the resume instead of building half a board.

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "present/AudioSys.h"
#include "res/RMS.h"
#include "rules/GFunction.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "ui/explore/UI_Explore.h"
#include "ui/frame/QuickLoadingEff.h"

#include <memory>
#include <string>

// What "stagemap.sav" holds, read whole before anything on the board changes.
struct TStageAdvSave {
    // Type 0 means a component defined by the step, and then only id is filled. Any other type
    // carries its own cell and event body, and id stays 0.
    struct Comp {
        std::uint8_t type = 0;
        std::uint16_t id = 0;
        std::uint8_t x = 0;
        std::uint8_t y = 0;
        TClientBlockEvt evt;
    };
    // As with Comp, type 0 is an NPC of the step known by its id, while other types bring their
    // battle data along. Both kinds store the current and the previous cell.
    struct Npc {
        std::uint8_t lastX = 0;
        std::uint8_t lastY = 0;
        std::uint8_t x = 0;
        std::uint8_t y = 0;
        bool visible = false;
        std::uint8_t type = 0;
        std::uint16_t id = 0;
        TStageBattle battle;
    };
    std::uint8_t state = 0;
    std::int32_t mainEvtIdx = 0;
    // 0 is the player's turn and 1 the NPCs' turn; Parse accepts nothing else.
    std::int32_t turn = 0;
    // Index into npcs, with -1 when no NPC is meant.
    std::int32_t npcIdx = 0;
    std::uint8_t trigType = 0;
    std::uint8_t lastX = 0;
    std::uint8_t lastY = 0;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    // Food at index 0 and water at index 1, the same order as mResNow.
    std::array<std::int32_t, 2> res{};
    std::vector<TPoint> walked;
    std::vector<Comp> comps;
    std::vector<Npc> npcs;
    std::vector<TStageGotReward> items;
    std::vector<TStageBuff> buffs;
    std::vector<TStageBuff> debuffs;
    // Holds only the events not yet finished at the time of the save, the current one first.
    std::vector<TProcEvt> procs;
    // Present in the file only for a save made after a battle; otherwise it stays 0.
    std::int32_t outcome = 0;
};

namespace GStageAdvMgr_Save_cpp {

constexpr const char* kSender = "GStageAdvMgr";
using State = GStageMgr::EStageSaveState;

// Returns false so that a failing check can log its reason and leave in one statement.
bool Refuse(std::string_view field) {
    engine::logf(engine::LogLevel::Error, kSender, "the saved map is not rebuilt: {}", field);
    return false;
}

// Does the same as Refuse for functions that return an optional.
std::optional<TStageAdvSave> Bad(std::string_view field) {
    Refuse(field);
    return std::nullopt;
}

// ReadEvt takes these four values back in the same order and widths, so a change to one needs the
// same change in the other.
void PushEvt(PacketData& pd, const TProcEvt& evt) {
    pd.Push(evt.procType);
    pd.Push(evt.procPra1);
    pd.Push(evt.procPra2);
    pd.Push(evt.itemData);
}

TProcEvt ReadEvt(PacketData& pd) {
    TProcEvt evt;
    evt.procType = pd.Get<std::int32_t>();
    evt.procPra1 = pd.Get<std::int32_t>();
    evt.procPra2 = pd.Get<std::int32_t>();
    evt.itemData = pd.Get<TCommItemData>();
    return evt;
}

// An event without items still has to fill its place in the file, so an empty item is written for
// it.
TCommItemData FirstReward(const TClientBlockEvt& evt) {
    return evt.itemDataAy.empty() ? TCommItemData{} : evt.itemDataAy[0].rewardItem;
}

// Writes the part of an event that depends on its kind; kinds outside the three cases add no
// bytes. The casts fix the widths that ReadBlockBody expects: a Chance event is a 16-bit value, an
// 8-bit value and one item. A different width would shift every field after it.
void PushBlockBody(PacketData& pd, const TClientBlockEvt& evt) {
    switch (static_cast<EStageEvtKind>(evt.evtType)) {
        case EStageEvtKind::RewardBox:
            pd.Push(static_cast<std::uint8_t>(evt.praVal1));
            pd.Push(FirstReward(evt));
            break;
        case EStageEvtKind::Chance:
            pd.Push(static_cast<std::uint16_t>(evt.praVal1));
            pd.Push(static_cast<std::uint8_t>(evt.praVal2));
            pd.Push(FirstReward(evt));
            break;
        case EStageEvtKind::SelChance:
            pd.Push(static_cast<std::uint16_t>(evt.praVal1));
            // The reader takes exactly two choices, so exactly two are written.
            for (std::size_t i = 0; i < 2; ++i) {
                const TEvtItemData item = i < evt.itemDataAy.size() ? evt.itemDataAy[i] : TEvtItemData{};
                pd.Push(item.praID);
                pd.Push(item.isAdd);
                pd.Push(item.rewardItem);
            }
            break;
        default: break;
    }
}

// Mirror of PushBlockBody. SetItemDataAy sizes the item list before its entries are filled, and a
// kind without a body returns an event that has only its type.
TClientBlockEvt ReadBlockBody(PacketData& pd, std::uint8_t type) {
    TClientBlockEvt evt;
    evt.evtType = type;
    switch (static_cast<EStageEvtKind>(type)) {
        case EStageEvtKind::RewardBox:
            evt.praVal1 = pd.Get<std::uint8_t>();
            evt.SetItemDataAy(1);
            evt.itemDataAy[0].rewardItem = pd.Get<TCommItemData>();
            break;
        case EStageEvtKind::Chance:
            evt.praVal1 = pd.Get<std::uint16_t>();
            evt.praVal2 = pd.Get<std::uint8_t>();
            evt.SetItemDataAy(1);
            evt.itemDataAy[0].rewardItem = pd.Get<TCommItemData>();
            break;
        case EStageEvtKind::SelChance:
            evt.praVal1 = pd.Get<std::uint16_t>();
            evt.SetItemDataAy(2);
            for (TEvtItemData& item : evt.itemDataAy) {
                item.praID = pd.Get<std::uint16_t>();
                item.isAdd = pd.Get<std::uint8_t>();
                item.rewardItem = pd.Get<TCommItemData>();
            }
            break;
        default: break;
    }
    return evt;
}

// Step component ids start at STAGE_EVT_COMP_SHIFT, so the index is the id minus that shift. With
// three components, the valid ids are the shift itself and the two after it. LoadSaveAdv indexes
// the step's list with such ids without testing them again.
bool StepIndexValid(std::uint16_t id) {
    const auto& comps = GStageMgr::mStageStepData.stageEvtCompAy;
    return id >= GConst::STAGE_EVT_COMP_SHIFT &&
           static_cast<std::size_t>(id - GConst::STAGE_EVT_COMP_SHIFT) < comps.size();
}

// Everything that can be checked without the board: the owner, the kinds, the indices into the step, and that the
// file ends where its last field does.
std::optional<TStageAdvSave> Parse(PacketData& pd) {
    TStageAdvSave s;
    // SaveStageAdvData writes a lone zero when there is no board to save, and that zero is read
    // here as the player id, so such a file is refused for any player whose id is not zero.
    if (pd.Get<std::uint32_t>() != GData::mPlayerLoginInfo.playerID) return Bad("player id");
    // The indices further down refer to the step now loaded, so they mean nothing for another
    // stage.
    if (pd.Get<std::int32_t>() != GStageMgr::StageID) return Bad("stage id");
    s.state = pd.Get<std::uint8_t>();
    if (s.state < static_cast<std::uint8_t>(State::AdvMap) ||
        s.state > static_cast<std::uint8_t>(State::AdvMapBattleEnd))
        return Bad("save state");
    s.mainEvtIdx = pd.Get<std::int32_t>();
    s.turn = pd.Get<std::int32_t>();
    s.npcIdx = pd.Get<std::int32_t>();
    s.trigType = pd.Get<std::uint8_t>();
    const auto mains = GStageMgr::mStageStepData.mainEvtCompAy.size();
    // LoadSaveAdv uses this index directly to turn the player toward the main event, so it must
    // already be in range here.
    if (s.mainEvtIdx < 0 || static_cast<std::size_t>(s.mainEvtIdx) >= mains) return Bad("main event index");
    if (s.turn != 0 && s.turn != 1) return Bad("turn");
    if (s.trigType > static_cast<std::uint8_t>(EStageEvtCmpType::PlayerPK)) return Bad("trigger type");
    s.lastX = pd.Get<std::uint8_t>();
    s.lastY = pd.Get<std::uint8_t>();
    s.x = pd.Get<std::uint8_t>();
    s.y = pd.Get<std::uint8_t>();
    s.res[0] = pd.Get<std::int32_t>();
    s.res[1] = pd.Get<std::int32_t>();
    // The template argument is the width of the count in front of the list and has to match the
    // cast that SaveStageAdvBody puts on the size: 16 bits here, but 8 bits for the NPC list.
    s.walked = pd.ReadList<std::uint16_t>([](PacketData& p) {
        const std::int32_t x = p.Get<std::int32_t>();
        return TPoint{x, p.Get<std::int32_t>()};
    });
    s.comps = pd.ReadList<std::uint16_t>([](PacketData& p) {
        TStageAdvSave::Comp c;
        c.type = p.Get<std::uint8_t>();
        // A step component is stored as type and id alone, because its cell and content come from
        // the step data. Reading on here would consume bytes of the next entry.
        if (c.type == 0) {
            c.id = p.Get<std::uint16_t>();
            return c;
        }
        c.x = p.Get<std::uint8_t>();
        c.y = p.Get<std::uint8_t>();
        c.evt = ReadBlockBody(p, c.type);
        return c;
    });
    s.npcs = pd.ReadList<std::uint8_t>([](PacketData& p) {
        TStageAdvSave::Npc n;
        n.lastX = p.Get<std::uint8_t>();
        n.lastY = p.Get<std::uint8_t>();
        n.x = p.Get<std::uint8_t>();
        n.y = p.Get<std::uint8_t>();
        n.visible = p.Get<std::uint8_t>() == 1;
        n.type = p.Get<std::uint8_t>();
        if (n.type == 0) {
            n.id = p.Get<std::uint16_t>();
        } else {
            n.battle.charID = p.Get<std::uint16_t>();
            n.battle.npcType = p.Get<std::uint8_t>();
            n.battle.battleID = p.Get<std::uint16_t>();
            n.battle.moveRange = p.Get<std::uint8_t>();
        }
        return n;
    });
    s.items = pd.ReadList<std::uint16_t>([](PacketData& p) {
        TStageGotReward g;
        g.posX = p.Get<std::uint8_t>();
        g.posY = p.Get<std::uint8_t>();
        g.evtIdx = p.Get<std::int32_t>();
        g.selIdx = p.Get<std::int32_t>();
        g.itemReward = p.Get<TCommItemData>();
        return g;
    });
    s.buffs = pd.ReadList<std::uint16_t, TStageBuff>();
    s.debuffs = pd.ReadList<std::uint16_t, TStageBuff>();
    s.procs = pd.ReadList<std::uint16_t>([](PacketData& p) { return ReadEvt(p); });
    // The outcome byte is written for this state alone, so reading it in any other state would run
    // past the end of the file.
    if (s.state == static_cast<std::uint8_t>(State::AdvMapBattleEnd)) s.outcome = pd.Get<std::uint8_t>();
    // The single reads above are not checked one by one; a file that ends too early is caught
    // here, before the lists are used.
    if (pd.HasReadError()) return Bad("cut short");
    // Leftover bytes mean that writer and reader disagree on the layout, even though every read
    // succeeded.
    if (pd.Index() != pd.Size()) return Bad("bytes after the last field");

    for (const TStageAdvSave::Comp& c : s.comps)
        if (c.type == 0 && !StepIndexValid(c.id)) return Bad("component id");
    for (const TStageAdvSave::Npc& n : s.npcs)
        if (n.type == 0 && !StepIndexValid(n.id)) return Bad("NPC component id");
    // The upper bound needs the NPC list, so this check waits until the list is read. With two
    // NPCs, -1, 0 and 1 pass.
    if (s.npcIdx < -1 || s.npcIdx >= static_cast<std::int32_t>(s.npcs.size())) return Bad("NPC index");
    if (s.outcome > 2) return Bad("battle outcome");
    return s;
}

// What only the loaded board can tell: every cell lies on it, and no list is longer than the board has cells.
bool FitsBoard(const GStageAdvMgr& mgr, const TStageAdvSave& s) {
    // Without a board the count is 0, and a list longer than that limit is refused.
    const std::size_t cells = static_cast<std::size_t>(mgr.mStageMap ? mgr.mStageMap->MapRange() : 0);
    if (s.walked.size() > cells) return Refuse("walked cell count");
    // One more than the cells: the global component sits off the board.
    if (s.comps.size() > cells + 1) return Refuse("component count");
    if (s.npcs.size() > cells) return Refuse("NPC count");
    if (!mgr.ChkMapPos(s.lastX, s.lastY)) return Refuse("player's previous cell");
    if (!mgr.ChkMapPos(s.x, s.y)) return Refuse("player's cell");
    for (const TPoint& p : s.walked)
        if (!mgr.ChkMapPos(p.pX, p.pY)) return Refuse("walked cell");
    for (const TStageAdvSave::Comp& c : s.comps)
        if (c.type != 0 && !mgr.ChkMapPos(c.x, c.y)) return Refuse("component cell");
    // The previous cell is checked as well as the current one, since LoadSaveAdv sets both on the
    // figure.
    for (const TStageAdvSave::Npc& n : s.npcs)
        if (!mgr.ChkMapPos(n.x, n.y) || !mgr.ChkMapPos(n.lastX, n.lastY)) return Refuse("NPC cell");
    // Items and buffs are taken on the player's cell, and the clear request names those cells to the server.
    for (const TStageGotReward& g : s.items)
        if (!mgr.ChkMapPos(g.posX, g.posY)) return Refuse("gathered item cell");
    for (const std::vector<TStageBuff>* list : {&s.buffs, &s.debuffs})
        for (const TStageBuff& b : *list)
            if (!mgr.ChkMapPos(b.posX, b.posY)) return Refuse("buff cell");
    return true;
}

// Copies the cell's image data out of the board, so the component does not depend on the pointer.
// A cell without any gives an empty optional.
std::optional<BlockItem> CellImg(Com_StageMap& board, std::int32_t x, std::int32_t y) {
    const BlockItem* cell = board.GetBlockEvtImg(x, y);
    return cell ? std::optional<BlockItem>(*cell) : std::nullopt;
}

// Gives null when the explore window is not open, so callers test the result before unlocking it.
UI_Explore* Explore() { return UI_Explore::IsExist() ? UI_Explore::Inst() : nullptr; }

}  // namespace GStageAdvMgr_Save_cpp

// Writes the fields in exactly the order Parse reads them; the format has no field names, so any
// change here must be made there too. The body is only built here, and SaveStageAdvData seals it
// into a file.
PacketData GStageAdvMgr::SaveStageAdvBody(std::uint8_t saveState) const {
    PacketData pd;
    pd.Push(GData::mPlayerLoginInfo.playerID);
    pd.Push(GStageMgr::StageID);
    pd.Push(saveState);
    pd.Push(mNowMainEvtIdx);
    pd.Push(mNowTurn);
    pd.Push(mNowNpcIdx);
    pd.Push(static_cast<std::uint8_t>(mNowTrigType));
    // A move under way is rolled back: the resumed turn starts where the mover stood, with what it held then.
    const bool onMap = saveState == static_cast<std::uint8_t>(GStageAdvMgr_Save_cpp::State::AdvMap);
    const TPoint last = mPlayer ? mPlayer->LastNowPos() : TPoint{};
    const TPoint now = mPlayer ? mPlayer->NowPos() : TPoint{};
    // Only a plain map save in the player's own turn rolls back. A save around a battle keeps the
    // cell the player reached, since that is where the fight belongs.
    const bool playerBack = onMap && mNowTurn == 0 && mPlayer && mPlayer->IsMoved();
    pd.Push(static_cast<std::uint8_t>(last.pX));
    pd.Push(static_cast<std::uint8_t>(last.pY));
    pd.Push(static_cast<std::uint8_t>(playerBack ? last.pX : now.pX));
    pd.Push(static_cast<std::uint8_t>(playerBack ? last.pY : now.pY));
    // Cell and stocks go back together. If a move from (3,4) to (5,4) took food from 20 to 18, the
    // save holds (3,4) and 20, so the resumed player neither loses food nor gains a free move.
    const std::array<std::int32_t, 2>& res = playerBack ? mOldResAy : mResNow;
    pd.Push(res[0]);
    pd.Push(res[1]);

    pd.Push(static_cast<std::uint16_t>(mWalkedListDic.size()));
    // Only the cells are written; AddWalkedPos builds the dictionary again from them on a resume.
    for (const auto& [key, cell] : mWalkedListDic) {
        pd.Push(cell.pX);
        pd.Push(cell.pY);
    }
    pd.Push(static_cast<std::uint16_t>(mEvtCompDic.size()));
    for (const auto& [key, comp] : mEvtCompDic) {
        const TClientBlockEvt evt = comp->BlkEvt();
        pd.Push(evt.evtType);
        if (evt.evtType == 0) {
            pd.Push(static_cast<std::uint16_t>(comp->ID()));
            // The short form for a step component, matched by the early return in Parse.
            continue;
        }
        pd.Push(static_cast<std::uint8_t>(comp->NowPos().pX));
        pd.Push(static_cast<std::uint8_t>(comp->NowPos().pY));
        GStageAdvMgr_Save_cpp::PushBlockBody(pd, evt);
    }
    // This count is a single byte, unlike the other lists, so it can express at most 255 NPCs.
    pd.Push(static_cast<std::uint8_t>(mEvtNpcList.size()));
    for (const auto& npc : mEvtNpcList) {
        const TPoint nLast = npc->LastNowPos();
        // The counterpart of the player's rollback: in the NPCs' turn, each NPC that has moved is
        // saved on the cell it came from.
        const TPoint nNow = onMap && mNowTurn != 0 && npc->IsMoved() ? nLast : npc->NowPos();
        pd.Push(static_cast<std::uint8_t>(nLast.pX));
        pd.Push(static_cast<std::uint8_t>(nLast.pY));
        pd.Push(static_cast<std::uint8_t>(nNow.pX));
        pd.Push(static_cast<std::uint8_t>(nNow.pY));
        pd.Push(static_cast<std::uint8_t>(npc->Visible() ? 1 : 0));
        // Type 0 again means an NPC of the step, stored by id; for others the battle data is
        // needed to build the figure again.
        const TClientBlockEvt evt = npc->BlkEvt();
        pd.Push(evt.evtType);
        if (evt.evtType == 0) {
            pd.Push(static_cast<std::uint16_t>(npc->ID()));
        } else {
            pd.Push(evt.battleData.charID);
            pd.Push(evt.battleData.npcType);
            pd.Push(evt.battleData.battleID);
            pd.Push(evt.battleData.moveRange);
        }
    }
    pd.Push(static_cast<std::uint16_t>(mItemGotList.size()));
    for (const TStageGotReward& item : mItemGotList) {
        pd.Push(item.posX);
        pd.Push(item.posY);
        pd.Push(item.evtIdx);
        pd.Push(item.selIdx);
        pd.Push(item.itemReward);
    }
    pd.Push(static_cast<std::uint16_t>(mBuffList.size()));
    for (const TStageBuff& buff : mBuffList) pd.Push(buff);
    pd.Push(static_cast<std::uint16_t>(mDebuffList.size()));
    for (const TStageBuff& buff : mDebuffList) pd.Push(buff);

    // A plain map save writes a count of 0 here, because its turn starts afresh. Saves during or
    // after a battle need the events that are still to run.
    const bool withEvents = saveState >= static_cast<std::uint8_t>(GStageAdvMgr_Save_cpp::State::AdvMapBattle);
    // The index can be below 0, which is taken as the start of the list. With five events and
    // index 2, three are pending and events 2, 3 and 4 are written.
    const std::size_t from = static_cast<std::size_t>(std::max(mNowProcEvtIdx, 0));
    const std::size_t pending = withEvents && from < mProcEvtList.size() ? mProcEvtList.size() - from : 0;
    pd.Push(static_cast<std::uint16_t>(pending));
    for (std::size_t i = 0; i < pending; ++i) GStageAdvMgr_Save_cpp::PushEvt(pd, mProcEvtList[from + i]);
    // Must stay the last field, since Parse reads it after the events and then expects the end of
    // the file.
    if (saveState == static_cast<std::uint8_t>(GStageAdvMgr_Save_cpp::State::AdvMapBattleEnd))
        pd.Push(static_cast<std::uint8_t>(GStageMgr::mBattleWinLose));
    return pd;
}

void GStageAdvMgr::SaveStageAdvData(std::uint8_t saveState) {
    SaveStageAdvData(saveState, GStageMgr::kStageMapSaveFile);
}

// Without a live board, or outside the adventure map, the file gets a single 32-bit zero in place
// of the player id, and Parse does not take that for a board.
void GStageAdvMgr::SaveStageAdvData(std::uint8_t saveState, std::string_view fileName) {
    const GStageAdvMgr* mgr = mInst.get();
    PacketData pd;
    if (mgr && GStageMgr::mNowInAdvMap)
        pd = mgr->SaveStageAdvBody(saveState);
    else
        pd.Push(std::uint32_t{0});
    BattleMemory::saveSealed(fileName, pd);
}

void GStageAdvMgr::SaveStageAdv(std::uint8_t saveState) { SaveStageAdvData(saveState); }

// True means only that the file was accepted and the rebuild was started. The checks against the
// board come later in LoadSaveAdv, which reports a failure through ErrorBack and not through this
// result.
bool GStageAdvMgr::ReadStageAdvData() {
    std::optional<PacketData> file = BattleMemory::readSealed(GStageMgr::kStageMapSaveFile);
    if (!file) return GStageAdvMgr_Save_cpp::Refuse("no map save");
    std::optional<TStageAdvSave> saved = GStageAdvMgr_Save_cpp::Parse(*file);
    if (!saved) return false;
    GStageAdvMgr* mgr = mInst.get();
    // The manager and its stage map must exist before a resume, as neither is created here.
    if (!mgr || !mgr->mStageMap) return GStageAdvMgr_Save_cpp::Refuse("no board");
    // The parsed save moves into shared ownership, because the task runs on over later frames
    // after this function has returned.
    FrameTaskManager::StartFrameTaskEx(mgr->LoadSaveAdv(std::make_shared<const TStageAdvSave>(std::move(*saved))));
    return true;
}

bool GStageAdvMgr::ReadStageAdv() { return ReadStageAdvData(); }

// Rebuilds the board over several frames: open the board, load the map, check the save against it,
// then place the player, the cells, the components and the NPCs, and finally continue in the saved
// state. The shared pointer parameter keeps the save alive across the waits.
FrameTask GStageAdvMgr::LoadSaveAdv(std::shared_ptr<const TStageAdvSave> saved) {
    // The manager can go away while the task waits, so this reference is tested after the waits
    // before any member is touched again.
    const engine::Ref<GStageAdvMgr> self(this);
    const TStageAdvSave& s = *saved;
    const TStageStepData& step = GStageMgr::mStageStepData;
    mExploreBonus = GFunction::GetExploreBonus();
    SetTeamSkillVal();
    // The inner task is stepped by hand and its yields are passed on, so this task waits for
    // exactly what the inner one waits for.
    for (FrameTask open = OpenExploreBoard(); open.MoveNext();) co_yield open.TakeYielded();
    if (!self) co_return;
    mNowMainEvtIdx = s.mainEvtIdx;
    mNowTurn = s.turn;
    mNowNpcIdx = s.npcIdx;
    mNowTrigType = static_cast<EStageEvtCmpType>(s.trigType);
    // The map has to be loaded before FitsBoard runs, since the cell count and the valid positions
    // come from it.
    co_yield mStageMap->LoadStageMap(step.advMapID, step.advBgID);
    if (!self) co_return;
    // Nothing from the save's stocks, cells or lists has been put on the board yet, so a refusal
    // can still unload the map, clear the manager and leave through ErrorBack.
    if (mStageMap->MapRange() == 0 || !GStageAdvMgr_Save_cpp::FitsBoard(*this, s)) {
        mStageMap->UnLoadStageMap();
        Clear();
        QuickLoadingEff::LoadingEnd();
        if (UI_Explore* explore = GStageAdvMgr_Save_cpp::Explore()) explore->UnLock();
        GStageMgr::ErrorBack({});
        co_return;
    }
    ResetCellGrids();

    mResNow = s.res;
    mStageMap->SetViewPos(s.x, s.y);
    engine::Transform* root = mStageMap->PanParentTrans();
    mPlayer = std::make_unique<Com_StageEvtChar>();
    co_yield mPlayer->Init(s.x, s.y, 0, root);
    // The figure is tested besides the manager, because mPlayer may have been reset during the
    // wait.
    if (!self || !mPlayer) co_return;
    mPlayer->DirTo(step.mainEvtCompAy[static_cast<std::size_t>(s.mainEvtIdx)].posX);
    // Init is given only the current cell, so the previous one is set separately afterwards.
    mPlayer->SetLastPos(s.lastX, s.lastY);
    mStageMap->SetPlayerCtrl(mPlayer->CharCtrl());

    // Each cell is both opened on the map and recorded as walked; the record is what the next save
    // writes.
    for (const TPoint& p : s.walked) {
        mStageMap->OpenBlock(p.pX, p.pY);
        AddWalkedPos(p.pX, p.pY);
    }

    // Counts only the components that do not come from the step, to give each its own id: the
    // first gets STAGE_RND_COMP_SHIFT, the second that value plus 1. Step components in between do
    // not raise it.
    std::int32_t made = 0;
    for (const TStageAdvSave::Comp& c : s.comps) {
        auto comp = std::make_unique<Com_StageEvtComp>();
        if (c.type == 0) {
            const TStageEvtComp& data =
                step.stageEvtCompAy[static_cast<std::size_t>(c.id - GConst::STAGE_EVT_COMP_SHIFT)];
            // The cell comes from the step data here, since the save holds no position for this
            // kind.
            comp->Init(c.id, data, GStageAdvMgr_Save_cpp::CellImg(*mStageMap, data.posX, data.posY));
        } else {
            comp->Init(GConst::STAGE_RND_COMP_SHIFT + made, c.x, c.y, c.evt,
                       GStageAdvMgr_Save_cpp::CellImg(*mStageMap, c.x, c.y));
            ++made;
        }
        // A component that AddEvtComp turns down is dropped with a warning, and the resume goes on
        // without it.
        if (!AddEvtComp(std::move(comp)))
            engine::logf(engine::LogLevel::Warning, GStageAdvMgr_Save_cpp::kSender,
                         "saved component {} shares a cell: dropped", c.id);
    }

    for (const TStageAdvSave::Npc& n : s.npcs) {
        auto npc = std::make_unique<Com_StageEvtChar>();
        if (n.type != 0) {
            TClientBlockEvt evt;
            evt.evtType = n.type;
            evt.battleData = n.battle;
            // The id a fresh load gives every NPC of a server event: never one that the step's scripts address.
            co_yield npc->Init(GConst::STAGE_RND_COMP_SHIFT, n.x, n.y, evt, root);
        } else {
            const TStageEvtComp& data =
                step.stageEvtCompAy[static_cast<std::size_t>(n.id - GConst::STAGE_EVT_COMP_SHIFT)];
            co_yield npc->Init(n.id, data, root);
            // Init places a step NPC from its step data, but it may have walked since, so it is
            // moved to the saved cell.
            npc->SetPos(n.x, n.y, static_cast<std::uint8_t>(GData::mRandomSeed.next(0, 2)));
        }
        if (!self) co_return;
        // A figure without a model is not placed by SetPos; its cell is still the saved one.
        npc->SetNowPos(n.x, n.y);
        npc->SetTargetPos(n.x, n.y);
        npc->Visible(n.visible);
        npc->SetLastPos(n.lastX, n.lastY);
        AddEvtNpc(std::move(npc));
    }

    // The lists are replaced whole, so nothing gathered or counted before the resume is mixed in.
    mItemGotList = s.items;
    mBuffList = s.buffs;
    mDebuffList = s.debuffs;
    ClearProcEvtList();
    // The list starts with the event that was current when the save was made, so its index 0 is
    // where the work goes on.
    mProcEvtList = s.procs;

    using State = GStageAdvMgr_Save_cpp::State;
    State state = static_cast<State>(s.state);
    // A battle can be resumed only when its own save exists. Without one the state falls back to
    // the plain map and the player gets a turn.
    if (state == State::AdvMapBattle && !BattleMemory::isSaveBattle(EBattle::Normal)) state = State::AdvMap;
    switch (state) {
        case State::AdvMapBattleEnd:
            // The outcome is restored before the pending events are started, so it is already in
            // place when they run.
            GStageMgr::mBattleWinLose = s.outcome;
            QuickLoadingEff::LoadingEnd();
            DelayDoProcEvt();
            break;
        case State::AdvMapBattle:
            // The battle is set up first, then its field and friend are read, then it is marked as
            // a restart, and only after that does loading begin.
            GStageMgr::mNowInBattle = true;
            BattleSys::BattleSysStart();
            BattleMemory::loadBattleFieldAndFriend();
            BattleSys::SetBattleRestart();
            FrameTaskManager::StartFrameTaskEx(BattleSys::LoadBattle(false));
            break;
        default:
            // The player's turn is started afresh, so no trigger or NPC from the saved moment may
            // remain selected.
            mNowTrigType = EStageEvtCmpType::None;
            mNowNpcIdx = -1;
            ShowMap(true, true);
            QuickLoadingEff::LoadingEnd();
            if (UI_Explore* explore = GStageAdvMgr_Save_cpp::Explore()) explore->UnLock();
            StartPlayerTurn();
            break;
    }
    ShowNextMainEvt();
    // With this flag set, SaveStageAdvData writes the rebuilt board instead of the lone zero.
    GStageMgr::mNowInAdvMap = true;
}
