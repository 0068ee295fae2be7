/*
 * Checks how BattleSys picks targets: random, by stand, column, row or profession, by highest or
 * lowest value, and through the locks of players and enemies. The fixture fills the card table
 * with known reaches and professions and replaces the random source by a script. A row places
 * fighters, pushes the draws and compares both the picked indices and the bounds of the draws, so
 * the number of candidates is tested along with the choice. Since battle state, tables and random
 * source are shared, again has to run before the next field is set up.
 */
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "support/battle/BattleFixture.h"
#include "support/net/SecondServerLink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace BattleTargetTest {

using Picked = std::vector<std::uint16_t>;
constexpr std::uint8_t kNull = BattleConst::STAND_IDX_NULL;

// Cards 10 + r reach r columns; cards 20 + p have profession p. Every draw is scripted.
struct BattleTarget : battlerig::BattleFixture {
    BattleTarget() { again(); }
    // The random source outlives the fixture, while the script is a member of it. Without this
    // call the source would keep a pointer to a destroyed object.
    ~BattleTarget() override { GData::mRandomSeed.inject(nullptr); }
    void again() {
        reset();
        for (std::uint8_t r = 0; r <= 3; ++r) card(static_cast<std::uint16_t>(10 + r), r, 0);
        for (std::uint8_t p = 1; p <= 6; ++p) card(static_cast<std::uint16_t>(20 + p), 1, p);
        // A fresh script drops both the unused draws and the recorded calls, so drawBounds covers
        // the current row only.
        rnd = engine::testkit::ScriptedRandom{};
        GData::mRandomSeed.inject(&rnd);
    }
    static void card(std::uint16_t id, std::uint8_t range, std::uint8_t profession) {
        TBattleCharData row;
        row.charID = id;
        row.atkRange = range;
        row.occuType = profession;
        GData::mBattleCharDic.insert_or_assign(id, row);
    }
    // Effect 58 makes a fighter hide. The index must name a fighter, because the record is used
    // without a null test.
    static void hide(std::uint8_t idx) { BattleSys::charData(idx)->BuffState.push_back({58}); }
    // The bounds of every draw so far.
    std::vector<int> drawBounds() const {
        std::vector<int> out;
        // The second argument is the upper bound, which is not drawn itself: with three candidates
        // it is 3 and the draws are 0 to 2.
        for (const auto& c : rnd.calls()) out.push_back(int(c.args.at(1)));
        return out;
    }

    engine::testkit::ScriptedRandom rnd;
    // The stands 0 to 5, living or not. The pickers do the filtering themselves.
    const std::vector<std::uint8_t> mine = BattleSys::getMemberList(false);
    const std::vector<std::uint8_t> enemies = BattleSys::getMemberList(true);
};

TEST_F(BattleTarget, RandomTargetsAreDrawnWithoutRepeatsFromTheFilteredMembers) {
    // 0, 1 and 3 living, 4 hiding (covered by 1), 2 fallen, 5 empty; enemy 6 reaches one column.
    auto field = [this] {
        // Resets before placing, which also empties the script; the draws of a row must therefore
        // be pushed after this call.
        again();
        place(0);
        place(1);
        place(3);
        place(4);
        hide(4);
        place(2, 0);
        place(6, 100, 11);
    };
    struct Row {
        const char* name;
        std::uint16_t count;
        bool checkHide;
        // The index in except is never picked. dist names the fighter whose reach limits the
        // choice, and kNull switches either filter off.
        std::uint8_t except, dist;
        std::vector<double> script;
        Picked expected;
        std::vector<int> bounds;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"more asked than there are",  6, true,  kNull, kNull, {2, 0, 0}, {3, 0, 1},    {3, 2, 1}},
        {"count 0 draws nothing",      0, true,  kNull, kNull, {},        {},           {}},
        {"hiding counts only if told", 2, false, kNull, kNull, {3, 2},    {4, 3},       {4, 3}},
        {"one left out",               3, true,  1,     kNull, {0, 0},    {0, 3},       {2, 1}},
        {"only those in reach",        6, true,  1,     6,     {0},       {0},          {1}},
    };
    // clang-format on
    for (const Row& r : rows) {
        field();
        // A drawn member leaves the list, so the bound falls with each draw. In the first row 2
        // picks 3 from {0, 1, 3}, then 0 picks 0 from {0, 1} and 0 picks 1 from {1}; the request
        // for six ends there, after three.
        for (double v : r.script) rnd.push(v);
        EXPECT_EQ(BattleSys::randGetTarget(mine, r.count, r.checkHide, r.except, r.dist), r.expected) << r.name;
        EXPECT_EQ(drawBounds(), r.bounds) << r.name;
    }
}

// Kind pickers fall back to any candidate when nobody fits. This covers the case in which there
// are no candidates either: the result is empty, and no number is drawn from an empty range.
TEST_F(BattleTarget, EveryPickerFindsNobodyWhenTheOnlyLivingFighterHides) {
    const std::vector<std::function<Picked()>> pickers{
        [&] { return BattleSys::randGetTarget(mine, 3, true); },
        [&] { return BattleSys::professionTarget(1, mine, true); },
        [&] { return BattleSys::standTarget(2, mine, true); },
        [&] { return BattleSys::columnTarget(0, mine, true); },
        [&] { return BattleSys::rowTarget(2, mine, true); },
        [&] { return BattleSys::hpHighTarget(mine, true); },
        [&] { return BattleSys::hpLowTarget(mine, true); },
        [&] { return BattleSys::spHighTarget(mine, true); },
        [&] { return BattleSys::spLowTarget(mine, true); },
        [&] { return BattleSys::atkHighTarget(mine, true); },
        [&] { return BattleSys::atkLowTarget(mine, true); },
        [&] { return BattleSys::defHighTarget(mine, true); },
        [&] { return BattleSys::defLowTarget(mine, true); },
    };
    // Stand 2 would fit the kind pickers if it did not hide: card 21 has profession 1, and the
    // stand lies in the front column and in row 2.
    place(2, 100, 21);
    hide(2);
    place(0, 0);
    for (std::size_t i = 0; i < pickers.size(); ++i) EXPECT_EQ(pickers[i](), Picked{}) << i;
    EXPECT_TRUE(rnd.calls().empty());
}

TEST_F(BattleTarget, KindPickersChooseTheirKindAndElseAnyCandidate) {
    struct Row {
        const char* name;
        // The picker gets the member list passed in, so that one table can hold calls with
        // different parameters.
        std::function<Picked(const std::vector<std::uint8_t>&)> pick;
        std::vector<std::uint8_t> dead, hidden;
        std::vector<double> script;
        Picked expected;
        // The bounds tell the ways apart. The stand itself needs no draw, a kind draws among its
        // own members, and the fallback draws among all candidates: with stand 3 fallen nobody has
        // profession 4, so the draw has bound 5 and 4 picks stand 5 from {0, 1, 2, 4, 5}.
        std::vector<int> bounds;
    };
    // Stands 0-5 with professions 1-6; enemy 8 reaches one column.
    // clang-format off
    const std::vector<Row> rows{
        {"the stand itself, no draw",    [](auto& m) { return BattleSys::standTarget(5, m, true); },             {},        {},  {},  {5}, {}},
        {"a hiding stand",               [](auto& m) { return BattleSys::standTarget(5, m, true); },             {},        {5}, {4}, {4}, {5}},
        {"the excluded stand",           [](auto& m) { return BattleSys::standTarget(5, m, true, 5); },          {},        {},  {0}, {0}, {5}},
        {"a stand out of reach",         [](auto& m) { return BattleSys::standTarget(5, m, true, kNull, 8); },   {},        {},  {2}, {2}, {3}},
        {"a fallen stand",               [](auto& m) { return BattleSys::standTarget(5, m, true); },             {5},       {},  {1}, {1}, {5}},
        {"a stand of the other side",    [](auto& m) { return BattleSys::standTarget(7, m, true); },             {},        {},  {3}, {3}, {6}},
        {"the back column",              [](auto& m) { return BattleSys::columnTarget(1, m, true); },            {},        {},  {1}, {4}, {3}},
        {"the back column fallen",       [](auto& m) { return BattleSys::columnTarget(1, m, true); },            {3, 4, 5}, {},  {2}, {2}, {3}},
        {"the down row",                 [](auto& m) { return BattleSys::rowTarget(2, m, true); },               {},        {},  {1}, {5}, {2}},
        {"a profession",                 [](auto& m) { return BattleSys::professionTarget(4, m, true); },        {},        {},  {0}, {3}, {1}},
        {"a profession nobody has",      [](auto& m) { return BattleSys::professionTarget(4, m, true); },        {3},       {},  {4}, {5}, {5}},
    };
    // clang-format on
    for (const Row& r : rows) {
        again();
        // Card 21 + s gives stand s the profession s + 1, so profession 4 is found on stand 3.
        for (std::uint8_t s = 0; s < 6; ++s) place(s, 100, static_cast<std::uint16_t>(21 + s));
        // Card 11 reaches one column. With the front stands 0 to 2 alive, the stands behind them
        // are too far for enemy 8, which leaves three candidates.
        place(8, 100, 11);
        for (std::uint8_t s : r.dead) BattleSys::charData(s)->Hp_Now = 0;
        for (std::uint8_t s : r.hidden) hide(s);
        for (double v : r.script) rnd.push(v);
        EXPECT_EQ(r.pick(mine), r.expected) << r.name;
        EXPECT_EQ(drawBounds(), r.bounds) << r.name;
    }
}

TEST_F(BattleTarget, ExtremePickersCompareTheStoredValuesAndDrawAmongTheTied) {
    struct Fighter {
        std::int32_t hp, sp, atk, def;
    };
    struct Row {
        const char* name;
        // A function pointer carries no default arguments, so the call below has to pass all four.
        Picked (*pick)(std::span<const std::uint8_t>, bool, std::uint8_t, std::uint8_t);
        std::vector<Fighter> fighters;  // stands 0, 1, 2
        std::vector<double> script;
        Picked expected;
        // Even a single best fighter is drawn, with bound 1, while ties raise the bound. For the
        // lowest HP share, 25 on stands 1 and 2 gives bound 2, and the draw 1 picks stand 2.
        std::vector<int> bounds;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"lowest HP share, tied",    BattleSys::hpLowTarget,   {{50, 0, 0, 0}, {25, 0, 0, 0}, {25, 0, 0, 0}},  {1}, {2}, {2}},
        {"lowest HP share, other",   BattleSys::hpLowTarget,   {{50, 0, 0, 0}, {25, 0, 0, 0}, {25, 0, 0, 0}},  {0}, {1}, {2}},
        {"highest HP share",         BattleSys::hpHighTarget,  {{50, 0, 0, 0}, {90, 0, 0, 0}, {25, 0, 0, 0}},  {0}, {1}, {1}},
        {"highest SP share",         BattleSys::spHighTarget,  {{9, 10, 0, 0}, {9, 80, 0, 0}, {9, 40, 0, 0}},  {0}, {1}, {1}},
        {"lowest SP share",          BattleSys::spLowTarget,   {{9, 10, 0, 0}, {9, 80, 0, 0}, {9, 40, 0, 0}},  {0}, {0}, {1}},
        {"highest stored attack",    BattleSys::atkHighTarget, {{9, 0, 30, 0}, {9, 0, 70, 0}, {9, 0, 70, 0}},  {1}, {2}, {2}},
        {"lowest stored attack",     BattleSys::atkLowTarget,  {{9, 0, 30, 0}, {9, 0, 70, 0}, {9, 0, 10, 0}},  {0}, {2}, {1}},
        {"highest stored defence",   BattleSys::defHighTarget, {{9, 0, 0, 5},  {9, 0, 0, 6},  {9, 0, 0, 1}},   {0}, {1}, {1}},
        {"lowest stored defence",    BattleSys::defLowTarget,  {{9, 0, 0, 5},  {9, 0, 0, 6},  {9, 0, 0, 1}},   {0}, {2}, {1}},
        {"all tied",                 BattleSys::defLowTarget,  {{9, 0, 0, 5},  {9, 0, 0, 5},  {9, 0, 0, 5}},   {2}, {2}, {3}},
    };
    // clang-format on
    for (const Row& r : rows) {
        again();
        for (std::uint8_t s = 0; s < r.fighters.size(); ++s) {
            TCharacter_BattleData& rec = place(s, r.fighters[s].hp);
            rec.Skill_Now = r.fighters[s].sp;
            rec.atk = r.fighters[s].atk;
            rec.def = r.fighters[s].def;
        }
        for (double v : r.script) rnd.push(v);
        EXPECT_EQ(r.pick(mine, true, kNull, kNull), r.expected) << r.name;
        EXPECT_EQ(drawBounds(), r.bounds) << r.name;
    }
    // A raised maximum lowers the share: 60 of 150 is below 50 of 100.
    again();
    place(0, 50);
    place(1, 60).BuffState = {{159, 50}};
    rnd.push(0);
    // The braces make a list that contains stand 1, not a list of length one.
    EXPECT_EQ(BattleSys::hpLowTarget(mine, false), Picked{1});
}

TEST_F(BattleTarget, TheFallenAndTheCrystalReceiverHaveTheirOwnTests) {
    place(0, 0);
    // Hiding does not protect the fallen: stand 0 is still found by randGetDead.
    hide(0);
    place(1, 0);
    place(2);
    BattleSys::BattleTeam[3].Index = 3;  // a fallen record without a model on the field
    BattleSys::BattleTeam[3].Hp_Now = 0;
    // The candidates are 0 and 1, since 2 lives and 3 has no model. Draw 1 picks stand 1, then
    // draw 0 picks stand 0, and the request for five ends with two.
    rnd.push({1, 0});
    EXPECT_EQ(BattleSys::randGetDead(mine, 5), (Picked{1, 0}));
    EXPECT_EQ(BattleSys::randGetDead(mine, 0), Picked{});

    // Receivers: not full first; with everybody full, the fallback index or any living member.
    again();
    place(0).Skill_Now = 100;
    place(2).Skill_Now = 30;
    place(13).Skill_Now = 100;
    place(9).Skill_Now = 20;
    place(10, 0).Skill_Now = 0;
    rnd.push(0);
    // Stand 0 is full, so 2 is the only candidate. On the enemy side it is 9: the fallen 10 does
    // not count, although its SP is 0.
    EXPECT_EQ(BattleSys::randGetTargetEnergy(kNull, false), 2);
    rnd.push(0);
    EXPECT_EQ(BattleSys::randGetTargetEnergy(kNull, true), 9);
    // This is the record of enemy 9, which now is full as well. With nobody left to fill up, the
    // fallback index 4 is returned without a draw, as the two bounds below confirm.
    BattleSys::EnemyTeam[3].Skill_Now = 100;
    EXPECT_EQ(BattleSys::randGetTargetEnergy(std::uint8_t{4}, true), 4);
    EXPECT_EQ(drawBounds(), (std::vector<int>{1, 1}));
    rnd.push(0);
    EXPECT_EQ(BattleSys::randGetTargetEnergy(true), 9);  // the body 13 is no single-cell member
    // Now stands 0 and 2 are both full. Without a fallback index any living member will do, and
    // draw 1 of {0, 2} picks 2.
    BattleSys::charData(2)->Skill_Now = 100;
    rnd.push(1);
    EXPECT_EQ(BattleSys::randGetTargetEnergy(false), 2);
    again();
    // An empty side gives kNull, so a caller has to test the result before using it as an index.
    EXPECT_EQ(BattleSys::randGetTargetEnergy(false), kNull);
}

// ---- locks ----

TEST_F(BattleTarget, TapsLockTheEnemyUnlessHiddenAndForceLockAndCoverRedirect) {
    struct Row {
        const char* name;
        std::uint8_t tap;
        std::vector<std::uint8_t> enemies;
        // hidden lists the enemies that hide. cover and hiddenCover give effect 174 through the
        // visible and the hidden buff list, and force gives effect 178.
        std::vector<std::uint8_t> hidden, cover, hiddenCover, force;
        std::uint8_t expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"a plain tap",                    9,  {6, 9},     {},  {},  {},  {},      9},
        {"a hiding enemy keeps the lock",  9,  {6, 9},     {9}, {},  {},  {},      3},
        {"a force lock draws the tap",     9,  {6, 9, 8},  {},  {},  {},  {8},     8},
        {"the tapped one forces itself",   9,  {6, 9, 8},  {},  {},  {},  {8, 9},  9},
        {"the cover in front",             9,  {6, 9},     {},  {6}, {},  {},      6},
        {"a cover from the hidden list",   9,  {6, 9},     {},  {},  {6}, {},      6},
        {"a hiding cover",                 9,  {6, 9},     {6}, {6}, {},  {},      9},
        {"no cover effect",                9,  {6, 9},     {},  {},  {},  {},      9},
        {"no cover for a front stand",     6,  {6, 9},     {},  {9}, {},  {},      6},
        {"no cover for a body",            20, {6, 20},    {},  {6}, {},  {},      20},
        {"a cover of another row",         10, {6, 10},    {},  {6}, {},  {},      10},
    };
    // clang-format on
    for (const Row& r : rows) {
        again();
        for (std::uint8_t e : r.enemies) place(e);
        for (std::uint8_t e : r.hidden) hide(e);
        for (std::uint8_t e : r.cover) BattleSys::charData(e)->BuffState.push_back({174});
        for (std::uint8_t e : r.hiddenCover) BattleSys::charData(e)->hideBuffState.push_back({174});
        for (std::uint8_t e : r.force) BattleSys::charData(e)->BuffState.push_back({178});
        // 3 is not the result of a successful tap in any row, so it shows when the old lock was
        // kept.
        BattleSys::charInfo(0)->enemyTargetIdx = 3;
        // A force lock draws the tap to its holder unless the tapped enemy has one too. A cover
        // takes it only from the back stand directly behind, as 6 does for 9: not for 10, which
        // stands in another row, nor for the body 20, and not while the cover itself hides.
        BattleSys::lockEnemy(r.tap, 0);
        EXPECT_EQ(BattleSys::charInfo(0)->enemyTargetIdx, r.expected) << r.name;
    }
    // My back stands are covered the same way.
    again();
    place(0).BuffState = {{174}};
    place(3);
    EXPECT_EQ(BattleSys::checkLockSkill(3, mine), 0);
    // The cover is looked for among the members passed in. With 0 missing from the list, stand 3
    // keeps the lock.
    EXPECT_EQ(BattleSys::checkLockSkill(3, std::vector<std::uint8_t>{3}), 3);
}

TEST_F(BattleTarget, ATapOnTheWholeSideLocksEveryStandAndTellsOnlyCoopPeers) {
    place(0);
    place(7);
    // Clears the locks first, so the value 7 below can only come from the tap. The stands 1 to 5
    // are empty and get the lock all the same.
    for (std::uint8_t s = 0; s < 6; ++s) BattleSys::charInfo(s)->enemyTargetIdx = kNull;
    BattleSys::lockEnemy(7);
    for (std::uint8_t s = 0; s < 6; ++s) EXPECT_EQ(BattleSys::charInfo(s)->enemyTargetIdx, 7) << int(s);
    EXPECT_EQ(log.count(BattleLogKind::Packet, "sendConnectLock"), 0u);

    peers::SecondServerLink link(t);
    ASSERT_TRUE(link.Connect());
    // Drops what connecting has sent, so that the later comparison sees the lock request alone.
    link.ClearSent();
    BattleSys::mBattleMode = static_cast<std::int32_t>(EBattle::Connect);
    BattleSys::lockEnemy(19);
    // The request is looked for after one step of the frame loop.
    t.step(1);
    EXPECT_EQ(link.Requests(120, 35), (std::vector<std::vector<std::uint8_t>>{{19}}));
    // The client does not wait for an answer: the lock applies on this side at once, and the body
    // index 19 is sent and stored as it is.
    EXPECT_FALSE(link.Socket()->IsWaitServer());
    EXPECT_EQ(BattleSys::charInfo(3)->enemyTargetIdx, 19);
}

TEST_F(BattleTarget, TheAutomaticLockTakesTheFirstIndexNotHidingOrTheFirstInReach) {
    struct Row {
        const char* name;
        std::vector<std::uint8_t> enemies, hidden, force;
        // Writing to the record directly separates it from the model on the field. Without the
        // reach test the lock reads records only and settles on 6 even if nobody stands there, or
        // on 7 if the record of 6 hides.
        std::vector<std::uint8_t> hiddenRecords;  // team slots whose records hide without a model
        // With the reach test a living enemy must stand there and be near enough. Enemy 6 hides
        // but still covers 9, so a reach of one column finds nobody and gives kNull, while card 12
        // with two columns gets to 9.
        bool checkRange;
        std::uint16_t card;  // of fighter 0
        std::uint8_t expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"nobody stands at 6",          {9},      {},     {},   {},  false, 11, 6},
        {"6's record hides",            {9},      {},     {},   {0}, false, 11, 7},
        {"a force lock",                {8, 9},   {},     {9},  {},  false, 11, 9},
        {"a hiding force lock",         {8, 9},   {9},    {9},  {},  false, 11, 9},
        {"in reach: the first living",  {9},      {},     {},   {},  true,  11, 9},
        {"in reach: covered is too far", {6, 9},  {6},    {},   {},  true,  11, kNull},
        {"in reach: a longer range",    {6, 9},   {6},    {},   {},  true,  12, 9},
        {"a body by its lowest cell",   {19},     {},     {},   {},  false, 11, 6},
        {"a body in reach",             {19},     {},     {},   {},  true,  11, 6},
    };
    // clang-format on
    for (const Row& r : rows) {
        again();
        place(0, 100, r.card);
        for (std::uint8_t e : r.enemies) place(e);
        for (std::uint8_t e : r.hidden) hide(e);
        for (std::uint8_t e : r.force) BattleSys::charData(e)->BuffState.push_back({178});
        for (std::uint8_t slot : r.hiddenRecords) BattleSys::EnemyTeam[slot].BuffState.push_back({58});
        // A force lock wins even when its holder hides. A body is locked through its lowest cell,
        // so 19 gives 6.
        BattleSys::autoLockEnemy(0, r.checkRange);
        EXPECT_EQ(BattleSys::charInfo(0)->enemyTargetIdx, r.expected) << r.name;
    }
    // 24 names no fighter; the call only has to return.
    BattleSys::autoLockEnemy(24, true);
}

TEST_F(BattleTarget, EnemyActionsAimByTheirLockKind) {
    struct Row {
        // By the rows, 1 to 6 ask for a profession, 10 to 15 for a stand, 30 and 31 for a column
        // and 32 to 34 for a row. 40 to 47 ask for the highest and lowest HP, SP, attack and
        // defence in turn. The other kinds listed draw among all six.
        std::uint8_t kind;
        std::vector<double> script;
        std::uint8_t expected;
        std::vector<int> bounds;
    };
    // My stands 0-5: professions 1-6, HP 10-60 %, SP 60-10 %, attack 30 50 10 60 20 40, defence 5 1 4 2 6 3.
    // Enemy 6 reaches everybody.
    // clang-format off
    const std::vector<Row> rows{
        {1,  {0}, 0, {1}}, {4,  {0}, 3, {1}}, {6,  {0}, 5, {1}},
        {10, {},  0, {}},  {15, {},  5, {}},  {16, {2}, 2, {6}}, {21, {5}, 5, {6}},
        {30, {1}, 1, {3}}, {31, {2}, 5, {3}}, {32, {1}, 3, {2}}, {33, {0}, 1, {2}}, {34, {1}, 5, {2}},
        {40, {0}, 5, {1}}, {41, {0}, 0, {1}}, {42, {0}, 0, {1}}, {43, {0}, 5, {1}},
        {44, {0}, 3, {1}}, {45, {0}, 2, {1}}, {46, {0}, 4, {1}}, {47, {0}, 1, {1}},
        {0,  {4}, 4, {6}}, {7,  {1}, 1, {6}}, {35, {3}, 3, {6}}, {48, {0}, 0, {6}}, {255, {5}, 5, {6}},
    };
    // clang-format on
    constexpr std::int32_t kAtk[] = {30, 50, 10, 60, 20, 40};
    constexpr std::int32_t kDef[] = {5, 1, 4, 2, 6, 3};
    // Rebuilds the whole side for each case, because the cases after the table hide or kill
    // fighters. The values are distinct within each column, so the extreme kinds draw with bound
    // 1.
    auto field = [&] {
        again();
        for (std::uint8_t s = 0; s < 6; ++s) {
            TCharacter_BattleData& rec = place(s, 10 * (s + 1), static_cast<std::uint16_t>(21 + s));
            rec.Skill_Now = 60 - 10 * s;
            rec.atk = kAtk[s];
            rec.def = kDef[s];
        }
        place(6, 100, 13);
    };
    for (const Row& r : rows) {
        field();
        for (double v : r.script) rnd.push(v);
        EXPECT_EQ(BattleSys::enemyGetLockTarget(r.kind, mine, 6), r.expected) << int(r.kind);
        EXPECT_EQ(drawBounds(), r.bounds) << int(r.kind);
    }
    // Kind 15 with stand 5 hiding, out of reach, or nobody left; a pick covered in front.
    field();
    hide(5);
    // Kind 15 aims at stand 5. Since that one hides, the draw goes to the stands 0 to 4, where 4
    // picks stand 4.
    rnd.push(4);
    EXPECT_EQ(BattleSys::enemyGetLockTarget(15, mine, 6), 4);
    field();
    BattleSys::charData(6)->CardId = 11;  // reaches the front and the uncovered
    BattleSys::charData(0)->Hp_Now = 0;
    rnd.push(2);
    EXPECT_EQ(BattleSys::enemyGetLockTarget(15, mine, 6), 3);
    EXPECT_EQ(drawBounds(), (std::vector<int>{3}));  // 1, 2 and 3, uncovered now; 4 and 5 stay covered
    field();
    for (std::uint8_t s = 0; s < 6; ++s) hide(s);
    EXPECT_EQ(BattleSys::enemyGetLockTarget(15, mine, 6), kNull);
    field();
    // Kind 13 aims at stand 3, and the cover of stand 0 in front redirects the pick, as it does
    // for a tap.
    BattleSys::charData(0)->BuffState.push_back({174});
    EXPECT_EQ(BattleSys::enemyGetLockTarget(13, mine, 6), 0);
}

TEST_F(BattleTarget, TheBossIsTheWavesBossOnTheFieldInModesAgainstTheComputer) {
    TBattleWave wave;
    wave.boss = 4;
    struct Row {
        const char* name;
        std::int32_t mode;
        std::uint8_t waveBoss;
        std::int32_t bossHp;
        // getBossIdx(false) finds a living boss only, getBossIdx(true) a fallen one too. Both give
        // kNull if the wave names no boss or the mode is not played against the computer, even
        // though a record is marked as boss.
        std::uint8_t expectAlive, expectDead;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"a living boss",        0, 4, 100, 14,    14},
        {"a fallen boss",        0, 4, 0,   kNull, 14},
        {"a wave without a boss", 0, 0, 100, kNull, kNull},
        {"a class battle",       1, 4, 100, kNull, kNull},
        {"a tower battle",       10, 4, 100, 14,   14},
    };
    // clang-format on
    for (const Row& r : rows) {
        again();
        BattleSys::mBattleMode = r.mode;
        wave.boss = r.waveBoss;
        BattleSys::mBattleWave = {wave};
        place(6);
        // The mark sits in the record of team slot 2, which the body 14 shares with the single
        // cell 8.
        place(14, r.bossHp).IsBoss = true;
        EXPECT_EQ(BattleSys::getBossIdx(false), r.expectAlive) << r.name;
        EXPECT_EQ(BattleSys::getBossIdx(true), r.expectDead) << r.name;
    }
    // A mark on my own side does not make a boss: isCharBoss answers false for stand 3 despite it,
    // as it does for an index without a fighter.
    BattleSys::BattleTeam[3].IsBoss = true;
    EXPECT_FALSE(BattleSys::isCharBoss(3));
    EXPECT_TRUE(BattleSys::isCharBoss(8));  // cell 2: the body's record
    EXPECT_FALSE(BattleSys::isCharBoss(6));
    EXPECT_FALSE(BattleSys::isCharBoss(24));
}

}  // namespace BattleTargetTest
