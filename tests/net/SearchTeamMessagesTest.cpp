// Search teams from the game server: the team state (8,11), the start, stop, finish and clock answers of (8,10),
// the remaining times (8,12) and the members (8,13); each with the fields checked in the store, and hostile team
// numbers dropped with nothing changed.

#include "net/LadderNetFixture.h"
#include "rules/GFunction.h"
#include "support/peers/SearchTeamRoad.h"
#include "support/tables/SearchTeamRows.h"
#include "ui/bag/UI_Bag2.h"
#include "ui/explore/UI_SearchTeam.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <array>
#include <vector>

namespace {

constexpr std::uint16_t kSearchGroup = 301;

class SearchTeamMessagesTest : public ladder_test::GameServerFixture {
protected:
    SearchTeamMessagesTest() {
        // VIP 0-1 search one hour, 2-3 three, 4-8 six, 9-14 twelve: positions 0..3 are 12, 6, 3 and 1 hours.
        for (std::uint8_t lv = 0; lv <= 14; ++lv) {
            TVip row;
            row.vipID = lv;
            row.searchTime = lv <= 1 ? 1 : lv <= 3 ? 3 : lv <= 8 ? 6 : 12;
            GData::mVipDataList.push_back(row);
        }
        GData::mAllSearchTime = GFunction::GetAllSearchTime();
        support::rows::PutSearchMapAndMembers(kSearchGroup, 1);
        GData::mNowSearchTime.fill(-1);
    }

    // Now as a start stamp: Unix seconds on the server's UTC+8 calendar.
    static std::int32_t NowStamp() { return static_cast<std::int32_t>(GFunction::GetUtcNowFixedServerUnix()) + 28800; }

    // A team already out on a search with members 1001 and 1002.
    static void Searching(std::uint8_t idx, std::int32_t start, std::uint8_t stateKind) {
        TSearchTeam& team = GData::mSearchTeam[idx];
        team.charIdx = {1001, 1002, -1, -1, -1};
        team.mapId = 3;
        team.statekind = stateKind;
        team.startTimeStamp = start;
        team.hasMember = true;
        GData::mNowSearchTime[idx] = 1000;
    }

    static wire::Writer& Members(wire::Writer& w, std::array<std::uint16_t, 5> cards) {
        for (std::size_t i = 0; i < cards.size(); ++i)
            w.u8(cards[i] ? 1 : 0).u8(cards[i] ? static_cast<std::uint8_t>(i + 1) : 0).u16(cards[i]);
        return w;
    }
    static wire::Writer& Events(wire::Writer& w, std::uint16_t group, std::vector<std::uint16_t> ids) {
        w.u16(group);
        if (group == 0) return w;
        ids.resize(24, 0);
        for (std::uint16_t id : ids) w.u16(id);
        return w;
    }
    static wire::Writer& Growth(wire::Writer& w) {
        for (std::uint16_t i = 0; i < 5; ++i) w.u16(static_cast<std::uint16_t>(20 + i)).u32(900u + i);
        return w;
    }
    // (8,10) stopped (V 255) for that team number, with X and the members' growth.
    static wire::Writer StopMsg(std::uint8_t number, std::uint8_t x) {
        wire::Writer w;
        w.u8(number).u8(3).u8(255).u8(2).u8(x);
        return Growth(w);
    }

    void ShowScreen() {
        UI_SearchTeam::Inst()->Show(true);
        t.step(1);
    }
};

TEST_F(SearchTeamMessagesTest, TeamStateReadsEveryTeamAndOpensThePage) {
    EXPECT_EQ(GData::mAllSearchTime.size(), 4u);
    EXPECT_EQ(GFunction::GetSearchTime(0), 12);
    EXPECT_EQ(GFunction::GetSearchTimeViplv(1), 4);
    const std::int32_t start = NowStamp() - 600;
    wire::Writer w;
    w.u8(3);
    // Team 1: map 0 is map 1, six hours (position 1), five members of which the fifth is empty, events 7 and 8.
    w.u8(1).u8(0).u8(6).i32(start).u16(0xBEEF);
    Members(w, {101, 102, 103, 104, 0});
    Events(w, kSearchGroup, {7, 0, 8});
    // Team 3: idle, an hour value no VIP level has, all five members, no events: team 4 follows the group id.
    w.u8(3).u8(2).u8(5).i32(0).u16(0);
    Members(w, {101, 102, 103, 104, 105});
    Events(w, 0, {});
    // Team 4: one hour (position 3).
    w.u8(4).u8(3).u8(1).i32(start).u16(0);
    Members(w, {0, 0, 0, 0, 0});
    Events(w, 0, {});
    Send(8, 11, w);

    const TSearchTeam& one = GData::mSearchTeam[0];
    EXPECT_EQ(one.mapId, 1);
    EXPECT_EQ(one.statekind, 1);
    EXPECT_EQ(one.selectTime, 1);
    EXPECT_EQ(one.startTimeStamp, start);
    EXPECT_EQ(one.charIdx, (std::array<std::int32_t, 5>{1001, 1002, 1003, 1004, -1}));
    EXPECT_FALSE(one.hasMember) << "the fifth member decides";
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[0], 6 * 3600 - 600);
    ASSERT_TRUE(GData::mSearchTeamEvtDic.contains(0));
    const std::vector<TSearchEvtData>& evts = GData::mSearchTeamEvtDic.at(0);
    ASSERT_EQ(evts.size(), 2u);
    EXPECT_EQ(evts[0].evtStrId, 70);
    EXPECT_EQ(evts[1].commItem.itemPraAy[0], 508);

    const TSearchTeam& three = GData::mSearchTeam[2];
    EXPECT_EQ(three.statekind, 0) << "an hour value not in the table takes position 0";
    EXPECT_EQ(three.selectTime, 0);
    EXPECT_TRUE(three.hasMember);
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[2], -1);
    EXPECT_FALSE(GData::mSearchTeamEvtDic.contains(2));
    EXPECT_EQ(GData::mSearchTeam[3].statekind, 3);
    EXPECT_EQ(GData::mSearchTeam[3].selectTime, 3);
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[3], 3600 - 600);

    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::SEARCH_TEAM);
    EXPECT_TRUE(UI_MainBottom::NowLvAPage().isTop);
    EXPECT_TRUE(UI_MainBottom::NowLvAPage().isBottom);
    EXPECT_TRUE(t.stepUntil([] { return UI_SearchTeam::ExistAndVisible(); }, 200))
        << "the page's open action shows the screen";
}

TEST_F(SearchTeamMessagesTest, TeamStateWithAHostileTeamOrCutShortChangesNothing) {
    Searching(1, NowStamp() - 60, 1);
    GData::mSearchTeamEvtDic[1] = {TSearchEvtData{}};
    const auto teams = GData::mSearchTeam;
    const auto times = GData::mNowSearchTime;
    struct Case {
        const char* name;
        std::uint8_t number;
        bool cut;
        const char* line;
    };
    for (const Case c : {Case{"team 0", 0, false, "names team 0"}, Case{"team 6", 6, false, "names team 6"},
                         Case{"cut", 2, true, "cut short"}}) {
        SCOPED_TRACE(c.name);
        t.log().clear();
        wire::Writer w;
        w.u8(2);
        w.u8(1).u8(3).u8(6).i32(NowStamp()).u16(0);
        Members(w, {101, 0, 0, 0, 0});
        Events(w, 0, {});
        w.u8(c.number).u8(3).u8(6).i32(NowStamp()).u16(0);
        Members(w, {101, 0, 0, 0, 0});
        Events(w, kSearchGroup, {7});
        std::vector<std::uint8_t> bytes = w.bytes();
        if (c.cut) bytes.resize(bytes.size() - 10);
        Send(8, 11, wire::Writer().raw(bytes));
        EXPECT_TRUE(Logged(engine::LogLevel::Error, c.line));
        for (std::size_t i = 0; i < teams.size(); ++i) {
            EXPECT_EQ(GData::mSearchTeam[i].startTimeStamp, teams[i].startTimeStamp);
            EXPECT_EQ(GData::mSearchTeam[i].charIdx, teams[i].charIdx);
        }
        EXPECT_EQ(GData::mNowSearchTime, times);
        EXPECT_TRUE(GData::mSearchTeamEvtDic.contains(1)) << "the held events stay";
        EXPECT_NE(UI_MainBottom::NowLvAPage().Page, EPage::SEARCH_TEAM);
    }
}

TEST_F(SearchTeamMessagesTest, SearchStartStoresTheDurationAndTheEventsByTheChosenHours) {
    ShowScreen();
    struct Case {
        const char* name;
        std::uint8_t v;
        std::uint16_t group;
        std::uint8_t stateKind;
        double duration;
        std::size_t events;  // held afterwards
    };
    const std::vector<Case> cases = {
        {"six hours with events", 6, kSearchGroup, 1, 6 * 3600.0, 2},
        {"no time", 0, 0, 0, -1, 1},
        {"an hour value not offered", 5, 0, 2, 1000, 1},
        {"three hours, group 0", 3, 0, 2, 3 * 3600.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Searching(0, 5, 2);
        GData::mSearchTeamEvtDic[0] = {TSearchEvtData{}};
        t.log().clear();
        wire::Writer w;
        w.u8(1).u8(4).u8(c.v).u8(0).i32(123456);
        if (c.v == 6 || c.v == 3) Events(w, c.group, {8, 7});
        Send(8, 10, w);
        EXPECT_FALSE(Logged(engine::LogLevel::Error, "cut short")) << "nothing more is read";
        const TSearchTeam& team = GData::mSearchTeam[0];
        EXPECT_EQ(team.mapId, 4);
        EXPECT_EQ(team.startTimeStamp, 123456);
        EXPECT_EQ(team.statekind, c.stateKind);
        EXPECT_EQ(team.charIdx[0], 1001) << "members stay";
        EXPECT_DOUBLE_EQ(GData::mNowSearchTime[0], c.duration);
        EXPECT_EQ(GData::mSearchTeamEvtDic[0].size(), c.events);
        EXPECT_TRUE(Logged(engine::LogLevel::Info, "UpdateSearchEvtInfo 0"));
        EXPECT_EQ(BoxShown(), 0);
    }
    EXPECT_EQ(GData::mSearchTeamEvtDic[0].size(), 0u);
}

TEST_F(SearchTeamMessagesTest, SearchStopAndFinishUpdateTheMembersAndReport) {
    net_test::SetCommStr(50291, u"Back after {0} events");
    HoldMission(0, 10, EMissionCond::FinSearchTeamTimes, 3);
    ShowScreen();
    const std::int32_t start = NowStamp() - 100;

    // Stopped with V other than 255: only X is read, nothing changes.
    Searching(0, start, 1);
    t.log().clear();
    Send(8, 10, wire::Writer().u8(1).u8(3).u8(7).u8(2).u8(4));
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "cut short"));
    EXPECT_EQ(GData::mSearchTeam[0].statekind, 1);
    EXPECT_EQ(BoxShown(), 0);

    // Stopped (V 255): timing ends, the members grow, the box waits for the player.
    Send(8, 10, StopMsg(1, 4));
    EXPECT_EQ(GData::mSearchTeam[0].statekind, 255);
    EXPECT_EQ(GData::mSearchTeam[0].startTimeStamp, 0);
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[0], -1);
    EXPECT_EQ(GFunction::FindCharacterByIndex(1001).Level, 20);
    EXPECT_EQ(GFunction::FindCharacterByIndex(1002).Exp, 901u);
    EXPECT_EQ(GFunction::FindCharacterByIndex(1003).Level, 10) << "not a member";
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "CacheMemberLv 0"));
    EXPECT_EQ(BoxText(), u"Back after 4 events");
    EXPECT_EQ(UI_SearchTeam::Inst()->mReportCount, 0);
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(UI_SearchTeam::Inst()->mReportCount, 1);
    EXPECT_EQ(UI_SearchTeam::Inst()->mReportStartTime, start);
    EXPECT_TRUE(MissionReports().empty());

    // Finished (V 254) on map 3: the report opens at once with the start from before, and the mission counts.
    Searching(0, start, 1);
    wire::Writer fin;
    fin.u8(1).u8(3).u8(254).u8(3);
    Send(8, 10, Growth(fin));
    EXPECT_EQ(GData::mSearchTeam[0].statekind, 254);
    EXPECT_EQ(GData::mSearchTeam[0].mapId, 3);
    EXPECT_EQ(UI_SearchTeam::Inst()->mReportCount, 2);
    EXPECT_EQ(UI_SearchTeam::Inst()->mReportStartTime, start);
    EXPECT_EQ(BoxShown(), 0);
    EXPECT_EQ(MissionReports(), (std::vector<std::pair<std::uint16_t, std::uint32_t>>{{10, 1}}));

    // Finished with another V reads nothing more.
    Searching(0, start, 1);
    Send(8, 10, wire::Writer().u8(1).u8(3).u8(9).u8(3));
    EXPECT_EQ(GData::mSearchTeam[0].statekind, 1);
    EXPECT_EQ(UI_SearchTeam::Inst()->mReportCount, 2);
}

TEST_F(SearchTeamMessagesTest, ClockOutOfStepRebasesTheGapAndTheButtonRecountsTheTeam) {
    Searching(2, NowStamp() - 1800, 1);
    GData::mNowSearchTime[2] = 5;
    const auto utcNow = static_cast<std::uint32_t>(GFunction::GetUtcNowTimeUnix());
    Send(8, 10, wire::Writer().u8(3).u8(3).u8(6).u8(4).u32(utcNow + 3600));
    EXPECT_DOUBLE_EQ(GData::mServerClientTimeGap.totalSeconds(), 3600);
    EXPECT_EQ(BoxShown(), 20141);
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[2], 5) << "recounted only by the button";
    // The device's own zone plays no part: the team runs on the server calendar.
    t.zone().setOffset(-5.0);
    ASSERT_TRUE(PressOk());
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[2], 6 * 3600 - 1800 - 3600);
}

TEST_F(SearchTeamMessagesTest, HostileTeamNumbersAreDroppedWithNothingChanged) {
    ShowScreen();
    Searching(0, 77, 1);
    const auto teams = GData::mSearchTeam;
    const auto times = GData::mNowSearchTime;
    for (std::uint8_t number : {0, 6, 255}) {
        SCOPED_TRACE(int(number));
        for (std::uint8_t result : {0, 1, 2, 3, 4}) {
            t.log().clear();
            wire::Writer w;
            w.u8(number).u8(3).u8(255).u8(result).i32(9999);
            Growth(w);
            Send(8, 10, w);
            EXPECT_TRUE(Logged(engine::LogLevel::Error, "names search team"));
            EXPECT_EQ(BoxShown(), 0);
            EXPECT_FALSE(Logged(engine::LogLevel::Info, "UpdateTeam"));
        }
        t.log().clear();
        Send(8, 12, wire::Writer().u8(2).u8(1).u16(300).u8(number).u16(400));
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "search times names search team"));
    }
    for (std::size_t i = 0; i < teams.size(); ++i) {
        EXPECT_EQ(GData::mSearchTeam[i].startTimeStamp, teams[i].startTimeStamp);
        EXPECT_EQ(GData::mSearchTeam[i].statekind, teams[i].statekind);
        EXPECT_EQ(GData::mSearchTeam[i].mapId, teams[i].mapId);
    }
    EXPECT_EQ(GData::mNowSearchTime, times);
    EXPECT_EQ(GData::mServerClientTimeGap.totalSeconds(), 0);
    EXPECT_EQ(GFunction::FindCharacterByIndex(1001).Level, 10);
}

TEST_F(SearchTeamMessagesTest, RemainingTimesAreOneBasedAndTheMembersReplyReachesTheBag) {
    UI_Home::Inst()->Show(true);
    Send(8, 12, wire::Writer().u8(2).u8(1).u16(300).u8(5).u16(7200));
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[0], 300);
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[4], 7200);
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[1], -1);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "UpdateSearchTeamHint"));

    UI_Bag2::Inst()->Show(true);
    Send(8, 13, wire::Writer().u8(9).u8(0));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "RecieveSetSearchTeam"));
    Send(8, 13, wire::Writer().u8(9).u8(2));
    EXPECT_EQ(BoxShown(), 20141);
}

TEST_F(SearchTeamMessagesTest, TheRequestsWaitForTheirReplyWithoutKeepingTheRequest) {
    GFunction::AskServerSeachTeamState(0);
    EXPECT_TRUE(socket->IsWaitServer());
    Send(8, 12, wire::Writer().u8(0));
    GFunction::AskServerSeachTime();
    t.step(2);
    const auto state = SentOf(8, 11);
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].payload, (std::vector<std::uint8_t>{0}));
    const auto times = SentOf(8, 12);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_TRUE(times[0].payload.empty());
}

// The box buttons run with the values of the message that set them up, whatever came in between.
TEST_F(SearchTeamMessagesTest, BoxButtonsKeepTheValuesOfTheirOwnMessage) {
    ShowScreen();
    const std::int32_t startOne = NowStamp() - 50;
    const std::int32_t startTwo = NowStamp() - 70;

    // A stop box, then the same team starts again before the press: the button keeps the old start.
    Searching(0, startOne, 1);
    Send(8, 10, StopMsg(1, 1));
    Send(8, 10, wire::Writer().u8(1).u8(3).u8(0).u8(0).i32(NowStamp()));
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(UI_SearchTeam::Inst()->mReportTeamIdx, 0);
    EXPECT_EQ(UI_SearchTeam::Inst()->mReportStartTime, startOne);

    // Two stop boxes before a press: the second replaces the first with its own team and start; the first's
    // button is gone.
    Searching(0, startOne, 1);
    Searching(1, startTwo, 1);
    Send(8, 10, StopMsg(1, 1));
    Send(8, 10, StopMsg(2, 2));
    const int before = UI_SearchTeam::Inst()->mReportCount;
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(UI_SearchTeam::Inst()->mReportCount, before + 1);
    EXPECT_EQ(UI_SearchTeam::Inst()->mReportTeamIdx, 1);
    EXPECT_EQ(UI_SearchTeam::Inst()->mReportStartTime, startTwo);
    EXPECT_FALSE(PressOk());

    // The clock box's button recounts its own team, after a times message changed it.
    Searching(3, NowStamp() - 60, 3);
    Send(8, 10, wire::Writer().u8(4).u8(3).u8(1).u8(4).u32(static_cast<std::uint32_t>(GFunction::GetUtcNowTimeUnix())));
    Send(8, 12, wire::Writer().u8(2).u8(4).u16(9).u8(1).u16(9));
    ASSERT_TRUE(PressOk());
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[3], 3600 - 60);
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[0], 9) << "only the box's team is recounted";

    // The stop box's button does nothing once the screen is closed.
    Searching(0, startOne, 1);
    Send(8, 10, StopMsg(1, 1));
    UI_SearchTeam::Inst()->Show(false);
    const int count = UI_SearchTeam::Inst()->mReportCount;
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(UI_SearchTeam::Inst()->mReportCount, count);
}

}  // namespace

namespace {

// The local server's search-team road, its answers handed to the client's handlers: each reads whole and lands.
TEST_F(SearchTeamMessagesTest, TheTestRoadsAnswersReadAsTheServersDo) {
    peers::SearchTeamRoad::State road;
    const std::int32_t now = NowStamp();
    const auto answer = [&road](const wire::Writer& request, std::int32_t at) {
        return wire::Writer().raw(peers::SearchTeamRoad::Answer(road, request.bytes(), at));
    };
    GData::mSearchTeam[0].charIdx = {1001, 1002, 1003, 1004, 1005};
    // Three hours out on map 3, one event drawn for every half hour.
    wire::Writer start;
    start.u8(1).u8(3).u8(3);
    Members(start, {101, 102, 103, 104, 105});
    Send(8, 10, answer(start, now));
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "cut short"));
    EXPECT_EQ(GData::mSearchTeam[0].startTimeStamp, now);
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[0], 3 * 3600);
    ASSERT_TRUE(GData::mSearchTeamEvtDic.contains(0));
    EXPECT_EQ(GData::mSearchTeamEvtDic.at(0).size(), 6u);
    // The state the road reports, as the home asks for it.
    Send(8, 11, wire::Writer().raw(peers::SearchTeamRoad::TeamStates(road)));
    EXPECT_EQ(GData::mSearchTeam[0].startTimeStamp, now);
    EXPECT_EQ(GData::mSearchTeam[0].charIdx[4], 1005);
    // A collect before the time is over is refused; a forced clock answer sets the clock again.
    Send(8, 10, answer(wire::Writer().u8(1).u8(3).u8(254), now + 60));
    EXPECT_EQ(BoxShown(), 20141);
    ASSERT_TRUE(PressOk());
    road.forcedResults.push_back(4);
    Send(8, 10, answer(wire::Writer().u8(1).u8(3).u8(0), now + 60));
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "cut short"));
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(GData::mSearchTeam[0].startTimeStamp, now) << "nothing but the clock changed";
    // Finished at once after an hour: two finds, the members grow.
    Send(8, 10, answer(wire::Writer().u8(1).u8(3).u8(255), now + 3600));
    EXPECT_EQ(GData::mSearchTeam[0].startTimeStamp, 0);
    EXPECT_EQ(GFunction::FindCharacterByIndex(1001).Level, road.growthLevel);
    EXPECT_TRUE(road.faults.empty());
}

}  // namespace
