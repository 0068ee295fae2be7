// Until the timeline player and the model's set-up land: the timelines run no events and end after their length,
// and the set-up's rotation, root, shadow switch and weapon objects are reduced to what playing needs.

#include "battle/BattleLog.h"
#include "battle/BattleSys.h"
#include "battle/EffectInfo.h"
#include "battle/ModelAnimController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "engine/time/FrameClock.h"

#include <algorithm>

namespace ModelAnimController_StubsPlayback_cpp {

// The trigger box of a flying hit.
constexpr engine::Vec3 kHitBoxSize{30.0f, 30.0f, 30.0f};

}  // namespace ModelAnimController_StubsPlayback_cpp

void ModelAnimController::StepTimeline(TFatalSkillObject& timeline) {
    // A dash's timeline carries the model to its end position over its whole length.
    const bool dash = timeline.type == ESkillAnimation::Dash || timeline.type == ESkillAnimation::DashBack;
    if (dash && !mTimelineMoved) {
        mTimelineMoved = true;
        MoveTo(TMoveTo{timeline.movePos, timeline.PredictTime}, nullptr);
    }
    timeline.timer += engine::clock().delta();
    if (!mHitsSpawned && !timeline.effectInfo.empty() && timeline.timer >= timeline.PredictTime * 0.5f) {
        mHitsSpawned = true;
        SpawnHits(timeline);
    }
    const bool held = mHeld.contains(timeline.type);
    if (!mFireEnd && (held || timeline.timer < timeline.PredictTime)) return;
    mFireEnd = false;
    if (mTimelineMoved && mMoveTween.isActive()) mMoveTween.complete();
    timeline.isStopped = true;
    BattleLog::add(BattleLogKind::ModelPlay, "End",
                   {double(mStandIdx), double(static_cast<std::int32_t>(timeline.type))});
    SkillAnimationData end;
    end.mAnimationType = timeline.type;
    end.mWrapMode = static_cast<std::int32_t>(EndWrapOf(timeline.type));
    OnSkillAnimationEndEvent(end);
    if (timeline.endAction) timeline.endAction(timeline.index);
    if (timeline.endAction2) timeline.endAction2();
}

void ModelAnimController::SpawnHits(const TFatalSkillObject& timeline) {
    // Until the timelines play their effect events, each recorded target of the action gets one effect object
    // that flies from this model to it and lands the hit through the target's trigger box.
    const float flight = std::max(timeline.PredictTime - timeline.timer, 0.0f) * 0.5f;
    const engine::Vec3 from = transform().position();
    for (const TSkillEffInfo& eff : timeline.effectInfo) {
        for (const std::uint8_t target : eff.target) {
            const ModelAnimController* to = BattleSys::model(target);
            if (!to || !to->attached()) continue;
            engine::SceneObject* obj = engine::scene::createObject("HitEffect");
            const std::uint8_t one[] = {target};
            obj->addComponent<EffectInfo>()->Set(static_cast<std::uint16_t>(eff.skillID), mStandIdx, one,
                                                 timeline.isFatal, 0, {}, {}, {}, 0.0f);
            obj->addComponent<engine::RigidBody>()->isKinematic = true;
            auto* box = obj->addComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = ModelAnimController_StubsPlayback_cpp::kHitBoxSize;
            obj->addComponent<EffectFlight>()->Launch(from, to->transform().position(), flight);
        }
    }
}

engine::Transform* ModelAnimController::RootTransform() const {
    return mMoveRelativePoint ? mMoveRelativePoint.get() : &transform();
}

engine::Vec3 ModelAnimController::Rotation() const { return RootTransform()->eulerAngles(); }

void ModelAnimController::Rotation(const engine::Vec3& euler) { RootTransform()->setEulerAngles(euler); }

void ModelAnimController::shadowCodeOnOff(bool on) {
    BattleLog::call("ModelAnimController::shadowCodeOnOff", {double(mStandIdx), on ? 1.0 : 0.0});
}

engine::SceneObject* ModelAnimController::WeaponObjL() const {
    for (const auto& w : mWeapons)
        if (w && mWeaponAnchorL && w->transform().parent() == mWeaponAnchorL.get()) return w.get();
    return nullptr;
}

engine::SceneObject* ModelAnimController::WeaponObjR() const {
    for (const auto& w : mWeapons)
        if (w && mWeaponAnchorR && w->transform().parent() == mWeaponAnchorR.get()) return w.get();
    return nullptr;
}
