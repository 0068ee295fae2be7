#include "battle/AI.h"

#include "battle/BattleLog.h"
#include "engine/core/Log.h"

void AI::setAIMode(std::int32_t mode, std::uint16_t aiID) {
    mAIMode = mode;
    mAIID = aiID;
    BattleLog::call("AI::setAIMode", {double(mStandIdx), double(mode), double(aiID)});
}

void AI::resetTime() { BattleLog::call("AI::resetTime", {double(mStandIdx)}); }

void AI::turnReset() { BattleLog::call("AI::turnReset", {double(mStandIdx)}); }

void AI::doAction(std::uint16_t actMode) {
    engine::logf(engine::LogLevel::Info, "AI", "doAction {} {}", mStandIdx, actMode);
    BattleLog::call("AI::doAction", {double(mStandIdx), double(actMode)});
}
