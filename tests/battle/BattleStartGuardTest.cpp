// A stage battle start that comes while a stage battle runs, against the game peer's battle road: one cut short, an
// empty one and a second whole one. None may reset the battle under way: its teams, waves and saved files stay,
// and the battle still plays to its end and reports it (7,11). And the other side of that refusal: every road out of
// a battle under way ends it, so that the next start is taken.

#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "stage/GStageMgr.h"
#include "start/Main.h"
#include "support/app/StartupRig.h"
#include "support/battle/BattleRig.h"
#include "support/battle/RoadBattle.h"
#include "support/battle/SampleBattle.h"
#include "support/peers/BattleRoad.h"
#include "support/peers/BattleRoadClient.h"
#include "support/peers/SampleTeams.h"
#include "support/tables/SampleData.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

namespace BattleStartGuardTest_cpp {

constexpr std::uint32_t kStage = 1;
constexpr std::uint16_t kBattle = 1;
constexpr int kLoadFrames = 600;
// Into the battle when the start comes, and the frames it then has to report its end.
constexpr int kFramesBeforeStart = 200;
constexpr int kEndFrames = 30000;

// What a reset would empty: the battle's identity, mode, waves, both teams' cards and the saved start.
auto BattleDigest() {
    std::vector<std::uint16_t> cards;
    for (const TCharacter_BattleData& c : BattleSys::BattleTeam) cards.push_back(c.CardId);
    for (const TCharacter_BattleData& c : BattleSys::EnemyTeam) cards.push_back(c.CardId);
    return std::make_tuple(BattleSys::mBattleMode, BattleSys::mBattleSN, BattleSys::mBattleWave.size(), cards,
                           BattleMemory::isSaveBattle(EBattle::Normal));
}

bool Reported(const peers::BattleRoadClient& client) {
    return std::ranges::any_of(client.Frames(), [](const peers::BattleRoadClient::Frame& f) {
        return f.fromClient && f.main == 7 && f.sub == 11;
    });
}

TEST(BattleStartGuardTest, AStartWhileAStageBattleRunsChangesNothingAndTheBattleStillReportsItsEnd) {
    struct Case {
        const char* name;
        std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>&)> payload;
    };
    const std::vector<Case> cases{
        {"an empty start", [](const auto&) { return std::vector<std::uint8_t>{}; }},
        {"a start cut short after its result", [](const auto&) { return std::vector<std::uint8_t>{1}; }},
        {"a start cut short in its block",
         [](const auto& whole) { return std::vector<std::uint8_t>(whole.begin(), whole.begin() + 5); }},
        {"the same start once more", [](const auto& whole) { return whole; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battlerig::BattleRig rig;
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        ASSERT_TRUE(battlerig::InstallSampleContent(rig.engine()));
        peers::BattleRoad road;
        peers::BattleRoadClient client(rig.engine(), road);
        // Six sample cards at level 20, all in the team in use: they win.
        client.LogIn(peers::SixCardPlayer(u"Ann"));
        GData::mRandomSeed.seed(5);
        rig.SetDeltas(22222, 22222);
        ASSERT_TRUE(battlerig::AskRoadStageBattle(client, kBattle, kStage));
        ASSERT_TRUE(battlerig::OpenRoadStageBattle(rig, client, kLoadFrames)) << rig.engine().log().dump();
        const auto play = [&] {
            rig.Step();
            if (UI_Battle::mItemMsg.open) UI_Battle::OnItemMsgAnswer(false);
            if (BattleSys::mAIKind == 0 && BattlePhaseCtrl::BattlePhase < EBattlePhase::BattleWin)
                BattleSys::clickAIBtn(1);
            UI_Battle::OnFinishViewTouch();
            client.Exchange();
        };
        for (int frames = 0; frames < kFramesBeforeStart; ++frames) play();
        ASSERT_LT(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleWin) << "the battle runs";
        ASSERT_FALSE(Reported(client));

        const auto start = std::ranges::find_if(client.Frames(), [](const peers::BattleRoadClient::Frame& f) {
            return !f.fromClient && f.main == 7 && f.sub == 10;
        });
        ASSERT_NE(start, client.Frames().end());
        const std::vector<std::uint8_t> whole = start->payload;
        const auto before = BattleDigest();
        rig.engine().log().clear();
        client.Deliver({{7, 10, c.payload(whole)}});
        rig.Step();
        EXPECT_EQ(BattleDigest(), before);
        EXPECT_NE(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleSetting);

        int frames = 0;
        for (; frames < kEndFrames && !Reported(client); ++frames) play();
        EXPECT_TRUE(Reported(client)) << "no (7,11) within " << kEndFrames << " frames; phase "
                                      << static_cast<int>(BattlePhaseCtrl::BattlePhase);
        GStageMgr::StageID = 0;
    }
}

}  // namespace BattleStartGuardTest_cpp

namespace BattleStartGuardTest_cpp {

// Every way out of a battle that has not reached its end lets the next start in: a battle left taken would
// refuse every start until the title. The client is up at its login screen; each row leaves a battle that is
// loading or running by one road.
TEST(BattleStartGuardTest, EveryRoadOutOfABattleUnderWayLetsTheNextStartIn) {
    struct Road {
        const char* name;
        EBattle mode;
        EBattlePhase phase;
        std::function<void()> leave;
    };
    const std::vector<Road> roads{
        {"a failed load's box in a story stage", EBattle::Normal, EBattlePhase::BattleSetting,
         [] { GFunction::PreLoadErrorBack(); }},
        {"a failed load's box in a class battle", EBattle::Class, EBattlePhase::BattleSetting,
         [] { GFunction::PreLoadErrorBack(); }},
        {"the return to the title", EBattle::Class, EBattlePhase::TurnStart, [] { Main::mInst()->BackToTitle({}); }},
        {"a restart box's restart while a stage battle runs", EBattle::Normal, EBattlePhase::ActPhase,
         [] { Main::mInst()->DoRestart({}); }},
    };
    support::app::StartupRig rig;
    ASSERT_TRUE(rig.StartToLogin());
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        BattleSys::mBattleMode = static_cast<std::int32_t>(road.mode);
        BattleSys::mBattleTaken = true;
        BattlePhaseCtrl::BattlePhase = road.phase;
        ASSERT_TRUE(BattleSys::IsBattleBusy());
        road.leave();
        rig.Engine().step(3);
        EXPECT_FALSE(BattleSys::IsBattleBusy()) << "phase " << static_cast<int>(BattlePhaseCtrl::BattlePhase);
        EXPECT_FALSE(BattleSys::StartRefused("the next start"));
    }
    EXPECT_TRUE(rig.StepUntil(&support::app::StartupRig::LoginShown)) << "the restart comes back to the login";
    BattleSys::mBattleMode = 0;
    BattleSys::mBattleTaken = false;
    BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
}

}  // namespace BattleStartGuardTest_cpp
