// A defence battle the whole way against the defence peer through the battle road: the player asks for the open
// city's battle, loads it from the sample content, plays it on auto play and reports its points; the settled end
// brings the result screen over the closed battle. Two runs of one seed report the same points in the same bytes
// and give the same battle log.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "support/battle/BattleRig.h"
#include "support/battle/RoadBattle.h"
#include "support/battle/SampleBattle.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/peers/DefenceRoad.h"
#include "support/peers/SampleTeams.h"
#include "support/peers/TowerRoad.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_DefenceFinish.h"
#include "ui/versus/UI_Defence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace DefenceBattleEndToEndTest_cpp {

constexpr int kLoadFrames = 600;
constexpr int kBattleFrames = 60000;
constexpr std::uint16_t kOpenDefence = 1;

struct Outcome {
    bool shown = false;
    bool ended = false;
    bool result = false;
    bool battleGone = false;
    std::uint64_t digest = 0;
    std::vector<std::vector<std::uint8_t>> ends;
    std::vector<peers::BattleRoadClient::Frame> frames;
};

Outcome Play(std::uint64_t seed) {
    battlerig::BattleRig rig;
    Outcome out;
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    if (!battlerig::InstallSampleContent(rig.engine())) return out;
    peers::ServerPeer unused;
    peers::BattleRoad road;
    peers::DefenceRoad defence;
    peers::TowerRoad towers;  // answers the used-items report that follows the end
    defence.Change([](peers::DefenceRoad::State& s) { s = peers::DefenceRoad::Sample(100001); });
    defence.Install(unused, road);
    towers.Install(unused, road);
    peers::BattleRoadClient client(rig.engine(), road);
    client.LogIn(peers::SixCardPlayer(u"Ann"));
    GData::mRandomSeed.seed(seed);
    rig.SetDeltas(22222, 22222);
    UI_Defence::mDefenceID = kOpenDefence;
    GData::mGuildBattleData.defenceGuidePoint = 1800;
    GData::mGuildBattleData.defenceSelfPoint = 300;

    // The team setting's start: the event, then the team in use (one more than its index).
    auto request = std::make_shared<PacketData>();
    request->Push<std::uint16_t>(kOpenDefence);
    request->Push<std::uint8_t>(1);
    request->SendMsg(19, 1, false);
    GData::mQEVSocket->StartWaitServer(19, 1, request, nullptr);
    client.Exchange();
    out.shown = battlerig::OpenRoadStageBattle(rig, client, kLoadFrames);
    for (const auto& [main, sub] : client.TakeUnanswered()) ADD_FAILURE() << "unanswered " << +main << "," << +sub;
    if (!out.shown) {
        ADD_FAILURE() << "the battle was never shown\n" << rig.engine().log().dump();
        return out;
    }
    for (int frames = 0; frames < kBattleFrames && defence.Now().defenceEnds.empty(); ++frames) {
        rig.Step();
        if (BattleSys::mAIKind == 0 && BattlePhaseCtrl::BattlePhase < EBattlePhase::BattleWin) BattleSys::clickAIBtn(1);
        UI_Battle::OnFinishViewTouch();
        client.Exchange();
    }
    for (int frames = 0; frames < 20; ++frames) {
        rig.Step();
        client.Exchange();
    }
    out.ended = !defence.Now().defenceEnds.empty();
    for (const auto& [main, sub] : client.TakeUnanswered()) ADD_FAILURE() << "unanswered " << +main << "," << +sub;
    out.result = UI_DefenceFinish::ExistAndVisible();
    out.battleGone = !UI_Battle::IsExist();
    out.digest = rig.Log().digest();
    out.ends = defence.Now().defenceEnds;
    out.frames = client.Frames();
    EXPECT_TRUE(defence.Now().faults.empty()) << defence.Now().faults.front();
    UI_DefenceFinish::CloseAndDestroy();
    UI_Defence::ResetStatics();
    UI_DefenceFinish::ResetStatics();
    return out;
}

TEST(DefenceBattleEndToEndTest, ADefenceBattleOnAutoPlayReportsTheSamePointsForOneSeed) {
    const Outcome first = Play(7);
    ASSERT_TRUE(first.shown);
    ASSERT_TRUE(first.ended);
    EXPECT_TRUE(first.result) << "the result screen shows";
    EXPECT_TRUE(first.battleGone) << "over the closed battle";
    ASSERT_EQ(first.ends.size(), 1u);
    const std::optional<peers::battlewire::DefenceEnd> end = peers::battlewire::readDefenceEnd(first.ends[0]);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->defenceID, kOpenDefence);
    EXPECT_EQ(UI_DefenceFinish::mTotalStartPoint, 0) << "reset after the run";
    const Outcome second = Play(7);
    EXPECT_EQ(first.ends, second.ends) << "the same (19,2) bytes";
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.frames, second.frames);
}

}  // namespace DefenceBattleEndToEndTest_cpp
