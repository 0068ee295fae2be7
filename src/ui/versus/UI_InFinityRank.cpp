/*
 * Reads the two ranking packets into the lists in GData and opens the screen on the matching view.
 * Both handlers use one row reader that parses the rows into a local vector, so names and rows
 * reach the shared state only once they were read whole. The friends' list is then completed with
 * the player's own row and sorted here, while the top list keeps the packet's order.
 */
#include "ui/versus/UI_InFinityRank.h"

#include "data/GData.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Rows with their names, read whole before anything is kept; false for rows cut short.
bool ReadInFinityRows(PacketData& aMsg, std::vector<std::pair<TInFinityRankData, std::u16string>>& rows) {
    rows = aMsg.ReadList<std::uint8_t>([](PacketData& p) {
        TInFinityRankData row;
        // Each field is read in a statement of its own, because every read advances the packet and
        // must follow its order.
        row.playerID = p.Get<std::uint32_t>();
        std::u16string name = p.Get<std::u16string>();  // escaped by the name cache
        row.headPic = p.Get<std::uint16_t>();
        row.playerLV = p.Get<std::uint16_t>();
        row.playerMsg = GFunction::EscapeMarkup(p.Get<std::u16string>());
        row.arriveFloor = p.Get<std::uint16_t>();
        row.recordTime = p.Get<std::uint32_t>();
        return std::pair{std::move(row), std::move(name)};
    });
    return !aMsg.CutShort("UI_InFinityRank", "endless tower ranking");
}

}  // namespace

void UI_InFinityRank::ReceiveFriendRankList(PacketData& aMsg) {
    aMsg.Get<std::uint16_t>();
    const auto arriveTime = aMsg.Get<std::uint32_t>();
    std::vector<std::pair<TInFinityRankData, std::u16string>> rows;
    if (aMsg.HasReadError() || !ReadInFinityRows(aMsg, rows)) return;
    // Stored before the own row is built below, which takes its record time from here.
    GData::mNowFloorArriveTime = arriveTime;
    auto& list = GData::mInFinityFriendRankList;
    list.clear();
    for (auto& [row, name] : rows) {
        GFunction::SetPlayerNameToCache(row.playerID, name);
        // A friend on floor 0 still gets the name cached but no row.
        if (row.arriveFloor != 0) list.push_back(std::move(row));
    }
    // The own row is built from local player data, not from the packet.
    if (GData::mNowInFinityFloor >= 1) {
        TInFinityRankData own;
        own.playerID = GData::mPlayerLoginInfo.playerID;
        own.headPic = GFunction::GetLeaderCardID(GData::mRoleData.BattleTeamUse);
        own.playerLV = GData::mRoleData.roleLV;
        own.playerMsg = GData::mRoleData.roleIntroduction;
        own.arriveFloor = static_cast<std::uint16_t>(GData::mNowInFinityFloor);
        own.recordTime = GData::mNowFloorArriveTime;
        list.push_back(std::move(own));
    }
    // Higher floors first; on one floor who got there first; then by player id.
    std::stable_sort(list.begin(), list.end(), [](const TInFinityRankData& a, const TInFinityRankData& b) {
        // Floor 30 at time 400 comes before floor 30 at time 500, and both before floor 12 at time
        // 100.
        if (a.arriveFloor != b.arriveFloor) return a.arriveFloor > b.arriveFloor;
        if (a.recordTime != b.recordTime) return a.recordTime < b.recordTime;
        return a.playerID < b.playerID;
    });
    OpenUI(1);
}

void UI_InFinityRank::ReceiveTop100RankList(PacketData& aMsg) {
    const auto result = aMsg.Get<std::uint8_t>();
    if (result == 1) GData::mInFinityRank100List.clear();
    if (result == 0) {
        const auto serial = aMsg.Get<std::uint32_t>();
        aMsg.Get<std::uint16_t>();
        std::vector<std::pair<TInFinityRankData, std::u16string>> rows;
        // A truncated list returns with the old ranking and serial intact and the view unopened.
        if (aMsg.HasReadError() || !ReadInFinityRows(aMsg, rows)) return;
        GData::mInFinityRank100List.clear();
        GData::mInFinityRank100SN = serial;
        for (auto& [row, name] : rows) {
            GFunction::SetPlayerNameToCache(row.playerID, name);
            GData::mInFinityRank100List.push_back(std::move(row));
        }
    }
    OpenUI(0);
}
