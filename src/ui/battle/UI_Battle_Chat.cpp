// The co-op battles' sticker window and the chat bubbles over the field.

#include "app/BattleConst.h"
#include "app/FrameTaskManager.h"
#include "battle/ConnectBattle.h"
#include "engine/core/Log.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "res/GTextureSys.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"

namespace UI_Battle_Chat_cpp {

// Returns the battle screen once it exists and has mSetReady set, and null before that. IsExist is
// asked before Inst, and callers test the result before they touch a panel.
UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

}  // namespace UI_Battle_Chat_cpp

// Finds the chat objects by name and puts every bubble slot back to its starting state. The names
// carry the slot number from zero, so slot 0 belongs to FriendChat0.
void UI_BattleChatPanel::bind(engine::SceneObject* root) {
    engine::SceneObject* chat = FindUnder(root, "TeamFightChat");
    mChatIconObj = FindUnder(chat, "ChatHint");
    mChatWindowObj = FindUnder(chat, "ChatInfoPanel");
    for (std::size_t k = 0; k < mChatShowObj.size(); ++k) {
        mChatShowObj[k] = FindUnder(chat, "FriendChat" + std::to_string(k));
        mChatQueue[k].clear();
    }
    // Zero marks a slot as free; a slot in use holds the real time at which its line began.
    mChatShowTime.fill(0.0);
    mChatObjIdx = 0;
}

void UI_Battle::ChatWindowOpen(engine::SceneObject*) {
    // Not over a banner, nor while an item waits for its target.
    if (BattleState == BattleControlState::StartPrepare || BattleState == BattleControlState::Choose_State) return;
    if (mChatPanel.mChatWindowObj) mChatPanel.mChatWindowObj->setActive(true);
}

void UI_Battle::ChatWindowClose(engine::SceneObject*) {
    if (mChatPanel.mChatWindowObj) mChatPanel.mChatWindowObj->setActive(false);
}

// Only sends the sticker and closes the window. No bubble is started here; that happens in
// UIport_ShowChatMsg.
void UI_Battle::ClickChatPicture(int picId) {
    ConnectBattle::sendBattleChat(static_cast<std::uint16_t>(picId));
    if (mChatPanel.mChatWindowObj) mChatPanel.mChatWindowObj->setActive(false);
}

// Deals the accepted lines out to the bubble slots in turn. A line whose slot is busy waits in
// that slot's own queue, even if another bubble is free.
void UI_Battle::UIport_ShowChatMsg(const std::u16string& name, int colorKind, int picID) {
    Port("UIport_ShowChatMsg", {double(colorKind), double(picID)});
    // A peer's sticker number comes from the wire: one the window does not offer shows nothing.
    if (picID < 1 || picID > UI_BattleChatPanel::CHAT_ICON_NUM) {
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "chat sticker {} is none of the {}; not shown", picID,
                     UI_BattleChatPanel::CHAT_ICON_NUM);
        return;
    }
    UI_Battle* s = UI_Battle_Chat_cpp::Screen();
    if (!s) return;
    const auto slot = static_cast<std::size_t>(s->mChatPanel.mChatObjIdx);
    // The queue is tested as well as the time, so a new line cannot overtake one already waiting
    // for this slot.
    if (s->mChatPanel.mChatShowTime[slot] > 0.0 || !s->mChatPanel.mChatQueue[slot].empty())
        s->mChatPanel.mChatQueue[slot].push_back({name, colorKind, picID});
    else
        s->ShowChatStart(static_cast<int>(slot), colorKind, name, picID);
    // Reached only by accepted lines: a refused sticker or a screen that is not ready does not use
    // up a turn.
    s->mChatPanel.mChatObjIdx = (s->mChatPanel.mChatObjIdx + 1) % UI_BattleChatPanel::CHAT_SHOW_NUM;
}

void UI_Battle::ShowChatStart(int objIdx, int colorKind, const std::u16string& name, int picID) {
    if (objIdx < 0 || objIdx >= UI_BattleChatPanel::CHAT_SHOW_NUM) return;
    engine::SceneObject* bubble = mChatPanel.mChatShowObj[static_cast<std::size_t>(objIdx)].get();
    // Stamped before the bubble is checked, so a slot without an object still runs out in TickChat
    // and works off its queue.
    mChatPanel.mChatShowTime[static_cast<std::size_t>(objIdx)] = GFunction::GetRealTimeTotalSecs();
    if (!bubble) return;
    bubble->setActive(true);
    if (engine::SceneObject* pic = bubble->findDescendant("MainTexture"))
        if (auto* tex = pic->getComponent<engine::TextureWidget>())
            FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(tex, GFunction::GetStickerName(picID)));
    if (engine::SceneObject* label = bubble->findDescendant("Name"))
        if (auto* text = label->getComponent<engine::Label>()) text->setText(ConnectColorText(colorKind, name));
}

// Ends the slot's current line. A waiting line takes over the bubble at once and gets its full
// time, since ShowChatStart stamps the slot anew; only an empty queue frees the slot and hides the
// bubble.
void UI_Battle::ShowChatEnd(int objIdx) {
    if (objIdx < 0 || objIdx >= UI_BattleChatPanel::CHAT_SHOW_NUM) return;
    const auto slot = static_cast<std::size_t>(objIdx);
    if (!mChatPanel.mChatQueue[slot].empty()) {
        // Copied out by value, because the erase that follows destroys the queue's own entry.
        const UI_BattleChatLine next = mChatPanel.mChatQueue[slot].front();
        mChatPanel.mChatQueue[slot].erase(mChatPanel.mChatQueue[slot].begin());
        ShowChatStart(objIdx, next.colorKind, next.name, next.picID);
        return;
    }
    mChatPanel.mChatShowTime[slot] = 0.0;
    if (mChatPanel.mChatShowObj[slot]) mChatPanel.mChatShowObj[slot]->setActive(false);
}

void UI_Battle::TickChat() {
    UI_Battle* s = UI_Battle_Chat_cpp::Screen();
    if (!s) return;
    // Bubbles run on real time: a paused or slowed battle still clears them.
    const double now = GFunction::GetRealTimeTotalSecs();
    for (int k = 0; k < UI_BattleChatPanel::CHAT_SHOW_NUM; ++k) {
        const double start = s->mChatPanel.mChatShowTime[static_cast<std::size_t>(k)];
        // The test for a positive start skips free slots, whose zero would otherwise look like a
        // line long expired.
        if (start > 0.0 && now > start + BattleConst::WORD_SHOW_TIME) s->ShowChatEnd(k);
    }
}
