// The tower peer's replies read by the client's own handlers: the tower data and ranking, the infinity event, the
// friends' floors and the two infinity rankings; and its battle starts and ends through the battle road, a won
// floor raising the floor cleared and earning the stars the battle met.

#include "support/peers/BattleRoad.h"
#include "support/peers/TowerRoad.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/system/GreetedBench.h"
#include "ui/versus/tower/UI_ChallengeTower.h"
#include "ui/versus/tower/UI_ChallengeTowerRank.h"
#include "ui/versus/tower/UI_InFinity.h"
#include "ui/versus/tower/UI_InFinityRank.h"

#include <gtest/gtest.h>

#include <vector>

namespace TowerRoadTest_cpp {

using Road = peers::TowerRoad;

class TowerRoadTest : public login_test::GreetedBench {
protected:
    void SetUp() override {
        GreetedBench::SetUp();
        UI_ChallengeTower::ResetStatics();
        UI_ChallengeTowerRank::ResetStatics();
        Greet();
        GData::mPlayerLoginInfo.playerID = 100001;
    }
    void TearDown() override {
        UI_ChallengeTower::CloseAndDestroy();
        UI_ChallengeTowerRank::CloseAndDestroy();
        UI_InFinity::CloseAndDestroy();
        UI_InFinityRank::CloseAndDestroy();
        GreetedBench::TearDown();
    }
    Road::State s = Road::Sample(100001);
};

TEST_F(TowerRoadTest, TheRepliesReadAsTheClientsHandlersReadThem) {
    s.towerFloor = 3;
    s.starFlags[0] = 0x07;
    s.starFlags[1] = 0x01;
    Reply(17, 1, Road::TowerData(s));
    EXPECT_EQ(GData::mNowTowerFloor, 3);
    EXPECT_EQ(GData::mRoleTowerStarNum, 4);

    Reply(17, 4, Road::TowerRank(s, 0));
    ASSERT_EQ(GData::mTowerRankList.size(), 13u) << "twelve and the player";
    EXPECT_EQ(GData::mTowerRankSN, 4001u);
    EXPECT_EQ(GData::mTowerRankList.front().getStarNum, 60);
    // The serial held is the current one: the list stays.
    GData::mTowerRankList.pop_back();
    Reply(17, 4, Road::TowerRank(s, 4001));
    EXPECT_EQ(GData::mTowerRankList.size(), 12u);

    Reply(16, 24, wire::Writer().u8(s.infinityOpen).u16(s.infinityAct).u16(4).bytes());
    EXPECT_TRUE(GData::mIsInFinity);
    EXPECT_EQ(GData::mInFinityActID, 3);
    EXPECT_EQ(GData::mNowInFinityFloor, 4);

    Reply(16, 28, Road::FriendFloors(s));
    ASSERT_TRUE(GData::mFriendFloorDataDic.contains(2));
    EXPECT_EQ(GData::mFriendFloorDataDic[2].size(), 7u) << "seven friends on floor 2";

    Reply(16, 30, Road::Top100(s, 0));
    ASSERT_EQ(GData::mInFinityRank100List.size(), 12u);
    EXPECT_EQ(GData::mInFinityRank100SN, 5001u);
    EXPECT_EQ(GData::mInFinityRank100List.front().arriveFloor, 14);

    Reply(16, 29, Road::FriendRank(s));
    ASSERT_EQ(GData::mInFinityFriendRankList.size(), 13u) << "the friends and the player on floor 4";
    EXPECT_EQ(GData::mInFinityFriendRankList.front().arriveFloor, 14);
}

TEST_F(TowerRoadTest, TheStartsAndEndsGoThroughTheBattleRoad) {
    peers::ServerPeer peer;
    peers::BattleRoad battles;
    Road road;
    road.Change([&](Road::State& st) { st = s; });
    road.Install(peer, battles);
    battles.Install(peer);
    // A floor past the next is refused.
    auto answer = battles.Answer(wire::clientFrame(17, 2, {2}));
    ASSERT_TRUE(answer && answer->size() == 1);
    EXPECT_EQ((*answer)[0].payload, (std::vector<std::uint8_t>{1}));
    // Floor 1 takes one tower energy, told as property 33 before the start is accepted.
    EXPECT_EQ(s.towerEnergy, 9) << "a new account's";
    answer = battles.Answer(wire::clientFrame(17, 2, {1}));
    ASSERT_TRUE(answer && answer->size() == 2);
    EXPECT_EQ((*answer)[0].main, 3);
    EXPECT_EQ((*answer)[0].payload, wire::Writer().u16(33).u8(8).bytes());
    Reply(3, 0, (*answer)[0].payload);
    EXPECT_EQ(GData::mTowerAct, 8) << "as the client reads it";
    ASSERT_FALSE((*answer)[1].payload.empty());
    EXPECT_EQ((*answer)[1].payload[0], 0);
    const std::uint32_t sn = road.Now().issuedSN;
    // Won with conditions 1, 0, 1: floor 1 cleared, two stars.
    const std::vector<std::uint8_t> end = wire::Writer().u8(1).u32(sn).u8(1).u8(1).u8(0).u8(1).bytes();
    answer = battles.Answer(wire::clientFrame(17, 3, end));
    ASSERT_TRUE(answer && answer->size() == 1);
    EXPECT_EQ((*answer)[0].payload, (std::vector<std::uint8_t>{0, 1, 1, 1, 0, 1}));
    EXPECT_EQ(road.Now().towerFloor, 1);
    EXPECT_EQ(road.Now().starFlags[0], 0x05);
    // The client reads that end as a cleared floor with two new stars.
    const std::vector<std::uint8_t>& won = (*answer)[0].payload;
    ASSERT_EQ(won.size(), 6u);
    UI_ChallengeTower::ReceiveTowerResult(TTowerResult{won[1], won[2], true, {won[3], won[4], won[5]}});
    EXPECT_EQ(GData::mNowTowerFloor, 1);
    EXPECT_EQ(UI_ChallengeTower::mGetStarStatAy, (std::array<std::uint8_t, 3>{1, 0, 1}));
    // The same end again is no end of a battle issued.
    answer = battles.Answer(wire::clientFrame(17, 3, end));
    EXPECT_TRUE(answer && answer->empty());
    EXPECT_EQ(road.Now().faults.size(), 2u) << "floor 2 asked early, and the end again";
    // Without tower energy the next floor is refused, and nothing is told.
    road.Change([](Road::State& st) { st.towerEnergy = 0; });
    answer = battles.Answer(wire::clientFrame(17, 2, {2}));
    ASSERT_TRUE(answer && answer->size() == 1);
    EXPECT_EQ((*answer)[0].payload, (std::vector<std::uint8_t>{1}));

    // The infinity tower: floor 1 takes its action points first, told as property 1 before the start is accepted
    // (the client holds the battle back while the top bar counts them down); then its end raises the floor reached.
    ASSERT_GE(s.floorCosts.size(), 2u);
    const std::uint8_t cost1 = s.floorCosts[0];
    EXPECT_GT(cost1, 0) << "the sample floors cost action points";
    EXPECT_EQ(s.actionPoints, 60) << "a new account's";
    answer = battles.Answer(wire::clientFrame(16, 25, wire::Writer().u16(3).u16(1).bytes()));
    ASSERT_TRUE(answer && answer->size() == 2);
    EXPECT_EQ((*answer)[0].main, 3);
    EXPECT_EQ((*answer)[0].payload, wire::Writer().u16(1).u16(static_cast<std::uint16_t>(60 - cost1)).bytes());
    Reply(3, 0, (*answer)[0].payload);
    EXPECT_EQ(GData::mRoleData.nowAct, 60 - cost1) << "as the client reads it";
    EXPECT_EQ((*answer)[1].main, 16);
    EXPECT_EQ((*answer)[1].payload[0], 0);
    const std::uint32_t isn = road.Now().issuedSN;
    // The player's experience goes up first, as the finish page counts the gain back from it.
    answer = battles.Answer(wire::clientFrame(16, 26, wire::Writer().u16(3).u32(isn).u16(1).u8(1).bytes()));
    ASSERT_TRUE(answer && answer->size() == 2);
    EXPECT_EQ((*answer)[0].main, 3);
    EXPECT_EQ((*answer)[0].payload, wire::Writer().u16(3).u32(80).bytes());
    EXPECT_EQ((*answer)[1].main, 16);
    EXPECT_EQ((*answer)[1].payload, wire::Writer().u8(0).u16(1).i32(120).i32(80).bytes());
    EXPECT_EQ(road.Now().infinityFloor, 1);
    EXPECT_EQ(battles.PlayerProgress().exp, 80u);
    // A floor reached is replayed for nothing; the next one with too few points left is refused.
    answer = battles.Answer(wire::clientFrame(16, 25, wire::Writer().u16(3).u16(1).bytes()));
    ASSERT_TRUE(answer && answer->size() == 1);
    EXPECT_EQ((*answer)[0].main, 16);
    EXPECT_EQ(road.Now().actionPoints, 60 - cost1);
    answer =
        battles.Answer(wire::clientFrame(16, 26, wire::Writer().u16(3).u32(road.Now().issuedSN).u16(1).u8(0).bytes()));
    ASSERT_TRUE(answer && !answer->empty());
    road.Change([&](Road::State& st) { st.actionPoints = static_cast<std::uint16_t>(s.floorCosts[1] - 1); });
    answer = battles.Answer(wire::clientFrame(16, 25, wire::Writer().u16(3).u16(2).bytes()));
    ASSERT_TRUE(answer && answer->size() == 1);
    EXPECT_EQ((*answer)[0].payload, (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(road.Now().actionPoints, s.floorCosts[1] - 1) << "nothing taken";
    EXPECT_EQ(road.Now().faults.size(), 4u);
    // Another event's floor is refused.
    answer = battles.Answer(wire::clientFrame(16, 25, wire::Writer().u16(4).u16(1).bytes()));
    ASSERT_TRUE(answer && answer->size() == 1);
    EXPECT_EQ((*answer)[0].payload, (std::vector<std::uint8_t>{1}));
}

}  // namespace TowerRoadTest_cpp
