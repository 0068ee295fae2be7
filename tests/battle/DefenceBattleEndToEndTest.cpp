// A defence battle the whole way against the defence peer through the battle road: the player asks for the open
// city's battle, loads it from the sample content, plays it on auto play and reports its points; the settled end
// brings the result screen over the closed battle. Two runs of one seed report the same points in the same bytes
// and give the same battle log.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPageStates.h"
#include "data/TRoleData.h"
#include "net/QEVSocket.h"
#include "packet/PacketData.h"
#include "support/battle/RoadBattle.h"
#include "support/battle/SeededRoadBattle.h"
#include "support/peers/BattleWire.h"
#include "support/peers/DefenceRoad.h"
#include "support/peers/TowerRoad.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_DefenceFinish.h"
#include "ui/versus/defence/UI_Defence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace DefenceBattleEndToEndTest_cpp {

constexpr std::uint16_t kOpenDefence = 1;

struct Outcome : battlerig::SeededOutcome {
    bool result = false;
    bool battleGone = false;
    std::vector<peers::BattleRoadClient::Frame> frames;
};

Outcome Play(std::uint64_t seed) {
    battlerig::SeededRoadBattle battle(false);
    Outcome out;
    if (!battle.Ready()) return out;
    peers::DefenceRoad defence;
    peers::TowerRoad towers;  // answers the used-items report that follows the end
    defence.Change([](peers::DefenceRoad::State& s) { s = peers::DefenceRoad::Sample(100001); });
    defence.Install(battle.game, battle.road);
    towers.Install(battle.game, battle.road);
    peers::BattleRoadClient& client = battle.LogIn(seed);
    GDefenceEvent::SetDefenceID(kOpenDefence);
    GData::mGuildBattleData.defenceGuidePoint = 1800;
    GData::mGuildBattleData.defenceSelfPoint = 300;

    // The team setting's start: the event, then the team in use (one more than its index).
    auto request = std::make_shared<PacketData>();
    request->Push<std::uint16_t>(kOpenDefence);
    request->Push<std::uint8_t>(1);
    request->SendMsg(19, 1, false);
    GData::mQEVSocket->StartWaitServer(19, 1, request, nullptr);
    client.Exchange();
    out.loaded = battlerig::OpenRoadStageBattle(battle.rig, client, battle.kLoadFrames);
    for (const auto& [main, sub] : client.TakeUnanswered()) ADD_FAILURE() << "unanswered " << +main << "," << +sub;
    if (!out.loaded) {
        ADD_FAILURE() << "the battle was never shown\n" << battle.rig.engine().log().dump();
        return out;
    }
    battle.Fight([&] { return !defence.Now().defenceEnds.empty(); }, 20,
                 [] {
                     if (BattleSys::mAIKind == 0 && BattlePhaseCtrl::BattlePhase < EBattlePhase::BattleWin)
                         BattleSys::clickAIBtn(1);
                     UI_Battle::OnFinishViewTouch();
                 });
    out.ended = !defence.Now().defenceEnds.empty();
    for (const auto& [main, sub] : client.TakeUnanswered()) ADD_FAILURE() << "unanswered " << +main << "," << +sub;
    out.result = UI_DefenceFinish::ExistAndVisible();
    out.battleGone = !UI_Battle::IsExist();
    out.digest = battle.Digest();
    out.ends = defence.Now().defenceEnds;
    out.frames = client.Frames();
    EXPECT_TRUE(defence.Now().faults.empty()) << defence.Now().faults.front();
    UI_DefenceFinish::CloseAndDestroy();
    UI_Defence::ResetStatics();
    UI_DefenceFinish::ResetStatics();
    return out;
}

TEST(DefenceBattleEndToEndTest, ADefenceBattleOnAutoPlayReportsTheSamePointsForOneSeed) {
    const battlerig::PlayedTwice<Outcome> runs = battlerig::PlayTwice(7, Play);
    const Outcome& first = runs.first;
    ASSERT_TRUE(first.loaded);
    ASSERT_TRUE(first.ended);
    EXPECT_TRUE(first.result) << "the result screen shows";
    EXPECT_TRUE(first.battleGone) << "over the closed battle";
    ASSERT_EQ(first.ends.size(), 1u);
    const std::optional<peers::battlewire::DefenceEnd> end = peers::battlewire::readDefenceEnd(first.ends[0]);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->defenceID, kOpenDefence);
    EXPECT_EQ(UI_DefenceFinish::mTotalStartPoint, 0) << "reset after the run";
    EXPECT_EQ(runs.again.frames, first.frames) << "the same frames either way";
}

}  // namespace DefenceBattleEndToEndTest_cpp
