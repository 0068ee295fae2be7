// Main 110 of the second server: chat messages pushed by the server, the answers to the player's own messages,
// the filter switch, the lobby channel and the chat log. Every row goes to the chat log; names and texts that
// other players wrote are escaped before they are stored, since the chat windows show the rows in markup labels.

#include "data/GData.h"
#include "data/GShowQueues.h"
#include "engine/core/Log.h"
#include "net/handlers/LURProtocol.h"
#include "net/handlers/MsgCutShort.h"
#include "rules/GFunction.h"
#include "rules/texts/FriendTexts.h"
#include "ui/system/UI_Marquees.h"

#include <string>

namespace QEVProtocol_Chat_cpp {

enum class EChatRoom : std::uint8_t { Lobby = 1, Private = 2, Guild = 3, Fight = 4 };
enum class EMsgKind : std::uint8_t { TextMsg = 1, Sticker = 2, FiveStar = 3, GuildMsg = 4, ConnectInvite = 5 };

constexpr std::uint32_t kSystemSpeaker = 0;
constexpr std::uint32_t kNoticeRow = 0xFFFFFFFF;

// The speaker fields by room kind (other kinds carry none); gives the name as it came, for the name cache. The
// system speaker of the lobby and the guild has no name on the wire.
std::u16string ReadChatSpeaker(PacketData& pd, TChatData& row) {
    std::u16string rawName;
    switch (static_cast<EChatRoom>(row.RoomKind)) {
        case EChatRoom::Lobby:
        case EChatRoom::Guild:
            if (row.RoomKind == static_cast<std::uint8_t>(EChatRoom::Lobby)) row.ChannelID = pd.Get<std::uint16_t>();
            row.SpeakerID = pd.Get<std::uint32_t>();
            if (row.SpeakerID == kSystemSpeaker) {
                row.SpeakerName = GFunction::GetCommStr(FriendTexts::SystemSpeaker);
                return rawName;
            }
            break;
        case EChatRoom::Private:
        case EChatRoom::Fight: row.SpeakerID = pd.Get<std::uint32_t>(); break;
        default: return rawName;
    }
    rawName = pd.Get<std::u16string>();
    row.SpeakerName = GFunction::EscapeMarkup(rawName);
    return rawName;
}

// The message body by kind. Names met here go to the cache after the whole message has been read.
struct Body {
    bool toMarquee = false;
    std::uint32_t otherPlayerID = 0;
    std::u16string otherPlayerName;
};

Body ReadChatBody(PacketData& pd, TChatData& row, std::uint8_t msgKind) {
    Body body;
    switch (static_cast<EMsgKind>(msgKind)) {
        case EMsgKind::TextMsg:
            row.ContentStr = pd.Get<std::u16string>();
            // The server's own lobby announcements keep their markup; what players wrote does not.
            if (row.SpeakerID == kSystemSpeaker && row.RoomKind == static_cast<std::uint8_t>(EChatRoom::Lobby))
                body.toMarquee = true;
            else
                row.ContentStr = GFunction::EscapeMarkup(row.ContentStr);
            break;
        case EMsgKind::Sticker: row.StickerID = pd.Get<std::uint8_t>(); break;
        case EMsgKind::FiveStar: {
            body.otherPlayerID = pd.Get<std::uint32_t>();
            body.otherPlayerName = pd.Get<std::u16string>();
            const auto charID = pd.Get<std::uint16_t>();
            row.ContentStr =
                GFunction::EscapeMarkup(body.otherPlayerName) +
                GFunction::GetFormatCommStr(FriendTexts::FiveStarChat, GFunction::GetCharName(charID, true));
            row.ReceiverID = kNoticeRow;
            break;
        }
        case EMsgKind::GuildMsg: {
            const auto textID = pd.Get<std::uint16_t>();
            pd.Get<std::uint32_t>();
            const std::u16string argument = pd.Get<std::u16string>();
            row.ContentStr = GFunction::GetFormatCommStr(textID, GFunction::EscapeMarkup(argument));
            break;
        }
        case EMsgKind::ConnectInvite: {
            row.SpeakerName.clear();
            row.SpeakerID = kNoticeRow;
            pd.Get<std::uint32_t>();
            const std::u16string inviter = pd.Get<std::u16string>();
            row.ReceiverID = pd.Get<std::uint32_t>();
            row.ContentStr = GFunction::GetFormatCommStr(FriendTexts::ChatInvite, GFunction::EscapeMarkup(inviter),
                                                         std::to_string(row.ReceiverID));
            break;
        }
    }
    return body;
}

}  // namespace QEVProtocol_Chat_cpp

void LURProtocol::NetMsg_110_000(PacketData& pd) {
    TChatData row;
    row.TimeUnix = pd.Get<std::uint32_t>();
    row.RoomKind = pd.Get<std::uint8_t>();
    const std::u16string speakerName = QEVProtocol_Chat_cpp::ReadChatSpeaker(pd, row);
    const std::uint32_t speakerID = row.SpeakerID;
    const auto msgKind = pd.Get<std::uint8_t>();
    const QEVProtocol_Chat_cpp::Body body = QEVProtocol_Chat_cpp::ReadChatBody(pd, row, msgKind);
    if (pd.CutShort("LURProtocol", "the chat message (110,0)")) return;
    // The cache keeps names as they came; its readers escape them.
    if (speakerID != QEVProtocol_Chat_cpp::kSystemSpeaker) GFunction::SetPlayerNameToCache(speakerID, speakerName);
    if (body.otherPlayerID != 0) GFunction::SetPlayerNameToCache(body.otherPlayerID, body.otherPlayerName);
    if (body.toMarquee && GMarqueeTexts::Add(row.ContentStr)) UI_Marquees::Inst()->Show(true);
    GFunction::AddChatData(std::move(row));
}

void LURProtocol::NetMsg_110_001(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("LURProtocol", "the message result (110,1)")) return;
    if (result == 0)
        GFunction::AddMyMessage();
    else if (result == 1)
        GFunction::AddNotOnlineMessage();
}

void LURProtocol::NetMsg_110_002(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("LURProtocol", "the filter result (110,2)")) return;
    // The chat page, while shown, shows the filter anew.
    if (result == 0) GFunction::UpdateFilter();
}

void LURProtocol::NetMsg_110_003(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("LURProtocol", "the channel result (110,3)")) return;
    if (result == 0) GFunction::AddMyMessage();
}

void LURProtocol::NetMsg_110_004(PacketData& pd) {
    struct LogEntry {
        TChatData row;
        std::u16string rawName;
    };
    const auto count = pd.Get<std::uint8_t>();
    std::vector<LogEntry> entries;
    entries.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        LogEntry entry;
        TChatData& row = entry.row;
        row.isRead = true;
        row.RoomKind = GData::mNowAskingRoom;
        if (row.RoomKind == 1) row.ChannelID = 1;
        row.SpeakerID = pd.Get<std::uint32_t>();
        entry.rawName = pd.Get<std::u16string>();
        row.SpeakerName = GFunction::EscapeMarkup(entry.rawName);
        row.TimeUnix = pd.Get<std::uint32_t>();
        const auto msgKind = static_cast<QEVProtocol_Chat_cpp::EMsgKind>(pd.Get<std::uint8_t>());
        if (msgKind == QEVProtocol_Chat_cpp::EMsgKind::Sticker)
            row.StickerID = pd.Get<std::uint8_t>();
        else if (msgKind == QEVProtocol_Chat_cpp::EMsgKind::TextMsg)
            row.ContentStr = GFunction::EscapeMarkup(pd.Get<std::u16string>());
        entries.push_back(std::move(entry));
    }
    // A log cut short files none of its rows, but still counts as the answer, so the guild log is asked next.
    if (!pd.CutShort("LURProtocol", "the chat log (110,4)")) {
        for (LogEntry& entry : entries) {
            const std::uint32_t speakerID = entry.row.SpeakerID;
            GFunction::AddChatData(std::move(entry.row));
            if (speakerID != QEVProtocol_Chat_cpp::kSystemSpeaker)
                GFunction::SetPlayerNameToCache(speakerID, entry.rawName);
        }
    }
    GData::mFirstChatLogReceived = true;
}
