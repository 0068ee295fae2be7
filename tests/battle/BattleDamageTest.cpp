/*
 * Checks the damage arithmetic and the hit bonuses of BattleHit against results worked out by
 * hand. The fixture puts one fighter on each side with fixed tables, and each random draw is
 * scripted through GData::mRandomSeed, so a test settles both the numbers and the order in which
 * they are drawn. Table-driven tests prepare the static battle state, call damageFunc,
 * skillHitBonus, insertHitBonus or minusHitBonus, and compare the returned struct or the bonus
 * lists. That state outlives a single call, so tables whose rows change it must call reset()
 * before each row, and a scripted source must be detached before anything can draw from it after
 * its scope has ended.
 */
#include "battle/BattleHit.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleFixture.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace BattleDamageTest {

// Spells out the fields of a result for the failure message, so a mismatch shows which part of the
// calculation went astray and not just that two structs differ.
std::string show(const TDamageInfo& d) {
    return "{damage " + std::to_string(d.damage) + ", hitColor " + std::to_string(d.hitColor) + ", occuKind " +
           std::to_string(d.occuKind) + ", heal " + std::to_string(d.heal) + ", comboUp " + std::to_string(d.comboUp) +
           ", reflect " + std::to_string(d.reflect) + ", changeVal " + std::to_string(d.changeVal) + ", changeIdx " +
           std::to_string(d.changeIdx) + "}";
}

using Buffs = std::vector<TBuffInfo>;
using Par = std::array<std::uint16_t, 10>;

// Skill ids of the table below, by what they do.
enum Skill : std::uint16_t {
    kPlain = 10,      // attack, spread 100 %, scale 1, one hit
    kThreeHits = 11,  // the same over three hits
    kSpread = 12,     // attack, spread 90 to 110 %
    kInverted = 13,   // 115: hurts a defender more
    kShareMax = 14,   // 94: 50 % of maximum HP, ignores defending
    kShareMaxDef = 15,
    kShareNow = 16,     // 97: 50 % of current HP
    kDrain = 17,        // attack draining 10 %
    kNoDrain = 18,      // 65 with the same drain parameter
    kFixed0 = 19,       // 31: a fixed 0
    kBonusAtk = 600,    // 98: +7 % attack for two hits
    kBonusBeHit = 601,  // 99: entry 7 of 3, never runs out
    kBuffAtk = 602,     // a buff skill (6)
    kItemFixed = 900,   // item: 31 fixed 300, drain 10 %
    kItemShare = 901,   // item: 94, 50 % of maximum HP
    kItemAttack = 902,  // item: an attack
};

// Fighters: my stand 0 (character 11) and the enemy on stand 7 (character 12), both with attack 1000 and defence
// 200 as stored, the set-up's start values for critical damage (5000), air hits (3000) and defending (4000).
struct BattleDamage : battlerig::BattleFixture {
    // The base fixture is constructed first, so the tables and the two fighters go on top of its
    // fresh battle state.
    BattleDamage() { tables(); }
    ~BattleDamage() override { clear(); }
    // Gives a table row the same start as a new test. The order matters: the base reset comes
    // before tables(), which places the fighters again and writes back the skills, items and
    // characters a row may have redefined.
    static void reset() {
        clear();
        BattleFixture::reset();
        tables();
    }
    // The scripted source is a local of a test body or loop, while GData keeps a pointer to it.
    // Detaching it here keeps later draws from going through a pointer to a destroyed object.
    static void clear() {
        GData::mRandomSeed.inject(nullptr);
        BattleSys::mBFCharNum = 0;
    }
    // Stores a skill under its id, replacing an earlier entry, so running tables() again is
    // harmless. Parameters not listed are 0; a parameter list of {100, 100, 1000} therefore has no
    // drain in position 3.
    static void skill(std::uint16_t id, std::uint16_t eff, Par par, std::uint8_t hits = 1) {
        TSkill s;
        s.skillID = id;
        s.skillEffID = eff;
        s.skillPar = par;
        s.hitCount = hits;
        GData::mSkillDic.insert_or_assign(id, s);
    }
    static void item(std::uint16_t id, std::uint16_t eff, Par par) {
        TItem s;
        s.itemID = id;
        s.skillEffID = eff;
        s.skillPar = par;
        s.hitCount = 1;
        GData::mItemDic.insert_or_assign(id, s);
    }
    // Also called from row setups to change an occupation. The entry is overwritten in the shared
    // dictionary and stays so until tables() next runs.
    static void character(std::uint16_t id, std::uint16_t npc, std::uint8_t occu, std::uint8_t race, std::uint8_t sex) {
        TBattleCharData c;
        c.charID = id;
        c.npcID = npc;
        c.occuType = occu;
        c.race = race;
        c.sex = sex;
        c.atk = {500, 500, 0, 0};
        c.def = {400, 400, 0, 0};
        GData::mBattleCharDic.insert_or_assign(id, c);
    }
    static void tables() {
        character(11, 100, 0, 3, 1);
        character(12, 200, 0, 5, 2);
        skill(kPlain, 1, {100, 100, 1000});
        skill(kThreeHits, 1, {100, 100, 1000}, 3);
        skill(kSpread, 1, {90, 110, 1000});
        skill(kInverted, 115, {100, 100, 1000});
        // Shares count in ten-thousandths: 5000 is 50 %, which is 50 HP of the 100 the fighters
        // are placed with.
        skill(kShareMax, 94, {5000, 5000});
        skill(kShareMaxDef, 95, {5000, 5000});
        skill(kShareNow, 97, {5000, 5000});
        skill(kDrain, 1, {100, 100, 1000, 10});
        skill(kNoDrain, 65, {100, 100, 1000, 10});
        skill(kFixed0, 31, {0, 0});
        // Positions 0 and 1 bound the drawn value, position 8 is the id of the bonus entry and
        // position 9 its number of hits. A draw of 7 here yields the entry {6, 7, 0, 2}.
        skill(kBonusAtk, 98, {7, 7, 0, 0, 0, 0, 0, 0, 6, 2});
        // A hit count of 0 in position 9 is stored as BUFF_INFINITY, so this one becomes {7, 3, 0,
        // BUFF_INFINITY}.
        skill(kBonusBeHit, 99, {3, 3, 0, 0, 0, 0, 0, 0, 7, 0});
        skill(kBuffAtk, 6, {100, 100, 2, 100});
        item(kItemFixed, 31, {300, 300, 0, 10});
        item(kItemShare, 94, {5000, 5000});
        item(kItemAttack, 1, {100, 100, 1000});
        for (const auto& [idx, charID] : {std::pair<std::uint8_t, std::uint16_t>{0, 11}, {7, 12}}) {
            TCharacter_BattleData& r = place(idx, 100, charID);
            r.atk = 1000;
            r.def = 200;
            // The three rates are ten-thousandths applied to the plain 900: a critical adds 50 %
            // (1350), an air hit adds 30 % (1170), defending takes off 40 % (540).
            r.criticalDamage = BattleConst::CRITICAL_DAMAGE_UP;
            r.flyDamage = BattleConst::FLY_DAMAGE_UP;
            r.defDamage = BattleConst::DEF_DAMAGE_DOWN;
        }
    }
    static TCharacter_BattleData& me() { return BattleSys::BattleTeam[0]; }
    // Stand 7 is the second enemy stand, since enemy stands begin at 6; hence index 1.
    static TCharacter_BattleData& enemy() { return BattleSys::EnemyTeam[1]; }
};

// Fields not set here keep the struct's defaults, so a row has to name every further field it
// expects to change, such as heal or occuKind.
TDamageInfo hit(std::int32_t damage, std::int32_t hitColor = 1) {
    TDamageInfo d;
    d.damage = damage;
    d.hitColor = hitColor;
    return d;
}
// Works on its own copy of the result, which lets a row add its extra fields inside the
// initializer list.
TDamageInfo with(TDamageInfo d, const std::function<void(TDamageInfo&)>& f) {
    f(d);
    return d;
}

// Each row changes one or two things about the same exchange. The base is attack 1000 less half of
// defence 200, so 900. For an attack skill the first draw is the spread in percent (90 gives 810)
// and the second the critical roll, which succeeds only below the chance: with beCritical 1, a
// draw of 0 is critical and 1 is not. Fixed and share skills take a single draw and no critical
// roll.
TEST_F(BattleDamage, WorkedCases) {
    struct Row {
        const char* name;
        std::int32_t skillID;
        std::uint8_t source, target;
        bool isFatal;
        std::function<void()> setup;
        std::vector<double> draws;
        TDamageInfo expected;
    };
    constexpr std::uint8_t item = BattleConst::STAND_IDX_ITEM;
    const auto none = [] {};
    const auto defending = [] { BattleSys::charInfo(7)->isDefend = true; };
    const auto flying = [] { BattleSys::model(7)->SetOnFly(true); };
    const auto critical = [] { me().critical = 10000; };
    // Critical and air rates add up before they multiply: 900 × (1 + 0.5 + 0.3) is 1620, where
    // multiplying them in turn would give 1755. The floor is a tenth of the attack divided among
    // the hits: 1000 / 10 / 3 leaves 33 after rounding down.
    const std::vector<Row> rows{
        {"the floor term: 1000 against 2400 over 3 hits",
         kThreeHits,
         0,
         7,
         false,
         [] { enemy().def = 2400; },
         {100, 9999},
         hit(33)},
        {"an attack term of 0 still hurts 1", kFixed0, 0, 7, false, none, {0}, hit(1)},
        {"1000 against 200", kPlain, 0, 7, false, none, {100, 9999}, hit(900)},
        {"spread drawn at 90", kSpread, 0, 7, false, none, {90, 9999}, hit(810)},
        {"combo 25 shown: the 26th hit",
         kPlain,
         0,
         7,
         false,
         [] { UI_Battle::mComboCount = 25; },
         {100, 9999},
         with(hit(990), [](TDamageInfo& d) { d.comboUp = 110; })},
        {"combo 100 shown",
         kPlain,
         0,
         7,
         false,
         [] { UI_Battle::mComboCount = 100; },
         {100, 9999},
         with(hit(1350), [](TDamageInfo& d) { d.comboUp = 150; })},
        {"the combo counts for an enemy's hit too",
         kPlain,
         7,
         0,
         false,
         [] { UI_Battle::mComboCount = 30; },
         {100, 9999},
         with(hit(990), [](TDamageInfo& d) { d.comboUp = 110; })},
        {"critical", kPlain, 0, 7, false, critical, {100, 0}, hit(1350, 3)},
        {"critical by the target's be-critical",
         kPlain,
         0,
         7,
         false,
         [] { enemy().beCritical = 1; },
         {100, 0},
         hit(1350, 3)},
        {"no critical at the chance", kPlain, 0, 7, false, [] { enemy().beCritical = 1; }, {100, 1}, hit(900)},
        {"critical in the air", kPlain, 0, 7, false, [=] { critical(), flying(); }, {100, 0}, hit(1620, 5)},
        {"air hit", kPlain, 0, 7, false, flying, {100, 9999}, hit(1170, 4)},
        {"62 keeps an airborne target from air hits",
         kPlain,
         0,
         7,
         false,
         [=] { flying(), enemy().hideBuffState = {{62}}; },
         {100, 9999},
         hit(900)},
        {"defending", kPlain, 0, 7, false, defending, {100, 9999}, hit(540)},
        {"115 hurts a defender more", kInverted, 0, 7, false, defending, {100, 9999}, hit(1260)},
        {"94 ignores defending", kShareMax, 0, 7, false, defending, {5000}, hit(50)},
        {"95 respects defending", kShareMaxDef, 0, 7, false, defending, {5000}, hit(30)},
        {"97 takes no combo or air hit",
         kShareNow,
         0,
         7,
         false,
         [=] { flying(), enemy().Hp_Now = 60, UI_Battle::mComboCount = 60; },
         {5000},
         hit(30)},
        {"minus buffs below 0 leave the floor term",
         kPlain,
         0,
         7,
         false,
         [] {
             // The third number, 200, is the enemy's npcID, so the entry applies. It takes off 200
             // %, which would push the damage below 0; what remains is the floor, a tenth of
             // attack 1000.
             me().BuffState = {{103, 20000, 200}};
         },
         {100, 9999},
         hit(100)},
        {"occupation advantage",
         kPlain,
         0,
         7,
         false,
         [] { character(11, 100, 1, 3, 1), character(12, 200, 3, 5, 2); },
         {100, 9999},
         with(hit(1080), [](TDamageInfo& d) { d.occuKind = 2; })},
        {"buff 91 makes it a disadvantage",
         kPlain,
         0,
         7,
         false,
         [] {
             // My character keeps occupation 0 from tables(). The factor becomes 0.8 in place of
             // the 1.2 in the row before: 900 × 0.8 is 720, and occuKind turns from 2 to 1.
             character(12, 200, 1, 5, 2), me().BuffState = {{91, 3}};
         },
         {100, 9999},
         with(hit(720), [](TDamageInfo& d) { d.occuKind = 1; })},
        {"bonus buffs by race and sex; 185 only for a fatal hit",
         kPlain,
         0,
         7,
         false,
         [] {
             // The third number has to match the opponent. 106 names race 5, the enemy's, and adds
             // 10 %; 112 names sex 1, mine, and adds 5 %; 108 names race 5 while mine is 3, so it
             // adds nothing. 185 stays out because the hit is not fatal: 900 × 1.15 is 1035.
             me().BuffState = {{106, 1000, 5}}, enemy().BuffState = {{112, 500, 1}, {108, 500, 5}},
             me().hideBuffState = {{185, 1000}};
         },
         {100, 9999},
         hit(1035)},
        {"rush and 185 on a fatal hit",
         kPlain,
         0,
         7,
         true,
         [] {
             // Rush adds 30 % and 185 adds 10 %, summed to 1.4: 900 becomes 1260. 104 names npcID
             // 100, which is my own and not the target's 200, so its 10 % is left out.
             BattleSys::charInfo(0)->bfDamageUp = 0.3f, me().hideBuffState = {{185, 1000}, {104, 1000, 100}};
         },
         {100, 9999},
         hit(1260)},
        {"65 takes no rush and never drains",
         kNoDrain,
         0,
         7,
         true,
         [] {
             // Both effects are offered and refused: rush would have raised 900 to 1170, and 93
             // together with parameter 3 would have healed.
             BattleSys::charInfo(0)->bfDamageUp = 0.3f, me().BuffState = {{93, 5000}};
         },
         {100, 9999},
         hit(900)},
        {"drain by 93 and p3",
         kDrain,
         0,
         7,
         false,
         [] {
             // The two drains add up: 50 % from 93 and 10 % from the skill's own parameter make 60
             // % of 900, so 540.
             me().hideBuffState = {{93, 5000}};
         },
         {100, 9999},
         with(hit(900), [](TDamageInfo& d) { d.heal = 540; })},
        {"reflect",
         kPlain,
         0,
         7,
         false,
         [] {
             // 1000 is 10 %, so 90 goes back to the attacker while the target still takes the full
             // 900.
             enemy().hideBuffState = {{373, 1000}};
         },
         {100, 9999},
         with(hit(900), [](TDamageInfo& d) { d.reflect = 90; })},
        {"guard share",
         kPlain,
         0,
         7,
         false,
         [] {
             // Shares of several guards are not summed: 60 % would move 540. Only the 50 % entry
             // acts, moving 450 to stand 10, and the target keeps the other 450.
             enemy().BuffState = {{372, 1000, 9}, {372, 5000, 10}};
         },
         {100, 9999},
         with(hit(450), [](TDamageInfo& d) { d.changeVal = 450, d.changeIdx = 10; })},
        {"a guard share above the damage leaves 1",
         kPlain,
         0,
         7,
         false,
         [] {
             // The guard's part is not capped at the damage: 200 % of 900 gives 1800, while the
             // target's own part stops at 1 and does not go negative.
             enemy().BuffState = {{372, 20000, 6}};
         },
         {100, 9999},
         with(hit(1), [](TDamageInfo& d) { d.changeVal = 1800, d.changeIdx = 6; })},
        {"a hidden guard share does nothing",
         kPlain,
         0,
         7,
         false,
         [] {
             // In BuffState this entry would split the 900 into two halves. 372 is honoured only
             // there, unlike 93 and 373, which also work from the hidden list.
             enemy().hideBuffState = {{372, 5000, 6}};
         },
         {100, 9999},
         hit(900)},
        {"class bonus at turn 3",
         kPlain,
         0,
         7,
         false,
         [] { BattleSys::mBattleMode = 1, BattleSys::totalTurnNum = 3; },
         {100, 9999},
         hit(900)},
        {"class bonus at turn 4",
         kPlain,
         0,
         7,
         false,
         [] { BattleSys::mBattleMode = 2, BattleSys::totalTurnNum = 4; },
         {100, 9999},
         hit(990)},
        {"class bonus at turn 6",
         kPlain,
         0,
         7,
         false,
         [] { BattleSys::mBattleMode = 1, BattleSys::totalTurnNum = 6; },
         {100, 9999},
         hit(1260)},
        {"an item: no record of its own, no reflect or procs, but p3 drains",
         kItemFixed,
         item,
         7,
         false,
         [] {
             // Against a fighter's hit 373 would return half the damage and 370 would need a roll.
             // The single scripted draw is the fixed 300, so a roll for a proc would show up as
             // well. The heal is 10 % of 300.
             enemy().BuffState = {{373, 5000}, {370, 100, kBonusAtk}};
         },
         {300},
         with(hit(300), [](TDamageInfo& d) { d.heal = 30; })},
        {"an item's attack has no attack term", kItemAttack, item, 7, false, none, {100, 9999}, hit(1)},
    };
    for (const Row& r : rows) {
        // Must come before the setup: the setups write to static battle state, and a combo count
        // or buff left from one row would alter the next.
        reset();
        r.setup();
        engine::testkit::ScriptedRandom rnd;
        for (double v : r.draws) rnd.push(v);
        GData::mRandomSeed.inject(&rnd);
        const TDamageInfo got = BattleHit::damageFunc(r.skillID, r.source, r.target, r.isFatal, true);
        // The source dies at the end of this iteration, so it is detached as soon as the call has
        // returned.
        GData::mRandomSeed.inject(nullptr);
        EXPECT_EQ(got, r.expected) << r.name << ": " << show(got);
        // A draw left over means that a roll was skipped, which the damage alone might not reveal.
        EXPECT_EQ(rnd.remaining(), 0u) << r.name;
    }
}

// The two records for stand 6 differ in maximum HP so that the result tells them apart: 50 % of
// the bench record's 200 is 100, while the stage record's 100 would give 50.
TEST_F(BattleDamage, ABenchTargetIsReadFromItsBenchRecord) {
    BattleSys::SupTeam[0].Index = 0;
    BattleSys::SupTeam[0].CardId = 12;
    BattleSys::SupTeam[0].Hp_Max = 200;
    place(6, 100, 11).Hp_Max = 100;
    engine::testkit::ScriptedRandom rnd{5000};
    GData::mRandomSeed.inject(&rnd);
    // The final false marks the target as off the stage, which leads stand 6 to SupTeam[0].
    const TDamageInfo got = BattleHit::damageFunc(kItemShare, BattleConst::STAND_IDX_ITEM, 6, false, false);
    EXPECT_EQ(got, hit(100)) << show(got);
}

// A proc fires when its draw is below its chance, so 49 fires at 50 but 50 does not. The
// attacker's visible list is rolled before its hidden one, and the target's procs come after both.
// A proc that fires draws its bonus value at once, before the next roll. The damage stays 900, so
// a bonus does not change the hit that granted it.
TEST_F(BattleDamage, ProcsFireInListOrderWithTheirOwnDraws) {
    me().BuffState = {{70, 50, kBonusAtk}};
    me().hideBuffState = {{70, 30, kBuffAtk}};
    enemy().BuffState = {{163, 50, kBonusAtk}};
    enemy().hideBuffState = {{370, 100, kBonusBeHit}};
    // spread, critical, 70 fires (its bonus draws 7), 70 misses at 30, 163 misses at 50, 370 fires (draws 3).
    engine::testkit::ScriptedRandom rnd{100, 9999, 49, 7, 30, 50, 0, 3};
    GData::mRandomSeed.inject(&rnd);
    EXPECT_EQ(BattleHit::damageFunc(kPlain, 0, 7, false, true), hit(900));
    EXPECT_EQ(rnd.remaining(), 0u);
    EXPECT_EQ(enemy().hitBonusState, (Buffs{{6, 7, 0, 2}})) << "70 fires from the attacker onto the target";
    EXPECT_EQ(enemy().beHitBonusState, (Buffs{{7, 3, 0, BattleConst::BUFF_INFINITY}})) << "370 onto itself";
    EXPECT_TRUE(me().hitBonusState.empty());

    // Without 370 the target has only 163 left to roll. Now both of the attacker's procs miss (99
    // at 50, 30 at 30), 163 fires on 0, and the last draw, 7, is the value of its bonus.
    enemy().hideBuffState.clear();
    engine::testkit::ScriptedRandom counter{100, 9999, 99, 30, 0, 7};
    GData::mRandomSeed.inject(&counter);
    BattleHit::damageFunc(kPlain, 0, 7, false, true);
    EXPECT_EQ(counter.remaining(), 0u);
    EXPECT_EQ(me().hitBonusState, (Buffs{{6, 7, 0, 2}})) << "163 fires from the target onto the attacker";
}

// The bonus is a percentage that starts at turn 4 and does not grow evenly: 10, 20, then 40 at
// turn 6 and 100 at turn 9. Both class modes share the same steps.
TEST_F(BattleDamage, ClassBonusByTurn) {
    const std::pair<std::int32_t, std::int32_t> turns[] = {{1, 0}, {3, 0}, {4, 10}, {5, 20}, {6, 40}, {9, 100}};
    for (const std::int32_t mode : {1, 2}) {
        BattleSys::mBattleMode = mode;
        for (const auto& [turn, up] : turns) {
            BattleSys::totalTurnNum = turn;
            EXPECT_EQ(BattleHit::GetClassDmgUp(), up) << "mode " << mode << " turn " << turn;
        }
    }
    // The turn is still 9 from the loop, where modes 1 and 2 gave 100, so the 0 is due to the mode
    // alone.
    BattleSys::mBattleMode = 0;
    EXPECT_EQ(BattleHit::GetClassDmgUp(), 0);
}

// ---- hit bonuses ----

TEST_F(BattleDamage, HitBonusesStackByTheirRules) {
    struct Row {
        const char* name;
        Buffs list;
        TBuffInfo add;
        Buffs expected;
    };
    constexpr std::int16_t inf = BattleConst::BUFF_INFINITY;
    // clang-format off
    const std::vector<Row> rows{
        {"appended",                          {{6, 10, 0, 2}},             {7, 5, 0, 1},   {{6, 10, 0, 2}, {7, 5, 0, 1}}},
        {"a higher value wins though shorter", {{6, 10, 0, 5}},             {6, 20, 0, 1},  {{6, 20, 0, 1}}},
        {"a lower value is dropped",          {{6, 10, 0, 1}},             {6, 5, 0, 9},   {{6, 10, 0, 1}}},
        {"same value: the longer stays",      {{6, 10, 0, 5}},             {6, 10, 0, 3},  {{6, 10, 0, 5}}},
        {"same value: a longer one replaces", {{6, 10, 0, 3}, {8, 1}},     {6, 10, 0, 5},  {{6, 10, 0, 5}, {8, 1}}},
        {"70 by its hits, not its value",     {{70, 90, 1, 2}},            {70, 10, 1, 3}, {{70, 10, 1, 3}}},
        {"70 no longer is dropped",           {{70, 10, 1, 3}},            {70, 90, 1, 3}, {{70, 10, 1, 3}}},
        {"91 by its hits",                    {{91, 1, 1, inf}},           {91, 2, 1, 4},  {{91, 1, 1, inf}}},
        {"61 replaces 60 whatever the values", {{8, 1}, {60, 0, 0, 9}},     {61, 0, 0, 1},  {{8, 1}, {61, 0, 0, 1}}},
        {"60 replaces 61",                    {{61, 5, 0, 9}},             {60, 0, 0, 1},  {{60, 0, 0, 1}}},
    };
    // clang-format on
    for (const Row& r : rows) {
        // insertHitBonus changes the list it is given, so it works on a copy and the row's own
        // list stays available for the comparison.
        std::vector<TBuffInfo> list = r.list;
        const std::vector<TBuffInfo> before = list;
        BattleHit::insertHitBonus(r.add, list);
        EXPECT_EQ(list, r.expected) << r.name;
        EXPECT_EQ(before, r.list) << r.name << ": a copy taken before keeps its entries";
    }
}

TEST_F(BattleDamage, HitBonusesCountDownByHits) {
    constexpr std::int16_t inf = BattleConst::BUFF_INFINITY;
    // Entries about to expire stand at both the front and the back, so removal must neither skip a
    // neighbour nor stop early.
    std::vector<TBuffInfo> list{{6, 1, 0, 1}, {7, 1, 0, 3}, {8, 1, 0, inf}, {9, 1, 0, 1}};
    BattleHit::minusHitBonus(list);
    EXPECT_EQ(list, (Buffs{{7, 1, 0, 2}, {8, 1, 0, inf}})) << "1 is gone after one hit";
    BattleHit::minusHitBonus(list);
    // The entry with 2 hits left goes to 1 and then to 0, where it is removed; a stored count of 0
    // never remains in the list.
    BattleHit::minusHitBonus(list);
    EXPECT_EQ(list, (Buffs{{8, 1, 0, inf}})) << "3 lasts exactly three hits, infinity for ever";
}

TEST_F(BattleDamage, HitBonusSkillsFillTheListOfTheirEffect) {
    struct Row {
        const char* name;
        std::uint16_t eff;
        Par par;
        std::uint8_t source, target;
        bool onStage;
        std::vector<double> draws;
        // A pointer to member picks which of the four bonus lists to read and rec picks the
        // fighter, so one comparison serves every effect.
        std::vector<TBuffInfo> TCharacter_BattleData::*list;
        TCharacter_BattleData* rec;
        Buffs expected;
    };
    using R = TCharacter_BattleData;
    constexpr std::int16_t inf = BattleConst::BUFF_INFINITY;
    constexpr std::uint8_t item = BattleConst::STAND_IDX_ITEM;
    // These addresses are taken once, before the rows run, and therefore rely on reset() refilling
    // the records in place rather than moving them.
    TCharacter_BattleData* mine = &BattleSys::BattleTeam[0];
    TCharacter_BattleData* theirs = &BattleSys::EnemyTeam[1];
    TCharacter_BattleData* bench = &BattleSys::SupTeam[2];
    // clang-format off
    const std::vector<Row> rows{
        {"98: kind 1, p9 hits",            98,  {5, 9, 0, 0, 0, 0, 0, 0, 6, 4},     0, 0,  true,  {8},  &R::hitBonusState,    mine,   {{6, 8, 0, 4}}},
        {"99: p9 0 never runs out",        99,  {5, 9, 0, 0, 0, 0, 0, 0, 7, 0},     0, 7,  true,  {5},  &R::beHitBonusState,  theirs, {{7, 5, 0, inf}}},
        {"100: kind 5 keeps p2",           100, {5, 5, 3, 0, 0, 0, 0, 0, 106, 2},   0, 0,  true,  {5},  &R::healBonusState,   mine,   {{106, 5, 3, 2}}},
        {"101: kind 6",                    101, {1, 2, 0, 0, 0, 0, 0, 0, 93, 1},    0, 7,  true,  {2},  &R::beHealBonusState, theirs, {{93, 2, 0, 1}}},
        {"kind 8: the source's Hp_Max",    98,  {10, 10, 0, 0, 0, 0, 0, 0, 358, 1}, 7, 0,  true,  {10}, &R::hitBonusState,    mine,   {{358, 10, 0, 1, 300}}},
        {"kind 9: attack from passives",   98,  {10, 10, 0, 0, 0, 0, 0, 0, 359, 1}, 7, 0,  true,  {10}, &R::hitBonusState,    mine,   {{359, 10, 0, 1, 1050}}},
        {"kind 10: defence from passives", 98,  {10, 10, 0, 0, 0, 0, 0, 0, 360, 1}, 7, 0,  true,  {10}, &R::hitBonusState,    mine,   {{360, 10, 0, 1, 200}}},
        {"the item stand has no values",   98,  {10, 10, 0, 0, 0, 0, 0, 0, 358, 1}, item, 0, true, {10}, &R::hitBonusState,  mine,   {{358, 10, 0, 1, 0}}},
        {"kind 2 draws nothing",           98,  {10, 10, 0, 0, 0, 0, 0, 0, 58, 1},  0, 0,  true,  {},   &R::hitBonusState,    mine,   {{58, 0, 0, 1}}},
        {"off the stage: the bench record", 98, {5, 5, 0, 0, 0, 0, 0, 0, 6, 1},     item, 8, false, {5}, &R::hitBonusState,  bench,  {{6, 5, 0, 1}}},
        {"another effect changes nothing", 97, {5, 5, 0, 0, 0, 0, 0, 0, 6, 1},      0, 0,  true,  {},   &R::hitBonusState,    mine,   {}},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        // Set after reset(), which would overwrite them. They feed the fifth field of an entry, a
        // snapshot of the source's own values: 300 for 358, and for 359 the attack of 1000 raised
        // by the passive 301 to 1050. Defence has no such passive, so 360 stores the plain 200.
        BattleSys::EnemyTeam[1].Hp_Max = 300;
        BattleSys::EnemyTeam[1].atk = 1000;
        BattleSys::EnemyTeam[1].hideBuffState = {{301, 1000}};
        engine::testkit::ScriptedRandom rnd;
        for (double v : r.draws) rnd.push(v);
        GData::mRandomSeed.inject(&rnd);
        // For effects 98 to 101 the effect number chooses the list to fill. With onStage false,
        // stand 8 is read as SupTeam[2], the bench place counted from stand 6.
        BattleHit::skillHitBonus(r.eff, r.par, r.source, r.target, r.onStage);
        GData::mRandomSeed.inject(nullptr);
        EXPECT_EQ(rnd.remaining(), 0u) << r.name;
        EXPECT_EQ((*r.rec).*r.list, r.expected) << r.name;
    }
}

}  // namespace BattleDamageTest
