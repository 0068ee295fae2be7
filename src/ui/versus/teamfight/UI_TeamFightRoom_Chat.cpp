// The room's chat: the chat panel with a pool of 16 rows, following its list on every frame. The room is the
// fight's own chat: its fight tab stays hidden and lights no unread mark, and what is sent queues until the server
// confirms each line in turn.

#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "ui/social/UI_Chat.h"

#include <algorithm>
#include <cmath>
#include <string>

ChatPanel::TSettings UI_TeamFightRoom::ChatSettings() {
    ChatPanel::TSettings s;
    s.rowCount = CHAT_OBJECT_COUNT;
    s.showCount = CHAT_SHOW_COUNT;
    s.templatePath = "ChatPanel/ChatTemplate";
    s.endPath = "ChatPanel/ChatEndObject";
    s.startIndex = &UI_TeamFightRoom::ChatStartIndex;
    s.fightUnread = false;
    s.rowsFollowEveryFrame = true;
    s.endBelowLast = false;
    s.keepFocusOnRefusal = false;
    s.askNameOnBadSubject = false;
    s.skipOwnRoom = true;
    s.stickerMustBeLoaded = true;
    s.stickerTopFromClip = true;
    s.onePending = false;
    s.noticeBeforeBind = false;
    s.destroyRows = true;
    return s;
}

void UI_TeamFightRoom::BindChat() {
    mChat.Bind([this](std::string_view path) { return FindInLayout(path); }, *this);
}

void UI_TeamFightRoom::UpdateChatPanel(std::int32_t channelKind) {
    LogAction("UpdateChatPanel " + std::to_string(channelKind));
    mChat.UpdateChatPanel(channelKind);
}

std::int32_t UI_TeamFightRoom::ChatStartIndex(float scrollY) {
    const auto y = static_cast<std::int32_t>(std::lround(scrollY));
    return std::max(0, y / static_cast<std::int32_t>(CHAT_OBJECT_GAP) - 1);
}

void UI_TeamFightRoom::AddMyMsg() {
    LogAction("AddMyMsg");
    mChat.AddMyMsg();
}

void UI_TeamFightRoom::AddFailMsg(const std::u16string& failText) {
    LogAction("AddFailMsg");
    mChat.AddFailMsg(failText);
}

void UI_TeamFightRoom::UpdatePlayerName(std::uint32_t playerId) {
    LogAction("UpdatePlayerName");
    mChat.UpdatePlayerName(playerId);
}

void UI_TeamFightRoom::TakePlayerNameRefused(const TPlayerNameRefused&) {
    if (!UI_Chat::ExistAndVisible()) AddFailMsg(GFunction::GetCommStr(FriendTexts::PlayerNotFound));
}

void UI_TeamFightRoom::TakePlayerName(const TPlayerNameCached& named) {
    if (!UI_Chat::ExistAndVisible()) UpdatePlayerName(named.playerId);
}

void UI_TeamFightRoom::update() { mChat.Step(); }
