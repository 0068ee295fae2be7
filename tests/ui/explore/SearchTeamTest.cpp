// The search-team screen on its layout and over the game connection: the request (8,10) for each action, the
// quick finish's cost, the preview line and course at the 30-minute marks, the report's rewards and level-ups,
// the panels' states, and replies that are refused or cut short leaving store and screen as they were.

#include "data/GData.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Utf.h"
#include "engine/time/TimeSpan.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PopupList.h"
#include "rules/GFunction.h"
#include "support/tables/SearchTeamRows.h"
#include "ui/explore/UI_SearchTeam.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/GreetedBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace SearchTeamTest_cpp {

using Screen = UI_SearchTeam;
const std::string kRoot = "UI Root (2D)/Camera/UI_SearchTeam/UI_SearchTeam/";
constexpr std::uint16_t kGroup = 301;

using login_test::Text;

class SearchTeamTest : public login_test::GreetedBench {
protected:
    void SetUp() override {
        GreetedBench::SetUp();
        Text(31813, u"Search");
        Text(50277, u"Call back");
        Text(50278, u"Collect");
        Text(50280, u"Opens at level {0}.");
        Text(50282, u"set out for {0}");
        Text(50286, u"Not searching.");
        Text(50090, u" hours");
        Text(10071, u"VIP only");
        Text(51303, u"Quarry");
        Text(20141, u"Refused.");
        GData::mChanceStrDic.insert_or_assign(70, TTwoTextData{70, u"A chest", u"Found a chest"});
        GData::mChanceStrDic.insert_or_assign(80, TTwoTextData{80, u"A trader", u"Met a trader"});
        // Durations in the order of their VIP keys: one hour for everybody, three from VIP 2, six from VIP 5.
        GData::mAllSearchTime.clear();
        GData::mAllSearchTime.insert_or_assign(0, 1);
        GData::mAllSearchTime.insert_or_assign(2, 3);
        GData::mAllSearchTime.insert_or_assign(5, 6);
        support::rows::PutSearchMapAndMembers(kGroup, 10);
        GData::mRoleData.roleLV = 30;
        GData::mRoleData.vipRank = 2;
        for (TSearchTeam& team : GData::mSearchTeam) {
            team = TSearchTeam{};
            team.charIdx.fill(-1);
        }
        GData::mNowSearchTime.fill(-1);
        Greet();
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        Screen::CloseAndDestroy();
        GreetedBench::TearDown();
    }
    Screen& Shown() {
        Screen::Inst()->OpenSearchTeam();
        EXPECT_TRUE(t.stepUntil(
            [] { return Screen::IsExist() && Screen::Inst()->IsLoaded() && Screen::Inst()->mIsLoadCompleted; }, 300));
        t.step(2);
        return *Screen::Inst();
    }
    // Now as a start stamp: Unix seconds on the server's UTC+8 calendar.
    static std::int32_t NowStamp() { return static_cast<std::int32_t>(GFunction::GetUtcNowFixedServerUnix()) + 28800; }
    // Team 0 with all five members, out on map 3 for `stateKind`'s hours since `start`, with events 7 and 8.
    static void Searching(std::int32_t start, std::uint8_t stateKind, double remaining) {
        TSearchTeam& team = GData::mSearchTeam[0];
        team.charIdx = {1001, 1002, 1003, 1004, 1005};
        team.mapId = 3;
        team.statekind = stateKind;
        team.startTimeStamp = start;
        team.hasMember = true;
        GData::mNowSearchTime[0] = remaining;
        GData::mSearchTeamEvtDic.insert_or_assign(0,
                                                  std::vector<TSearchEvtData>{GFunction::GetSearchEvtData(kGroup, 7),
                                                                              GFunction::GetSearchEvtData(kGroup, 8)});
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    std::string Panel(int t, const std::string& rest) {
        return kRoot + "SearchPanel/SearchInfo_" + std::to_string(t) + "/" + rest;
    }
};

TEST_F(SearchTeamTest, EachActionSendsItsFieldsAndLeavesTheStoreToTheReply) {
    struct Case {
        const char* at;
        double remaining;
        bool quick;
        std::vector<std::uint8_t> payload;
    };
    wire::Writer start;
    start.u8(1).u8(3).u8(1);
    for (std::uint8_t i = 1; i <= 5; ++i) start.u8(1).u8(i).u16(static_cast<std::uint16_t>(100 + i));
    const Case cases[] = {
        {"idle: the chosen hours and the members", -1, false, start.bytes()},
        {"searching: stop", 1000, false, {1, 3, 0}},
        {"over: collect", 0, false, {1, 3, 254}},
        {"quick finish", 1000, true, {1, 3, 255}},
    };
    GData::mSearchTeam[0].charIdx = {1001, 1002, 1003, 1004, 1005};
    GData::mSearchTeam[0].mapId = 0;
    Screen& s = Shown();
    for (const Case& c : cases) {
        GData::mNowSearchTime[0] = c.remaining;
        s.mSearchTeamAy[0].mapId = 3;
        const std::size_t before = SentAs(8, 10).size();
        s.SendSearch(0, c.quick);
        const std::vector<wire::ClientFrame> sent = SentAs(8, 10);
        ASSERT_EQ(sent.size(), before + 1) << c.at;
        EXPECT_EQ(sent.back().payload, c.payload) << c.at;
        EXPECT_EQ(GData::mSearchTeam[0].mapId, 0) << c.at << ": only the reply writes the store";
        game->ForceStopWaitServer();
    }
}

TEST_F(SearchTeamTest, RefusedStartsAndCutShortRepliesChangeNothing) {
    GData::mSearchTeam[0].charIdx = {1001, 1002, 1003, 1004, 1005};
    GData::mSearchTeam[0].mapId = 3;
    GData::mSearchTeam[0].hasMember = true;
    Screen& s = Shown();
    const TSearchTeam stored = GData::mSearchTeam[0];
    s.SendSearch(0, false);
    // Refused (1), then a start whose event list is cut short.
    Deliver(8, 10, wire::Writer().u8(1).u8(3).u8(1).u8(1));
    UI_MsgBox::CloseAndDestroy();
    Deliver(8, 10, wire::Writer().u8(1).u8(3).u8(1).u8(0).i32(NowStamp()).u16(kGroup).u16(7));
    EXPECT_EQ(GData::mSearchTeam[0].startTimeStamp, stored.startTimeStamp);
    EXPECT_EQ(GData::mSearchTeam[0].mapId, stored.mapId);
    EXPECT_DOUBLE_EQ(GData::mNowSearchTime[0], -1);
    EXPECT_FALSE(GFunction::ChkIsStartSearch(0));
    EXPECT_EQ(s.Team(0).startTimeStamp, 0);
    EXPECT_EQ(Ui().plainText(Panel(0, "G1/B_SearchBtn/Label")), u"Search");
}

TEST_F(SearchTeamTest, TheQuickFinishCostsACrystalPerTwelveMinutesBegun) {
    const struct {
        double remaining;
        std::uint32_t cost;
    } cases[] = {{0, 0}, {59.9, 0}, {12 * 60, 1}, {12 * 60 + 59, 1}, {13 * 60, 2}, {4 * 3600, 20}};
    for (const auto& c : cases) EXPECT_EQ(Screen::QuickCost(c.remaining), c.cost) << c.remaining;
}

TEST_F(SearchTeamTest, PreviewAndCourseMoveOnAtTheThirtyMinuteMarks) {
    // Two hours out of a three-hour search (state kind 1), started at 10:00 on the server calendar.
    const std::int32_t start = 1700000000 - 1700000000 % 86400 + 10 * 3600;
    Searching(start, 1, 3 * 3600 - 1);
    Screen& s = Shown();
    ASSERT_EQ(s.Panel(0).SearchTime(), 3);
    const struct {
        const char* at;
        double remaining;
        std::u16string preview;
        int courseLines;
    } cases[] = {
        {"at the start", 3 * 3600 - 1, u"10:00\u2014set out for Quarry", 0},
        {"at 30:00", 3 * 3600 - 1800, u"10:30\u2014Found a chest ", 0},
        {"at 31:00", 3 * 3600 - 1860, u"10:30\u2014Found a chest ", 1},
        {"at 60:00", 2 * 3600, u"11:00\u2014Met a trader ", 2},
    };
    for (const auto& c : cases) {
        GData::mNowSearchTime[0] = c.remaining;
        const std::optional<std::u16string> preview = s.PreviewText(0);
        ASSERT_TRUE(preview) << c.at;
        EXPECT_EQ(preview->rfind(c.preview, 0), 0u) << c.at << ": " << engine::text::toUtf8(*preview);
        const std::u16string course = s.GetSearchCourse(0, start, false);
        EXPECT_EQ(std::count(course.begin(), course.end(), u'\n'), 1 + c.courseLines) << c.at;
    }
    // Past the last event drawn: the preview keeps its line, the course stops at the events there are.
    GData::mNowSearchTime[0] = 3600 - 1;
    EXPECT_FALSE(s.PreviewText(0).has_value());
    const std::u16string course = s.GetSearchCourse(0, start, false);
    EXPECT_EQ(std::count(course.begin(), course.end(), u'\n'), 3);
    EXPECT_NE(course.find(u"11:00\u2014Met a trader [c][FFF799FF]"), std::u16string::npos);
}

TEST_F(SearchTeamTest, TheReportMergesStacksKeepsExperienceApartAndCountsLevelUps) {
    auto item = [](std::uint8_t kind, std::int32_t id, std::int32_t amount) {
        TSearchEvtData e;
        e.commItem.itemKind = kind;
        e.commItem.itemPraAy = {id, amount};
        return e;
    };
    // Money (stacks by kind), an item (by kind and id), experience, and two characters.
    GData::mSearchTeamEvtDic.insert_or_assign(
        0, std::vector<TSearchEvtData>{item(1, 0, 100), item(6, 9, 1), item(22, 0, 30), item(1, 0, 50), item(6, 9, 2),
                                       item(6, 4, 1), item(5, 12, 1), item(5, 12, 1), item(22, 0, 5)});
    Screen& s = Shown();
    const std::vector<TCommItemData> list = s.GetRewardList(0);
    EXPECT_EQ(s.mReportExp, 35);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].itemPraAy[1], 150);
    EXPECT_EQ(list[1].itemPraAy[1], 3);
    EXPECT_EQ(list[2].itemPraAy[0], 4);
    EXPECT_EQ(list[3].itemKind, 5);
    EXPECT_EQ(list[4].itemKind, 5);

    GData::mCharLvDic.insert_or_assign(10, TCharLvData{.lv = 10, .exp = 100});
    const struct {
        std::uint8_t lv;
        std::int32_t exp;
        bool up;
    } cases[] = {{10, 64, false}, {10, 65, true}, {10, 99, true}, {11, 0, true} /* no table row: needs 1 */};
    for (const auto& c : cases) {
        s.mOldMemberLv[0] = {c.lv, c.exp};
        EXPECT_EQ(s.MemberLevelledUp(0), c.up) << int(c.lv) << " " << c.exp;
    }
}

TEST_F(SearchTeamTest, PanelsShowTheirStateAndTheLockedOnesTheirLevel) {
    GData::mRoleData.roleLV = 20;
    Searching(NowStamp() - 60, 0, 3600 - 60);
    GData::mSearchTeam[1].startTimeStamp = NowStamp() - 7200;
    GData::mSearchTeam[1].statekind = 0;
    GData::mNowSearchTime[1] = 0;
    Screen& s = Shown();
    (void)s;
    EXPECT_EQ(Ui().plainText(Panel(0, "G1/B_SearchBtn/Label")), u"Call back");
    EXPECT_EQ(Ui().plainText(Panel(1, "G1/B_SearchBtn/Label")), u"Collect");
    EXPECT_EQ(Ui().plainText(Panel(2, "L_LvLimit")), u"Opens at level 40.");
    EXPECT_FALSE(Ui().active(Panel(2, "G1")));
    EXPECT_TRUE(Ui().active(Panel(1, "G1")));
    EXPECT_FALSE(Ui().active(Panel(0, "G1/SearchTime")));
    EXPECT_EQ(Ui().plainText(Panel(0, "G1/L_TimeLeft")).substr(0, 4), u"0:59");
    EXPECT_TRUE(Ui().active(Panel(0, "G1/B_Info")));
    // An idle panel: the duration list of the durations the VIP rank opens, the others as VIP only.
    GData::mRoleData.roleLV = 90;
    s.UpdateSearchTeamUI();
    const engine::PopupList* list = s.Panel(3).searchTime.get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->items, (std::vector<std::u16string>{u"1 hours", u"3 hours", u"VIP only"}));
    EXPECT_EQ(Ui().plainText(Panel(3, "G1/B_SearchBtn/Label")), u"Search");
}

// The countdown of a started team shows the whole seconds left as the server calendar moves on in steps shorter than
// a second; once over it stays at zero with its duration list hidden, and a team sent out again shows its new time
// though the label last showed zero.
TEST_F(SearchTeamTest, TheCountdownFollowsTheWholeSecondsLeftAndStaysAtZeroOnceOver) {
    Searching(NowStamp() - 60, 0, 3600 - 60);
    Shown();
    const std::string left = Panel(0, "G1/L_TimeLeft");
    const auto expected = [] {
        const double secs = GFunction::GetSecondsLeftBySearchTeamIndex(0);
        return GFunction::GetFullTime(static_cast<std::uint32_t>(std::floor(std::max(secs, 0.0))));
    };
    std::vector<std::u16string> shown;
    for (int f = 0; f < 12; ++f) {
        t.wall().advance(engine::TimeSpan::fromSeconds(0.3));
        t.step();
        SCOPED_TRACE(f);
        EXPECT_EQ(Ui().plainText(left), expected());
        if (shown.empty() || shown.back() != Ui().plainText(left)) shown.push_back(Ui().plainText(left));
    }
    EXPECT_GE(shown.size(), 4u) << "3.6 s of steps pass at least three whole seconds";

    t.wall().advance(engine::TimeSpan::fromSeconds(3600.0));
    t.step(3);
    EXPECT_EQ(Ui().plainText(left), GFunction::GetFullTime(0));
    EXPECT_FALSE(Ui().active(Panel(0, "G1/SearchTime")));
    EXPECT_EQ(Ui().plainText(Panel(0, "G1/B_SearchBtn/Label")), u"Collect");
    for (int f = 0; f < 5; ++f) {
        t.step();
        EXPECT_EQ(Ui().plainText(left), GFunction::GetFullTime(0));
    }

    GData::mSearchTeam[0].startTimeStamp = NowStamp();
    GData::mNowSearchTime[0] = 3600;
    t.step(2);
    EXPECT_EQ(Ui().plainText(left), expected());
    EXPECT_NE(Ui().plainText(left), GFunction::GetFullTime(0));
}

// The course panel's title carries the viewed team's clock: it moves on with the clock, comes back after another
// panel wrote the title, and is empty once the team is over.
TEST_F(SearchTeamTest, TheCoursePanelsTitleFollowsTheViewedTeamsClock) {
    Text(50283, u"Course ");
    Text(50284, u" rewards");
    Searching(NowStamp() - 60, 0, 3600 - 60);
    Screen& s = Shown();
    const std::string title = kRoot + "G3_Infomation/L_Title";
    const auto expected = [&] { return u"Course " + Ui().plainText(Panel(0, "G1/L_TimeLeft")); };
    s.B_ClickSearchInfo(0);
    t.step();
    const std::u16string first = Ui().plainText(title);
    EXPECT_EQ(first, expected());
    t.wall().advance(engine::TimeSpan::fromSeconds(1.0));
    t.step();
    EXPECT_EQ(Ui().plainText(title), expected());
    EXPECT_NE(Ui().plainText(title), first);

    s.B_ClickMapReward(3);
    t.step();
    EXPECT_EQ(Ui().plainText(title).substr(0, 6), u"Quarry");
    s.B_ClickSearchInfo(0);
    t.step();
    EXPECT_EQ(Ui().plainText(title), expected()) << "the clock's title again after the map's";

    t.wall().advance(engine::TimeSpan::fromSeconds(3600.0));
    t.step(3);
    EXPECT_EQ(Ui().plainText(title), u"");
}

TEST_F(SearchTeamTest, AMapButtonOfAnotherNameIsIgnored) {
    Screen& s = Shown();
    const std::uint8_t before = s.Team(0).mapId;
    s.B_ClickSearchTarget(0);
    for (const char* name : {"Map_7", "Map_x", "Chest_0", "Map_"}) {
        engine::SceneObject* fake = engine::scene::createObject(name);
        s.B_ChooseMap(fake);
        engine::scene::destroy(fake);
    }
    EXPECT_EQ(s.Team(0).mapId, before);
    int ignored = 0;
    for (const auto& line : t.log().lines()) ignored += line.text.find("names no map") != std::string::npos;
    EXPECT_EQ(ignored, 4);
    engine::SceneObject* map = Ui().find(kRoot + "G1_Map/ButtonPanel/Map_0");
    s.B_ChooseMap(map);
    EXPECT_EQ(s.Team(0).mapId, 3);
    EXPECT_EQ(s.Panel(0).searchTarget.mapId, 3);
}

}  // namespace SearchTeamTest_cpp
