/*
 * Checks how a fighter's fighting values are computed from its stored value, its character table
 * entry and the effects it carries. Each row writes the record directly, calls one getter of
 * BattleSys and compares the folded result, so the order is reset, place, fill the lists, then
 * read. An effect counts according to its id and the list it is in: visible buffs, a bonus list,
 * or the hidden list that holds the passives. Percentages are taken from the table entry and added
 * to the stored value, which is why the two are given different numbers throughout.
 */
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "support/battle/BattleFixture.h"
#include "ui/battle/UI_Battle.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace BattleValuesTest {

// Character 1: table attack 500, defence 400, fire 20 / cold 40 / mind 10 / fear 60 / palsy 80 / disable 100,
// race 3, occupation 1. Character 2: race 5, occupation 4. Character 9: NPC 900.
struct BattleValues : battlerig::BattleFixture {
    BattleValues() { tables(); }
    // The rush count and the tutorial state are static, so they are cleared when a test ends as
    // well as before each reset; otherwise a value set here would reach the next test.
    ~BattleValues() override { clear(); }
    // Hides the base's reset for the calls in these tests. The character table is filled last,
    // after the base has been reset, so each row starts with the same three characters.
    static void reset() {
        clear();
        BattleFixture::reset();
        tables();
    }
    static void clear() {
        BattleSys::mBFCharNum = 0;
        UI_NoviceTeaching::ResetState();
    }
    static void tables() {
        TBattleCharData one;
        one.charID = 1;
        one.atk = {500, 500, 0, 0};
        one.def = {400, 400, 0, 0};
        one.fireResist = 20;
        one.coldResist = 40;
        one.mindResist = 10;
        one.fearResist = 60;
        one.palsyResist = 80;
        one.disableResist = 100;
        one.race = 3;
        one.occuType = 1;
        GData::mBattleCharDic.insert_or_assign(std::uint16_t{1}, one);
        TBattleCharData two;
        two.charID = 2;
        two.race = 5;
        two.occuType = 4;
        GData::mBattleCharDic.insert_or_assign(std::uint16_t{2}, two);
        TBattleCharData npc;
        npc.charID = 9;
        npc.npcID = 900;
        GData::mBattleCharDic.insert_or_assign(std::uint16_t{9}, npc);
    }
};

using Buffs = std::vector<TBuffInfo>;

// Percentages are ten-thousandths of the table's 500 or 400, added to the stored value. Two 6 with
// 1000 give 650 + 50 + 50 = 750, where compounding on the running value would give about 786. For
// defence, 7 with 2500 and 128 with 500 give 450 + 100 - 20 = 530. Ids 359, 365 and 367 take their
// share from the fifth number instead: half of 300 is 150, so 359 gives 800 and 365 gives 500.
TEST_F(BattleValues, AttackAndDefenceFoldPassivesAndBuffsOfTheTableBase) {
    struct Row {
        const char* name;
        bool isDef;
        std::uint8_t stand;
        std::int32_t stored;
        std::int32_t hp;  // of 100
        // The third number depends on the id. For 92 it is the race the target must have, for 301
        // and 302 a mask of team slots (6 is binary 110, slots 1 and 2; 0 is every slot), and for
        // 331 and 340 an NPC id. With 0 as the NPC id the effect applies even though no NPC
        // stands.
        Buffs buffs, bonus, hidden;
        std::uint8_t target;    // 143: no target
        std::uint8_t npcStand;  // where NPC 900 stands (255: nowhere)
        std::int32_t expected;
    };
    constexpr std::uint8_t none = BattleConst::STAND_IDX_NULL;
    // clang-format off
    const std::vector<Row> rows{
        {"stored value alone",                 false, 0, 650, 100, {},                          {}, {},                    none, 255, 650},
        {"never below 1",                      false, 0, 500, 100, {{32, 10000}},               {}, {},                    none, 255, 1},
        {"two 6 of the base, not the running", false, 0, 650, 100, {{6, 1000}, {6, 1000}},     {}, {},                    none, 255, 750},
        {"120 and 127",                        false, 0, 650, 100, {{120, 2000}, {127, 1000}},  {}, {},                    none, 255, 700},
        {"flat 150 and 200",                   false, 0, 650, 100, {{150, 30}, {200, 10}},      {}, {},                    none, 255, 670},
        {"168 at full HP",                     false, 0, 650, 100, {{168, 100}},                {}, {},                    none, 255, 650},
        {"168 at half HP",                     false, 0, 650, 50,  {{168, 100}},                {}, {},                    none, 255, 700},
        {"168 at 4 percent",                   false, 0, 650, 4,   {{168, 100}},                {}, {},                    none, 255, 745},
        {"171 at half HP",                     false, 0, 650, 50,  {{171, 100}},                {}, {},                    none, 255, 600},
        {"92 on a target of race 3",           false, 0, 650, 100, {{92, 1000, 3}},             {}, {},                    7,    255, 700},
        {"92 on a target of race 5",           false, 0, 650, 100, {{92, 1000, 3}},             {}, {},                    8,    255, 650},
        {"92 without a target",                false, 0, 650, 100, {{92, 1000, 3}},             {}, {},                    none, 255, 650},
        {"359 of the caster's value",          false, 0, 650, 100, {{359, 5000, 0, 2, 300}},    {}, {},                    none, 255, 800},
        {"365 of the caster's value",          false, 0, 650, 100, {{365, 5000, 0, 2, 300}},    {}, {},                    none, 255, 500},
        {"a hit bonus counts like a buff",     false, 0, 650, 100, {},                          {{6, 1000}}, {},           none, 255, 700},
        {"passive 301 on every slot",          false, 1, 650, 100, {},                          {}, {{301, 1000, 0}},      none, 255, 700},
        {"passive 301 slots 1,2 on slot 1",    false, 1, 650, 100, {},                          {}, {{301, 1000, 6}},      none, 255, 700},
        {"passive 301 slots 1,2 on slot 0",    false, 0, 650, 100, {},                          {}, {{301, 1000, 6}},      none, 255, 650},
        {"passive 309 subtracts",              false, 0, 650, 100, {},                          {}, {{309, 1000, 0}},      none, 255, 600},
        {"passive 168 at half HP",             false, 0, 650, 50,  {},                          {}, {{168, 100}},          none, 255, 700},
        {"passive 92 by the target's race",    false, 0, 650, 100, {},                          {}, {{92, 1000, 5}},       8,    255, 700},
        {"passive 331, NPC beside",            false, 0, 650, 100, {},                          {}, {{331, 1000, 900}},    none, 3,   700},
        {"passive 331, NPC opposite",          false, 0, 650, 100, {},                          {}, {{331, 1000, 900}},    none, 9,   650},
        {"passive 331, NPC nowhere",           false, 0, 650, 100, {},                          {}, {{331, 1000, 900}},    none, 255, 650},
        {"6 in the hidden list is no passive", false, 0, 650, 100, {},                          {}, {{6, 1000}},           none, 255, 650},
        {"301 in the buff list is no buff",    false, 0, 650, 100, {{301, 1000}},               {}, {},                    none, 255, 650},
        {"defence stored",                     true,  0, 450, 100, {},                          {}, {},                    none, 255, 450},
        {"defence 7 and 128 of the base",      true,  0, 450, 100, {{7, 2500}, {128, 500}},     {}, {},                    none, 255, 530},
        {"defence flat 151 and 201",           true,  0, 450, 100, {{151, 7}, {201, 2}},        {}, {},                    none, 255, 455},
        {"defence 169 at half HP",             true,  0, 450, 50,  {{169, 100}},                {}, {},                    none, 255, 490},
        {"defence 367 of the caster's HP",     true,  0, 450, 100, {{367, 1000, 0, 2, 1000}},   {}, {},                    none, 255, 350},
        {"defence never below 1",              true,  0, 10,  100, {{33, 10000}},               {}, {},                    none, 255, 1},
        {"defence passive 302 by slot",        true,  2, 450, 100, {},                          {}, {{302, 1000, 4}},      none, 255, 490},
        {"defence passive 340 for any NPC",    true,  0, 450, 100, {},                          {}, {{340, 1000, 0}},      none, 255, 410},
        {"defence ignores the race passive",   true,  0, 450, 100, {},                          {}, {{92, 1000, 5}},       8,    255, 450},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        TCharacter_BattleData& rec = place(r.stand, r.hp, 1);
        (r.isDef ? rec.def : rec.atk) = r.stored;
        rec.BuffState = r.buffs;
        rec.hitBonusState = r.bonus;
        rec.hideBuffState = r.hidden;
        // The two possible targets differ in race: character 1 on stand 7 has race 3 and character
        // 2 on stand 8 has race 5. A row chooses the race through the target's stand.
        place(7, 100, 1);
        place(8, 100, 2);
        if (r.npcStand != 255) place(r.npcStand, 100, 9);
        // Defence is asked without a target, so an effect tied to the target's race has nothing to
        // match there; the last defence row relies on it.
        const std::int32_t got = r.isDef ? BattleSys::getCharDef(r.stand) : BattleSys::getCharAtk(r.stand, r.target);
        EXPECT_EQ(got, r.expected) << r.name;
    }
}

// The visible 6 must not show up in the first result: 301 adds 50, 171 at half HP takes 50 away,
// and 650 remains. Defence gains 302's 5 percent of 400, which is 20. The single-buff getters
// return the signed change alone, without the stored value, and 0 for an effect that does not
// apply.
TEST_F(BattleValues, OnlyPassiveAndSingleBuffValues) {
    TCharacter_BattleData& rec = place(0, 50, 1);
    rec.atk = 650;
    rec.def = 450;
    rec.BuffState = {{6, 1000}};
    rec.hideBuffState = {{301, 1000}, {302, 500}, {171, 100}};
    EXPECT_FLOAT_EQ(BattleSys::getCharAtkOnlyPassive(0), 650.0f + 50.0f - 50.0f);
    EXPECT_FLOAT_EQ(BattleSys::getCharDefOnlyPassive(0), 470.0f);
    EXPECT_FLOAT_EQ(BattleSys::getCharAtkBuffVal(0, TBuffInfo{168, 100}), 50.0f);
    EXPECT_FLOAT_EQ(BattleSys::getCharDefBuffVal(0, TBuffInfo{33, 1000}), -40.0f);
    EXPECT_FLOAT_EQ(BattleSys::getCharAtkBuffVal(0, TBuffInfo{92, 1000, 3}), 0.0f) << "no target";
    EXPECT_FLOAT_EQ(BattleSys::getCharAtkBuffVal(0, TBuffInfo{7, 1000}), 0.0f) << "a defence id";
}

TEST_F(BattleValues, ResistancesFloorThenClamp) {
    using Getter = std::int32_t (*)(std::uint8_t);
    // The order must match that of the expected array, since both are read with the same index.
    const Getter getters[6] = {BattleSys::getCharFireResist,  BattleSys::getCharColdResist,
                               BattleSys::getCharMindResist,  BattleSys::getCharFearResist,
                               BattleSys::getCharPalsyResist, BattleSys::getCharDisableResist};
    struct Row {
        const char* name;
        Buffs buffs, bonus, hidden;
        std::array<std::int32_t, 6> expected;  // fire, cold, mind, fear, palsy, disable; stored 30 each
    };
    // clang-format off
    const std::vector<Row> rows{
        {"stored",                          {},                       {}, {},           {30, 30, 30, 30, 30, 30}},
        {"9 of the table's 20, not of 30",  {{9, 5000}},              {}, {},           {40, 30, 30, 30, 30, 30}},
        {"each own percentage id",          {{10, 5000}, {11, 5000}, {12, 5000}, {13, 5000}, {14, 5000}}, {}, {},
                                                                                        {30, 50, 35, 60, 70, 80}},
        {"15 raises all six",               {{15, 5000}},             {}, {},           {40, 50, 35, 60, 70, 80}},
        {"41 lowers all six",               {{41, 5000}},             {}, {},           {20, 10, 25, 0, 0, 0}},
        {"own percentage minus 35-40",      {{35, 5000}, {40, 1000}}, {}, {},           {20, 30, 30, 30, 30, 20}},
        {"158 clamps at 100",               {{158, 200}},             {}, {},           {100, 100, 100, 100, 100, 100}},
        {"208 clamps at 0",                 {{208, 200}},             {}, {},           {0, 0, 0, 0, 0, 0}},
        {"two 152 of 10",                   {{152, 10}, {152, 10}},   {}, {},           {50, 30, 30, 30, 30, 30}},
        {"flat 153-157 and 203-207",        {{153, 1}, {157, 2}, {203, 3}, {207, 5}}, {}, {},
                                                                                        {30, 28, 30, 30, 30, 27}},
        {"12.9 is floored to 12",           {{208, 18}, {9, 450}},    {}, {},           {12, 12, 12, 12, 12, 12}},
        {"a bonus list is not read",        {},                       {{9, 5000}}, {},  {30, 30, 30, 30, 30, 30}},
        {"the hidden list is not read",     {},                       {}, {{158, 50}},  {30, 30, 30, 30, 30, 30}},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        // Stand 13 is a body on several cells, so these rows also show that such a stand finds its
        // own record.
        TCharacter_BattleData& rec = place(13, 100, 1);
        rec.fireResist = rec.coldResist = rec.mindResist = rec.fearResist = rec.palsyResist = rec.disableResist = 30;
        rec.BuffState = r.buffs;
        rec.hitBonusState = r.bonus;
        rec.hideBuffState = r.hidden;
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(getters[i](13), r.expected[i]) << r.name << " resistance " << i;
    }
}

// The numbers here are added as they are, not as shares of a table value: 1000 + 500 + 100 - 50 -
// 50 = 1500. The limits differ by value: critical stays within 0 and 10000, defend within 0 and
// 9000, critical damage and heavy stop at 0, and be-critical, be-critical damage, air-hit, the
// heal bonus and be-hit SP may go negative.
TEST_F(BattleValues, SecondaryValuesFoldBuffsAndPassivesAndClamp) {
    using Getter = std::int32_t (*)(std::uint8_t);
    struct Row {
        const char* name;
        Getter get;
        // Names the stored field that belongs to the getter in the same row. The two must be
        // paired correctly, or the base goes into a field the getter does not read.
        std::int32_t TCharacter_BattleData::*field;
        std::uint8_t stand;
        std::int32_t base;
        // The same id counts once per entry, over both lists: 8 with 10 twice as a buff and once
        // as a bonus gives 100 + 30 = 130. A buff id in the hidden list is passed over, as with
        // 180 in the be-critical row, whereas 170 and 173 count in either place.
        Buffs buffs, bonus, hidden;
        std::uint8_t npcStand;  // 255: nowhere
        std::int32_t hp;
        std::int32_t expected;
    };
    using B = BattleSys;
    using R = TCharacter_BattleData;
    // clang-format off
    const std::vector<Row> rows{
        {"critical buffs",                 B::getCharCritical, &R::critical, 0, 1000, {{8, 500}, {123, 100}, {34, 50}, {130, 50}}, {}, {}, 255, 100, 1500},
        {"critical above 10000",           B::getCharCritical, &R::critical, 0, 9000, {{8, 2000}},  {}, {},                 255, 100, 10000},
        {"critical below 0",               B::getCharCritical, &R::critical, 0, 100,  {{34, 2000}}, {}, {},                 255, 100, 0},
        {"critical passive bits 0,2 on 2", B::getCharCritical, &R::critical, 2, 100,  {}, {}, {{304, 50, 5}},           255, 100, 150},
        {"critical passive bits 0,2 on 1", B::getCharCritical, &R::critical, 1, 100,  {}, {}, {{304, 50, 5}},           255, 100, 100},
        {"cells 1 and 4 use slot 1",       B::getCharCritical, &R::critical, 13, 100, {}, {}, {{312, 50, 2}},           255, 100, 50},
        {"critical NPC passive, alive",    B::getCharCritical, &R::critical, 0, 100,  {}, {}, {{334, 50, 900}},         4,   100, 150},
        {"critical NPC passive, opposite", B::getCharCritical, &R::critical, 0, 100,  {}, {}, {{342, 50, 900}},         10,  100, 100},
        {"the NPC itself fulfils it",      B::getCharCritical, &R::critical, 5, 100,  {}, {}, {{334, 50, 900}},         5,   100, 150},
        {"same id in two lists twice",     B::getCharCritical, &R::critical, 0, 100,  {{8, 10}, {8, 10}}, {{8, 10}}, {}, 255, 100, 130},
        {"be-critical may go negative",    B::getCharBeCritical, &R::beCritical, 0, 0, {{180, 5}, {179, 20}}, {}, {{180, 100}}, 255, 100, -15},
        {"critical damage at least 0",     B::getCharCriticalDamage, &R::criticalDamage, 0, 5000, {{19, 10}, {45, 6000}}, {}, {}, 255, 100, 0},
        {"critical damage passive",        B::getCharCriticalDamage, &R::criticalDamage, 0, 5000, {}, {}, {{305, 1000}, {343, 500}}, 255, 100, 5500},
        {"be-critical damage",             B::getCharBeCriticalDamage, &R::beCriticalDamage, 0, 0, {{181, 30}, {183, 50}}, {}, {}, 255, 100, -20},
        {"air-hit may go negative",        B::getCharFlyDamage, &R::flyDamage, 0, 3000, {{27, 10}, {53, 4000}}, {}, {{306, 10}, {314, 20}}, 255, 100, -1000},
        {"be-air-hit",                     B::getCharBeFlyDamage, &R::beFlyDamage, 0, 0, {{182, 30}, {184, 5}}, {}, {}, 255, 100, 25},
        {"defend above 9000",              B::getCharDefDamage, &R::defDamage, 0, 4000, {{24, 6000}}, {}, {}, 255, 100, 9000},
        {"defend below 0",                 B::getCharDefDamage, &R::defDamage, 0, 4000, {}, {}, {{315, 5000}}, 255, 100, 0},
        {"defend passive NPC for anyone",  B::getCharDefDamage, &R::defDamage, 0, 4000, {{50, 100}}, {}, {{337, 500, 0}}, 255, 100, 4400},
        {"heavy at least 0",               B::getCharHeavy, &R::heavy, 0, 2, {{63, 1}, {64, 5}}, {}, {}, 255, 100, 0},
        {"heavy passive",                  B::getCharHeavy, &R::heavy, 0, 2, {{63, 1}}, {}, {{308, 3}, {346, 1}}, 255, 100, 5},
        {"heal bonus flat",                B::getCharHealValUp, &R::healValUp, 0, 0, {{164, 300}, {165, 500}}, {}, {}, 255, 100, -200},
        {"heal 170 at full HP",            B::getCharHealValUp, &R::healValUp, 0, 0, {{170, 100}}, {}, {{170, 100}}, 255, 100, 0},
        {"heal 170 at 1 HP of 100",        B::getCharHealValUp, &R::healValUp, 0, 0, {{170, 100}}, {}, {{173, 10}}, 255, 1, 1710},
        {"heal 173 at half HP",            B::getCharHealValUp, &R::healValUp, 0, 50, {{173, 10}}, {}, {}, 255, 50, -50},
        {"be-hit SP",                      B::getCharBeHitSpPlus, &R::beHitSpPlus, 0, 1, {{166, 5}, {167, 10}}, {}, {}, 255, 100, -4},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        // Stand 5 gets character 9, so that in the row for it the carrier is itself the NPC the
        // passive asks for.
        TCharacter_BattleData& rec = place(r.stand, r.hp, r.stand == 5 ? 9 : 1);
        // The member access binds first, so this writes through the row's member pointer into the
        // record.
        rec.*r.field = r.base;
        rec.BuffState = r.buffs;
        rec.beHealBonusState = r.bonus;
        rec.hideBuffState = r.hidden;
        // The stand is skipped when the carrier is the NPC, because its record has just been
        // filled for this row and must not be placed again.
        if (r.npcStand != 255 && r.npcStand != r.stand) place(r.npcStand, 100, 9);
        EXPECT_EQ(r.get(r.stand), r.expected) << r.name;
    }
}

// The usual gain is 8 plus the buffs, so 166 with 4 gives 12. The result is unsigned, so 8 - 10
// has to be held at 0 before the conversion or it would wrap to 65534. The tutorial's 20 replaces
// the sum, buffs included, and needs both the novice flag and the right step: step 9 without the
// flag gives 8, step 10 with it gives 8 + 1 = 9.
TEST_F(BattleValues, SpGainedWhenHit) {
    struct Row {
        const char* name;
        bool novice;
        std::int32_t step;  // the tutorial's script step in the first battle
        Buffs buffs;
        std::uint16_t expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"eight",                           false, 0,  {},            8},
        {"be-hit buffs",                    false, 0,  {{166, 4}},    12},
        {"never negative",                  false, 0,  {{167, 10}},   0},
        {"the tutorial's 20",               true,  9,  {{166, 4}},    20},
        {"the tutorial's override only in it", false, 9, {},          8},
        {"tutorial without an override",    true,  10, {{166, 1}},    9},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        place(2).BuffState = r.buffs;
        GData::mIsNovice = r.novice;
        UI_NoviceTeaching::mCurrentData.id = 201;
        UI_NoviceTeaching::mCurrentStep = r.step;
        EXPECT_EQ(BattleSys::getSpPlusHit(2), r.expected) << r.name;
    }
}

// Percentages are taken from the skill's own cost, not from the running sum: 3 + 2 + half of 3 is
// 6.5, rounded up to 7, while half of the raised 5 would give 7.5 and so 8. The floor of 1 comes
// into play when the reductions exceed the cost, as in 3 - 5 = -2.
TEST_F(BattleValues, AttackCostFoldsItsBuffsRoundedUpAtLeastOne) {
    struct Row {
        const char* name;
        std::uint8_t cost;
        Buffs buffs, bonus;
        std::uint16_t expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"as it is",         3, {},                       {},           3},
        {"1.5 rounds to 2",  3, {{139, 5000}},            {},           2},
        {"-2 raises to 1",   3, {{137, 5}},               {},           1},
        {"138 and 140",      3, {{138, 2}, {140, 5000}},  {},           7},
        {"a hit bonus too",  4, {},                       {{137, 1}},   3},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        TCharacter_BattleData& rec = place(1);
        rec.BuffState = r.buffs;
        rec.healBonusState = r.bonus;
        // The cost is read from the skill in the fighter's info, not from its record, so it has to
        // be set after place has put the fighter there.
        BattleSys::charInfo(1)->skill.consumeVal = r.cost;
        EXPECT_EQ(BattleSys::getCharCostBp(1), r.expected) << r.name;
    }
}

// Three sources are tried in order: a visible 91, then a hidden 91, then the table. The hidden
// entry is still present when the visible ones are added, so the third check proves the
// precedence, and the two visible entries show that the first in the list decides.
TEST_F(BattleValues, OccupationLevelBreakAndRushBonus) {
    TCharacter_BattleData& rec = place(0, 100, 2);
    rec.Level = 12;
    rec.BreakCount = 3;
    EXPECT_EQ(BattleSys::getAtkOccuType(0), 4) << "the table's";
    rec.hideBuffState = {{91, 3}};
    EXPECT_EQ(BattleSys::getAtkOccuType(0), 3) << "hidden 91";
    rec.BuffState = {{91, 2}, {91, 1}};
    EXPECT_EQ(BattleSys::getAtkOccuType(0), 2) << "the first visible 91 wins";
    EXPECT_EQ(BattleSys::getCharLv(0), 12);
    EXPECT_EQ(BattleSys::getCharBreak(0), 3);
    // The item's stand has no fighter behind it, yet both getters answer with fixed values, level
    // 1 and break 0.
    EXPECT_EQ(BattleSys::getCharLv(BattleConst::STAND_IDX_ITEM), 1);
    EXPECT_EQ(BattleSys::getCharBreak(BattleConst::STAND_IDX_ITEM), 0);
    EXPECT_EQ(BattleSys::getBattleCharData(0).race, 5);
    // Stand 3 is empty here. The caller gets a record with character id 0 to read from, so an
    // empty stand has to be recognised by that id.
    EXPECT_EQ(BattleSys::getBattleCharData(3).charID, 0) << "no model: the empty record";

    // Each character in the rush adds 0.1, up to five: 3 give 0.3, while 5 and 7 both give 0.5.
    const std::pair<std::uint8_t, float> rush[] = {{0, 0.0f}, {1, 0.1f}, {3, 0.3f}, {5, 0.5f}, {7, 0.5f}};
    for (const auto& [n, up] : rush) {
        BattleSys::mBFCharNum = n;
        EXPECT_FLOAT_EQ(BattleSys::getBFDamageUp(), up) << int(n) << " in the rush";
    }
}

// The flag chooses between the fighters on the stands and the bench. On stage, enemy stand 9 is 9
// - 6 = slot 3, and index 24 is past the last stand. Off stage the same 9 is bench slot 3, which
// is the last, so 10 gives null. The pointers are compared by address, so what is returned must be
// the team's own record and not a copy.
TEST_F(BattleValues, BuffRecordsByModelIndexAndStageFlag) {
    // The rows in this file rely on this: a short entry such as {6, 1000} leaves the remaining
    // numbers at zero, which for a slot mask means every slot.
    EXPECT_EQ(TBuffInfo{}, (TBuffInfo{0, 0, 0, 0, 0}));
    EXPECT_EQ(BattleSys::charData(4, true), &BattleSys::BattleTeam[4]);
    EXPECT_EQ(BattleSys::charData(9, true), &BattleSys::EnemyTeam[3]);
    EXPECT_EQ(BattleSys::charData(16, true), &BattleSys::EnemyTeam[1]) << "a body's lowest cell";
    EXPECT_EQ(BattleSys::charData(9, false), &BattleSys::SupTeam[3]) << "bench slot 3";
    EXPECT_EQ(BattleSys::charData(10, false), nullptr) << "past the bench";
    EXPECT_EQ(BattleSys::charData(2, false), nullptr) << "my stands are no bench";
    EXPECT_EQ(BattleSys::charData(24, true), nullptr);
}

}  // namespace BattleValuesTest
