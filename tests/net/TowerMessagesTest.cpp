// Main 17 from the game server: the tower's progress with the star count, a battle's start, its result with new
// stars only where none was held, a floor the star bits cannot hold, and the ranking.

#include "battle/BattleMemory.h"
#include "battle/BattleSys.h"
#include "net/ModeMessagesFixture.h"
#include "rules/GFunction.h"
#include "rules/GTowerMgr.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/versus/tower/UI_ChallengeTower.h"

#include <array>

namespace {

class TowerMessagesTest : public mode_test::ModeMessagesBase {
protected:
    TowerMessagesTest() { ResetTowerStatics(); }
    ~TowerMessagesTest() override { ResetTowerStatics(); }
    static void ResetTowerStatics() {
        UI_ChallengeTower::mFloor = 0;
        UI_ChallengeTower::mGetStarStatAy = {};
        UI_ChallengeTower::mNeedShowGetStar = false;
    }
    void SendResult(std::uint8_t cleared, std::uint8_t floor, std::vector<std::uint8_t> conditions) {
        wire::Writer w;
        w.u8(0).u8(cleared).u8(floor).raw(conditions);
        net_test::EndReportSent(EBattle::Tower, 17, 3);
        Send(17, 3, w);
    }
};

TEST_F(TowerMessagesTest, TowerDataStoresFloorAndStarsAndCountsEveryBit) {
    std::array<std::uint8_t, 75> flags{};
    flags[0] = 0xFF;
    flags[10] = 0x05;
    flags[74] = 0x80;
    wire::Writer w;
    w.u8(12).raw(flags);
    Send(17, 1, w);
    EXPECT_EQ(GData::mNowTowerFloor, 12);
    EXPECT_EQ(GData::mTowerStarFlagAy, flags);
    EXPECT_EQ(GData::mRoleTowerStarNum, 11);
    t.step(30);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::TOWER);

    // Cut short, or on a floor the tower does not have: dropped, nothing changed.
    wire::Writer cut;
    cut.u8(13).u8(1);
    Send(17, 1, cut);
    wire::Writer beyond;
    beyond.u8(201).raw(std::array<std::uint8_t, 75>{});
    Send(17, 1, beyond);
    EXPECT_TRUE(LoggedError("tower data is cut short; dropped"));
    EXPECT_TRUE(LoggedError("tower data for unknown floor 201; dropped"));
    EXPECT_EQ(GData::mNowTowerFloor, 12);
    EXPECT_EQ(GData::mTowerStarFlagAy, flags);
}

TEST_F(TowerMessagesTest, ResultWinsOnlyStarsNotHeldAndRecountsThem) {
    GData::mNowTowerFloor = 5;
    GTowerMgr::SetTowerConditionStat(3, 0, 1);
    GData::mRoleTowerStarNum = 1;
    struct Case {
        std::uint8_t cleared;
        std::uint8_t floor;
        std::vector<std::uint8_t> conditions;
        std::array<std::uint8_t, 3> won;
        bool show;
        std::int32_t nowFloor;
        std::int32_t stars;
    };
    const std::vector<Case> cases = {
        // Lost on floor 3: the held star 0 is not won again, star 2 is won all the same.
        {0, 3, {1, 0, 1}, {0, 0, 1}, true, 5, 2},
        // Won below the highest floor: nothing new held, the floor stays.
        {1, 3, {1, 0, 1}, {0, 0, 0}, false, 5, 2},
        // Won above it without the condition bytes: the floor moves, no star.
        {1, 6, {}, {0, 0, 0}, false, 6, 2},
        {1, 7, {1, 1, 1}, {1, 1, 1}, true, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.cleared) << " floor " << int(c.floor));
        const int reports = RequestCount(120, 23);
        SendResult(c.cleared, c.floor, c.conditions);
        EXPECT_EQ(RequestCount(120, 23), reports + 1);
        EXPECT_EQ(Requests().back().payload.at(0), 4);
        EXPECT_EQ(UI_ChallengeTower::mFloor, c.floor);
        EXPECT_EQ(UI_ChallengeTower::mGetStarStatAy, c.won);
        EXPECT_EQ(UI_ChallengeTower::mNeedShowGetStar, c.show);
        EXPECT_EQ(GData::mNowTowerFloor, c.nowFloor);
        EXPECT_EQ(GData::mRoleTowerStarNum, c.stars);
        Send(120, 23, wire::Writer());
    }
    t.step(30);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::TOWER);
}

TEST_F(TowerMessagesTest, AResultForAFloorBeyondTheStarBitsKeepsNothingButEndsTheBattle) {
    GData::mNowTowerFloor = 5;
    const auto flags = GData::mTowerStarFlagAy;
    const int deletes = BattleMemory::mDeleteCount;
    SendResult(1, 250, {1, 1, 1});
    EXPECT_EQ(BattleMemory::mDeleteCount, deletes + 1) << "the end reply empties the resume files";
    EXPECT_TRUE(LoggedError("tower result for unknown floor 250; dropped"));
    EXPECT_EQ(GData::mNowTowerFloor, 5);
    EXPECT_EQ(GData::mTowerStarFlagAy, flags);
    EXPECT_EQ(GData::mRoleTowerStarNum, 0);
    EXPECT_FALSE(UI_ChallengeTower::mNeedShowGetStar);
    t.step(30);
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::TOWER);
    // A refused result reads nothing and reports nothing.
    wire::Writer refused;
    refused.u8(2).u8(1).u8(9);
    net_test::EndReportSent(EBattle::Tower, 17, 3);
    Send(17, 3, refused);
    EXPECT_EQ(RequestCount(120, 23), 1);
}

TEST_F(TowerMessagesTest, BattleStartReadsTheFloorOrShowsTheRefusal) {
    wire::Writer w;
    // floor 42, then battle 0xBEEF, serial 8, win kind 1, no waves
    w.u8(0).u8(42).u16(0xBEEF).u32(8).u8(1).u16(0).u16(0).u8(0);
    Send(17, 2, w);
    EXPECT_EQ(BattleSys::mBattleMode, 10);
    EXPECT_EQ(BattleSys::mEnemyPlayerLv, 42);
    EXPECT_EQ(BattleSys::mBattleSN, 8u);
    EXPECT_EQ(LogLines("BattleSys", "LoadBattle false"), 1);
    wire::Writer refused;
    refused.u8(3);
    Send(17, 2, refused);
    EXPECT_EQ(BoxShown(), 10174);
    EXPECT_EQ(LogLines("BattleSys", "LoadBattle false"), 1);
}

TEST_F(TowerMessagesTest, RankingIsReplacedOnSuccessClearedOnOneAndKeptOtherwise) {
    wire::Writer w;
    w.u8(0).u32(77).u8(2);
    w.u32(11).text(u"Ann").u16(301).u16(60).text(u"hello").u16(120);
    w.u32(12).text(u"Bo").u16(302).u16(50).text(u"").u16(90);
    Send(17, 4, w);
    ASSERT_EQ(GData::mTowerRankList.size(), 2u);
    EXPECT_EQ(GData::mTowerRankSN, 77u);
    EXPECT_EQ(GData::mTowerRankList[0].getStarNum, 120);
    EXPECT_EQ(GData::mTowerRankList[0].playerMsg, u"hello");
    EXPECT_EQ(GData::mTowerRankList[1].headPic, 302);
    EXPECT_EQ(GData::mPlayerNameCacheDic[12], u"Bo");
    wire::Writer other;
    other.u8(2);
    Send(17, 4, other);
    EXPECT_EQ(GData::mTowerRankList.size(), 2u);
    wire::Writer none;
    none.u8(1);
    Send(17, 4, none);
    EXPECT_TRUE(GData::mTowerRankList.empty());
    // Every reply opens the ranking's page.
    EXPECT_EQ(UI_MainBottom::NowLvAPage().Page, EPage::TOWER_RANK);
}

}  // namespace
