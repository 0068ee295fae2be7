/*
 * Counts each reported battle end and logs it, starting no finish task.
 */
#include "stage/GStageRound.h"

#include "engine/core/Log.h"

void GStageRound::BattleFinish(bool isWin, float waitSecs) {
    ++mBattleFinishCount;
    engine::logf(engine::LogLevel::Info, "GStageRound", "BattleFinish {} after {} s", isWin, waitSecs);
}
