/*
 * Puts a character on the stage map and moves it from cell to cell, be it the player's leader or a
 * figure of a map event. The Init tasks load the model over several frames before they place it,
 * since SetPos does nothing without a model controller. SetPos also searches the cells in reach
 * and leaves the result in mSearch; the path methods read that result together with mNowPos, so a
 * search from the current cell has to come before them. A walk hands the path to the controller as
 * points, and OnWalkEnd then pauses the sound and restores depth and idle animation.
 */
#include "stage/Com_StageEvtChar.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "present/SoundBox.h"
#include "res/MMS.h"
#include "res/TModelInfo.h"
#include "rules/GFunction.h"
#include "stage/GStageAdvMgr.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Com_StageEvtChar_cpp {

constexpr const char* kSender = "Com_StageEvtChar";
constexpr int kUILayer = 5;

GStageAdvMgr* Mgr() { return GStageAdvMgr::Inst(); }

}  // namespace Com_StageEvtChar_cpp

// The event's values are read by place: 0 picks the battle data row, 1 is the movement type, 2 the
// move range. A missing value counts as 0. A row without a character ends the task before a model
// is loaded or a cell is set.
FrameTask Com_StageEvtChar::Init(std::int32_t cmpID, TStageEvtComp cmpData, engine::Transform* parentTrans) {
    Com_StageEvtComp::Init(cmpID, cmpData, std::nullopt);
    const std::uint16_t charParam = cmpData.praValAy.empty() ? 0 : cmpData.praValAy[0];
    const TBattleCharData row = GFunction::GetBattleCharData(charParam);
    mCharType = 1;
    if (row.charID == 0) co_return;
    co_yield LoadModel(row.charID, row.wpID, parentTrans);
    // The upper bound is exclusive, so the figure faces either way at random: 0 or 1.
    SetPos(cmpData.posX, cmpData.posY, static_cast<std::uint8_t>(GData::mRandomSeed.next(0, 2)));
    // Just the low byte counts, here and for the range below: a value of 258 gives 2.
    mNpcType = static_cast<EStageNpcType>((cmpData.praValAy.size() > 1 ? cmpData.praValAy[1] : 0) & 0xFF);
    mMoveRange = (cmpData.praValAy.size() > 2 ? cmpData.praValAy[2] : 0) & 0xFF;
    Visible((cmpData.blockFlag & 1u) != 0);
}

FrameTask Com_StageEvtChar::Init(std::int32_t posX, std::int32_t posY, std::uint8_t dirKind,
                                 engine::Transform* parentTrans) {
    std::uint16_t charID = 0;
    std::uint16_t wpID = 0;
    GFunction::GetLeaderInfo(charID, wpID);
    // Set before the load, which takes frames, so the cell is known meanwhile. It also stays set
    // if no model comes, as SetPos then returns without storing it.
    mNowPos.SetPos(posX, posY);
    co_yield LoadModel(charID, wpID, parentTrans);
    SetPos(posX, posY, dirKind);
    mNpcType = EStageNpcType::Normal;
    mMoveRange = 1;
    Visible(true);
    // From here on ChkPathRange applies the player's rule; any other type goes by mNpcType.
    mCharType = 0;
}

FrameTask Com_StageEvtChar::Init(std::int32_t cmpID, std::int32_t posX, std::int32_t posY, TClientBlockEvt blkEvt,
                                 engine::Transform* parentTrans) {
    Com_StageEvtComp::Init(cmpID, posX, posY, blkEvt, std::nullopt);
    const std::uint16_t charID = blkEvt.battleData.charID;
    co_yield LoadModel(charID, GFunction::GetBattleCharData(charID).wpID, parentTrans);
    SetPos(posX, posY, 0);
    // A monster moves as its battle data says: its movement type and its cells per turn.
    mNpcType = static_cast<EStageNpcType>(blkEvt.battleData.npcType);
    mMoveRange = blkEvt.battleData.moveRange;
    // A monster starts hidden but fully placed, so showing it later is a matter of alpha alone.
    Visible(false);
    mCharType = 1;
}

// Creates the holding object first, then waits for the model's resources. With charID 0 the object
// stays empty and mCharCtrl is not set, which the other methods treat as a figure without a model.
FrameTask Com_StageEvtChar::LoadModel(std::int32_t charID, std::int32_t wpID, engine::Transform* parentTrans) {
    engine::SceneObject* gobj = engine::scene::createObject("panModel" + std::to_string(charID),
                                                            parentTrans ? &parentTrans->object() : nullptr);
    gobj->setLayer(Com_StageEvtChar_cpp::kUILayer);
    gobj->transform().setLocalPosition({});
    gobj->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    gobj->addComponent<engine::SortingGroup>()->sortingOrder = 0;
    mGobj = gobj;
    MMS* mms = MMS::Inst();
    if (!mms || charID == 0) co_return;
    mms->PreLoadAsync(static_cast<std::uint16_t>(charID), static_cast<std::uint16_t>(wpID));
    co_yield mms->WaitPreLoadAsync();
    // The object may have been destroyed during the wait; a model must not be built under it then.
    if (!mGobj) co_return;
    TModelInfo info(static_cast<std::uint16_t>(charID), wpID, mGobj.get(), nullptr, nullptr);
    ModelAnimController* ctrl = mms->InitNewInGameModel(info);
    if (!ctrl) {
        engine::logf(engine::LogLevel::Warning, Com_StageEvtChar_cpp::kSender, "no model for character {}", charID);
        co_return;
    }
    mCharCtrl = ctrl;
    ctrl->Play(ESkillAnimation::Idle);
    // Visible or FadeVisible may have been called while there was no controller. They kept the
    // wish in mVisible, and it is applied here.
    ctrl->Alpha(mVisible ? 1.0f : 0.0f);
}

void Com_StageEvtChar::UnloadAndDestroy() {
    if (mGobj) engine::scene::destroy(mGobj.get());
    mGobj = nullptr;
    mCharCtrl = nullptr;
}

ModelAnimController* Com_StageEvtChar::CharCtrl() const { return mCharCtrl.get(); }
// Lets the figure drive a controller made elsewhere. mGobj is left as it is, so UnloadAndDestroy
// does not destroy the attached model through it.
void Com_StageEvtChar::AttachModel(ModelAnimController* ctrl) { mCharCtrl = ctrl; }

// Places the figure at once, without a walk. Without a controller nothing changes, not even the
// stored cell.
void Com_StageEvtChar::SetPos(std::int32_t posX, std::int32_t posY, std::uint8_t dirKind) {
    ModelAnimController* ctrl = mCharCtrl.get();
    if (!ctrl) return;
    if (GStageAdvMgr* mgr = Com_StageEvtChar_cpp::Mgr())
        ctrl->PositionLocal(mgr->GetLocalPosFromXY(posX, posY, 0, -18));
    // Direction 0 is a turn of 180 degrees, any other value 0 degrees; DirKind reads it back the
    // same way.
    ctrl->Rotation({0.0f, dirKind == 0 ? 180.0f : 0.0f, 0.0f});
    mNowPos.SetPos(posX, posY);
    // The former cells are all set to the new one, so GoLastPos has nowhere to go back to until
    // the next walk.
    mLastNowPos = mNowPos;
    mLastPos = mNowPos;
    mTargetPos = mNowPos;
    // Range 0 stands for the walk length. mNowPos has to be set before this, because the dash rule
    // in ChkPathRange compares with it.
    AviableRangeFind(posX, posY, 0, false, false);
    SetDepth(0);
}

// Jumps back to the cell before the last walk's end. SetPos then makes that cell the last one too,
// so a second call does nothing.
void Com_StageEvtChar::GoLastPos() {
    if (!IsSamePos(mLastPos.pX, mLastPos.pY)) SetPos(mLastPos.pX, mLastPos.pY, DirKind());
}

void Com_StageEvtChar::GoTransmissionPos() {
    if (!IsSamePos(mTransmissionPos.pX, mTransmissionPos.pY))
        SetPos(mTransmissionPos.pX, mTransmissionPos.pY, DirKind());
}

// A target in a smaller column gives 0 degrees; one in the same or a larger column gives 180.
void Com_StageEvtChar::DirTo(std::int32_t posX) {
    if (ModelAnimController* ctrl = mCharCtrl.get()) ctrl->Rotation({0.0f, posX < mNowPos.pX ? 0.0f : 180.0f, 0.0f});
}

std::uint8_t Com_StageEvtChar::DirKind() const {
    const ModelAnimController* ctrl = mCharCtrl.get();
    if (!ctrl) return 0;
    // The angle is a float, so one degree of tolerance is allowed around 180.
    return std::fabs(ctrl->Rotation().y - 180.0f) <= 1.0f ? 0 : 1;
}

bool Com_StageEvtChar::IsOnMove() const {
    const ModelAnimController* ctrl = mCharCtrl.get();
    return ctrl && ctrl->IsOnMove();
}

// Without a model, or during another walk, the request is dropped and callBack is not run. A walk
// to the current cell runs it at once.
void Com_StageEvtChar::WalkTo(std::int32_t posX, std::int32_t posY, CallBack callBack) {
    ModelAnimController* ctrl = mCharCtrl.get();
    if (!ctrl || ctrl->IsOnMove()) return;
    if (IsSamePos(posX, posY)) {
        if (callBack) callBack();
        return;
    }
    mIsMoved = true;
    PlayWalkSound(false);
    mWalkEndCallBack = std::move(callBack);
    // The path and the last cell must be worked out before mNowPos changes: PathCells stops at
    // mNowPos and GetLastPos falls back on it. Walking from (1,1) over a walkable (2,1) to (3,1)
    // leaves mLastPos at (2,1) and mLastNowPos at (1,1).
    std::vector<engine::Vec3> points = GetWalkPath(posX, posY);
    GetLastPos(posX, posY, mLastPos.pX, mLastPos.pY);
    mLastNowPos = mNowPos;
    // Already the target while the model is still on its way, so mNowPos is the logical cell and
    // not the place seen.
    mNowPos.SetPos(posX, posY);
    ctrl->WalkTo(
        kWalkLegSecs, [this](const engine::Vec3& end) { OnWalkEnd(end); }, std::move(points));
}

// Walks one straight leg between two given cells without a search, and leaves mNowPos and the last
// cells alone. Unlike the other WalkTo, it runs callBack at once when it cannot walk, so a caller
// waiting for it goes on.
void Com_StageEvtChar::WalkTo(std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY,
                              CallBack callBack) {
    ModelAnimController* ctrl = mCharCtrl.get();
    GStageAdvMgr* mgr = Com_StageEvtChar_cpp::Mgr();
    if (!ctrl || !mgr) {
        if (callBack) callBack();
        return;
    }
    PlayWalkSound(false);
    mWalkEndCallBack = std::move(callBack);
    ctrl->PositionLocal(mgr->GetLocalPosFromXY(fromX, fromY, 0, -18));
    ctrl->Rotation({0.0f, fromX >= toX ? 0.0f : 180.0f, 0.0f});
    SetDepth(0);
    ctrl->WalkTo(kEntryLegSecs, [this](const engine::Vec3& end) { OnWalkEnd(end); },
                 {mgr->GetLocalPosFromXY(toX, toY, 0, -18)});
}

void Com_StageEvtChar::OnWalkEnd(const engine::Vec3&) {
    // Taken out of the member before it runs, so that a callback which stores a new end callback
    // does not have it cleared afterwards.
    CallBack done = std::move(mWalkEndCallBack);
    mWalkEndCallBack = nullptr;
    if (done) done();
    PlayWalkSound(true);
    SetDepth(0);
    PlayIdleAni();
}

// The walking sound is one looping box kept in a static of GStageAdvMgr and shared by the figures.
// It is made at the first walk, then paused and resumed. If it could not be made, nothing is
// stored and the next walk tries again.
void Com_StageEvtChar::PlayWalkSound(bool isPause) {
    SoundBox* box = GStageAdvMgr::mMoveSound.get();
    if (isPause) {
        if (box) box->Pause();
        return;
    }
    if (box) {
        box->Resume();
        return;
    }
    AudioSys* audio = AudioSys::Inst();
    box = audio ? audio->PlaySound(kWalkSound) : nullptr;
    if (!box) return;
    box->Loop(true);
    GStageAdvMgr::mMoveSound = box;
}

void Com_StageEvtChar::PlayIdleAni() {
    if (ModelAnimController* ctrl = mCharCtrl.get()) ctrl->Play(mNowIdleAni);
}

std::int32_t Com_StageEvtChar::GetDepth() const {
    const ModelAnimController* ctrl = mCharCtrl.get();
    if (!ctrl) return 4;
    // The depth grows by one for each full 100 units between the model and height 396, with the
    // rest cut off: y = 396 gives 4, y = 146 is 250 away and gives 6.
    return static_cast<std::int32_t>(std::fabs(ctrl->PositionLocal().y - 396.0f) / 100.0f) + 4;
}

void Com_StageEvtChar::SetDepth(std::int32_t offSet) {
    if (ModelAnimController* ctrl = mCharCtrl.get()) ctrl->Depth(offSet + GetDepth());
}

void Com_StageEvtChar::SetModelAlpha(float alpha) {
    if (ModelAnimController* ctrl = mCharCtrl.get()) ctrl->Alpha(alpha);
}

// Hiding sets the alpha to 0; the object itself is not switched off here.
void Com_StageEvtChar::Visible(bool isVisible) {
    mVisible = isVisible;
    SetModelAlpha(isVisible ? 1.0f : 0.0f);
    if (isVisible) mIsNeedResort = true;
}

void Com_StageEvtChar::FadeVisible(bool isVisible, TweenCallBack callBack) {
    if (isVisible == mVisible) {
        if (callBack) callBack();
        return;
    }
    // Changed before the fade begins, so mVisible tells the state aimed at. Asking for the same
    // state during the fade runs callBack at once, without waiting for its end.
    mVisible = isVisible;
    if (isVisible) mIsNeedResort = true;
    ModelAnimController* ctrl = mCharCtrl.get();
    if (!ctrl) {
        if (callBack) callBack();
        return;
    }
    // The tween's functions hold a reference to the controller and not the figure, and test it at
    // each use, since the model can be destroyed during the fade.
    engine::Ref<ModelAnimController> target(ctrl);
    engine::tween::to([target] { return target ? target->Alpha() : 0.0f; },
                      [target](float a) {
                          if (target) target->Alpha(a);
                      },
                      isVisible ? 1.0f : 0.0f, kFadeSecs)
        .ease(engine::tween::Ease::Linear)
        .target(engine::Ref<engine::Component>(ctrl))
        .onComplete(std::move(callBack));
}

void Com_StageEvtChar::Dead() {
    if (ModelAnimController* ctrl = mCharCtrl.get()) ctrl->Play(ESkillAnimation::Down);
    // The end holds the model's object only, so the figure itself may be gone by then.
    const engine::Ref<engine::SceneObject> gobj = mGobj;
    // If the figure is already hidden, or has no controller, FadeVisible calls back at once and
    // the object is destroyed without a fade.
    FadeVisible(false, [gobj] {
        if (gobj) engine::scene::destroy(gobj.get());
    });
}

void Com_StageEvtChar::Clear() {
    Com_StageEvtComp::Clear();
    mCharCtrl = nullptr;
    mSearch.Clear();
}

void Com_StageEvtChar::Update() {
    // The depth comes from the model's height, which changes during a walk; at rest the value from
    // SetPos or OnWalkEnd holds.
    if (IsOnMove()) SetDepth(0);
}

// ---- the range search and paths ----

bool Com_StageEvtChar::ChkPathRange(std::int32_t posX, std::int32_t posY, bool allPass) const {
    // Decides for the search whether a cell can be entered. A cell off the map is refused even
    // with allPass.
    const GStageAdvMgr* mgr = Com_StageEvtChar_cpp::Mgr();
    if (!mgr || !mgr->ChkMapPos(posX, posY)) return false;
    if (allPass) return true;
    // For the player both conditions must hold to close a cell; one alone leaves it open.
    if (mCharType == 0) return !(mgr->ChkIsObs(posX, posY) && mgr->ChkWalkedPos(posX, posY));
    // Flyers cross everything on the map, dashers keep to their own row and column, and normal
    // walkers need a walkable cell without an obstacle. The remaining types ignore obstacles.
    switch (mNpcType) {
        case EStageNpcType::Fly: return true;
        case EStageNpcType::Dash: return posX == mNowPos.pX || posY == mNowPos.pY;
        case EStageNpcType::Normal: return mgr->ChkNpcCanWalk(posX, posY) && !mgr->ChkIsObs(posX, posY);
        default: return mgr->ChkNpcCanWalk(posX, posY);
    }
}

// Replaces the result in mSearch that the path methods read. A range of 0 means the walk length.
// The goals are cell numbers of the current board, so they must be made with the same board size
// as is used here.
void Com_StageEvtChar::AviableRangeFind(std::int32_t sPosX, std::int32_t sPosY, std::int32_t aRange, bool includeDis,
                                        bool allPass, std::span<const std::int32_t> goals) {
    const GStageAdvMgr* mgr = Com_StageEvtChar_cpp::Mgr();
    const std::int32_t w = mgr ? mgr->MapWidthForSearch() : 0;
    const std::int32_t h = mgr ? mgr->MapHeightForSearch() : 0;
    if (mSearch.Width() != w || mSearch.Height() != h) mSearch.Reset(w, h);
    mSearchHasDis = includeDis;
    const std::int32_t range = aRange == 0 ? GetWalkLength() : aRange;
    // Lives to the end of the method and so spans the whole run below.
    const GStageAdvMgr::NpcCellMarks marks(mgr);
    mSearch.Run(
        sPosX, sPosY, range, [this, allPass](std::int32_t x, std::int32_t y) { return ChkPathRange(x, y, allPass); },
        goals);
}

std::u16string Com_StageEvtChar::KeyOf(std::int32_t cell) const {
    return GFunction::GetKeyStr(mSearch.XOf(cell), mSearch.YOf(cell), 0);
}

std::vector<std::u16string> Com_StageEvtChar::GetPathRange(std::int32_t aRange, bool allPass) {
    // This overwrites the earlier search, so a path asked for afterwards follows this range and
    // this allPass.
    AviableRangeFind(mNowPos.pX, mNowPos.pY, aRange, false, allPass);
    std::vector<std::u16string> keys;
    keys.reserve(mSearch.Result().size());
    for (const MapPathSearch::Entry& e : mSearch.Result()) keys.push_back(KeyOf(e.cell));
    return keys;
}

std::vector<std::pair<std::u16string, std::u16string>> Com_StageEvtChar::SearchListDic() const {
    std::vector<std::pair<std::u16string, std::u16string>> out;
    // Pairs each cell's key with its parent's key. The third part of the parent's key is the
    // distance of the cell itself, not of the parent, and 0 if the search was run without
    // includeDis.
    for (const MapPathSearch::Entry& e : mSearch.Result())
        out.emplace_back(KeyOf(e.cell), GFunction::GetKeyStr(mSearch.XOf(e.parent), mSearch.YOf(e.parent),
                                                             mSearchHasDis ? e.dist : 0));
    return out;
}

// Fills out with the cells from the first step to the target, without the figure's own cell. It
// stays empty if the search did not reach the target. At most n parents are followed, so up to n +
// 1 cells are gathered before the cut.
void Com_StageEvtChar::PathCells(std::int32_t tarPosX, std::int32_t tarPosY, std::int32_t n,
                                 std::vector<std::int32_t>& out) const {
    out.clear();
    const MapPathSearch::Entry* e = mSearch.Find(tarPosX, tarPosY);
    if (!e) return;
    // Off the board, -1 stands in for the figure's cell.
    const std::int32_t now = mSearch.OnBoard(mNowPos.pX, mNowPos.pY) ? mSearch.CellOf(mNowPos.pX, mNowPos.pY) : -1;
    // Walked back from the target, then turned: putting each step at the front moved the whole path every step.
    out.push_back(e->cell);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t parent = e->parent;
        if (parent == now) break;
        out.push_back(parent);
        e = mSearch.FindCell(parent);
        // The search's own start has no parent: the path cannot go further back.
        if (!e) break;
    }
    std::reverse(out.begin(), out.end());
    // Cuts the far end, so a distant target gives this turn's part of the way. In a row, from
    // column 1 to column 5 with n = 10 and a walk length of 2, the cells 2, 3, 4, 5 become 2, 3. A
    // negative length is raised to 0 first, as the cast would make it huge.
    const auto keep = static_cast<std::size_t>(std::max(GetWalkLength(), 0));
    if (out.size() > keep) out.resize(keep);
}

Com_StageEvtChar::Path Com_StageEvtChar::GetPath(std::int32_t tarPosX, std::int32_t tarPosY,
                                                 std::int32_t tarLen) const {
    // The cells go through a list the figure keeps, so that a path costs only its own list of keys.
    PathCells(tarPosX, tarPosY, tarLen != 0 ? tarLen : GetWalkLength(), mPathCells);
    Path path;
    path.reserve(mPathCells.size());
    for (std::int32_t c : mPathCells) path.push_back(KeyOf(c));
    return path;
}

// Takes cells off the end until one is found where an NPC can stand. Blocked cells further in
// remain, because these movers pass over them. Without the manager the whole path goes.
Com_StageEvtChar::Path Com_StageEvtChar::ChkDashPath(Path pathStr) const {
    const GStageAdvMgr* mgr = Com_StageEvtChar_cpp::Mgr();
    while (!pathStr.empty()) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (GFunction::GetPosFromStr(pathStr.back(), x, y) && mgr && mgr->ChkNpcCanWalk(x, y)) break;
        pathStr.pop_back();
    }
    return pathStr;
}

Com_StageEvtChar::Path Com_StageEvtChar::GetDashPath(std::int32_t tarPosX, std::int32_t tarPosY, std::int32_t tarLen,
                                                     bool isRealWalk) const {
    // Tries the target first, then the target's column in the own row, then the target's row in
    // the own column. Each later try is made when the one before left no cell to stop on.
    Path path = ChkDashPath(GetPath(tarPosX, tarPosY, tarLen));
    if (path.empty()) path = ChkDashPath(GetPath(tarPosX, mNowPos.pY, tarLen));
    if (path.empty()) path = ChkDashPath(GetPath(mNowPos.pX, tarPosY, tarLen));
    const auto keep = static_cast<std::size_t>(std::max(GetWalkLength(), 0));
    if (path.size() > keep) path.resize(keep);
    // One point is enough for a flyer or a real walk: the model goes straight to the end cell and
    // not from cell to cell.
    if ((mNpcType == EStageNpcType::Fly || isRealWalk) && !path.empty()) return {path.back()};
    return path;
}

std::vector<engine::Vec3> Com_StageEvtChar::GetWalkPath(std::int32_t tarPosX, std::int32_t tarPosY) const {
    const bool straight = mNpcType == EStageNpcType::Fly || mNpcType == EStageNpcType::Dash;
    const Path path = straight ? GetDashPath(tarPosX, tarPosY, 0, true) : GetPath(tarPosX, tarPosY, 0);
    std::vector<engine::Vec3> points;
    const GStageAdvMgr* mgr = Com_StageEvtChar_cpp::Mgr();
    for (const std::u16string& key : path) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        // The offsets are those of SetPos, so a walk ends exactly where SetPos would place the
        // figure.
        if (mgr && GFunction::GetPosFromStr(key, x, y)) points.push_back(mgr->GetLocalPosFromXY(x, y, 0, -18));
    }
    return points;
}

Com_StageEvtChar::Path Com_StageEvtChar::FindAutoMovePath(std::int32_t tarPosX, std::int32_t tarPosY,
                                                          std::int32_t mapRange) {
    // Only the paths to the target are read (and, for the straight movers, to the two cells in line with it), so
    // an NPC's search ends once it has reached them instead of covering the board. The player's search is kept
    // whole: its result is also the range the next tap is checked against.
    const bool straight = mNpcType == EStageNpcType::Fly || mNpcType == EStageNpcType::Dash;
    // Room for the target and the two cells in line with it; addGoal leaves out those off the
    // board.
    std::int32_t goals[3];
    std::size_t goalCount = 0;
    const auto addGoal = [&](std::int32_t x, std::int32_t y) {
        if (mSearch.OnBoard(x, y)) goals[goalCount++] = mSearch.CellOf(x, y);
    };
    const GStageAdvMgr* mgr = Com_StageEvtChar_cpp::Mgr();
    const std::int32_t w = mgr ? mgr->MapWidthForSearch() : 0;
    const std::int32_t h = mgr ? mgr->MapHeightForSearch() : 0;
    // The board must have its size before the goals are made, since their cell numbers depend on
    // it. AviableRangeFind would set it too late for that.
    if (mSearch.Width() != w || mSearch.Height() != h) mSearch.Reset(w, h);
    if (mCharType != 0) addGoal(tarPosX, tarPosY);
    if (mCharType != 0 && straight) {
        addGoal(tarPosX, mNowPos.pY);
        addGoal(mNowPos.pX, tarPosY);
    }
    // mapRange bounds the search and the way back through the parents, while the path returned is
    // still cut to the walk length. The figure can thus head for a target several turns away.
    AviableRangeFind(mNowPos.pX, mNowPos.pY, mapRange, false, false, std::span<const std::int32_t>(goals, goalCount));
    if (straight) return GetDashPath(tarPosX, tarPosY, mapRange, false);
    return GetPath(tarPosX, tarPosY, mapRange);
}

// Picks a random landing cell at least minRange and at most maxRange away and returns its key; the
// figure is not moved. A maxRange of 0 means the walk length.
std::u16string Com_StageEvtChar::GetRndTransPos(std::int32_t minRange, std::int32_t maxRange) {
    AviableRangeFind(mNowPos.pX, mNowPos.pY, maxRange, true, false);
    const GStageAdvMgr* mgr = Com_StageEvtChar_cpp::Mgr();
    std::vector<std::int32_t> candidates;
    for (const MapPathSearch::Entry& e : mSearch.Result()) {
        const std::int32_t x = mSearch.XOf(e.cell);
        const std::int32_t y = mSearch.YOf(e.cell);
        // Checked again here because some movement types may cross cells they must not land on.
        if (mgr && mgr->ChkNpcCanWalk(x, y) && !mgr->ChkIsObs(x, y) && e.dist >= minRange) candidates.push_back(e.cell);
    }
    // With no cell to choose from, the figure's own cell is the answer, so the caller always gets
    // a key.
    if (candidates.empty()) return GFunction::GetKeyStr(mNowPos.pX, mNowPos.pY, 0);
    const int pick = GData::mRandomSeed.next(0, static_cast<int>(candidates.size()));
    return KeyOf(candidates[static_cast<std::size_t>(pick)]);
}

// Finds the cell from which the search entered the target. It reads the last search, so it must be
// called before another one replaces it.
void Com_StageEvtChar::GetLastPos(std::int32_t tarPosX, std::int32_t tarPosY, std::int32_t& posX,
                                  std::int32_t& posY) const {
    posX = -1;
    posY = -1;
    const GStageAdvMgr* mgr = Com_StageEvtChar_cpp::Mgr();
    if (const MapPathSearch::Entry* e = mSearch.Find(tarPosX, tarPosY)) {
        const std::int32_t px = mSearch.XOf(e->parent);
        const std::int32_t py = mSearch.YOf(e->parent);
        if (mgr && mgr->ChkNpcCanWalk(px, py)) {
            posX = px;
            posY = py;
        }
    }
    // Still -1 if the target was not reached, the manager is gone or the cell before it is not
    // walkable; the current cell serves then.
    if (posX < 0 || posY < 0) {
        posX = mNowPos.pX;
        posY = mNowPos.pY;
    }
}
