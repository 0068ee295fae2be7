/*
 * Logs a height change and starts the float animation when asked to at a positive height.
 */
#include "battle/BattleLog.h"
#include "battle/ModelAnimController.h"

void ModelAnimController::flySet(float height, bool playFloat) {
    BattleLog::call("ModelAnimController::flySet", {double(mStandIdx), double(height), playFloat ? 1.0 : 0.0});
    if (playFloat && height > 0.0f) Play(ESkillAnimation::Float);
}
