// The manager's board: its creation, the map load with its components and figures, showing and leaving, and the
// lookups that the event engine uses.

#include "app/FrameTaskManager.h"
#include "app/GConst.h"
#include "data/GData.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"
#include "present/AudioSys.h"
#include "present/EffectManager.h"
#include "present/SoundBox.h"
#include "res/RMS.h"
#include "res/RMSPreLoadMgr.h"
#include "rules/GFunction.h"
#include "stage/Com_StageMap.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "ui/common/UI_Menu.h"
#include "ui/explore/UI_Chapter.h"
#include "ui/explore/UI_Explore.h"
#include "ui/explore/UI_ItemGear.h"
#include "ui/explore/UI_TeamChange.h"
#include "ui/frame/QuickLoadingEff.h"

#include <algorithm>
#include <string>

namespace GStageAdvMgr_Board_cpp {

// Sender tag passed with the log calls in this namespace's users, so their messages share one
// source name.
constexpr const char* kSender = "GStageAdvMgr";

void PlaySound(std::int32_t id) {
    if (AudioSys* audio = AudioSys::Inst()) audio->PlaySound(id);
}

// Tests IsExist before Inst, so a caller gets null when there is no explore screen and has to
// handle that case.
UI_Explore* Explore() { return UI_Explore::IsExist() ? UI_Explore::Inst() : nullptr; }

}  // namespace GStageAdvMgr_Board_cpp

// StartUnload and NextProcEvt are scheduled through invoke by their names as strings. Renaming
// either one means changing this list and the matching invoke call together.
ENGINE_METHODS(GStageAdvMgr, StartUnload, NextProcEvt)

FrameTask GStageAdvMgr::Init() {
    // A second call while a manager exists ends here, so mInst keeps naming the first board.
    if (mInst) co_return;
    // Shared ownership keeps the holder alive for as long as either the suspended task or the
    // loader still uses it.
    auto holder = std::make_shared<ResObj>();
    if (RMS* rms = RMS::Inst()) co_yield rms->LoadEx(std::string(GConst::STAGE_MAP_SCENEOBJ), holder, nullptr, nullptr);
    const engine::AssetRef<engine::assets::Prefab> prefab = holder->loadedObj.as<engine::assets::Prefab>();
    engine::SceneObject* obj = prefab ? engine::assets::instantiate(*prefab) : nullptr;
    // The holder is released on both paths, before the null test, so a failed load also gives it
    // up.
    holder->DelObj();
    if (!obj) {
        engine::log(engine::LogLevel::Warning, GStageAdvMgr_Board_cpp::kSender,
                    "StageMap did not load: no adventure map");
        co_return;
    }
    obj->setName(std::string(GConst::STAGE_MAP_SCENEOBJ));
    GStageAdvMgr* mgr = obj->getComponent<GStageAdvMgr>();
    // The prefab may already carry the component. Adding one only when the lookup fails avoids two
    // managers on one object; the board component below is treated the same way.
    if (!mgr) mgr = obj->addComponent<GStageAdvMgr>();
    mInst = mgr;
    Com_StageMap* board = obj->getComponent<Com_StageMap>();
    if (!board) board = obj->addComponent<Com_StageMap>();
    mgr->mStageMap = board;
}

void GStageAdvMgr::awake() { engine::scene::dontDestroyOnLoad(&object()); }

// Only the registered instance clears mInst. Another manager being destroyed must not unregister
// the one in use.
void GStageAdvMgr::onDestroy() {
    if (mInst.get() == this) mInst = nullptr;
}

// The board object stays alive between stages, so its existence alone proves nothing. A map ID of
// 0 counts as no map loaded.
bool GStageAdvMgr::HasAdvMap() {
    const GStageAdvMgr* mgr = mInst.get();
    return mgr && mgr->mStageMap && mgr->mStageMap->MapID() != 0;
}

void GStageAdvMgr::ShowMap(bool isShow, bool isBgm) {
    GStageAdvMgr* mgr = mInst.get();
    if (!mgr || !mgr->mStageMap) return;
    mgr->mStageMap->Visible(isShow);
    // Hiding without an existing screen skips Inst altogether, while showing asks for the instance
    // in either case.
    if (UI_Explore::IsExist() || isShow) UI_Explore::Inst()->Show(isShow);
    if (isShow && isBgm)
        if (AudioSys* audio = AudioSys::Inst()) audio->PlayMusic(21);
}

// Puts up the loading cover, frees unused resources, then loads the explore screen and leaves it
// locked. The cover is not taken down here: OnMapActive does that on success and LoadAdv on its
// failure path.
FrameTask GStageAdvMgr::OpenExploreBoard() {
    // The object can be destroyed while the task is suspended. A raw this would then dangle, so
    // self is tested after each yield before any member is used.
    const engine::Ref<GStageAdvMgr> self(this);
    QuickLoadingEff::LoadingStart(u"");
    if (RMS* rms = RMS::Inst()) co_yield rms->ClearUnusedObj();
    if (!self) co_return;

    UI_Explore* explore = UI_Explore::Inst();
    if (RMS* rms = RMS::Inst(); rms && rms->ChkResExists(explore->ResName()) && !explore->IsLoaded())
        co_yield explore->LoadUI();
    if (!self) co_return;
    // The screen may have been closed during the load, so the pointer is fetched again instead of
    // reusing the one from before the yield.
    if ((explore = GStageAdvMgr_Board_cpp::Explore())) {
        explore->EnableUpdate(true);
        explore->Lock();
    }
    if (AudioSys* audio = AudioSys::Inst()) audio->PlayMusic(21);
}

// Loads in a fixed order: explore screen, map, cell grids, start cell, then components and
// figures. Each stage relies on the one before it. The map is shown at the end, either directly or
// from the chapter screen's callback.
FrameTask GStageAdvMgr::LoadAdv(std::int32_t mapID, std::int32_t bgID, bool isPlayChapter) {
    GStageAdvMgr* mgr = mInst.get();
    if (!mgr || !mgr->mStageMap) {
        engine::logf(engine::LogLevel::Error, GStageAdvMgr_Board_cpp::kSender, "no board to load map {} on", mapID);
        GStageMgr::ErrorBack({});
        co_return;
    }
    const engine::Ref<GStageAdvMgr> self(mgr);
    mgr->mExploreBonus = GFunction::GetExploreBonus();
    // Steps the inner task by hand and passes on what it yields, so the screen is finished before
    // the map load begins, all within this one task.
    for (FrameTask open = mgr->OpenExploreBoard(); open.MoveNext();) co_yield open.TakeYielded();
    if (!self) co_return;
    mgr->mNowTurn = 0;
    // -1 means no figure is selected. The readers of mNowNpcIdx test for a negative value before
    // indexing mEvtNpcList.
    mgr->mNowNpcIdx = -1;
    mgr->mNowTrigType = EStageEvtCmpType::None;
    // Entry 0 of mainEvtCompAy is the start cell, so the first target to reach is entry 1.
    mgr->mNowMainEvtIdx = 1;
    co_yield mgr->mStageMap->LoadStageMap(mapID, bgID);
    if (!self) co_return;

    const TStageStepData& step = GStageMgr::mStageStepData;
    // The code below and LoadEvtComp read mainEvtCompAy[0] without a further test, so an empty
    // list has to be stopped here.
    if (mgr->mStageMap->MapRange() == 0 || step.mainEvtCompAy.empty()) {
        // Without cells there is nothing to play on: leave the stage rather than show an empty board.
        engine::logf(engine::LogLevel::Error, GStageAdvMgr_Board_cpp::kSender,
                     "map {} has no cells or the step no start: leaving the stage", mapID);
        // Undoes what has been started so far: the map, the loading cover and the screen lock
        // taken in OpenExploreBoard.
        mgr->mStageMap->UnLoadStageMap();
        QuickLoadingEff::LoadingEnd();
        if (UI_Explore* explore = GStageAdvMgr_Board_cpp::Explore()) explore->UnLock();
        GStageMgr::ErrorBack({});
        co_return;
    }
    // Needs the map size, so it comes after LoadStageMap. It must also precede AddWalkedPos and
    // LoadEvtComp, because CellIndex rejects cells that the grids do not cover.
    mgr->ResetCellGrids();
    SetTeamSkillVal();
    const TStageEvtComp& start = step.mainEvtCompAy[0];
    mgr->mStageMap->SetViewPos(start.posX, start.posY);
    mgr->mStageMap->FlipBlock(start.posX, start.posY, false);
    mgr->AddWalkedPos(start.posX, start.posY);
    co_yield mgr->LoadEvtComp();
    if (!self) co_return;

    // The callback can fire long after this task has ended, so it captures the checked reference
    // and does nothing if the manager is gone.
    if (isPlayChapter)
        UI_Chapter::OpenUI([self] {
            if (self) self->LoadAdvOpenMap();
        });
    else
        mgr->LoadAdvOpenMap();
    GStageMgr::mNowInAdvMap = true;
}

// Builds the player, then the components from the step data, then those from server events. The
// order decides conflicts: a step component already on a cell keeps it, and a box or chance event
// from the server for that cell is skipped.
FrameTask GStageAdvMgr::LoadEvtComp() {
    const engine::Ref<GStageAdvMgr> self(this);
    const TStageStepData& step = GStageMgr::mStageStepData;
    engine::Transform* root = mStageMap->PanParentTrans();
    const TStageEvtComp& start = step.mainEvtCompAy[0];
    mPlayer = std::make_unique<Com_StageEvtChar>();
    co_yield mPlayer->Init(start.posX, start.posY, 0, root);
    if (!self) co_return;
    // Tested again because Clear resets mPlayer and may have run while the figure was loading.
    if (mPlayer) {
        const std::size_t target = static_cast<std::size_t>(mNowMainEvtIdx);
        // Turns the player towards the next target. A step that holds only the start entry has no
        // index 1, so the direction is left alone.
        if (target < step.mainEvtCompAy.size()) mPlayer->DirTo(step.mainEvtCompAy[target].posX);
        mStageMap->SetPlayerCtrl(mPlayer->CharCtrl());
    }

    for (std::size_t i = 0; i < step.stageEvtCompAy.size(); ++i) {
        const TStageEvtComp& data = step.stageEvtCompAy[i];
        // The ID encodes the index in stageEvtCompAy: entry 3 gets STAGE_EVT_COMP_SHIFT + 3.
        // Reordering that list therefore changes which component an ID names.
        const std::int32_t id = GConst::STAGE_EVT_COMP_SHIFT + static_cast<std::int32_t>(i);
        bool visible = false;
        if (static_cast<EStageEvtCmpType>(data.compType) != EStageEvtCmpType::Npc) {
            auto comp = std::make_unique<Com_StageEvtComp>();
            const BlockItem* cell = mStageMap->GetBlockEvtImg(data.posX, data.posY);
            // The cell image is copied into an optional, so a cell without an image is passed as
            // nullopt and not as a null pointer.
            comp->Init(id, data, cell ? std::optional<BlockItem>(*cell) : std::nullopt);
            // Read before the move below, since comp is empty once AddEvtComp has taken it.
            visible = comp->Visible();
            if (!AddEvtComp(std::move(comp)))
                engine::logf(engine::LogLevel::Warning, GStageAdvMgr_Board_cpp::kSender,
                             "step component {} shares cell {}_{}: dropped", id, data.posX, data.posY);
        } else {
            auto npc = std::make_unique<Com_StageEvtChar>();
            co_yield npc->Init(id, data, root);
            if (!self) co_return;
            visible = npc->Visible();
            AddEvtNpc(std::move(npc));
        }
        // The cell of a component that starts visible counts as walked from the beginning. Hidden
        // ones are not marked here.
        if (visible) AddWalkedPos(data.posX, data.posY);
    }

    // A copy: a new event list may replace the server's events while a monster loads.
    const auto blockEvts = mAdvBlockEvtDic;
    for (const auto& [key, evt] : blockEvts) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        // The dictionary key holds the position as text. An entry whose key does not parse into x
        // and y is skipped without a message.
        if (!GFunction::GetPosFromStr(key, x, y)) continue;
        if (!ChkMapPos(x, y)) {
            engine::logf(engine::LogLevel::Warning, GStageAdvMgr_Board_cpp::kSender,
                         "server event at {}_{} lies outside the map: dropped", x, y);
            continue;
        }
        switch (static_cast<EStageEvtKind>(evt.evtType)) {
            case EStageEvtKind::RewardBox:
            case EStageEvtKind::PlayerPK:
            case EStageEvtKind::Chance:
            case EStageEvtKind::SelChance: {
                // Checked before building, so no component is created just to be refused by
                // AddEvtComp.
                if (mEvtCompDic.contains(GFunction::GetKeyStr(x, y, 0))) break;
                auto comp = std::make_unique<Com_StageEvtComp>();
                const BlockItem* cell = mStageMap->GetBlockEvtImg(x, y);
                // Server events are initialised with the same ID, unlike step components, so they
                // have to be told apart by position.
                comp->Init(GConst::STAGE_RND_COMP_SHIFT, x, y, evt,
                           cell ? std::optional<BlockItem>(*cell) : std::nullopt);
                AddEvtComp(std::move(comp));
                break;
            }
            case EStageEvtKind::Monster: {
                auto npc = std::make_unique<Com_StageEvtChar>();
                // Monsters go into the figure list, which has no limit of one per cell, so there
                // is no test for an occupied cell here.
                co_yield npc->Init(GConst::STAGE_RND_COMP_SHIFT, x, y, evt, root);
                if (!self) co_return;
                AddEvtNpc(std::move(npc));
                break;
            }
            default: break;
        }
    }
}

// Shows the map with its music and plays the start effect. LoadAdvEnd is called from the effect's
// callback with the effect time, not directly from here.
void GStageAdvMgr::LoadAdvOpenMap() {
    ShowMap(true, true);
    GStageAdvMgr_Board_cpp::PlaySound(5);
    UI_Explore* explore = GStageAdvMgr_Board_cpp::Explore();
    const engine::Ref<GStageAdvMgr> self(this);
    EffectManager::PlayEft(
        GConst::STAGE_START_EFFID, explore ? &explore->object() : nullptr, 0.0f, 0.0f,
        [self](float effTime) {
            if (self) self->LoadAdvEnd(effTime);
        },
        true);
    if (explore) explore->PlayStageNameTween();
}

void GStageAdvMgr::onEnable() {
    // Adding the component in Init can enable it before mStageMap is assigned. There is nothing to
    // resume at that point.
    if (mStageMap) OnMapActive();
}

// OnMapActive sets the map's own time scale. It is global, so it is put back to 1 when the map
// goes inactive, or other screens would run at map speed.
void GStageAdvMgr::onDisable() { engine::clock().setTimeScale(1.0f); }

// Decides how play goes on when the map becomes active, for example after a battle. A turn in
// progress continues first, then a main event that was not lost, then the other trigger types.
// After a loss with mNowTurn at 0, no event is scheduled.
void GStageAdvMgr::OnMapActive() {
    if (HasAdvMap()) {
        PlayAllCharIdle();
        const bool lost = GStageMgr::mBattleWinLose == 2;
        if (mNowTurn != 0) {
            DelayDoProcEvt();
        } else if (mNowTrigType == EStageEvtCmpType::MainEvt && !lost) {
            const TStageStepData& step = GStageMgr::mStageStepData;
            // With 4 entries the last index is 3. At mNowMainEvtIdx 3, 3 + 1 >= 4 holds and the
            // goal event is processed; at 2 it does not, so the index moves to 3 and the view goes
            // to that target.
            const bool atGoal = mNowMainEvtIdx + 1 >= static_cast<std::int32_t>(step.mainEvtCompAy.size());
            if (atGoal) {
                DelayDoProcEvt();
            } else {
                ++mNowMainEvtIdx;
                invokeAfter(GetNexMainEvtTime(), [this] { ViewNextMainEvt(); });
            }
        } else if (!lost && mNowTrigType != EStageEvtCmpType::None && mNowTrigType != EStageEvtCmpType::PlayerPK) {
            DelayDoProcEvt();
        }
    }
    if (QuickLoadingEff::NowIsLoading()) QuickLoadingEff::LoadingEnd();
    // Must stay after the branches above, which read mBattleWinLose. Cleared earlier, a lost
    // battle would look like one that was not lost.
    GStageMgr::ClearBattleWin();
    engine::clock().setTimeScale(kMapTimeScale);
}

void GStageAdvMgr::update() {
    // Hidden figures are not advanced, so they stand still until they are shown again.
    for (const auto& npc : mEvtNpcList)
        if (npc->Visible()) npc->Update();
    if (mPlayer) mPlayer->Update();
}

void GStageAdvMgr::DelayDoProc(float delaySecs) { invoke("NextProcEvt", delaySecs); }
void GStageAdvMgr::NextProcEvt() { DoProcEvt(); }
// The short delay lets the current frame finish before the next event step runs, instead of
// calling DoProcEvt from inside OnMapActive.
void GStageAdvMgr::DelayDoProcEvt() { DelayDoProc(0.1f); }

// The unload waits for the effect plus half a second: an effect of 2 seconds gives 2.5. The in-map
// flag drops at once, so it already reads false during that wait.
void GStageAdvMgr::StageExit(float effTime) {
    invoke("StartUnload", effTime + 0.5f);
    GStageMgr::mNowInAdvMap = false;
}

// The unload spans several frames, so it is handed to the task manager; an invoked method on its
// own could not wait.
void GStageAdvMgr::StartUnload() { FrameTaskManager::StartFrameTaskEx(UnLoadStageMap()); }

// Takes the stage down behind the loading cover: pending calls first, then map, figures and
// screens, then unused resources. What opens next depends on mIsFail.
FrameTask GStageAdvMgr::UnLoadStageMap() {
    const engine::Ref<GStageAdvMgr> self(this);
    QuickLoadingEff::LoadingStart(u"");
    engine::clock().setTimeScale(1.0f);
    // The manager outlives the map: nothing it scheduled for this map may run on the next one.
    cancelInvoke();
    if (mStageMap) mStageMap->UnLoadStageMap();
    RMSPreLoadMgr::ClearResObjs();
    Clear();
    if (UI_Explore::IsExist()) UI_Explore::Inst()->UnLoad();
    UI_Explore::CloseAndDestroy();
    UI_Menu::CloseAndDestroy();
    UI_TeamChange::CloseAndDestroy();
    UI_ItemGear::CloseAndDestroy();
    if (SoundBox* box = mMoveSound.get()) box->StopSound();
    mMoveSound = nullptr;
    // Comes after the map, figures and screens have been dropped, so that what they used can be
    // unused by now.
    if (RMS* rms = RMS::Inst()) co_yield rms->ClearUnusedObj();
    if (!self) co_return;
    if (mIsFail)
        co_yield GStageMgr::OpenMapM(false);
    else
        GStageMgr::OpenClearUI();
    QuickLoadingEff::LoadingEnd();
}

// Empties the state that belongs to one map. The turn, trigger and target index are left as they
// are; LoadAdv sets those when the next map loads.
void GStageAdvMgr::Clear() {
    mWalkedListDic.clear();
    mAdvBlockEvtDic.clear();
    mItemGotList.clear();
    mBuffList.clear();
    mDebuffList.clear();
    mResNow = {0, 0};
    mMoveCost = {0, 0};
    mOldResAy = {0, 0};
    // The figure's scene object is removed explicitly before the owner is reset.
    if (mPlayer) mPlayer->UnloadAndDestroy();
    mPlayer.reset();
    for (const auto& [key, comp] : mEvtCompDic) comp->Clear();
    mEvtCompDic.clear();
    for (const auto& npc : mEvtNpcList) {
        npc->UnloadAndDestroy();
        npc->Clear();
    }
    mEvtNpcList.clear();
    std::fill(mWalkedGrid.begin(), mWalkedGrid.end(), 0);
    // mCompGrid holds raw pointers into mEvtCompDic, so they must be nulled along with it or they
    // would dangle. The grids keep their size until ResetCellGrids.
    std::fill(mCompGrid.begin(), mCompGrid.end(), nullptr);
}

// ---- cells ----

void GStageAdvMgr::ResetCellGrids() {
    const std::int32_t w = mStageMap ? mStageMap->MapWidth() : 0;
    const std::int32_t h = mStageMap ? mStageMap->MapHeight() : 0;
    // Width and mWalkedGrid have to be set before the loops below, because CellIndex reads both.
    mGridWidth = w;
    const auto cells = static_cast<std::size_t>(w * h);
    mWalkedGrid.assign(cells, 0);
    mMainEvtGrid.assign(cells, 0);
    mCompGrid.assign(cells, nullptr);
    const TStageStepData& step = GStageMgr::mStageStepData;
    for (const TStageEvtComp& comp : step.mainEvtCompAy) {
        const std::int32_t idx = step.GetEvtCompIdx(comp.posX, comp.posY);
        const std::int32_t cell = CellIndex(comp.posX, comp.posY);
        // Entries for which GetEvtCompIdx gives 0 or more than 99 stay unmarked, so ChkNpcCanWalk
        // does not refuse those cells as main event cells.
        if (cell >= 0 && idx >= 1 && idx <= 99) mMainEvtGrid[static_cast<std::size_t>(cell)] = 1;
    }
    for (const auto& [key, pos] : mWalkedListDic) {
        const std::int32_t cell = CellIndex(pos.pX, pos.pY);
        if (cell >= 0) mWalkedGrid[static_cast<std::size_t>(cell)] = 1;
    }
    for (const auto& [key, comp] : mEvtCompDic) {
        const std::int32_t cell = CellIndex(comp->NowPos().pX, comp->NowPos().pY);
        if (cell >= 0 && !mCompGrid[static_cast<std::size_t>(cell)])
            mCompGrid[static_cast<std::size_t>(cell)] = comp.get();
    }
}

// Row by row: on a map 10 wide, (3, 2) is 2 * 10 + 3 = 23. The bounds test must come first, since
// (12, 0) would otherwise give 12, which is really (2, 1).
std::int32_t GStageAdvMgr::CellIndex(std::int32_t posX, std::int32_t posY) const {
    if (!ChkMapPos(posX, posY) || mGridWidth == 0) return -1;
    const std::int32_t cell = posY * mGridWidth + posX;
    // The grids can be smaller than the map until ResetCellGrids has run. Such a cell gives -1,
    // and callers treat that as no grid entry.
    return static_cast<std::size_t>(cell) < mWalkedGrid.size() ? cell : -1;
}

// Keeps one component per cell. On a taken cell it returns false and the new component is
// destroyed with the parameter; otherwise the dictionary owns it and the grid gets a plain
// pointer.
bool GStageAdvMgr::AddEvtComp(std::unique_ptr<Com_StageEvtComp> comp) {
    const TPoint pos = comp->NowPos();
    const std::u16string key = GFunction::GetKeyStr(pos.pX, pos.pY, 0);
    if (mEvtCompDic.contains(key)) return false;
    Com_StageEvtComp* raw = comp.get();
    mEvtCompDic.emplace(key, std::move(comp));
    const std::int32_t cell = CellIndex(pos.pX, pos.pY);
    if (cell >= 0) mCompGrid[static_cast<std::size_t>(cell)] = raw;
    return true;
}

// mNowNpcIdx is an index into this list, so figures are appended at the end to keep earlier
// positions valid.
void GStageAdvMgr::AddEvtNpc(std::unique_ptr<Com_StageEvtChar> npc) { mEvtNpcList.push_back(std::move(npc)); }

bool GStageAdvMgr::ChkMapPos(std::int32_t posX, std::int32_t posY) const {
    return mStageMap && posX >= 0 && posY >= 0 && posX < mStageMap->MapWidth() && posY < mStageMap->MapHeight();
}

std::int32_t GStageAdvMgr::MapWidthForSearch() const { return mStageMap ? mStageMap->MapWidth() : 0; }
std::int32_t GStageAdvMgr::MapHeightForSearch() const { return mStageMap ? mStageMap->MapHeight() : 0; }

// Answers for main event cells, components and figures only. Map bounds and obstacles are separate
// questions for ChkMapPos and ChkIsObs, and a position outside the grid is not refused here.
bool GStageAdvMgr::ChkNpcCanWalk(std::int32_t posX, std::int32_t posY) const {
    const std::int32_t cell = CellIndex(posX, posY);
    if (cell >= 0) {
        if (mMainEvtGrid[static_cast<std::size_t>(cell)] != 0) return false;
        if (const Com_StageEvtComp* comp = mCompGrid[static_cast<std::size_t>(cell)]) return !comp->Visible();
    }
    // While marks are open, one stamp comparison replaces the walk through the figure list, which
    // pays off when a search asks about many cells.
    if (cell >= 0 && mNpcMarksOpen > 0) return mNpcCellStamp[static_cast<std::size_t>(cell)] != mNpcCellGen;
    for (const auto& npc : mEvtNpcList)
        if (npc->Visible() && npc->IsSamePos(posX, posY)) return false;
    return true;
}

// Stamps the cells of the visible figures for the lifetime of this object. Nested objects only
// raise the counter and reuse the outermost one's stamps, so a figure that moves in the meantime
// is not seen.
GStageAdvMgr::NpcCellMarks::NpcCellMarks(const GStageAdvMgr* mgr) : mMgr(mgr) {
    if (!mMgr || mMgr->mNpcMarksOpen++ > 0) return;
    if (mMgr->mNpcCellStamp.size() != mMgr->mWalkedGrid.size()) {
        mMgr->mNpcCellStamp.assign(mMgr->mWalkedGrid.size(), 0);
        mMgr->mNpcCellGen = 0;
    }
    // Generation 0 is what a fresh grid holds; a wrap starts the stamps over.
    if (++mMgr->mNpcCellGen == 0) {
        std::fill(mMgr->mNpcCellStamp.begin(), mMgr->mNpcCellStamp.end(), 0);
        mMgr->mNpcCellGen = 1;
    }
    for (const auto& npc : mMgr->mEvtNpcList) {
        if (!npc->Visible()) continue;
        const std::int32_t cell = mMgr->CellIndex(npc->NowPos().pX, npc->NowPos().pY);
        if (cell >= 0) mMgr->mNpcCellStamp[static_cast<std::size_t>(cell)] = mMgr->mNpcCellGen;
    }
}

GStageAdvMgr::NpcCellMarks::~NpcCellMarks() {
    if (mMgr) --mMgr->mNpcMarksOpen;
}

bool GStageAdvMgr::ChkIsObs(std::int32_t posX, std::int32_t posY) const {
    return mStageMap && mStageMap->ChkIsObs(posX, posY);
}

bool GStageAdvMgr::ChkWalkedPos(std::int32_t posX, std::int32_t posY) const {
    const std::int32_t cell = CellIndex(posX, posY);
    return cell >= 0 && mWalkedGrid[static_cast<std::size_t>(cell)] != 0;
}

// Writes dictionary and grid together. The dictionary entry is made even when the cell has no grid
// index yet, and ResetCellGrids copies it over later.
void GStageAdvMgr::AddWalkedPos(std::int32_t posX, std::int32_t posY) {
    const std::u16string key = GFunction::GetKeyStr(posX, posY, 0);
    if (!mWalkedListDic.contains(key)) mWalkedListDic.emplace(key, TPoint{posX, posY});
    const std::int32_t cell = CellIndex(posX, posY);
    if (cell >= 0) mWalkedGrid[static_cast<std::size_t>(cell)] = 1;
}

engine::Vec3 GStageAdvMgr::GetLocalPosFromXY(std::int32_t posX, std::int32_t posY, std::int32_t xOffset,
                                             std::int32_t yOffset) const {
    return mStageMap ? mStageMap->GetLocalPosFromXY(posX, posY, xOffset, yOffset) : engine::Vec3{};
}

void GStageAdvMgr::PlayAllCharIdle() {
    if (mPlayer) mPlayer->PlayIdleAni();
    for (const auto& npc : mEvtNpcList)
        if (npc->Visible()) npc->PlayIdleAni();
}

void GStageAdvMgr::HideAllChar() {
    for (const auto& npc : mEvtNpcList)
        if (npc->Visible()) npc->Visible(false);
}

// ---- lookups ----

Com_StageEvtComp* GStageAdvMgr::GetCompByID(std::int32_t aID, bool chkGlobal) const {
    // LoadEvtComp also gives this ID to the step component at index 0. Callers that want that
    // component must pass chkGlobal as false, as the lookups below do.
    if (chkGlobal && aID == GConst::STAGE_EVT_COMP_SHIFT) return nullptr;
    for (const auto& npc : mEvtNpcList)
        if (npc->ID() == aID) return npc.get();
    for (const auto& [key, comp] : mEvtCompDic)
        if (comp->ID() == aID) return comp.get();
    return nullptr;
}

Com_StageEvtComp* GStageAdvMgr::GetCompByType(EStageEvtCmpType compType) const {
    // Figures live in their own list, so the first one answers for the Npc type. For other types
    // it is the first match in dictionary order.
    if (compType == EStageEvtCmpType::Npc && !mEvtNpcList.empty()) return mEvtNpcList.front().get();
    for (const auto& [key, comp] : mEvtCompDic)
        if (comp->CompType() == compType) return comp.get();
    return nullptr;
}

Com_StageEvtComp* GStageAdvMgr::GetCompByPos(std::int32_t posX, std::int32_t posY) const {
    // A figure takes precedence over a component on the same cell. Visibility is not considered,
    // so hidden ones are found too.
    for (const auto& npc : mEvtNpcList)
        if (npc->IsSamePos(posX, posY)) return npc.get();
    const auto found = mEvtCompDic.find(GFunction::GetKeyStr(posX, posY, 0));
    return found == mEvtCompDic.end() ? nullptr : found->second.get();
}

bool GStageAdvMgr::GetCompPosByID(std::int32_t aID, TPoint& resPos) const {
    const Com_StageEvtComp* comp = GetCompByID(aID, false);
    if (!comp) return false;
    resPos = comp->NowPos();
    return true;
}

void GStageAdvMgr::GetCompPosByType(EStageEvtCmpType compType, TPoint& resPos) const {
    // Without a match resPos keeps the caller's value and nothing reports it, unlike
    // GetCompPosByID, which returns false.
    if (const Com_StageEvtComp* comp = GetCompByType(compType)) resPos = comp->NowPos();
}

std::int32_t GStageAdvMgr::GetCompNumByType(EStageEvtCmpType compType) const {
    if (compType == EStageEvtCmpType::Npc) return static_cast<std::int32_t>(mEvtNpcList.size());
    std::int32_t n = 0;
    for (const auto& [key, comp] : mEvtCompDic)
        if (comp->CompType() == compType) ++n;
    return n;
}

void GStageAdvMgr::EnableCompByID(std::int32_t aID, bool isEnable) {
    if (Com_StageEvtComp* comp = GetCompByID(aID, false)) comp->Enable(isEnable);
}

void GStageAdvMgr::EnableCompStateByID(std::int32_t aID, std::int32_t stateIdx, bool isEnable) {
    Com_StageEvtComp* comp = GetCompByID(aID, false);
    if (!comp || stateIdx < 0 || static_cast<std::size_t>(stateIdx) >= comp->StateAy().size()) return;
    comp->StateAy()[static_cast<std::size_t>(stateIdx)].Enable(isEnable);
}

void GStageAdvMgr::ShowCompByID(std::int32_t aID, bool isShow, CallBack callBack) {
    // If no component has this ID, callBack is dropped without being called.
    if (Com_StageEvtComp* comp = GetCompByID(aID, false)) comp->FadeVisible(isShow, std::move(callBack));
}

// A figure is found through mNowNpcIdx because figures are not in the dictionary; other triggers
// are looked up on the player's cell. With nothing there, the result is an empty event.
TClientBlockEvt GStageAdvMgr::GetNowEvtCompBlockEvt() const {
    if (mNowTrigType == EStageEvtCmpType::Npc) {
        if (mNowNpcIdx >= 0 && static_cast<std::size_t>(mNowNpcIdx) < mEvtNpcList.size())
            return mEvtNpcList[static_cast<std::size_t>(mNowNpcIdx)]->BlkEvt();
        return {};
    }
    if (!mPlayer) return {};
    const auto found = mEvtCompDic.find(GFunction::GetKeyStr(mPlayer->NowPos().pX, mPlayer->NowPos().pY, 0));
    return found == mEvtCompDic.end() ? TClientBlockEvt{} : found->second->BlkEvt();
}

void GStageAdvMgr::RemoveNowEvtComp(std::int32_t posX, std::int32_t posY) {
    if (mNowTrigType == EStageEvtCmpType::None) return;
    if (mNowTrigType == EStageEvtCmpType::Npc) {
        if (mNowNpcIdx < 0 || static_cast<std::size_t>(mNowNpcIdx) >= mEvtNpcList.size() || !mPlayer) return;
        const auto at = mEvtNpcList.begin() + mNowNpcIdx;
        // The figure is removed only if it stands on the player's cell, so a trigger that left the
        // two apart keeps it on the map.
        if (!(*at)->IsSamePos(mPlayer->NowPos().pX, mPlayer->NowPos().pY)) return;
        // The fade that ends the figure holds only its scene object, so the figure may leave the list now.
        const std::unique_ptr<Com_StageEvtChar> dying = std::move(*at);
        mEvtNpcList.erase(at);
        dying->Dead();
        return;
    }
    const auto found = mEvtCompDic.find(GFunction::GetKeyStr(posX, posY, 0));
    if (found == mEvtCompDic.end()) return;
    // The key is copied because erase destroys the entry that found refers to.
    const std::u16string key = found->first;
    const std::unique_ptr<Com_StageEvtComp> leaving = std::move(mEvtCompDic.at(key));
    mEvtCompDic.erase(key);
    const std::int32_t cell = CellIndex(posX, posY);
    // Goes together with the erase: the component dies at the end of this method, and a pointer
    // left in the grid would be read by ChkNpcCanWalk.
    if (cell >= 0) mCompGrid[static_cast<std::size_t>(cell)] = nullptr;
    // The fade holds only the icon: the component may go now.
    leaving->FadeVisible(false, nullptr);
}

bool GStageAdvMgr::IsNowEvtCompVisible() const {
    if (mNowTrigType == EStageEvtCmpType::Npc)
        return mNowNpcIdx >= 0 && static_cast<std::size_t>(mNowNpcIdx) < mEvtNpcList.size() &&
               mEvtNpcList[static_cast<std::size_t>(mNowNpcIdx)]->Visible();
    if (!mPlayer) return false;
    return IsEvtCompVisible(mPlayer->NowPos().pX, mPlayer->NowPos().pY);
}

// Looks at the dictionary only, so a figure standing on the cell does not count.
bool GStageAdvMgr::IsEvtCompVisible(std::int32_t posX, std::int32_t posY) const {
    const auto found = mEvtCompDic.find(GFunction::GetKeyStr(posX, posY, 0));
    return found != mEvtCompDic.end() && found->second->Visible();
}
