// The AI of auto play and of player-team opponents: what each AI type orders, the waits it leaves, where the
// orders go, and the battle screen's member-box entries those orders press.
#include "AiFixture.h"

#include "app/BattleConst.h"
#include "data/GPlayerPrefs.h"
#include "present/ModelAnimController.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace BattleAutoAITest {

// Drives mode 3 opponents and mode 2 members through the recorded ports. What the AI may do is set
// by the fixture's flags, so a test decides which actions are open and reads back which one the AI
// type preferred.
struct BattleAutoAI : aitest::AiFixture {
    // An opponent on stand 6 whose aim is the member on stand 0.
    AI& Opponent(EAiType type, bool rush) {
        // The type and the rush flag are battle statics, not fields of the AI, and are set before
        // the AI is asked to act.
        BattleSys::EnemyAi[0] = type;
        BattleSys::EnemyAiRush = rush;
        place(0);
        AI& ai = Auto(6, 3);
        // Set by hand because the scripted checkEnemyTargetIdx only records the call and aims at
        // nobody.
        BattleSys::charInfo(6)->enemyTargetIdx = 0;
        return ai;
    }
};

// The type fixes an order of preference, and the first open action wins. Attack and Critical try
// the fatal skill, then attack, and pass over an open defence. Defend ignores a ready fatal skill.
// FatalDef tries the fatal skill, then defence, then the attack. The values 0 and 9 fall in with
// Attack and Critical.
TEST_F(BattleAutoAI, EachTypeChoosesBetweenFatalSkillDefenceAndAttack) {
    struct Row {
        EAiType type;
        bool canFatal, canDefend;
        std::string order;
    };
    // clang-format off
    const std::vector<Row> rows{
        {EAiType::Attack,   true,  true,  "FatalSkill 6 1 0"},
        {EAiType::Attack,   false, true,  "Attack 6"},
        {EAiType::Critical, true,  true,  "FatalSkill 6 1 0"},
        {EAiType::Critical, false, true,  "Attack 6"},
        {EAiType::Defend,   true,  true,  "Defend 6"},
        {EAiType::Defend,   true,  false, "Attack 6"},
        {EAiType::FatalDef, true,  true,  "FatalSkill 6 1 0"},
        {EAiType::FatalDef, false, true,  "Defend 6"},
        {EAiType::FatalDef, false, false, "Attack 6"},
        {EAiType(0),        true,  true,  "FatalSkill 6 1 0"},
        {EAiType(9),        false, true,  "Attack 6"},
    };
    // clang-format on
    for (const Row& r : rows) {
        Fresh();
        AI& ai = Opponent(r.type, false);
        canFatal = r.canFatal;
        canDefend = r.canDefend;
        ai.PvpEnemyAiAction();
        // Stops the test on an empty list, on which back() would be undefined.
        ASSERT_FALSE(orders.empty());
        // Only the last order counts here, since an Attack type logs checkEnemyTargetIdx ahead of
        // its attack.
        EXPECT_EQ(orders.back(), r.order) << int(r.type) << r.canFatal << r.canDefend;
    }
}

// The rush flag holds a ready skill back only while there is a partner to wait for: somebody else
// on the side, none of them ready, and rush mode not yet on. The AI attacks in the meantime
// instead of idling.
TEST_F(BattleAutoAI, WithTheRushFlagAReadyFatalSkillWaitsForAPartner) {
    struct Row {
        const char* name;
        bool rush, rushOn, partner, alone;
        bool casts;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"no rush flag",         false, false, false, false, true},
        {"waits for a partner",  true,  false, false, false, false},
        {"a partner is ready",   true,  false, true,  false, true},
        {"rush mode already on", true,  true,  false, false, true},
        {"alone on its side",    true,  false, false, true,  true},
    };
    // clang-format on
    for (const Row& r : rows) {
        Fresh();
        AI& ai = Opponent(EAiType::Critical, r.rush);
        // Stand 7 is on the opponent's own side. Leaving it empty makes the AI the last one there,
        // and it casts without waiting.
        if (!r.alone) place(7);
        canFatal = true;
        partnerCanFatal = r.partner;
        BattleSys::mBFMode = r.rushOn;
        ai.PvpEnemyAiAction();
        // The whole list is compared: a Critical type attacks without the checkEnemyTargetIdx call
        // that an Attack type makes first.
        EXPECT_EQ(orders, std::vector<std::string>{r.casts ? "FatalSkill 6 1 0" : "Attack 6"}) << r.name;
    }
    // The gate is asked with the AI's own switch, and the lock's range only for my members.
    EXPECT_EQ(asked.back(), "canFatal 6 0 1");
}

// The wait depends on the target's model, not on the attacker's. It is only stored as the next
// limit: the count stays at -1, so the second does not start to run with the order.
TEST_F(BattleAutoAI, AnAttackOnAGroundedTargetWaitsOneSecondAndOnAFlyingOneNone) {
    for (const bool flying : {false, true}) {
        Fresh();
        AI& ai = Opponent(EAiType::Attack, false);
        BattleSys::model(0)->SetOnFly(flying);
        ai.PvpEnemyAiAction();
        EXPECT_EQ(orders, (std::vector<std::string>{"checkEnemyTargetIdx 6 1", "Attack 6"})) << flying;
        EXPECT_EQ(ai.mLimitSec, flying ? 0.0f : 1.0f);
        EXPECT_EQ(ai.mCountSec, -1.0f) << "idle until the attack ends";
    }
    // Without an aim there is nothing to wait for.
    Fresh();
    AI& ai = Opponent(EAiType::Attack, false);
    // With no aim there is no model to look up, and the limit stays at 0 although member 0 stands
    // on the ground.
    BattleSys::charInfo(6)->enemyTargetIdx = BattleConst::STAND_IDX_NULL;
    ai.PvpEnemyAiAction();
    EXPECT_EQ(ai.mLimitSec, 0.0f);
}

// Types 2 and 5 attack without looking for a target or leaving a wait. Type 4 needs someone hurt
// on its own side; otherwise nothing is ordered and the AI looks again after 3 s, with the count
// running from 0. Type 1 takes the ordinary way, with the target check and the 1 s wait.
TEST_F(BattleAutoAI, ThePendingStepsSkillTypeDecidesTheAttack) {
    struct Row {
        std::uint8_t skillType;
        bool someoneHurt;
        std::vector<std::string> orders;
        float limit;
        float count;
    };
    // clang-format off
    const std::vector<Row> rows{
        {2, false, {"Attack 6"},                            0.0f, -1.0f},
        {5, false, {"Attack 6"},                            0.0f, -1.0f},
        {4, false, {},                                      3.0f,  0.0f},
        {4, true,  {"Attack 6"},                            0.0f, -1.0f},
        {1, false, {"checkEnemyTargetIdx 6 1", "Attack 6"}, 1.0f, -1.0f},
    };
    // clang-format on
    for (const Row& r : rows) {
        Fresh();
        AI& ai = Opponent(EAiType::Attack, false);
        BattleSys::charInfo(6)->skill.skillType = r.skillType;
        // Stand 7 is on the attacker's side, and 60 of 100 HP makes it the hurt one.
        if (r.someoneHurt) place(7, 60);
        ai.PvpEnemyAiAction();
        EXPECT_EQ(orders, r.orders) << int(r.skillType) << r.someoneHurt;
        EXPECT_EQ(ai.mLimitSec, r.limit) << int(r.skillType) << r.someoneHurt;
        EXPECT_EQ(ai.mCountSec, r.count) << int(r.skillType) << r.someoneHurt;
    }
    // A running cool-down orders nothing.
    Fresh();
    AI& ai = Opponent(EAiType::Attack, false);
    // Any remaining cool-down is enough to hold the action back, whatever the skill type.
    BattleSys::charData(6)->Attack_Cd_Now = 0.5f;
    ai.PvpEnemyAiAction();
    EXPECT_TRUE(orders.empty());
}

// The same decision leaves by two routes. A member's order goes to the battle screen's box
// entries, whose true argument shows as the trailing 1. An opponent's goes straight to the battle
// action, after the lock for that action has been asked.
TEST_F(BattleAutoAI, MyMembersPressTheirBoxesAndOpponentsPassTheLocks) {
    // Auto play on member 2, by the player's PvE settings.
    GPlayerPrefs::SetPveAiType(2, EAiType::FatalDef);
    // Turns the rush wait off, which could otherwise hold back the fatal skill expected first.
    GPlayerPrefs::IsPveRush(false);
    AI& member = Auto(2, 2);
    place(6);
    BattleSys::charInfo(2)->enemyTargetIdx = 6;
    // Closing one action after the other walks FatalDef down its preferences: fatal skill,
    // defence, attack.
    for (const auto& [fatal, defend] :
         std::vector<std::pair<bool, bool>>{{true, true}, {false, true}, {false, false}}) {
        canFatal = fatal;
        canDefend = defend;
        member.PlayerAiAction();
    }
    EXPECT_EQ(orders, (std::vector<std::string>{"BoxBigAttack 2 1", "BoxDef 2 1", "BoxAttack 2 1"}));
    EXPECT_EQ(asked.front(), "canFatal 2 1 1");

    // An opponent's refused lock orders nothing; a refused lock or action looks again in 3 s.
    for (const bool lockRefused : {true, false}) {
        // Clears the member's orders, so the list compared at the end holds this opponent's alone.
        Fresh();
        AI& ai = Opponent(EAiType::FatalDef, false);
        lockRefuses = lockRefused;
        // Stays false in both rounds. With the locks refusing, no order gets as far as this
        // answer; with the locks open, each order is recorded and then fails.
        orderAnswer = false;
        for (const auto& [fatal, defend] :
             std::vector<std::pair<bool, bool>>{{true, true}, {false, true}, {false, false}}) {
            canFatal = fatal;
            canDefend = defend;
            // Put back before each action, because the one before has left 3 and 0 and would hide
            // a failure that did not start the wait.
            ai.mLimitSec = 0.0f;
            ai.mCountSec = -1.0f;
            ai.PvpEnemyAiAction();
            EXPECT_EQ(ai.mLimitSec, 3.0f) << lockRefused << fatal << defend;
            EXPECT_EQ(ai.mCountSec, 0.0f) << lockRefused << fatal << defend;
        }
        const std::vector<std::string> expected =
            lockRefused ? std::vector<std::string>{}
                        : std::vector<std::string>{"FatalSkill 6 1 0", "Defend 6", "Attack 6"};
        EXPECT_EQ(orders, expected);
    }
}

// Two frames of 0.125 s fill the limit of 0.25 s, so the timer fires on frames 2 and 4, and the
// cool-down turns both away. The held action restarts the count but keeps the 0.25 s limit, unlike
// a refused order with its 3 s, so the attack comes two frames after the cool-down is cleared.
TEST_F(BattleAutoAI, AutoPlayActsInMySidesRoundOnceItsCoolDownIsOver) {
    t.setDelta(125'000);
    GPlayerPrefs::SetPveAiType(0, EAiType::Critical);
    AI& ai = Auto(0, 2);
    UI_Battle::BattleState = BattleControlState::Rire_Time;
    ai.mCountSec = 0.0f;
    ai.mLimitSec = 0.25f;
    BattleSys::charData(0)->Attack_Cd_Now = 1.0f;
    t.step(4);
    EXPECT_TRUE(orders.empty()) << "the timer fires, the cool-down holds it, and the wait starts over";
    EXPECT_EQ(ai.mCountSec, 0.0f);
    BattleSys::charData(0)->Attack_Cd_Now = 0.0f;
    t.step(1);
    EXPECT_TRUE(orders.empty());
    t.step(1);
    EXPECT_EQ(orders, std::vector<std::string>{"BoxAttack 0 1"});
    EXPECT_FALSE(ai.isAIActDone()) << "auto play is never done by count";
}

// ---- the member boxes' entries, as a tap and as auto play press them ----

struct MemberBoxes : battlerig::BattleFixture {
    MemberBoxes() { Ready(); }
    // Member 0 and enemy 6 on the field in my side's action state, every lock of a tap open.
    void Ready() {
        // Comes first, since the fighters and the open state are built on the fresh store. Tests
        // call Ready() again between cases because a passed entry or a closed lock would carry
        // over.
        reset();
        place(0);
        place(6);
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        UI_Battle::BattleState = BattleControlState::Rire_Time;
        // The lock is off only below zero; even a small rest such as 0.05 closes the button.
        BattleSys::mAtkLockCount = -1.0f;
        BattleSys::mNowActPower = 100;
    }
    // Whether the entry went on to the action (its log line's third number).
    bool Passed(std::string_view port) const {
        // Fewer than three numbers count as not passed, which also keeps n[2] within bounds when
        // the entry logged nothing.
        const std::vector<double> n = lastPort(port);
        return n.size() >= 3 && n[2] == 1.0;
    }
};

// Each refusal is checked twice, by the return value auto play relies on to look again later, and
// by the log line that shows whether the action was reached.
TEST_F(MemberBoxes, AnAttackIsTakenOnlyInMySidesActionStateOutsideTheButtonLock) {
    UI_Battle::OnClick_CharacterBox_Attack(0, false);
    EXPECT_TRUE(Passed("OnClick_CharacterBox_Attack"));

    Ready();
    UI_Battle::BattleState = BattleControlState::Enemy_Round;
    EXPECT_FALSE(UI_Battle::OnClick_CharacterBox_Attack(0, true));
    EXPECT_FALSE(Passed("OnClick_CharacterBox_Attack"));

    Ready();
    BattleSys::mAtkLockCount = 0.05f;
    EXPECT_FALSE(UI_Battle::OnClick_CharacterBox_Attack(0, true));
    EXPECT_FALSE(Passed("OnClick_CharacterBox_Attack"));
}

TEST_F(MemberBoxes, TheTutorialIsOfferedTheAttackTapStepByStepUntilOneTakesIt) {
    std::vector<std::pair<std::int32_t, std::int32_t>> offered;
    // Records every offer and accepts only 205/526. All earlier offers are declined, so the list
    // shows the whole sequence in order, and nothing may follow the accepted one.
    UI_NoviceTeaching::mScriptedCheckNovice = [&](std::int32_t id, std::int32_t step) {
        offered.emplace_back(id, step);
        return id == 205 && step == 526;
    };
    UI_Battle::OnClick_CharacterBox_Attack(0, false);
    EXPECT_EQ(offered, (std::vector<std::pair<std::int32_t, std::int32_t>>{{201, 4},
                                                                           {201, 201006},
                                                                           {201, 201008},
                                                                           {201, 201011},
                                                                           {201, 201013},
                                                                           {201, 201015},
                                                                           {201, 201041},
                                                                           {201, 201043},
                                                                           {201, 201045},
                                                                           {201, 201047},
                                                                           {201, 201049},
                                                                           {201, 201051},
                                                                           {201, 161},
                                                                           {205, 524},
                                                                           {205, 526}}));
    EXPECT_TRUE(Passed("OnClick_CharacterBox_Attack")) << "the tutorial never blocks the attack";
}

// Inside the tutorial the outcome depends on its data. 201 lets a defence through at step 20 or
// when step 7 runs, 220 when 220022 runs, and the listed steps of 205 refuse it. Tutorial 230 does
// not interfere.
TEST_F(MemberBoxes, TheTutorialForbidsDefendingAtItsOwnSteps) {
    struct Row {
        const char* name;
        // The first two rows share data 201 and step 3 and differ in this flag alone, so the
        // refusal comes from being in the tutorial.
        bool novice;
        std::int32_t data, step;  // the tutorial's current data and step
        bool takes;               // CheckNovice runs the current step
        bool passed;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"outside the tutorial",         false, 201, 3,        false, true},
        {"first battle, another step",   true,  201, 3,        false, false},
        {"first battle, step 20",        true,  201, 20,       false, true},
        {"first battle, step 7 runs",    true,  201, 7,        true,  true},
        {"205 at 205034",                true,  205, 205034,   false, false},
        {"205 at 205047",                true,  205, 205047,   false, false},
        {"220 teaches it at 220022",     true,  220, 220022,   true,  true},
        {"220 at 220013",                true,  220, 220013,   false, false},
        {"205 at 20503911",              true,  205, 20503911, false, false},
        {"205 at any other step",        true,  205, 999,      false, false},
        {"another tutorial",             true,  230, 5,        false, true},
    };
    // clang-format on
    for (const Row& r : rows) {
        Ready();
        GData::mIsNovice = r.novice;
        // Answers 2 for the row's current step, 1 for another step of the same tutorial and 0 for
        // a different one. In the 205034 row, asking for 205/205034 gives 2, 205/205047 gives 1
        // and any step of 201 gives 0.
        UI_NoviceTeaching::mScriptedCheckStep = [&r](std::int32_t id, std::int32_t step) {
            if (id != r.data) return 0;
            return step == r.step ? 2 : 1;
        };
        // Separate from the step query: a tutorial can stand at a step without running it, and
        // only rows with takes set let the current step run.
        UI_NoviceTeaching::mScriptedCheckNovice = [&r](std::int32_t id, std::int32_t step) {
            return r.takes && id == r.data && step == r.step;
        };
        UI_Battle::UIport_Def(0, true);
        EXPECT_EQ(Passed("UIport_Def"), r.passed) << r.name;
    }
    // The flag is a static and would outlive this test, leaving the tutorial's bans on for
    // whatever runs next.
    GData::mIsNovice = false;
}

}  // namespace BattleAutoAITest
