// The class ladder from the game server: its state, board, rankings, the class battle's start and finish, the
// class teams and the three report lists; with the fields checked in the store, the analytics events and mission
// reports sent, and the boxes' buttons and page actions run after another message came in between.

#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "net/LadderNetFixture.h"
#include "net/QEVSocket.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_BattleAuto.h"
#include "ui/battle/UI_BattleSetting.h"
#include "ui/explore/UI_QuestEntrance.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"
#include "ui/versus/UI_RankList.h"
#include "ui/versus/pvp/UI_PvpClass.h"
#include "ui/versus/pvp/UI_PvpClassEnterance.h"
#include "ui/versus/pvp/UI_PvpFinish.h"
#include "ui/versus/pvp/UI_PvpReport.h"

#include <functional>
#include <vector>

namespace {

// The tests hand the client frames of main 8 through Send and then look at what came of them: the
// values stored in GData, the screens and the page on top, the message box, and the frames the
// client wrote back. The helpers build the board and ranking records and wait for pages, which
// open over several steps. The state involved sits in statics and UI singletons shared by the
// whole program, so the constructor puts the finish screen, the battle id and the page stack into
// a known state. The last test turns the direction round and compares requests byte for byte.
class ClassLadderMessagesTest : public ladder_test::GameServerFixture {
protected:
    ClassLadderMessagesTest() {
        UI_PvpFinish::mIsWin = false;
        UI_PvpFinish::mTurn = 0;
        UI_PvpFinish::mLife = 0;
        UI_PvpFinish::mRank = 0;
        UI_PvpFinish::mPoint = 0;
        UI_PvpFinish::mEnemyName.clear();
        // The finish test expects this id back as the first parameter of its events, as in (12,
        // 4711).
        BattleSys::classBattleID = 4711;
        BattleMemory::mDeleteCount = 0;
        UI_MainBottom::ClearPageStack();
    }
    // The analytics events (2,22) sent since the greeting: (event type, first parameter).
    std::vector<std::pair<int, std::int32_t>> Events() {
        // SentOf returns the matching frames of the whole test so far, so the result grows: a
        // second call also returns the events the first one returned.
        std::vector<std::pair<int, std::int32_t>> out;
        for (const wire::ClientFrame& f : SentOf(2, 22)) {
            wire::Reader r(f.payload);
            // The type is read into a local first because both reads move the same reader, and the
            // order in which the arguments of one call are evaluated is not fixed.
            const int type = r.u8();
            out.emplace_back(type, r.i32());
        }
        return out;
    }
    // Writes one board record and returns the same writer. The i32 of 1500 is the point value the
    // board test reads back; the other fixed numbers only fill the record.
    static wire::Writer& Board(wire::Writer& w, std::uint32_t id, std::u16string name) {
        return w.u32(id).text(name).u16(9).i32(1500).u16(3).u16(1);
    }
    // Writes one ranking record, with the rank as its last field. The id is an i32 here, where a
    // board record has a u32.
    static wire::Writer& Rank(wire::Writer& w, std::int32_t id, std::u16string name, std::int32_t rank) {
        return w.i32(id).text(name).u16(12).u16(40).text(u"hi").i32(2000).u16(5).u16(6).i32(rank);
    }
    // The rank list page is the one on top and shows that list itself.
    bool Listed(const std::vector<TPlayerRank>& list) {
        // The comparison is by address, so a copy with equal rows does not pass. Testing IsExist()
        // first keeps Inst() from being called while there is no rank list.
        return t.stepUntil(
            [&list] {
                return UI_MainBottom::NowLvAPage().Page == EPage::PVP_CLASS_RANK_BOARD && UI_RankList::IsExist() &&
                       UI_RankList::Inst()->ListData() == &list;
            },
            200);
    }
    // Opens the page and steps until it is the current one. The result is false if that takes more
    // than 200 steps, so callers assert it before relying on the page.
    bool OpenPage(EPage page) {
        UI_MainBottom::Inst()->openLvAPage(page, nullptr, nullptr, u"", true, 1, true, true);
        return t.stepUntil([page] { return UI_MainBottom::NowLvAPage().Page == page; }, 200);
    }
};

TEST_F(ClassLadderMessagesTest, ClassStateStoresTheSeasonAsText) {
    UI_QuestEntrance::Inst()->Show(true);
    wire::Writer w;
    // Field by field: rank 12, points 3400, 30 played, 21 won, class 4, open flag 1, then two
    // dates of four bytes each and the two rewards. The year byte counts from 2000 and the parts
    // are padded, so 24, 3, 7, 5 becomes "2024/03/07 05:00".
    w.i32(12).i32(3400).u16(30).u16(21).u8(4).u8(1).u8(24).u8(3).u8(7).u8(5).u8(24).u8(12).u8(31).u8(23).u8(2).u8(1);
    Send(8, 1, w);
    const TPvpData& pvp = GData::mPvpData;
    EXPECT_EQ(pvp.rank, 12);
    EXPECT_EQ(pvp.point, 3400);
    EXPECT_EQ(pvp.playVal, 30);
    EXPECT_EQ(pvp.winVal, 21);
    EXPECT_EQ(pvp.classVal, 4);
    EXPECT_EQ(pvp.playTimeReward, 2);
    EXPECT_EQ(pvp.pointReward, 1);
    EXPECT_EQ(GData::mIsPvPClassOpen, 1);
    EXPECT_EQ(GData::mClassOpenDate, u"2024/03/07 05:00");
    EXPECT_EQ(GData::mClassCloseDate, u"2024/12/31 23:00");
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "UpdateClassStatus"));

    // With the ladder's entrance shown as well, the quest entrance alone takes the state.
    UI_PvpClassEnterance::Inst()->Show(true);
    // Without clearing the log, the line from the first message would satisfy the check below.
    t.log().clear();
    Send(8, 1, w);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "UpdateClassStatus"));
    EXPECT_FALSE(Logged(engine::LogLevel::Info, "SetPvPClassInfo"));

    // With the quest entrance gone, the same message must now reach the ladder's entrance.
    UI_QuestEntrance::CloseAndDestroy();
    UI_PvpClassEnterance::Inst()->Show(true);
    t.log().clear();
    Send(8, 1, w);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "SetPvPClassInfo"));

    // Cut short: nothing changes.
    GData::mPvpData.rank = 1;
    std::vector<std::uint8_t> cut = w.bytes();
    // Only the final byte, the point reward, is missing. Rank 12 is still complete in the frame,
    // so a rank that stays 1 shows that nothing is stored before the whole message has been read.
    cut.resize(cut.size() - 1);
    Send(8, 1, wire::Writer().raw(cut));
    EXPECT_EQ(GData::mPvpData.rank, 1);
}

TEST_F(ClassLadderMessagesTest, ClassBoardClosesTheFinishScreenAndOpensTheEntrancePage) {
    UI_PvpFinish::Inst()->Show(true);
    ASSERT_TRUE(OpenPage(EPage::HOME));
    // A second page on top of HOME puts an entry on the stack; with an empty stack the later check
    // for a cleared one would prove nothing.
    ASSERT_TRUE(OpenPage(EPage::PVP_CLASS_CHALLENGE));
    EXPECT_FALSE(UI_MainBottom::PageStack().empty());
    wire::Writer w;
    // The number of records comes first, and the list keeps the order of the wire: id 8 ends up at
    // index 1.
    w.u8(2);
    Board(w, 7, u"Ann");
    Board(w, 8, u"Bo");
    Send(8, 2, w);
    ASSERT_EQ(GData::mPlayerRankList.size(), 2u);
    EXPECT_EQ(GData::mPlayerRankList[1].playerID, 8u);
    EXPECT_EQ(GData::mPlayerRankList[1].name, u"Bo");
    EXPECT_EQ(GData::mPlayerRankList[1].point, 1500);
    EXPECT_FALSE(UI_PvpFinish::ExistAndVisible());
    const TPageUnit& page = UI_MainBottom::NowLvAPage();
    EXPECT_EQ(page.Page, EPage::PVP_CLASS_ENTERANCE);
    EXPECT_FALSE(page.isTop);
    EXPECT_TRUE(page.isBottom);
    EXPECT_TRUE(UI_MainBottom::PageStack().empty() || UI_MainBottom::PageStack().back().Page != EPage::HOME)
        << "the stack was cleared before the page opened";

    // The page's actions run later, after other messages came in.
    Send(8, 1, wire::Writer().i32(1).i32(1).u16(1).u16(1).u8(1).u8(1).u32(0).u32(0).u8(0).u8(0));
    // The state message just sent is as long as a full one, 24 bytes: its two u32 zeros fill the
    // eight date bytes.
    ASSERT_TRUE(t.stepUntil([] { return UI_PvpClassEnterance::ExistAndVisible(); }, 200));
    page.CloseFunc();
    t.step(1);
    EXPECT_FALSE(UI_PvpClassEnterance::IsExist());
}

TEST_F(ClassLadderMessagesTest, RankingsFillTheirListOrReopenTheHeldOne) {
    UI_PvpClassEnterance::Inst()->Show(true);
    wire::Writer top;
    // The first byte picks the list (1 the top, 2 the ranks around the player) and the second is
    // the result. Only after result 0 do the list's id and the record count follow.
    top.u8(1).u8(0).u32(55).u8(2);
    Rank(top, 1, u"A", 1);
    Rank(top, 2, u"B", 2);
    Send(8, 8, top);
    EXPECT_EQ(GData::mClassBoardTopID, 55u);
    ASSERT_EQ(GData::mClassBoardTopList.size(), 2u);
    EXPECT_EQ(GData::mClassBoardTopList[1].playerName, u"B");
    EXPECT_EQ(GData::mClassBoardTopList[1].playerMessage, u"hi");
    EXPECT_EQ(GData::mClassBoardTopList[1].playerRank, 2);
    EXPECT_TRUE(Listed(GData::mClassBoardTopList));

    wire::Writer near;
    near.u8(2).u8(0).u32(66).u8(1);
    Rank(near, 9, u"C", 40);
    Send(8, 8, near);
    EXPECT_EQ(GData::mClassBoardNearID, 66u);
    ASSERT_EQ(GData::mClassBoardNearList.size(), 1u);
    EXPECT_EQ(GData::mClassBoardTopList.size(), 2u) << "the other list stays";
    EXPECT_TRUE(Listed(GData::mClassBoardNearList));

    // Result 2 brings no records: the list already held is opened again. The near list is on top
    // at this point, so the page has to change for the check to pass.
    Send(8, 8, wire::Writer().u8(1).u8(2));
    EXPECT_TRUE(Listed(GData::mClassBoardTopList)) << "the held list is shown again";
    EXPECT_EQ(GData::mClassBoardTopList.size(), 2u);
    // Result 7 is neither a list nor a known refusal. The top list stays on the page and no box
    // opens, while results 1 and 4 below each have a box of their own.
    Send(8, 8, wire::Writer().u8(2).u8(7));
    EXPECT_TRUE(Listed(GData::mClassBoardTopList)) << "no other list opened";
    EXPECT_EQ(BoxShown(), 0);
    Send(8, 8, wire::Writer().u8(2).u8(1));
    EXPECT_EQ(BoxShown(), 80042);
    Send(8, 8, wire::Writer().u8(2).u8(4));
    EXPECT_EQ(BoxShown(), 80043);
}

TEST_F(ClassLadderMessagesTest, BattleStartCountsTheMissionAndReportsTheEvent) {
    // Mission 30 is held before any message arrives, so the two refused starts would show up in
    // the reports below if they counted as well.
    HoldMission(0, 30, EMissionCond::DoRankWar);
    Send(8, 5, wire::Writer().u8(1));
    EXPECT_EQ(BoxShown(), 80035);
    Send(8, 5, wire::Writer().u8(2));
    // Covers both refusals above, result 1 with its box and result 2.
    EXPECT_TRUE(Events().empty());
    // class battle 4711, serial 9, level 30, six AI types, no rush, leader on stand 1, no members
    Send(8, 5, wire::Writer().u8(0).u32(4711).u32(9).u8(30).u8(1).u8(1).u8(1).u8(1).u8(1).u8(1).u8(0).u8(1).u8(0));
    EXPECT_EQ(BattleSys::mBattleSN, 9u);
    // One report for mission 30 with the count 1, although three start replies came in: only the
    // one with result 0 counts.
    EXPECT_EQ(MissionReports(), (std::vector<std::pair<std::uint16_t, std::uint32_t>>{{30, 1}}));
    EXPECT_EQ(Events(), (std::vector<std::pair<int, std::int32_t>>{{11, 4711}}));
}

TEST_F(ClassLadderMessagesTest, BattleFinishSettlesWinsAndLossesAndRestartsWhatCannotBeSettled) {
    HoldMission(0, 31, EMissionCond::RankWarWin);
    HoldMission(1, 32, EMissionCond::RankWarNoDie);
    HoldMission(2, 33, EMissionCond::RankWarRank);
    // Builds a fresh frame for each use: result 0, rank 17, 2500 points, two values not checked
    // here, then the enemy's picture 230, name and lucky bag 9.
    auto finish = [] {
        wire::Writer w;
        w.u8(0).i32(17).i32(2500).u8(1).i32(-1).u16(230).text(u"Rival").u16(9);
        return w;
    };
    // Won with all five standing.
    UI_PvpFinish::mIsWin = true;
    UI_PvpFinish::mTurn = 6;
    UI_PvpFinish::mLife = 5;
    // Repeated before every (8,6) reply in this test; a new case needs its own call.
    net_test::EndReportSent(EBattle::Class, 8, 6);
    Send(8, 6, finish());
    EXPECT_EQ(BattleMemory::mDeleteCount, 1);
    EXPECT_EQ(UI_PvpFinish::mRank, 17);
    EXPECT_EQ(UI_PvpFinish::mPoint, 2500);
    EXPECT_EQ(UI_PvpFinish::mEnemyName, u"Rival");
    EXPECT_EQ(UI_PvpFinish::mEnemyPic, 230);
    EXPECT_EQ(UI_PvpFinish::mLuckyBagID, 9);
    EXPECT_TRUE(UI_PvpFinish::ExistAndVisible());
    // The second number is not always a count: mission 33, held for the rank, reports the new rank
    // 17, while the win and the battle without a loss report 1. The order is checked too, with 33
    // ahead of 32.
    EXPECT_EQ(MissionReports(), (std::vector<std::pair<std::uint16_t, std::uint32_t>>{{31, 1}, {33, 17}, {32, 1}}));
    // Lost: no mission, the failed event.
    UI_PvpFinish::mIsWin = false;
    net_test::EndReportSent(EBattle::Class, 8, 6);
    Send(8, 6, finish());
    EXPECT_TRUE(MissionReports().empty());
    // Events() covers the whole test, so the win's event 12 comes before the loss's 13.
    // MissionReports() above no longer returns the win's three.
    EXPECT_EQ(Events(), (std::vector<std::pair<int, std::int32_t>>{{12, 4711}, {13, 4711}}));

    // Result 5 has box 317, the other four 315, and each of them must hold the way on.
    for (const std::uint8_t result : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(int(result));
        // Four of the five results show the same box, so one left open from the round before would
        // hide a missing one.
        UI_MsgBox::Inst()->Close();
        net_test::EndReportSent(EBattle::Class, 8, 6);
        Send(8, 6, wire::Writer().u8(result));
        EXPECT_EQ(BoxShown(), result == 5 ? 317 : 315);
        EXPECT_TRUE(UI_MsgBox::Inst()->HoldsWayOn());
    }
    // A finish cut short cannot be settled either.
    UI_MsgBox::Inst()->Close();
    std::vector<std::uint8_t> cut = finish().bytes();
    // Three bytes take away the lucky bag's u16 and the last byte of the name. The result byte
    // still says 0, yet the outcome is box 315, as for the results that cannot be settled.
    cut.resize(cut.size() - 3);
    net_test::EndReportSent(EBattle::Class, 8, 6);
    Send(8, 6, wire::Writer().raw(cut));
    EXPECT_EQ(BoxShown(), 315);

    // Refused: the button leads back to the ladder, also after another message came in.
    UI_MsgBox::Inst()->Close();
    net_test::EndReportSent(EBattle::Class, 8, 6);
    Send(8, 6, wire::Writer().u8(1));
    EXPECT_EQ(BoxShown(), 80035);
    Send(8, 7, wire::Writer().u8(0));
    t.log().clear();
    // The count is taken before the button is pressed, so only a request caused by the press can
    // raise it.
    const std::size_t asked = SentOf(8, 1).size();
    ASSERT_TRUE(PressOk());
    t.step(2);
    EXPECT_EQ(SentOf(8, 1).size(), asked + 1) << "the class data asked again on the way back";
}

TEST_F(ClassLadderMessagesTest, ClassTeamsAreStoredFromTheSettingsScreen) {
    // Teams 2 and 4 differ from each other and from the stored 0, so a swapped or missing value
    // shows.
    UI_BattleSetting::mstaticChallengeNumber = 2;
    UI_BattleSetting::mstaticDefendNumber = 4;
    UI_BattleAuto::OpenForPvpDef(151, {});
    UI_BattleAuto::Inst()->SendClassAi();
    // Result 1 is a refusal: the stored team stays 0 and the screen stays open for another try.
    Send(8, 7, wire::Writer().u8(1));
    EXPECT_EQ(GData::mPvpData.atkTeamIdx, 0);
    EXPECT_TRUE(UI_BattleAuto::ExistAndVisible());
    // Asked again; the statics are cleared while the request is under way.
    UI_BattleAuto::Inst()->SendClassAi();
    UI_BattleSetting::mstaticChallengeNumber = 0;
    UI_BattleSetting::mstaticDefendNumber = 0;
    Send(8, 7, wire::Writer().u8(0));
    EXPECT_EQ(GData::mPvpData.atkTeamIdx, 2) << "the teams the request carried";
    EXPECT_EQ(GData::mPvpData.defTeamIdx, 4);
    EXPECT_FALSE(UI_BattleAuto::ExistAndVisible()) << "the settings close";
    // A reply that answers nothing asked changes nothing.
    GData::mPvpData.atkTeamIdx = 1;
    Send(8, 7, wire::Writer().u8(0));
    EXPECT_EQ(GData::mPvpData.atkTeamIdx, 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "none were asked for"));
}

// A renewed connection sends again only the one request it kept: the class teams asked for beside it are lost with
// the old connection, so the replies that follow commit the kept request's teams and nothing else.
TEST_F(ClassLadderMessagesTest, ARenewedConnectionKeepsOnlyTheClassTeamsItSendsAgain) {
    UI_BattleAuto::OpenForPvpDef(151, {});
    UI_BattleSetting::mstaticChallengeNumber = 2;
    UI_BattleSetting::mstaticDefendNumber = 4;
    // This request, with teams 2 and 4, is the one kept while its reply is awaited.
    UI_BattleAuto::Inst()->SendClassAi();
    // Asked again while the first waits: this one is not kept for sending again.
    UI_BattleSetting::mstaticChallengeNumber = 1;
    UI_BattleSetting::mstaticDefendNumber = 3;
    UI_BattleAuto::Inst()->SendClassAi();
    // An empty (1,1) stands for the greeting of the renewed connection; the kept request goes out
    // again after it.
    Send(1, 1, wire::Writer());
    Send(8, 7, wire::Writer().u8(0));
    EXPECT_EQ(GData::mPvpData.atkTeamIdx, 2) << "the kept request's teams";
    EXPECT_EQ(GData::mPvpData.defTeamIdx, 4);
    // A second reply would commit teams 1 and 3 if the request beside the kept one had survived
    // the change of connection.
    Send(8, 7, wire::Writer().u8(0));
    EXPECT_EQ(GData::mPvpData.atkTeamIdx, 2) << "the lost request commits nothing";
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "none were asked for"));

    // Nothing kept: a renewed connection forgets every request asked for.
    UI_BattleAuto::SendClassTeams({0, 0}, UI_BattleAuto::Inst()->mAiTypeAry, false, false);
    // The request just sent carried teams 0 and 0. Had it survived the greeting, the reply would
    // set the attack team to 0 instead of leaving it at 2.
    Send(1, 1, wire::Writer());
    Send(8, 7, wire::Writer().u8(0));
    EXPECT_EQ(GData::mPvpData.atkTeamIdx, 2);
}

TEST_F(ClassLadderMessagesTest, ReportListsAreHandedOnOrCloseTheirPage) {
    // An offer of other than three challengers, or one cut short, changes nothing.
    Send(8, 4, wire::Writer().u8(0).u32(99).u8(1));
    EXPECT_EQ(UI_PvpClass::Inst()->mClassBattleID, 0u);
    // Three challengers are announced but only the first one's id follows. Match id 99 was
    // readable, and still must not be stored.
    Send(8, 4, wire::Writer().u8(0).u32(99).u8(3).u32(5));
    EXPECT_EQ(UI_PvpClass::Inst()->mClassBattleID, 0u);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "cut short"));

    // Each list its own record.
    wire::Writer rank;
    rank.u8(2);
    // 0xFFF6 read as a signed 16-bit number is -10, so points can be lost. The state is stored one
    // lower than sent: 1 becomes 0, and 2 in the next record becomes 1.
    rank.u16(1).text(u"X").u32(20001).u8(1).u16(0xFFF6).u8(12).u8(31);
    rank.u16(2).text(u"Y").u32(20002).u8(2).u16(25).u8(1).u8(2);
    Send(8, 3, rank);
    UI_PvpReport* screen = UI_PvpReport::Inst();
    ASSERT_EQ(screen->mReportDataList.size(), 2u);
    EXPECT_EQ(screen->mReportDataList[0].reportPoint, -10);
    EXPECT_EQ(screen->mReportDataList[0].reportState, 0);
    EXPECT_EQ(screen->mReportDataList[0].reportTimeMonth, 12);
    EXPECT_EQ(screen->mReportDataList[0].reportTimeDay, 31);
    EXPECT_EQ(screen->mReportDataList[1].playerName, u"Y");
    EXPECT_EQ(screen->mReportDataList[1].reportState, 1);
    wire::Writer explore;
    // This list has one more byte ahead of its count, so 3 is not the number of records; 1 is.
    explore.u8(3).u8(1);
    // Player id 9999 lies just below the first real player, 10000, and is marked as an NPC. State
    // 255 is stored unchanged, unlike the states of the first list.
    explore.u16(5).text(u"Z").u32(9999).u8(255).u16(40);
    Send(8, 14, explore);
    ASSERT_EQ(screen->mReportDataList.size(), 1u);
    EXPECT_EQ(screen->mReportDataList[0].isNpc, 1);
    EXPECT_EQ(screen->mReportDataList[0].reportState, 255);
    EXPECT_EQ(screen->mReportDataList[0].reportPoint, 40);
    wire::Writer fight;
    fight.u8(1);
    fight.u16(6).text(u"W").u32(10000).u8(1).u8(2).u16(77).u8(1);
    Send(8, 25, fight);
    ASSERT_EQ(screen->mReportDataList.size(), 1u);
    EXPECT_EQ(screen->mReportDataList[0].playerLeaderId, 6);
    EXPECT_EQ(screen->mReportDataList[0].isNpc, 0) << "10000 is a player";
    EXPECT_EQ(screen->mReportDataList[0].itemId, 77);
    EXPECT_EQ(screen->mReportDataList[0].isSucFight, 1);
    // A list cut short keeps the shown one.
    t.log().clear();
    // Three records are announced and the first breaks off after its leader id. The list from
    // (8,25), with item 77, has to survive.
    Send(8, 3, wire::Writer().u8(3).u16(1));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "cut short"));
    EXPECT_EQ(screen->mReportDataList[0].itemId, 77);

    // An empty list: the box, whose button leaves the report page, after another report box replaced it.
    ASSERT_TRUE(OpenPage(EPage::HOME));
    // HOME lies under the report page, so it is where the box's button must lead.
    ASSERT_TRUE(OpenPage(EPage::PVP_REPORT));
    // The byte after the zero count is surplus; the message still counts as an empty list.
    Send(8, 3, wire::Writer().u8(0).u8(0xEE));
    EXPECT_EQ(BoxShown(), 50043);
    Send(8, 25, wire::Writer().u8(0));
    Send(8, 14, wire::Writer().u8(1).u8(0));
    EXPECT_EQ(BoxShown(), 50043);
    ASSERT_TRUE(PressOk());
    EXPECT_TRUE(t.stepUntil([] { return UI_MainBottom::NowLvAPage().Page == EPage::HOME; }, 200));
    // Three empty lists came in, but they share one box, so a second press finds nothing.
    EXPECT_FALSE(PressOk()) << "one box, one button";
}

}  // namespace

// This test stands behind the closing brace of the unnamed namespace; the fixture can still be
// used because its name stays visible in the rest of the same source file.
TEST_F(ClassLadderMessagesTest, LadderRequestsAreSentByteForByte) {
    GData::mIsPvPClassOpen = 1;
    GData::mClassBoardTopID = 55;
    // Four different bytes make the order visible: the payload must end in 4, 3, 2, 1, lowest byte
    // first.
    GData::mClassBoardNearID = 0x01020304;
    const std::uint32_t self = GData::mPlayerLoginInfo.playerID;
    // An offer under match 0x0A0B0C0D whose easy challenger is 20003.
    wire::Writer offer;
    offer.u8(0).u32(0x0A0B0C0D).u8(3);
    // The position decides the difficulty: the first challenger, 20001 (0x4E21), is the hard one
    // sent with 1, and the third, 20003 (0x4E23), the easy one sent with 3.
    for (std::uint32_t id : {20001u, 20002u, 20003u})
        offer.u32(id).text(u"C").u16(30).u16(2).i32(9000).u16(4).u16(6).i32(7);
    struct Row {
        const char* name;
        std::function<void()> act;
        std::uint8_t main, sub;
        std::vector<std::uint8_t> payload;
    };
    // The order of the rows matters: the hard fight uses the offer that the easy fight's row
    // delivers.
    const std::vector<Row> rows{
        {"the challengers", [] { UI_PvpClassEnterance::ClickFightYes({}); }, 8, 4, {0}},
        {"the top ranks with the held list's id",
         [] { UI_PvpClassEnterance::Inst()->B_TopRank(nullptr); },
         8,
         8,
         {1, 55, 0, 0, 0}},
        {"the ranks around the player",
         [] { UI_PvpClassEnterance::Inst()->B_AroundRank(nullptr); },
         8,
         8,
         {2, 4, 3, 2, 1}},
        {"a board player's attack team",
         [] { UI_PvpClassEnterance::Inst()->sendToAskAtkTeamInfo(0x00004E21); },
         15,
         27,
         {0x21, 0x4E, 0, 0}},
        {"the easy fight: no platform string, the match, the challenger, difficulty 3",
         [&] {
             Send(8, 4, offer);
             GData::mQEVSocket->ForceStopWaitServer();
             UI_PvpClass::Inst()->clickEasy(nullptr);
         },
         8,
         5,
         {0, 0, 0x0D, 0x0C, 0x0B, 0x0A, 0x23, 0x4E, 0, 0, 3}},
        {"the hard fight",
         [] { UI_PvpClass::Inst()->clickHard(nullptr); },
         8,
         5,
         {0, 0, 0x0D, 0x0C, 0x0B, 0x0A, 0x21, 0x4E, 0, 0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row may leave a request waiting for its reply, and while one waits the next would
        // not be sent.
        GData::mQEVSocket->ForceStopWaitServer();
        // Several rows share a main and sub number, so a row is judged by the one frame it adds.
        const std::size_t before = SentOf(row.main, row.sub).size();
        row.act();
        t.step();
        const std::vector<wire::ClientFrame> sent = SentOf(row.main, row.sub);
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().payload, row.payload);
    }
    // The player's own row shows the own team without asking; a request under way sends nothing more.
    GData::mQEVSocket->ForceStopWaitServer();
    const std::size_t teams = SentOf(15, 27).size();
    UI_PvpClassEnterance::Inst()->sendToAskAtkTeamInfo(self);
    UI_PvpClassEnterance::Inst()->B_TopRank(nullptr);
    // Counted after the first click, whose request starts the wait; the second click must not add
    // to it.
    const std::size_t tops = SentOf(8, 8).size();
    UI_PvpClassEnterance::Inst()->B_TopRank(nullptr);
    UI_PvpClassEnterance::ClickFightYes({});
    t.step();
    EXPECT_EQ(SentOf(15, 27).size(), teams);
    EXPECT_EQ(SentOf(8, 8).size(), tops);
}
