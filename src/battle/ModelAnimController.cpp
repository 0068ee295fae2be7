/*
 * Runs a battle model's animations as timelines: one waits in a queue slot, takes over at the next
 * late step and ends once its timer reaches the predicted time. The Play calls go through Request,
 * which applies the repeat and data rules and fills the slot. lateUpdate then starts, advances and
 * ends the timeline, and EndRunning settles the model's state before the caller's end actions run.
 * Dashes use the same path, with Arrive as their end action. SetCharSkillData must bind a table
 * before a type can play, unless SetPlayTime gave that type a duration.
 */
#include "battle/ModelAnimController.h"

#include "battle/BattleLog.h"
#include "battle/BattleSys.h"
#include "battle/EffectInfo.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/time/FrameClock.h"
#include "res/MMS.h"
#include "rules/GFunction.h"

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
// Bits 1, 2, 3, 5, 8, 10 and 12.
constexpr std::uint32_t kRepeatGuardMask = 0x152E;
// Not the same set as the repeat guard: 3 and 10 are guarded but do not loop, while 13 loops
// without being guarded.
constexpr std::uint32_t kLoopMask = (1u << 1) | (1u << 2) | (1u << 5) | (1u << 8) | (1u << 12) | (1u << 13);

// The range test has to come before the shift, because shifting by a negative count or by 32 and
// more is undefined. Values outside 0 to 13 belong to no mask.
bool InMask(std::uint32_t mask, ESkillAnimation type) {
    const auto v = static_cast<std::int32_t>(type);
    return v >= 0 && v < 14 && ((mask >> v) & 1u) != 0;
}

// The index of the first normal attack minus one: order entry k plays the index base + k.
constexpr int kAtkBase = 14;

}  // namespace ModelAnimController_cpp

// Yields the table position, not the enum's numeric value: Attack_1 gives 15 because fifteen types
// stand before it.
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
    // The old character's data is cleared before the lookup, so a failed bind leaves no timelines
    // or times of the previous character behind.
    mCharSkillPredictTimeAy.fill(0.0f);
    mHasSkillData = false;
    mCharSkillData = {};
    // The table is keyed by the battle record's actionID, not by the character id.
    const std::uint16_t key = GFunction::GetBattleCharData(charID).actionID;
    if (!GData::mCharSkillDataDic.contains(key)) return false;
    mCharSkillData = GFunction::GetCharSkillDataById(key);
    mHasSkillData = true;
    // Stops at the shorter of the two arrays. With a table of 20 timelines, positions 20 to 23
    // keep a time of 0 and count as having no data.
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

// A duration set through SetPlayTime wins over the predicted one.
float ModelAnimController::PlayTimeOf(ESkillAnimation type) const {
    const auto it = mPlayTimeOverride.find(type);
    return it != mPlayTimeOverride.end() ? it->second : GetPredictTime(type);
}

// A refused request returns null before anything is changed, so the current animation and any
// queued timeline stay as they were.
TFatalSkillObject* ModelAnimController::Request(ESkillAnimation type) {
    // A guarded type asked for while current keeps the running loop undisturbed.
    if (IsRepeatGuarded(type) && mCurrentPlaySkill == type) return nullptr;
    // A type without timeline data still passes when it has its own play time.
    if (!IsSkillAnimationDataAvailible(type) && !mPlayTimeOverride.contains(type)) return nullptr;
    mCurrentSkillAnimationData.mAnimationType = type;
    auto timeline = std::make_unique<TFatalSkillObject>();
    timeline->type = type;
    timeline->isPaused = mIsAnyPause;
    timeline->isStopped = false;
    timeline->PredictTime = PlayTimeOf(type);
    mPredictActionTime = timeline->PredictTime;
    // Becomes current at the request, before the timeline starts, so a second request for a
    // guarded type in the same frame is already refused.
    mCurrentPlaySkill = type;
    mIsPlaying = true;
    // A newer request replaces one still queued; the replaced one's end actions never run.
    mSkillObjectBuf = std::move(timeline);
    BattleLog::add(BattleLogKind::ModelPlay, "Play",
                   {double(mStandIdx), double(static_cast<std::int32_t>(type)), double(mPredictActionTime)});
    // The slot keeps ownership. The Play overloads fill in their fields through this pointer at
    // once, before another request can replace the object.
    return mSkillObjectBuf.get();
}

void ModelAnimController::Play(ESkillAnimation type) { Request(type); }

void ModelAnimController::Play(ESkillAnimation type, const engine::Vec3& movePos, std::int32_t depth,
                               std::function<void()> endAction2) {
    TFatalSkillObject* t = Request(type);
    if (!t) return;
    t->movePos = movePos;
    // The start is the position at the time of the request, not at the later step in which the
    // timeline begins.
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

// Leaves the running timeline alone: it still runs to its end and calls its end actions. Clearing
// the current type lets the same guarded type be requested again.
void ModelAnimController::StopAnimation() { mCurrentPlaySkill = ESkillAnimation::None; }

void ModelAnimController::OnSkillAnimationEndEvent(ESkillAnimation type, bool isLoop) {
    if (isLoop) {
        // A resting loop is a chain of timelines; a request that came in meanwhile wins.
        if (type != mCurrentSkillAnimationData.mAnimationType) return;
        // Without this reset the repeat guard would refuse a looping type such as Idle, and the
        // loop would stop after one pass.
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

// Taking the timeline out of its slot first keeps it alive in this function while the callbacks
// run, and leaves the slot empty for the next one.
void ModelAnimController::EndRunning() {
    std::unique_ptr<TFatalSkillObject> done = std::move(mSkillObject);
    done->isStopped = true;
    BattleLog::add(BattleLogKind::ModelPlay, "End", {double(mStandIdx), double(static_cast<std::int32_t>(done->type))});
    // Runs before the end actions so that a Play made inside them comes last and replaces the loop
    // or Idle queued here.
    OnSkillAnimationEndEvent(done->type, IsLoopAnim(done->type));
    if (done->endAction) done->endAction(done->index);
    if (done->endAction2) done->endAction2();
}

namespace ModelAnimController_cpp {

// The trigger box of a flying hit.
constexpr engine::Vec3 kHitBoxSize{30.0f, 30.0f, 30.0f};

}  // namespace ModelAnimController_cpp

// Flight time is half of what remains of the timeline: with a predicted time of 2.0 and the timer
// at 1.0, the objects fly for 0.5, which leaves another 0.5 before the timeline's end. A target
// named by two effects gets two objects.
void ModelAnimController::SpawnHits(const TFatalSkillObject& timeline) {
    // Until the timelines play their effect events, each recorded target of the action gets one effect object
    // that flies from this model to it and lands the hit through the target's trigger box.
    const float flight = std::max(timeline.PredictTime - timeline.timer, 0.0f) * 0.5f;
    // Placeholder
    const engine::Vec3 from = transform().position();
    for (const TSkillEffInfo& eff : timeline.effectInfo) {
        for (const std::uint8_t target : eff.target) {
            const ModelAnimController* to = BattleSys::model(target);
            // Targets with no model, or whose model is not attached, are skipped and get no hit
            // object.
            if (!to || !to->attached()) continue;
            engine::SceneObject* obj = engine::scene::createObject("HitEffect");
            const std::uint8_t one[] = {target};
            obj->addComponent<EffectInfo>()->Set(static_cast<std::uint16_t>(eff.skillID), mStandIdx, one,
                                                 timeline.isFatal, 0, {}, {}, {}, 0.0f);
            // Kinematic, so physics forces do not move the body and EffectFlight can steer it.
            obj->addComponent<engine::RigidBody>()->isKinematic = true;
            auto* box = obj->addComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = ModelAnimController_cpp::kHitBoxSize;
            obj->addComponent<EffectFlight>()->Launch(from, to->transform().position(), flight);
        }
    }
}

// The order matters: the queued timeline is taken over first, then time advances, then hits are
// sent, then the end is checked. A timeline with a predicted time of 0 therefore still sends its
// hits before it ends in the same step.
void ModelAnimController::lateUpdate() {
    KeepStatusUnrotated();
    if (mSkillObjectBuf) {
        // The queued timeline takes over (the one it replaces ends nothing) and runs from this frame on.
        mSkillObject = std::move(mSkillObjectBuf);
        mSkillObject->isPaused = mIsAnyPause;
        mSkillObject->timer = 0;
        mHitsSpawned = false;
    }
    // An end asked for while nothing runs is dropped here, so it cannot cut short a timeline that
    // starts later.
    if (!mSkillObject) {
        mFireEnd = false;
        return;
    }
    // Pausing works by freezing this timer, which holds back both the hits and the timed end.
    if (!mSkillObject->isPaused) mSkillObject->timer += engine::clock().delta();
    if (!mHitsSpawned && !mSkillObject->effectInfo.empty() && mSkillObject->timer >= mSkillObject->PredictTime * 0.5f) {
        mHitsSpawned = true;
        SpawnHits(*mSkillObject);
    }
    // Holding blocks the timed end alone. The timer keeps counting, so hits still go out at the
    // halfway point, and FireAnimationEnd still ends the timeline.
    const bool held = mHeld.contains(mSkillObject->type);
    if (mFireEnd || (!held && mSkillObject->timer >= mSkillObject->PredictTime)) {
        mFireEnd = false;
        EndRunning();
    }
}

// Entries are stored as table positions: the order 1, 0, 3 becomes 15 and 17, which are Attack_1
// and Attack_3.
void ModelAnimController::SetAtkAniList(const std::vector<std::uint8_t>& atkOrder) {
    mAtkAniIdxList.clear();
    for (std::uint8_t k : atkOrder)
        if (k != 0) mAtkAniIdxList.push_back(static_cast<std::uint8_t>(ModelAnimController_cpp::kAtkBase + k));
}

// Returns None once at the end of the chain and rewinds. A list of 15 and 17 gives Attack_1,
// Attack_3, None, then Attack_1 again; an empty list gives None on each call.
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
    // Request may have refused the type, so the model counts as moving when the dash is really
    // queued. Otherwise no end action would come to clear the flag, and later dashes would be
    // ignored.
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

// Called from EndRunning as the dash timeline's endAction2, after the current type has been reset.
void ModelAnimController::Arrive(std::int32_t depth, const engine::Vec3& endPos) {
    (void)depth;
    // Cleared before the callback, which may start the next dash; DashWith would ignore it while
    // the flag is set.
    mIsOnMove = false;
    PositionLocal(endPos);
    // With mIsAutoIdle set, Idle was already queued by the end event, and the repeat guard turns
    // this call into a no-op.
    Play(ESkillAnimation::Idle);
    mFacingY = CurrentStandSide() == 2 ? 0.0f : 180.0f;
    BattleLog::add(BattleLogKind::Dash, "Arrive", {double(mStandIdx)});
    if (mMoveATKCallBack) {
        // The member is emptied before the call, so a callback that starts another dash can store
        // its own callback there without it being wiped afterwards.
        auto callback = std::move(mMoveATKCallBack);
        mMoveATKCallBack = nullptr;
        callback(mStandIdx);
    }
}

// Both slots are marked, so a timeline still waiting is held as well. Later requests copy
// mIsAnyPause and start paused too.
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
    // mIsPause follows character pauses alone: PauseOff(false) resumes the timelines but leaves it
    // as it was.
    if (isCharPause) mIsPause = false;
    BattleLog::add(BattleLogKind::Pause, "Model", {double(mStandIdx), 0});
}

// Flipping swaps the sides: stand 3 is on side 1, or 2 when flipped, and stand 8 is on side 2, or
// 1 when flipped.
std::uint8_t ModelAnimController::CurrentStandSide() const {
    const bool first = mStandIdx <= 5 || mStandIdx >= 100;
    return (first != isflipside) ? 1 : 2;
}

// With ignoreFlipSide the stand index alone decides which way is front; otherwise the flipped side
// does.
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
    // Turning away from the unflipped front is facing front on the new side: stand 3 flipped gets
    // 0 degrees, and on side 2 isFaceFront reports true for that.
    SetFacing(!flip, true);
}

bool ModelAnimController::isFaceFront() const {
    // One degree of tolerance avoids an exact float comparison. Any other angle counts as facing
    // away from +x.
    const bool towardsPlus = std::fabs(mFacingY - 180.0f) <= 1.0f;
    return CurrentStandSide() == 1 ? towardsPlus : !towardsPlus;
}
