// The co-op battles' sticker window.

#include "battle/ConnectBattle.h"
#include "ui/battle/UI_Battle.h"

void UI_Battle::ChatWindowOpen(engine::SceneObject*) {
    // Not over a banner, nor while an item waits for its target.
    if (BattleState == BattleControlState::StartPrepare || BattleState == BattleControlState::Choose_State) return;
    if (mChatWindowObj) mChatWindowObj->setActive(true);
}

void UI_Battle::ChatWindowClose(engine::SceneObject*) {
    if (mChatWindowObj) mChatWindowObj->setActive(false);
}

void UI_Battle::ClickChatPicture(int picId) {
    ConnectBattle::sendBattleChat(static_cast<std::uint16_t>(picId));
    if (mChatWindowObj) mChatWindowObj->setActive(false);
}
