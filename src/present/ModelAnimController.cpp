#include "present/ModelAnimController.h"

#include "app/BattleLog.h"
#include "data/GData.h"
#include "engine/core/Log.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "present/EffectItem.h"
#include "present/ModelStands.h"
#include "present/SkillEffLists.h"
#include "present/VibrateEff.h"
#include "res/MMS.h"
#include "res/RMS.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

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

// The base controller's state clip that every played clip replaces.
constexpr const char* kBaseClipName = "DefaultState1_1";

// The skill effect kinds of the preview that aim at the own side, and the two stands a preview plays between.
constexpr std::uint8_t kOwnSideFirst = 1;
constexpr std::uint8_t kOwnSideLast = 39;
constexpr std::uint8_t kPreviewSelf = 0;
constexpr std::uint8_t kPreviewTarget = 7;
// Timeline events that name a skill: effects and weapon moves.
constexpr std::int32_t kEventEffect = 2;
constexpr std::int32_t kEventWeaponMove = 17;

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
ClipWrapMode ModelAnimController::EndWrapOf(ESkillAnimation type) {
    return IsLoopAnim(type) ? ClipWrapMode::Loop : ClipWrapMode::Once;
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
    // Every timeline's events in play order now, while the battle loads, rather than at its first play.
    for (std::size_t i = 0; i < mTimelineEvents.size() && i < mCharSkillData.skillAy.size(); ++i)
        mTimelineEvents[i] = TFatalSkillObject::SortEvents(mCharSkillData.skillAy[i]);
    // And the timelines the plays run on: a play asked for from the end of another, while one more waits, would
    // otherwise make the model's first third or fourth timeline in a frame of the fight.
    while (mSpareTimelineCount < mSpareTimelines.size()) KeepSpareTimeline(std::make_unique<TFatalSkillObject>());
    return true;
}

void ModelAnimController::SetCharSkillDataForPreview(const TCharSkillData& data) {
    mCharSkillPredictTimeAy.fill(0.0f);
    mCharSkillData = data;
    mHasSkillData = true;
}

bool ModelAnimController::IsSkillAnimationDataAvailible(ESkillAnimation type) const {
    const int i = SkillAnimIndex(type);
    return i >= 0 && mHasSkillData && static_cast<std::size_t>(i) < mCharSkillData.skillAy.size();
}

float ModelAnimController::GetPredictTime(ESkillAnimation type) const {
    const int i = SkillAnimIndex(type);
    return i >= 0 ? mCharSkillPredictTimeAy[static_cast<std::size_t>(i)] : 0.0f;
}

namespace ModelAnimController_cpp {

// The timeline of a type the model has no data for (the rig plays it for a set time).
const TFatalSkillData kNoTimeline{};
const TWeaponEffectData kNoWeaponEffect{};

// The weapon's effect entries, read where the table keeps them (a looping rest allocates nothing).
const TWeaponEffectData& WeaponEffectOf(std::uint16_t weaponID) {
    const auto it = GData::mWeaponEffectDic.find(weaponID);
    return it != GData::mWeaponEffectDic.end() ? it->second : kNoWeaponEffect;
}

}  // namespace ModelAnimController_cpp

bool ModelAnimController::IsRepeatPlay(ESkillAnimation type) const {
    // A guarded type asked for while current keeps the running loop undisturbed.
    return IsRepeatGuarded(type) && mCurrentPlaySkill == type;
}

void ModelAnimController::Queue(std::unique_ptr<TFatalSkillObject> timeline, ESkillAnimation type) {
    timeline->type = type;
    timeline->isStopped = false;
    timeline->Reset();
    // The timeline's own stop time is its predicted length; only the rig's set play time replaces it.
    if (const auto over = mPlayTimeOverride.find(type); over != mPlayTimeOverride.end())
        timeline->PredictTime = over->second;
    mPredictActionTime = timeline->PredictTime;
    mCurrentPlaySkill = type;
    mIsPlaying = true;
    // A newer request replaces one still queued; the replaced one's end actions never run.
    KeepSpareTimeline(std::move(mSkillObjectBuf));
    mSkillObjectBuf = std::move(timeline);
    BattleLog::add(BattleLogKind::ModelPlay, "Play",
                   {double(mStandIdx), double(static_cast<std::int32_t>(type)), double(mPredictActionTime)});
}

TFatalSkillObject* ModelAnimController::Request(ESkillAnimation type) {
    if (IsRepeatPlay(type)) return nullptr;
    if (!IsSkillAnimationDataAvailible(type) && !mPlayTimeOverride.contains(type)) return nullptr;
    mCurrentSkillAnimationData.mAnimationType = type;
    mCurrentSkillAnimationData.mWrapMode = static_cast<std::int32_t>(ClipWrapMode::Once);
    std::unique_ptr<TFatalSkillObject> timeline;
    if (mSpareTimelineCount > 0) {
        timeline = std::move(mSpareTimelines[--mSpareTimelineCount]);
        timeline->Recycle();
    } else {
        timeline = std::make_unique<TFatalSkillObject>();
    }
    const int i = SkillAnimIndex(type);
    const TWeaponEffectData& weaponEffect = ModelAnimController_cpp::WeaponEffectOf(mEquip.weaponID);
    if (IsSkillAnimationDataAvailible(type))
        timeline->Initialize(mCharSkillData.skillAy[static_cast<std::size_t>(i)], type, weaponEffect, nullptr,
                             &mTimelineEvents[static_cast<std::size_t>(i)]);
    else
        timeline->Initialize(ModelAnimController_cpp::kNoTimeline, type, weaponEffect, nullptr);
    if (sSetupFatalObjControllerReference) sSetupFatalObjControllerReference(*timeline, *this);
    timeline->isPaused = mIsAnyPause;
    TFatalSkillObject* t = timeline.get();
    Queue(std::move(timeline), type);
    return t;
}

void ModelAnimController::Play(ESkillAnimation type) { Request(type); }

void ModelAnimController::Play(ESkillAnimation type, const engine::Vec3& movePos, std::int32_t depth,
                               std::function<void()> endAction2) {
    TFatalSkillObject* t = Request(type);
    if (!t) return;
    t->endAction2 = std::move(endAction2);
    t->movePos = movePos;
    t->startPos = PositionLocal();
    t->targetDepth = depth;
}

void ModelAnimController::Play(ESkillAnimation type, std::uint8_t iDashTarget, std::int32_t iSubDashIndex,
                               const std::vector<TSkillEffInfo>& effectInfo,
                               std::function<void(std::uint8_t)> iEndAction, std::uint8_t iIdx, bool isFatal,
                               bool iNeedDash) {
    TFatalSkillObject* t = Request(type);
    if (!t) return;
    // Copied into the kept timeline's lists, whose room a recycled timeline still has.
    SkillEffLists::assign(t->effectInfo, effectInfo);
    t->primaryTarget = iDashTarget;
    t->targetStandIdx = iSubDashIndex;
    t->endAction = std::move(iEndAction);
    t->index = iIdx;
    t->needDash = iNeedDash;
    t->isFatal = isFatal;
}

void ModelAnimController::PlayPreview(std::int32_t index, std::unique_ptr<TFatalSkillObject> timeline) {
    const auto& all = ModelAnimController_cpp::kAnimByIndex;
    if (!timeline || index < 0 || static_cast<std::size_t>(index) >= all.size()) {
        engine::logf(engine::LogLevel::Warning, "ModelAnimController", "PlayPreview: no timeline at index {}", index);
        return;
    }
    const ESkillAnimation type = all[static_cast<std::size_t>(index)];
    mCurrentSkillAnimationData.mAnimationType = type;
    mCurrentSkillAnimationData.mWrapMode = static_cast<std::int32_t>(ClipWrapMode::Once);
    if (IsRepeatPlay(type)) return;
    Queue(std::move(timeline), type);
}

void ModelAnimController::PlayPreview(ESkillAnimation type, const engine::Vec3& movePos, ModelAnimController* target,
                                      std::function<void()> endAction2) {
    if (!IsSkillAnimationDataAvailible(type)) return;
    const auto i = static_cast<std::size_t>(SkillAnimIndex(type));
    mCurrentSkillAnimationData.mAnimationType = type;
    mCurrentSkillAnimationData.mWrapMode = static_cast<std::int32_t>(ClipWrapMode::Once);
    // One effect target per skill the timeline names, then the plain attack (skill 0).
    std::vector<std::int32_t> skillIDs;
    for (const TFatalSkillEvent& e : mCharSkillData.skillAy[i].eventAy) {
        if (e.eventType != ModelAnimController_cpp::kEventEffect &&
            e.eventType != ModelAnimController_cpp::kEventWeaponMove)
            continue;
        if (std::find(skillIDs.begin(), skillIDs.end(), e.skillID) == skillIDs.end()) skillIDs.push_back(e.skillID);
    }
    skillIDs.push_back(0);
    std::vector<TSkillEffInfo> infos;
    for (const std::int32_t id : skillIDs) {
        const std::uint8_t subject = GFunction::GetSkillData(id).effSubject;
        const bool ownSide =
            subject >= ModelAnimController_cpp::kOwnSideFirst && subject <= ModelAnimController_cpp::kOwnSideLast;
        infos.push_back(
            {id, {ownSide ? ModelAnimController_cpp::kPreviewSelf : ModelAnimController_cpp::kPreviewTarget}});
    }
    auto timeline = std::make_unique<TFatalSkillObject>();
    timeline->InitializeForPreview(mCharSkillData.skillAy[i], type, &infos);
    timeline->mecaControllers[0] = this;
    timeline->mecaControllersByStand[ModelAnimController_cpp::kPreviewSelf] = this;
    timeline->mecaControllersByStand[ModelAnimController_cpp::kPreviewTarget] = target;
    timeline->needDash = true;
    timeline->weaponEffectData = ModelAnimController_cpp::WeaponEffectOf(mEquip.weaponID);
    timeline->movePos = movePos;
    timeline->endAction2 = std::move(endAction2);
    timeline->primaryTarget = ModelAnimController_cpp::kPreviewTarget;
    timeline->isPaused = mIsAnyPause;
    // The preview borrows the battle's tables: the caster's side stands where it is, the rest where it aims.
    for (std::size_t s = 0; s < ModelStands::mOriginPos.size(); ++s)
        ModelStands::mOriginPos[s] = s < BattleConst::MAX_PEOPLE_NUM ? PositionLocal() : movePos;
    if (ModelStands::mMecaCtrlDic.contains(ModelAnimController_cpp::kPreviewTarget)) ModelStands::mMecaCtrlDic.clear();
    ModelStands::mMecaCtrlDic[ModelAnimController_cpp::kPreviewTarget] = target;
    Queue(std::move(timeline), type);
}

void ModelAnimController::StopAnimation() {
    if (sStopAllByModelAnim) sStopAllByModelAnim(*this, 0);
    mCurrentPlaySkill = ESkillAnimation::None;
    mCurrentAnimationData.mAniClip = {};
}

void ModelAnimController::OnSkillAnimationEndEvent(const SkillAnimationData& data) {
    switch (static_cast<ClipWrapMode>(data.mWrapMode)) {
        case ClipWrapMode::Loop:
            // A resting loop is a chain of timelines; a request that came in meanwhile wins.
            if (data.mAnimationType != mCurrentSkillAnimationData.mAnimationType) return;
            mCurrentPlaySkill = ESkillAnimation::None;
            mCurrentAnimationData.mAniClip = {};
            Play(data.mAnimationType);
            return;
        case ClipWrapMode::Once:
            mIsPlaying = false;
            mCurrentPlaySkill = ESkillAnimation::None;
            mCurrentAnimationData.mAniClip = {};
            if (mIsAutoIdle) Play(ESkillAnimation::Idle);
            return;
        default: return;
    }
}

void ModelAnimController::OnSkillAnimationEndEvent(ESkillAnimation type, bool isLoop) {
    SkillAnimationData data;
    data.mAnimationType = type;
    data.mWrapMode = static_cast<std::int32_t>(isLoop ? ClipWrapMode::Loop : ClipWrapMode::Once);
    OnSkillAnimationEndEvent(data);
}

void ModelAnimController::HoldAnimation(ESkillAnimation type, bool hold) {
    if (hold)
        mHeld[type] = true;
    else
        mHeld.erase(type);
}

void ModelAnimController::PlayAnimationClip(std::u16string_view clipName16, float blendTime, float start, float end,
                                            float speed, std::int32_t wrapNumber, float timeSpan) {
    (void)blendTime;
    // An event without a clip name has nothing to play: a load of no name could only fail, and it would start a
    // load task (and a warning) every time a resting loop came round.
    if (clipName16.empty()) return;
    const std::string clipName = engine::text::toUtf8(clipName16);
    const auto wrapMode = static_cast<ClipWrapMode>(wrapNumber);
    if (auto clip = MMS::Inst()->GetClip(clipName)) {
        StartClip(clip, start, end, speed, wrapMode, timeSpan);
        return;
    }
    engine::Ref<ModelAnimController> self(this);
    RMS::Inst()->LoadEx(
        clipName,
        [self, clipName, start, end, speed, wrapMode, timeSpan](const engine::AssetRef<>& obj) {
            MMS::Inst()->SetClip(clipName, obj);
            // A model destroyed while its clip loaded has nothing left to play it on.
            if (!self) return;
            if (auto clip = MMS::Inst()->GetClip(clipName))
                self->StartClip(clip, start, end, speed, wrapMode, timeSpan);
        },
        [](const std::string& name) {
            engine::logf(engine::LogLevel::Warning, "ModelAnimController", "clip {} could not be loaded", name);
        });
}

void ModelAnimController::StartClip(const engine::AssetRef<engine::anim::AnimationClip>& clip, float start, float end,
                                    float speed, ClipWrapMode wrapMode, float timeSpan) {
    engine::anim::Animator* animator = mAnimator.get();
    if (!animator || !animator->overrideTable()) return;
    const float clipStart = std::clamp(start, 0.0f, 1.0f);
    mCurrentAnimationData = {clip, speed, clipStart, std::clamp(end, 0.0f, 1.0f), timeSpan, wrapMode, start};
    std::shared_ptr<engine::anim::OverrideController> table = animator->overrideTable();
    table->set(ModelAnimController_cpp::kBaseClipName, clip);
    animator->setOverride(nullptr);
    animator->setOverride(table);
    animator->speed = mIsAnyPause ? 0.0f : mMasterAnimationSpeed * speed;
    animator->play(animator->currentState().name, 0, clipStart);
}

void ModelAnimController::LateClipEnd() {
    engine::anim::Animator* animator = mAnimator.get();
    AnimationData& clip = mCurrentAnimationData;
    if (!animator || !clip.mAniClip) return;
    const engine::anim::StateInfo state = animator->currentState();
    const float t = state.normalizedTime;
    switch (clip.mCurrentWrapMode) {
        case ClipWrapMode::Default:
        case ClipWrapMode::Once:
        case ClipWrapMode::ClampForever:
            // The clip holds its end pose.
            if (t >= clip.mClipEnd) {
                animator->speed = 0.0f;
                clip.mAniSpeed = 0.0f;
                clip.mCurrentNormalizedTime = t;
            }
            return;
        // No caller plays a ping-pong clip; it loops like Loop.
        case ClipWrapMode::Loop:
        case ClipWrapMode::PingPong:
            if (t >= clip.mClipEnd) animator->play(state.name, 0, 0.0f);
            clip.mCurrentNormalizedTime = t;
            return;
        default: return;
    }
}

void ModelAnimController::EndRunning() {
    std::unique_ptr<TFatalSkillObject> done = std::move(mSkillObject);
    BattleLog::add(BattleLogKind::ModelPlay, "End", {double(mStandIdx), double(static_cast<std::int32_t>(done->type))});
    // Every actor hears the end (a rest loops by asking for itself again), then the end actions run.
    done->Stop(true);
    KeepSpareTimeline(std::move(done));
}

void ModelAnimController::KeepSpareTimeline(std::unique_ptr<TFatalSkillObject> timeline) {
    if (!timeline || mSpareTimelineCount >= mSpareTimelines.size()) return;
    // What it holds (end actions and their captures, the event list) goes now, as it went when it was destroyed.
    timeline->Recycle();
    mSpareTimelines[mSpareTimelineCount++] = std::move(timeline);
}

void ModelAnimController::StepTimeline(TFatalSkillObject& t) {
    // The rig's set play time ends the timeline at that time, its events run or not.
    const auto over = mPlayTimeOverride.find(t.type);
    // A dash the rig plays for a set time without timeline events still carries the model to its end over that
    // time; a timeline's own move events do that otherwise.
    const bool dash = t.type == ESkillAnimation::Dash || t.type == ESkillAnimation::DashBack;
    if (dash && over != mPlayTimeOverride.end() && t.EventCount() == 0 && !mTimelineMoved) {
        mTimelineMoved = true;
        MoveTo(TMoveTo{t.movePos, t.PredictTime}, nullptr);
    }
    t.Update(engine::clock().delta());
    // Stopped without its end (its owner slot lost): dropped as it stands.
    if (t.isStopped && !mFireEnd) return;
    const bool due = over != mPlayTimeOverride.end() ? t.timer >= over->second : t.StopDue();
    if (!mFireEnd && (mHeld.contains(t.type) || !due)) return;
    mFireEnd = false;
    if (mTimelineMoved && mMoveTween.isActive()) mMoveTween.complete();
    EndRunning();
}

void ModelAnimController::lateUpdate() {
    LateClipEnd();
    if (mSkillObject && !mSkillObject->isStopped && !mSkillObject->isPaused) {
        StepTimeline(*mSkillObject);
        if (mSkillObject && mSkillObject->isStopped) KeepSpareTimeline(std::move(mSkillObject));
    }
    if (!mSkillObject) mFireEnd = false;
    if (mSkillObjectBuf) {
        // The queued timeline takes over (the one it replaces ends nothing) and runs from the next late step.
        if (mSkillObject) mSkillObjectBuf->isPaused = mSkillObject->isPaused;
        KeepSpareTimeline(std::move(mSkillObject));
        mSkillObject = std::move(mSkillObjectBuf);
        mTimelineMoved = false;
    }
    KeepStatusUnrotated();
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
    Play(type, endPos, depth, [this] { Arrive(); });
    if (mSkillObjectBuf && mSkillObjectBuf->type == type)
        BattleLog::add(BattleLogKind::Dash, type == ESkillAnimation::Dash ? "To" : "Back",
                       {double(mStandIdx), double(endPos.x), double(endPos.y), double(mPredictActionTime)});
}

void ModelAnimController::SkillDashTo(std::function<void(std::uint8_t)> callback, const engine::Vec3& endPos,
                                      std::int32_t depth) {
    DashWith(ESkillAnimation::Dash, std::move(callback), endPos, depth);
}

void ModelAnimController::SkillDashBack(std::function<void(std::uint8_t)> callback, const engine::Vec3& endPos,
                                        std::int32_t depth) {
    DashWith(ESkillAnimation::DashBack, std::move(callback), endPos, depth);
}

void ModelAnimController::Arrive() {
    Play(ESkillAnimation::Idle);
    SetRotationY(CurrentStandSide() == 2 ? FACE_LEFT : FACE_RIGHT);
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
    if (engine::anim::Animator* animator = mAnimator.get()) animator->speed = 0.0f;
    PauseManagedEffects(true);
    if (mSkillObject) mSkillObject->isPaused = true;
    mFlyTween.pause();
    mMoveTween.pause();
    mJumpTween.pause();
    if (VibrateEff* vibrate = mBody ? mBody->getComponent<VibrateEff>() : nullptr) vibrate->SetPause(true);
    BattleLog::add(BattleLogKind::Pause, "Model", {double(mStandIdx), 1});
}

void ModelAnimController::PauseOff(bool isCharPause) {
    if (VibrateEff* vibrate = mBody ? mBody->getComponent<VibrateEff>() : nullptr) vibrate->SetPause(false);
    for (engine::tween::Tween* t : {&mFlyTween, &mMoveTween, &mJumpTween})
        if (t->isActive() && !t->isPlaying()) t->play();
    if (mSkillObject) mSkillObject->isPaused = false;
    if (engine::anim::Animator* animator = mAnimator.get())
        animator->speed = mMasterAnimationSpeed * mCurrentAnimationData.mAniSpeed;
    PauseManagedEffects(false);
    mIsAnyPause = false;
    if (isCharPause) mIsPause = false;
    BattleLog::add(BattleLogKind::Pause, "Model", {double(mStandIdx), 0});
}

void ModelAnimController::PauseManagedEffects(bool pause) {
    for (const engine::Ref<EffectItem>& e : mManagedEffect)
        if (EffectItem* effect = e.get()) effect->Pause(pause);
}

std::uint8_t ModelAnimController::CurrentStandSide() const {
    const bool first = mStandIdx <= SIDE_SEPARATE_IDX || mStandIdx >= BattleConst::STAND_OVER_FIELD;
    return (first != isflipside) ? 1 : 2;
}

void ModelAnimController::SetRotationY(float y) {
    engine::Vec3 r = Rotation();
    r.y = y;
    Rotation(r);
}

void ModelAnimController::SetFacing(bool front, bool ignoreFlipSide) {
    bool plusX = false;
    if (ignoreFlipSide) {
        const bool enemyStand = mStandIdx > SIDE_SEPARATE_IDX && mStandIdx < BattleConst::STAND_OVER_FIELD;
        plusX = enemyStand ? !front : front;
    } else {
        plusX = CurrentStandSide() == 1 ? front : !front;
    }
    SetRotationY(plusX ? FACE_RIGHT : FACE_LEFT);
}

void ModelAnimController::SetFlipSide(bool flip) {
    isflipside = flip;
    SetFacing(!flip, true);
}

bool ModelAnimController::isFaceFront() const {
    const bool towardsPlus = std::fabs(Rotation().y - FACE_RIGHT) <= 1.0f;
    return CurrentStandSide() == 1 ? towardsPlus : !towardsPlus;
}
