// The chat window's outgoing side: texts and stickers sent on the current page, the private receiver found by
// name or nine-digit id, the flood mute, and the notice lines the window adds to its own list.

#include "ui/social/UI_Chat.h"

#include "data/GData.h"
#include "engine/text/Utf.h"
#include "engine/time/FrameClock.h"
#include "engine/widgets/InputField.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <algorithm>
#include <charconv>

// Decided for the whole chat: the flood rule measures sends and the mute on the engine's monotonic real-time
// clock, so that neither a changed device clock nor the server's time correction can lift a mute or fake a flood.
double UI_Chat::DeviceNow() const { return engine::clock().realtimeSinceStartup(); }

void UI_Chat::B_SendMsg(engine::SceneObject*) {
    engine::InputField* in = mChatInput.get();
    const std::u16string text = in ? in->value() : std::u16string();
    if (text.empty()) {
        SetNotifiyMsg(static_cast<ENotifyKind>(ChannelKind()), GFunction::GetCommStr(kEmptyInputText), true);
        return;
    }
    if (text == u"clear") {
        CurrentChatDataList().clear();
        GData::mRealMsgAy[static_cast<std::size_t>(mChatPage)] = 0;
        if (in) in->setValue(u"");
        ResetChatPanel();
        return;
    }
    if (!HasReceiver()) return;
    if (mChatPage == EChatPage::Private) {
        switch (ChatCompose::TakeReceiver(mReceiverID, mSubjectInput.get(), mIsWaitForSend, mWaitForSendID)) {
            case ChatCompose::EReceiver::Chosen: ShowSubjectName(); break;
            case ChatCompose::EReceiver::Typed: break;
            case ChatCompose::EReceiver::Missing:
                SetNotifiyMsg(ENotifyKind::PrivateNotify, GFunction::GetCommStr(kNoReceiverText), true);
                return;
            case ChatCompose::EReceiver::Waiting: return;
        }
    }
    SendMsg(EMsgKind::TextMsg, ChatCompose::kNoSticker);
}

void UI_Chat::B_SendSticker(engine::SceneObject* obj) {
    if (!obj) return;
    std::uint8_t index = 0;
    const std::string& name = obj->name();
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (ec != std::errc() || end != name.data() + name.size()) return;
    if (!HasReceiver()) return;
    SendMsg(EMsgKind::Sticker, index);
}

bool UI_Chat::HasReceiver() {
    switch (mChatPage) {
        case EChatPage::All: return true;
        case EChatPage::Private:
            if (mSubjectInput && !mSubjectInput->value().empty()) return true;
            SetNotifiyMsg(ENotifyKind::PrivateNotify, GFunction::GetCommStr(kNoReceiverText), true);
            return false;
        case EChatPage::Guild:
            if (GFunction::ChkIsInGuild()) return true;
            SetNotifiyMsg(ENotifyKind::Guild, GFunction::GetCommStr(kNoGuildText), true);
            return false;
        case EChatPage::Fight:
            if (UI_TeamFightRoom::ExistAndVisible()) return true;
            SetNotifiyMsg(ENotifyKind::Fight, GFunction::GetCommStr(kNoRoomText), true);
            return false;
    }
    return false;
}

void UI_Chat::SendMsg(EMsgKind msgKind, std::uint8_t stickerID) {
    std::optional<TChatData> pending = ChatCompose::SendAdmitted(mFlood, DeviceNow(), mChatPage, msgKind, stickerID,
                                                                 mChatInput.get(), mReceiverID, mChannelID);
    if (!pending) {
        SendForbiddenMsg();
        return;
    }
    mTempChatData = std::move(*pending);
}

void UI_Chat::SendForbiddenMsg() {
    SetNotifiyMsg(static_cast<ENotifyKind>(ChannelKind()), ChatCompose::MutedText(mFlood.SecondsLeft(DeviceNow())),
                  true);
}

// A notice goes straight into the list: the record of a sent message still waiting for its confirmation stays
// pending, so that the confirmation adds the player's line after all.
void UI_Chat::SetNotifiyMsg(ENotifyKind notifyKind, const std::u16string& contentStr, bool addMsg) {
    if (!addMsg) return;
    GFunction::AddChatData(ChatCompose::Notice(notifyKind, contentStr));
    if (mChatInput) mChatInput->setValue(u"");
    ShowSticker(false);
}

void UI_Chat::AddMyMsg() {
    LogAction("AddMyMsg");
    if (!mTempChatData.isRead) {
        mTempChatData.isRead = true;
        GFunction::AddChatData(mTempChatData);
    }
    if (mChatInput) mChatInput->setValue(u"");
    ShowSticker(false);
}

void UI_Chat::AddFailMsg(const std::u16string& failText) {
    LogAction("AddFailMsg");
    mLastFailText = failText;
    // What failed is what was pending: a message the server refused is never shown, and a text waiting for a
    // receiver's name that never came is dropped rather than sent to whoever is named next.
    mTempChatData.isRead = true;
    mIsWaitForSend = false;
    mWaitForSendID = 0;
    SetNotifiyMsg(static_cast<ENotifyKind>(ChannelKind()), failText, true);
}

void UI_Chat::UpdatePlayerName(std::uint32_t playerId) {
    LogAction("UpdatePlayerName");
    mLastNamedPlayer = playerId;
    if (!mIsInitialized || mChatPage != EChatPage::Private) return;
    // A text waiting for its receiver goes only to the player it asked for.
    if (mIsWaitForSend && playerId != mWaitForSendID) return;
    mReceiverID = playerId;
    ShowSubjectName();
    if (mIsWaitForSend) {
        mIsWaitForSend = false;
        mWaitForSendID = 0;
        SendMsg(EMsgKind::TextMsg, ChatCompose::kNoSticker);
    }
}
