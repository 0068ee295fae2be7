// Main 120 of the second server, the room side: the co-op battles on offer, room lists and searches, opening,
// entering, joining and leaving rooms, members coming and going, ready flags, the host, the room's settings, a
// member's team, kicks and invitations. Each message is read whole before anything changes, and a member, slot
// or room the message names that this client does not have drops the message with a log line.
//
// Names of other players are escaped as they are stored (they are only ever shown); the room's message and
// password stay as typed, because the host sends them back when it changes the room, so the screens escape the
// message where they show it.

#include "battle/ConnectBattle.h"
#include "data/GDataRecords.h"
#include "data/ReplyNotice.h"
#include "data/TTeamsSent.h"
#include "data/TVersusReplies.h"
#include "engine/core/Log.h"
#include "net/handlers/AskedReply.h"
#include "net/handlers/LURProtocol.h"
#include "net/handlers/MsgCutShort.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/texts/CommonTexts.h"
#include "rules/texts/TeamFightTexts.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/social/UI_Chat.h"
#include "ui/versus/UI_TeamInfoFull.h"
#include "ui/versus/teamfight/UI_TeamFightInfo.h"
#include "ui/versus/teamfight/UI_TeamFightInvite.h"
#include "ui/versus/teamfight/UI_TeamFightMain.h"
#include "ui/versus/teamfight/UI_TeamFightRoom.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace QEVProtocol_CoopRoom_cpp {

// The highest requirement ReadRequire accepts, held in the 16-bit type of the wire so that the raw
// value can be compared before it is cast. It has to stay the enumeration's highest value: a
// requirement numbered above Healer would be read as All.
constexpr std::uint16_t kRequireMax = static_cast<std::uint16_t>(EConnBattRequire::Healer);

void MsgBox(std::int32_t textID) { UI_MsgBox::ShowOk(textID); }

// The member slot of a player; -1 for none. Id 0 is no player (empty slots hold it), never a member.
std::int32_t MemberSlot(std::uint32_t playerID) { return playerID == 0 ? -1 : GFunction::GetConnMemIdx(playerID); }

// The slot must come from a lookup that found one. A slot of -1 would turn into the largest
// std::size_t in the cast and index far outside the array, so callers test for a negative slot
// first.
TConnBattMemInfo& SlotAt(std::int32_t slot) { return GData::mConnMemAry[static_cast<std::size_t>(slot)]; }

// A requirement outside the enumeration is read as none in particular.
EConnBattRequire ReadRequire(PacketData& pd, const char* what) {
    // The value is taken off the message before it is judged, so an unknown requirement costs only
    // itself and the fields after it still line up.
    const auto value = pd.Get<std::uint16_t>();
    if (value <= kRequireMax) return static_cast<EConnBattRequire>(value);
    engine::logf(engine::LogLevel::Error, "LURProtocol", "{}: requirement {} unknown; read as none", what, value);
    return EConnBattRequire::All;
}

// Serves both the room list and the single room of (120,1). Each read takes the next bytes of the
// message, so the order of the statements is the wire order, and swapping two of them would shift
// all that follows. The check for a cut-short message is left to the caller, which must make it
// before the record is used.
TConnBattSearRoom ReadRoom(PacketData& pd) {
    TConnBattSearRoom room;
    room.roomID = pd.Get<std::int32_t>();
    room.connectID = pd.Get<std::uint16_t>();
    room.require = ReadRequire(pd, "a room record");
    room.hostID = pd.Get<std::uint32_t>();
    room.hostName = GFunction::EscapeMarkup(pd.Get<std::u16string>());
    room.hostLv = pd.Get<std::uint8_t>();
    room.hostHeadID = pd.Get<std::uint16_t>();
    room.nowNum = pd.Get<std::uint8_t>();
    room.isLock = pd.Get<std::uint8_t>();
    room.message = GFunction::EscapeMarkup(pd.Get<std::u16string>());
    return room;
}

// A member as it stands on the wire, kept apart from the slots so that a whole message can be read
// and checked before mConnMemAry is touched. It has no host flag, because (120,5) names the host
// once for the whole room.
struct MemberRecord {
    std::uint32_t playerID = 0;
    std::uint8_t level = 0;
    std::u16string name;
    std::uint16_t cardID = 0;
    bool isReady = false;
};

MemberRecord ReadMember(PacketData& pd) {
    MemberRecord m;
    m.playerID = pd.Get<std::uint32_t>();
    m.level = pd.Get<std::uint8_t>();
    m.name = GFunction::EscapeMarkup(pd.Get<std::u16string>());
    m.cardID = pd.Get<std::uint16_t>();
    // Only 1 counts as ready: 0 and 2, for example, are both stored as not ready.
    m.isReady = pd.Get<std::uint8_t>() == 1;
    return m;
}

// The member's own slot, else the first free one; -1, with a log line, when the record names no player or no
// slot is left.
std::int32_t FillMemberSlot(const MemberRecord& m) {
    if (m.playerID == 0) {
        engine::log(engine::LogLevel::Error, "LURProtocol", "a member record without a player; dropped");
        return -1;
    }
    // The player's own slot is tried first, so a repeated record refreshes the member instead of
    // listing it twice. This also completes a place taken by (120,6), which stores little more
    // than the id: if player 70 was given slot 2 there, the record from (120,39) finds slot 2
    // again and fills in level, name and card.
    std::int32_t slot = MemberSlot(m.playerID);
    if (slot < 0) slot = GFunction::GetConnMemUnusedIdx();
    if (slot < 0) {
        engine::logf(engine::LogLevel::Error, "LURProtocol", "member {} finds the room full; dropped", m.playerID);
        return -1;
    }
    TConnBattMemInfo& member = SlotAt(slot);
    member.playerID = m.playerID;
    member.playerLv = m.level;
    member.playerName = m.name;
    member.cardID = m.cardID;
    member.isReady = m.isReady;
    // Colours count from 1: slot 0 gets 1 and slot 3 gets 4. The host flag is not written here, so
    // a refreshed member keeps it; (120,5) sets it right after the call.
    member.colorKind = slot + 1;
    return slot;
}

// The name is escaped on the way in, the password is not: escaping could change its characters,
// and it would no longer match the room's.
TConnInvite ReadInvite(PacketData& pd) {
    TConnInvite invite;
    invite.playerID = pd.Get<std::uint32_t>();
    invite.playerName = GFunction::EscapeMarkup(pd.Get<std::u16string>());
    invite.playerLv = pd.Get<std::uint8_t>();
    invite.roomID = pd.Get<std::uint32_t>();
    invite.cardID = pd.Get<std::uint16_t>();
    invite.cardLv = pd.Get<std::uint8_t>();
    invite.lastOnline = pd.Get<std::uint32_t>();
    invite.roomPw = pd.Get<std::u16string>();
    return invite;
}

// Call this after mConnGetInviList has its new content. The notices carry no data, so a subscriber
// has to look at the stored list itself.
void RefreshInviteHints() {
    ReplyNotice<TCoopInvitesChanged>::Publish({});
    ReplyNotice<TCoopInviteHintChanged>::Publish({});
}

// The slot's record has to be final before this call, since the notice carries only the slot
// number.
void TellRoomSlot(std::int32_t slot) { ReplyNotice<TRoomSlotChanged>::Publish({slot}); }

// Only the room shown takes the change, through its follow.
void TellReady(std::int32_t slot) {
    // Both flags are read from the slot, so the caller stores the new state first; called earlier,
    // the notice would carry the old one.
    const TConnBattMemInfo& member = SlotAt(slot);
    ReplyNotice<TRoomReadyChanged>::Publish({slot, member.isHost, member.isReady});
}

// Where the answer to a search for one room goes. Several windows can be up at once, and each of them may have
// asked; the answer goes to one only, the topmost that could have asked: the invitation window (a dialog over
// the lobby, the room or home), then the chat screen (its invitation links), then the room screen (the links of
// its chat panel), then the lobby's search by id. Showing the answer twice would open the room information
// twice, or show the same refusal in two boxes.
enum class ERoomAnswerTo { None, Invite, Chat, Room, Lobby };

// The order of the tests is the rule itself. With the chat screen up over the room, for instance,
// the chat gets the answer and the room gets none. A further window that can ask for a room has to
// be added at its place in this order. When none of the four is up, the answer is dropped.
ERoomAnswerTo AnswerTo() {
    if (UI_TeamFightInvite::ExistAndVisible()) return ERoomAnswerTo::Invite;
    if (UI_Chat::ExistAndVisible()) return ERoomAnswerTo::Chat;
    if (UI_TeamFightRoom::ExistAndVisible()) return ERoomAnswerTo::Room;
    if (UI_TeamFightMain::ExistAndVisible()) return ERoomAnswerTo::Lobby;
    return ERoomAnswerTo::None;
}

// room: the room found; nullopt: there is none.
void AnswerRoomSearch(const std::optional<TConnBattSearRoom>& room) {
    // The notices to the invitation window and the lobby carry a room record even when the search
    // failed, so this default record is sent to say that there is no room.
    const TConnBattSearRoom none{};
    switch (AnswerTo()) {
        case ERoomAnswerTo::Invite: ReplyNotice<TInviteRoomFound>::Publish({room.value_or(none)}); return;
        // The chat has no notice for this: the information dialog or the refusal box is opened
        // directly from here.
        case ERoomAnswerTo::Chat:
            if (room)
                UI_TeamFightInfo::OpenUI(*room, u"");
            else
                MsgBox(TeamFightTexts::RoomGone);
            return;
        // The room record holds a signed id and the stored room an unsigned one, hence the cast
        // before they are compared.
        case ERoomAnswerTo::Room:
            // The player's own room needs no information dialog.
            if (!room)
                MsgBox(TeamFightTexts::RoomGone);
            else if (static_cast<std::uint32_t>(room->roomID) != GData::mConnRoomID)
                UI_TeamFightInfo::OpenUI(*room, u"");
            return;
        case ERoomAnswerTo::Lobby: ReplyNotice<TLobbyRoomFound>::Publish({room.value_or(none)}); return;
        case ERoomAnswerTo::None: return;
    }
}

}  // namespace QEVProtocol_CoopRoom_cpp

// Replaces the stored stages as a whole. The message is checked before the sort and the move, so a
// cut-short one leaves the earlier list in place and sends no notice.
void LURProtocol::NetMsg_120_000(PacketData& pd) {
    std::vector<std::uint16_t> ids = pd.ReadList<std::uint8_t, std::uint16_t>();
    if (pd.CutShort("LURProtocol", "the co-op battles (120,0)")) return;
    // ConnectIdSortFunc compares three ways, and a negative result puts a before b. A test with <=
    // would call equal ids smaller than each other, which std::stable_sort does not allow; with <
    // they keep their wire order.
    std::stable_sort(ids.begin(), ids.end(),
                     [](std::uint16_t a, std::uint16_t b) { return GFunction::ConnectIdSortFunc(a, b) < 0; });
    GData::mConnBattStageList = std::move(ids);
    ReplyNotice<TCoopStagesStored>::Publish({});
}

// Serves two requests, told apart by mode: 0 is the room list, another value the search for one
// room. Data follows only a result of 0, so mode 1 with result 0 goes on to a single room record,
// and mode 0 with result 0 to a serial and a counted list. Result 1 is handed on as "no room"
// whatever the mode.
void LURProtocol::NetMsg_120_001(PacketData& pd) {
    const auto mode = pd.Get<std::uint8_t>();
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("LURProtocol", "the rooms (120,1)")) return;
    switch (result) {
        case 0: break;
        case 1: QEVProtocol_CoopRoom_cpp::AnswerRoomSearch(std::nullopt); return;
        // No rows come with this result: the stored list and its serial stay as they are, and the
        // notice still tells subscribers that an answer has arrived.
        case 2: ReplyNotice<TRoomListStored>::Publish({}); return;
        default: return;
    }
    if (mode != 0) {
        const TConnBattSearRoom room = QEVProtocol_CoopRoom_cpp::ReadRoom(pd);
        if (pd.CutShort("LURProtocol", "the room found (120,1)")) return;
        QEVProtocol_CoopRoom_cpp::AnswerRoomSearch(room);
        return;
    }
    // The serial and the rows belong together. Both wait in locals until the check has passed, so
    // a cut-short list cannot leave a new serial beside old rows.
    const auto serial = pd.Get<std::int64_t>();
    std::vector<TConnBattSearRoom> rooms = pd.ReadList<std::uint16_t>(QEVProtocol_CoopRoom_cpp::ReadRoom);
    if (pd.CutShort("LURProtocol", "the room list (120,1)")) return;
    GData::mConnSearchSN = serial;
    GData::mConnSearchList = std::move(rooms);
    ReplyNotice<TRoomListStored>::Publish({});
}

void LURProtocol::NetMsg_120_002(PacketData& pd) {
    // Asked before a single field is read, so an answer that is turned down here leaves the
    // current room and its members untouched.
    if (!AskedReply(*this, "the room opened (120,2)")) return;
    const auto result = pd.Get<std::uint8_t>();
    const auto roomID = pd.Get<std::uint32_t>();
    const auto stageID = pd.Get<std::uint16_t>();
    if (result == 1) return QEVProtocol_CoopRoom_cpp::MsgBox(CommonTexts::RequestFailed);
    if (result == 3) return QEVProtocol_CoopRoom_cpp::MsgBox(TeamFightTexts::CreateResult3);
    // Only success uses the room and stage ids, so the cut-short test comes after the refusals,
    // which need nothing but the result.
    if (result != 0 || pd.CutShort("LURProtocol", "the room opened (120,2)")) return;
    GData::mConnRoomID = roomID;
    GData::mConnStageID = stageID;
    GData::mConnInviList.clear();
    // The slots are emptied before the player is added: the other way round the player would be
    // wiped again, and without the clearing the members of an earlier room would still be listed.
    // The argument true stands for the player's own room; (120,5) passes false.
    GFunction::ClearConnMemAry();
    GFunction::OpenConnHearts();
    GFunction::AddSelfInConnMemAry(true);
    ConnectBattle::OpenCoopPage(false);
}

// The player's own leave matters here only while a battle is on; otherwise it changes nothing. For
// another member the order is: empty the slot, mark the host, tell the screens, and then tell a
// running battle.
void LURProtocol::NetMsg_120_003(PacketData& pd) {
    const auto leaverID = pd.Get<std::uint32_t>();
    const auto hostID = pd.Get<std::uint32_t>();
    const auto rollerID = pd.Get<std::uint32_t>();
    if (pd.CutShort("LURProtocol", "the member's leave (120,3)")) return;
    if (GFunction::IsMe(leaverID)) {
        if (ConnectBattle::IsConnectBattleing()) ConnectBattle::setConnectBattleOut();
        return;
    }
    const std::int32_t slot = QEVProtocol_CoopRoom_cpp::MemberSlot(leaverID);
    if (slot < 0)
        engine::logf(engine::LogLevel::Warning, "LURProtocol", "(120,3): player {} was not in the room", leaverID);
    // The whole record is replaced, so the leaver's id, ready flag and host flag go together and
    // the slot can be given to someone else.
    if (slot >= 0) QEVProtocol_CoopRoom_cpp::SlotAt(slot) = ZeroRecords<TConnBattMemInfo, 1>()[0];
    // Looked up after the leaver's slot was emptied, so a hostID that names the leaver finds no
    // slot. A hostID of 0 leaves the host flags as they are.
    const std::int32_t hostSlot = hostID != 0 ? QEVProtocol_CoopRoom_cpp::MemberSlot(hostID) : -1;
    if (hostSlot >= 0) QEVProtocol_CoopRoom_cpp::SlotAt(hostSlot).isHost = true;
    // Sent once both slots are final: whoever reads the members on either notice finds the leaver
    // gone and the host marked.
    ReplyNotice<TRoomSlotChanged>::Publish({slot});
    if (hostSlot >= 0) ReplyNotice<TRoomHostChanged>::Publish({});
    // The battle gets the player ids and not the slot, because the leaver's slot is already empty
    // by now.
    if (ConnectBattle::IsConnectBattleing()) ConnectBattle::getPlayerDisconnect(leaverID, hostID, rollerID);
}

// Nothing is stored here. Permission is only passed on as a notice; the room's data comes with
// (120,5).
void LURProtocol::NetMsg_120_004(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("LURProtocol", "the entry answer (120,4)")) return;
    switch (result) {
        case 0: ReplyNotice<TRoomEntryAllowed>::Publish({}); return;
        case 1:
        case 2:
        case 4:
            // These three refusals end the attempt, so the information dialog closes with them. A
            // wrong password (3) leaves it open, and the player can try another one.
            QEVProtocol_CoopRoom_cpp::MsgBox(result == 1   ? TeamFightTexts::RoomFull
                                             : result == 2 ? TeamFightTexts::RoomClosed
                                                           : TeamFightTexts::BattleBegun);
            if (UI_TeamFightInfo::ExistAndVisible()) UI_TeamFightInfo::Inst()->CloseUI();
            return;
        case 3: QEVProtocol_CoopRoom_cpp::MsgBox(TeamFightTexts::WrongPassword); return;
        default: return;
    }
}

// The fields after the result are read only when it is 0. Nothing is stored before the check
// behind the last read, so a cut-short message leaves the room the client had.
void LURProtocol::NetMsg_120_005(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (result == 1) return QEVProtocol_CoopRoom_cpp::MsgBox(TeamFightTexts::BattleBegun);
    if (result == 2) return QEVProtocol_CoopRoom_cpp::MsgBox(TeamFightTexts::JoinResult2);
    if (result != 0) return;
    const auto roomID = pd.Get<std::uint32_t>();
    const auto stageID = pd.Get<std::uint16_t>();
    const auto hostID = pd.Get<std::uint32_t>();
    const EConnBattRequire require = QEVProtocol_CoopRoom_cpp::ReadRequire(pd, "the room joined (120,5)");
    std::u16string password = pd.Get<std::u16string>();
    std::u16string message = GFunction::EscapeMarkup(pd.Get<std::u16string>());
    std::vector<QEVProtocol_CoopRoom_cpp::MemberRecord> members =
        pd.ReadList<std::uint8_t>(QEVProtocol_CoopRoom_cpp::ReadMember);
    if (pd.CutShort("LURProtocol", "the room joined (120,5)")) return;

    GMissionMgr::mIsTFLeader = false;
    GData::mConnRoomID = roomID;
    GData::mConnStageID = stageID;
    GData::mConnRequire = require;
    GData::mConnRoomPw = std::move(password);
    GData::mConnRoomMsg = std::move(message);
    GData::mConnInviList.clear();
    // Emptied before the loop, because FillMemberSlot looks for free slots: players of an earlier
    // room would take up places and pass for members of this one.
    GFunction::ClearConnMemAry();
    GFunction::OpenConnHearts();
    for (const QEVProtocol_CoopRoom_cpp::MemberRecord& m : members) {
        const std::int32_t slot = FillMemberSlot(m);
        // Set to true or false for each stored member, since FillMemberSlot does not touch the
        // flag. With hostID 70 and members 50 and 70, only the second becomes host. A hostID of 0
        // matches nobody, as a record with id 0 gets no slot.
        if (slot >= 0) QEVProtocol_CoopRoom_cpp::SlotAt(slot).isHost = m.playerID == hostID;
    }
    // Follows the loop, so the members of the message have taken their slots, in wire order,
    // before the player is added.
    GFunction::AddSelfInConnMemAry(false);
    // Compares with the room id stored above, so this has to come after that assignment. Joining
    // uses up the invitation to the room.
    const bool invited = std::any_of(GData::mConnGetInviList.begin(), GData::mConnGetInviList.end(),
                                     [](const TConnInvite& invite) { return invite.roomID == GData::mConnRoomID; });
    if (invited) GFunction::DeleteConnInvite(GData::mConnRoomID);
    // If the room screen is already up, it is told by notice to take over the new room instead of
    // being opened a second time. An invitation window still open over it is closed first.
    if (UI_TeamFightRoom::ExistAndVisible()) {
        if (UI_TeamFightInvite::ExistAndVisible()) UI_MainBottom::Inst()->closeLvBPage();
        ReplyNotice<TRoomRejoined>::Publish({});
    } else {
        ConnectBattle::OpenCoopPage(false);
    }
}

// Holds a slot for a player before the full record is there: only id and colour are set, and
// FillMemberSlot later finds the slot by that id. No notice is sent, since there is no name or
// card to show yet.
void LURProtocol::NetMsg_120_006(PacketData& pd) {
    const auto roomID = pd.Get<std::int32_t>();
    const auto playerID = pd.Get<std::uint32_t>();
    if (pd.CutShort("LURProtocol", "the place taken (120,6)")) return;
    // The test for 0 is needed besides the comparison: outside a room the stored id is 0, and a
    // message with room id 0 would match it.
    if (GData::mConnRoomID == 0 || static_cast<std::uint32_t>(roomID) != GData::mConnRoomID) return;
    // A player who has a slot already keeps it; a second one would list the same player twice.
    if (playerID == 0 || QEVProtocol_CoopRoom_cpp::MemberSlot(playerID) >= 0) return;
    const std::int32_t slot = GFunction::GetConnMemUnusedIdx();
    if (slot < 0) {
        engine::logf(engine::LogLevel::Error, "LURProtocol", "(120,6): player {} finds the room full; dropped",
                     playerID);
        return;
    }
    QEVProtocol_CoopRoom_cpp::SlotAt(slot).playerID = playerID;
    QEVProtocol_CoopRoom_cpp::SlotAt(slot).colorKind = slot + 1;
}

// Places count from 1 on the wire and from 0 in the team view. The whole team is converted and
// checked first, and the view opens only if the player is a member and the room screen is still
// up.
void LURProtocol::NetMsg_120_007(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (result != 0) return;
    const auto playerID = pd.Get<std::uint32_t>();
    const auto leaderPos = pd.Get<std::uint8_t>();
    const auto friendPos = pd.Get<std::uint8_t>();
    const auto count = pd.Get<std::uint8_t>();
    // A friendPos of 3 gives 2, which is both the friend's place counted from 0 and the number of
    // places in front of the friend. A friendPos of 0 wraps to 255, and then no card counts as
    // standing behind the friend.
    const auto lastBeforeFriend = static_cast<std::uint8_t>(friendPos - 1);
    std::vector<TTeamInfoData> members;
    // The count comes from the message, so the loop also ends at the first read error; otherwise a
    // cut-short message could add up to 255 cards without content.
    for (std::uint8_t i = 0; i < count && !pd.HasReadError(); ++i) {
        TTeamInfoData card;
        // With friendPos 3, positions 1 and 2 become indices 0 and 1, while 3 and 4 stay 3 and 4,
        // which leaves index 2 free for the friend.
        const auto position = pd.Get<std::uint8_t>();
        // Places behind the friend's slot come without it, so they count from 1 on the wire as well.
        card.cardIdx = position <= lastBeforeFriend ? static_cast<std::uint8_t>(position - 1) : position;
        card.cardId = pd.Get<std::uint16_t>();
        card.cardLv = pd.Get<std::uint16_t>();
        card.cardHp = pd.Get<std::uint32_t>();
        card.cardAtk = pd.Get<std::uint16_t>();
        card.cardDef = pd.Get<std::uint16_t>();
        card.cardSkillState = pd.Get<std::uint8_t>();
        card.cardWpId = pd.Get<std::uint16_t>();
        card.breakcount = pd.Get<std::uint8_t>();
        card.cardCritical = pd.Get<std::uint8_t>();
        card.cardCriticalDmg = pd.Get<std::uint16_t>();
        card.cardFlyDmg = pd.Get<std::uint16_t>();
        members.push_back(card);
    }
    if (pd.CutShort("LURProtocol", "the member's team (120,7)")) return;
    GFunction::TTeamViewHeader header;
    header.playerId = playerID;
    header.leaderIdx = static_cast<std::uint8_t>(leaderPos - 1);
    header.friendIdx = lastBeforeFriend;
    // The count leaves out the friend, so the places of the whole team run from 0 to count and an
    // index equal to count is still valid: five cards and a friend use 0 to 5. The leader's and
    // the friend's places are left to ChkTeamViewSlots.
    const bool membersInTeam = std::all_of(members.begin(), members.end(),
                                           [count](const TTeamInfoData& card) { return card.cardIdx <= count; });
    if (!GFunction::ChkTeamViewSlots(header, count)) return;
    if (!membersInTeam) {
        engine::logf(engine::LogLevel::Error, "LURProtocol", "(120,7): a member of player {} stands outside the team",
                     playerID);
        return;
    }
    const std::int32_t slot = QEVProtocol_CoopRoom_cpp::MemberSlot(playerID);
    if (slot < 0) {
        engine::logf(engine::LogLevel::Error, "LURProtocol", "(120,7): player {} is not in the room; dropped",
                     playerID);
        return;
    }
    // The room screen may have gone while the answer was under way; the team is then dropped
    // without a log line.
    if (!UI_TeamFightRoom::ExistAndVisible()) return;
    UI_TeamInfoFull::OpenTeam(QEVProtocol_CoopRoom_cpp::SlotAt(slot).playerName, header.friendIdx, header.leaderIdx,
                              std::move(members));
}

void LURProtocol::NetMsg_120_008(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (result != 0) return;
    const auto playerID = pd.Get<std::uint32_t>();
    if (pd.CutShort("LURProtocol", "the kick (120,8)")) return;
    const std::int32_t slot = QEVProtocol_CoopRoom_cpp::MemberSlot(playerID);
    if (slot < 0) {
        engine::logf(engine::LogLevel::Warning, "LURProtocol", "(120,8): player {} is not in the room", playerID);
        return;
    }
    // Clearing the whole record frees the slot, and it comes before the notice so that a
    // subscriber finds the slot already empty.
    QEVProtocol_CoopRoom_cpp::SlotAt(slot) = ZeroRecords<TConnBattMemInfo, 1>()[0];
    QEVProtocol_CoopRoom_cpp::TellRoomSlot(slot);
}

void LURProtocol::NetMsg_120_009(PacketData& pd) {
    const auto roomID = pd.Get<std::uint32_t>();
    if (pd.CutShort("LURProtocol", "the removal (120,9)")) return;
    // A removal from a room other than the current one is ignored. The test for 0 keeps a message
    // with room id 0 from matching the stored 0 of a client outside a room.
    if (GData::mConnRoomID == 0 || roomID != GData::mConnRoomID) return;
    GMissionMgr::mIsTFLeader = false;
    // During a battle the way out is left to setConnectBattleOut, and the room's data is not
    // cleared here.
    if (ConnectBattle::IsConnectBattleing()) {
        ConnectBattle::setConnectBattleOut();
        return;
    }
    GFunction::ClearConnAllInfo();
    GFunction::CloseConnHearts();
    ConnectBattle::returnHome(true);
    // Shown last, after returnHome has changed the screen.
    QEVProtocol_CoopRoom_cpp::MsgBox(TeamFightTexts::Removed);
}

void LURProtocol::NetMsg_120_010(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    const auto ready = pd.Get<std::uint8_t>();
    if (result != 0 || pd.CutShort("LURProtocol", "the ready answer (120,10)")) return;
    // The message names no player: it answers the player's own request, so the slot is found by
    // the login id. The other members' changes come by (120,11).
    const std::int32_t slot = QEVProtocol_CoopRoom_cpp::MemberSlot(GData::mPlayerLoginInfo.playerID);
    if (slot < 0) return;
    QEVProtocol_CoopRoom_cpp::SlotAt(slot).isReady = ready == 1;
    QEVProtocol_CoopRoom_cpp::TellReady(slot);
}

void LURProtocol::NetMsg_120_011(PacketData& pd) {
    const auto playerID = pd.Get<std::uint32_t>();
    const auto ready = pd.Get<std::uint8_t>();
    if (pd.CutShort("LURProtocol", "the member's ready state (120,11)")) return;
    const std::int32_t slot = QEVProtocol_CoopRoom_cpp::MemberSlot(playerID);
    if (slot < 0) {
        engine::logf(engine::LogLevel::Warning, "LURProtocol", "(120,11): player {} is not in the room", playerID);
        return;
    }
    // Stored before the notice, because TellReady reads the flag back from the slot.
    QEVProtocol_CoopRoom_cpp::SlotAt(slot).isReady = ready == 1;
    QEVProtocol_CoopRoom_cpp::TellReady(slot);
}

void LURProtocol::NetMsg_120_028(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    // Taken before the result is judged, so a refused or cut-short answer uses up the noted team
    // as well and it cannot be mistaken for the team of a later answer. Without a noted team
    // nothing changes.
    const std::optional<std::int32_t> asked = TTeamsSent::TakeConnectTeam();
    if (result != 0 || pd.CutShort("LURProtocol", "the team change (120,28)") || !asked) return;
    // The team in use belongs to the player and is stored even without a member slot; only the
    // card shown in the room needs one.
    GData::mRoleData.BattleTeamUse = static_cast<std::uint8_t>(*asked);
    const std::int32_t slot = QEVProtocol_CoopRoom_cpp::MemberSlot(GData::mPlayerLoginInfo.playerID);
    if (slot < 0) return;
    const std::uint16_t leader = GFunction::GetLeaderCardID(GData::mRoleData.BattleTeamUse);
    // Two teams can have the same leader. The slot then looks as before and no notice is needed.
    if (leader == QEVProtocol_CoopRoom_cpp::SlotAt(slot).cardID) return;
    QEVProtocol_CoopRoom_cpp::SlotAt(slot).cardID = leader;
    QEVProtocol_CoopRoom_cpp::TellRoomSlot(slot);
}

// Passes on the verdict only. The settings themselves are not in this message; (120,30) stores
// them.
void LURProtocol::NetMsg_120_029(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (pd.CutShort("LURProtocol", "the room change answer (120,29)")) return;
    if (result == 1)
        QEVProtocol_CoopRoom_cpp::MsgBox(CommonTexts::RequestFailed);
    else if (result == 0)
        ReplyNotice<TRoomChangeAccepted>::Publish({});
}

void LURProtocol::NetMsg_120_030(PacketData& pd) {
    const auto roomID = pd.Get<std::uint32_t>();
    const auto stageID = pd.Get<std::uint16_t>();
    const EConnBattRequire require = QEVProtocol_CoopRoom_cpp::ReadRequire(pd, "the room settings (120,30)");
    std::u16string password = pd.Get<std::u16string>();
    std::u16string message = GFunction::EscapeMarkup(pd.Get<std::u16string>());
    if (pd.CutShort("LURProtocol", "the room settings (120,30)")) return;
    // Tested after the read and before the first assignment, so a late message cannot give a
    // client outside a room a room id again.
    if (GData::mConnRoomID == 0) {
        engine::log(engine::LogLevel::Warning, "LURProtocol", "(120,30) arrived outside a room; ignored");
        return;
    }
    GData::mConnRoomID = roomID;
    GData::mConnStageID = stageID;
    GData::mConnRequire = require;
    GData::mConnRoomPw = std::move(password);
    GData::mConnRoomMsg = std::move(message);
    // New settings cancel the ready flags, since they were given for the old ones. Slots that were
    // not ready are skipped, so only real changes are announced: with slots 1 and 3 ready, two
    // notices go out.
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(GData::mConnMemAry.size()); ++slot) {
        if (!QEVProtocol_CoopRoom_cpp::SlotAt(slot).isReady) continue;
        QEVProtocol_CoopRoom_cpp::SlotAt(slot).isReady = false;
        QEVProtocol_CoopRoom_cpp::TellReady(slot);
    }
    ReplyNotice<TRoomSettingsStored>::Publish({});
    // The host is spared the box, and the other members learn from it why they are no longer
    // ready.
    if (!GFunction::GetConnMemData(GData::mPlayerLoginInfo.playerID).isHost)
        QEVProtocol_CoopRoom_cpp::MsgBox(TeamFightTexts::SettingsChanged);
}

void LURProtocol::NetMsg_120_032(PacketData& pd) {
    const auto playerID = pd.Get<std::uint32_t>();
    if (pd.CutShort("LURProtocol", "the new host (120,32)")) return;
    const std::int32_t hostSlot = QEVProtocol_CoopRoom_cpp::MemberSlot(playerID);
    // A room is never left without its host.
    if (hostSlot < 0) {
        engine::logf(engine::LogLevel::Error, "LURProtocol", "(120,32): player {} is not in the room; dropped",
                     playerID);
        return;
    }
    // All flags are cleared before the one is set, so exactly one host remains, also when the
    // named player was the host already.
    for (TConnBattMemInfo& member : GData::mConnMemAry) member.isHost = false;
    QEVProtocol_CoopRoom_cpp::SlotAt(hostSlot).isHost = true;
    ReplyNotice<TRoomHostChanged>::Publish({});
}

void LURProtocol::NetMsg_120_034(PacketData& pd) {
    const auto result = pd.Get<std::uint8_t>();
    if (result != 0) return;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> flags =
        pd.ReadList<std::uint8_t, std::pair<std::uint32_t, std::uint8_t>>();
    if (pd.CutShort("LURProtocol", "the ready flags (120,34)")) return;
    for (const auto& [playerID, bits] : flags) {
        const std::int32_t slot = QEVProtocol_CoopRoom_cpp::MemberSlot(playerID);
        // Only the lowest bit is the ready flag: 3 means ready, 2 does not. Players without a slot
        // are passed over, and the flags are stored without a notice.
        if (slot >= 0) QEVProtocol_CoopRoom_cpp::SlotAt(slot).isReady = (bits & 1) != 0;
    }
}

void LURProtocol::NetMsg_120_039(PacketData& pd) {
    const QEVProtocol_CoopRoom_cpp::MemberRecord m = QEVProtocol_CoopRoom_cpp::ReadMember(pd);
    if (pd.CutShort("LURProtocol", "the member joined (120,39)")) return;
    // Outside a room the record has no slots to go to, so it is dropped after it was read.
    if (GData::mConnRoomID == 0) return;
    const std::int32_t slot = QEVProtocol_CoopRoom_cpp::FillMemberSlot(m);
    // A dropped record has slot -1, and there is nothing to announce for it.
    if (slot >= 0) QEVProtocol_CoopRoom_cpp::TellRoomSlot(slot);
}

// Takes one byte off the message; nothing is stored and no notice is sent.
void LURProtocol::NetMsg_120_041(PacketData& pd) { pd.Get<std::uint8_t>(); }

void LURProtocol::NetMsg_120_042(PacketData& pd) { pd.Get<std::uint8_t>(); }

void LURProtocol::NetMsg_120_043(PacketData& pd) {
    std::vector<TConnInvite> invites = pd.ReadList<std::uint8_t>(QEVProtocol_CoopRoom_cpp::ReadInvite);
    if (pd.CutShort("LURProtocol", "the invitations (120,43)")) return;
    // The message holds the complete list and replaces the stored one, so an empty list clears the
    // invitations, and the hints are refreshed then too.
    GData::mConnGetInviList = std::move(invites);
    QEVProtocol_CoopRoom_cpp::RefreshInviteHints();
}

void LURProtocol::NetMsg_120_044(PacketData& pd) {
    TConnInvite invite = QEVProtocol_CoopRoom_cpp::ReadInvite(pd);
    if (pd.CutShort("LURProtocol", "the invitation (120,44)")) return;
    auto& list = GData::mConnGetInviList;
    // One invitation is kept per room. A newer one for the same room replaces the older at its
    // place in the list, so its password and sender are the latest; one for another room goes to
    // the end.
    const auto same =
        std::find_if(list.begin(), list.end(), [&](const TConnInvite& held) { return held.roomID == invite.roomID; });
    if (same != list.end())
        *same = std::move(invite);
    else
        list.push_back(std::move(invite));
    QEVProtocol_CoopRoom_cpp::RefreshInviteHints();
}
