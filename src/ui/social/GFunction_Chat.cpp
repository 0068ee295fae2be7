// The client's chat log: four channels of rows as the chat windows lay them out, the unread badge, the filter
// switch and the log asked for after the second server's login.

#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/core/Log.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "ui/home/UI_Home.h"
#include "ui/social/UI_Chat.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <memory>

namespace GFunction_Chat_cpp {

constexpr std::uint8_t kNoSticker = 255;
constexpr std::size_t kBlankRowsAfterText = 2;
constexpr std::size_t kBlankRowsAfterSticker = 4;
constexpr std::uint8_t kLobbyRoom = 1;
constexpr std::uint8_t kGuildRoom = 3;
constexpr std::uint8_t kMain = 110;
constexpr std::uint8_t kFilterSub = 2;
constexpr std::uint8_t kLogSub = 4;

TChatData BlankChatRow() {
    TChatData row;
    row.isRead = true;
    return row;
}

std::size_t GroupRows(const TChatData& first) {
    return 1 + (first.StickerID == kNoSticker ? kBlankRowsAfterText : kBlankRowsAfterSticker);
}

// Drops the oldest message with its blank rows. The group is measured from the list itself, so a list and a
// count that disagree (a count restarted without its list, say) can never cut into the middle of a group.
void DropOldestChatGroup(std::vector<TChatData>& list) {
    std::size_t rows = GroupRows(list.front());
    if (rows > list.size()) rows = list.size();
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(rows));
}

// Set while a log fetch runs: a login reply during the fetch (a reconnect) leaves it to the one running, whose
// request the connection resends.
bool gChatLogRunning = false;
struct LogRun {
    LogRun() { gChatLogRunning = true; }
    ~LogRun() { gChatLogRunning = false; }
    LogRun(const LogRun&) = delete;
    LogRun& operator=(const LogRun&) = delete;
};

void AskChatLog(std::uint8_t which, bool keep) {
    auto request = std::make_shared<PacketData>(true);
    request->Push(which);
    GFunction::SendLURAndWait(request, kMain, kLogSub, keep);
}

}  // namespace GFunction_Chat_cpp

void GFunction::AddChatData(TChatData chatData) {
    const std::int32_t channel = static_cast<std::int32_t>(chatData.RoomKind) - 1;
    if (!ChkIdxInAyRange(channel, GData::mChatDataListAy)) {
        engine::logf(engine::LogLevel::Error, "GFunction", "chat row of room kind {} dropped", chatData.RoomKind);
        return;
    }
    auto& list = GData::mChatDataListAy[static_cast<std::size_t>(channel)];
    auto& count = GData::mRealMsgAy[static_cast<std::size_t>(channel)];
    // The cap holds whatever the count says: the 201st message pushes the oldest out, and a list emptied under
    // its count starts the count again.
    while (count >= CHAT_MSG_MAX || (count > 0 && list.empty())) {
        if (list.empty()) {
            count = 0;
            break;
        }
        GFunction_Chat_cpp::DropOldestChatGroup(list);
        --count;
    }
    const bool hasSticker = chatData.StickerID != GFunction_Chat_cpp::kNoSticker;
    list.push_back(std::move(chatData));
    list.insert(list.end(),
                hasSticker ? GFunction_Chat_cpp::kBlankRowsAfterSticker : GFunction_Chat_cpp::kBlankRowsAfterText,
                GFunction_Chat_cpp::BlankChatRow());
    ++count;
    UpdateChat(channel + 1);
}

void GFunction::UpdateChat(std::int32_t channelKind) {
    if (UI_Chat::ExistAndVisible())
        UI_Chat::Inst()->UpdateChatPanel(channelKind);
    else if (UI_TeamFightRoom::ExistAndVisible())
        UI_TeamFightRoom::Inst()->UpdateChatPanel(channelKind);
    if (UI_Home::ExistAndVisible())
        UI_Home::Inst()->UpdateMsgNum();
    else if (UI_TeamFightMain::ExistAndVisible())
        UI_TeamFightMain::Inst()->UpdateMsgNum();
}

std::int32_t GFunction::GetMsgNum() {
    std::int32_t unread = 0;
    for (std::size_t channel = 1; channel < GData::mChatDataListAy.size(); ++channel)
        for (const TChatData& row : GData::mChatDataListAy[channel]) unread += row.isRead ? 0 : 1;
    return unread;
}

void GFunction::AddMyMessage() {
    if (UI_Chat::ExistAndVisible())
        UI_Chat::Inst()->AddMyMsg();
    else if (UI_TeamFightRoom::ExistAndVisible())
        UI_TeamFightRoom::Inst()->AddMyMsg();
}

void GFunction::AddNotOnlineMessage() {
    if (UI_Chat::ExistAndVisible())
        UI_Chat::Inst()->AddFailMsg(GetCommStr(FriendTexts::NotOnline));
    else if (UI_TeamFightRoom::ExistAndVisible())
        UI_TeamFightRoom::Inst()->AddFailMsg(GetCommStr(FriendTexts::NotOnline));
}

void GFunction::AddFailMessage() {
    if (UI_TeamFightRoom::ExistAndVisible()) UI_TeamFightRoom::Inst()->AddFailMsg(GetCommStr(FriendTexts::SendFailed));
}

void GFunction::UpdateFilter() {
    if (UI_Chat::ExistAndVisible()) UI_Chat::Inst()->UpdateFilter();
}

std::string GFunction::GetStickerName(std::int32_t keyIdx) {
    std::string digits = std::to_string(keyIdx);
    if (keyIdx >= 0 && digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return "SI" + digits;
}

void GFunction::SendChatFilter(EFilterType filterType) {
    auto request = std::make_shared<PacketData>(true);
    request->Push(GPlayerPrefs::LobbyFilterByte());
    request->Push(GPlayerPrefs::GuildFilterByte());
    // The request keeps the values from before the flip.
    switch (filterType) {
        case EFilterType::Guild: GPlayerPrefs::IsGuildFilterOFF(!GPlayerPrefs::IsGuildFilterOFF()); break;
        case EFilterType::Lobby: GPlayerPrefs::IsLobbyFilterOFF(!GPlayerPrefs::IsLobbyFilterOFF()); break;
        case EFilterType::None: break;
    }
    SendLURAndWait(request, GFunction_Chat_cpp::kMain, GFunction_Chat_cpp::kFilterSub, true);
}

FrameTask GFunction::GetChatLog() {
    if (GData::mNowAskingRoom > 2 || GFunction_Chat_cpp::gChatLogRunning) co_return;
    const GFunction_Chat_cpp::LogRun running;
    GData::mNowAskingRoom = GFunction_Chat_cpp::kLobbyRoom;
    GFunction_Chat_cpp::AskChatLog(0, true);
    while (IsWaitServer() || !GData::mFirstChatLogReceived) co_yield nullptr;
    GData::mNowAskingRoom = GFunction_Chat_cpp::kGuildRoom;
    GFunction_Chat_cpp::AskChatLog(1, false);
    while (IsWaitServer()) co_yield nullptr;
}

void GFunction::ClearChatLog() {
    for (auto& list : GData::mChatDataListAy) list.clear();
    GData::mRealMsgAy.fill(0);
    GData::mNowAskingRoom = 0;
    GData::mFirstChatLogReceived = false;
}
