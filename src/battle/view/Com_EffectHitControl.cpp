/*
 * onEnable switches the box collider off and schedules ColliderOn by its name, so the string, the
 * method and its ENGINE_METHODS entry have to agree.
 */
#include "battle/view/Com_EffectHitControl.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

void Com_EffectHitControl::onEnable() {
    engine::BoxCollider* box = object().getComponent<engine::BoxCollider>();
    if (!box) return;
    box->setEnabled(false);
    invoke("ColliderOn", delay);
}

void Com_EffectHitControl::ColliderOn() {
    // The box is looked up again because it may have gone during the delay.
    if (engine::BoxCollider* box = object().getComponent<engine::BoxCollider>()) box->setEnabled(true);
}

ENGINE_FIELDS(Com_EffectHitControl, delay)
ENGINE_METHODS(Com_EffectHitControl, ColliderOn)
