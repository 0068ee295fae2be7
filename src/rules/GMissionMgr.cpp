/*
 * Keeps the player's mission slots in step with the server, reports progress to it and judges
 * which missions are done. Server lists are parsed into temporary entries and then stored in the
 * slot arrays held in GData. Game events end in UpdateMissionCond, which tests the held slots
 * against the mission table and sends the new values without changing the slots itself. Completion
 * takes another path: ChkMissionDone finds slot and table row, has GetSpecialNowVal choose the
 * value to judge, and feeds the done hints. Slots are numbered from 1 in packets and from 0 in the
 * arrays. The daily and weekly end times must be in GData before those lists are stored, because
 * they are copied into the slots.
 */
#include "rules/GMissionMgr.h"

#include "app/GDefine.h"
#include "app/ScreenCalls.h"
#include "app/StageCalls.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "packet/PacketData.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace GMissionMgr_cpp {

// One list entry as read from the packet, held apart from the slots until the whole list is known
// to be good. The slot counts from 1; endTime stays 0 when the list's form carries none.
struct TMissionEntry {
    std::uint8_t slot = 0;
    std::uint16_t id = 0;
    std::uint32_t value = 0;
    std::uint32_t endTime = 0;
};

// Reads the whole list before anything changes, so that a list cut short leaves the slots as they were.
bool ReadMissionList(PacketData& aMsg, bool withEndTime, std::vector<TMissionEntry>& out) {
    // The order of the Get calls is the order of the fields in the packet. A wrong withEndTime
    // would misread the second entry onwards and leave the read index in the wrong place for
    // whatever follows the list.
    out = aMsg.ReadList<std::uint8_t>([withEndTime](PacketData& pd) {
        TMissionEntry e;
        e.slot = pd.Get<std::uint8_t>();
        e.id = pd.Get<std::uint16_t>();
        e.value = pd.Get<std::uint32_t>();
        if (withEndTime) e.endTime = pd.Get<std::uint32_t>();
        return e;
    });
    // Entries gathered from a packet that ended early may hold meaningless values, so callers must
    // drop them when this returns false.
    return !aMsg.CutShort("GMissionMgr", "a mission list");
}

// Writes accepted entries over their slots and leaves the other slots alone, so the caller clears
// the array first. With withEndTime the entry's own end time is stored; otherwise each slot gets
// the shared endTime. If two entries name the same slot, the later one stays.
template <std::size_t N, class Accept>
void StoreMissionList(std::array<TMission, N>& slots, const std::vector<TMissionEntry>& entries, Accept accept,
                      bool withEndTime, double endTime) {
    for (const TMissionEntry& e : entries) {
        // Signed on purpose: slot 0 becomes -1 and is dropped by the idx < 0 test. Slot 1 goes to
        // index 0, and slot N is the last one that fits.
        const int idx = e.slot - 1;
        if (idx < 0 || static_cast<std::size_t>(idx) >= N || !accept(e.id)) continue;
        TMission& m = slots[static_cast<std::size_t>(idx)];
        m.mID = e.id;
        m.nowVal = e.value;
        m.endTimeUNIX = withEndTime ? static_cast<double>(e.endTime) : endTime;
    }
}

}  // namespace GMissionMgr_cpp

void GMissionMgr::ReceiveMissionData(PacketData& aMsg) {
    std::vector<GMissionMgr_cpp::TMissionEntry> entries;
    if (!GMissionMgr_cpp::ReadMissionList(aMsg, false, entries)) return;
    // Cleared only after the list was read whole, so a failed read keeps the old missions. An
    // empty but whole list does empty the slots.
    GData::ClearMission();
    // Normal missions have no end time, hence 0.0. Testing it against the clock would make them
    // all look expired, so UpdateMissionCond checks only the id for this group.
    GMissionMgr_cpp::StoreMissionList(GData::mMissionAy, entries, ChkMissionID, false, 0.0);
}

void GMissionMgr::ReceiveTimeMissionData(PacketData& aMsg) {
    std::vector<GMissionMgr_cpp::TMissionEntry> entries;
    if (!GMissionMgr_cpp::ReadMissionList(aMsg, true, entries)) return;
    GData::ClearTimeMission();
    GMissionMgr_cpp::StoreMissionList(GData::mTimeMissionAy, entries, ChkMissionID, true, 0.0);
}

void GMissionMgr::ReceiveDailyMissionData(PacketData& aMsg) {
    std::vector<GMissionMgr_cpp::TMissionEntry> entries;
    if (!GMissionMgr_cpp::ReadMissionList(aMsg, false, entries)) return;
    GData::ClearDailyMission();
    // ChkMissionID can't be the filter here: it accepts 1 to 800 and would drop the daily ids from
    // 801 up. The end time is copied as it stands now, so a later change of mDailyEndTimeUNIX does
    // not reach slots already filled.
    GMissionMgr_cpp::StoreMissionList(
        GData::mDailyMissionAy, entries, [](std::uint16_t id) { return id != 0; }, false,
        static_cast<double>(GData::mDailyEndTimeUNIX));
}

void GMissionMgr::ReceiveWeeklyMissionData(PacketData& aMsg) {
    std::vector<GMissionMgr_cpp::TMissionEntry> entries;
    if (!GMissionMgr_cpp::ReadMissionList(aMsg, false, entries)) return;
    GData::ClearWeeklyMission();
    // As with the daily list, only id 0 is refused and the shared weekly end time is copied into
    // each filled slot.
    GMissionMgr_cpp::StoreMissionList(
        GData::mWeeklyMissionAy, entries, [](std::uint16_t id) { return id != 0; }, false,
        static_cast<double>(GData::mWeeklyEndTimeUNIX));
}

bool GMissionMgr::ChkMissionListsWhole(const PacketData& aMsg, std::initializer_list<bool> timedForms) {
    // Reads from a copy so that the caller's packet keeps its read index and the real readers can
    // start from the same place.
    PacketData rest = aMsg;
    std::vector<GMissionMgr_cpp::TMissionEntry> entries;
    // The forms must be given in the order the lists have in the packet, since each read starts
    // where the previous one stopped. For a normal list followed by a timed one that is false,
    // true.
    for (const bool timed : timedForms) {
        entries.clear();
        if (!GMissionMgr_cpp::ReadMissionList(rest, timed, entries)) return false;
    }
    return true;
}

// The numbers returned are the kinds MissionSlots takes, so the two must be kept in agreement.
std::uint8_t GMissionMgr::GetMissionKind(std::int32_t missionID) {
    if (missionID >= 1 && missionID <= 700) return 1;
    if (missionID >= 701 && missionID <= 800) return 2;
    if (missionID >= 801 && missionID <= 900) return 3;
    if (missionID >= 901 && missionID <= 1000) return 4;
    return 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Reports

namespace GMissionMgr_cpp {

// One slot's progress to be sent, with the slot already counted from 1 as the packet wants it.
struct TReport {
    std::uint8_t slot = 0;
    std::uint16_t id = 0;
    std::uint32_t value = 0;
};

bool NotAfter(double now, double end) { return now <= end; }

}  // namespace GMissionMgr_cpp

bool GMissionMgr::ChkMissionCond(std::uint16_t missionID, std::uint32_t nowVal, EMissionCond mCond, std::uint32_t praID,
                                 std::uint32_t praVal, std::uint32_t& resVal) {
    const TMissionData row = GetMissionData(missionID);
    // GetMissionData answers an unknown id with a default row, so the row's own id is compared
    // before its condition is used.
    if (row.ID != missionID || row.Condition.kind != static_cast<std::uint8_t>(mCond)) return false;
    // The first parameter narrows the event, with 0 accepting any praID; the second is the target.
    // For a turn win with p0 at 5, a win reported with praID 3 passes and one with 6 is refused,
    // while other conditions need an exact match.
    const std::uint32_t p0 = row.Condition.Pras[0];
    const std::uint32_t target = row.Condition.Pras[1];
    if (p0 != 0 && p0 != praID) {
        // A win within p0 turns.
        if (mCond != EMissionCond::RankWarTurnWin || praID > p0) return false;
    }
    // These keep a best value.
    if ((mCond == EMissionCond::TurnDamage || mCond == EMissionCond::TFTurnDamage ||
         mCond == EMissionCond::DefendWarPerPoint) &&
        praVal < nowVal)
        return false;
    // A slot already at its target is not reported again: with nowVal 10 and target 10 this stops
    // here.
    if (nowVal >= target) return false;
    // The event's own value is passed on, not a total: with nowVal 4, target 10 and praVal 1 the
    // result is 1, not 5.
    resVal = praVal;
    return true;
}

void GMissionMgr::UpdateMissionCond(EMissionCond mCond, std::uint32_t praID, std::uint32_t praVal) {
    // An empty slot never matches a condition: without a held mission there is nothing to report (nor a clock to
    // read).
    auto holds = [](const auto& slots) {
        return std::any_of(slots.begin(), slots.end(), [](const TMission& m) { return m.mID != 0; });
    };
    if (!holds(GData::mMissionAy) && !holds(GData::mTimeMissionAy) && !holds(GData::mDailyMissionAy) &&
        !holds(GData::mWeeklyMissionAy))
        return;
    // End times are compared with the server's clock, not the device's, so a wrongly set device
    // clock does not end missions early or late.
    const double now = GFunction::GetUtcNowFixedServerUnix();
    // The index is the group's place in the message: normal, timed, daily, weekly.
    std::array<std::vector<GMissionMgr_cpp::TReport>, 4> groups;
    auto scan = [&](auto& slots, std::size_t group, auto takesPart) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const TMission& m = slots[i];
            if (!takesPart(m, i)) continue;
            std::uint32_t value = 0;
            if (ChkMissionCond(m.mID, m.nowVal, mCond, praID, praVal, value))
                groups[group].push_back({static_cast<std::uint8_t>(i + 1), m.mID, value});
        }
    };
    scan(GData::mMissionAy, 0, [](const TMission& m, std::size_t) { return ChkMissionID(m.mID); });
    scan(GData::mTimeMissionAy, 1, [now](const TMission& m, std::size_t) {
        return ChkMissionID(m.mID) && GMissionMgr_cpp::NotAfter(now, m.endTimeUNIX);
    });
    // No ChkMissionID here, as daily ids lie above its range. The first ten slots must be within
    // both the daily and the mTimeDailyEndTimeUNIX limits; from index 10 on only the daily limit
    // applies.
    scan(GData::mDailyMissionAy, 2, [now](const TMission&, std::size_t i) {
        return GMissionMgr_cpp::NotAfter(now, GData::mDailyEndTimeUNIX) &&
               (i >= 10 || GMissionMgr_cpp::NotAfter(now, GData::mTimeDailyEndTimeUNIX));
    });
    scan(GData::mWeeklyMissionAy, 3,
         [now](const TMission&, std::size_t) { return GMissionMgr_cpp::NotAfter(now, GData::mWeeklyEndTimeUNIX); });

    bool any = false;
    PacketData msg;
    for (const auto& group : groups) {
        any |= !group.empty();
        // The count is written even for an empty group, because the groups are told apart only by
        // position. One report in normal slot 3 for id 12 with value 1 gives 1, 3, 12, 1 and then
        // three zero counts.
        msg.Push(static_cast<std::uint8_t>(group.size()));
        for (const GMissionMgr_cpp::TReport& r : group) {
            msg.Push(r.slot);
            msg.Push(r.id);
            msg.Push(r.value);
        }
    }
    // Four zero counts would report nothing, so such a message is dropped.
    if (any) msg.SendMsg(6, 2, true);
}

// Turns one kill into several events, each of which may send its own message. Class training and
// charID 0 report nothing.
void GMissionMgr::UpdateMissionCondKillMob(std::uint16_t charID, std::int32_t battleMode) {
    constexpr std::int32_t kClass = 1, kClassTrain = 2, kConnect = 5, kConnectOut = 6;
    if (battleMode == kClassTrain || charID == 0) return;
    const TBattleCharData chara = GFunction::GetBattleCharData(charID);
    // A row with another id means the character was not found, and its occuType must not be
    // reported.
    if (chara.charID != charID) return;
    UpdateMissionCond(EMissionCond::KillMobType, chara.occuType, 1);
    UpdateMissionCond(EMissionCond::KillMobID, charID, 1);
    // praID 0 matches only rows whose first parameter is 0, so this condition can't be narrowed to
    // a character.
    if (battleMode == kClass) UpdateMissionCond(EMissionCond::RankWarKill, 0, 1);
    if (battleMode == kConnect || battleMode == kConnectOut) {
        UpdateMissionCond(EMissionCond::TFKillMobType, chara.occuType, 1);
        UpdateMissionCond(EMissionCond::TFKillMobID, charID, 1);
    }
}

// Maps the item kind to its condition and reports the item id with the count gained. Kinds not
// listed, such as 6 and 7, report nothing.
void GMissionMgr::UpdateMissionCondItem(std::int32_t itemID, std::int32_t itemCount, std::int32_t itemKind) {
    EMissionCond cond{};
    switch (itemKind) {
        case 1: cond = EMissionCond::GetItem; break;
        case 2: cond = EMissionCond::GetMaterial; break;
        case 3: cond = EMissionCond::GetExploreItem; break;
        case 4: cond = EMissionCond::GetPlusItem; break;
        case 5: cond = EMissionCond::GetCarItem; break;
        case 8: cond = EMissionCond::GetBeadItem; break;
        default: return;
    }
    UpdateMissionCond(cond, static_cast<std::uint32_t>(itemID), static_cast<std::uint32_t>(itemCount));
}

// Reports the same damage under the total and the per-turn condition, and ChkMissionCond treats
// them differently. With 500 already held and 300 dealt, Damage is still reported if its target is
// higher, but TurnDamage is not, since it keeps the best value.
void GMissionMgr::UpdateMissionCondDamage(std::int32_t damageVal, std::int32_t battleMode) {
    constexpr std::int32_t kClassTrain = 2, kConnect = 5, kConnectOut = 6;
    if (battleMode == kClassTrain) return;
    const auto stage = static_cast<std::uint32_t>(StageCalls::StageID());
    const auto value = static_cast<std::uint32_t>(damageVal);
    UpdateMissionCond(EMissionCond::Damage, stage, value);
    UpdateMissionCond(EMissionCond::TurnDamage, stage, value);
    if (battleMode == kConnect || battleMode == kConnectOut) {
        // The co-op conditions are reported without a stage, so only rows with first parameter 0
        // match.
        UpdateMissionCond(EMissionCond::TFDamage, 0, value);
        UpdateMissionCond(EMissionCond::TFTurnDamage, 0, value);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// New missions and clears

bool GMissionMgr::ChkCanGetMission(std::int32_t missionID) {
    // The id check comes first because ChkMissionClearMark answers true for ids it keeps no mark
    // for. A mission already cleared or already held can't be taken again.
    if (!ChkMissionID(missionID) || ChkMissionClearMark(missionID) || GetMissionRoleIdx(missionID) >= 0) return false;
    const TMissionData row = GetMissionData(missionID);
    if (row.ID == 0 || row.ID != missionID) return false;
    if (GData::mRoleData.roleLV < row.Lv) return false;
    // PreID 0 means no mission has to come first. One above 800 has no clear mark to look up and
    // counts as met.
    return row.PreID == 0 || row.PreID > 800 || ChkMissionClearMark(row.PreID);
}

std::int32_t GMissionMgr::GetMissionEmptyNum() {
    std::int32_t n = 0;
    for (const TMission& m : GData::mMissionAy) n += m.mID == 0;
    return n;
}

std::int32_t GMissionMgr::GetEmptyIdx() {
    for (std::size_t i = 0; i < GData::mMissionAy.size(); ++i)
        if (GData::mMissionAy[i].mID == 0) return static_cast<std::int32_t>(i);
    return -1;
}

// Passing 0 would find the first empty slot rather than a mission, so callers should check the id
// beforehand.
std::int32_t GMissionMgr::GetMissionRoleIdx(std::int32_t missionID) {
    for (std::size_t i = 0; i < GData::mMissionAy.size(); ++i)
        if (GData::mMissionAy[i].mID == missionID) return static_cast<std::int32_t>(i);
    return -1;
}

void GMissionMgr::LvUpGetMission() {
    // Caps the number of ids asked for, so that each one finds an empty slot below.
    const std::int32_t free = GetMissionEmptyNum();
    std::vector<std::uint16_t> ids;
    if (free > 0) {
        for (const auto& [id, row] : GData::mMissionDataDic) {
            if (static_cast<std::int32_t>(ids.size()) >= free) break;
            // ChkCanGetMission also accepts the timed ids 701 to 800, which do not belong in the
            // normal slots, hence the limit of 700.
            if (id <= 700 && ChkCanGetMission(id)) ids.push_back(id);
        }
    }
    if (ids.empty()) {
        ScreenCalls::RefreshMissions();
        return;
    }
    PacketData msg;
    msg.Push(static_cast<std::uint8_t>(ids.size()));
    std::size_t from = 0;
    for (const std::uint16_t id : ids) {
        while (from < GData::mMissionAy.size() && GData::mMissionAy[from].mID != 0) ++from;
        if (from >= GData::mMissionAy.size()) return;
        // Pairs each id with the next empty slot. If only slots 1 and 3 are held, two new ids go
        // to slots 2 and 4.
        msg.Push(static_cast<std::uint8_t>(from + 1));
        msg.Push(id);
        // The slot stays empty in GData after being assigned here, so without this step the next
        // id would be given the same slot.
        ++from;
    }
    msg.SendMsg(6, 1, false);
}

TMissionData GMissionMgr::GetMissionData(std::int32_t missionID) {
    // Tested before the narrowing cast, which would otherwise turn 65537 into id 1 and return the
    // wrong mission's row.
    if (missionID < 0 || missionID > 0xFFFF) return TMissionData{};
    const auto it = GData::mMissionDataDic.find(static_cast<std::uint16_t>(missionID));
    return it != GData::mMissionDataDic.end() ? it->second : TMissionData{};
}

bool GMissionMgr::ChkMissionClearMark(std::int32_t missionID) {
    if (!ChkMissionID(missionID)) return true;
    // Bits count from 0 and ids from 1, so mission 1 is bit 0 and mission 800 is bit 799.
    return GFunction::GetBit0_n(GData::mMissionMark, missionID - 1) == 1;
}

void GMissionMgr::SetMissionClearMark(std::int32_t missionID, std::int32_t setVal) {
    // Must use the same missionID - 1 offset that ChkMissionClearMark reads.
    GFunction::SetBit0_n(GData::mMissionMark, missionID - 1, setVal);
}

// ---------------------------------------------------------------------------------------------------------------
// Completion, hints and texts

std::span<TMission> GMissionMgr::MissionSlots(std::int32_t mKind) {
    // The spans look straight into the GData arrays, so writing through one changes the live slot.
    // An unknown kind gives an empty span, and loops over it do nothing.
    switch (mKind) {
        case 1: return GData::mMissionAy;
        case 2: return GData::mTimeMissionAy;
        case 3: return GData::mDailyMissionAy;
        case 4: return GData::mWeeklyMissionAy;
        default: return {};
    }
}

bool GMissionMgr::ChkMissionDone(std::int32_t mKind, std::int32_t mIdx) {
    const std::span<const TMission> slots = MissionSlots(mKind);
    if (!GFunction::ChkIdxInAyRange(mIdx, slots)) return false;
    const TMission& m = slots[static_cast<std::size_t>(mIdx)];
    const TMissionData row = GetMissionData(m.mID);
    // An empty slot has no table row and is never done; without this test its value 0 could meet a
    // target of 0.
    if (row.ID == 0) return false;
    // The slot's own nowVal is only a fallback: for conditions tracked in the player's data, that
    // state decides, even if the server's last list showed less.
    const std::uint32_t value = GetSpecialNowVal(row.Condition.kind, row.Condition.Pras[0], m.nowVal);
    return value >= row.Condition.Pras[1];
}

std::uint32_t GMissionMgr::GetSpecialNowVal(std::int32_t condKind, std::uint32_t chkID, std::uint32_t nowVal) {
    const TRoleAccuData& accu = GData::mRoleAccuData;
    switch (static_cast<EMissionCond>(condKind)) {
        case EMissionCond::FinStageID: {
            const auto stageID = static_cast<std::int32_t>(chkID);
            const TStageData& stage = GFunction::GetStageData(stageID);
            // For a known stage with flag bit 0 clear, the answer is 1 or 0 by whether the stage
            // is all clear. Otherwise the slot's count is used.
            if (stage.stageID == stageID && stageID >= 0 && (stage.stageFlag & 1) == 0)
                return GFunction::ChkStageAllClear(stageID) ? 1 : 0;
            return nowVal;
        }
        case EMissionCond::AccuCharExceed: return accu.exceedTimes;
        case EMissionCond::AccuCharRankUP: return accu.rankUpTime;
        case EMissionCond::CharCollect: return static_cast<std::uint32_t>(GData::mPlayerCollectData.size());
        case EMissionCond::BuyBag:
            // chkID is the row's first parameter and selects which purchase count is judged.
            switch (chkID) {
                case 1: return GData::mPlayerCharBagBuyCount;
                case 2: return GData::mPlayerWeaponBagBuyCount;
                case 3: return GData::mPlayerArmorBagBuyCount;
                case 5: return GData::mRoleData.mFriendExpandCount;
                default: return nowVal;
            }
        case EMissionCond::MakeOrg: return accu.createOrgTimes;
        case EMissionCond::JoinOrg: return accu.joinOrgTimes;
        // Without a guild the value is 0, whatever guildPointAll still holds.
        case EMissionCond::AccuOrgSacPt: return GData::mRoleData.guildId != 0 ? GData::mRoleData.guildPointAll : 0;
        case EMissionCond::AccuLoginDays: return accu.loginDays;
        case EMissionCond::AccuFriendPt: return accu.totalFriendPt;
        case EMissionCond::RoleLV: return GData::mRoleData.roleLV;
        case EMissionCond::FriendNum: return static_cast<std::uint32_t>(GData::mFriendDataList.size());
        // The stages below the current one are the cleared ones; no current stage (0) means none is, rather
        // than a count that wraps round to the largest value and would finish every story mission.
        case EMissionCond::MainStory:
            return GData::mNowStoryStageID >= 1 ? static_cast<std::uint32_t>(GData::mNowStoryStageID - 1) : 0;
        case EMissionCond::AccuFinStage: return accu.totalStageClear;
        case EMissionCond::InviteCodeNum: return GData::mInviteCount;
        case EMissionCond::AccuRobWarNum: return accu.RobWarTimes;
        case EMissionCond::AccuRankWarNum: return accu.RankWarTimes;
        case EMissionCond::AccuRankWarNoDie: return accu.RankWarNoDieTimes;
        case EMissionCond::AccuDefWarNum: return accu.DefWarTimes;
        case EMissionCond::AccuFrontierNum: return accu.FrontierTimes;
        case EMissionCond::AccuBossWarNum: return accu.BossWarTimes;
        // The count without the bonus-taken bit 7, which would otherwise finish every such mission.
        case EMissionCond::ClearDailyMNum: return std::max<std::uint32_t>(GetDailyBonusNowVal(), nowVal);
        case EMissionCond::AccuGetBeadItemNum: return accu.GetBeadCount;
        case EMissionCond::AccuEnhanceEq6Times: return accu.EqEnhance6Count;
        case EMissionCond::AccuEnhanceEq10Times: return accu.EqEnhance10Count;
        case EMissionCond::AccuWpReorderTimes: return accu.WpReorderCount;
        case EMissionCond::AccuDecorationTimes: return accu.DecorationEqCount;
        case EMissionCond::InfinityFloor: return static_cast<std::uint32_t>(GData::mNowInFinityFloor);
        // The larger of the two counts wins, so a slot value that lags behind the weekly count, or
        // runs ahead of it, does not hide progress.
        case EMissionCond::ClearDailyMNumWeek: return std::max<std::uint32_t>(GData::mDailyClearNumWeek, nowVal);
        default: return nowVal;
    }
}

std::int32_t GMissionMgr::GetMissionDoneNum(std::int32_t mKind) {
    const std::size_t n = MissionSlots(mKind).size();
    std::int32_t done = 0;
    for (std::size_t i = 0; i < n; ++i) done += ChkMissionDone(mKind, static_cast<std::int32_t>(i));
    return done;
}

void GMissionMgr::ChkHasMissionDoneAndSet(std::int32_t mKind, std::int32_t mIdx) {
    // Only ever sets the hint bit, so a kind that is no longer done keeps it until other code
    // clears it. Testing the bit first spares the table lookup once it is set.
    if (GFunction::GetBit0_7(GData::mHasMissionDone, mKind) == 0 && ChkMissionDone(mKind, mIdx))
        GFunction::SetBit0_7(GData::mHasMissionDone, mKind, 1);
}

bool GMissionMgr::ChkHasMissionDoneAndSet() {
    for (std::int32_t kind = 1; kind <= 4; ++kind) {
        // A kind already marked needs no scan; its bit is trusted without checking the slots
        // again.
        if (GFunction::GetBit0_7(GData::mHasMissionDone, kind) != 0) continue;
        const std::size_t n = MissionSlots(kind).size();
        for (std::size_t i = 0; i < n; ++i) {
            if (ChkMissionDone(kind, static_cast<std::int32_t>(i))) {
                GFunction::SetBit0_7(GData::mHasMissionDone, kind, 1);
                // Leaves only the slot loop: one done mission is enough for this kind, and the
                // next kind is still looked at.
                break;
            }
        }
    }
    return GData::mHasMissionDone != 0;
}

namespace GMissionMgr_cpp {

// Fetches a mission's title or description. An id outside 16 bits is treated as not found instead
// of being cut down to some other mission's id.
std::u16string Text(std::int32_t mID, bool title) {
    const auto it =
        mID >= 0 && mID <= 0xFFFF ? GData::mMissionStr.find(static_cast<std::uint16_t>(mID)) : GData::mMissionStr.end();
    // A missing text gives a visible placeholder with the id, so the caller always has something
    // to show.
    if (it == GData::mMissionStr.end()) return u"Mission no str." + engine::text::toString(mID);
    std::u16string text = (title ? it->second.textStr1 : it->second.textStr2).str();
    // In debug mode the id is appended to titles only; descriptions stay as they are in the table.
    if (title && GDefine::_Debug) text += engine::text::toString(mID);
    return text;
}

}  // namespace GMissionMgr_cpp

std::u16string GMissionMgr::GetMissionTitle(std::int32_t mID) { return GMissionMgr_cpp::Text(mID, true); }
std::u16string GMissionMgr::GetMissionInfo(std::int32_t mID) { return GMissionMgr_cpp::Text(mID, false); }
