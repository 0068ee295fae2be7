// A challenge tower floor the whole way through the battle screen, answered by the tower peer through the battle
// road: the start (17,2) brings the floor's battle, auto play fights it, and the end (17,3) reports the floor and
// the conditions met. One seed plays the same floor again, byte for byte.

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/battle/SeededRoadBattle.h"
#include "support/peers/BattleWire.h"
#include "support/peers/TowerRoad.h"
#include "ui/versus/tower/UI_ChallengeTower.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TowerBattleTest_cpp {

battlerig::SeededOutcome Play(std::uint64_t seed) {
    battlerig::SeededRoadBattle battle(true);
    battlerig::SeededOutcome out;
    if (!battle.Ready()) return out;
    peers::TowerRoad towers;
    towers.Change([](peers::TowerRoad::State& s) { s = peers::TowerRoad::Sample(0); });
    towers.Install(battle.game, battle.road);
    peers::BattleRoadClient& client = battle.LogIn(seed);
    towers.Change([](peers::TowerRoad::State& s) { s.playerId = GData::mPlayerLoginInfo.playerID; });

    auto request = std::make_shared<PacketData>();
    request->Push(std::uint8_t{1});
    GFunction::SendAndWait(request, 17, 2, true);
    client.Exchange();
    out.loaded = battle.Load();
    if (!out.loaded) return out;
    BattleSys::clickAIBtn(1);
    battle.Fight([&] { return !towers.Now().towerEnds.empty(); }, 30);
    out.ended = !towers.Now().towerEnds.empty();
    out.digest = battle.Digest();
    out.ends = towers.Now().towerEnds;
    out.faults = towers.Now().faults;
    UI_ChallengeTower::CloseAndDestroy();
    battle.rig.Step();
    return out;
}

TEST(TowerBattleTest, AFloorEndsWithItsReportAndOneSeedPlaysItAgain) {
    const battlerig::SeededOutcome first = battlerig::PlayTwice(5, Play).first;
    ASSERT_TRUE(first.loaded);
    ASSERT_TRUE(first.ended);
    EXPECT_TRUE(first.faults.empty()) << first.faults.front();
    ASSERT_EQ(first.ends.size(), 1u);
    const std::optional<peers::battlewire::TowerEnd> end = peers::battlewire::readTowerEnd(first.ends[0]);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->floor, 1);
}

}  // namespace TowerBattleTest_cpp
