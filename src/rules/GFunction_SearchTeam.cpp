// Search teams: the durations the VIP levels unlock, the team state the server sends, and the remaining times.

#include "data/GRobTargets.h"
#include "data/ReplyNotice.h"
#include "data/TSearchTeamReplies.h"
#include "data/TVersusReplies.h"
#include "engine/core/Log.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"

#include <array>
#include <memory>
#include <vector>

namespace GFunction_SearchTeam_cpp {

// A team's event list is sent as this many 16-bit slots, with 0 in the unused ones.
constexpr std::size_t kEvtIds = 24;
// Stands for "no such duration" where a position in mAllSearchTime is returned, so a real position
// has to stay below 255.
constexpr std::uint8_t kNoSearchTime = 255;

// Hours x 3600 minus the time since the start. Both sides are dates on the fixed server calendar (UTC+8): the
// start stamp is the server's own Unix seconds on that calendar, and now is the device's UTC time corrected by
// the server gap, moved to UTC+8. Not clamped.
double SecondsLeft(const TSearchTeam& team) {
    const engine::DateTime start = GFunction::UnixTimeToSystemDateTime(team.startTimeStamp);
    const engine::DateTime now = GFunction::GetFixedServerLocalTime();
    const double elapsed = (now - start).totalSeconds();
    // The hours come from the team's position in the duration table. A 4-hour search begun an hour
    // ago has 14400 - 3600 = 10800 seconds left, and one begun 5 hours ago has -3600.
    return GFunction::GetSearchTime(team.statekind) * 3600.0 - elapsed;
}

// One team record of (8,11), read whole before anything is stored.
struct TSearchTeamWire {
    // Counts teams from 1, while the arrays count from 0: team 1 is stored at index 0.
    std::uint8_t number = 0;
    TSearchTeam team;
    // Kept apart from evtList because a list can be sent and still hold no event.
    bool hasEvtList = false;
    std::vector<TSearchEvtData> evtList;
};

}  // namespace GFunction_SearchTeam_cpp

std::uint8_t GFunction::GetSearchTime(std::uint8_t idx) {
    // A position past the table (a team the server finished with 254 or 255) has no hours.
    if (idx >= GData::mAllSearchTime.size()) return 0;
    // The table maps a VIP level to the hours it unlocks, and idx is a position in it, not a
    // level. GetSearchTimeViplv reads the level at the same position.
    return GData::mAllSearchTime.nth(idx)->second;
}

std::uint8_t GFunction::GetSearchTimeViplv(std::uint8_t idx) {
    if (idx >= GData::mAllSearchTime.size()) return 0;
    return GData::mAllSearchTime.nth(idx)->first;
}

// Returns the position of the duration in the table, not the VIP level; GetSearchTime and
// GetSearchTimeViplv take that position. If two levels had the same hours, the first would be
// returned.
std::uint8_t GFunction::GetSearchTimeVipLvFromTime(std::uint8_t time) {
    std::uint8_t pos = 0;
    for (const auto& [level, hours] : GData::mAllSearchTime) {
        if (hours == time) return pos;
        ++pos;
    }
    return GFunction_SearchTeam_cpp::kNoSearchTime;
}

bool GFunction::CheckSearchTime(std::uint8_t time) {
    return GetSearchTimeVipLvFromTime(time) != GFunction_SearchTeam_cpp::kNoSearchTime;
}

// Reads the group id and, unless it is 0, the slots that follow, leaving the reader just past the
// list. The caller gets the group id back to tell "no list" from "a list without events".
std::vector<TSearchEvtData> GFunction::ReadSearchEvtList(PacketData& aMsg, std::uint16_t& groupId) {
    std::vector<TSearchEvtData> list;
    groupId = aMsg.Get<std::uint16_t>();
    // With group 0 no slots follow, so reading on would consume the bytes of the next field.
    if (groupId == 0) return list;
    for (std::size_t i = 0; i < GFunction_SearchTeam_cpp::kEvtIds; ++i) {
        const auto evtId = aMsg.Get<std::uint16_t>();
        // The zero slots are skipped in the list but still have to be read, to keep the position
        // in the packet right. An event the data does not know goes in as a default record.
        if (evtId != 0) list.push_back(GetSearchEvtData(groupId, evtId));
    }
    return list;
}

// Works in three steps: read all teams, check them, then store them. A packet that is cut short or
// names an unknown team returns false and leaves the stored state as it was.
bool GFunction::RecieveSearchTeamState(PacketData& aMsg) {
    std::vector<GFunction_SearchTeam_cpp::TSearchTeamWire> teams = aMsg.ReadList<std::uint8_t>([&](PacketData& p) {
        GFunction_SearchTeam_cpp::TSearchTeamWire w;
        w.number = p.Get<std::uint8_t>();
        const auto mapId = p.Get<std::uint8_t>();
        w.team.mapId = mapId == 0 ? 1 : mapId;
        const auto hours = p.Get<std::uint8_t>();
        w.team.statekind = CheckSearchTime(hours) ? GetSearchTimeVipLvFromTime(hours) : 0;
        w.team.selectTime =
            w.team.statekind >= 1 && w.team.statekind <= GData::mAllSearchTime.size() ? w.team.statekind : 0;
        w.team.startTimeStamp = p.Get<std::int32_t>();
        p.SkipBytes(2);
        // Declared outside the loop so that the last member's card id is still there after it.
        std::uint16_t cardId = 0;
        for (std::int32_t& idx : w.team.charIdx) {
            const auto order = p.Get<std::uint8_t>();
            const auto index = p.Get<std::uint8_t>();
            cardId = p.Get<std::uint16_t>();
            // A member slot without a card is marked -1. Order and index are read in any case, as
            // they are present in the packet for an empty slot too.
            idx = cardId != 0 ? GetCardIndex(order, index) : -1;
        }
        // The fifth member decides, as in the login data.
        w.team.hasMember = cardId != 0;
        std::uint16_t groupId = 0;
        w.evtList = ReadSearchEvtList(p, groupId);
        w.hasEvtList = groupId != 0;
        return w;
    });
    if (aMsg.CutShort("GFunction", "search team state")) return false;
    for (const GFunction_SearchTeam_cpp::TSearchTeamWire& w : teams) {
        // Team number 0 becomes -1 here and is refused as well. The loop finishes before anything
        // is stored, so one bad number cannot leave half of the teams updated.
        if (ChkIdxInAyRange(w.number - 1, GData::mSearchTeam)) continue;
        engine::logf(engine::LogLevel::Error, "GFunction", "search team state names team {}; dropped", w.number);
        return false;
    }
    // The lists of all teams are dropped, so a team that comes without one in this packet has no
    // entry afterwards.
    GData::mSearchTeamEvtDic.clear();
    for (GFunction_SearchTeam_cpp::TSearchTeamWire& w : teams) {
        const auto idx = static_cast<std::uint8_t>(w.number - 1);
        // ResetSearchTime leaves a team without a start time alone, so its countdown has to be set
        // to "not running" here.
        if (w.team.startTimeStamp < 1) GData::mNowSearchTime[idx] = -1;
        GData::mSearchTeam[idx] = w.team;
        if (w.hasEvtList) GData::mSearchTeamEvtDic.insert_or_assign(idx, std::move(w.evtList));
        // Has to follow the storing of the team, whose new start time and duration it reads.
        ResetSearchTime(idx);
    }
    return true;
}

// Works the countdown out anew from the start time, whatever it held before. A finished search
// gets 0, which differs from the -1 of a team that is not searching.
void GFunction::ResetSearchTime(std::uint8_t teamIdx) {
    if (!ChkIdxInAyRange(teamIdx, GData::mSearchTeam)) return;
    const TSearchTeam& team = GData::mSearchTeam[teamIdx];
    if (team.startTimeStamp < 1) return;
    const double left = GFunction_SearchTeam_cpp::SecondsLeft(team);
    GData::mNowSearchTime[teamIdx] = left > 0 ? left : 0;
}

// Refreshes a running countdown and returns it. The call in which the time runs out returns 0;
// later calls return -1, because a countdown at 0 is no longer updated until ResetSearchTime sets
// it again.
double GFunction::UpdateSearchTime(std::uint8_t teamIdx) {
    if (!ChkIdxInAyRange(teamIdx, GData::mSearchTeam) || GData::mNowSearchTime[teamIdx] <= 0) return -1;
    const double left = GFunction_SearchTeam_cpp::SecondsLeft(GData::mSearchTeam[teamIdx]);
    GData::mNowSearchTime[teamIdx] = left > 0 ? left : 0;
    return GData::mNowSearchTime[teamIdx];
}

// Computes the time afresh without touching the stored countdown. The result is not clamped, so an
// overdue search gives a negative number.
double GFunction::GetSecondsLeftBySearchTeamIndex(std::int32_t teamIdx) {
    if (!ChkIdxInAyRange(teamIdx, GData::mSearchTeam)) return -1;
    return GFunction_SearchTeam_cpp::SecondsLeft(GData::mSearchTeam[static_cast<std::size_t>(teamIdx)]);
}

void GFunction::ClearSearchTeamTime(std::uint8_t teamIdx) {
    if (!ChkIdxInAyRange(teamIdx, GData::mSearchTeam)) return;
    // Both values are reset: with the start time left in place, CheckAllStartSearch would count
    // the team as finished.
    GData::mNowSearchTime[teamIdx] = -1;
    GData::mSearchTeam[teamIdx].startTimeStamp = 0;
}

void GFunction::ClearSearchTeamEvtData(std::uint8_t teamIdx) {
    // The test keeps operator[] from adding an entry for a team that has none. An existing entry
    // stays, with an empty list.
    if (GData::mSearchTeamEvtDic.contains(teamIdx)) GData::mSearchTeamEvtDic[teamIdx].clear();
}

// Counts the teams whose search was started and has run out. It relies on the stored countdowns,
// so these must have been brought up to date by UpdateSearchTime or ResetSearchTime.
std::int32_t GFunction::CheckAllStartSearch() {
    std::int32_t ready = 0;
    for (std::size_t i = 0; i < GData::mSearchTeam.size(); ++i)
        if (GData::mNowSearchTime[i] <= 0 && GData::mSearchTeam[i].startTimeStamp > 0) ++ready;
    return ready;
}

// Finds the running search with the most time left: countdowns of 0, 500 and 1200 give index 2.
// Finished teams are passed over, a tie keeps the lower index, and -1 means that none is running.
std::int32_t GFunction::GetMaxiumFinishedSearchTeamIndex() {
    std::int32_t best = -1;
    double bestLeft = 0;
    for (std::size_t i = 0; i < GData::mSearchTeam.size(); ++i) {
        if (GData::mSearchTeam[i].startTimeStamp <= 0 || GData::mNowSearchTime[i] <= bestLeft) continue;
        best = static_cast<std::int32_t>(i);
        bestLeft = GData::mNowSearchTime[i];
    }
    return best;
}

TSearchTeamData GFunction::GetSearchTeamData(std::uint16_t mapId) {
    for (const TSearchTeamData& data : GData::mSearchTeamDataList)
        if (data.mapId == mapId) return data;
    return TSearchTeamData{};
}

TSearchEvtData GFunction::GetSearchEvtData(std::uint16_t groupId, std::uint16_t evtId) {
    if (groupId == 0) return TSearchEvtData{};
    for (const TSearchTeamData& map : GData::mSearchTeamDataList) {
        // The map id is the group id without its last two digits: group 1203 belongs to map 12.
        if (map.mapId != groupId / 100) continue;
        for (const TSearchTeamReward& group : map.rewardData) {
            if (group.groupId != groupId) continue;
            for (const TSearchEvtData& evt : group.evtData)
                if (evt.evtId == evtId) return evt;
            return TSearchEvtData{};
        }
        return TSearchEvtData{};
    }
    return TSearchEvtData{};
}

// Looks among the events the server sent for this team, while GetSearchEvtData looks in the game's
// data. An event outside the team's list gives a default record.
TSearchEvtData GFunction::GetSearchTeamEvtData(std::uint8_t teamIdx, std::uint16_t evtId) {
    const auto it = GData::mSearchTeamEvtDic.find(teamIdx);
    if (it == GData::mSearchTeamEvtDic.end()) return TSearchEvtData{};
    for (const TSearchEvtData& evt : it->second)
        if (evt.evtId == evtId) return evt;
    return TSearchEvtData{};
}

void GFunction::AskServerSeachTeamState(std::uint8_t teamIdx) {
    auto request = std::make_shared<PacketData>();
    request->Push(teamIdx);
    // The answer is the (8,11) record that RecieveSearchTeamState reads.
    SendAndWait(request, 8, 11, false, nullptr);
}

void GFunction::AskServerSeachTime() { SendAndWait(std::make_shared<PacketData>(), 8, 12, false, nullptr); }

void GFunction::KeepRobTargets(const TRobTargets& found) {
    // Targets that are not kept end the call here, with no names cached and no notice sent.
    if (!GRobTargets::Keep(found, GetRealTimeTotalSecs())) return;
    for (const TRobPlayer& p : found.targets)
        if (p.playerID >= TRobPlayer::kFirstPlayerId) SetPlayerNameToCache(p.playerID, p.name);
    // Sent last, so that whoever hears the notice finds the targets and names already stored.
    ReplyNotice<TRobTargetsStored>::Publish({found.matID});
}

// An empty result is stored and announced with the same notice as a found one, so a listener
// waiting for this material hears of it either way.
void GFunction::KeepNoRobTargets(std::uint16_t matID) {
    GRobTargets::KeepNobody(matID, GetRealTimeTotalSecs());
    ReplyNotice<TRobTargetsStored>::Publish({matID});
}

void GFunction::AskRobMaterials() {
    auto request = std::make_shared<PacketData>();
    request->Push(std::uint8_t{0});
    SendAndWait(request, 8, 23, false);
    engine::log(engine::LogLevel::Info, "UI_Fight", "sendToGetRobItem");
}
