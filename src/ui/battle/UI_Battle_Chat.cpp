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

UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

}  // namespace UI_Battle_Chat_cpp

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

void UI_Battle::UIport_ShowChatMsg(const std::u16string& name, int colorKind, int picID) {
    Port("UIport_ShowChatMsg", {double(colorKind), double(picID)});
    // A peer's sticker number comes from the wire: one the window does not offer shows nothing.
    if (picID < 1 || picID > CHAT_ICON_NUM) {
        engine::logf(engine::LogLevel::Warning, "UI_Battle", "chat sticker {} is none of the {}; not shown", picID,
                     CHAT_ICON_NUM);
        return;
    }
    UI_Battle* s = UI_Battle_Chat_cpp::Screen();
    if (!s) return;
    const auto slot = static_cast<std::size_t>(s->mChatObjIdx);
    if (s->mChatShowTime[slot] > 0.0 || !s->mChatQueue[slot].empty())
        s->mChatQueue[slot].push_back({name, colorKind, picID});
    else
        s->ShowChatStart(static_cast<int>(slot), colorKind, name, picID);
    s->mChatObjIdx = (s->mChatObjIdx + 1) % CHAT_SHOW_NUM;
}

void UI_Battle::ShowChatStart(int objIdx, int colorKind, const std::u16string& name, int picID) {
    if (objIdx < 0 || objIdx >= CHAT_SHOW_NUM) return;
    engine::SceneObject* bubble = mChatShowObj[static_cast<std::size_t>(objIdx)].get();
    mChatShowTime[static_cast<std::size_t>(objIdx)] = GFunction::GetRealTimeTotalSecs();
    if (!bubble) return;
    bubble->setActive(true);
    if (engine::SceneObject* pic = bubble->findDescendant("MainTexture"))
        if (auto* tex = pic->getComponent<engine::TextureWidget>())
            FrameTaskManager::StartFrameTaskEx(GTextureSys::SetTexture(tex, GFunction::GetStickerName(picID)));
    if (engine::SceneObject* label = bubble->findDescendant("Name"))
        if (auto* text = label->getComponent<engine::Label>()) text->setText(ConnectColorText(colorKind, name));
}

void UI_Battle::ShowChatEnd(int objIdx) {
    if (objIdx < 0 || objIdx >= CHAT_SHOW_NUM) return;
    const auto slot = static_cast<std::size_t>(objIdx);
    if (!mChatQueue[slot].empty()) {
        const UI_BattleChatLine next = mChatQueue[slot].front();
        mChatQueue[slot].erase(mChatQueue[slot].begin());
        ShowChatStart(objIdx, next.colorKind, next.name, next.picID);
        return;
    }
    mChatShowTime[slot] = 0.0;
    if (mChatShowObj[slot]) mChatShowObj[slot]->setActive(false);
}

void UI_Battle::TickChat() {
    UI_Battle* s = UI_Battle_Chat_cpp::Screen();
    if (!s) return;
    // Bubbles run on real time: a paused or slowed battle still clears them.
    const double now = GFunction::GetRealTimeTotalSecs();
    for (int k = 0; k < CHAT_SHOW_NUM; ++k) {
        const double start = s->mChatShowTime[static_cast<std::size_t>(k)];
        if (start > 0.0 && now > start + BattleConst::WORD_SHOW_TIME) s->ShowChatEnd(k);
    }
}
