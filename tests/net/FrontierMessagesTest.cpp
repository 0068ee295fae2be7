// Main 16 from the game server: the event stage list with its groups, keys and the time gap, key use and stage
// entry, the frontier's state, rankings, points and period, and the endless tower's state, battles and rankings.

#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "data/GPageStates.h"
#include "net/ModeMessagesFixture.h"
#include "platform/EventAnalysis.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_BattleFinish.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/event/UI_EventSquare.h"
#include "ui/explore/UI_Map_M.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/versus/UI_Frontier.h"
#include "ui/versus/tower/UI_InFinityRank.h"

#include <string>

namespace {

// The ids double as test data: SendStageList derives a stage's state byte from the last digit and
// its time from the last two, so 1000003 is sent with state 3 and time 180. Changing an id changes
// the values expected below.
constexpr std::int32_t kSquareStageA = 1000001;
constexpr std::int32_t kSquareStageB = 1000002;
constexpr std::int32_t kSquareStageC = 1000003;
constexpr std::int32_t kStrayStage = 1000009;
// The list's server time is sent as this plus 3600, so the gap between server and client comes out
// near one hour. It must stay equal to the engine's clock, or the gap check fails.
constexpr std::uint32_t kFrontierNow = 1704067200;  // the test engine's wall clock: 2024-01-01 00:00 UTC

// Fixture for the main 16 replies. It fills the static banner and stage tables that the stage list
// is sorted into, and offers helpers that send a well-formed list, read a group back and put a
// screen on show. Tests send bytes with Send and then check the GData store, the box, the queued
// page, the logged calls and the requests that went out.
class FrontierMessagesTest : public mode_test::ModeMessagesBase {
protected:
    FrontierMessagesTest() {
        for (const std::uint8_t g : {1, 2}) {
            TActStageGroupData group;
            group.groupId = g;
            // The push order matters: position 0 holds group 1 and position 1 holds group 2, which
            // is how GroupStages finds them.
            GData::mActBannerList.push_back(group);
        }
        // The stray stage's group 9 is none of the banners.
        for (const auto& [stage, group] : std::vector<std::pair<std::int32_t, std::uint8_t>>{
                 {kSquareStageA, 1}, {kSquareStageB, 2}, {kSquareStageC, 1}, {kStrayStage, 9}}) {
            TActStageData row;
            row.stageId = stage;
            row.groupId = group;
            GData::mActStageDic[stage] = row;
        }
        // The statics cleared here outlive a test object, so they are reset before the test and
        // again in the destructor. Neither an earlier test's leftovers nor this one's can then
        // change a count.
        ResetFrontierStatics();
    }
    ~FrontierMessagesTest() override { ResetFrontierStatics(); }
    // Puts back the counters, the remembered key and list type and the finish data that these
    // tests compare with exact numbers. A new static that a test counts on belongs here too.
    static void ResetFrontierStatics() {
        UI_EventSquare::mResetCount = 0;
        UI_EventSquare::mLastResetStage = 0;
        GEventKeyUse::Reset();
        GFrontierAsked::SetRankListType(0);
        UI_Frontier::ResetStatics();
        UI_BattleSetting::ResetStatics();
        UI_BattleFinish::mDic_BattleTeamMemberData.clear();
        EventAnalysis::mInfinityBattleWin = false;
        BattleMemory::mDeleteCount = 0;
    }
    // Writes a successful (16,0) reply: result 0, a count byte, then id, state and time for each
    // stage, two group keys and the server's time. The count is one byte, so more than 255 stages
    // would wrap it and the rows would no longer match.
    void SendStageList(const std::vector<std::int32_t>& stages) {
        wire::Writer w;
        w.u8(0).u8(static_cast<std::uint8_t>(stages.size()));
        for (const std::int32_t s : stages) w.i32(s).u8(static_cast<std::uint8_t>(s % 10)).i32(s % 100 * 60);
        // Two keys follow: group 1 with time 0 and group 2 with 1704070800, which is 01:00 UTC on
        // 2024-01-01 and so hour 9 on the UTC+8 calendar.
        w.u8(2).u8(1).i32(0).u8(2).i32(1704070800);
        w.u32(kFrontierNow + 3600);
        Send(16, 0, w);
    }
    // Takes a position in the banner list, not a group id, and returns a copy, so a result kept by
    // a test does not follow later messages.
    std::vector<std::int32_t> GroupStages(std::size_t idx) { return GData::mActBannerList[idx].stageList; }
    void Show(auto* screen) {
        screen->Show(true);
        t.step(2);
    }
};

TEST_F(FrontierMessagesTest, StageListFillsTheGroupsKeysTimesAndTheServerGap) {
    // Set before the list arrives, because the square chooses its opening group from it: stage
    // 1000002 belongs to group 2.
    GData::mBattleReturnEventStageID = kSquareStageB;
    // The stray stage stands between known ones, so stage C after it proves that dropping a row
    // does not lose the place in the message. Group 1 receives A and C in the order sent.
    SendStageList({kSquareStageA, kSquareStageB, kStrayStage, kSquareStageC});
    EXPECT_EQ(GroupStages(0), (std::vector<std::int32_t>{kSquareStageA, kSquareStageC}));
    EXPECT_EQ(GroupStages(1), (std::vector<std::int32_t>{kSquareStageB}));
    EXPECT_EQ(GData::mActStageTime.size(), 3u);
    // 1000003 % 100 * 60 gives 3 * 60 = 180.
    EXPECT_EQ(GData::mActStageTime[kSquareStageC], 180);
    EXPECT_EQ(GData::mStageStatDic[kSquareStageB], 2);
    // The stage whose group no banner has is dropped whole, with a line saying so.
    EXPECT_TRUE(LoggedError("event stage 1000009 is in no known group (9); dropped"));
    EXPECT_FALSE(GData::mActStageTime.contains(kStrayStage));
    EXPECT_FALSE(GData::mStageStatDic.contains(kStrayStage));
    // Key times on the fixed UTC+8 calendar: a time of 0 is the epoch plus 8 hours.
    ASSERT_EQ(GData::mActGroupKeyTime.size(), 2u);
    EXPECT_EQ(GData::mActGroupKeyTime[1].year(), 1970);
    EXPECT_EQ(GData::mActGroupKeyTime[1].hour(), 8);
    EXPECT_EQ(GData::mActGroupKeyTime[2].hour(), 9);
    // The sent time lies 3600 s past the client's clock. The 2 s of tolerance leave room for that
    // clock moving on while the test runs.
    EXPECT_NEAR(GData::mServerClientTimeGap.totalSeconds(), 3600.0, 2.0);
    // Not on show: the square opens as a page, on the group of the stage the last battle came from.
    t.step(30);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::EVENT_SQUARE);
    // The queued page carries its opening step as a function. Running it by hand shows which group
    // it would open without waiting for the page change.
    UI_MainBottom::NowLvAPage().OpenFunc();
    EXPECT_EQ(UI_EventSquare::Inst()->mOpenGroup, 2);

    // On show it refreshes its banners; a list of none still reads the keys and the time and empties the groups.
    Show(UI_EventSquare::Inst());
    SendStageList({});
    EXPECT_TRUE(GroupStages(0).empty());
    EXPECT_TRUE(GroupStages(1).empty());
    EXPECT_TRUE(GData::mActStageTime.empty());
    EXPECT_EQ(GData::mActGroupKeyTime.size(), 2u);
    // The count covers the whole test, so 1 means that the first list, which came with the square
    // off show, refreshed no banners.
    EXPECT_EQ(LogLines("UI_EventSquare", "ResetBannerList"), 1);
}

TEST_F(FrontierMessagesTest, AStageListCutShortLeavesTheOldOneStanding) {
    SendStageList({kSquareStageA, kSquareStageB});
    // Copies, not references: they must keep the values from before the cut message to be worth
    // comparing with.
    const auto keys = GData::mActGroupKeyTime;
    const auto gap = GData::mServerClientTimeGap;
    for (const bool withTime : {false, true}) {
        SCOPED_TRACE(withTime);
        wire::Writer w;
        // The stage rows are whole and stage C belongs to group 1. If rows were stored before the
        // tail was checked, C would turn up in the first group.
        w.u8(0).u8(1).i32(kSquareStageC).u8(1).i32(60);
        // Two keys promised, one sent; then the time or nothing.
        w.u8(2).u8(1).i32(5);
        // Even with the time the message is too short: the missing second key needs 5 bytes, one
        // for the group and four for its time, and the time supplies 4. A reader that took those
        // bytes for a key would run out inside it.
        if (withTime) w.u32(kFrontierNow);
        Send(16, 0, w);
        EXPECT_EQ(GroupStages(0), (std::vector<std::int32_t>{kSquareStageA}));
        EXPECT_EQ(GroupStages(1), (std::vector<std::int32_t>{kSquareStageB}));
        EXPECT_EQ(GData::mActGroupKeyTime, keys);
        EXPECT_EQ(GData::mServerClientTimeGap, gap);
        EXPECT_FALSE(GData::mActStageTime.contains(kSquareStageC));
    }
    EXPECT_TRUE(LoggedError("event stage list's keys and time are cut short; dropped"));
}

TEST_F(FrontierMessagesTest, StageListRefusalAsksAgainOnlyWhileTheSquareIsShown) {
    wire::Writer refused;
    refused.u8(1);
    Send(16, 0, refused);
    EXPECT_EQ(UI_EventSquare::mResetCount, 1);
    EXPECT_EQ(RequestCount(16, 0), 0);
    // The same refusal is sent again with the square on show. The request count goes from 0 to 1,
    // so visibility alone decides whether the list is asked for again.
    Show(UI_EventSquare::Inst());
    Send(16, 0, refused);
    EXPECT_EQ(RequestCount(16, 0), 1);
    wire::Writer other;
    other.u8(4).u8(9);
    Send(16, 0, other);
    EXPECT_EQ(UI_EventSquare::mResetCount, 2);
}

TEST_F(FrontierMessagesTest, KeyUseAndStageEntryBoxesLeadBackToTheBanners) {
    Show(UI_EventSquare::Inst());
    TActStageGroupData keyUsed;
    keyUsed.groupId = 2;
    // The key used last is remembered on the client. A successful reply must clear it, which shows
    // as group id 0 below.
    GEventKeyUse::SetLastUseKeyData(keyUsed);
    wire::Writer used;
    // Group 2, result 0 and the new key time: 1704074400 is 02:00 UTC, so hour 10 at UTC+8.
    used.u8(2).u8(0).i32(1704074400);
    Send(16, 2, used);
    EXPECT_EQ(GData::mActGroupKeyTime[2].hour(), 10);
    EXPECT_EQ(GEventKeyUse::LastUseKeyData().groupId, 0);
    EXPECT_EQ(LogLines("UI_EventSquare", "ResetBannerList"), 1);
    // One refused reply and what should follow: sub 2 answers a key use, sub 3 a stage entry.
    struct Case {
        std::uint8_t sub;
        std::uint8_t result;
        // 0 means that no box is expected, and then the button press is skipped.
        std::int32_t box;
        int banners;   // banner refreshes after the press
        int listAsks;  // (16,0) asked again after the press
    };
    // For results 1 and 2, a refused key leads back by refreshing the banners, and a refused entry
    // by asking for the whole list again. Results 7 and 9 stand for codes without a box of their
    // own, which change nothing.
    const std::vector<Case> cases = {{2, 1, 50255, 1, 0}, {2, 2, 50256, 1, 0}, {3, 1, 50098, 0, 1},
                                     {3, 2, 50099, 0, 1}, {3, 7, 0, 0, 0},     {2, 9, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sub) << "/" << int(c.result));
        CloseBox();
        // Log lines and requests add up over the whole test, so every case compares with the
        // counts taken just before its message.
        const int banners = LogLines("UI_EventSquare", "ResetBannerList");
        const int asks = RequestCount(16, 0);
        wire::Writer w;
        // The two replies put the result in different places: after a one-byte group for sub 2,
        // after a four-byte stage id for sub 3.
        if (c.sub == 2) w.u8(1).u8(c.result);
        if (c.sub == 3) w.i32(kSquareStageC).u8(c.result);
        Send(16, c.sub, w);
        EXPECT_EQ(BoxShown(), c.box);
        if (c.box) {
            EXPECT_TRUE(PressBox());
        }
        t.step(2);
        EXPECT_EQ(LogLines("UI_EventSquare", "ResetBannerList"), banners + c.banners);
        EXPECT_EQ(RequestCount(16, 0), asks + c.listAsks);
        if (c.listAsks) {
            // The refused stage's id travels from the reply through the box to the square, so the
            // square knows which stage the new request is about.
            EXPECT_EQ(UI_EventSquare::mLastResetStage, kSquareStageC);
            // Answer the list request so that the next one is not held behind its kept request.
            Send(16, 0, wire::Writer().u8(9));
        }
    }
    wire::Writer enter;
    enter.i32(kSquareStageA).u8(0);
    Send(16, 3, enter);
    EXPECT_EQ(UI_EventSquare::Inst()->mEnteredStage, kSquareStageA);
}

TEST_F(FrontierMessagesTest, FrontierStateOpensItsPageFromTheMapAndTheRankingFillsTheListAsked) {
    Show(UI_Map_M::Inst());
    Show(UI_QuestEntrance::Inst());
    wire::Writer state;
    state.u8(1).i32(31).i32(4500).i32(17);
    // Set to a leftover page on purpose, so that the NONE checked below can only come from
    // handling the message.
    UI_Frontier::mFirstPage = UI_Frontier::EShowPage::RANK_REWARD;
    Send(16, 20, state);
    EXPECT_TRUE(GData::mIsFrontierOpen);
    EXPECT_EQ(GData::mFrontierActID, 31);
    EXPECT_EQ(GData::mFrontierNowPoint, 4500);
    EXPECT_EQ(GData::mFrontierNowRank, 17);
    // Opened fresh, not on the rank rewards asked for before.
    EXPECT_EQ(UI_Frontier::mFirstPage, UI_Frontier::EShowPage::NONE);
    EXPECT_EQ(LogLines("UI_QuestEntrance", "SetFrontierInfo"), 1);
    t.step(30);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::FRONTIER_INFO);

    // Builds a two-row ranking with serial 88. Points are ten times the id and ranks count from 1,
    // so firstId 100 gives players 100 and 101 with 1000 and 1010 points and ranks 1 and 2.
    const auto ranking = [](std::int32_t firstId) {
        wire::Writer w;
        w.u8(0).u8(0).i32(88).u8(2);
        for (std::int32_t id = firstId; id < firstId + 2; ++id)
            w.i32(id).text(u"n").u16(301).u16(40).text(u"m").i32(id * 10).i32(id - firstId + 1);
        return w;
    };
    for (const std::uint8_t type : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{0}}) {
        // Each reply opens the ranking board, which closes the frontier page: the next one finds it anew.
        UI_Frontier::Inst();
        // The reply does not say which list it holds; the bytes have the same form for all three
        // types. The type remembered when asking decides the target, so it must be set before the
        // reply arrives.
        GFrontierAsked::SetRankListType(type);
        Send(16, 21, ranking(type * 100));
    }
    // Type 0 came last. That both lists still hold two rows of their own shows that its rows
    // overwrote neither.
    ASSERT_EQ(GData::mFTop100PlayerRankList.size(), 2u);
    ASSERT_EQ(GData::mFAroundPlayerRankList.size(), 2u);
    EXPECT_EQ(GData::mFTop100PlayerRankList[1].playerPoint, 1010);
    EXPECT_EQ(GData::mFAroundPlayerRankList[0].playerId, 200);
    EXPECT_EQ(GData::mFAroundPlayerRankList[1].playerRank, 2);
    EXPECT_EQ(GData::mFrontierRankSN, 88);
    // List type 0 read its rows and dropped them, and the frontier screen still heard of it.
    EXPECT_EQ(LogLines("UI_Frontier", "ReciveSeverPlayerData"), 3);

    struct Case {
        std::uint8_t result;
        std::u16string text;
    };
    // These refusals show their text directly, so the test compares the message string and not a
    // text id.
    for (const Case& c :
         {Case{1, u"目前尚無排行榜"}, Case{3, u"未預期錯誤"}, Case{4, u"排行榜更新中"}, Case{5, u"自己未有排名"}}) {
        CloseBox();
        Send(16, 21, wire::Writer().u8(0).u8(c.result));
        EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, c.text);
    }
    // The page is fetched anew, so that there is a screen to hear the reply. Result 2 is passed on
    // to it without a box being checked; the total of 4 also shows that the four refusals above
    // were not passed on.
    UI_Frontier::Inst();
    Send(16, 21, wire::Writer().u8(0).u8(2));
    EXPECT_EQ(LogLines("UI_Frontier", "ReciveSeverPlayerData"), 4);
}

TEST_F(FrontierMessagesTest, FrontierPointsWaitForTheStageAndThePeriodNeedsAnOpenFrontier) {
    // While a stage runs, the points are parked in mFrontierUpdatePoint and the shown total stays
    // at 0. Outside a stage the next message writes the total itself.
    GData::mIsNowStage = true;
    Send(16, 22, wire::Writer().i32(70));
    EXPECT_EQ(GData::mFrontierUpdatePoint, 70);
    EXPECT_EQ(GData::mFrontierNowPoint, 0);
    GData::mIsNowStage = false;
    Send(16, 22, wire::Writer().i32(80));
    EXPECT_EQ(GData::mFrontierNowPoint, 80);

    net_test::SetCommStr(50191, u"{0}/{1}/{2} {3} - {4}/{5}/{6} {7}");
    GData::mFrontierDateTime = u"old";
    // Ten bytes for eight placeholders: the first byte of each half, 0 and 99, is skipped. The
    // rest fill the text in order, giving 1/2/3 4 - 5/6/7 8.
    const std::vector<std::uint8_t> period = {0, 1, 2, 3, 4, 99, 5, 6, 7, 8};
    Send(16, 23, wire::Writer().raw(period));
    // With the frontier closed the old text is emptied and not kept, so no outdated period stays
    // on show.
    EXPECT_EQ(GData::mFrontierDateTime, u"");
    GData::mIsFrontierOpen = true;
    Show(UI_QuestEntrance::Inst());
    Send(16, 23, wire::Writer().raw(period));
    EXPECT_EQ(GData::mFrontierDateTime, u"1/2/3 4 - 5/6/7 8");
    EXPECT_EQ(LogLines("UI_QuestEntrance", "SetFrontierPeriod"), 1);
}

TEST_F(FrontierMessagesTest, EndlessTowerStateStartAndTeam) {
    // The first byte reads the other way round from the frontier's: 1 leaves mIsInFinity false and
    // 0 sets it. The activity id and the floor are stored in both cases.
    Send(16, 24, wire::Writer().u8(1).u16(6).u16(33));
    EXPECT_FALSE(GData::mIsInFinity);
    EXPECT_EQ(GData::mInFinityActID, 6);
    EXPECT_EQ(GData::mNowInFinityFloor, 33);
    Send(16, 24, wire::Writer().u8(0).u16(6).u16(34));
    EXPECT_TRUE(GData::mIsInFinity);

    // stage 57, then sanctuary 1, serial 6, win kind 1, no waves
    Send(16, 25, wire::Writer().u8(0).u16(57).u16(1).u32(6).u8(1).u16(0).u16(0).u8(0));
    EXPECT_EQ(BattleSys::mBattleMode, 9);
    // The stage number doubles as the enemy's level, hence 57.
    EXPECT_EQ(BattleSys::mEnemyPlayerLv, 57);
    EXPECT_EQ(BattleSys::mBattleSN, 6u);
    // The load is logged some frames after the reply, so the log is read after stepping.
    t.step(3);
    EXPECT_EQ(LogLines("BattleSys", "LoadBattle false"), 1);

    Send(16, 25, wire::Writer().u8(1));
    EXPECT_EQ(BoxShown(), 80035);
    EXPECT_FALSE(GData::mIsInFinity);
    EXPECT_TRUE(PressBox());
    t.step(30);
    // A refused start leads to the home page, whereas a refused end report, tested further down,
    // leads to the quest page.
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::HOME);

    // Each reply answers the oldest request; the refused one changes nothing.
    UI_BattleSetting::SendRefugeTeam(3);
    UI_BattleSetting::SendRefugeTeam(3);
    // Spoiled on purpose: the 3 stored by the second reply must come from the waiting request, not
    // from this static, which may have changed by then.
    UI_BattleSetting::mstaticRefugeNumber = -1;
    Send(16, 27, wire::Writer().u8(1));
    EXPECT_EQ(GData::mRoleData.refugeTeamNum, 0);
    Send(16, 27, wire::Writer().u8(0));
    EXPECT_EQ(GData::mRoleData.refugeTeamNum, 3);
}

TEST_F(FrontierMessagesTest, EndlessTowerEndShowsTheFinishOnlyForANewFloorAndAlwaysLogsTheFloor) {
    GData::mNowInFinityFloor = 10;
    GData::mRoleData.refugeTeamNum = 1;
    // One card in the bag and a team that refers to it, so that the finish screen has a member to
    // list. The team number matches refugeTeamNum, which is what picks the team for the tower.
    TCharacterData card;
    card.CardID = 301;
    card.Index = 1001;
    card.BagOrder = 1;
    card.BagIndex = 1;
    GData::PlayerCharacterBag = {card};
    // Index 1001 stands in the first two slots, friendIdx is 1 and -1 marks the rest. Exactly one
    // member entry is expected from this.
    GData::BattleTeam[1].charIdx = {1001, 1001, -1, -1, -1, -1, -1, -1, -1, -1};
    GData::BattleTeam[1].friendIdx = 1;
    struct Case {
        std::uint16_t floor;
        bool win;
        bool finish;
        std::uint8_t logType;
    };
    // The player stands on floor 10. Reporting 10 again brings no finish and log type 10;
    // reporting 11 is a new floor, with a finish and log type 9.
    for (const Case& c : {Case{10, false, false, 10}, Case{11, true, true, 9}}) {
        SCOPED_TRACE(c.floor);
        EventAnalysis::mInfinityBattleWin = c.win;
        UI_BattleFinish::mDic_BattleTeamMemberData.clear();
        const int deletes = BattleMemory::mDeleteCount;
        wire::Writer w;
        w.u8(0).u16(c.floor);
        // The two experience values are part of the message only for a new floor, so the bytes
        // sent must agree with the floor stored before.
        if (c.finish) w.i32(500).i32(60);
        // Every end reply in these tests is preceded by this call, which puts the client in the
        // state of having sent its report for (16,26).
        net_test::EndReportSent(EBattle::Sanctuary, 16, 26);
        Send(16, 26, w);
        EXPECT_EQ(BattleMemory::mDeleteCount, deletes + 1);
        EXPECT_EQ(GData::mNowInFinityFloor, c.floor);
        EXPECT_EQ(UI_BattleFinish::mDic_BattleTeamMemberData.size(), c.finish ? 1u : 0u);
        if (c.finish) {
            EXPECT_EQ(UI_BattleFinish::mCharExp, 500);
            EXPECT_EQ(UI_BattleFinish::mPlayerExp, 60);
            EXPECT_EQ(UI_BattleFinish::Inst()->mBattleTeamIdx, 1);
        }
        // The tower's own request for the friends' floors (a floor reached before goes back to it) aside.
        std::vector<wire::ClientFrame> sent = Requests();
        std::erase_if(sent, [](const wire::ClientFrame& f) { return f.main == 16 && f.sub == 28; });
        // Guards the size() - 2 below, which would wrap round to a huge index with fewer than two
        // requests.
        ASSERT_GE(sent.size(), 2u);
        // The items used go first, as the endless tower's kind; the event log names the floor.
        EXPECT_EQ(sent[sent.size() - 2].main, 120);
        EXPECT_EQ(sent[sent.size() - 2].payload.at(0), 2);
        EXPECT_EQ(sent.back().main, 2);
        EXPECT_EQ(sent.back().sub, 22);
        // The type byte is followed by the floor as four bytes, lowest first: floor 11 gives 9,
        // 11, 0, 0, 0.
        EXPECT_EQ(sent.back().payload, (std::vector<std::uint8_t>{c.logType, std::uint8_t(c.floor), 0, 0, 0}));
        Send(120, 23, wire::Writer());
    }
    // A floor reached before goes back to the tower, which asks for the friends' floors.
    int floorAsks = 0;
    for (const wire::ClientFrame& f : Requests())
        if (f.main == 16 && f.sub == 28) ++floorAsks;
    EXPECT_EQ(floorAsks, 1);

    net_test::EndReportSent(EBattle::Sanctuary, 16, 26);
    Send(16, 26, wire::Writer().u8(1));
    EXPECT_EQ(BoxShown(), 80035);
    EXPECT_FALSE(GData::mIsInFinity);
    EXPECT_TRUE(PressBox());
    t.step(30);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::QUEST);
}

TEST_F(FrontierMessagesTest, AnEndlessTowerTeamThatDoesNotExistGivesNoMembers) {
    // No team has number 7. Floor 3 is new after floor 2, so the finish data is read and the
    // member lookup is reached.
    GData::mRoleData.refugeTeamNum = 7;
    GData::mNowInFinityFloor = 2;
    net_test::EndReportSent(EBattle::Sanctuary, 16, 26);
    Send(16, 26, wire::Writer().u8(0).u16(3).i32(10).i32(20));
    EXPECT_TRUE(LoggedError("endless tower team 7 does not exist"));
    EXPECT_TRUE(UI_BattleFinish::mDic_BattleTeamMemberData.empty());
    // The missing team costs only the member list: the floor and the experience from the same
    // message are still stored.
    EXPECT_EQ(GData::mNowInFinityFloor, 3);
    EXPECT_EQ(UI_BattleFinish::mCharExp, 10);
}

TEST_F(FrontierMessagesTest, EndlessTowerRankingsAndFriendsFloorsReachTheStore) {
    GData::mPlayerLoginInfo.playerID = 900;
    GData::mRoleData.roleLV = 44;
    GData::mNowInFinityFloor = 7;
    wire::Writer floors;
    // A friend is an id, a name, a head picture and a floor. The middle one has id 0 and is
    // dropped, so floor 7 keeps one friend although two rows name it.
    floors.u8(3).u32(5).text(u"five").u16(301).u16(7).u32(0).text(u"none").u16(302).u16(7);
    floors.u32(6).text(u"six").u16(303).u16(9);
    Send(16, 28, floors);
    ASSERT_EQ(GData::mFriendFloorDataDic.size(), 2u);
    EXPECT_EQ(GData::mFriendFloorDataDic[7].size(), 1u);
    EXPECT_EQ(GData::mFriendFloorDataDic[9][0].headPic, 303);
    EXPECT_EQ(GData::mPlayerNameCacheDic[6], u"six");
    t.step(30);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::INFINITY_);

    // Appends one ranking row, shared by the friends' list and the top list, whose rows have the
    // same form.
    const auto row = [](wire::Writer& w, std::uint32_t id, std::uint16_t floor, std::uint32_t time) {
        w.u32(id).text(u"r").u16(301).u16(30).text(u"").u16(floor).u32(time);
    };
    wire::Writer friends;
    // The 5000 is the player's own record time, which returns in the row added for player 900; the
    // 4 counts the rows that follow.
    friends.u16(0).u32(5000).u8(4);
    row(friends, 12, 7, 4000);
    row(friends, 11, 7, 4000);
    // Floor 0 means no floor reached: this row is left out, so four rows sent less one, plus the
    // player's own, make four.
    row(friends, 13, 0, 1);
    row(friends, 14, 8, 9000);
    Send(16, 29, friends);
    const auto& list = GData::mInFinityFriendRankList;
    ASSERT_EQ(list.size(), 4u);
    // Higher floors first, then who got there first, then the lower id; the player's own row joins in.
    EXPECT_EQ(list[0].playerID, 14u);
    EXPECT_EQ(list[1].playerID, 11u);
    EXPECT_EQ(list[2].playerID, 12u);
    // On floor 7 with time 5000 the player comes after 11 and 12, who reached it at 4000. Level
    // and floor come from the stored role data, not from the message.
    EXPECT_EQ(list[3].playerID, 900u);
    EXPECT_EQ(list[3].recordTime, 5000u);
    EXPECT_EQ(list[3].playerLV, 44);
    EXPECT_EQ(UI_InFinityRank::Inst()->mMode, 1);

    wire::Writer top;
    top.u8(0).u32(31).u16(0).u8(1);
    row(top, 21, 50, 1);
    Send(16, 30, top);
    ASSERT_EQ(GData::mInFinityRank100List.size(), 1u);
    EXPECT_EQ(GData::mInFinityRank100SN, 31u);
    EXPECT_EQ(UI_InFinityRank::Inst()->mMode, 0);
    // Result 2 keeps the list already held, while result 1 below empties it.
    Send(16, 30, wire::Writer().u8(2));
    EXPECT_EQ(GData::mInFinityRank100List.size(), 1u);
    Send(16, 30, wire::Writer().u8(1));
    EXPECT_TRUE(GData::mInFinityRank100List.empty());
}

}  // namespace
