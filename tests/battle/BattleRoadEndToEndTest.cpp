// A stage battle the whole way against the game peer's battle road: a player whose login data holds six sample
// cards in its team logs in, asks for the battle, loads it from the sample content, plays it on auto play, taps the
// banner and has its end report settled; the finish data reaches the finish screen. Two runs of one seed give the
// same log and the same bytes on the wire.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "stage/GStageMgr.h"
#include "support/battle/BattleRig.h"
#include "support/battle/RoadBattle.h"
#include "support/battle/SampleBattle.h"
#include "support/net/LoginRoad.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/peers/SampleTeams.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_Battle.h"
#include "ui/battle/UI_BattleFinish.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace BattleRoadEndToEndTest_cpp {

constexpr std::uint32_t kStage = 1;
constexpr std::uint16_t kBattle = 1;
constexpr int kLoadFrames = 600;
constexpr int kBattleFrames = 60000;

// The player: six sample cards in bag order 1 at indices 1-6, all six in team 1 (the team in use).
peers::LoginData Player(std::uint16_t level, std::uint32_t rebornWater) {
    peers::LoginData d = peers::SixCardPlayer(u"Ann", 6, level);
    d.role.rebornWater = rebornWater;
    return d;
}

struct Outcome {
    bool shown = false;
    bool ended = false;
    std::uint64_t digest = 0;
    std::vector<peers::BattleRoadClient::Frame> frames;
    std::vector<peers::battlewire::StageEnd> reports;
    int continues = 0;
    std::uint8_t winCheck = 0;
    std::uint8_t stageWin = 0;
};

// One battle from the login to the settled report. The first continue offered is taken, any later one refused.
Outcome Play(std::uint64_t seed, std::uint16_t memberLevel, std::uint8_t monsterLevel, std::uint32_t rebornWater) {
    battlerig::BattleRig rig;
    Outcome out;
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    if (!battlerig::InstallSampleContent(rig.engine())) return out;
    peers::BattleRoad road({.monsterLevel = monsterLevel});
    road.SetRebornWater(rebornWater);
    peers::BattleRoadClient client(rig.engine(), road);
    client.LogIn(Player(memberLevel, rebornWater));
    EXPECT_EQ(GData::mRoleData.BattleTeamUse, 0);
    EXPECT_EQ(GFunction::FindCharacterByIndex(GData::BattleTeam[0].charIdx[5]).CardID, 6);
    GData::mRandomSeed.seed(seed);
    rig.SetDeltas(22222, 22222);
    UI_BattleFinish::mWinCheck = 0;
    GStageMgr::StageID = kStage;

    peers::BattleRoadClient::SendBattleStart(kBattle, kStage);
    client.Exchange();
    EXPECT_TRUE(GStageMgr::mNowInBattle) << "the stage's battle started";
    // The load task runs the preload; the battle screen then opens and starts the battle.
    out.shown = battlerig::OpenRoadStageBattle(rig, client, kLoadFrames);
    for (const auto& [main, sub] : client.TakeUnanswered()) ADD_FAILURE() << "unanswered " << +main << "," << +sub;
    if (!out.shown) {
        ADD_FAILURE() << "the battle was never shown\n" << rig.engine().log().dump();
        return out;
    }

    int asked = 0;
    for (int frames = 0; frames < kBattleFrames && BattlePhaseCtrl::BattlePhase != EBattlePhase::BattleEnd; ++frames) {
        rig.Step();
        if (UI_Battle::mItemMsg.open) UI_Battle::OnItemMsgAnswer(asked++ == 0);
        // A defeat switches auto play off; after the continue the player switches it on again.
        if (BattleSys::mAIKind == 0 && BattlePhaseCtrl::BattlePhase < EBattlePhase::BattleWin) BattleSys::clickAIBtn(1);
        UI_Battle::OnFinishViewTouch();
        client.Exchange();
    }
    out.ended = BattlePhaseCtrl::BattlePhase == EBattlePhase::BattleEnd;
    client.Exchange();
    for (const auto& [main, sub] : client.TakeUnanswered()) ADD_FAILURE() << "unanswered " << +main << "," << +sub;
    out.digest = rig.Log().digest();
    out.frames = client.Frames();
    out.reports = road.Reports();
    out.continues = road.ContinuesGiven();
    out.winCheck = UI_BattleFinish::mWinCheck;
    out.stageWin = GStageMgr::mBattleWin;
    GStageMgr::StageID = 0;
    return out;
}

struct RoadCase {
    const char* name;
    std::uint16_t memberLevel;
    std::uint8_t monsterLevel;
    std::uint32_t rebornWater;
    std::uint8_t win;
    int continues;
};

TEST(BattleRoadEndToEndTest, AStageBattleIsPlayedOnAutoPlayToItsEndAndItsReportSettledTheSameWayForOneSeed) {
    // clang-format off
    const RoadCase cases[] = {
        {"stronger members win",                            20, 1,  0, 1, 0},
        {"weaker members lose after one paid continue",     1,  60, 1, 0, 1},
    };
    // clang-format on
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome first = Play(5, c.memberLevel, c.monsterLevel, c.rebornWater);
        ASSERT_TRUE(first.shown);
        EXPECT_TRUE(first.ended);
        ASSERT_EQ(first.reports.size(), 1u);
        EXPECT_EQ(first.reports[0].battleID, kBattle);
        EXPECT_EQ(first.reports[0].win, c.win);
        EXPECT_EQ(first.continues, c.continues);
        EXPECT_EQ(first.stageWin, c.win ? 1 : 2);
        if (c.win) {
            EXPECT_EQ(first.winCheck, 1) << "the finish data reached the finish screen";
        }
        const Outcome second = Play(5, c.memberLevel, c.monsterLevel, c.rebornWater);
        EXPECT_EQ(first.digest, second.digest);
        EXPECT_EQ(first.frames, second.frames) << "the same bytes on the wire";
    }
}

}  // namespace BattleRoadEndToEndTest_cpp
