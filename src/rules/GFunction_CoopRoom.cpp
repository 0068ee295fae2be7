// The co-op room as this client holds it: the requests of the second server's main 120 and the four member
// slots. A slot's colour is always its index + 1, whoever filled it.

#include "app/GConst.h"
#include "app/ScreenCalls.h"
#include "data/GDataRecords.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace GFunction_CoopRoom_cpp {

// Sends the co-op room requests and keeps the local copy of the room in GData. Each request fills
// a new packet, field by field, and hands it to SendLURAndWait with its sub number. In the member
// slots a playerID of 0 means free, and finding, adding and ready checks all rely on that. Leaving
// clears the local room and stops the heartbeats before the request goes out. The rest works out
// the co-op action point cost and the sort order.
constexpr std::uint8_t kMain = 120;

// A new packet for every request, because SendLURAndWait may hand the shared pointer on to the
// socket's wait.
std::shared_ptr<PacketData> Request() { return std::make_shared<PacketData>(true); }

}  // namespace GFunction_CoopRoom_cpp

// Sends the message first and then puts the socket into waiting for the same main and sub number.
// With keep set, the wait also receives the packet itself.
void GFunction::SendLURAndWait(const std::shared_ptr<PacketData>& msg, std::uint8_t main, std::uint8_t sub, bool keep) {
    msg->SendMsg(main, sub, false);
    QEVSocket* socket = GData::mLURSocket.get();
    // Without a socket there is nothing to wait on, so no wait is started.
    if (socket == nullptr) return;
    if (keep)
        socket->StartWaitServer(main, sub, msg, nullptr);
    else
        socket->StartWaitServer(main, sub, nullptr);
}

void GFunction::AskConnSearch(std::uint32_t roomID) {
    // A search is dropped while another answer is still awaited; the other requests here do not
    // check this themselves.
    if (IsWaitServer()) return;
    auto request = GFunction_CoopRoom_cpp::Request();
    if (roomID != 0) {
        // The first byte tells which search follows: 1 with a room id, 0 with the stored search
        // number. Room id 0 therefore cannot be searched for and selects the second form.
        request->Push(std::uint8_t{1});
        request->Push(roomID);
    } else {
        request->Push(std::uint8_t{0});
        request->Push(GData::mConnSearchSN);
    }
    SendLURAndWait(request, GFunction_CoopRoom_cpp::kMain, 1, true);
}

// The order and width of the pushes are the layout of the message, so they must not be rearranged.
// The requirement travels as 16 bits.
void GFunction::AskConnOpenRoom(std::uint8_t teamIdx, std::uint16_t connectID, EConnBattRequire require,
                                std::u16string_view message, std::u16string_view password) {
    auto request = GFunction_CoopRoom_cpp::Request();
    request->Push(teamIdx);
    request->Push(connectID);
    request->Push(static_cast<std::uint16_t>(require));
    request->Push(std::u16string(message));
    request->Push(std::u16string(password));
    SendLURAndWait(request, GFunction_CoopRoom_cpp::kMain, 2, true);
}

// Unlike in AskConnOpenRoom, the team comes last here.
void GFunction::AskConnAddRoom(std::int32_t roomID, std::u16string_view password, std::uint8_t teamIdx) {
    auto request = GFunction_CoopRoom_cpp::Request();
    request->Push(roomID);
    request->Push(std::u16string(password));
    request->Push(teamIdx);
    SendLURAndWait(request, GFunction_CoopRoom_cpp::kMain, 5, true);
}

// The local room is given up at once, without waiting for an answer. Code that needs the room id
// or the members has to read them before this call.
void GFunction::SendLeaveRoom() {
    ClearConnAllInfo();
    CloseConnHearts();
    GMissionMgr::mIsTFLeader = false;
    auto request = GFunction_CoopRoom_cpp::Request();
    request->Push(std::uint8_t{0});
    SendLURAndWait(request, GFunction_CoopRoom_cpp::kMain, 3, false);
}

void GFunction::AskRoomFlag() {
    auto request = GFunction_CoopRoom_cpp::Request();
    request->Push(std::uint8_t{0});
    SendLURAndWait(request, GFunction_CoopRoom_cpp::kMain, 34, false);
}

void GFunction::DeleteConnInvite(std::uint32_t roomID) {
    auto request = GFunction_CoopRoom_cpp::Request();
    request->Push(roomID);
    SendLURAndWait(request, GFunction_CoopRoom_cpp::kMain, 42, true);
    // The invitation leaves the local list right after the request, not when the answer comes. The
    // screen is told last so that it sees the shortened list.
    std::erase_if(GData::mConnGetInviList, [roomID](const TConnInvite& invite) { return invite.roomID == roomID; });
    ScreenCalls::CoopInvitesChanged();
}

void GFunction::AskConnInviList() {
    auto request = GFunction_CoopRoom_cpp::Request();
    request->Push(std::uint8_t{0});
    SendLURAndWait(request, GFunction_CoopRoom_cpp::kMain, 43, true);
}

// Zeroing the records sets every playerID to 0, which is what marks the four slots as free.
void GFunction::ClearConnMemAry() { GData::mConnMemAry = ZeroRecords<TConnBattMemInfo, 4>(); }

// Resets the room, its members and mConnInviList. The received invitations in mConnGetInviList
// stay, as they do not belong to the room being left.
void GFunction::ClearConnAllInfo() {
    GData::mConnRoomID = 0;
    GData::mConnStageID = 0;
    GData::mConnRequire = EConnBattRequire::All;
    GData::mConnRoomPw.clear();
    GData::mConnRoomMsg.clear();
    ClearConnMemAry();
    GData::mConnInviList.clear();
}

// Returns a copy, so changing it does not change the slot. An id that is in no slot gives a zeroed
// record.
TConnBattMemInfo GFunction::GetConnMemData(std::uint32_t playerID) {
    const std::int32_t slot = GetConnMemIdx(playerID);
    if (slot < 0) return ZeroRecords<TConnBattMemInfo, 1>()[0];
    return GData::mConnMemAry[static_cast<std::size_t>(slot)];
}

// Free slots carry id 0, so searching for player 0 finds one; a negative result means the room is
// full.
std::int32_t GFunction::GetConnMemUnusedIdx() { return GetConnMemIdx(0); }

void GFunction::AddSelfInConnMemAry(bool isHost) {
    // A member list that already names this player (the server's list may) keeps one slot for it.
    std::int32_t slot = GData::mPlayerLoginInfo.playerID != 0 ? GetConnMemIdx(GData::mPlayerLoginInfo.playerID) : -1;
    if (slot < 0) slot = GetConnMemUnusedIdx();
    // All four slots are taken by others, so the list stays as it is.
    if (slot < 0) return;
    TConnBattMemInfo& member = GData::mConnMemAry[static_cast<std::size_t>(slot)];
    member.playerID = GData::mPlayerLoginInfo.playerID;
    member.playerLv = static_cast<std::uint8_t>(GData::mRoleData.roleLV);
    member.cardID = GetLeaderCardID(GData::mRoleData.BattleTeamUse);
    member.playerName = GData::mRoleData.roleName;
    member.isHost = isHost;
    // Set again even when an existing slot is reused, so slot 2 has colour 3 whatever was stored
    // there before.
    member.colorKind = slot + 1;
}

bool GFunction::IsConnMemAllReady() {
    return std::all_of(GData::mConnMemAry.begin(), GData::mConnMemAry.end(), [](const TConnBattMemInfo& member) {
        // Free slots and the host do not hold up the start; only a seated guest who is not ready
        // does. A list without players therefore counts as ready.
        return member.playerID == 0 || member.isReady || member.isHost;
    });
}

std::int32_t GFunction::getColorKind(std::uint32_t playerID) {
    const std::int32_t slot = GetConnMemIdx(playerID);
    // An empty slot's id is 0, which is no player.
    if (slot < 0 || playerID == 0) return 0;
    return GData::mConnMemAry[static_cast<std::size_t>(slot)].colorKind;
}

namespace GFunction_CoopRoom_cpp {

// The stage bonus that changes the co-op cost: its percentage, or 100 when none does.
std::uint16_t ApBonusPercent() {
    // Both having no active bonus and having an id without a row leave the cost at 100 percent.
    if (GData::mNowStageBounsId == 0) return 100;
    const auto it = GData::mStageBounsDic.find(GData::mNowStageBounsId);
    if (it == GData::mStageBounsDic.end()) return 100;
    return it->second.teamFightApBouns;
}

}  // namespace GFunction_CoopRoom_cpp

std::int32_t GFunction::ConnectApCost(std::int32_t costAp) {
    const std::uint16_t percent = GFunction_CoopRoom_cpp::ApBonusPercent();
    if (percent == 100) return costAp;
    // Rounds up, so a fraction of a point costs a whole one: 15 at 50 percent is 7.5 and costs 8.
    return static_cast<std::int32_t>(std::ceil(static_cast<float>(costAp) * static_cast<float>(percent) / 100.0f));
}

std::u16string GFunction::ConnectApCostStr(std::int32_t costAp) {
    const std::string digits = std::to_string(ConnectApCost(costAp));
    // The digits are plain ASCII, so each char can be widened to char16_t without conversion.
    const std::u16string number(digits.begin(), digits.end());
    // Colour depends on the percentage, not on the result: a cost that rounds back to the same
    // number is still coloured while a bonus runs.
    if (GFunction_CoopRoom_cpp::ApBonusPercent() == 100) return number;
    return std::u16string(GConst::COLOR_ORIGIN) + std::u16string(GConst::COLOR_AY[4]) + number +
           std::u16string(GConst::COLOR_END);
}

// Three-way comparison by the sortID of the rows, smaller first; equal sortIDs give 0 whatever the
// ids are.
std::int32_t GFunction::ConnectIdSortFunc(std::uint16_t id1, std::uint16_t id2) {
    const std::uint8_t sort1 = GetConnectBattleData(id1).sortID;
    const std::uint8_t sort2 = GetConnectBattleData(id2).sortID;
    return sort1 < sort2 ? -1 : (sort1 > sort2 ? 1 : 0);
}

// Each heartbeat is checked separately, so calling this again, or with just one running, opens
// only what is missing.
void GFunction::OpenConnHearts() {
    if (!IsQEVClientHeartOn()) OpenQEVClientHeart();
    if (!IsLURClientHeartOn()) OpenLURClientHeart();
}

void GFunction::CloseConnHearts() {
    if (IsQEVClientHeartOn()) CloseQEVClientHeart();
    if (IsLURClientHeartOn()) CloseLURClientHeart();
}
