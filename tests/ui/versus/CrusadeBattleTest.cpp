// A crusade boss battle the whole way through the battle screen, answered by the crusade peer through the battle
// road: the start (20,4) brings the boss's HP, auto play fights it, and the end (20,5) reports the HP lost. One seed
// plays the same battle again, byte for byte.

#include "battle/BattleSys.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/battle/SeededRoadBattle.h"
#include "support/peers/BattleWire.h"
#include "support/peers/CrusadeRoad.h"
#include "ui/versus/crusade/UI_Crusade.h"
#include "ui/versus/crusade/UI_CrusadeFinish.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace CrusadeBattleTest_cpp {

constexpr std::uint64_t kBoss = 4006;  // 800 HP left

battlerig::SeededOutcome Play(std::uint64_t seed) {
    battlerig::SeededRoadBattle battle(true);
    battlerig::SeededOutcome out;
    if (!battle.Ready()) return out;
    peers::CrusadeRoad crusade;
    crusade.Change([](peers::CrusadeRoad::State& s) { s = peers::CrusadeRoad::Sample(0, 1767225600u); });
    crusade.Install(battle.game, battle.road);
    battle.road.AddAnswer(120, 23, [](const wire::ClientFrame&) {
        return std::vector<peers::ServerPeer::Reply>{{120, 23, {}}};
    });
    peers::BattleRoadClient& client = battle.LogIn(seed);
    crusade.Change([](peers::CrusadeRoad::State& s) { s.playerId = GData::mPlayerLoginInfo.playerID; });

    auto request = std::make_shared<PacketData>();
    request->Push(kBoss);
    request->Push(std::uint8_t{1});
    request->Push(std::uint32_t{0});
    GFunction::SendAndWait(request, 20, 4, true);
    client.Exchange();
    out.loaded = battle.Load();
    if (!out.loaded) return out;
    EXPECT_EQ(BattleSys::mDemonBossSN, kBoss);
    BattleSys::clickAIBtn(1);
    battle.Fight([&] { return !crusade.Now().battleEnds.empty(); }, 30);
    out.ended = !crusade.Now().battleEnds.empty();
    out.digest = battle.Digest();
    out.ends = crusade.Now().battleEnds;
    out.faults = crusade.Now().faults;
    UI_Crusade::CloseAndDestroy();
    UI_CrusadeFinish::CloseAndDestroy();
    battle.rig.Step();
    return out;
}

TEST(CrusadeBattleTest, ABossBattleEndsWithItsReportAndOneSeedPlaysItAgain) {
    const battlerig::SeededOutcome first = battlerig::PlayTwice(5, Play).first;
    ASSERT_TRUE(first.loaded);
    ASSERT_TRUE(first.ended);
    EXPECT_TRUE(first.faults.empty()) << first.faults.front();
    ASSERT_EQ(first.ends.size(), 1u);
    const std::optional<peers::battlewire::DemonEnd> end = peers::battlewire::readDemonEnd(first.ends[0]);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->bossSN, kBoss);
}

}  // namespace CrusadeBattleTest_cpp
