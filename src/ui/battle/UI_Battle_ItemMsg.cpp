// The battle screen's use-item prompt, which offers the paid continue after a defeat.

#include "battle/BattleLog.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"

#include <utility>

namespace UI_Battle_ItemMsg_cpp {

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
    if (kind == 21 || kind == 22) mItemMsg.closeAt = GFunction::GetRealTimeTotalSecs() + ITEM_MSG_REAL_SECS;
    mItemMsg.yes = std::move(yes);
    mItemMsg.no = std::move(no);
    mItemMsg.connectClose = std::move(connectClose);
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
}

void UI_Battle::TickItemMsg() {
    if (!mItemMsg.open || mItemMsg.closeAt <= 0 || GFunction::GetRealTimeTotalSecs() < mItemMsg.closeAt) return;
    std::function<void()> timeout = std::move(mItemMsg.connectClose);
    CloseItemMsg();
    if (timeout) timeout();
}
