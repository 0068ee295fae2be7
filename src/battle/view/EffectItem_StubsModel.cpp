/*
 * Takes a destroyed effect out of its model's managed effects, if that model still exists.
 */
#include "battle/ModelAnimController.h"
#include "battle/view/EffectItem.h"

void EffectItem::Init(bool) {}

void EffectItem::onDestroy() {
    WorldObject2D::onDestroy();
    if (ModelAnimController* m = mManager.get()) m->DelManageEffect(this);
}
