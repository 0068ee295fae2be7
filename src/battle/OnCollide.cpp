#include "battle/OnCollide.h"

#include "battle/BattleLog.h"

void OnCollide::onSkill(std::int32_t skillID, std::uint8_t sourceIdx) {
    BattleLog::call("OnCollide::onSkill", {double(mStandIdx), double(skillID), double(sourceIdx)});
}
