#include "battle/BattleSys.h"

#include "battle/ConnectBattle.h"
#include "packet/PacketData.h"

FrameTask BattleSys::LoadBattle(bool isPlayChapter) {
    engine::logf(engine::LogLevel::Info, "BattleSys", "LoadBattle {}", isPlayChapter);
    co_return;
}

void BattleSys::GetBattleStart(PacketData& aMsg) { mBattleStartIndex = aMsg.Index(); }

bool BattleSys::getConnectBattleStart(PacketData& pData) {
    if (!ConnectBattle::ReadBattleStart(pData)) return false;
    mBattleStartIndex = pData.Index();
    return true;
}
