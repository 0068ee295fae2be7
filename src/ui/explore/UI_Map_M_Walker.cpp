// The area map's walker and camera: the leader's model on the current point, the timed walks between points, the
// spring moves that keep the walker in sight, and the pinch zoom between 0.7 and 1.2.

#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpringPanel.h"
#include "present/AudioSys.h"
#include "present/ModelAnimController.h"
#include "present/TweenUtil.h"
#include "res/MMS.h"
#include "res/TModelInfo.h"
#include "rules/GFunction.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/kit/RenderQueueModifier.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace UI_Map_M_Walker_cpp {

constexpr float SPRING_STRENGTH = 3.0f;
// Map units covered per unit of walking time, see SpendTime.
constexpr float TIME_SPEND_BASE = 300.0f;
constexpr std::int32_t SE_NEWQUEST = 22;

// The leader of the team in use: its card's index in the bag, or -1.
std::int32_t LeaderIndex() {
    // Both the team number and the leader's place in the team are checked before they are used as
    // indexes. Callers test for a result of at least 0 before looking up the card.
    const std::uint8_t teamIdx = GData::mRoleData.BattleTeamUse;
    if (teamIdx >= GData::BattleTeam.size()) return -1;
    const TBattleTeam& team = GData::BattleTeam[teamIdx];
    if (team.leaderIdx >= team.charIdx.size()) return -1;
    return team.charIdx[team.leaderIdx];
}

// The point to centre the view on for `pos` (content space), moved in so that the view stays inside the content.
engine::Vec3 MoveTarget(const engine::Panel& panel, engine::Vec2 pos) {
    const engine::Vec4 clip = panel.clipRegion();
    const engine::Bounds b = panel.bounds();
    // Panel space is the content's: scrolling moves the panel and its clip offset together.
    const float minX = b.min().x, maxX = b.max().x;
    const float minY = b.min().y, maxY = b.max().y;
    const float halfW = clip.z * 0.5f, halfH = clip.w * 0.5f;
    engine::Vec2 c = pos;
    // Clamped only while the content is larger than the view, because std::clamp is undefined when
    // its lower bound exceeds the upper one. With content from -1000 to 1000 and a view 800 wide,
    // x 900 becomes 600. On an axis where the content is smaller, the wanted centre stays as it
    // is.
    if (maxX - minX > clip.z) c.x = std::clamp(c.x, minX + halfW, maxX - halfW);
    if (maxY - minY > clip.w) c.y = std::clamp(c.y, minY + halfH, maxY - halfH);
    return {c.x, c.y, 0.0f};
}

}  // namespace UI_Map_M_Walker_cpp

void UI_Map_M::update() { PinchStep(); }

// Zooms only with exactly two fingers that both moved in this frame. Novices and an open level B
// page switch it off.
void UI_Map_M::PinchStep() {
    if (GData::mIsNovice || !UI_MainBottom::IsExist()) return;
    if (UI_MainBottom::Inst()->isLvBPageOpenned()) return;
    const engine::Input& in = engine::input();
    if (in.touchCount() != 2) return;
    const engine::Touch& a = in.touches()[0];
    const engine::Touch& b = in.touches()[1];
    if (a.phase == engine::TouchPhase::Moved && b.phase == engine::TouchPhase::Moved) {
        // The flag makes OnClick_MapBoxTouch ignore taps, and the disabled scroll view keeps the
        // pinch from dragging the map. Both last until one of the two fingers ends or is
        // cancelled.
        mView.mIsTouchMove = true;
        if (mView.mSrcollView) mView.mSrcollView->setEnabled(false);
        engine::Vec2 wa = a.position, wb = b.position;
        // Distances are taken in world space because their change is added straight to the zoom
        // factor: fingers going from 1.5 to 1.6 apart raise it by 0.1. Without a camera the screen
        // positions are used as they are.
        if (engine::Camera* cam = mView.mMainCamera.get()) {
            const engine::Vec3 pa = cam->screenToWorldPoint({a.position.x, a.position.y, 0.0f});
            const engine::Vec3 pb = cam->screenToWorldPoint({b.position.x, b.position.y, 0.0f});
            wa = {pa.x, pa.y};
            wb = {pb.x, pb.y};
        }
        const float d = std::hypot(wa.x - wb.x, wa.y - wb.y);
        const float d0 =
            std::hypot(mView.mOldTouchPosA.x - mView.mOldTouchPosB.x, mView.mOldTouchPosA.y - mView.mOldTouchPosB.y);
        // The first moving frame only records: the old positions are still (0, 0).
        if (d > 0.0f && d0 > 0.0f) UpdateMapSize(d - d0);
        mView.mOldTouchPosA = wa;
        mView.mOldTouchPosB = wb;
    }
    const auto ended = [](const engine::Touch& t) {
        return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Cancelled;
    };
    if (ended(a) || ended(b)) {
        if (mView.mIsTouchMove)
            engine::logf(engine::LogLevel::Info, "UI_Map_M", "pinched to zoom {:.2f}", mView.mUpdateScale);
        // Back to zero, so that the next pinch records its first frame again instead of measuring
        // against the end of this one.
        mView.mOldTouchPosA = {0.0f, 0.0f};
        mView.mOldTouchPosB = {0.0f, 0.0f};
        if (mView.mSrcollView) mView.mSrcollView->setEnabled(true);
        mView.mIsTouchMove = false;
    }
}

// Does nothing while the map is locked, a walk is under way or a reply is pending. A walk has its
// target fixed at the zoom it started with, so the scale must not change under it.
void UI_Map_M::UpdateMapSize(float updateSize) {
    if (mBattleReturnLock || mLock || mWalker.mIsWalking || GFunction::IsWaitServer()) return;
    // Zooming out stops as soon as the content no longer exceeds the view on one axis, even above
    // the lower limit.
    if (updateSize < 0.0f && ChkScrollViewBounds()) return;
    mView.mUpdateScale += updateSize;
    // Only the limit in the direction of the change is applied: 1.15 plus 0.1 ends at 1.2.
    if (updateSize > 0.0f && mView.mUpdateScale >= MAP_SIZE_MAX) mView.mUpdateScale = MAP_SIZE_MAX;
    if (updateSize <= 0.0f && mView.mUpdateScale <= MAP_SIZE_MIN) mView.mUpdateScale = MAP_SIZE_MIN;
    mSaveUpdateScale = mView.mUpdateScale;
    // The layers have to be scaled before UpdateMapPanel measures them again.
    SetMapSize(mView.mUpdateScale);
    UpdateMapPanel();
}

// True if the content fits the view on at least one axis. Without a panel or scroll view there is
// nothing to measure, and the answer is false, which lets the zoom go on.
bool UI_Map_M::ChkScrollViewBounds() const {
    const engine::Panel* panel = mView.mCurPanel.get();
    const engine::ScrollView* view = mView.mSrcollView.get();
    if (!panel || !view) return false;
    const engine::Bounds b = view->bounds();
    const engine::Vec4 clip = panel->clipRegion();
    return b.size().x <= clip.z || b.size().y <= clip.w;
}

// Applies zoom s to everything on the map. Positions are always worked out from the unscaled
// places kept beside them, never from the current ones, so repeated pinches do not drift. Whoever
// moves the walker to a point must therefore update mCharPos too.
void UI_Map_M::SetMapSize(float s) {
    // A negative x scale means the walker faces right. It is read before the new scale replaces
    // it, and the sign is put back below.
    const bool facingRight = mWalker.mCharObj && mWalker.mCharObj->transform().localScale().x < 0.0f;
    const engine::Vec3 scale{s, s, s};
    for (engine::SceneObject* layer : {mView.mMapBg.get(), mHints.mHint.get(), mHints.mStoryHint.get(),
                                       mPoints.mMapPointParent.get(), mPoints.mMapRoadParent.get()})
        if (layer) layer->transform().setLocalScale(scale);
    if (engine::SceneObject* c = mWalker.mCharObj.get()) {
        c->transform().setLocalScale({facingRight ? -s : s, s, s});
        c->transform().setLocalPosition({mWalker.mCharPos.x * s, mWalker.mCharPos.y * s, 0.0f});
    }
    if (mHints.mStoryHint)
        mHints.mStoryHint->transform().setLocalPosition({mHints.mStoryHintPos.x * s, mHints.mStoryHintPos.y * s, 0.0f});
    if (ChkIsFrontierMap() && mFrontier.mFrontierHint) {
        mFrontier.mFrontierHint->transform().setLocalScale(scale);
        mFrontier.mFrontierHint->transform().setLocalPosition(
            {mFrontier.mFroniterHintPos.x * s, mFrontier.mFroniterHintPos.y * s, 0.0f});
    }
    // PivotPos has to follow the zoom because walks and taps use it as a target. The saved place
    // (200, -40) becomes (240, -48) at 1.2.
    for (std::size_t i = 0; i < mPoints.mMapPointList.size() && i < mPoints.mPointPosList.size(); ++i)
        mPoints.mMapPointList[i].PivotPos = {mPoints.mPointPosList[i].x * s, mPoints.mPointPosList[i].y * s};
    SetStoryHintArrow();
}

void UI_Map_M::UpdateMapPanel() {
    if (engine::ScrollView* view = mView.mSrcollView.get()) {
        // The cached bounds go first, since the calls after it would otherwise work with the size
        // before the zoom.
        view->invalidateBounds();
        view->updateScrollbars(true);
        view->updatePosition();
        view->restrictWithinBounds(true);
    }
    // A spring still running heads for a target computed at the old zoom and would pull the view
    // away.
    CencelSpringPanel();
}

void UI_Map_M::CencelSpringPanel() {
    if (engine::SceneObject* content = CurMapObj()) engine::SpringPanel::cancel(*content);
}

// Centres the view on the walker's current position. Without a walker neither callback is called.
void UI_Map_M::SpringCurrentPanel(std::function<void()> onFinishEvt, std::function<void()> onUpdate) {
    if (!mWalker.mCharObj) return;
    const engine::Vec3 p = mWalker.mCharObj->transform().localPosition();
    SpringCurrentPanel(p, std::move(onFinishEvt), std::move(onUpdate));
}

// Moves the view so that targetPos is centred as far as the content's edges allow. If the panel,
// the walker or the content is missing, it returns without calling the callbacks.
void UI_Map_M::SpringCurrentPanel(const engine::Vec3& targetPos, std::function<void()> onFinishEvt,
                                  std::function<void()> onUpdate) {
    engine::Panel* panel = mView.mCurPanel.get();
    engine::SceneObject* content = CurMapObj();
    if (!panel || !mWalker.mCharObj || !content) return;
    const engine::Vec3 target = UI_Map_M_Walker_cpp::MoveTarget(*panel, {targetPos.x, targetPos.y});
    // The content moves against the target: to bring (300, -50) to the centre, it goes to (-300,
    // 50).
    engine::SpringPanel::begin(*content, {-target.x, -target.y, 0.0f}, UI_Map_M_Walker_cpp::SPRING_STRENGTH,
                               std::move(onFinishEvt), std::move(onUpdate));
}

// Adds the horizontal and vertical distance instead of taking the straight line. From (0, 0) to
// (150, -150) is 300 / 300 = 1, so a diagonal walk takes longer than a level one of the same
// length.
float UI_Map_M::SpendTime(const engine::Vec3& pFrom, const engine::Vec3& pTo) {
    return (std::fabs(pTo.x - pFrom.x) + std::fabs(pTo.y - pFrom.y)) / UI_Map_M_Walker_cpp::TIME_SPEND_BASE;
}

// Does nothing until PlayIdle has stored the model's controller.
void UI_Map_M::PlayAnim(std::int32_t kind) {
    if (ModelAnimController* ctrl = mWalker.mModelController.get()) ctrl->Play(static_cast<ESkillAnimation>(kind));
}

// Turns the walker by the sign of its x scale: negative faces right, positive left. The size is
// the current zoom, so at 0.7 a target to the right gives -0.7. With the target straight above or
// below, the walker keeps its direction.
void UI_Map_M::Face(float targetX) {
    if (!mWalker.mCharObj) return;
    const float x = mWalker.mCharObj->transform().localPosition().x;
    engine::Vec3 scale = mWalker.mCharObj->transform().localScale();
    if (targetX > x) scale.x = -mView.mUpdateScale;
    if (targetX < x) scale.x = mView.mUpdateScale;
    mWalker.mCharObj->transform().setLocalScale(scale);
}

// Starts the animation, the spring of the view and the timed move together, and calls done on
// arrival. It sets mIsWalking but does not clear it: that is up to the caller's callback, and
// while it is set, taps and zoom are refused.
void UI_Map_M::WalkTo(engine::Vec2 target, std::function<void()> done) {
    if (!mWalker.mCharObj) {
        // With no walker to move, done runs at once, so the steps that follow the walk still
        // happen.
        if (done) done();
        return;
    }
    PlayAnim(static_cast<std::int32_t>(ESkillAnimation::Walk));
    if (engine::Panel* panel = mView.mCurPanel.get())
        if (engine::SceneObject* content = CurMapObj()) {
            const engine::Vec3 t = UI_Map_M_Walker_cpp::MoveTarget(*panel, target);
            engine::SpringPanel::begin(*content, {-t.x, -t.y, 0.0f}, UI_Map_M_Walker_cpp::SPRING_STRENGTH, nullptr,
                                       nullptr);
        }
    mWalker.mIsWalking = true;
    const engine::Vec3 from = mWalker.mCharObj->transform().localPosition();
    const engine::Vec3 to{target.x, target.y, 0.0f};
    mWalker.mWalkTween = TweenUtil::LocalMove(mWalker.mCharObj->transform(), to, SpendTime(from, to), std::move(done));
}

// Finds the point by exact equality of PivotPos; a position that matches no point does nothing. A
// city is reached at once and leads to ChkStage, while a road point is walked to and asked for on
// arrival.
void UI_Map_M::CharacterMove1(engine::Vec2 tPos) {
    std::size_t i = 0;
    while (i < mPoints.mMapPointList.size() && !(mPoints.mMapPointList[i].PivotPos == tPos)) ++i;
    if (i >= mPoints.mMapPointList.size()) return;
    Face(tPos.x);
    const TMapPoint& point = mPoints.mMapPointList[i];
    const std::uint16_t id = point.PointId;
    if (point.pType != EPointType::RoadPoint) {
        if (mWalker.mCharObj) mWalker.mCharObj->transform().setLocalPosition({tPos.x, tPos.y, 0.0f});
        // The unscaled place, which SetMapSize multiplies by the zoom. Saving tPos here would
        // apply the zoom twice.
        if (i < mPoints.mPointPosList.size()) mWalker.mCharPos = mPoints.mPointPosList[i];
        PlayAnim(static_cast<std::int32_t>(ESkillAnimation::Idle));
        SetNowPoint(id);
        engine::Ref<UI_Map_M> self(this);
        // The arrow to the story hint is set again while the view moves, through the update
        // callback. Nothing waits for the end of the spring.
        SpringCurrentPanel(nullptr, [self] {
            if (UI_Map_M* s = self.get()) s->SetStoryHintArrow();
        });
        ChkStage(id, false);
        return;
    }
    engine::Ref<UI_Map_M> self(this);
    // Captures the index and the id by value and not the point itself, because the list may be
    // rebuilt during the walk.
    WalkTo(tPos, [self, i, id] {
        UI_Map_M* s = self.get();
        if (!s) return;
        s->PlayAnim(static_cast<std::int32_t>(ESkillAnimation::Idle));
        // Cleared before the request goes out, so taps are not refused for a walk that has already
        // ended.
        s->mWalker.mIsWalking = false;
        if (i < s->mPoints.mPointPosList.size()) s->mWalker.mCharPos = s->mPoints.mPointPosList[i];
        s->SetNowPoint(id);
        s->SendServer(id, 0, false);
    });
}

// Walks from the point just opened to the city it leads to, then plays the opening effect there.
void UI_Map_M::AutoMove() {
    // Comes first, so the mask set for the reward also disappears when there is nowhere to walk.
    if (mMask) mMask->setActive(false);
    const TMapData* map = CurMapData();
    if (!map) return;
    const std::int32_t now = map->NowPointId;
    std::size_t target = mPoints.mMapPointList.size();
    for (std::size_t i = 0; i < mPoints.mMapPointList.size(); ++i) {
        const auto it = mPoints.mGetOpenRequireId.find(mPoints.mMapPointList[i].PointId);
        // The city wanted is the one whose condition parameter is the current point. If several
        // qualify, the last in the list is taken.
        if (it != mPoints.mGetOpenRequireId.end() && it->second == now) target = i;
    }
    if (target >= mPoints.mMapPointList.size()) return;
    const TMapPoint& point = mPoints.mMapPointList[target];
    if (point.PointId < 1000 || point.pType != EPointType::CityPoint) return;
    Face(point.PivotPos.x);
    engine::Ref<UI_Map_M> self(this);
    const std::uint16_t id = point.PointId;
    WalkTo(point.PivotPos, [self, target, id] {
        UI_Map_M* s = self.get();
        if (!s) return;
        s->PlayAnim(static_cast<std::int32_t>(ESkillAnimation::Idle));
        s->SetNowPoint(id);
        if (target < s->mPoints.mPointPosList.size()) s->mWalker.mCharPos = s->mPoints.mPointPosList[target];
        // mIsWalking stays set on purpose here. PlayOpenEff clears it when the effect is over, so
        // taps are refused until then.
        FrameTaskManager::StartFrameTaskEx(s->PlayOpenEff(target), FrameTaskManager::FrameTaskResNotify(), s);
    });
}

// Shows the opening effect and sound, waits for the particles to end, then asks the server for the
// new city. With no effect loaded, the wait is a single frame.
FrameTask UI_Map_M::PlayOpenEff(std::size_t pointIdx) {
    if (mPoints.mCityOpenEffObj) {
        mPoints.mCityOpenEffObj->transform().setLocalPosition({0.0f, -100.0f, 0.0f});
        mPoints.mCityOpenEffObj->setActive(true);
    }
    if (engine::ParticleSystem* eff = mPoints.mCityOpenEff.get()) eff->play();
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(UI_Map_M_Walker_cpp::SE_NEWQUEST);
    co_yield nullptr;
    while (mPoints.mCityOpenEff && mPoints.mCityOpenEff->isPlaying()) co_yield nullptr;
    // Cleared before the index check, so the map takes input again even if the task ends there.
    mWalker.mIsWalking = false;
    // The list may have been rebuilt during the wait, so the index is checked again.
    if (pointIdx >= mPoints.mMapPointList.size()) co_return;
    // The map takes taps again from here on.
    engine::logf(engine::LogLevel::Info, "UI_Map_M", "city {} opened", mPoints.mMapPointList[pointIdx].PointId);
    SendServer(mPoints.mMapPointList[pointIdx].PointId, 0, false);
}

// Puts the walker on the map's current point and, unless charID is 0, makes sure it wears the
// right model. It also corrects the map's NowPointId if that point is not open.
void UI_Map_M::InitCharacter(std::uint16_t charID) {
    TMapData* map = CurMapData();
    if (!map || map->MapPoint.empty()) return;
    const auto stateOf = [this](std::uint16_t id) -> int {
        const auto it = mPoints.mPointState.find(id);
        // A point the map does not show counts as closed: the walker then stands on the map's first point.
        return it == mPoints.mPointState.end() ? 0 : it->second;
    };
    // Goes back a single point from one that is not open. A point the table does not list gives 0,
    // which the next step replaces with the map's first point.
    if (stateOf(map->NowPointId) != 1) {
        const auto rec = mPoints.mMapData.find(map->NowPointId);
        map->SetNowPointId(rec == mPoints.mMapData.end() ? 0 : rec->second.BackPointId);
    }
    const std::uint16_t first = map->MapPoint.front().PointId;
    if (map->NowPointId == 0) map->SetNowPointId(first);
    const TMapPoint* firstPoint = nullptr;
    const TMapPoint* found = nullptr;
    for (const TMapPoint& p : mPoints.mMapPointList) {
        if (p.PointId == first) firstPoint = &p;
        if (p.PointId == map->NowPointId) {
            found = &p;
            break;
        }
    }
    // The corrected point may still be closed. The walker then stands on the first point, while
    // NowPointId keeps its value.
    const TMapPoint* stand = found && stateOf(found->PointId) == 1 ? found : firstPoint;
    if (stand && mWalker.mCharObj) {
        mWalker.mCharObj->transform().setLocalPosition({stand->PivotPos.x, stand->PivotPos.y, 0.0f});
        // The zoom places the walker from its point's unscaled place: a walker put back on another point (after a
        // lost stage) would otherwise jump to the point it left at the next pinch.
        const auto idx = static_cast<std::size_t>(stand - mPoints.mMapPointList.data());
        if (idx < mPoints.mPointPosList.size()) mWalker.mCharPos = mPoints.mPointPosList[idx];
    }
    // With charID 0 only the place changes and the model stays, as RePositionCharacter wants.
    if (charID == 0 || !mWalker.mCharObj) return;
    if (mWalker.mModelObj) {
        // The same character keeps its model. For another one the old figure is destroyed first,
        // so two never stand on the walker.
        if (mWalker.mModelCharID == charID) return;
        engine::scene::destroy(mWalker.mModelObj.get());
        mWalker.mModelObj = nullptr;
    }
    MMS* mms = MMS::Inst();
    if (!mms) return;
    const std::int32_t leader = UI_Map_M_Walker_cpp::LeaderIndex();
    // Without a valid leader the model is requested with weapon 0.
    const std::uint16_t weapon = leader >= 0 ? GFunction::FindCharacterByIndex(leader).BattleData().wpID : 0;
    engine::Ref<UI_Map_M> self(this);
    TModelInfo info(
        charID, weapon, mWalker.mCharObj.get(),
        [self](ModelAnimController* ctrl) {
            if (UI_Map_M* s = self.get()) s->PlayIdle(ctrl);
        },
        nullptr);
    if (ModelAnimController* ctrl = mms->InitNewInGameModel(info)) {
        mWalker.mModelObj = &ctrl->object();
        mWalker.mModelCharID = charID;
        // The figure's materials carry the model queue, above every panel of the UI: it follows the walker's own
        // picture instead, so whatever opens over the map (the city's stage list) draws over the walker too.
        if (auto* order = mWalker.mCharObj->getComponent<RenderQueueModifier>()) order->TakeRenderers();
    }
}

// The stored controller is what PlayAnim uses for later walks and stops.
void UI_Map_M::PlayIdle(ModelAnimController* ctrl) {
    if (!ctrl) return;
    mWalker.mModelController = ctrl;
    ctrl->Play(ESkillAnimation::Idle);
}

// Prepares everything the map shows, waiting for each load in turn, and makes it visible only as
// the last step.
FrameTask UI_Map_M::SetCharacter() {
    const std::int32_t leader = UI_Map_M_Walker_cpp::LeaderIndex();
    const std::uint16_t card = GFunction::GetLeaderCardID(GData::mRoleData.BattleTeamUse);
    // Loads a model only when the leader's card has changed. Card 0 means there is none to load.
    if (card != 0 && card != mWalker.mCurCharID) {
        mWalker.mCurCharID = card;
        const std::uint16_t weapon = leader >= 0 ? GFunction::FindCharacterByIndex(leader).BattleData().wpID : 0;
        if (MMS* mms = MMS::Inst())
            co_yield mms->LoadSimpleModel(mWalker.mCurCharID, weapon, nullptr, false, true, nullptr);
    }
    // The frontier map has its own layout to wait for before the page is shown.
    if (ChkIsFrontierMap()) co_yield LoadFrontierMap();
    Show(true);
}

// Puts the walker back one point. A given id means the point before that one; 0 means the map's
// current point decides.
void UI_Map_M::RePositionCharacter(std::uint16_t aId) {
    mLastRePosition = aId;
    TMapData* map = CurMapData();
    if (!map) return;
    std::uint16_t point = aId;
    if (aId == 0) {
        const auto stored = GData::mMapPointState.find(map->NowPointId);
        if (stored != GData::mMapPointState.end() && stored->second == 1) {
            // The current point is already open, so the walker goes to the map's first city. Map 3
            // gives 1031 and map 12 gives 1121, the ids PointIdFromName builds from a suffix of
            // "1".
            SetNowPoint(static_cast<std::uint16_t>(1001 + 10 * mCurMapId));
            InitCharacter(0);
            return;
        }
        point = map->NowPointId;
    }
    // The point behind the given one, as the map's table lists it.
    const auto rec = mPoints.mMapData.find(point);
    // An unknown point gives 0, and InitCharacter takes a current point of 0 as the map's first.
    SetNowPoint(rec == mPoints.mMapData.end() ? 0 : rec->second.BackPointId);
    InitCharacter(0);
}
