#include "battle/BattleSys.h"

#include "net/PacketData.h"

FrameTask BattleSys::LoadBattle(bool isPlayChapter) {
    engine::logf(engine::LogLevel::Info, "BattleSys", "LoadBattle {}", isPlayChapter);
    co_return;
}

void BattleSys::GetBattleStart(PacketData& aMsg) { mBattleStartIndex = aMsg.Index(); }
