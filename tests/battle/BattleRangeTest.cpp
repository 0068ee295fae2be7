/*
 * Checks the geometry of the battlefield: which rows and columns an index covers, how many columns
 * lie between two indices, who can reach whom, which skills depend on the lock, and which slot a
 * dash takes. The answers build on one another, as reach compares the counted distance with the
 * attack range of the attacker's card. Indices 0 to 5 are my stands, 6 to 11 the enemy's, 12 to 23
 * bodies over several cells, and from 24 on no fighter. Fighters have to be placed before a query,
 * because who is alive in front changes the distance.
 */
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/TSkill.h"
#include "support/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace BattleRangeTest {

// Cards 10 + r reach r columns.
struct BattleRange : battlerig::BattleFixture {
    BattleRange() { tables(); }
    // Hides the base reset() so that the range cards are in the table again before a row places
    // fighters with them.
    static void reset() {
        BattleFixture::reset();
        tables();
    }
    static void tables() {
        // Starts at 0 on purpose: card 10 has no reach at all, so it fails even at distance 1 and
        // shows when an effect alone grants the reach.
        for (std::uint8_t r = 0; r <= 3; ++r) {
            TBattleCharData row;
            row.charID = static_cast<std::uint16_t>(10 + r);
            row.atkRange = r;
            GData::mBattleCharDic.insert_or_assign(row.charID, row);
        }
    }
    // Living fighters on the stands, each with a card of range 1.
    static void field(const std::vector<std::uint8_t>& stands) {
        // A body over several cells is given by its own index, such as 15 or 20, not by the cells
        // it covers.
        for (std::uint8_t s : stands) place(s, 100, 11);
    }
};

// A body belongs to each set that one of its cells falls in, so it can be up and down, or front
// and back, at once; 23 is in all five. The loop also covers the values from 24 to 255, which
// belong to no set.
TEST_F(BattleRange, MembershipSetsFollowTheCellsOfEveryBody) {
    struct Set {
        const char* name;
        bool (*test)(std::uint8_t);
        std::vector<int> members;
    };
    // clang-format off
    const std::vector<Set> sets{
        {"up",    BattleSys::isUpStand,    {0, 3, 6, 9, 12, 15, 17, 19, 20, 21, 23}},
        {"mid",   BattleSys::isMidStand,   {1, 4, 7, 10, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
        {"down",  BattleSys::isDownStand,  {2, 5, 8, 11, 14, 16, 18, 19, 20, 22, 23}},
        {"front", BattleSys::isFrontStand, {0, 1, 2, 6, 7, 8, 12, 13, 14, 15, 16, 19, 21, 22, 23}},
        {"back",  BattleSys::isBackStand,  {3, 4, 5, 9, 10, 11, 12, 13, 14, 17, 18, 20, 21, 22, 23}},
    };
    // clang-format on
    for (const Set& s : sets)
        for (int idx = 0; idx < 256; ++idx) {
            const bool expected = std::find(s.members.begin(), s.members.end(), idx) != s.members.end();
            // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop
            // would not end; the cast loses nothing up to 255.
            EXPECT_EQ(s.test(static_cast<std::uint8_t>(idx)), expected) << s.name << " " << idx;
        }
    // Two indices share a row or a column when at least one cell of each lies in it, whichever
    // side they are on. Body 13 spans both columns, so it shares a column with 0 but not its row.
    // Index 24 does not even match itself, since it lies in no set.
    struct Pair {
        std::uint8_t a, b;
        bool row, column;
    };
    for (const Pair& p :
         {Pair{2, 8, true, true}, Pair{0, 12, true, true}, Pair{0, 13, false, true}, Pair{3, 6, true, false},
          Pair{15, 11, false, false}, Pair{24, 24, false, false}, Pair{143, 0, false, false}}) {
        EXPECT_EQ(BattleSys::isSameRow(p.a, p.b), p.row) << int(p.a) << "," << int(p.b);
        EXPECT_EQ(BattleSys::isSameColumn(p.a, p.b), p.column) << int(p.a) << "," << int(p.b);
    }
}

// Between the sides the distance is 1, plus 1 for each end that stands behind a living fighter: 3
// to 9 is 3 with 0 and 6 alive, and 1 with nobody in front. Cover is taken by row, so 0 and 2 do
// not cover stand 4. Within one side it is 0 or 1 and cover plays no part. There the order of the
// arguments can matter: 12 to 9 is 1, but 9 to 12 is 0.
TEST_F(BattleRange, DistancesCountColumnsAndEmptyFrontStandsCountAsFront) {
    struct Row {
        const char* name;
        std::vector<std::uint8_t> living;
        std::uint8_t dead;  // a fallen fighter on this stand (255: none)
        // An expected 255 is the answer for an index without a stand; it is far above the card
        // ranges used here.
        std::uint8_t from, to, expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"front to front",                      {},        255, 0,  6,  1},
        {"back to back, both covered",          {0, 6},    255, 3,  9,  3},
        {"back to back, nobody in front",       {},        255, 3,  9,  1},
        {"my back with an empty front stand",   {0, 2},    255, 4,  7,  1},
        {"a fallen fighter covers nobody",      {},        0,   3,  6,  1},
        {"enemy back covered by a front body",  {15},      255, 0,  10, 2},
        {"body 20 covered by cell 8",           {8},       255, 0,  20, 2},
        {"body 20 covered by body 16",          {16},      255, 0,  20, 2},
        {"body 20 uncovered",                   {},        255, 0,  20, 1},
        {"body 17 not covered by cell 8",       {8},       255, 0,  17, 1},
        {"body 17 covered by cell 7",           {7},       255, 0,  17, 2},
        {"body 18 covered by body 19",          {19},      255, 5,  18, 2},
        {"a body on both columns is front",     {0},       255, 3,  12, 2},
        {"same side, front to back",            {},        255, 0,  3,  1},
        {"same side, back to front",            {},        255, 3,  0,  1},
        {"same side, one column",               {},        255, 4,  5,  0},
        {"same side from a body on both",       {},        255, 12, 9,  1},
        {"same side to a body on both",         {},        255, 9,  12, 0},
        {"an index of no fighter",              {},        255, 24, 0,  255},
        {"no stand",                            {},        255, 0,  143, 255},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        // The two ends themselves are not placed: the distance comes from their indices and from
        // the living fighters in front of them.
        field(r.living);
        if (r.dead != 255) place(r.dead, 0, 11);
        EXPECT_EQ(BattleSys::countRange(r.from, r.to), r.expected) << r.name;
    }
}

// A target with 58 is out of reach whatever the attacker carries. Next, the first 60 or 61 in the
// visible list decides, 60 for and 61 against, and the hidden list counts only if the visible one
// has neither. Otherwise the distance must not exceed the card's range: 0 to 9 behind a living 6
// is 2, so range 1 fails and range 2 passes.
TEST_F(BattleRange, ReachTestsHidingThenTheReachEffectsThenTheAttackRange) {
    struct Row {
        const char* name;
        std::uint8_t attacker, target;
        std::uint16_t card;  // the attacker's
        std::vector<std::uint8_t> living;
        std::vector<TBuffInfo> buffs, hidden, targetBuffs;
        bool expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"range 1 to the front",               0, 6,  11, {},     {},         {},     {},     true},
        {"range 1 to a covered back",          0, 9,  11, {6},    {},         {},     {},     false},
        {"range 2 to a covered back",          0, 9,  12, {6},    {},         {},     {},     true},
        {"range 0 reaches nobody",             0, 6,  10, {},     {},         {},     {},     false},
        {"a hidden target, even under 60",     0, 6,  13, {},     {{60}},     {{60}}, {{58}}, false},
        {"60 in the hidden list",              3, 9,  10, {0, 6}, {},         {{60}}, {},     true},
        {"61 before 60",                       0, 6,  13, {},     {{61}, {60}}, {},   {},     false},
        {"60 before 61",                       3, 9,  10, {0, 6}, {{60}, {61}}, {},   {},     true},
        {"61 beats a hidden 60",               0, 6,  13, {},     {{61}},     {{60}}, {},     false},
        {"an enemy attacker",                  9, 3,  12, {0, 6}, {},         {},     {},     false},
        {"an enemy attacker in reach",         9, 3,  13, {0, 6}, {},         {},     {},     true},
        {"a body measured by its own index",   0, 20, 11, {7},    {},         {},     {},     false},
        {"a body in reach",                    0, 20, 12, {7},    {},         {},     {},     true},
        {"no fighter on the target's stand",   0, 7,  13, {},     {},         {},     {},     false},
        {"an attacker of no fighter",          24, 6, 13, {},     {},         {},     {},     false},
        {"a target of no fighter",             0, 24, 13, {},     {},         {},     {},     false},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        field(r.living);
        // Index 24 has no stand to place a fighter on, but the query is still made with it.
        if (r.attacker < 24) {
            TCharacter_BattleData& a = place(r.attacker, 100, r.card);
            a.BuffState = r.buffs;
            a.hideBuffState = r.hidden;
        }
        // Stand 7 is left out so that one row can aim at a valid stand with nobody on it.
        if (r.target < 24 && r.target != 7) place(r.target, 100, 11).BuffState = r.targetBuffs;
        EXPECT_EQ(BattleSys::isInRange(r.attacker, r.target), r.expected) << r.name;
    }
    // A fallen attacker reaches nobody; the lock form tests the fighter's lock.
    reset();
    place(0, 0, 13);
    place(6, 100, 11);
    EXPECT_FALSE(BattleSys::isInRange(0, 6));
    BattleSys::BattleTeam[0].Hp_Now = 100;
    // With HP back, the form with one argument measures to the lock: 6 is at distance 1 and in
    // reach. No lock gives a plain false.
    BattleSys::charInfo(0)->enemyTargetIdx = 6;
    EXPECT_TRUE(BattleSys::isInRange(0));
    BattleSys::charInfo(0)->enemyTargetIdx = BattleConst::STAND_IDX_NULL;
    EXPECT_FALSE(BattleSys::isInRange(0));
}

TEST_F(BattleRange, AnyInDistanceTriesEveryIndexOfTheOtherSide) {
    // A back body behind a front body: measured through the single-cell indices of their lowest cells.
    place(0, 100, 11);
    place(3, 100, 11);
    place(19, 100, 11);
    place(20, 100, 11);
    EXPECT_TRUE(BattleSys::isAnyInDistance(0));
    // Member 3 stands behind the living 0, so the nearest enemy is 2 columns away: range 1 fails
    // and range 2 passes. Changing CardId in the record is enough, as the range is looked up again
    // on each query.
    BattleSys::BattleTeam[3].CardId = 11;
    EXPECT_FALSE(BattleSys::isAnyInDistance(3));
    BattleSys::BattleTeam[3].CardId = 12;
    EXPECT_TRUE(BattleSys::isAnyInDistance(3));
    // The enemies try my six stands.
    EXPECT_TRUE(BattleSys::isAnyInDistance(19));
    // Body 19 keeps its record in EnemyTeam[0] and body 20 in EnemyTeam[3]. With card 10 the range
    // is 0, so body 19 no longer reaches the member it could reach a line before.
    BattleSys::EnemyTeam[0].CardId = 10;
    EXPECT_FALSE(BattleSys::isAnyInDistance(19));
    // Hidden enemies are out of reach.
    BattleSys::EnemyTeam[0].BuffState = {{58}};
    BattleSys::EnemyTeam[3].BuffState = {{58}};
    // Neither member 0 nor its distance to body 19 has changed since the first check, so the
    // hiding alone turns the answer.
    EXPECT_FALSE(BattleSys::isAnyInDistance(0));
}

// Subjects 76, 77 and 78 count as aimed by the lock, and their neighbours 75 and 79 do not. Effect
// 254 marks a skill made of parts whose ids are in skillPar; the first part decides and the
// skill's own subject is ignored. Skill 200 has subject 76 but starts with 103, so it is false,
// while 201 has subject 1 but starts with 100, so it is true.
TEST_F(BattleRange, DistSkillsAreThoseAimedByTheLockAndAMultiSkillByItsFirstPart) {
    struct Skill {
        std::uint16_t id, effect, par0, par1;
        std::uint8_t subject;
        bool expected;
    };
    // clang-format off
    const std::vector<Skill> skills{
        {100, 1,   0,   0,   76, true},
        {101, 1,   0,   0,   77, true},
        {102, 1,   0,   0,   78, true},
        {103, 1,   0,   0,   75, false},
        {104, 1,   0,   0,   79, false},
        {200, 254, 103, 100, 76, false},
        {201, 254, 100, 103, 1,  true},
    };
    // clang-format on
    for (const Skill& s : skills) {
        TSkill row;
        row.skillID = s.id;
        row.skillEffID = s.effect;
        row.skillPar[0] = s.par0;
        row.skillPar[1] = s.par1;
        row.effSubject = s.subject;
        GData::mSkillDic.insert_or_assign(s.id, row);
    }
    // Asked in a second loop because a skill made of parts needs the rows of its parts in the
    // table, whatever the order of the list.
    for (const Skill& s : skills) EXPECT_EQ(BattleSys::isCheckDistSkill(s.id), s.expected) << s.id;
    // An id without a row gives false.
    EXPECT_FALSE(BattleSys::isCheckDistSkill(999));
}

// Counts how many living fighters hold each slot at the same target and takes the slot with the
// lowest count. Two on 0 and one on 1 leave slot 2 as the first free one. There are five slots, 0
// to 4: with one fighter on each, the tie goes to 0, and a slot of 5 is not counted. A dasher that
// already holds a slot there gets it back, even if another one is less used.
TEST_F(BattleRange, DashSlotsTakeTheLeastUsedAndTheLowestOnTies) {
    struct Dash {
        std::uint8_t stand;
        std::uint8_t target;
        std::uint16_t slot;
        bool alive;
    };
    struct Row {
        const char* name;
        std::vector<Dash> dashed;
        std::uint8_t dasher;
        std::uint16_t expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"nobody dashed there",           {},                                               3, 0},
        {"two on 0, one on 1",            {{0, 6, 0, true}, {1, 6, 0, true}, {2, 6, 1, true}}, 3, 2},
        {"the dasher keeps its slot",     {{0, 6, 0, true}, {1, 6, 0, true}, {2, 6, 1, true}}, 1, 0},
        {"other targets do not count",    {{0, 7, 0, true}, {1, 8, 0, true}},               3, 0},
        {"the fallen do not count",       {{0, 6, 0, false}, {1, 6, 1, true}},              3, 0},
        {"a slot past the list",          {{0, 6, 5, true}, {1, 6, 0, true}},               3, 1},
        {"all used once: the lowest",     {{0, 6, 0, true}, {1, 6, 1, true}, {2, 6, 2, true},
                                           {3, 6, 3, true}, {4, 6, 4, true}},               5, 0},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        place(6);
        place(r.dasher);
        for (const Dash& d : r.dashed) {
            place(d.stand, d.alive ? 100 : 0);
            // Fetched after place(), because a dasher that is also in the list has just been
            // placed a second time and its dash data must be written last.
            TCharBattleInfo* info = BattleSys::charInfo(d.stand);
            info->dashTargetIdx = d.target;
            info->dashStand = d.slot;
        }
        EXPECT_EQ(BattleSys::getDashStandIndex(6, r.dasher), r.expected) << r.name;
    }
}

}  // namespace BattleRangeTest
