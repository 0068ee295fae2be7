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

// The leader of the team in use: its card's index in the bag, or -1.
std::int32_t LeaderIndex() {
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
    if (maxX - minX > clip.z) c.x = std::clamp(c.x, minX + halfW, maxX - halfW);
    if (maxY - minY > clip.w) c.y = std::clamp(c.y, minY + halfH, maxY - halfH);
    return {c.x, c.y, 0.0f};
}

}  // namespace UI_Map_M_Walker_cpp

void UI_Map_M::update() { PinchStep(); }

void UI_Map_M::PinchStep() {
    if (GData::mIsNovice || !UI_MainBottom::IsExist()) return;
    if (UI_MainBottom::Inst()->isLvBPageOpenned()) return;
    const engine::Input& in = engine::input();
    if (in.touchCount() != 2) return;
    const engine::Touch& a = in.touches()[0];
    const engine::Touch& b = in.touches()[1];
    if (a.phase == engine::TouchPhase::Moved && b.phase == engine::TouchPhase::Moved) {
        mIsTouchMove = true;
        if (mSrcollView) mSrcollView->setEnabled(false);
        engine::Vec2 wa = a.position, wb = b.position;
        if (engine::Camera* cam = mMainCamera.get()) {
            const engine::Vec3 pa = cam->screenToWorldPoint({a.position.x, a.position.y, 0.0f});
            const engine::Vec3 pb = cam->screenToWorldPoint({b.position.x, b.position.y, 0.0f});
            wa = {pa.x, pa.y};
            wb = {pb.x, pb.y};
        }
        const float d = std::hypot(wa.x - wb.x, wa.y - wb.y);
        const float d0 = std::hypot(mOldTouchPosA.x - mOldTouchPosB.x, mOldTouchPosA.y - mOldTouchPosB.y);
        // The first moving frame only records: the old positions are still (0, 0).
        if (d > 0.0f && d0 > 0.0f) UpdateMapSize(d - d0);
        mOldTouchPosA = wa;
        mOldTouchPosB = wb;
    }
    const auto ended = [](const engine::Touch& t) {
        return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Cancelled;
    };
    if (ended(a) || ended(b)) {
        if (mIsTouchMove) engine::logf(engine::LogLevel::Info, "UI_Map_M", "pinched to zoom {:.2f}", mUpdateScale);
        mOldTouchPosA = {0.0f, 0.0f};
        mOldTouchPosB = {0.0f, 0.0f};
        if (mSrcollView) mSrcollView->setEnabled(true);
        mIsTouchMove = false;
    }
}

void UI_Map_M::UpdateMapSize(float updateSize) {
    if (mBattleReturnLock || mLock || mIsWalking || GFunction::IsWaitServer()) return;
    if (updateSize < 0.0f && ChkScrollViewBounds()) return;
    mUpdateScale += updateSize;
    if (updateSize > 0.0f && mUpdateScale >= MAP_SIZE_MAX) mUpdateScale = MAP_SIZE_MAX;
    if (updateSize <= 0.0f && mUpdateScale <= MAP_SIZE_MIN) mUpdateScale = MAP_SIZE_MIN;
    mSaveUpdateScale = mUpdateScale;
    SetMapSize(mUpdateScale);
    UpdateMapPanel();
}

bool UI_Map_M::ChkScrollViewBounds() const {
    const engine::Panel* panel = mCurPanel.get();
    const engine::ScrollView* view = mSrcollView.get();
    if (!panel || !view) return false;
    const engine::Bounds b = view->bounds();
    const engine::Vec4 clip = panel->clipRegion();
    return b.size().x <= clip.z || b.size().y <= clip.w;
}

void UI_Map_M::SetMapSize(float s) {
    const bool facingRight = mCharObj && mCharObj->transform().localScale().x < 0.0f;
    const engine::Vec3 scale{s, s, s};
    for (engine::SceneObject* layer :
         {mMapBg.get(), mHint.get(), mStoryHint.get(), mMapPointParent.get(), mMapRoadParent.get()})
        if (layer) layer->transform().setLocalScale(scale);
    if (engine::SceneObject* c = mCharObj.get()) {
        c->transform().setLocalScale({facingRight ? -s : s, s, s});
        c->transform().setLocalPosition({mCharPos.x * s, mCharPos.y * s, 0.0f});
    }
    if (mStoryHint) mStoryHint->transform().setLocalPosition({mStoryHintPos.x * s, mStoryHintPos.y * s, 0.0f});
    if (ChkIsFrontierMap() && mFrontierHint) {
        mFrontierHint->transform().setLocalScale(scale);
        mFrontierHint->transform().setLocalPosition({mFroniterHintPos.x * s, mFroniterHintPos.y * s, 0.0f});
    }
    for (std::size_t i = 0; i < mMapPointList.size() && i < mPointPosList.size(); ++i)
        mMapPointList[i].PivotPos = {mPointPosList[i].x * s, mPointPosList[i].y * s};
    SetStoryHintArrow();
}

void UI_Map_M::UpdateMapPanel() {
    if (engine::ScrollView* view = mSrcollView.get()) {
        view->invalidateBounds();
        view->updateScrollbars(true);
        view->updatePosition();
        view->restrictWithinBounds(true);
    }
    CencelSpringPanel();
}

void UI_Map_M::CencelSpringPanel() {
    if (engine::SceneObject* content = CurMapObj()) engine::SpringPanel::cancel(*content);
}

void UI_Map_M::SpringCurrentPanel(std::function<void()> onFinishEvt, std::function<void()> onUpdate) {
    if (!mCharObj) return;
    const engine::Vec3 p = mCharObj->transform().localPosition();
    SpringCurrentPanel(p, std::move(onFinishEvt), std::move(onUpdate));
}

void UI_Map_M::SpringCurrentPanel(const engine::Vec3& targetPos, std::function<void()> onFinishEvt,
                                  std::function<void()> onUpdate) {
    engine::Panel* panel = mCurPanel.get();
    engine::SceneObject* content = CurMapObj();
    if (!panel || !mCharObj || !content) return;
    const engine::Vec3 target = UI_Map_M_Walker_cpp::MoveTarget(*panel, {targetPos.x, targetPos.y});
    engine::SpringPanel::begin(*content, {-target.x, -target.y, 0.0f}, SPRING_STRENGTH, std::move(onFinishEvt),
                               std::move(onUpdate));
}

float UI_Map_M::SpendTime(const engine::Vec3& pFrom, const engine::Vec3& pTo) {
    return (std::fabs(pTo.x - pFrom.x) + std::fabs(pTo.y - pFrom.y)) / TIME_SPEND_BASE;
}

void UI_Map_M::PlayAnim(std::int32_t kind) {
    if (ModelAnimController* ctrl = mModelController.get()) ctrl->Play(static_cast<ESkillAnimation>(kind));
}

void UI_Map_M::Face(float targetX) {
    if (!mCharObj) return;
    const float x = mCharObj->transform().localPosition().x;
    engine::Vec3 scale = mCharObj->transform().localScale();
    if (targetX > x) scale.x = -mUpdateScale;
    if (targetX < x) scale.x = mUpdateScale;
    mCharObj->transform().setLocalScale(scale);
}

void UI_Map_M::WalkTo(engine::Vec2 target, std::function<void()> done) {
    if (!mCharObj) {
        if (done) done();
        return;
    }
    PlayAnim(static_cast<std::int32_t>(ESkillAnimation::Walk));
    if (engine::Panel* panel = mCurPanel.get())
        if (engine::SceneObject* content = CurMapObj()) {
            const engine::Vec3 t = UI_Map_M_Walker_cpp::MoveTarget(*panel, target);
            engine::SpringPanel::begin(*content, {-t.x, -t.y, 0.0f}, SPRING_STRENGTH, nullptr, nullptr);
        }
    mIsWalking = true;
    const engine::Vec3 from = mCharObj->transform().localPosition();
    const engine::Vec3 to{target.x, target.y, 0.0f};
    mWalkTween = TweenUtil::LocalMove(mCharObj->transform(), to, SpendTime(from, to), std::move(done));
}

void UI_Map_M::CharacterMove1(engine::Vec2 tPos) {
    std::size_t i = 0;
    while (i < mMapPointList.size() && !(mMapPointList[i].PivotPos == tPos)) ++i;
    if (i >= mMapPointList.size()) return;
    Face(tPos.x);
    const TMapPoint& point = mMapPointList[i];
    const std::uint16_t id = point.PointId;
    if (point.pType != EPointType::RoadPoint) {
        if (mCharObj) mCharObj->transform().setLocalPosition({tPos.x, tPos.y, 0.0f});
        if (i < mPointPosList.size()) mCharPos = mPointPosList[i];
        PlayAnim(static_cast<std::int32_t>(ESkillAnimation::Idle));
        SetNowPoint(id);
        engine::Ref<UI_Map_M> self(this);
        SpringCurrentPanel(nullptr, [self] {
            if (UI_Map_M* s = self.get()) s->SetStoryHintArrow();
        });
        ChkStage(id, false);
        return;
    }
    engine::Ref<UI_Map_M> self(this);
    WalkTo(tPos, [self, i, id] {
        UI_Map_M* s = self.get();
        if (!s) return;
        s->PlayAnim(static_cast<std::int32_t>(ESkillAnimation::Idle));
        s->mIsWalking = false;
        if (i < s->mPointPosList.size()) s->mCharPos = s->mPointPosList[i];
        s->SetNowPoint(id);
        s->SendServer(id, 0, false);
    });
}

void UI_Map_M::AutoMove() {
    if (mMask) mMask->setActive(false);
    const TMapData* map = CurMapData();
    if (!map) return;
    const std::int32_t now = map->NowPointId;
    std::size_t target = mMapPointList.size();
    for (std::size_t i = 0; i < mMapPointList.size(); ++i) {
        const auto it = mGetOpenRequireId.find(mMapPointList[i].PointId);
        if (it != mGetOpenRequireId.end() && it->second == now) target = i;
    }
    if (target >= mMapPointList.size()) return;
    const TMapPoint& point = mMapPointList[target];
    if (point.PointId < 1000 || point.pType != EPointType::CityPoint) return;
    Face(point.PivotPos.x);
    engine::Ref<UI_Map_M> self(this);
    const std::uint16_t id = point.PointId;
    WalkTo(point.PivotPos, [self, target, id] {
        UI_Map_M* s = self.get();
        if (!s) return;
        s->PlayAnim(static_cast<std::int32_t>(ESkillAnimation::Idle));
        s->SetNowPoint(id);
        if (target < s->mPointPosList.size()) s->mCharPos = s->mPointPosList[target];
        FrameTaskManager::StartFrameTaskEx(s->PlayOpenEff(target), FrameTaskManager::FrameTaskResNotify(), s);
    });
}

FrameTask UI_Map_M::PlayOpenEff(std::size_t pointIdx) {
    if (mCityOpenEffObj) {
        mCityOpenEffObj->transform().setLocalPosition({0.0f, -100.0f, 0.0f});
        mCityOpenEffObj->setActive(true);
    }
    if (engine::ParticleSystem* eff = mCityOpenEff.get()) eff->play();
    if (AudioSys::IsExist()) AudioSys::Inst()->PlaySound(SE_NEWQUEST);
    co_yield nullptr;
    while (mCityOpenEff && mCityOpenEff->isPlaying()) co_yield nullptr;
    mIsWalking = false;
    if (pointIdx >= mMapPointList.size()) co_return;
    // The map takes taps again from here on.
    engine::logf(engine::LogLevel::Info, "UI_Map_M", "city {} opened", mMapPointList[pointIdx].PointId);
    SendServer(mMapPointList[pointIdx].PointId, 0, false);
}

void UI_Map_M::InitCharacter(std::uint16_t charID) {
    TMapData* map = CurMapData();
    if (!map || map->MapPoint.empty()) return;
    const auto stateOf = [this](std::uint16_t id) -> int {
        const auto it = mPointState.find(id);
        // A point the map does not show counts as closed: the walker then stands on the map's first point.
        return it == mPointState.end() ? 0 : it->second;
    };
    if (stateOf(map->NowPointId) != 1) {
        const auto rec = mMapData.find(map->NowPointId);
        map->SetNowPointId(rec == mMapData.end() ? 0 : rec->second.BackPointId);
    }
    const std::uint16_t first = map->MapPoint.front().PointId;
    if (map->NowPointId == 0) map->SetNowPointId(first);
    const TMapPoint* firstPoint = nullptr;
    const TMapPoint* found = nullptr;
    for (const TMapPoint& p : mMapPointList) {
        if (p.PointId == first) firstPoint = &p;
        if (p.PointId == map->NowPointId) {
            found = &p;
            break;
        }
    }
    const TMapPoint* stand = found && stateOf(found->PointId) == 1 ? found : firstPoint;
    if (stand && mCharObj) {
        mCharObj->transform().setLocalPosition({stand->PivotPos.x, stand->PivotPos.y, 0.0f});
        // The zoom places the walker from its point's unscaled place: a walker put back on another point (after a
        // lost stage) would otherwise jump to the point it left at the next pinch.
        const auto idx = static_cast<std::size_t>(stand - mMapPointList.data());
        if (idx < mPointPosList.size()) mCharPos = mPointPosList[idx];
    }
    if (charID == 0 || !mCharObj) return;
    if (mModelObj) {
        if (mModelCharID == charID) return;
        engine::scene::destroy(mModelObj.get());
        mModelObj = nullptr;
    }
    MMS* mms = MMS::Inst();
    if (!mms) return;
    const std::int32_t leader = UI_Map_M_Walker_cpp::LeaderIndex();
    const std::uint16_t weapon = leader >= 0 ? GFunction::FindCharacterByIndex(leader).BattleData().wpID : 0;
    engine::Ref<UI_Map_M> self(this);
    TModelInfo info(
        charID, weapon, mCharObj.get(),
        [self](ModelAnimController* ctrl) {
            if (UI_Map_M* s = self.get()) s->PlayIdle(ctrl);
        },
        nullptr);
    if (ModelAnimController* ctrl = mms->InitNewInGameModel(info)) {
        mModelObj = &ctrl->object();
        mModelCharID = charID;
        // The figure's materials carry the model queue, above every panel of the UI: it follows the walker's own
        // picture instead, so whatever opens over the map (the city's stage list) draws over the walker too.
        if (auto* order = mCharObj->getComponent<RenderQueueModifier>()) order->TakeRenderers();
    }
}

void UI_Map_M::PlayIdle(ModelAnimController* ctrl) {
    if (!ctrl) return;
    mModelController = ctrl;
    ctrl->Play(ESkillAnimation::Idle);
}

FrameTask UI_Map_M::SetCharacter() {
    const std::int32_t leader = UI_Map_M_Walker_cpp::LeaderIndex();
    const std::uint16_t card = GFunction::GetLeaderCardID(GData::mRoleData.BattleTeamUse);
    if (card != 0 && card != mCurCharID) {
        mCurCharID = card;
        const std::uint16_t weapon = leader >= 0 ? GFunction::FindCharacterByIndex(leader).BattleData().wpID : 0;
        if (MMS* mms = MMS::Inst()) co_yield mms->LoadSimpleModel(mCurCharID, weapon, nullptr, false, true, nullptr);
    }
    if (ChkIsFrontierMap()) co_yield LoadFrontierMap();
    Show(true);
}

void UI_Map_M::RePositionCharacter(std::uint16_t aId) {
    mLastRePosition = aId;
    TMapData* map = CurMapData();
    if (!map) return;
    std::uint16_t point = aId;
    if (aId == 0) {
        const auto stored = GData::mMapPointState.find(map->NowPointId);
        if (stored != GData::mMapPointState.end() && stored->second == 1) {
            SetNowPoint(static_cast<std::uint16_t>(1001 + 10 * mCurMapId));
            InitCharacter(0);
            return;
        }
        point = map->NowPointId;
    }
    // The point behind the given one, as the map's table lists it.
    const auto rec = mMapData.find(point);
    SetNowPoint(rec == mMapData.end() ? 0 : rec->second.BackPointId);
    InitCharacter(0);
}
