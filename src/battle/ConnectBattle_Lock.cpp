/*
 * Sends one stand index to the server as request (120,35) and then notes it in the battle log.
 */
#include "app/BattleLog.h"
#include "battle/ConnectBattle.h"
#include "packet/PacketData.h"

void ConnectBattle::sendConnectLock(std::uint8_t standIdx) {
    PacketData request(true);
    request.Push(standIdx);
    request.SendMsg(120, 35, false);
    BattleLog::add(BattleLogKind::Packet, "sendConnectLock", {120, 35, double(standIdx)});
}
