// What the friend messages hand the friend screen: the answer to a friend request and a found player.

#include "ui/social/UI_Friend.h"

#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "ui/frame/UI_MsgBox.h"

#include <vector>

namespace {

constexpr std::int32_t kNoSuchPlayerText = 50013;

}  // namespace

void UI_Friend::ReciveAddFriend(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    pd.Get<std::uint32_t>();
    if (pd.CutShort("UI_Friend", "friend request answer (15,3)")) return;
    if (result > 7) return;
    const std::int32_t textId = 50006 + result;
    const bool named = result <= 3 || result == 5;
    const std::u16string text =
        named ? GFunction::GetFormatCommStr(textId, mSearchFriend.friendName) : GFunction::GetCommStr(textId);
    // The screen's mode when the button is pressed decides: it may have changed while the box was up.
    UI_MsgBox::Inst()->ShowOneBtnMsg(text,
                                     [](const std::vector<std::int32_t>&) {
                                         if (IsExist() && (Inst()->mInfoMode == 2 || Inst()->mInfoMode == 3))
                                             CloseAndDestroy();
                                     },
                                     {});
}

void UI_Friend::GetSearchFriendData(PacketData& pd) {
    TFriendData found = GFunction::ReadFriendEntry(pd);
    if (pd.CutShort("UI_Friend", "search result (15,7)")) return;
    mSearchFriend = std::move(found);
    if (mSearchFriend.friendId == 0) {
        UI_MsgBox::Inst()->ShowOneBtnMsg(kNoSuchPlayerText, {}, {});
        return;
    }
    LogAction(Visible() ? "ShowFoundPlayer AddFriendMode" : "ShowFoundPlayer");
}
