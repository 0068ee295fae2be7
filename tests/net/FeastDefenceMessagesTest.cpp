// The feast (main 9) and the city defence (main 19) from the game server: the feast clock and index, the defence
// battle's start and end, the boards, the main data and the world map's icons; with the fields checked in the
// store and the boxes' buttons and page actions run after another message came in between.

#include "battle/BattleSys.h"
#include "data/GPageStates.h"
#include "net/LadderNetFixture.h"
#include "rules/GFunction.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_DefenceFinish.h"
#include "ui/explore/UI_WorldMap.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Feast.h"
#include "ui/home/UI_Home.h"
#include "ui/versus/defence/UI_Defence.h"

#include <vector>

namespace {

// Feeds hand-built server messages of mains 9 and 19 to the client's handlers and checks what they
// leave behind. Send delivers a payload, the handler writes into static stores such as GData,
// BattleSys and UI_Defence or opens a screen, and the test then reads those stores and the
// messages the client sent back. The stores outlive a test, so the constructor puts the ones used
// here back to a known start. Pages and closings need frames, which t.step and t.stepUntil run. In
// these tests a 19,2 answer is preceded by net_test::EndReportSent.
class FeastDefenceMessagesTest : public ladder_test::GameServerFixture {
protected:
    FeastDefenceMessagesTest() {
        GFeastState::SetState(false);
        UI_Defence::ResetStatics();
        UI_DefenceFinish::ResetStatics();
        BattleSys::mBattleMode = 0;
        BattleSys::mBattleSN = 0;
        UI_MainBottom::ClearPageStack();
    }
    // Cast to 32 bits because the replies carry the server time as a u32 of UTC seconds.
    static std::uint32_t UtcNow() { return static_cast<std::uint32_t>(GFunction::GetUtcNowTimeUnix()); }
    // Server time minus client time in seconds: a reply stamped UtcNow() + 3600 must give 3600,
    // one stamped UtcNow() - 60 must give -60.
    double Gap() const { return GData::mServerClientTimeGap.totalSeconds(); }
};

TEST_F(FeastDefenceMessagesTest, FeastRepliesRebaseTheClockAndReachTheScreen) {
    // Closed screen: it opens in the state the reply says.
    for (const std::uint8_t result : {0, 1}) {
        SCOPED_TRACE(int(result));
        // The first pass leaves the screen open, so it is closed and a frame is run; otherwise the
        // second pass would test the shown case instead of the opening one.
        UI_Feast::CloseAndDestroy();
        t.step(1);
        // Layout: result, server time, index. Result 0 makes the feast available and 1 does not,
        // yet both move the clock and open the screen.
        Send(9, 1, wire::Writer().u8(result).u32(UtcNow() + 3600).u8(2));
        EXPECT_DOUBLE_EQ(Gap(), 3600);
        EXPECT_EQ(GData::mDailyApCurrentIdx, 2);
        EXPECT_EQ(GFeastState::IsAvailable(), result == 0);
        EXPECT_TRUE(UI_Feast::ExistAndVisible());
    }
    // Shown: the screen takes the result.
    Send(9, 1, wire::Writer().u8(0).u32(UtcNow() - 60).u8(3));
    EXPECT_TRUE(GFeastState::IsAvailable());
    EXPECT_DOUBLE_EQ(Gap(), -60);
    EXPECT_EQ(GData::mDailyApCurrentIdx, 3);

    // Eating: refused carries no value byte; eaten carries it.
    Send(9, 2, wire::Writer().u8(1).u32(UtcNow() + 5).u8(4));
    // Had the handler looked for a value byte here, it would have eaten the first byte of the time
    // and the gap would not come out as 5.
    EXPECT_DOUBLE_EQ(Gap(), 5);
    EXPECT_EQ(GData::mDailyApCurrentIdx, 4);
    EXPECT_EQ(UI_Feast::Inst()->mEatResult, 1);
    EXPECT_EQ(UI_Feast::Inst()->mEatValue, 0);
    // With result 0 the value, 30, stands between the result and the time.
    Send(9, 2, wire::Writer().u8(0).u8(30).u32(UtcNow() + 7).u8(5));
    EXPECT_DOUBLE_EQ(Gap(), 7);
    EXPECT_EQ(UI_Feast::Inst()->mEatValue, 30);
    // After the screen closed, the clock and index are still taken.
    UI_Feast::CloseAndDestroy();
    t.step(1);
    // The value 31 has no screen to go to, and the answer must not bring the closed screen back.
    Send(9, 2, wire::Writer().u8(0).u8(31).u32(UtcNow() + 9).u8(6));
    EXPECT_DOUBLE_EQ(Gap(), 9);
    EXPECT_EQ(GData::mDailyApCurrentIdx, 6);
    EXPECT_FALSE(UI_Feast::IsExist());
    // Another result reads nothing; a reply cut short changes nothing.
    Send(9, 2, wire::Writer().u8(2).u32(UtcNow() + 99).u8(9));
    // Cleared so that the error looked for next can come from no message but the short one.
    t.log().clear();
    // The index byte is missing. The time before it is complete, but it must not be taken by
    // itself: the gap stays 9.
    Send(9, 1, wire::Writer().u8(0).u32(UtcNow() + 99));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "cut short"));
    EXPECT_DOUBLE_EQ(Gap(), 9);
    EXPECT_EQ(GData::mDailyApCurrentIdx, 6);
}

TEST_F(FeastDefenceMessagesTest, DefenceBattleStartByResult) {
    HoldMission(0, 40, EMissionCond::DoDefendWar);
    // Result 2 is silent, while result 1 below puts up a box; neither enters the battle mode.
    Send(19, 1, wire::Writer().u8(2));
    EXPECT_EQ(BoxShown(), 0);
    EXPECT_EQ(BattleSys::mBattleMode, 0);
    Send(19, 1, wire::Writer().u8(1));
    EXPECT_EQ(BoxShown(), 130011);
    // battle 3, serial 55, win kind 1, no waves
    Send(19, 1, wire::Writer().u8(0).u16(3).u32(55).u8(1).u16(0).u16(0).u8(0));
    EXPECT_EQ(BattleSys::mBattleMode, 7);
    EXPECT_EQ(BattleSys::mBattleSN, 55u);
    // One report, for mission 40 with a count of 1: the refused answers before it reported
    // nothing.
    EXPECT_EQ(MissionReports(), (std::vector<std::pair<std::uint16_t, std::uint32_t>>{{40, 1}}));
}

TEST_F(FeastDefenceMessagesTest, DefenceBattleEndOpensTheResultOrLeadsHomeOrRestarts) {
    HoldMission(0, 41, EMissionCond::DefendWarPerPoint);
    net_test::EndReportSent(EBattle::Defence, 19, 2);
    // Layout on success: result, battle point, total, own total, reward points, item kind 3, one
    // more byte, then the item's two parameters 2001 and 2.
    Send(19, 2, wire::Writer().u8(0).i32(120).i32(900).i32(300).i32(15).u8(3).u8(1).i32(2001).i32(2));
    const UI_DefenceFinish& r = *UI_DefenceFinish::Inst();
    EXPECT_EQ(r.mBattlePoint, 120);
    EXPECT_EQ(r.mTotalEndPoint, 900);
    EXPECT_EQ(r.mSelfEndPoint, 300);
    EXPECT_EQ(r.mRewardPoint, 15);
    EXPECT_EQ(r.mReward.itemKind, 3);
    EXPECT_EQ(r.mReward.itemPraAy, (std::array<std::int32_t, 2>{2001, 2}));
    EXPECT_TRUE(UI_DefenceFinish::ExistAndVisible());
    // Opening the result also sends a 120,23 report, and the client keeps waiting for the server
    // until the empty reply below arrives.
    const auto itemReports = SentOf(120, 23);
    ASSERT_EQ(itemReports.size(), 1u);
    EXPECT_EQ(itemReports[0].payload[0], 1) << "the defence's battle-item report";
    EXPECT_TRUE(socket->IsWaitServer());
    Send(120, 23, wire::Writer());
    EXPECT_FALSE(socket->IsWaitServer()) << "its reply ends the wait";
    // This condition reports the battle points, 120, where DoDefendWar reports a plain 1.
    EXPECT_EQ(MissionReports(), (std::vector<std::pair<std::uint16_t, std::uint32_t>>{{41, 120}}));

    // The refused end has no id in its message, so the request for the defence page takes 21 from
    // here.
    GDefenceEvent::SetDefenceID(21);
    net_test::EndReportSent(EBattle::Defence, 19, 2);
    Send(19, 2, wire::Writer().u8(1));
    EXPECT_EQ(BoxShown(), 130011);
    // Sent without a press of the box's button: the box and the way back come with the same
    // answer.
    const auto back = SentOf(19, 4);
    ASSERT_EQ(back.size(), 1u) << "a refused end goes back to the defence page";
    EXPECT_EQ(back[0].payload, wire::Writer().text(u"").u16(21).bytes());
    EXPECT_FALSE(UI_Battle::IsExist());
    // The test gives the 19,4 request no answer, so the wait is ended by hand before the next
    // answers are tried.
    socket->ForceStopWaitServer();
    for (const std::uint8_t result : {3, 5}) {
        // The previous box is closed first, so the number read below belongs to this result.
        UI_MsgBox::Inst()->Close();
        net_test::EndReportSent(EBattle::Defence, 19, 2);
        Send(19, 2, wire::Writer().u8(result));
        EXPECT_EQ(BoxShown(), 315);
        EXPECT_TRUE(UI_MsgBox::Inst()->HoldsWayOn()) << "only the restart is offered";
    }

    // Over: the button leads home, also after other messages came in.
    UI_MsgBox::Inst()->Close();
    net_test::EndReportSent(EBattle::Defence, 19, 2);
    Send(19, 2, wire::Writer().u8(2));
    EXPECT_EQ(BoxShown(), 130030);
    // Two other defence messages arrive while the box is up. Neither may replace the box or the
    // action behind its button, which is pressed after them.
    Send(19, 3, wire::Writer().u8(4).u16(8).u8(0));
    Send(19, 1, wire::Writer().u8(3));
    EXPECT_EQ(BoxShown(), 130030);
    ASSERT_TRUE(PressOk());
    // The page becomes the current one before its screen is up, so the two are waited for one
    // after the other, up to 200 frames each.
    ASSERT_TRUE(t.stepUntil([] { return UI_MainBottom::NowLvAPage().Page == EPage::HOME; }, 200));
    EXPECT_TRUE(t.stepUntil([] { return UI_Home::ExistAndVisible(); }, 200));
}

TEST_F(FeastDefenceMessagesTest, BoardsAndTheDefenceMainAreStored) {
    // An old row is left in the board to show that the message replaces it: two rows are expected
    // afterwards, not three.
    GData::mDefenceGuildBoard = {TDefenceBoard{}};
    t.step(5);
    // Taken just before the message, so the stored arrival time must fall between this value and
    // the time read after it.
    double before = GFunction::GetRealTimeTotalSecs();
    // Layout: city, guild id, row count, then per row rank, name, present points and id. The
    // second row is the one checked, since it reads right only if the first was read to its exact
    // length.
    Send(19, 3,
         wire::Writer().u8(4).u16(8).u8(2).i32(1).text(u"Owls").i32(500).i32(71).i32(2).text(u"Cats").i32(400).i32(72));
    EXPECT_EQ(GData::mDefenceGuildCity, 4);
    EXPECT_EQ(GData::mDefenceGuildID, 8);
    EXPECT_GT(GData::mDefenceGuildBoardTime, before) << "the arrival on the real running time";
    EXPECT_LE(GData::mDefenceGuildBoardTime, GFunction::GetRealTimeTotalSecs());
    ASSERT_EQ(GData::mDefenceGuildBoard.size(), 2u);
    EXPECT_EQ(GData::mDefenceGuildBoard[1].rank, 2);
    EXPECT_EQ(GData::mDefenceGuildBoard[1].name, u"Cats");
    EXPECT_EQ(GData::mDefenceGuildBoard[1].nowPoint, 400);
    EXPECT_EQ(GData::mDefenceGuildBoard[1].id, 72);
    // The guild rows carry no old points, so the field keeps its zero.
    EXPECT_EQ(GData::mDefenceGuildBoard[1].oldPoint, 0);

    // The own board has another row layout: id, name, 60, then the old points 50. It carries no
    // rank, which therefore stays 0.
    Send(19, 5, wire::Writer().u16(12).u8(1).i32(33).text(u"Me").i32(60).i32(50));
    EXPECT_EQ(GData::mDefenceSelfID, 12);
    ASSERT_EQ(GData::mDefenceSelfBoard.size(), 1u);
    EXPECT_EQ(GData::mDefenceSelfBoard[0].id, 33);
    EXPECT_EQ(GData::mDefenceSelfBoard[0].oldPoint, 50);
    EXPECT_EQ(GData::mDefenceSelfBoard[0].rank, 0);
    // Count 0 still takes the ids and the time and empties the board.
    t.step(5);
    // Read anew, as the time stored by the previous board message would otherwise pass the check
    // below.
    before = GFunction::GetRealTimeTotalSecs();
    Send(19, 5, wire::Writer().u16(13).u8(0));
    EXPECT_EQ(GData::mDefenceSelfID, 13);
    EXPECT_TRUE(GData::mDefenceSelfBoard.empty());
    EXPECT_GT(GData::mDefenceSelfBoardTime, before);
    // Cut short: nothing changes.
    Send(19, 3, wire::Writer().u8(9).u16(9).u8(1).i32(1));
    EXPECT_EQ(GData::mDefenceGuildCity, 4);
    EXPECT_EQ(GData::mDefenceGuildBoard.size(), 2u);

    // The 19,4 message names no city; the page takes the 6 from this field.
    GData::mDefenceMapCity = 6;
    // Layout: rank 3, guild points 7000, own points 250, defence id 21, remaining seconds 5400.
    Send(19, 4, wire::Writer().i32(3).i32(7000).i32(250).u16(21).u32(5400));
    EXPECT_EQ(GData::mGuildBattleData.defenceRank, 3);
    EXPECT_EQ(GData::mGuildBattleData.defenceGuidePoint, 7000);
    EXPECT_EQ(GData::mGuildBattleData.defenceSelfPoint, 250);
    EXPECT_EQ(UI_Defence::CityID(), 6);
    EXPECT_EQ(UI_Defence::DefenceID(), 21);
    EXPECT_DOUBLE_EQ(GDefenceEvent::GetResTime(), 5400);
    const TPageUnit& page = UI_MainBottom::NowLvAPage();
    EXPECT_EQ(page.Page, EPage::DEFENCE_STAGE);
    EXPECT_FALSE(page.isTop);
    EXPECT_FALSE(page.isBottom);
    // The guild board held is another city's: the page asks for this city's first.
    ASSERT_TRUE(t.stepUntil([this] { return !SentOf(19, 3).empty(); }, 200));
    // City 6 and id 21 match the page, and with this answer it shows, even though the board is
    // empty.
    Send(19, 3, wire::Writer().u8(6).u16(21).u8(0));
    ASSERT_TRUE(t.stepUntil([] { return UI_Defence::ExistAndVisible(); }, 200));
    // Closing goes through the page's own function, and the screen is gone one frame later.
    page.CloseFunc();
    t.step(1);
    EXPECT_FALSE(UI_Defence::IsExist());
}

TEST_F(FeastDefenceMessagesTest, WorldMapIconsAndOpenStatesMergeByCity) {
    // A city the message does not list, to see that it is thrown out.
    UI_WorldMap::Inst()->mMapInfo[99] = {};
    // Three entries but two cities: city 1 comes twice, and the later one with no name and icon 0
    // must not wipe Owls and 5.
    Send(19, 6, wire::Writer().u8(3).u8(1).text(u"Owls").u16(5).u8(2).text(u"Cats").u16(6).u8(1).text(u"").u16(0));
    UI_WorldMap* map = UI_WorldMap::Inst();
    EXPECT_FALSE(map->mMapInfo.contains(99)) << "the icons replace every entry";
    ASSERT_EQ(map->mMapInfo.size(), 2u);
    EXPECT_EQ(map->mMapInfo.at(1).guildName, u"Owls") << "an empty entry of the same city keeps what is known";
    EXPECT_EQ(map->mMapInfo.at(1).iconID, 5);
    // The icons alone do not complete the map: the client asks for the open states with a single 0
    // byte and waits.
    const auto asked = SentOf(19, 7);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].payload, (std::vector<std::uint8_t>{0}));
    EXPECT_TRUE(socket->IsWaitServer());

    // Per city: number, defence id, state byte. The byte reads the other way round from isBattle:
    // 0 for city 1 gives true, 1 for city 7 gives false.
    Send(19, 7, wire::Writer().u8(2).u8(1).u16(31).u8(0).u8(7).u16(37).u8(1));
    EXPECT_EQ(map->mMapInfo.at(1).defenceID, 31);
    EXPECT_TRUE(map->mMapInfo.at(1).isBattle);
    EXPECT_EQ(map->mMapInfo.at(1).guildName, u"Owls");
    ASSERT_TRUE(map->mMapInfo.contains(7));
    EXPECT_EQ(map->mMapInfo.at(7).guildName, u"") << "a city the icons did not list is added";
    EXPECT_FALSE(map->mMapInfo.at(7).isBattle);
    EXPECT_EQ(map->mMapType, UI_WorldMap::EMapType::Defence);
    EXPECT_TRUE(UI_WorldMap::ExistAndVisible());

    // Cut short: nothing changes.
    Send(19, 6, wire::Writer().u8(2).u8(3).text(u"X"));
    EXPECT_EQ(map->mMapInfo.size(), 3u);
}

}  // namespace
