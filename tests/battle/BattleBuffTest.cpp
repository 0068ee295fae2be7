/*
 * Checks how a skill that lands becomes a buff on a fighter, and what that buff then changes: the
 * list of buffs already held, the stand's screen and the model's status effects. Random numbers
 * come from a script injected into GData::mRandomSeed, so their order matters: the landing roll
 * first, then the value roll for the kinds that draw one, then any crystal draws. Results are read
 * from the static BattleSys teams, the fixture's log and the model. Buff lists are compared as
 * text, each entry in the order id, first value, second value, turns, third value.
 */
#include "HitRulesSupport.h"
#include "battle/BattleHit.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BattleBuffTest {

using engine::testkit::ScriptedRandom;
using hitrules::buff;
using hitrules::show;
using hitrules::skill;

struct BuffRules : battlerig::BattleFixture {
    // GData::mRandomSeed holds the address of rnd, a member of this fixture. This body runs before
    // the members are destroyed, so the global lets go of rnd while it still exists.
    ~BuffRules() override { GData::mRandomSeed.inject(nullptr); }

    // A card with its table attack and defence (flat curves), occupation and fire resistance.
    static void card(std::uint16_t id, std::uint32_t atk, std::uint8_t occu = 0, std::uint8_t fireResist = 0) {
        TBattleCharData c;
        c.charID = id;
        // Equal base and maximum numbers make the curve flat, so a percentage of the card's attack
        // or defence comes out the same whatever the level.
        c.atk.baseNum = c.atk.maxNum = atk;
        c.def.baseNum = c.def.maxNum = atk;
        c.occuType = occu;
        c.fireResist = fireResist;
        // insert_or_assign replaces an entry that is already there; a plain insert would keep the
        // old card when a later row defines the same id with another resistance.
        GData::mBattleCharDic.insert_or_assign(id, c);
    }
    void script(const std::vector<double>& draws) {
        // A fresh object drops both the unused values and the recorded calls of the previous
        // script, so draws() and rnd.calls() speak only of what happened since this call.
        rnd = ScriptedRandom();
        for (double d : draws) rnd.push(d);
        GData::mRandomSeed.inject(&rnd);
    }
    // The bounds of every draw, "lo-hi " each (hi exclusive).
    std::string draws() const {
        std::string s;
        // The calls are listed in the order they were made, so the text pins the sequence of the
        // draws as well as their bounds.
        for (const auto& c : rnd.calls())
            s += std::to_string(int(c.args.at(0))) + "-" + std::to_string(int(c.args.at(1))) + " ";
        return s;
    }
    ScriptedRandom rnd;
};

// Each row gives one parameter layout. In the first, {10, 20, 3} with the script {0, 15} passes
// the landing roll with 0, draws 15 from 10 to 20 (the bound 21 is exclusive) and lasts 3 turns,
// hence 6/15/0/3/0. A turn count of 0 is stored as 32767. Kinds without a value range make no
// second draw, and neither does a row that ends with no buff.
TEST_F(BuffRules, ParameterKindsTurnTheSkillIntoTheBuffAfterTheLandingRoll) {
    struct Row {
        const char* name;
        std::uint16_t effID;
        std::vector<std::uint16_t> par;
        std::vector<double> script;
        std::string drawn;     // bounds of the draws in order: the landing roll, then the value roll
        std::string expected;  // the target's list afterwards
    };
    // clang-format off
    const std::vector<Row> rows{
        {"1 min-max-turn",          6,   {10, 20, 3},          {0, 15}, "0-100 10-21 ", "6/15/0/3/0 "},
        {"1 turn 0 lasts for ever", 6,   {10, 20, 0},          {0, 10}, "0-100 10-21 ", "6/10/0/32767/0 "},
        {"2 no values",             58,  {9, 9, 2},            {0},     "0-100 ",       "58/0/0/2/0 "},
        {"3 proc skill",            70,  {50, 123, 0, 4},      {0},     "0-100 ",       "70/50/123/4/0 "},
        {"4 occupation",            91,  {2, 0, 0, 5},         {0},     "0-100 ",       "91/2/1/5/0 "},
        {"5 with a parameter",      92,  {5, 5, 3, 2},         {0, 5},  "0-100 5-6 ",   "92/5/3/2/0 "},
        {"6 drain",                 93,  {1, 4, 0, 6},         {0, 2},  "0-100 1-5 ",   "93/2/0/6/0 "},
        {"7 any occupation",        133, {3, 3, 2, 9, 0},      {0, 3},  "0-100 3-4 ",   "133/3/9/2/0 "},
        {"7 the target's",          133, {3, 3, 2, 9, 1},      {0, 3},  "0-100 3-4 ",   "133/3/9/2/0 "},
        {"7 another occupation",    133, {3, 3, 2, 9, 2},      {0},     "0-100 ",       ""},
        {"8 source max hp",         358, {100, 100, 1},        {0, 100}, "0-100 100-101 ", "358/100/0/1/777 "},
        {"9 source passive attack", 359, {100, 100, 1},        {0, 100}, "0-100 100-101 ", "359/100/0/1/40 "},
        {"10 source passive def",   360, {100, 100, 1},        {0, 100}, "0-100 100-101 ", "360/100/0/1/25 "},
        {"undefined makes none",    100, {1, 1, 1},            {0},     "0-100 ",       ""},
    };
    // clang-format on
    for (const Row& r : rows) {
        // A buff left over from the previous row would take part in the stacking and change the
        // list that is compared.
        reset();
        // Card 2 belongs to the target and has occupation 1. That decides the rows of kind 7,
        // where the fifth parameter 0 or 1 lets the buff through and 2 does not, and it is the
        // second value stored by the row of kind 4.
        card(2, 100, 1);
        TCharacter_BattleData& src = place(0);
        // Three different numbers, so that rows 8 to 10 show which figure of the source was copied
        // into the third value: 777, 40 or 25.
        src.Hp_Max = 777;
        src.atk = 40;
        src.def = 25;
        place(6, 100, 2);
        skill(500, r.effID, r.par);
        script(r.script);
        BattleHit::onBuff(500, 0, 6, false, true, 0);
        // The draws are compared as well as the result, since one draw more or less would shift
        // every later random number of a battle.
        EXPECT_EQ(draws(), r.drawn) << r.name;
        EXPECT_EQ(show(BattleSys::EnemyTeam[0].BuffState), r.expected) << r.name;
    }
}

// A status lands when the roll is below the chance less the resistance: 50 less 20 leaves 30, so
// 29 lands, while 50 less 50 leaves 0 and even a roll of 0 fails. Id 357 ignores the resistance,
// and id 6 lands with a chance of 0 and a roll of 99. The burn counter moves only for an enemy on
// stage.
TEST_F(BuffRules, StatusesLandBelowTheChanceLessTheResistanceAndEnemyLandingsAreCounted) {
    struct Row {
        const char* name;
        std::uint16_t effID;
        std::uint16_t prob;
        std::uint8_t target;
        bool onStage;
        std::int32_t resist;  // the target's on-stage fire resistance (and its bench card's)
        int roll;
        bool lands;
        int burnsCounted;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"resisted all the way",      30,  50, 6, true,  50, 0,  false, 0},
        {"just below",                30,  50, 6, true,  0,  49, true,  1},
        {"at the chance",             30,  50, 6, true,  0,  50, false, 0},
        {"less the resistance",       30,  50, 6, true,  20, 29, true,  1},
        {"on my side, not counted",   30,  50, 0, true,  0,  0,  true,  0},
        {"bench: its card's",         30,  50, 7, false, 40, 9,  true,  0},
        {"bench: resisted",           30,  50, 7, false, 40, 10, false, 0},
        {"357 by chance alone",       357, 30, 6, true,  90, 29, true,  0},
        {"357 at the chance",         357, 30, 6, true,  0,  30, false, 0},
        {"any other id lands",        6,   0,  6, true,  100, 99, true, 0},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        // Card 3 is used by the bench member alone. On stage the resistance is read from the
        // fighter's own record, off stage from this card.
        card(3, 100, 0, static_cast<std::uint8_t>(r.resist));
        if (r.onStage) place(r.target).fireResist = r.resist;
        // Off stage the target index 7 means slot 1 of SupTeam, 7 less the 6 of the first enemy
        // stand.
        BattleSys::SupTeam[1].CardId = 3;
        BattleSys::SupTeam[1].Index = 1;
        // The counters are static and isBuffHit adds to them, so each row has to start from zero.
        BattleSys::mDebuffCountAy = {};
        script({double(r.roll)});
        EXPECT_EQ(BattleHit::isBuffHit(r.effID, r.prob, r.target, r.onStage), r.lands) << r.name;
        EXPECT_EQ(BattleSys::mDebuffCountAy[0], r.burnsCounted) << r.name;
        // The roll is drawn once even where it cannot matter, as for id 6. Scripts for onBuff
        // therefore always begin with a landing roll.
        EXPECT_EQ(rnd.calls().size(), 1u) << r.name;
    }
}

// Entries that add to the same figure compete by size, whether flat or in ten-thousandths of the
// third value: 500 of 1000 is 50 and beats a flat 30, while 500 of 600 is 30 and only equals it,
// so the old one stays. Ids 70 and 91 compare turns and keep the longer, 376 keeps the shorter; id
// 30 compares the value first and then the turns. A winner takes the loser's position in the list,
// and a buff with no rival goes to the end.
TEST_F(BuffRules, StackingKeepsOneBuffPerIdAndPerStatusKind) {
    struct Row {
        const char* name;
        std::vector<TBuffInfo> before;
        TBuffInfo added;
        std::string after;
        bool recorded;  // noted for the co-op report
    };
    // clang-format off
    const std::vector<Row> rows{
        {"61 takes 60's place",       {buff(60, 0), buff(30, 5)},   buff(61, 0, 9),        "61/0/0/9/0 30/5/0/3/0 ", true},
        {"larger attack up wins",     {buff(150, 30)},              buff(358, 500, 3, 0, 1000), "358/500/0/3/1000 ",   true},
        {"smaller attack up dropped", {buff(358, 500, 3, 0, 1000)},    buff(150, 30),         "358/500/0/3/1000 ",    false},
        {"equal magnitude keeps old", {buff(358, 500, 3, 0, 600)}, buff(359, 500, 3, 0, 600), "358/500/0/3/600 ",  false},
        {"defence down by size",      {buff(201, 20)},              buff(367, 300, 3, 0, 1000), "367/300/0/3/1000 ",  true},
        {"attack and defence apart",  {buff(150, 30)},              buff(151, 10),         "150/30/0/3/0 151/10/0/3/0 ", true},
        {"70 longer wins",            {buff(70, 50, 3)},            buff(70, 10, 5),       "70/10/0/5/0 ",         true},
        {"70 shorter dropped",        {buff(70, 10, 5)},            buff(70, 90, 3),       "70/10/0/5/0 ",         false},
        {"91 longer wins",            {buff(91, 1, 2)},             buff(91, 3, 4),        "91/3/0/4/0 ",          true},
        {"376 shorter wins",          {buff(376, 0, 5)},            buff(376, 0, 3),       "376/0/0/3/0 ",         true},
        {"376 longer dropped",        {buff(376, 0, 3)},            buff(376, 0, 5),       "376/0/0/3/0 ",         false},
        {"smaller value dropped",     {buff(30, 100, 5)},           buff(30, 50, 9),       "30/100/0/5/0 ",        false},
        {"equal value, longer wins",  {buff(30, 100, 5)},           buff(30, 100, 6),      "30/100/0/6/0 ",        true},
        {"larger value wins",         {buff(30, 100, 5)},           buff(30, 200, 1),      "30/200/0/1/0 ",        true},
        {"new id appended",           {buff(30, 100)},              buff(138, 100),        "30/100/0/3/0 138/100/0/3/0 ", true},
        {"first deciding entry",      {buff(30, 100), buff(150, 30)}, buff(358, 500, 3, 0, 1000),
                                                                    "30/100/0/3/0 358/500/0/3/1000 ", true},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        card(1, 100);
        place(6).BuffState = r.before;
        // Drops whatever the set-up logged, so that the count below covers insertBufState alone.
        log.clear();
        BattleHit::insertBufState(r.added, 6, true);
        EXPECT_EQ(show(BattleSys::EnemyTeam[0].BuffState), r.after) << r.name;
        // A dropped buff must not be reported, or the co-op partner would be told of a buff the
        // holder does not have.
        EXPECT_EQ(log.count(BattleLogKind::Call, "ConnectBattle::addHitBuff"), r.recorded ? 1u : 0u) << r.name;
    }
}

TEST_F(BuffRules, ABenchMemberIsJudgedByItsOwnRecordNotTheEnemyOnItsStand) {
    // The enemy on stand 6 has a weak card and occupation 1; bench slot 0 (index 6 off stage) a strong one and 2.
    card(1, 100, 1);
    // Ten times the attack of the card on the stand, and another occupation, so that reading the
    // wrong fighter's card gives a visibly different result in both halves of the test.
    card(4, 1000, 2);
    place(6, 100, 1);
    place(0);
    TCharacter_BattleData& bench = BattleSys::SupTeam[0];
    bench.Index = 0;
    bench.CardId = 4;
    bench.Hp_Max = bench.Hp_Now = 100;
    bench.BuffState = {buff(150, 30)};
    // 5 % of the bench card's 1000 is 50, more than the flat 30; of the enemy's 100 it would be 5.
    BattleHit::insertBufState(buff(6, 500), 6, false);
    // Judged by the enemy's card, the new buff would count 5 against 30 and be dropped, leaving
    // 150 in the list.
    EXPECT_EQ(show(bench.BuffState), "6/500/0/3/0 ");
    EXPECT_TRUE(BattleSys::EnemyTeam[0].BuffState.empty());

    // The fifth parameter asks for occupation 2. The enemy on the stand has 1, so a look at its
    // card would produce no buff.
    skill(501, 133, {7, 7, 2, 9, 2, 0});
    script({0, 7});
    BattleHit::onBuff(501, 0, 6, false, false, 0);
    EXPECT_EQ(show(bench.BuffState), "6/500/0/3/0 133/7/9/2/0 ") << "occupation 2 is the bench card's";
    // Nothing of the stand's screen or model follows a bench buff, nor is it reported as the enemy's.
    EXPECT_EQ(log.count(BattleLogKind::Call, "ConnectBattle::addHitBuff"), 0u);
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "Info_BossState_StateSet"), 0u);
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_UpdateBuffState"), 0u);
}

// Four skills land and one misses on a single field. The log is not cleared in between, so the
// counts add up from step to step and the order of the blocks matters.
TEST_F(BuffRules, ALandedBuffRunsItsSideFollowUps) {
    card(1, 100);
    place(0);
    place(1);
    place(6);
    BattleSys::mCharBattleInfo[0].isDefend = true;
    BattleSys::mCharBattleInfo[6].isDefend = true;
    // The fourth parameter is the landing chance: 100 is certain for any roll from 0 to 99, while
    // the 50 of skill 513 leaves room for a miss.
    skill(510, 59, {0, 0, 2, 100}, 3);
    skill(511, 68, {0, 0, 2, 100});
    skill(512, 58, {0, 0, 2, 100});
    skill(513, 30, {10, 10, 2, 50});
    skill(514, 18, {5, 5, 2, 100});

    // One number is enough, since id 59 has no value range to draw from.
    script({0});
    BattleHit::onBuff(510, 6, 0, true, true, 77, "07_01_01_000", {1, 2, 3}, {0, 90, 0});
    EXPECT_FALSE(BattleSys::mCharBattleInfo[0].isDefend);
    // A member's buffs are sent to the port of its own stand; the hit on the enemy further down
    // goes to the boss display instead.
    EXPECT_EQ(lastPort("UIport_UpdateBuffState"), (std::vector<double>{0}));
    EXPECT_TRUE(BattleSys::model(0)->IsStatusEffectShown(59));
    EXPECT_EQ(log.count(BattleLogKind::Call, "BattleSys::dropCrystal"), 0u) << "an enemy's hit in a PvE battle";
    ASSERT_EQ(log.count(BattleLogKind::Sound), 1u);
    const auto effects = log.ofKind(BattleLogKind::Effect, "07_01_01_000");
    ASSERT_EQ(effects.size(), 1u);
    // The depth of -77 is the offset's 3 less 80, and the 90 is the rotation handed to onBuff.
    EXPECT_EQ(effects[0].numbers, (std::vector<double>{1, 2, -77, 0, 90, 0, 1, 0, 5})) << "80 deeper, mirrored";

    script({0, 9999, 9999, 9999});  // the landing roll, then my side's three crystal draws (none drops)
    BattleHit::onBuff(511, 0, 6, true, true, 0);
    EXPECT_FALSE(BattleSys::mCharBattleInfo[6].isDefend);
    EXPECT_EQ(lastPort("Info_BossState_StateSet"), (std::vector<double>{6, 0}));
    EXPECT_EQ(log.count(BattleLogKind::Call, "BattleSys::dropCrystal"), 1u) << "my side's hit";

    script({0});
    BattleHit::onBuff(512, 0, 1, false, true, 0);
    // Id 58 has no status effect of its own; it shows by making the model transparent.
    EXPECT_TRUE(BattleSys::model(1)->Transparent());

    // A burn that does not land changes nothing at all.
    const std::size_t before = log.size();
    // 99 is not below the chance of 50.
    script({99});
    BattleHit::onBuff(513, 0, 6, true, true, 5, "07_01_01_000", {}, {});
    EXPECT_EQ(log.size(), before);
    EXPECT_EQ(show(BattleSys::EnemyTeam[0].BuffState), "68/0/0/2/0 ");

    // The maximum action power is re-applied, also when the stacking drops the buff.
    BattleSys::BattleTeam[1].BuffState = {buff(18, 9, 2)};
    // The largest 32-bit value lies above any real maximum, so a clamp is certain to change it and
    // an untouched power stays recognisable.
    BattleSys::mNowActPower = 4294967295u;
    // The second number is the value 5, smaller than the 9 already held, so the stacking drops the
    // new buff and the list stays as it was.
    script({0, 5});
    BattleHit::onBuff(514, 0, 1, false, true, 0);
    EXPECT_EQ(show(BattleSys::BattleTeam[1].BuffState), "18/9/0/2/0 ");
    EXPECT_NE(BattleSys::mNowActPower, 4294967295u) << "clamped to the maximum";
}

using StatusVisuals = BuffRules;

// 138 and 30 exclude each other on the model, and showing one hides the other. Closing one looks
// in the list passed in for its partner and shows that again.
TEST_F(StatusVisuals, OneOfAPairShowsAndItsPartnerComesBackWhenItEnds) {
    place(6).BuffState = {buff(138, 1), buff(30, 1)};
    ModelAnimController* m = BattleSys::model(6);
    m->ShowStatusEffect(138, true);
    m->ShowStatusEffect(30, true);
    EXPECT_FALSE(m->IsStatusEffectShown(138));
    EXPECT_TRUE(m->IsStatusEffectShown(30));
    // The list still holds 30 here: the call goes by the id it is given and searches the list only
    // for the partner.
    BattleHit::closeOneStatusEffect(6, 30, BattleSys::EnemyTeam[0].BuffState);
    EXPECT_TRUE(m->IsStatusEffectShown(138)) << "the burn ran out: the freeze shows again";
    EXPECT_FALSE(m->IsStatusEffectShown(30));
    BattleHit::closeOneStatusEffect(6, 59, BattleSys::EnemyTeam[0].BuffState);
    EXPECT_TRUE(m->IsStatusEffectShown(138)) << "no partner in the list: nothing else changes";

    m->ShowStatusEffect(178, true);
    // 178 has no partner to bring back, so an empty list will do.
    BattleHit::closeOneStatusEffect(6, 178, {});
    EXPECT_FALSE(m->IsStatusEffectShown(178));
    BattleHit::closeAllStatusEffect(6);
    for (std::uint16_t id : ModelAnimController::STATUS_EFFECT_IDS) EXPECT_FALSE(m->IsStatusEffectShown(id)) << id;
}

// 67 and 59 form another excluding pair. 59 stands later in the list and wins, while 178 shows
// beside it.
TEST_F(StatusVisuals, ARebuildFollowsTheListLaterOfAPairWinning) {
    TCharacter_BattleData& rec = place(0);
    ModelAnimController* m = BattleSys::model(0);
    rec.BuffState = {buff(67, 1), buff(58, 1), buff(59, 1), buff(178, 1)};
    // Shown by hand without an entry in the list, to prove that the rebuild also turns off what
    // the list does not hold.
    m->ShowStatusEffect(30, true);
    BattleHit::checkStatusEffect(0);
    EXPECT_TRUE(m->Transparent());
    EXPECT_TRUE(m->IsStatusEffectShown(59));
    EXPECT_FALSE(m->IsStatusEffectShown(67));
    EXPECT_TRUE(m->IsStatusEffectShown(178));
    EXPECT_FALSE(m->IsStatusEffectShown(30));
    // Swapping the list changes nothing on the model by itself; the next checkStatusEffect has to
    // remove the old effects as well as show the new one.
    rec.BuffState = {buff(30, 1)};
    BattleHit::checkStatusEffect(0);
    EXPECT_FALSE(m->Transparent());
    EXPECT_TRUE(m->IsStatusEffectShown(30));
    EXPECT_FALSE(m->IsStatusEffectShown(59));
}

// The runs 358 to 360, 361 to 363, 364 to 366 and 367 to 369 are tested at both ends, and 357 and
// 370 just outside them, so a limit that is off by one fails here.
TEST(StatusKinds, IdsSortIntoTheFourKindsAndTheShownSets) {
    using K = BattleHit::EBuffStatusKind;
    // clang-format off
    const std::vector<std::pair<std::uint16_t, K>> kinds{
        {6, K::AtkUp}, {150, K::AtkUp}, {358, K::AtkUp}, {360, K::AtkUp}, {7, K::DefUp}, {151, K::DefUp},
        {361, K::DefUp}, {363, K::DefUp}, {32, K::AtkDown}, {200, K::AtkDown}, {364, K::AtkDown}, {366, K::AtkDown},
        {33, K::DefDown}, {201, K::DefDown}, {367, K::DefDown}, {369, K::DefDown}, {357, K::None}, {370, K::None},
        {0, K::None}, {30, K::None}};
    // clang-format on
    for (const auto& [id, kind] : kinds) EXPECT_EQ(BattleHit::GetBuffStatusKind(id), kind) << id;
    for (std::uint16_t id : {30, 59, 67, 68, 79, 138}) {
        EXPECT_TRUE(BattleSys::isStatusBuffID(id)) << id;
        EXPECT_TRUE(BattleSys::isShowEffBuffID(id)) << id;
    }
    // 178 is drawn on the model without counting as a status, so the two sets must not be merged.
    // 58 is missing from the shown set because transparency stands in for an effect.
    EXPECT_FALSE(BattleSys::isStatusBuffID(178));
    EXPECT_TRUE(BattleSys::isShowEffBuffID(178));
    EXPECT_FALSE(BattleSys::isShowEffBuffID(58));
}

}  // namespace BattleBuffTest
