// A stage battle the whole way through the battle screen: a player with six sample cards asks the game peer for the
// battle (7,10); the models, effects, sounds, the screen's layout and its background come from the resource peer;
// the screen loads and starts the battle, auto play fights it to the finish view, a tap on the view goes on and the
// end report (7,11) is answered. One seed plays the same battle again; the engine's own generator (particles, the
// hit effects' jitter) changes only the looks, the rules' seed the battle.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/UiDriver.h"
#include "stage/GStageMgr.h"
#include "support/battle/BattleRig.h"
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
#include <string>
#include <vector>

namespace UI_BattleEndToEndTest_cpp {

constexpr std::uint32_t kStage = 1;
constexpr std::uint16_t kBattle = 1;
constexpr int kLoadFrames = 600;
constexpr int kBattleFrames = 60000;

// Six sample cards of a level that beats the sample monsters, all in team 1 (the team in use).
peers::LoginData Player() { return peers::SixCardPlayer(u"Ann"); }

// The path of an object below the screen's root, for the input driver.
std::string PathBelow(const engine::SceneObject& root, const engine::SceneObject& object) {
    std::string path;
    for (const engine::Transform* t = &object.transform(); t && &t->object() != &root; t = t->parent())
        path = path.empty() ? t->object().name() : t->object().name() + "/" + path;
    return path;
}

// The log's digest without where the effects were placed: a hit effect's sideways and depth jitter is the engine
// generator's, a look that no rule reads. Which effect played, on which frame, stays in.
std::uint64_t RulesDigest(const BattleLogSink& log) {
    BattleLogSink rules;
    for (BattleLogEntry entry : log.entries()) {
        if (entry.kind == BattleLogKind::Effect) entry.numbers.clear();
        rules.append(std::move(entry));
    }
    return rules.digest();
}

struct Outcome {
    bool screenLoaded = false;
    bool background = false;
    bool tapped = false;
    bool ended = false;
    std::uint64_t digest = 0;
    std::uint64_t rulesDigest = 0;
    std::size_t entries = 0;
    std::vector<peers::battlewire::StageEnd> reports;
    std::uint8_t winCheck = 0;
};

Outcome Play(std::uint64_t gameSeed, std::uint64_t engineSeed) {
    battlerig::BattleRig rig;
    Outcome out;
    support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
    if (!battlerig::InstallSampleContent(rig.engine(), true)) return out;
    peers::BattleRoad road;
    peers::BattleRoadClient client(rig.engine(), road);
    client.LogIn(Player());
    GData::mRandomSeed.seed(gameSeed);
    rig.engine().engineRandom().seed(engineSeed);
    rig.SetDeltas(22222, 22222);
    UI_BattleFinish::mWinCheck = 0;
    GStageMgr::StageID = kStage;

    peers::BattleRoadClient::SendBattleStart(kBattle, kStage);
    client.Exchange();
    EXPECT_TRUE(GStageMgr::mNowInBattle) << "the stage's battle started";
    // The load task runs the preload, then opens the screen, whose own load starts the battle.
    const auto loaded = [] {
        return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded() && UI_Battle::isLoadComplete;
    };
    for (int frames = 0; frames < kLoadFrames && !loaded(); ++frames) {
        rig.Step();
        client.Exchange();
    }
    out.screenLoaded = loaded();
    for (const auto& [main, sub] : client.TakeUnanswered()) ADD_FAILURE() << "unanswered " << +main << "," << +sub;
    if (!out.screenLoaded) {
        ADD_FAILURE() << "the battle screen never loaded\n" << rig.engine().log().dump();
        return out;
    }
    UI_Battle& screen = *UI_Battle::Inst();
    BattleSys::clickAIBtn(1);

    for (int frames = 0; frames < kBattleFrames && BattlePhaseCtrl::BattlePhase != EBattlePhase::BattleEnd; ++frames) {
        rig.Step();
        out.background = out.background || (screen.mFieldPanel.mBackgroundSet_BG &&
                                            !screen.mFieldPanel.mBackgroundSet_BG->children().empty());
        engine::SceneObject* touch = screen.mFinishBanner.mBattleGameFinish_FinishTouch.get();
        if (!out.tapped && !UI_Battle::mCheckFinish && touch && touch->activeInHierarchy()) {
            out.tapped =
                engine::testkit::UiDriver(rig.engine(), &screen.object()).tap(PathBelow(screen.object(), *touch));
            EXPECT_TRUE(UI_Battle::mCheckFinish) << "the tap on the finish view goes on";
        }
        client.Exchange();
    }
    out.ended = BattlePhaseCtrl::BattlePhase == EBattlePhase::BattleEnd;
    client.Exchange();
    for (const auto& [main, sub] : client.TakeUnanswered()) ADD_FAILURE() << "unanswered " << +main << "," << +sub;
    out.digest = rig.Log().digest();
    out.rulesDigest = RulesDigest(rig.Log());
    out.entries = rig.Log().size();
    out.reports = road.Reports();
    out.winCheck = UI_BattleFinish::mWinCheck;
    GStageMgr::StageID = 0;
    return out;
}

TEST(UI_BattleEndToEndTest, AStageBattleIsWonOnTheScreenAndItsLogDependsOnTheRulesSeedAlone) {
    const Outcome first = Play(5, 0);
    ASSERT_TRUE(first.screenLoaded);
    EXPECT_TRUE(first.background) << "the battle's background from the resource peer";
    EXPECT_TRUE(first.tapped) << "the finish view was shown and tapped";
    EXPECT_TRUE(first.ended);
    ASSERT_EQ(first.reports.size(), 1u);
    EXPECT_EQ(first.reports[0].battleID, kBattle);
    EXPECT_EQ(first.reports[0].win, 1);
    EXPECT_EQ(first.winCheck, 1) << "the answer reached the finish screen";
    EXPECT_GT(first.entries, 100u);

    struct Rerun {
        const char* name;
        std::uint64_t gameSeed;
        std::uint64_t engineSeed;
        bool sameBattle;
    };
    // clang-format off
    const Rerun reruns[] = {
        {"the same seeds",                5, 0,  true},
        {"another engine seed",           5, 99, true},
        {"another seed of the rules",     6, 0,  false},
    };
    // clang-format on
    for (const Rerun& r : reruns) {
        SCOPED_TRACE(r.name);
        const Outcome again = Play(r.gameSeed, r.engineSeed);
        ASSERT_TRUE(again.screenLoaded);
        EXPECT_TRUE(again.ended);
        EXPECT_EQ(again.rulesDigest == first.rulesDigest, r.sameBattle);
        if (r.gameSeed == 5 && r.engineSeed == 0) {
            EXPECT_EQ(again.digest, first.digest) << "the whole log, looks too";
        }
    }
}

}  // namespace UI_BattleEndToEndTest_cpp
