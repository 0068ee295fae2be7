// The battle screen's use-item prompt, which offers the paid continue after a defeat.

#include "app/BattleLog.h"
#include "engine/text/Format.h"
#include "engine/text/Utf.h"
#include "engine/widgets/EventListener.h"
#include "rules/GFunction.h"
#include "rules/texts/BattleTexts.h"
#include "rules/texts/CommonTexts.h"
#include "ui/battle/UI_Battle.h"
#include "ui/kit/WidgetSet.h"

#include <cmath>
#include <string>
#include <utility>

namespace UI_Battle_ItemMsg_cpp {

// The co-op prompts close by themselves after this much real time.
constexpr double ITEM_MSG_REAL_SECS = 10.0;

// The prompt's text by kind; kinds 21 and 22 add the co-op countdown's text 111002.
std::int32_t TextId(std::uint8_t kind) {
    switch (kind) {
        case 2:
        case 22: return 111008;
        case 11: return 111012;
        case 12: return 111013;
        default: return 111001;
    }
}

// The prompt's item picture by kind: the reborn item (24, 1) for the odd kinds, crystals (2, 0) for the even.
std::string Picture(std::uint8_t kind) {
    return kind % 2 == 1 ? GFunction::GetRewardPicName(24, 1, false) : GFunction::GetRewardPicName(2, 0, false);
}

bool Known(std::uint8_t kind) { return kind == 1 || kind == 2 || kind == 11 || kind == 12 || kind == 21 || kind == 22; }

// The prompt on the loaded screen: its picture, count, text and layout by kind, its buttons answering.
void Draw(UI_Battle& s, const UI_Battle::ItemMsg& msg) {
    UI_Battle::TipItemBoxMsg& w = s.mInfo_ItemBoxMsg;
    if (Known(msg.kind)) {
        if (w.itemSprite) w.itemSprite->setSpriteName(Picture(msg.kind));
        if (w.itemRarFrame) w.itemRarFrame->setSpriteName(GFunction::GetRarityFrame(6, false));
        if (w.itemCountLabel) w.itemCountLabel->setText(engine::text::format(u"X{0:N0}", msg.itemCount));
        if (w.contentMsg) w.contentMsg->setText(engine::text::format(GFunction::GetCommStr(msg.textId), msg.needNum));
        const bool timed = msg.closeAt > 0;
        if (timed && w.contentMsg2) w.contentMsg2->setText(GFunction::GetCommStr(BattleTexts::ItemMsgTimed));
        kit::SetShown(w.contentMsg2, timed);
        kit::SetShown(w.secCount, timed);
        // The countdown reads as it will on every later frame, whole seconds and their word, from the start.
        if (timed && w.secCount)
            w.secCount->setText(engine::text::toUtf16(
                                    std::to_string(static_cast<long long>(UI_Battle_ItemMsg_cpp::ITEM_MSG_REAL_SECS))) +
                                GFunction::GetCommStr(CommonTexts::Seconds));
        if (w.contentMsg) {
            engine::Vec3 p = w.contentMsg->transform().localPosition();
            p.y = timed ? 90.0f : 210.0f;
            w.contentMsg->transform().setLocalPosition(p);
        }
    }
    if (w.rootObject) w.rootObject->setActive(true);
    for (auto [button, yes] : {std::pair{w.yesButton.get(), true}, std::pair{w.noButton.get(), false}}) {
        if (!button) continue;
        const bool isYes = yes;
        engine::EventListener::get(*button).onClick = [isYes](engine::SceneObject*) {
            UI_Battle::OnItemMsgAnswer(isYes);
        };
    }
}

UI_Battle* Screen() { return UI_Battle::IsExist() && UI_Battle::Inst()->mSetReady ? UI_Battle::Inst() : nullptr; }

}  // namespace UI_Battle_ItemMsg_cpp

void UI_Battle::UIport_TipUseItemMsg_Open(std::uint8_t kind, std::uint32_t itemCount, std::uint32_t needNum,
                                          std::function<void()> yes, std::function<void()> no,
                                          std::function<void()> connectClose) {
    Port("UIport_TipUseItemMsg_Open", {double(kind), double(itemCount), double(needNum)});
    mItemMsg = {};
    mItemMsg.open = true;
    mItemMsg.kind = kind;
    mItemMsg.itemCount = itemCount;
    mItemMsg.needNum = needNum;
    mItemMsg.textId = UI_Battle_ItemMsg_cpp::TextId(kind);
    if (kind == 21 || kind == 22)
        mItemMsg.closeAt = GFunction::GetRealTimeTotalSecs() + UI_Battle_ItemMsg_cpp::ITEM_MSG_REAL_SECS;
    mItemMsg.yes = std::move(yes);
    mItemMsg.no = std::move(no);
    mItemMsg.connectClose = std::move(connectClose);
    if (UI_Battle* s = UI_Battle_ItemMsg_cpp::Screen()) UI_Battle_ItemMsg_cpp::Draw(*s, mItemMsg);
}

bool UI_Battle::OnItemMsgAnswer(bool isYes) {
    if (!mItemMsg.open) return false;
    // The prompt closes before its action runs: the action may open the next one.
    std::function<void()> action = std::move(isYes ? mItemMsg.yes : mItemMsg.no);
    CloseItemMsg();
    if (action) action();
    return true;
}

void UI_Battle::CloseItemMsg() {
    Port("CloseItemMsg");
    mItemMsg = {};
    if (UI_Battle* s = UI_Battle_ItemMsg_cpp::Screen())
        if (s->mInfo_ItemBoxMsg.rootObject) s->mInfo_ItemBoxMsg.rootObject->setActive(false);
}

void UI_Battle::TickItemMsg() {
    if (!mItemMsg.open || mItemMsg.closeAt <= 0) return;
    const double left = mItemMsg.closeAt - GFunction::GetRealTimeTotalSecs();
    if (UI_Battle* s = UI_Battle_ItemMsg_cpp::Screen(); s && left > 0 && s->mInfo_ItemBoxMsg.secCount)
        s->mInfo_ItemBoxMsg.secCount->setText(
            engine::text::toUtf16(std::to_string(static_cast<long long>(std::floor(left)))) +
            GFunction::GetCommStr(CommonTexts::Seconds));
    if (left > 0) return;
    std::function<void()> timeout = std::move(mItemMsg.connectClose);
    CloseItemMsg();
    if (timeout) timeout();
}
