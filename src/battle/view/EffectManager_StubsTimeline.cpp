/*
 * Builds a scene object from a play record, puts it under the record's parent and gives it its
 * local start values. A record that names a skill adds hit data and a trigger box, and some move
 * types add a slide to the end position. The object's destruction is scheduled before the call
 * returns. The two flip helpers work from their arguments alone and share no state with this path.
 */
#include "battle/BattleLog.h"
#include "battle/EffectInfo.h"
#include "battle/ModelAnimController.h"
#include "battle/view/EffectManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace EffectManager_StubsTimeline_cpp {

// The trigger box of an effect that carries a hit.
constexpr engine::Vec3 kHitBoxSize{30.0f, 30.0f, 30.0f};
// An effect without particles times out after this.
constexpr float kNoParticleLife = 2.0f;

}  // namespace EffectManager_StubsTimeline_cpp

// Mirrors the relative part alone: absolute x 10 with relative x 3 gives 13, or 7 when flipped.
engine::Vec3 EffectManager::GetFlipPosition(const engine::Vec3& iAbsoluteOffset, const engine::Vec3& iRelativeOffset,
                                            bool iFlip) {
    return iAbsoluteOffset +
           engine::Vec3{iFlip ? -iRelativeOffset.x : iRelativeOffset.x, iRelativeOffset.y, iRelativeOffset.z};
}

// The sign of y is dropped before the half turn, so 30 and -30 both become 210 when flipped.
engine::Vec3 EffectManager::GetFlipRotation(const engine::Vec3& iRotation, bool iFlip) {
    return iFlip ? engine::Vec3{iRotation.x, std::fabs(iRotation.y) + 180.0f, iRotation.z} : iRotation;
}

void EffectManager::PlayEft(const TEffectPlayInfo& info) {
    namespace stub = EffectManager_StubsTimeline_cpp;
    // Until the effect player lands: an object without particles, placed, moved and timed out as the record says,
    // carrying the hit data through a trigger box.
    engine::SceneObject* obj = engine::scene::createObject(engine::text::toUtf8(info.effectName));
    if (engine::Transform* parent = info.parent.get()) obj->setParent(&parent->object(), false);
    engine::Transform& t = obj->transform();
    t.setLocalPosition(info.startPos);
    t.setLocalEulerAngles(info.startRot);
    // A scale of 0 or less leaves startScale as it is, where multiplying by 0 would collapse the
    // object.
    t.setLocalScale(info.scale > 0 ? info.startScale * info.scale : info.startScale);
    if (info.skillId != 0) {
        obj->addComponent<EffectInfo>()->Set(info.skillId, info.sourceIdx, info.targetIdxList, info.isFatalSkill,
                                             static_cast<std::uint16_t>(info.onHitSoundId),
                                             engine::text::toUtf8(info.onHitEffectName), info.onHitEffectStartPos,
                                             info.onHitEffectStartRot, info.freezeTime);
        // A kinematic body is not pushed by forces, so its position stays with the code that moves
        // the transform.
        obj->addComponent<engine::RigidBody>()->isKinematic = true;
        auto* box = obj->addComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = stub::kHitBoxSize;
    }
    if (info.posMoveType == 1 || info.posMoveType == 2) {
        engine::Transform* moved = &t;
        // endPos is a local position like startPos. The lambdas hold a raw Transform pointer,
        // which is valid only while the object lives.
        engine::tween::to([moved] { return moved->localPosition(); },
                          [moved](const engine::Vec3& p) { moved->setLocalPosition(p); }, info.endPos, info.posEaseTime)
            .ease(info.posEaseType)
            .target(*obj);
    }
    // lifeTime can shorten the stay but not extend it: 0.5 stays 0.5, while 5 becomes 2.
    engine::scene::world().destroyAfter(*obj, std::min(info.lifeTime, stub::kNoParticleLife));
    BattleLog::call("EffectManager::PlayEft",
                    {double(info.skillId), double(info.sourceIdx), info.startPos.x, info.startPos.y, info.startPos.z,
                     info.endPos.x, info.endPos.y, info.endPos.z});
}
