// The report of the battle items used.

#include "battle/BattleSys.h"

#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"

#include <memory>

void BattleSys::sendUseItem(std::uint8_t kind) {
    auto report = std::make_shared<PacketData>();
    report->Push(kind);
    report->Push(mBattleSN);
    report->Push(std::uint8_t{0});
    report->SendMsg(120, 23, false);
    if (QEVSocket* socket = GData::mQEVSocket.get()) socket->StartWaitServer(120, 23, {});
}
