/*
 * Drives the battle screen through UI_Battle's static functions and judges it by its public state
 * and by the calls and sounds that the rig's log recorded. The tests cover the banners before a
 * round, the round timers, the finish view, the placing of models and the tutorial hooks. Screen
 * time passes only as far as StepScreen is told, while rig.Step runs a frame with the rig's own
 * game and wall clock deltas, so a test chooses which clock moves. The battle state is static and
 * outlives a test body, so each case builds its own BattleRig.
 */
#include "battle/AI.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "engine/scene/World.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ui_battle_seam_test {

using battlerig::BattleRig;
using State = BattleControlState;

// Steps the screen in quarter seconds until it leaves StartPrepare; the seconds that took (-1: not within 20 s).
float SecondsToRound() {
    // 80 steps of 0.25 s make the 20 s limit. Multiples of a quarter are exact in a float, so
    // callers can compare the result directly: leaving on step 18 gives 4.5.
    for (int i = 1; i <= 80; ++i) {
        UI_Battle::StepScreen(0.25f);
        if (UI_Battle::BattleState != State::StartPrepare) return 0.25f * static_cast<float>(i);
    }
    return -1.0f;
}

// The wave count a test sets, put back at its end.
struct WaveCount {
    // The old value is saved in the initialiser, before the body overwrites it. The destructor
    // also runs when a failed ASSERT leaves the test early.
    explicit WaveCount(std::uint32_t maxWave) : saved(BattleSys::mMaxWave) { BattleSys::mMaxWave = maxWave; }
    ~WaveCount() { BattleSys::mMaxWave = saved; }
    std::uint32_t saved;
};

// The rows differ by fixed amounts: a boss adds 3 s and one sound, a first wave out of several
// adds a sound but no time, and a later wave takes 2 s and one sound less than the first of
// several. So 4.5 s with 3 sounds becomes 5.5 s with 3 sounds for a later wave with a boss: 4.5 +
// 3 - 2 and 3 + 1 - 1.
TEST(UI_BattleSeamTest, BannerSequencesTakeTheirTimesAndStartTheRoundOnce) {
    struct Case {
        const char* what;
        std::uint32_t maxWave;
        bool boss;
        bool laterWave;
        float seconds;
        std::size_t sounds;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"one wave",                  1, false, false, 4.5f, 2},
        {"one wave with a boss",      1, true,  false, 7.5f, 3},
        {"several waves",             3, false, false, 4.5f, 3},
        {"several waves, boss first", 3, true,  false, 7.5f, 4},
        {"a later wave",              3, false, true,  2.5f, 2},
        {"a later wave with a boss",  3, true,  true,  5.5f, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        BattleRig rig;
        // Set before the sequence starts, since the expected sounds depend on the wave count.
        WaveCount waves(c.maxWave);
        if (c.laterWave)
            UI_Battle::UIport_WaveControl(c.boss);
        else
            UI_Battle::UIport_Start_Control(u"win", c.boss, UI_Battle::WhoRound_We);
        EXPECT_EQ(UI_Battle::BattleState, State::StartPrepare) << c.what;
        EXPECT_FLOAT_EQ(SecondsToRound(), c.seconds) << c.what;
        EXPECT_EQ(UI_Battle::BattleState, State::Rire_Time) << c.what;
        // Ten more seconds after the round has begun, so that a second round start or a late sound
        // would show in the counts below.
        for (int i = 0; i < 40; ++i) UI_Battle::StepScreen(0.25f);
        EXPECT_EQ(rig.Log().count(BattleLogKind::ScreenPort, "UIport_SetRoundStart"), 1u) << c.what;
        EXPECT_EQ(rig.Log().count(BattleLogKind::Sound), c.sounds) << c.what << "\n" << rig.Log().dump();
    }
}

TEST(UI_BattleSeamTest, ATapOnTheWinConditionStartsTheFightOnceAndEarly) {
    BattleRig rig;
    WaveCount waves(1);
    UI_Battle::UIport_Start_Control(u"win", false, UI_Battle::WhoRound_Enemy);
    UI_Battle::StepScreen(0.5f);
    UI_Battle::OpenFireStartEffect();
    // Counted from the tap: 0.5 s before it and 2.5 s after it make 3 s, against 4.5 s for the
    // untouched one-wave banner in the table above.
    EXPECT_FLOAT_EQ(SecondsToRound(), 2.5f);
    EXPECT_EQ(UI_Battle::BattleState, State::Enemy_Round);
    EXPECT_TRUE(UI_Battle::mRireTimeHaveAttack) << "an enemy round counts as acted once its banner is down";
    for (int i = 0; i < 40; ++i) UI_Battle::StepScreen(0.25f);
    EXPECT_EQ(rig.Log().count(BattleLogKind::ScreenPort, "UIport_SetRoundStart"), 1u);
    // The tap's own call is the only one, so the shortened sequence does not fire the effect again
    // when it would have been due.
    EXPECT_EQ(rig.Log().count(BattleLogKind::ScreenPort, "OpenFireStartEffect"), 1u);
}

// Both timers start at 30 s and are run for 40, so an end that repeated itself would be counted in
// the last ten steps.
TEST(UI_BattleSeamTest, TheRoundTimersEndTheTurnOnceOnCrossingZero) {
    struct Case {
        const char* what;
        EBattle mode;
        bool talkRunning;
        bool realTime;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"tower, game time",             EBattle::Tower,   false, false},
        {"co-op, wall clock",            EBattle::Connect, false, true},
        {"co-op, wall clock under talk", EBattle::Connect, true,  true},
    };
    // clang-format on
    for (const Case& c : cases) {
        BattleRig rig;
        rig.SetMode(c.mode);
        // Somebody on each side, so that the round start does not end the wave.
        rig.AddChars({{.id = 11}});
        rig.Place(0, 11);
        rig.Place(7, 11);
        // Game time runs at a tenth of real time: only the co-op timer follows the wall clock.
        rig.SetDeltas(100'000, 1'000'000);
        UI_Battle::UIport_SetRoundStart(UI_Battle::WhoRound_We);
        // The round banner goes down, then a member acts: the game-time timer runs from then on.
        UI_Battle::StepScreen(UI_Battle::Time_ClearRoundTextTime);
        // Set only after the banner is down, so the talk can affect nothing but the timer.
        BattleTalk::talkPhase = c.talkRunning;
        UI_Battle::UIport_Switch_AttackCheck(true);
        EXPECT_EQ(UI_Battle::PrepareTime_Now, 30.0) << c.what;
        // In co-op the screen is given 0.1 s a step, only 3 s of game time by step 30. Ending at
        // 30 therefore proves that the timer counted the wall clock's 1 s per frame.
        const float gameDelta = c.realTime ? 0.1f : 1.0f;
        int endedAt = -1;
        for (int second = 1; second <= 40; ++second) {
            rig.Step();
            UI_Battle::StepScreen(gameDelta);
            // Keeps the first step on which the log shows the end; later steps leave it alone.
            if (endedAt < 0 && rig.Log().count(BattleLogKind::ScreenPort, "RoundTimeUp") > 0) endedAt = second;
        }
        EXPECT_EQ(endedAt, 30) << c.what << "\n" << rig.Log().dump();
        EXPECT_EQ(rig.Log().count(BattleLogKind::ScreenPort, "RoundTimeUp"), 1u) << c.what;
        if (c.realTime) {
            EXPECT_FALSE(UI_Battle::mPrepareTimeRun_Connect) << c.what;
        }
    }

    // The game-time timer has two conditions, and each is now broken alone: first somebody has
    // acted but a talk runs, then the talk is over but nobody has acted. Each time 40 s pass,
    // enough to use up the 30 s if the timer ran.
    BattleRig rig;
    rig.SetMode(EBattle::Tower);
    rig.AddChars({{.id = 11}});
    rig.Place(0, 11);
    rig.Place(7, 11);
    UI_Battle::UIport_SetRoundStart(UI_Battle::WhoRound_We);
    UI_Battle::StepScreen(UI_Battle::Time_ClearRoundTextTime);
    BattleTalk::talkPhase = true;
    UI_Battle::UIport_Switch_AttackCheck(true);
    for (int i = 0; i < 40; ++i) UI_Battle::StepScreen(1.0f);
    EXPECT_EQ(UI_Battle::PrepareTime_Now, 30.0) << "the game-time timer stands still while a talk runs";
    BattleTalk::talkPhase = false;
    UI_Battle::UIport_Switch_AttackCheck(false);
    for (int i = 0; i < 40; ++i) UI_Battle::StepScreen(1.0f);
    EXPECT_EQ(UI_Battle::PrepareTime_Now, 30.0) << "and before anybody acted";
}

TEST(UI_BattleSeamTest, TheFinishViewTakesATouchFromOneAndAHalfSecondsOn) {
    BattleRig rig;
    EXPECT_FALSE(UI_Battle::OnFinishViewTouch()) << "no finish view";
    UI_Battle::UIport_GameFinishView(1);
    // Five quarter seconds make 1.25 s, still too early, and the refused touch leaves mCheckFinish
    // false. The sixth reaches exactly 1.5 s, which already counts.
    for (int i = 0; i < 5; ++i) UI_Battle::StepScreen(0.25f);
    EXPECT_FALSE(UI_Battle::OnFinishViewTouch());
    EXPECT_FALSE(UI_Battle::mCheckFinish);
    UI_Battle::StepScreen(0.25f);
    EXPECT_TRUE(UI_Battle::OnFinishViewTouch());
    EXPECT_TRUE(UI_Battle::mCheckFinish);
}

TEST(UI_BattleSeamTest, DeployModelKeepsTheSameCharacterAndReplacesAnother) {
    BattleRig rig;
    rig.AddChars({{.id = 11}, {.id = 12}});
    const std::vector<std::uint8_t> order{1, 2};
    ModelAnimController* first = UI_Battle::DeployModel(7, 11, 0, order, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "Stand07");
    EXPECT_EQ(BattleSys::mMecaCtrlDic.at(7).get(), first);
    ASSERT_NE(first->modAI, nullptr);
    EXPECT_EQ(first->modAI->mStandIdx, 7);
    // Asking for the character already on the stand returns the same controller instead of
    // building a new one.
    EXPECT_EQ(UI_Battle::DeployModel(7, 11, 0, order, false), first);

    ModelAnimController* second = UI_Battle::DeployModel(7, 12, 0, order, true);
    ASSERT_NE(second, nullptr);
    // From here on first serves only as an address to compare; its model has been replaced, so it
    // must not be dereferenced.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->CharID(), 12);
    EXPECT_EQ(BattleSys::mMecaCtrlDic.size(), 1u);
    // Old and new model share the name Stand07, so the search by name is made only after a frame
    // has passed and the old one is gone.
    rig.Step();
    EXPECT_EQ(engine::scene::find("Stand07"), &second->object()) << "the old model is gone";

    EXPECT_EQ(UI_Battle::DeployModel(24, 11, 0, order, false), nullptr) << "24 to 99 is no stand";
    EXPECT_EQ(UI_Battle::DeployModel(143, 11, 0, order, false), nullptr) << "nor the none marker";
    ModelAnimController* leader = UI_Battle::DeployModel(100, 11, 0, order, false);
    ASSERT_NE(leader, nullptr) << "a co-op leader stands on 100 and up";
    EXPECT_EQ(BattleSys::charInfo(100), nullptr) << "with no fighter record";
    // Stands 7 and 100: the replacement took over the entry of stand 7, and the two refused stands
    // added none.
    EXPECT_EQ(BattleSys::mMecaCtrlDic.size(), 2u);
}

TEST(UI_BattleSeamTest, ARoundStartAsksTheTutorialHooksInOrderUntilOneTakesIt) {
    BattleRig rig;
    UI_Battle::UIport_SetRoundStart(UI_Battle::WhoRound_We);
    EXPECT_TRUE(rig.NoviceCalls().empty()) << "not in the tutorial: no hook asked";

    // Hook 205 with step 522 answers true and so takes the round start; every other hook declines.
    rig.ScriptTutorial([](std::int32_t id, std::int32_t step) { return id == 205 && step == 522; });
    UI_Battle::UIport_SetRoundStart(UI_Battle::WhoRound_Enemy);
    // The screen's hooks in their order, stopping at the one that took the step (the battle may ask others).
    const std::vector<std::pair<std::int32_t, std::int32_t>> asked{{201, 1}, {201, 8}, {201, 9}, {205, 522}};
    const auto& calls = rig.NoviceCalls();
    // The four calls must follow one another without a gap. Calls before or after them are
    // allowed, a foreign one in between is not.
    EXPECT_NE(std::search(calls.begin(), calls.end(), asked.begin(), asked.end()), calls.end());
    // This hook must not be asked once an earlier one has taken the step.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::pair<std::int32_t, std::int32_t>{220, 220011}), 0);
}

}  // namespace ui_battle_seam_test
