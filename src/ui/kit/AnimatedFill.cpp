/*
 * The sprite is looked up once, in awake; each overlay pass then writes the field's current value
 * to it, if there is one.
 */
#include "ui/kit/AnimatedFill.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"

ENGINE_FIELDS(AnimatedFill, fillAmount)

void AnimatedFill::awake() { mWidget = engine::Ref<engine::Sprite>(object().getComponent<engine::Sprite>()); }

void AnimatedFill::onOverlay() {
    if (engine::Sprite* sprite = mWidget.get()) sprite->setFillAmount(fillAmount);
}
