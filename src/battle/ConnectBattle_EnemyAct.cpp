// The co-op roller's enemy choices, sent to the other players through the second server.
#include "app/BattleConst.h"
#include "app/BattleLog.h"
#include "battle/ConnectBattle.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"

void ConnectBattle::sendEnemyActMode(std::uint8_t stand, std::uint8_t actTime, std::uint16_t actMode) {
    if (stand < BattleConst::MAX_PEOPLE_NUM || stand >= BattleConst::ENEMY_MAX_PEOPLE) {
        engine::logf(engine::LogLevel::Warning, "ConnectBattle", "sendEnemyActMode: {} is no enemy; not sent", stand);
        return;
    }
    BattleLog::call("ConnectBattle::sendEnemyActMode", {double(stand), double(actTime), double(actMode)});
    BattleLog::add(BattleLogKind::Packet, "sendEnemyActMode", {120, 19});
    // The enemy's stand counts from 1 on the wire. No answer comes: the server hands the choice to the others.
    PacketData request(true);
    request.Push(static_cast<std::uint8_t>(stand - BattleConst::MAX_PEOPLE_NUM + 1));
    request.Push(actTime);
    request.Push(actMode);
    request.SendMsg(120, 19, false);
}
