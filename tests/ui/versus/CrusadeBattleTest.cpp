// A crusade boss battle the whole way through the battle screen, answered by the crusade peer through the battle
// road: the start (20,4) brings the boss's HP, auto play fights it, and the end (20,5) reports the HP lost. One seed
// plays the same battle again, byte for byte.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "packet/PacketData.h"
#include "rules/GFunction.h"
#include "support/battle/BattleRig.h"
#include "support/battle/SampleBattle.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/peers/CrusadeRoad.h"
#include "support/peers/SampleTeams.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_Battle.h"
#include "ui/versus/UI_Crusade.h"
#include "ui/versus/UI_CrusadeFinish.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace CrusadeBattleTest_cpp {

constexpr std::uint64_t kBoss = 4006;  // 800 HP left
constexpr int kLoadFrames = 600;
constexpr int kBattleFrames = 60000;

struct Outcome {
    bool loaded = false;
    bool ended = false;
    std::uint64_t digest = 0;
    std::vector<std::vector<std::uint8_t>> ends;
    std::vector<std::string> faults;
};

Outcome Play(std::uint64_t seed) {
    battlerig::BattleRig rig;
    Outcome out;
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    if (!battlerig::InstallSampleContent(rig.engine(), true)) return out;
    peers::BattleRoad road;
    peers::CrusadeRoad crusade;
    peers::ServerPeer game;
    crusade.Change([](peers::CrusadeRoad::State& s) { s = peers::CrusadeRoad::Sample(0, 1767225600u); });
    crusade.Install(game, road);
    road.AddAnswer(120, 23, [](const wire::ClientFrame&) {
        return std::vector<peers::ServerPeer::Reply>{{120, 23, {}}};
    });
    peers::BattleRoadClient client(rig.engine(), road);
    client.LogIn(peers::SixCardPlayer(u"Ann"));
    crusade.Change([](peers::CrusadeRoad::State& s) { s.playerId = GData::mPlayerLoginInfo.playerID; });
    GData::mRandomSeed.seed(seed);
    rig.engine().engineRandom().seed(0);
    rig.SetDeltas(22222, 22222);

    auto request = std::make_shared<PacketData>();
    request->Push(kBoss);
    request->Push(std::uint8_t{1});
    request->Push(std::uint32_t{0});
    GFunction::SendAndWait(request, 20, 4, true);
    client.Exchange();
    const auto loaded = [] {
        return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded() && UI_Battle::isLoadComplete;
    };
    for (int f = 0; f < kLoadFrames && !loaded(); ++f) {
        rig.Step();
        client.Exchange();
    }
    out.loaded = loaded();
    if (!out.loaded) return out;
    EXPECT_EQ(BattleSys::mDemonBossSN, kBoss);
    BattleSys::clickAIBtn(1);
    for (int f = 0; f < kBattleFrames && crusade.Now().battleEnds.empty(); ++f) {
        rig.Step();
        client.Exchange();
    }
    for (int f = 0; f < 30; ++f) {
        rig.Step();
        client.Exchange();
    }
    out.ended = !crusade.Now().battleEnds.empty();
    out.digest = rig.Log().digest();
    out.ends = crusade.Now().battleEnds;
    out.faults = crusade.Now().faults;
    UI_Crusade::CloseAndDestroy();
    UI_CrusadeFinish::CloseAndDestroy();
    rig.Step();
    return out;
}

TEST(CrusadeBattleTest, ABossBattleEndsWithItsReportAndOneSeedPlaysItAgain) {
    const Outcome first = Play(5);
    ASSERT_TRUE(first.loaded);
    ASSERT_TRUE(first.ended);
    EXPECT_TRUE(first.faults.empty()) << first.faults.front();
    ASSERT_EQ(first.ends.size(), 1u);
    const std::optional<peers::battlewire::DemonEnd> end = peers::battlewire::readDemonEnd(first.ends[0]);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->bossSN, kBoss);
    const Outcome again = Play(5);
    ASSERT_TRUE(again.ended);
    EXPECT_EQ(again.ends, first.ends) << "the same (20,5) bytes";
    EXPECT_EQ(again.digest, first.digest) << "the same battle log";
}

}  // namespace CrusadeBattleTest_cpp
