/*
 * Ties an effect to this model by storing a reference to the model in it, and logs adding and
 * removing; a null effect is ignored without a log entry.
 */
#include "battle/BattleLog.h"
#include "battle/ModelAnimController.h"
#include "battle/view/EffectItem.h"

void ModelAnimController::AddManageEffect(EffectItem* effect) {
    if (effect == nullptr) return;
    effect->mManager = engine::Ref<ModelAnimController>(this);
    BattleLog::call("ModelAnimController::AddManageEffect", {double(mStandIdx)});
}

void ModelAnimController::DelManageEffect(EffectItem* effect) {
    if (effect == nullptr) return;
    BattleLog::call("ModelAnimController::DelManageEffect", {double(mStandIdx)});
}
