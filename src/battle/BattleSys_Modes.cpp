// The start blocks of the tower, endless-tower and crusade battles.

#include "battle/BattleSys.h"

#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"

#include <memory>

void BattleSys::GetChallengeTowerStart(PacketData& aMsg) {
    mBattleMode = 10;
    // Each Get takes the next bytes of the message, so the mode's own fields must be read before
    // GetBattleStart goes on with the rest.
    mEnemyPlayerLv = aMsg.Get<std::uint8_t>();
    GetBattleStart(aMsg);
}

void BattleSys::getSanctuaryStart(PacketData& aMsg) {
    mBattleMode = 9;
    // The level takes two bytes here, one in the other two modes.
    mEnemyPlayerLv = aMsg.Get<std::uint16_t>();
    GetBattleStart(aMsg);
}

void BattleSys::getDemonStart(PacketData& aMsg) {
    mBattleMode = 8;
    mDemonBossSN = aMsg.Get<std::uint64_t>();
    mEnemyPlayerLv = aMsg.Get<std::uint8_t>();
    mDemonHpNow = aMsg.Get<std::int32_t>();
    mDemonHpMax = aMsg.Get<std::int32_t>();
    // Only the value 2 counts as full.
    mDemonFull = aMsg.Get<std::uint8_t>() == 2;
    mWinKind = 2;
    mWinKindProp = aMsg.Get<std::uint8_t>();
    mWinKindProp2 = 0;
    GetBattleStart(aMsg);
}
