// Search-team rules: the durations the VIP levels unlock, the remaining times on the server calendar, the ready
// and longest-running teams and the event lookups.

#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The fixture sets up a VIP table in which several levels share the same hours, and leaves all
// search teams idle.
class SearchTeamRulesTest : public ::testing::Test {
protected:
    SearchTeamRulesTest() {
        GData::ResetStore();
        for (const auto& [lv, hours] : std::vector<std::pair<int, int>>{
                 {0, 1}, {1, 1}, {2, 3}, {3, 3}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 6}, {9, 12}, {14, 12}}) {
            TVip row;
            row.vipID = static_cast<std::uint8_t>(lv);
            row.searchTime = static_cast<std::uint8_t>(hours);
            GData::mVipDataList.push_back(row);
        }
        // The duration table is worked out from the VIP rows, so it can only be built after they
        // are in the list.
        GData::mAllSearchTime = GFunction::GetAllSearchTime();
        // A remaining time of -1 marks an idle team, while 0 marks a finished one.
        GData::mNowSearchTime.fill(-1);
    }
    ~SearchTeamRulesTest() override { GData::ResetStore(); }

    // Start stamps are kept on a calendar eight hours (28,800 seconds) ahead of UTC, so a test's
    // "now" needs the same shift.
    static std::int32_t NowStamp() { return static_cast<std::int32_t>(GFunction::GetUtcNowFixedServerUnix()) + 28800; }
    // stateKind is a position in mAllSearchTime, not a number of hours: 2 stands for three hours
    // and 3 for one.
    static void Team(std::size_t idx, std::int32_t start, std::uint8_t stateKind, double left) {
        GData::mSearchTeam[idx].startTimeStamp = start;
        GData::mSearchTeam[idx].statekind = stateKind;
        GData::mNowSearchTime[idx] = left;
    }

    engine::testkit::TestEngine t;
};

TEST_F(SearchTeamRulesTest, DurationsRunFromTheLongestWithTheLowestLevelOfEach) {
    std::vector<std::pair<int, int>> table;
    for (const auto& [lv, hours] : GData::mAllSearchTime) table.emplace_back(lv, hours);
    // Levels 4 to 8 all allow six hours, and only the lowest, 4, is kept for them.
    EXPECT_EQ(table, (std::vector<std::pair<int, int>>{{9, 12}, {4, 6}, {2, 3}, {0, 1}}));
    EXPECT_EQ(GFunction::GetSearchTimeVipLvFromTime(3), 2);
    // 255 is the answer for hours that no level offers.
    EXPECT_EQ(GFunction::GetSearchTimeVipLvFromTime(5), 255);
    EXPECT_FALSE(GFunction::CheckSearchTime(5));
    EXPECT_EQ(GFunction::GetSearchTime(200), 0) << "a position past the table has no hours";
}

TEST_F(SearchTeamRulesTest, RemainingTimesFollowTheServerCalendarNotTheDeviceZone) {
    // Team 0: three hours (position 2), started two hours ago; team 1: one hour, finished an hour ago.
    Team(0, NowStamp() - 7200, 2, 1);
    Team(1, NowStamp() - 7200, 3, 1);
    Team(2, 0, 2, -1);
    // Three hours are 10,800 seconds; less the 7,200 gone by, 3,600 remain.
    EXPECT_DOUBLE_EQ(GFunction::UpdateSearchTime(0), 3600);
    EXPECT_DOUBLE_EQ(GFunction::UpdateSearchTime(1), 0) << "stored never below 0";
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[1], 0);
    // The raw difference is 3,600 - 7,200. UpdateSearchTime raises it to 0 before storing it.
    EXPECT_DOUBLE_EQ(GFunction::GetSecondsLeftBySearchTeamIndex(1), -3600) << "not clamped";
    EXPECT_DOUBLE_EQ(GFunction::UpdateSearchTime(2), -1) << "an idle team";
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[2], -1);
    EXPECT_DOUBLE_EQ(GFunction::UpdateSearchTime(1), -1) << "a finished team is not recounted";

    // Changing the device zone must have no effect; only the 600 seconds that pass come off, from
    // 3,600 to 3,000.
    t.zone().setOffset(-7.0);
    t.wall().advance(engine::TimeSpan::fromSeconds(600));
    EXPECT_DOUBLE_EQ(GFunction::UpdateSearchTime(0), 3000);
    // A gap of 1,000 seconds puts the server's now later, which leaves 2,000 of the 3,000.
    GData::mServerClientTimeGap = engine::TimeSpan::fromSeconds(1000);
    GFunction::ResetSearchTime(0);
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[0], 2000) << "the server gap moves the server's now";
    GFunction::ResetSearchTime(2);
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[2], -1) << "no start stamp: nothing recounted";
    // 5 is the first index past the five teams, and -1 becomes 255 when cast to the byte
    // parameter.
    for (std::int32_t bad : {-1, 5, 200}) {
        EXPECT_DOUBLE_EQ(GFunction::GetSecondsLeftBySearchTeamIndex(bad), -1);
        EXPECT_DOUBLE_EQ(GFunction::UpdateSearchTime(static_cast<std::uint8_t>(bad)), -1);
    }

    GFunction::ClearSearchTeamTime(0);
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[0], -1);
    EXPECT_EQ(GData::mSearchTeam[0].startTimeStamp, 0);
    EXPECT_EQ(GData::mSearchTeam[0].statekind, 2) << "the other fields stay";
}

TEST_F(SearchTeamRulesTest, ReadyAndLongestRunningTeams) {
    EXPECT_EQ(GFunction::GetMaxiumFinishedSearchTeamIndex(), -1);
    Team(0, 10, 0, 100);
    Team(1, 10, 0, 5000);
    Team(2, 10, 0, 5000);
    Team(3, 10, 0, 0);
    // This team has the most time left but no start stamp, so it must not win.
    Team(4, 0, 0, 9000);
    EXPECT_EQ(GFunction::GetMaxiumFinishedSearchTeamIndex(), 1) << "the first of the longest, idle teams aside";
    // Despite its name the call returns the number of started teams whose time has run out, here
    // team 3 alone.
    EXPECT_EQ(GFunction::CheckAllStartSearch(), 1);
    Team(0, 10, 0, 0);
    Team(1, 10, 0, -2);
    Team(2, 0, 0, -1);
    EXPECT_EQ(GFunction::GetMaxiumFinishedSearchTeamIndex(), -1);
    // Teams 0, 1 and 3 have a start stamp and no time left, and -2 counts like 0. Teams 2 and 4
    // are idle.
    EXPECT_EQ(GFunction::CheckAllStartSearch(), 3);
}

TEST_F(SearchTeamRulesTest, EventLookupsFindTheGroupOfTheMap) {
    TSearchEvtData evt;
    evt.evtId = 4;
    evt.evtStrId = 44;
    TSearchTeamReward group;
    // The hundreds of a group id name its map: 512 is looked up under map 5, 612 under map 6.
    group.groupId = 512;
    group.evtData = {evt};
    TSearchTeamData map;
    map.mapId = 5;
    map.rewardData = {group};
    GData::mSearchTeamDataList = {map};
    EXPECT_EQ(GFunction::GetSearchEvtData(512, 4).evtStrId, 44);
    // A lookup that finds nothing returns an empty record with id 0, so callers test the id.
    EXPECT_EQ(GFunction::GetSearchEvtData(512, 5).evtId, 0);
    EXPECT_EQ(GFunction::GetSearchEvtData(612, 4).evtId, 0) << "group 612 belongs to map 6";
    EXPECT_EQ(GFunction::GetSearchEvtData(0, 4).evtId, 0);
    EXPECT_EQ(GFunction::GetSearchTeamData(5).rewardData.size(), 1u);
    EXPECT_EQ(GFunction::GetSearchTeamData(6).mapId, 0);
    // These events are stored by team and are separate from the map data searched above.
    GData::mSearchTeamEvtDic[2] = {evt};
    EXPECT_EQ(GFunction::GetSearchTeamEvtData(2, 4).evtStrId, 44);
    EXPECT_EQ(GFunction::GetSearchTeamEvtData(3, 4).evtStrId, 0);
    GFunction::ClearSearchTeamEvtData(2);
    EXPECT_TRUE(GData::mSearchTeamEvtDic[2].empty());
}

}  // namespace
