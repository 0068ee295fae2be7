#include "battle/ModelAnimController.h"

#include "battle/BattleLog.h"
#include "battle/BattleSys.h"
#include "battle/FatalSkillSys.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/time/FrameClock.h"
#include "res/MMS.h"
#include "rules/GFunction.h"

#include <cmath>
#include <memory>
#include <string_view>

namespace {

engine::Transform* PartOf(engine::SceneObject* root, std::string_view name) {
    engine::SceneObject* o = root ? root->findDescendant(name) : nullptr;
    return o ? &o->transform() : nullptr;
}

void PlaceAtZero(engine::Transform& t) {
    t.setLocalPosition({0.0f, 0.0f, 0.0f});
    t.setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    t.setLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace

void ModelAnimController::InitModel(const TModelInfo& modInfo, engine::SceneObject* bodyObj, bool syncOrderWithPos) {
    if (!bodyObj) return;
    bodyObj->setName(modInfo.ModelName());
    mBody = bodyObj;
    mCharID = modInfo.CharID();
    mWorldTransform = modInfo.mWorldTransform;
    mSyncOrderWithPos = syncOrderWithPos;
    FindParts();

    auto* animator = bodyObj->getComponent<engine::anim::Animator>();
    if (!animator) animator = bodyObj->addComponent<engine::anim::Animator>();
    mAnimator = animator;
    if (MMS::mRunTimeCtrl) animator->setOverride(std::make_shared<engine::anim::OverrideController>(MMS::mRunTimeCtrl));

    MountWeapon(modInfo);
    if (!SetCharSkillData(mCharID))
        engine::logf(engine::LogLevel::Info, "ModelAnimController", "{} no skill data(?)", mCharID);
}

void ModelAnimController::FindParts() {
    engine::SceneObject* body = mBody.get();
    engine::Transform* pos = body ? body->transform().find("D_POS") : nullptr;
    mHitTransform = pos;
    mStatusTransform = nullptr;
    if (pos) {
        engine::Transform* upper = nullptr;
        for (std::string_view name : {"B_BodyU", "B_Body_Up", "B_Hip"}) {
            if ((upper = PartOf(&pos->object(), name))) break;
        }
        // Without an upper body or hip there is nowhere to follow: no status anchor rather than a stray root.
        if (upper) {
            engine::SceneObject* status = engine::scene::createObject("D_Status", &upper->object());
            PlaceAtZero(status->transform());
            mStatusTransform = &status->transform();
        }
    }
    for (int i = 0; i < EXTRA_ANCHOR_NUM; ++i)
        mExtraAnchors[i] = PartOf(body, engine::text::format8("D_Wp_{0:D3}", i + 1));
    mHeadAnchor = PartOf(body, "B_Head");
}

engine::Transform* ModelAnimController::ExtraAnchor(int index) const {
    if (index < 1 || index > EXTRA_ANCHOR_NUM) return nullptr;
    return mExtraAnchors[static_cast<std::size_t>(index - 1)].get();
}

void ModelAnimController::MountWeapon(const TModelInfo& modInfo) {
    mWeapons.clear();
    mWeaponEffects.clear();
    mWeaponAnchorL = nullptr;
    mWeaponAnchorR = nullptr;
    const TWeapon weapon = GFunction::GetWeaponData(modInfo.WeaponID());
    if (weapon.modelID == 0) return;
    const int type = weapon.WeaponKind_L();
    mWeaponAnchorL = PartOf(mBody.get(), engine::text::format8("D_WpL{0:D3}", type));
    mWeaponAnchorR = PartOf(mBody.get(), engine::text::format8("D_WpR{0:D3}", type));
    switch (GFunction::GetWeaponSkeletonRule(type)) {
        case 2:
            MountPiece(weapon.modelID * 10 + 1, mWeaponAnchorL.get());
            MountPiece(weapon.modelID * 10 + 2, mWeaponAnchorR.get());
            break;
        case 1: MountPiece(weapon.modelID, mWeaponAnchorR.get()); break;
        case 0: MountPiece(weapon.modelID, mWeaponAnchorL.get()); break;
        default: break;
    }
}

void ModelAnimController::MountPiece(std::int32_t modelID, engine::Transform* anchor) {
    engine::SceneObject* piece = nullptr;
    MMS::Inst()->SetWeapon(piece, modelID);
    if (!piece) return;
    // A body without the hand bone still carries the piece, at its root.
    piece->setParent(anchor ? &anchor->object() : mBody.get(), false);
    PlaceAtZero(piece->transform());
    mWeapons.emplace_back(piece);
    // The piece's own effect: its first direct child named "EF...", which loops for as long as the weapon is worn.
    for (int i = 0; i < piece->childCount(); ++i) {
        engine::SceneObject* c = piece->child(i);
        if (!c || !c->name().starts_with("EF")) continue;
        for (engine::ParticleSystem* ps : c->getComponentsInChildren<engine::ParticleSystem>(true)) {
            ps->loop = true;
            ps->restart(false);
            mWeaponEffects.emplace_back(ps);
        }
        break;
    }
}

void ModelAnimController::SetVisible(bool visible) {
    if (engine::Transform* t = mMoveAnimationTrans.get()) {
        t->setLocalScale(visible ? engine::Vec3{1.0f, 1.0f, 1.0f} : engine::Vec3{0.0f, 0.0f, 0.0f});
    }
}

void ModelAnimController::OnSortOrderChanged() {
    if (engine::SortingGroup* g = mSortingGroup.get()) g->sortingOrder = mSortOrder;
}

namespace ModelAnimController_cpp {

// The types in declaration order: the position is the index into the timeline table.
// clang-format off
constexpr std::array<ESkillAnimation, ModelAnimController::SKILL_ANIM_COUNT> kAnimByIndex{
    ESkillAnimation::None, ESkillAnimation::Idle, ESkillAnimation::Ready, ESkillAnimation::Defense,
    ESkillAnimation::Hit, ESkillAnimation::Weak, ESkillAnimation::Win, ESkillAnimation::Dash,
    ESkillAnimation::Walk, ESkillAnimation::Down, ESkillAnimation::Float, ESkillAnimation::DashBack,
    ESkillAnimation::BattleIdle, ESkillAnimation::Explode, ESkillAnimation::DefenseHit,
    ESkillAnimation::Attack_1, ESkillAnimation::Attack_2, ESkillAnimation::Attack_3,
    ESkillAnimation::Ability_1, ESkillAnimation::Ability_2, ESkillAnimation::Ability_3,
    ESkillAnimation::Ability_4, ESkillAnimation::Ability_5, ESkillAnimation::Skill_1,
};
// clang-format on

// Bit v set for the value v (all below 14).
constexpr std::uint32_t kRestingMask = 0x312F;
constexpr std::uint32_t kRepeatGuardMask = 0x152E;
constexpr std::uint32_t kLoopMask = (1u << 1) | (1u << 2) | (1u << 5) | (1u << 8) | (1u << 12) | (1u << 13);

bool InMask(std::uint32_t mask, ESkillAnimation type) {
    const auto v = static_cast<std::int32_t>(type);
    return v >= 0 && v < 14 && ((mask >> v) & 1u) != 0;
}

// The index of the first normal attack minus one: order entry k plays the index base + k.
constexpr int kAtkBase = 14;

}  // namespace ModelAnimController_cpp

int ModelAnimController::SkillAnimIndex(ESkillAnimation type) {
    const auto& all = ModelAnimController_cpp::kAnimByIndex;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == type) return static_cast<int>(i);
    return -1;
}

bool ModelAnimController::IsRestingAnim(ESkillAnimation type) {
    return ModelAnimController_cpp::InMask(ModelAnimController_cpp::kRestingMask, type);
}
bool ModelAnimController::IsRepeatGuarded(ESkillAnimation type) {
    return ModelAnimController_cpp::InMask(ModelAnimController_cpp::kRepeatGuardMask, type);
}
bool ModelAnimController::IsLoopAnim(ESkillAnimation type) {
    return ModelAnimController_cpp::InMask(ModelAnimController_cpp::kLoopMask, type);
}

bool ModelAnimController::SetCharSkillData(std::uint16_t charID) {
    mCharSkillPredictTimeAy.fill(0.0f);
    mTimelineEvents.fill(nullptr);
    mHasSkillData = false;
    mCharSkillData = {};
    const std::uint16_t key = GFunction::GetBattleCharData(charID).actionID;
    if (!GData::mCharSkillDataDic.contains(key)) return false;
    mCharSkillData = GFunction::GetCharSkillDataById(key);
    mHasSkillData = true;
    for (std::size_t i = 0; i < mCharSkillPredictTimeAy.size() && i < mCharSkillData.skillAy.size(); ++i)
        mCharSkillPredictTimeAy[i] = TFatalSkillObject::PredictTotalTimeSpan(mCharSkillData.skillAy[i]);
    return true;
}

bool ModelAnimController::IsSkillAnimationDataAvailible(ESkillAnimation type) const {
    const int i = SkillAnimIndex(type);
    return i >= 0 && mHasSkillData && static_cast<std::size_t>(i) < mCharSkillData.skillAy.size();
}

float ModelAnimController::GetPredictTime(ESkillAnimation type) const {
    const int i = SkillAnimIndex(type);
    return i >= 0 ? mCharSkillPredictTimeAy[static_cast<std::size_t>(i)] : 0.0f;
}

float ModelAnimController::PlayTimeOf(ESkillAnimation type) const {
    const auto it = mPlayTimeOverride.find(type);
    return it != mPlayTimeOverride.end() ? it->second : GetPredictTime(type);
}

namespace ModelAnimController_cpp {

// The timeline of a type the model has no data for (the rig plays it for a set time).
const TFatalSkillData kNoTimeline{};
const TWeaponEffectData kNoWeaponEffect{};

}  // namespace ModelAnimController_cpp

TFatalSkillObject* ModelAnimController::Request(ESkillAnimation type) {
    // A guarded type asked for while current keeps the running loop undisturbed.
    if (IsRepeatGuarded(type) && mCurrentPlaySkill == type) return nullptr;
    if (!IsSkillAnimationDataAvailible(type) && !mPlayTimeOverride.contains(type)) return nullptr;
    mCurrentSkillAnimationData.mAnimationType = type;
    std::unique_ptr<TFatalSkillObject> timeline = std::move(mSpareTimeline);
    if (timeline)
        timeline->Recycle();
    else
        timeline = std::make_unique<TFatalSkillObject>();
    const int i = SkillAnimIndex(type);
    if (IsSkillAnimationDataAvailible(type))
        timeline->Initialize(mCharSkillData.skillAy[static_cast<std::size_t>(i)], type,
                             ModelAnimController_cpp::kNoWeaponEffect, nullptr,
                             &mTimelineEvents[static_cast<std::size_t>(i)]);
    else
        timeline->Initialize(ModelAnimController_cpp::kNoTimeline, type, ModelAnimController_cpp::kNoWeaponEffect,
                             nullptr);
    FatalSkillSys::SetupFatalObjControllerReference(*timeline, *this);
    timeline->isPaused = mIsAnyPause;
    timeline->isStopped = false;
    timeline->Reset();
    if (const auto over = mPlayTimeOverride.find(type); over != mPlayTimeOverride.end())
        timeline->PredictTime = over->second;
    mPredictActionTime = timeline->PredictTime;
    mCurrentPlaySkill = type;
    mIsPlaying = true;
    // A newer request replaces one still queued; the replaced one's end actions never run.
    mSkillObjectBuf = std::move(timeline);
    BattleLog::add(BattleLogKind::ModelPlay, "Play",
                   {double(mStandIdx), double(static_cast<std::int32_t>(type)), double(mPredictActionTime)});
    return mSkillObjectBuf.get();
}

void ModelAnimController::Play(ESkillAnimation type) { Request(type); }

void ModelAnimController::Play(ESkillAnimation type, const engine::Vec3& movePos, std::int32_t depth,
                               std::function<void()> endAction2) {
    TFatalSkillObject* t = Request(type);
    if (!t) return;
    t->movePos = movePos;
    t->startPos = PositionLocal();
    t->targetDepth = depth;
    t->endAction2 = std::move(endAction2);
}

void ModelAnimController::Play(ESkillAnimation type, std::uint8_t iDashTarget, std::int32_t iSubDashIndex,
                               std::vector<TSkillEffInfo> effectInfo, std::function<void(std::uint8_t)> iEndAction,
                               std::uint8_t iIdx, bool isFatal, bool iNeedDash) {
    TFatalSkillObject* t = Request(type);
    if (!t) return;
    t->primaryTarget = iDashTarget;
    t->targetStandIdx = iSubDashIndex;
    t->effectInfo = std::move(effectInfo);
    t->endAction = std::move(iEndAction);
    t->index = iIdx;
    t->isFatal = isFatal;
    t->needDash = iNeedDash;
}

void ModelAnimController::StopAnimation() { mCurrentPlaySkill = ESkillAnimation::None; }

void ModelAnimController::OnSkillAnimationEndEvent(ESkillAnimation type, bool isLoop) {
    if (isLoop) {
        // A resting loop is a chain of timelines; a request that came in meanwhile wins.
        if (type != mCurrentSkillAnimationData.mAnimationType) return;
        mCurrentPlaySkill = ESkillAnimation::None;
        Play(type);
        return;
    }
    mIsPlaying = false;
    mCurrentPlaySkill = ESkillAnimation::None;
    if (mIsAutoIdle) Play(ESkillAnimation::Idle);
}

void ModelAnimController::HoldAnimation(ESkillAnimation type, bool hold) {
    if (hold)
        mHeld[type] = true;
    else
        mHeld.erase(type);
}

void ModelAnimController::EndRunning() {
    std::unique_ptr<TFatalSkillObject> done = std::move(mSkillObject);
    BattleLog::add(BattleLogKind::ModelPlay, "End", {double(mStandIdx), double(static_cast<std::int32_t>(done->type))});
    // Every actor hears the end (a rest loops by asking for itself again), then the end actions run.
    done->Stop(true);
    if (!mSpareTimeline) mSpareTimeline = std::move(done);
}

void ModelAnimController::lateUpdate() {
    if (mSkillObjectBuf) {
        // The queued timeline takes over (the one it replaces ends nothing) and runs from this frame on.
        mSkillObject = std::move(mSkillObjectBuf);
        mSkillObject->isPaused = mIsAnyPause;
        mSkillObject->Reset();
    }
    if (!mSkillObject) {
        mFireEnd = false;
        return;
    }
    TFatalSkillObject& t = *mSkillObject;
    if (!t.isPaused && !t.isStopped) t.Update(engine::clock().delta());
    if (t.isStopped && !mFireEnd) {
        // Stopped without its end (its owner slot lost): dropped as it stands.
        mSkillObject.reset();
        return;
    }
    // The rig's set play time ends the timeline at that time, its events run or not.
    const auto over = mPlayTimeOverride.find(t.type);
    const bool due = over != mPlayTimeOverride.end() ? t.timer >= over->second : t.StopDue();
    if (mFireEnd || (!mHeld.contains(t.type) && !t.isPaused && due)) {
        mFireEnd = false;
        EndRunning();
    }
}

void ModelAnimController::SetAtkAniList(const std::vector<std::uint8_t>& atkOrder) {
    mAtkAniIdxList.clear();
    for (std::uint8_t k : atkOrder)
        if (k != 0) mAtkAniIdxList.push_back(static_cast<std::uint8_t>(ModelAnimController_cpp::kAtkBase + k));
}

ESkillAnimation ModelAnimController::GetNextAtkType() {
    if (mCurAtkAniIdx >= mAtkAniIdxList.size()) {
        mCurAtkAniIdx = 0;
        return ESkillAnimation::None;
    }
    const std::uint8_t index = mAtkAniIdxList[mCurAtkAniIdx++];
    return index < ModelAnimController_cpp::kAnimByIndex.size() ? ModelAnimController_cpp::kAnimByIndex[index]
                                                                : ESkillAnimation::None;
}

void ModelAnimController::DashWith(ESkillAnimation type, std::function<void(std::uint8_t)> callback,
                                   const engine::Vec3& endPos, std::int32_t depth) {
    if (mIsOnMove || mIsOnFly) return;
    mMoveATKCallBack = std::move(callback);
    Play(type, endPos, depth, [this, endPos, depth] { Arrive(depth, endPos); });
    if (mSkillObjectBuf && mSkillObjectBuf->type == type) {
        mIsOnMove = true;
        BattleLog::add(BattleLogKind::Dash, type == ESkillAnimation::Dash ? "To" : "Back",
                       {double(mStandIdx), double(endPos.x), double(endPos.y), double(mPredictActionTime)});
    }
}

void ModelAnimController::SkillDashTo(std::function<void(std::uint8_t)> callback, const engine::Vec3& endPos,
                                      std::int32_t depth) {
    DashWith(ESkillAnimation::Dash, std::move(callback), endPos, depth);
}

void ModelAnimController::SkillDashBack(std::function<void(std::uint8_t)> callback, const engine::Vec3& endPos,
                                        std::int32_t depth) {
    DashWith(ESkillAnimation::DashBack, std::move(callback), endPos, depth);
}

void ModelAnimController::Arrive(std::int32_t depth, const engine::Vec3& endPos) {
    (void)depth;
    mIsOnMove = false;
    PositionLocal(endPos);
    Play(ESkillAnimation::Idle);
    mFacingY = CurrentStandSide() == 2 ? 0.0f : 180.0f;
    BattleLog::add(BattleLogKind::Dash, "Arrive", {double(mStandIdx)});
    if (mMoveATKCallBack) {
        auto callback = std::move(mMoveATKCallBack);
        mMoveATKCallBack = nullptr;
        callback(mStandIdx);
    }
}

void ModelAnimController::Pause(bool isCharPause) {
    mIsAnyPause = true;
    if (isCharPause) mIsPause = true;
    if (mSkillObject) mSkillObject->isPaused = true;
    if (mSkillObjectBuf) mSkillObjectBuf->isPaused = true;
    BattleLog::add(BattleLogKind::Pause, "Model", {double(mStandIdx), 1});
}

void ModelAnimController::PauseOff(bool isCharPause) {
    if (mSkillObject) mSkillObject->isPaused = false;
    if (mSkillObjectBuf) mSkillObjectBuf->isPaused = false;
    mIsAnyPause = false;
    if (isCharPause) mIsPause = false;
    BattleLog::add(BattleLogKind::Pause, "Model", {double(mStandIdx), 0});
}

std::uint8_t ModelAnimController::CurrentStandSide() const {
    const bool first = mStandIdx <= 5 || mStandIdx >= 100;
    return (first != isflipside) ? 1 : 2;
}

void ModelAnimController::SetFacing(bool front, bool ignoreFlipSide) {
    if (ignoreFlipSide) {
        const bool enemyStand = mStandIdx >= 6 && mStandIdx <= 99;
        mFacingY = enemyStand ? (front ? 0.0f : 180.0f) : (front ? 180.0f : 0.0f);
        return;
    }
    mFacingY = CurrentStandSide() == 1 ? (front ? 180.0f : 0.0f) : (front ? 0.0f : 180.0f);
}

void ModelAnimController::SetFlipSide(bool flip) {
    isflipside = flip;
    SetFacing(!flip, true);
}

bool ModelAnimController::isFaceFront() const {
    const bool towardsPlus = std::fabs(mFacingY - 180.0f) <= 1.0f;
    return CurrentStandSide() == 1 ? towardsPlus : !towardsPlus;
}
