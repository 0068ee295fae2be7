/*
 * Handles the timeline's weapon events for the models an event names. The display, depth, effect
 * and alpha events are passed straight to each model, with the event's action choosing the weapon.
 * A throw event takes the weapon model held on one side, resolves the end point from the event's
 * end kind, and lets ThrowCopy build a separate flying copy, once per thrower or once per target.
 * ThrowCopy parents, sorts, scales and places the copy, hooks up its effect children and then
 * starts the flight.
 */
#include "battle/view/WeaponItem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "present/EffectItem.h"
#include "present/EffectManager.h"
#include "present/ModelAnimController.h"
#include "present/TFatalSkillObject.h"
#include "res/MMS.h"

namespace TFatalSkillObject_Weapon_cpp {

// The held weapon's world scale as seen from the field root, so a thrown copy looks the size of the one in hand.
engine::Vec3 ApparentScale(const engine::SceneObject& held, const engine::Transform* root) {
    // Dividing by the root's scale cancels what the copy inherits as its child: a held scale of
    // 0.5 under a root of 2 gives 0.25, which shows as 0.5 again. A zero root component is not
    // divided by and leaves the held value.
    engine::Vec3 s = held.transform().lossyScale();
    if (!root) return s;
    const engine::Vec3 r = root->lossyScale();
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    return {divide(s.x, r.x), divide(s.y, r.y), divide(s.z, r.z)};
}

}  // namespace TFatalSkillObject_Weapon_cpp

void TFatalSkillObject::DoDisplayWeapon(const TFatalSkillEvent& e) {
    for (ModelAnimController* m : Controllers(e.mainChar)) m->ShowWeapon(e.visible, e.action);
}

void TFatalSkillObject::DoWeaponDepth(const TFatalSkillEvent& e) {
    for (ModelAnimController* m : Controllers(e.mainChar)) m->SetWeaponDepth(e.action, e.layerOffset);
}

void TFatalSkillObject::DoDisplayWeaponEffect(const TFatalSkillEvent& e) {
    for (ModelAnimController* m : Controllers(e.mainChar)) m->ShowWeaponEffect(e.visible, e.action);
}

void TFatalSkillObject::DoSetWeaponAlpha(const TFatalSkillEvent& e) {
    // The alpha travels in the event's zPos field.
    for (ModelAnimController* m : Controllers(e.mainChar)) m->SetWeaponAlpha(e.zPos, e.action);
}

void TFatalSkillObject::DoWeaponProjectile(const TFatalSkillEvent& e, const TSkillEffInfo& targets) {
    for (ModelAnimController* thrower : Controllers(e.mainChar)) {
        const bool right = e.action != 0;
        const std::int32_t modelID = right ? thrower->WeaponModelIdR() : thrower->WeaponModelIdL();
        const engine::SceneObject* held = right ? thrower->WeaponObjR() : thrower->WeaponObjL();
        // A thrower without a weapon on that side is skipped, and the remaining throwers still
        // throw.
        if (modelID < 0 || !held) {
            engine::logf(engine::LogLevel::Warning, "TFatalSkillObject",
                         "throw {} of timeline {}: stand {} holds no weapon on side {}", e.eventId, fatalSkillId,
                         int{thrower->StandPosIdx()}, e.action);
            continue;
        }
        const engine::Vec3 end{e.xPosEnd, e.yPosEnd, e.zPosEnd};
        switch (e.posEndChar) {
            // End kind 0 measures the end point from the thrower itself, so one copy flies.
            case 0: ThrowCopy(e, *thrower, *held, modelID, thrower->GetRelativePosition(end)); break;
            case 2:
                // Absolute positions are written for the player's side: every enemy stand mirrors them.
                ThrowCopy(e, *thrower, *held, modelID,
                          EffectManager::GetFlipPosition(
                              {}, end, thrower->StandPosIdx() > ModelAnimController::SIDE_SEPARATE_IDX));
                break;
            case 1:
            case 3:
                // One copy flies to each target stand, all from the same start. Kind 1 measures
                // the end from where the target is now, kind 3 from its original position.
                for (const std::uint8_t stand : targets.target) {
                    const ModelAnimController* target = Stand(stand);
                    if (!target) {
                        engine::logf(engine::LogLevel::Warning, "TFatalSkillObject",
                                     "throw {} of timeline {}: no model on target stand {}", e.eventId, fatalSkillId,
                                     int{stand});
                        continue;
                    }
                    ThrowCopy(e, *thrower, *held, modelID,
                              e.posEndChar == 1 ? target->GetRelativePosition(end)
                                                : target->GetRelativeOriginalPosition(end));
                }
                break;
            default:
                engine::logf(engine::LogLevel::Warning, "TFatalSkillObject", "throw {} of timeline {}: end kind {}",
                             e.eventId, fatalSkillId, e.posEndChar);
                break;
        }
    }
}

WeaponItem* TFatalSkillObject::ThrowCopy(const TFatalSkillEvent& e, ModelAnimController& thrower,
                                         const engine::SceneObject& held, std::int32_t modelID,
                                         const engine::Vec3& endPos) {
    // SetWeapon fills this pointer; if it stays null there is nothing to throw and the caller gets
    // null.
    engine::SceneObject* copy = nullptr;
    MMS::Inst()->SetWeapon(copy, modelID);
    if (!copy) {
        engine::logf(engine::LogLevel::Warning, "TFatalSkillObject",
                     "throw {} of timeline {}: weapon model {} not loaded", e.eventId, fatalSkillId, modelID);
        return nullptr;
    }
    engine::Transform* root = thrower.WorldTransform();
    copy->setParent(root ? &root->object() : nullptr, false);
    auto* item = copy->addComponent<WeaponItem>();
    // These fields are set before PositionLocal is called below, because that call adds
    // mSortOrderOffset to the order and applies it only when mSyncOrderWithPos is true.
    item->mWorldTransform = thrower.WorldTransform();
    item->mSortOrderOffset = e.layerOffset;
    item->mSyncOrderWithPos = true;
    item->mTimeOutTime = e.timeSpan;
    // Only end kind 0 copies the size of the weapon in hand; the other kinds fly at local scale 1.
    copy->transform().setLocalScale(e.posEndChar == 0 ? TFatalSkillObject_Weapon_cpp::ApparentScale(held, root)
                                                      : engine::Vec3{1.0f, 1.0f, 1.0f});
    // Start position and rotation are given relative to the thrower, so they pass through its own
    // conversion first.
    item->PositionLocal(thrower.GetRelativePosition({e.xPos, e.yPos, e.zPos}));
    copy->transform().setLocalEulerAngles(thrower.GetRelativeRotation({e.xRot, e.yRot, e.zRot}));

    // Only direct children whose names begin with "EF" become effects; deeper nodes are not
    // searched. Each is attached to the copy, so that it sorts with it, and also handed to the
    // thrower's managed effects.
    for (int i = 0; i < copy->childCount(); ++i) {
        engine::SceneObject* c = copy->child(i);
        if (!c || !c->name().starts_with("EF")) continue;
        auto* effect = c->getOrAddComponent<EffectItem>();
        effect->Init(false);
        effect->mIsLoop = true;
        // Effects take the sync setting of the thrower, whereas the copy itself always syncs.
        effect->mSyncOrderWithPos = thrower.SyncOrderWithPos();
        effect->mWorldTransform = thrower.WorldTransform();
        item->Attach(effect);
        thrower.AddManageEffect(effect);
    }

    const TMoveTo move{endPos, e.moveTime};
    const auto ease = static_cast<engine::tween::Ease>(DetermineEaseType(e.moveEaseType));
    // Type 1 moves straight and type 2 jumps, with clipStart as the jump's parameter; any other
    // type leaves the copy at its start point.
    if (e.moveType == 1)
        item->MoveTo(move, ease, true);
    else if (e.moveType == 2)
        item->JumpTo(move, e.clipStart, ease);
    return item;
}
