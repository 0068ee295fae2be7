#include "app/BattleLog.h"
#include "battle/BattleScreenCalls.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

void ConnectBattle::sendBattleChat(std::uint16_t chatID) {
    // One sticker per cool-down, and none before the screen that shows the answers is there.
    if (mLastChatTime > 0 || !BattleScreenCalls::isLoadComplete) return;
    PacketData request(true);
    request.Push(chatID);
    request.SendMsg(120, 33, false);
    mLastChatTime = GFunction::GetRealTimeTotalSecs() + CHAT_CD_TIME;
    BattleLog::add(BattleLogKind::Packet, "sendBattleChat", {120, 33, double(chatID)});
    BattleScreenCalls::UIport_ShowChatMsg(GData::mRoleData.roleName, mColorKind, chatID);
}
