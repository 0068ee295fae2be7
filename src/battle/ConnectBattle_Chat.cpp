#include "app/BattleLog.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"

void ConnectBattle::sendBattleChat(std::uint16_t chatID) {
    // One sticker per cool-down, and none before the screen that shows the answers is there.
    if (mLastChatTime > 0 || !UI_Battle::isLoadComplete) return;
    PacketData request(true);
    request.Push(chatID);
    request.SendMsg(120, 33, false);
    mLastChatTime = GFunction::GetRealTimeTotalSecs() + CHAT_CD_TIME;
    BattleLog::add(BattleLogKind::Packet, "sendBattleChat", {120, 33, double(chatID)});
    UI_Battle::UIport_ShowChatMsg(GData::mRoleData.roleName, mColorKind, chatID);
}
