#include "battle/FatalSkillSys.h"

#include "battle/BattleLog.h"

void FatalSkillSys::Release() { BattleLog::call("FatalSkillSys::Release"); }

void FatalSkillSys::SetupFatalObjControllerReference(TFatalSkillObject& timeline, ModelAnimController& model) {
    (void)timeline;
    (void)model;
}

void FatalSkillSys::StopAllByModelAnim(ModelAnimController& model, std::int32_t level) {
    (void)model;
    (void)level;
}
