// The PvE enemy AI: its conditions, its weighted choice, the patterns of its rules, its timers and the gates of
// its per-frame step, with the rules' draws scripted and its orders read from its ports.
#include "AiFixture.h"

#include "battle/BattleTalk.h"
#include "engine/scene/World.h"
#include "present/ModelAnimController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BattleAITest {

using aitest::Rule;

// Adds nothing to the shared fixture and only gives this suite its name. The base constructor has
// already run Fresh() when a test body starts; tests that loop over rows call it again, because
// orders, scripted draws, placed fighters and battle statics would otherwise carry over from row
// to row.
struct BattleAI : aitest::AiFixture {};

// The number has to be a plain one that fits the stand's byte: "Stand300" gives 0, not the 44 that
// a wrap at 256 would leave, and the minus sign in "Stand-3" makes it 0 as well. A name without
// digits also gives 0, so 0 does not prove that a number was found.
TEST_F(BattleAI, TheStandIsTheNumberInTheObjectName) {
    struct Row {
        const char* name;
        std::uint8_t stand;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"Stand07", 7}, {"Stand23", 23}, {"Stand100", 100}, {"12", 12},
        {"Stand", 0}, {"Boss", 0}, {"Stand-3", 0}, {"Stand300", 0}, {"", 0},
    };
    // clang-format on
    for (const Row& r : rows) EXPECT_EQ(AI::StandFromName(r.name), r.stand) << r.name;

    // On creation the AI reads its own object's name.
    engine::SceneObject* obj = engine::scene::createObject("Stand15");
    // No frame is stepped here: the stand must be known as soon as addComponent returns.
    EXPECT_EQ(obj->addComponent<AI>()->mStandIdx, 15);
}

// Calls checkActCondition directly, so no roll or order is involved. Most codes come as a row that
// holds and a twin with one term changed, which pins the comparison at its edge: code 3 with par
// 50 holds at 50 HP and fails at 51.
TEST_F(BattleAI, EveryConditionCodeHoldsExactlyWhenItsTermsDo) {
    // Kept apart from 0 because a fallen ally and an empty cell differ: code 13 holds for an ally
    // at 0 HP and fails when nobody stands there.
    enum { kNone = -1 };
    struct Row {
        // For codes 25 to 36 par is a mask of rules, not a number: 6 means rules 1 and 2. Code 25
        // wants both bits in the uses so far, so par 7 fails against 6, while code 26 is content
        // with one of them and holds for 4.
        std::uint16_t code, par, par2;
        // Codes 11 and 12 start at turn par2 and repeat every par turns, so 3 and 2 give turns 2,
        // 5 and 8. Turn 1 is listed because 1 - 2 wraps in unsigned 32-bit arithmetic to
        // 4294967295, which divides by 3 and would pass without a check against par2. A par of 0
        // is listed as false for the periodic codes, where it would be a divisor of zero.
        std::uint32_t turn;
        std::int32_t hp, sp;          // own HP of 100, own SP of 10
        std::uint16_t has, thisTurn;  // rule-use bits; the rule under test is rule 0
        std::int32_t ally;            // HP of 100 of the enemy on cell 2 (model 7), or kNone
        bool expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {1,  0,  0, 3, 50, 5, 0, 0, kNone, true},
        {2,  3,  0, 3, 50, 5, 0, 0, kNone, true},   {2,  4,  0, 3, 50, 5, 0, 0, kNone, false},
        {3,  50, 0, 3, 50, 5, 0, 0, kNone, true},   {3,  50, 0, 3, 51, 5, 0, 0, kNone, false},
        {4,  50, 0, 3, 50, 5, 0, 0, kNone, true},   {4,  60, 0, 3, 50, 5, 0, 0, kNone, false},
        {5,  3,  0, 3, 50, 5, 0, 0, kNone, true},   {5,  3,  0, 3, 50, 5, 1, 0, kNone, false},
        {6,  50, 0, 3, 40, 5, 0, 0, kNone, true},   {6,  50, 0, 3, 40, 5, 1, 0, kNone, false},
        {7,  50, 0, 3, 50, 5, 0, 0, kNone, true},   {7,  50, 0, 3, 50, 5, 1, 0, kNone, false},
        {8,  2,  0, 4, 50, 5, 0, 0, kNone, true},   {8,  2,  0, 3, 50, 5, 0, 0, kNone, false},
        {8,  0,  0, 0, 50, 5, 0, 0, kNone, false},
        {9,  2,  0, 4, 50, 5, 0, 0, kNone, true},   {9,  2,  0, 4, 50, 5, 0, 1, kNone, false},
        {9,  0,  0, 4, 50, 5, 0, 0, kNone, false},
        {10, 50, 0, 3, 50, 5, 0, 0, kNone, true},   {10, 50, 0, 3, 50, 5, 0, 1, kNone, false},
        {11, 3,  2, 2, 50, 5, 0, 0, kNone, true},   {11, 3,  2, 5, 50, 5, 0, 0, kNone, true},
        {11, 3,  2, 8, 50, 5, 0, 0, kNone, true},   {11, 3,  2, 3, 50, 5, 0, 0, kNone, false},
        {11, 3,  2, 1, 50, 5, 0, 0, kNone, false},  {11, 0,  2, 2, 50, 5, 0, 0, kNone, false},
        {12, 3,  2, 5, 50, 5, 0, 0, kNone, true},   {12, 3,  2, 5, 50, 5, 0, 1, kNone, false},
        {12, 3,  2, 1, 50, 5, 0, 0, kNone, false},  {12, 0,  2, 2, 50, 5, 0, 0, kNone, false},
        {13, 50, 2, 3, 50, 5, 0, 0, 30,    true},   {13, 50, 2, 3, 50, 5, 0, 0, 80,    false},
        {13, 50, 2, 3, 50, 5, 0, 0, 0,     true},   {13, 50, 2, 3, 50, 5, 0, 0, kNone, false},
        {14, 50, 2, 3, 50, 5, 0, 0, 30,    true},   {14, 50, 2, 3, 50, 5, 1, 0, 30,    false},
        {15, 0,  0, 3, 50, 5, 1, 0, kNone, true},   {15, 0,  0, 3, 50, 5, 0, 1, kNone, false},
        {16, 50, 0, 3, 40, 5, 0, 0, kNone, true},   {16, 50, 0, 3, 40, 5, 0, 1, kNone, false},
        {17, 50, 0, 3, 50, 6, 0, 0, kNone, true},   {17, 50, 0, 3, 50, 6, 0, 1, kNone, false},
        {18, 50, 2, 3, 50, 5, 0, 0, 30,    true},   {18, 50, 2, 3, 50, 5, 0, 1, 30,    false},
        {19, 50, 0, 3, 50, 5, 0, 0, kNone, true},   {19, 60, 0, 3, 50, 5, 0, 0, kNone, false},
        {20, 50, 0, 3, 60, 5, 0, 0, kNone, true},   {20, 50, 0, 3, 60, 5, 1, 0, kNone, false},
        {21, 50, 0, 3, 60, 5, 0, 0, kNone, true},   {21, 50, 0, 3, 60, 5, 0, 1, kNone, false},
        {22, 50, 2, 3, 50, 5, 0, 0, 80,    true},   {22, 50, 2, 3, 50, 5, 0, 0, 0,     false},
        {22, 50, 2, 3, 50, 5, 0, 0, kNone, false},
        {23, 50, 2, 3, 50, 5, 0, 0, 80,    true},   {23, 50, 2, 3, 50, 5, 1, 0, 80,    false},
        {24, 50, 2, 3, 50, 5, 0, 0, 80,    true},   {24, 50, 2, 3, 50, 5, 0, 1, 80,    false},
        {25, 6,  0, 3, 50, 5, 6, 0, kNone, true},   {25, 7,  0, 3, 50, 5, 6, 0, kNone, false},
        {26, 6,  0, 3, 50, 5, 4, 0, kNone, true},   {26, 6,  0, 3, 50, 5, 0, 6, kNone, false},
        {27, 6,  0, 3, 50, 5, 6, 0, kNone, true},   {27, 6,  0, 3, 50, 5, 7, 0, kNone, false},
        {28, 6,  0, 3, 50, 5, 2, 0, kNone, true},   {28, 6,  0, 3, 50, 5, 3, 0, kNone, false},
        {29, 6,  0, 3, 50, 5, 6, 0, kNone, true},   {29, 6,  0, 3, 50, 5, 6, 1, kNone, false},
        {30, 6,  0, 3, 50, 5, 2, 0, kNone, true},   {30, 6,  0, 3, 50, 5, 2, 1, kNone, false},
        {31, 6,  0, 3, 50, 5, 0, 6, kNone, true},   {31, 6,  0, 3, 50, 5, 6, 4, kNone, false},
        {32, 6,  0, 3, 50, 5, 0, 4, kNone, true},   {32, 6,  0, 3, 50, 5, 6, 0, kNone, false},
        {33, 6,  0, 3, 50, 5, 0, 6, kNone, true},   {33, 6,  0, 3, 50, 5, 1, 6, kNone, false},
        {34, 6,  0, 3, 50, 5, 0, 2, kNone, true},   {34, 6,  0, 3, 50, 5, 1, 2, kNone, false},
        {35, 6,  0, 3, 50, 5, 0, 6, kNone, true},   {35, 6,  0, 3, 50, 5, 0, 7, kNone, false},
        {36, 6,  0, 3, 50, 5, 0, 2, kNone, true},   {36, 6,  0, 3, 50, 5, 0, 3, kNone, false},
        {0,  0,  0, 3, 50, 5, 0, 0, kNone, false},  {37, 0,  0, 3, 50, 5, 0, 0, kNone, false},
    };
    // clang-format on
    for (const Row& r : rows) {
        // Needed for each row: an ally placed on model 7 would otherwise still stand there for the
        // rows that expect an empty cell.
        Fresh();
        AI& ai = Enemy(6, {Rule(1, r.code, 10, r.par, r.par2)}, 3, r.hp);
        // With a maximum of 10, an SP of 5 counts as 50 percent: code 4 holds for par 50 and fails
        // for par 60.
        BattleSys::charData(6)->Skill_Now = r.sp;
        BattleSys::charData(6)->Skill_Max = 10;
        if (r.ally != kNone) place(7, r.ally);
        BattleSys::mTurnNum = r.turn;
        // Both masks are written straight into the AI, so a row can state a history of uses
        // without playing it. The rule under test is bit 0, value 1: code 27 with par 6 holds for
        // 6 and fails for 7, where the rule itself has been used.
        ai.mHasUseSkill = r.has;
        ai.mTurnUseSkill = r.thisTurn;
        EXPECT_EQ(ai.checkActCondition(0), r.expected)
            << "code " << r.code << " par " << r.par << "/" << r.par2 << " turn " << r.turn << " hp " << r.hp << " sp "
            << r.sp << " has " << r.has << " turn bits " << r.thisTurn << " ally " << r.ally;
    }
}

// Covers both ends of the range and both sides of the border between the two weights. A roll of 30
// still reaches rule 0's sum of 30; 31 passes it, skips rule 1 and is met by rule 2 at 30 + 70 =
// 100.
TEST_F(BattleAI, TheRollPicksTheFirstRuleWhoseRunningSumReachesIt) {
    struct Row {
        int roll;
        std::uint16_t chosen;
    };
    for (const Row& r : std::vector<Row>{{1, 0}, {30, 0}, {31, 2}, {100, 2}}) {
        Fresh();
        // Rule 1 never holds, so the weights are 30 and 70.
        AI& ai = Enemy(6, {Rule(1, 1, 30), Rule(1, 0, 50), Rule(21, 1, 70)});
        // Has to run before randomChooseAct, which works from the sum of weights and the mask of
        // usable rules left here.
        ai.getQualityAndCheckSkill();
        EXPECT_EQ(ai.mQuality, 100);
        // Bits 0 and 2: a rule whose condition fails gives neither a bit nor its weight of 50.
        EXPECT_EQ(ai.mCanUseSkill, 0b101);
        rnd.push(r.roll);
        EXPECT_EQ(ai.randomChooseAct(), r.chosen) << "roll " << r.roll;
        ASSERT_EQ(rnd.calls().size(), 1u);
        // The upper argument is mQuality + 1, here 100 + 1.
        EXPECT_EQ(rnd.calls()[0].args, (std::vector<double>{1, 101}));
        // The choice itself records the use, in the battle's mask and in the turn's. For rule 2
        // both become 1 << 2 = 4, which is what the conditions on earlier uses read.
        EXPECT_EQ(ai.mHasUseSkill, 1 << r.chosen);
        EXPECT_EQ(ai.mTurnUseSkill, 1 << r.chosen);
    }
}

// While a rule of 255 is unused this turn it pushes the others out of the draw: the sum is 255 and
// only its bit is set, though rule 0 holds too. Choosing it sets its bit for the turn, and after
// that it takes part with its plain weight.
TEST_F(BattleAI, ARuleOf255IsTakenAloneOncePerTurnThenWeighsLikeAnyOther) {
    AI& ai = Enemy(6, {Rule(1, 1, 30), Rule(21, 1, 255)});
    ai.getQualityAndCheckSkill();
    EXPECT_EQ(ai.mQuality, 255);
    EXPECT_EQ(ai.mCanUseSkill, 0b10);
    rnd.push(200);
    EXPECT_EQ(ai.randomChooseAct(), 1);

    // Both rules now count, 30 + 255 = 285. The sum no longer fits a byte, so mQuality has to be
    // wider than a rule's priority.
    ai.getQualityAndCheckSkill();
    EXPECT_EQ(ai.mQuality, 285);
    EXPECT_EQ(ai.mCanUseSkill, 0b11);

    rnd.push(0.0);  // the next delay
    // Clears the turn's uses, which is what gives the 255 rule its precedence back. It also draws
    // a new delay for a mode 1 enemy, so a draw must be scripted before the call.
    ai.turnReset();
    ai.getQualityAndCheckSkill();
    EXPECT_EQ(ai.mQuality, 255) << "a new turn frees it again";
}

// Two separate gates act on top of the rule conditions, which all hold here. The defence gate
// alone takes out rule 2, leaving bits 0 and 1; fear alone takes out rule 0, leaving bits 1 and 2
// with 20 + 40 = 60.
TEST_F(BattleAI, FearBarsTheFatalRulesAndTheDefenceGateTheDefenceRules) {
    AI& ai = Enemy(6, {Rule(2, 1, 10), Rule(22, 1, 20), Rule(3, 1, 40)});
    canDefend = false;
    ai.getQualityAndCheckSkill();
    EXPECT_EQ(ai.mCanUseSkill, 0b011) << "pattern 22 is no fatal rule for the fear test";
    canDefend = true;
    // Effect 67 is the fear state. It is added only after the first count, so one AI shows both
    // sides.
    BattleSys::charData(6)->BuffState.push_back(TBuffInfo{67, 1});
    ai.getQualityAndCheckSkill();
    EXPECT_EQ(ai.mCanUseSkill, 0b110);
    EXPECT_EQ(ai.mQuality, 60);
}

// The state is checked before the choice: no roll is drawn and nothing is ordered, yet the enemy
// counts as done although none of its 3 actions was carried out.
TEST_F(BattleAI, PalsyOrMindControlAtActionTimeSpendsTheTurn) {
    for (std::uint16_t eff : {68, 59}) {
        Fresh();
        AI& ai = Enemy(6, {Rule(1, 1, 10)}, 3);
        BattleSys::charData(6)->BuffState.push_back(TBuffInfo{eff, 1});
        ai.PveAiAction();
        EXPECT_TRUE(ai.isAIActDone()) << eff;
        EXPECT_TRUE(orders.empty()) << eff;
        EXPECT_TRUE(rnd.calls().empty()) << eff;
    }
}

// Three ways to end up with a weight sum of 0: conditions that fail (code 0, and code 2 waiting
// for turn 9), a rule that holds but weighs nothing, and no rules at all. The enemy must then be
// done with 2 actions left, and no roll may be drawn from the empty range.
TEST_F(BattleAI, AnEnemyWithActionsLeftButNothingToChooseIsDoneForTheTurn) {
    struct Row {
        const char* name;
        std::vector<TActDetermine> rules;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"no rule holds",     {Rule(1, 0, 10), Rule(1, 2, 10, 9)}},
        {"weights of zero",   {Rule(1, 1, 0)}},
        {"an empty chart",    {}},
    };
    // clang-format on
    for (const Row& r : rows) {
        Fresh();
        AI& ai = Enemy(6, r.rules, 2);
        ai.PveAiAction();
        EXPECT_TRUE(ai.isAIActDone()) << r.name;
        EXPECT_TRUE(orders.empty()) << r.name;
        EXPECT_TRUE(rnd.calls().empty()) << r.name;
    }
}

// Runs actionMode on a chosen rule, without condition or roll. Patterns 10 to 14 and 30 to 34 pass
// their last digit on as the skill kind, so 14 and 34 both order kind 4. Patterns with no action
// of their own, such as 5, 15 and 99, order nothing but still cost one action.
TEST_F(BattleAI, EachPatternOrdersItsActionAndSomeEndTheTurn) {
    struct Row {
        std::uint16_t pattern;
        std::string order;  // empty: nothing ordered
        // The enemy has 3 actions: 1 means that one was spent, 3 that the pattern closed the turn.
        // Defence (3) does so too, like the patterns from 21 on.
        std::int32_t countAfter;
        bool timerFiresNext;
    };
    // clang-format off
    const std::vector<Row> rows{
        {1,  "EnemyAttack 6 4",          1, false},
        {2,  "FatalSkill 6 1 4",         1, false},
        {3,  "Defend 6",                 3, false},
        {4,  "",                         1, true},
        {10, "SpecialSkill 6 0 0 4",     1, false},
        {14, "SpecialSkill 6 4 0 4",     1, false},
        {21, "EnemyAttack 6 4",          3, false},
        {22, "FatalSkill 6 1 4",         3, false},
        {24, "",                         3, true},
        {30, "SpecialSkill 6 0 0 4",     3, false},
        {34, "SpecialSkill 6 4 0 4",     3, false},
        {5,  "",                         1, false},
        {15, "",                         1, false},
        {99, "",                         1, false},
    };
    // clang-format on
    for (const Row& r : rows) {
        Fresh();
        // The target rule 4 is unlike any other number in the orders, so the trailing 4 shows that
        // it was handed through.
        AI& ai = Enemy(6, {Rule(r.pattern, 1, 10, 0, 0, 4)}, 3);
        // Limit and count start out different, so they can be equal below only if the pattern
        // moved the count up to the limit. The passes, 4 and 24, do that to have the timer fire on
        // the next frame.
        ai.mLimitSec = 0.5f;
        ai.mCountSec = -1.0f;
        canDefend = true;
        ai.actionMode(0);
        EXPECT_EQ(orders, r.order.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.order})
            << "pattern " << r.pattern;
        EXPECT_EQ(ai.mAtkNowCount, r.countAfter) << "pattern " << r.pattern;
        EXPECT_EQ(ai.mCountSec == ai.mLimitSec, r.timerFiresNext) << "pattern " << r.pattern;
    }
    // A rule index past the chart is ignored, and spends nothing.
    Fresh();
    AI& ai = Enemy(6, {Rule(1, 1, 10)}, 3);
    // The index is checked before the action is counted, in both entries: doAction counts a valid
    // choice even when nothing is ordered, but here the count stays 0.
    ai.actionMode(16);
    ai.doAction(400);
    EXPECT_TRUE(orders.empty());
    EXPECT_EQ(ai.mAtkNowCount, 0);
}

// The drawn delay runs from 0.05 s upward over a span of 0.7 s: a draw of 0.5 gives 0.05 + 0.35 =
// 0.4 s, a draw of 0 the bare 0.05 s. The two draws counted at the end both belong to the enemy,
// which shows that the member's resets took none.
TEST_F(BattleAI, ThePveDelayIsDrawnForEnemiesOnlyAndTheRetryIsThreeSeconds) {
    AI& enemy = Enemy(6, {Rule(1, 1, 10)});
    rnd.push(0.5);
    enemy.resetTime();
    EXPECT_EQ(enemy.mCountSec, 0.0f);
    // Computed in double and narrowed once, as the comparison is exact and float steps could
    // differ in the last bit.
    EXPECT_EQ(enemy.mLimitSec, static_cast<float>(0.05 + 0.5 * 0.7));
    rnd.push(0.0);
    enemy.mTurnUseSkill = 3;
    enemy.mAtkNowCount = 2;
    enemy.turnReset();
    EXPECT_EQ(enemy.mLimitSec, 0.05f);
    EXPECT_EQ(enemy.mTurnUseSkill, 0);
    EXPECT_EQ(enemy.mAtkNowCount, 0);

    // Auto play and opponents draw nothing: their limit is what their last decision left.
    AI& member = Auto(0, 2);
    member.turnReset();
    EXPECT_EQ(member.mLimitSec, 0.0f);
    // Unlike turnReset this sets the limit too, and the count of 0 starts the wait at once.
    member.PvpAiActFailReset();
    EXPECT_EQ(member.mLimitSec, 3.0f);
    EXPECT_EQ(member.mCountSec, 0.0f);
    EXPECT_EQ(rnd.calls().size(), 2u);
}

// Each row after the first closes a single gate and leaves the rest open, so a silent row can be
// put down to that gate.
TEST_F(BattleAI, TheEnemyActsWhenItsDelayIsUpAndOnlyWhenEveryGateIsOpen) {
    struct Row {
        const char* name;
        // A plain function pointer, so the rows' lambdas capture nothing and reach the fighter
        // through stand 6 and the battle statics.
        void (*close)(AI&);
    };
    // clang-format off
    const std::vector<Row> rows{
        {"all open",          [](AI&) {}},
        {"timer idle",        [](AI& ai) { ai.mCountSec = -1.0f; }},
        {"paused",            [](AI&) { BattleSys::mIsClickPause = true; }},
        {"talk",              [](AI&) { BattleTalk::talkPhase = true; }},
        {"off",               [](AI& ai) { ai.isAiOn = false; }},
        {"fallen",            [](AI&) { BattleSys::charData(6)->Hp_Now = 0; }},
        {"not the act phase", [](AI&) { BattlePhaseCtrl::BattlePhase = EBattlePhase::TurnStart; }},
        {"defending",         [](AI&) { BattleSys::charInfo(6)->isDefend = true; }},
        {"not idle",          [](AI&) { BattleSys::charInfo(6)->mCharPhase = ECharPhase::Hit; }},
        {"model in the air",  [](AI&) { BattleSys::model(6)->SetOnFly(true); }},
        {"attack lock",       [](AI&) { BattleSys::mAtkLockCount = 0.0f; }},
        {"my side's round",   [](AI&) { UI_Battle::BattleState = BattleControlState::Rire_Time; }},
        {"turn spent",        [](AI& ai) { ai.mAtkNowCount = 3; }},
    };
    // clang-format on
    for (const Row& r : rows) {
        Fresh();
        // Frames of 0.125 s add up exactly in binary: three make 0.375 s, short of the 0.5 s
        // limit, and the fourth reaches it.
        t.setDelta(125'000);
        AI& ai = Enemy(6, {Rule(1, 1, 10)}, 3);
        UI_Battle::BattleState = BattleControlState::Enemy_Round;
        ai.mCountSec = 0.0f;
        ai.mLimitSec = 0.5f;
        // Comes after the open state is set up, since a row may overwrite any part of it, such as
        // the round, the count or the limit on actions.
        r.close(ai);
        const bool open = std::string(r.name) == "all open";
        if (open) rnd.push(1);
        t.step(3);
        EXPECT_TRUE(orders.empty()) << r.name << ": before the delay is up";
        t.step(1);
        EXPECT_EQ(orders, open ? std::vector<std::string>{"EnemyAttack 6 0"} : std::vector<std::string>{}) << r.name;
        if (open) {
            EXPECT_EQ(ai.mCountSec, -1.0f) << "idle until its action ends";
        }
    }
}

TEST_F(BattleAI, APassSpendsOneActionAndTheNextChoiceFollowsOnTheNextFrame) {
    t.setDelta(125'000);
    AI& ai = Enemy(6, {Rule(4, 1, 10), Rule(1, 1, 10)}, 2);
    UI_Battle::BattleState = BattleControlState::Enemy_Round;
    ai.mCountSec = 0.0f;
    ai.mLimitSec = 0.25f;
    rnd.push({5, 15});
    t.step(2);
    EXPECT_EQ(ai.mAtkNowCount, 1);
    EXPECT_TRUE(orders.empty());
    t.step(1);
    EXPECT_EQ(orders, std::vector<std::string>{"EnemyAttack 6 0"});
    EXPECT_TRUE(ai.isAIActDone());
}

}  // namespace BattleAITest
