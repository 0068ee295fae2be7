/*
 * Follows buffs after they have landed: their effects and count-down at turn starts, their expiry,
 * and their removal by dispels. Turn starts go through BattlePhaseCtrl::newTurnStart, while the
 * rest calls BattleHit directly. An expiry and a dispel both take an entry off the list but differ
 * in what they set off afterwards, which several tests pin down. The state lies in the static
 * BattleSys teams, so the table tests reset the field before each row.
 */
#include "HitRulesSupport.h"
#include "battle/BattleHit.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BattleBuffUpkeepTest {

using engine::testkit::ScriptedRandom;
using hitrules::show;

// Turn first, as the count-down tables read best.
TBuffInfo buff(std::uint16_t id, std::uint16_t v1, std::int16_t turn, std::uint16_t v2 = 0) {
    // hitrules::buff can leave out the turn count; here it is required, because every count-down
    // row depends on it.
    return hitrules::buff(id, v1, turn, v2);
}

// An action power no setter has clamped yet.
constexpr std::uint32_t kUnset = 4294967295u;

struct BuffUpkeep : battlerig::BattleFixture {
    // Removes a scripted source that a test left injected, so that no later test draws from an
    // object that is gone.
    ~BuffUpkeep() override { GData::mRandomSeed.inject(nullptr); }
    // My member on stand 0 and an enemy on stand 6, both at 100 of 100 HP, attack 200.
    static void field() {
        // The attack of 200 is the base of the burn rows: 1025 ten-thousandths of it are 20.5,
        // which is cut to 20 HP.
        place(0).atk = 200;
        place(6).atk = 200;
    }
};

// The effect comes before the count-down, so a buff with count 1 still ticks at its holder's
// side's start and then ends. The other side's start lowers the count without a tick, and 32767
// never moves. Values are ten-thousandths: 2050 of 100 maximum HP restores 20, and 1025 for id 357
// takes 10. A second value other than 0 is a mask of slots; stand 6 is slot 0, so mask 1 lets the
// tick through and 2 blocks it.
TEST_F(BuffUpkeep, TurnStartsCountDownEveryBuffAndFireEffectsOnlyForTheHoldersSide) {
    struct Row {
        const char* name;
        std::uint8_t holder;
        std::int32_t hp;
        TBuffInfo buff;
        std::vector<bool> starts;  // turn starts after the battle's first one: true my side's, false the enemy's
        std::int32_t hpAfter;
        std::int32_t spAfter;
        std::string after;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"count 1 ticks at its side's start, then ends", 6, 100, buff(30, 1025, 1), {false},       80,  0,  ""},
        {"count 2 ticks once, ends at the next start",   6, 100, buff(30, 1025, 2), {false, true}, 80,  0,  ""},
        {"the other side's start counts, no tick",       6, 100, buff(30, 1025, 3), {true},        100, 0,  "30/1025/0/2/0 "},
        {"for ever never counts",                        0, 100, buff(6, 100, 32767), {true, false, true}, 100, 0, "6/100/0/32767/0 "},
        {"regeneration of max HP",                       0, 50,  buff(4, 2050, 2),  {true},        70,  0,  "4/2050/0/1/0 "},
        {"regeneration at full HP",                      0, 100, buff(125, 2050, 2), {true},       100, 0,  "125/2050/0/1/0 "},
        {"SP gain",                                      0, 100, buff(22, 15, 2),   {true},        100, 15, "22/15/0/1/0 "},
        {"SP loss stops at 0",                           6, 100, buff(48, 15, 2),   {false},       100, 0,  "48/15/0/1/0 "},
        {"damage over time takes at least 1",            6, 100, buff(132, 0, 2),   {false},       99,  0,  "132/0/0/1/0 "},
        {"damage over time of max HP",                   0, 100, buff(357, 1025, 2), {true},       90,  0,  "357/1025/0/1/0 "},
        {"slot mask without the holder's slot",          6, 100, buff(30, 1025, 2, 2), {false},    100, 0,  "30/1025/2/1/0 "},
        {"slot mask with it",                            6, 100, buff(30, 1025, 2, 1), {false},    80,  0,  "30/1025/1/1/0 "},
        {"376 runs out: HP 0",                           6, 100, buff(376, 0, 1),   {true},        0,   0,  ""},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        field();
        // Must come before the buffs are set, or the first start in the row would be the one that
        // is skipped and every count would be one too high.
        BattlePhaseCtrl::newTurnStart(true);  // the battle's first turn start touches no buff
        TCharacter_BattleData& rec = *BattleSys::charData(r.holder);
        rec.Hp_Now = r.hp;
        // Written straight into the list, past the landing roll and the stacking, so that only the
        // turn starts act on it.
        rec.BuffState = {r.buff};
        for (bool mine : r.starts) BattlePhaseCtrl::newTurnStart(mine);
        EXPECT_EQ(rec.Hp_Now, r.hpAfter) << r.name;
        EXPECT_EQ(rec.Skill_Now, r.spAfter) << r.name;
        EXPECT_EQ(show(rec.BuffState), r.after) << r.name;
    }
}

// The count of 1 and the enemy side's start would make this burn tick and end on any later turn
// start.
TEST_F(BuffUpkeep, TheFirstTurnStartLeavesBuffsAlone) {
    field();
    BattleSys::EnemyTeam[0].BuffState = {buff(30, 1025, 1)};
    BattlePhaseCtrl::newTurnStart(false);
    EXPECT_EQ(BattleSys::EnemyTeam[0].Hp_Now, 100);
    EXPECT_EQ(show(BattleSys::EnemyTeam[0].BuffState), "30/1025/0/1/0 ");
}

TEST_F(BuffUpkeep, ATickOrAnExpiryThatEmptiesTheHpSendsTheHolderDown) {
    // Busy attacking, the holder refuses the hit reaction; it still goes down.
    field();
    BattleSys::mCharBattleInfo[6].mCharPhase = ECharPhase::Attack;
    // Any stand will do, as long as it differs from STAND_IDX_NULL; it shows that going down
    // clears the target.
    BattleSys::mCharBattleInfo[6].bombTarget = 2;
    // 10 HP against a tick of 20: the HP stop at 0, while the number on the screen is still the
    // full 20.
    BattleSys::EnemyTeam[0].Hp_Now = 10;
    BattleHit::checkBufEffect(6, buff(30, 1025, 2));
    EXPECT_EQ(BattleSys::EnemyTeam[0].Hp_Now, 0);
    EXPECT_TRUE(BattleSys::mCharBattleInfo[6].mIsToDownPhase);
    EXPECT_EQ(BattleSys::mCharBattleInfo[6].bombTarget, BattleConst::STAND_IDX_NULL);
    EXPECT_EQ(lastPort("UIport_DamageNumber_Control"), (std::vector<double>{6, 1, 20, 0}));

    BattleSys::mCharBattleInfo[0].mCharPhase = ECharPhase::FatalSkill;
    // An expiry effect is judged by the id alone; the buff passed in has already counted down to
    // 0.
    BattleHit::checkBuffEndEffect(0, buff(376, 0, 0));
    EXPECT_EQ(BattleSys::BattleTeam[0].Hp_Now, 0);
    EXPECT_TRUE(BattleSys::mCharBattleInfo[0].mIsToDownPhase);
    EXPECT_EQ(lastPort("UIport_DamageNumber_Control"), (std::vector<double>{0, 1, 100, 0})) << "the maximum HP";

    // A fallen holder's buffs do nothing.
    BattleHit::checkBufEffect(0, buff(4, 5000, 2));
    EXPECT_EQ(BattleSys::BattleTeam[0].Hp_Now, 0);
}

// The parameter list is read up to the first 0, so {30, 0, 59} leaves 59 in place. An id takes all
// its entries with it. Removing 79 or 44 re-applies the action power of the holder's side, but the
// enemy side's only in mode 1.
TEST_F(BuffUpkeep, DispelsRemoveTheirIdsWithTheFollowUpsAnExpiryLacks) {
    struct Row {
        const char* name;
        std::uint8_t holder;
        int mode;
        std::vector<TBuffInfo> list;
        std::vector<std::uint16_t> par;
        std::string after;
        bool myPower, enemyPower;  // each side's action power re-applied
    };
    // clang-format off
    const std::vector<Row> rows{
        {"the list ends at 0",             6, 0, {buff(30, 1, 2), buff(59, 1, 2)},  {30, 0, 59},  "59/1/0/2/0 ", false, false},
        {"every entry of an id",           0, 0, {buff(6, 1, 2), buff(6, 2, 3), buff(7, 1, 2)}, {6}, "7/1/0/2/0 ", false, false},
        {"weakening: my power again",      0, 0, {buff(79, 1, 2)},                  {79},         "",          true,  false},
        {"weakening on an enemy, PvE",     6, 0, {buff(79, 1, 2)},                  {79},         "",          false, false},
        {"maximum power on an enemy, PvP", 6, 1, {buff(44, 1, 2)},                  {44},         "",          false, true},
        {"an id not there",                0, 0, {buff(6, 1, 2)},                   {25},         "6/1/0/2/0 ",  false, false},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        field();
        BattleSys::mBattleMode = r.mode;
        BattleSys::charData(r.holder)->BuffState = r.list;
        // Both sides start from the marker value, so each row also proves that the other side's
        // power was left alone.
        BattleSys::mNowActPower = BattleSys::mEnemyNowAct = kUnset;
        BattleHit::skillDebuf(r.par, r.holder, true);
        EXPECT_EQ(show(BattleSys::charData(r.holder)->BuffState), r.after) << r.name;
        EXPECT_EQ(BattleSys::mNowActPower != kUnset, r.myPower) << r.name;
        EXPECT_EQ(BattleSys::mEnemyNowAct != kUnset, r.enemyPower) << r.name;
    }

    // Expiry of the same weakening re-applies nothing.
    reset();
    field();
    BattleSys::BattleTeam[0].BuffState = {buff(79, 1, 1)};
    BattleSys::mNowActPower = kUnset;
    // The count of 1 runs out here and the list becomes empty, yet the power keeps its marker
    // value; only a dispel re-applies it.
    BattleHit::minusBufState(0, false);
    EXPECT_EQ(show(BattleSys::BattleTeam[0].BuffState), "");
    EXPECT_EQ(BattleSys::mNowActPower, kUnset);
}

TEST_F(BuffUpkeep, ADispelShowsWhatTheListStillHolds) {
    field();
    ModelAnimController* m = BattleSys::model(6);
    BattleSys::EnemyTeam[0].BuffState = {buff(138, 1, 3), buff(30, 1, 3), buff(58, 0, 3)};
    // Assigning the list does not touch the model, so its effects are switched on by hand in the
    // order of the list: 30 hides 138, and the transparency belongs to 58.
    m->ShowStatusEffect(138, true);
    m->ShowStatusEffect(30, true);
    m->Transparent(true);
    const std::uint16_t par[] = {30, 58};
    BattleHit::skillDebuf(par, 6, true);
    // With 30 gone, its partner 138 is still in the list and becomes visible again.
    EXPECT_TRUE(m->IsStatusEffectShown(138));
    EXPECT_FALSE(m->IsStatusEffectShown(30));
    EXPECT_FALSE(m->Transparent());
    EXPECT_EQ(lastPort("Info_BossState_StateSet"), (std::vector<double>{6, 0}));

    BattleHit::clearBufState(6, true);
    EXPECT_TRUE(BattleSys::EnemyTeam[0].BuffState.empty());
    EXPECT_FALSE(m->IsStatusEffectShown(138));

    BattleSys::SupTeam[2].BuffState = {buff(30, 1, 3)};
    // Off stage, index 8 is bench slot 2. No model is needed for it.
    BattleHit::clearBufState(8, false);
    EXPECT_TRUE(BattleSys::SupTeam[2].BuffState.empty());
}

// The first draw says how many ids go, between the two parameters; each further draw picks one id
// among those left. In the first row 2 is the number, index 1 takes 138 and index 0 takes 30. The
// two entries of 150 count as one id: {5, 0, 0, 0} stops after three picks because nothing
// remains, and index 2 in the last row removes both.
TEST_F(BuffUpkeep, ARandomDispelDrawsHowManyThenWhichIdsAmongAllBuffs) {
    struct Row {
        const char* name;
        std::uint16_t p0, p1;
        std::vector<double> draws;
        std::size_t drawn;
        std::string after;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"two of the ids",          2, 2, {2, 1, 0},    3, "150/30/0/3/0 150/20/0/3/0 "},
        {"more than there are",     5, 5, {5, 0, 0, 0}, 4, ""},
        {"none drawn",              0, 0, {0},          1, "30/1/0/3/0 138/1/0/3/0 150/30/0/3/0 150/20/0/3/0 "},
        {"an id goes with its copies", 1, 1, {1, 2},   2, "30/1/0/3/0 138/1/0/3/0 "},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        field();
        BattleSys::EnemyTeam[0].BuffState = {buff(30, 1, 3), buff(138, 1, 3), buff(150, 30, 3), buff(150, 20, 3)};
        ScriptedRandom rnd;
        for (double d : r.draws) rnd.push(d);
        GData::mRandomSeed.inject(&rnd);
        const std::uint16_t par[] = {r.p0, r.p1};
        BattleHit::skillRandomDebuf(par, 6, true);
        // rnd lives only until the end of this pass, so the global must drop its address first.
        GData::mRandomSeed.inject(nullptr);
        EXPECT_EQ(rnd.calls().size(), r.drawn) << r.name;
        EXPECT_EQ(show(BattleSys::EnemyTeam[0].BuffState), r.after) << r.name;
    }
}

}  // namespace BattleBuffUpkeepTest
