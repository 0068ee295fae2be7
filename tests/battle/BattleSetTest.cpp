/*
 * Checks how a battle record is built up: a reset from the card table, then weapon, armour and
 * suit setters, then the effect engine they share with beads. Most tests run a table of rows,
 * where a row starts from a fresh record, applies a setter or effect list and compares stats,
 * attack order and hidden buffs. The fixture fills the static game tables before a test and clears
 * them afterwards, because the setters read them as global state. Weapons, armour and suits are
 * tried for the player, an enemy, a PvP opponent and a friend, whose sources and rules differ. The
 * last test scripts the random numbers to pin when a draw is made.
 */
#include "battle/BattleCharData.h"
#include "battle/BattleRecords.h"
#include "battle/BattleSys.h"
#include "data/BattleSet.h"
#include "data/GData.h"
#include "data/TEquipment.h"
#include "engine/testkit/ScriptedRandom.h"
#include "support/battle/EquipTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace BattleSetTest {

using Parms = std::array<std::uint16_t, 10>;
using Order = std::array<std::uint8_t, 3>;

using Tables = battlerig::EquipTables;
constexpr std::uint16_t kCard = Tables::kCard;
constexpr std::uint16_t kWeapon = Tables::kWeapon;  // grows to 150 % at level 2
constexpr std::uint16_t kTableWeapon = Tables::kTableWeapon;
constexpr std::uint16_t kArmor = Tables::kArmor;
constexpr std::uint16_t kBead = Tables::kBead;  // first effects: hpMax + value1, critical + value2
// The two own indexes point at owned pieces rather than at card ids, so "none equipped" is -1 for
// them, while the setters that take an id use 0.
constexpr std::int32_t kOwnWeaponIdx = Tables::kOwnWeaponIdx;
constexpr std::int32_t kOwnArmorIdx = Tables::kOwnArmorIdx;

// Flattens a buff list into text such as "{23,4,0,32767}" (id, value 1, value 2, turns), so one
// comparison covers content, count and order, and an empty list gives "".
std::string buffs(const std::vector<TBuffInfo>& list) {
    std::string s;
    for (const TBuffInfo& b : list)
        s += "{" + std::to_string(b.buffID) + "," + std::to_string(b.buffVal1) + "," + std::to_string(b.buffVal2) +
             "," + std::to_string(b.buffTurn) + "}";
    return s;
}

// Resets before filling the tables, so a test does not see entries left by an earlier one, and
// resets again at the end because the tests change the same static data.
struct BattleSetFixture : ::testing::Test {
    BattleSetFixture() {
        reset();
        Tables::Add();
    }
    ~BattleSetFixture() override { reset(); }
    static void reset() {
        GData::ResetStore();
        // Takes out a scripted random source, which lives on a test's stack and must not stay
        // injected after it.
        GData::mRandomSeed.inject(nullptr);
        // Field -1 differs from the field 12 used below, so an effect limited to that field does
        // not apply unless a test sets it.
        BattleSys::mBattleField = -1;
        BattleSys::mFriend = {};
    }
    // A record as team assembly makes it, with a marked attack order.
    static TCharacter_BattleData fresh() {
        TCharacter_BattleData d;
        d.Index = 3;
        d.Level = 1;
        // {9, 9, 9} is a marker: setBattleChar leaves the order alone, so a record that still
        // shows it had no order written by the setter under test.
        d.AtkOrder = {9, 9, 9};
        BattleSet::setBattleChar(d, 1, 0, kCard, kTableWeapon);
        return d;
    }
    static TEquipInfo info(std::uint16_t id, std::uint8_t lv, TEnchant first) {
        TEquipInfo e;
        e.cardID = id;
        e.lv = lv;
        // Only the first socket is filled; the second stays an empty enchant.
        e.enchant = {first, TEnchant{}};
        return e;
    }
};

using BattleChar = BattleSetFixture;

// The record is dirtied first, by a weapon that raises attack and HP and adds a hidden buff, and
// by direct writes. The second setBattleChar must then undo the stats and the bonus lists without
// touching what belongs to the caller or the running battle.
TEST_F(BattleChar, ResetGivesTableStatsAndEmptyListsButKeepsTheCallersFields) {
    TCharacter_BattleData d = fresh();
    BattleSet::setMyTeamWpAbility(d, kOwnWeaponIdx);
    d.BuffState.push_back({1, 2, 3, 4, 0});
    d.hitBonusState.push_back({1, 2, 3, 4, 0});
    d.Skill_Now = 40;
    d.Attack_Cd_Now = 1.5f;
    BattleSet::setBattleChar(d, 1, 0, kCard, kTableWeapon);

    EXPECT_EQ(d.CardId, kCard);
    EXPECT_EQ(d.weaponID, kTableWeapon);
    EXPECT_EQ(d.Hp_Max, 1000);
    // Current HP is refilled to the maximum, while skill points and the attack cooldown start from
    // zero.
    EXPECT_EQ(d.Hp_Now, 1000);
    EXPECT_EQ(d.Skill_Now, 0);
    EXPECT_EQ(d.Skill_Max, 100);
    EXPECT_EQ(d.Attack_Cd_Now, 0.0f);
    EXPECT_EQ(d.Attack_Cd_Max, 2.0f);
    EXPECT_EQ(d.atk, 100);
    EXPECT_EQ(d.def, 50);
    EXPECT_EQ(d.critical, 700);
    EXPECT_EQ(d.beCritical, 0);
    EXPECT_EQ((std::array{d.fireResist, d.coldResist, d.mindResist, d.fearResist, d.palsyResist, d.disableResist}),
              (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(d.heavy, 9);
    EXPECT_EQ((std::array{d.defDamage, d.criticalDamage, d.beCriticalDamage, d.flyDamage, d.beFlyDamage, d.healValUp,
                          d.beHitSpPlus}),
              (std::array<std::int32_t, 7>{4000, 5000, 0, 3000, 0, 0, 0}));
    // This list was filled by the weapon setter above, so its being empty shows the reset and not
    // just a fresh record.
    EXPECT_TRUE(d.hideBuffState.empty());
    EXPECT_TRUE(d.hitBonusState.empty());
    EXPECT_TRUE(d.beHitBonusState.empty() && d.healBonusState.empty() && d.beHealBonusState.empty());
    // the weapon's order, the battle's buffs and the slot stay
    EXPECT_EQ(d.AtkOrder, (Order{1, 2, 3}));
    EXPECT_EQ(d.BuffState.size(), 1u);
    EXPECT_EQ(d.Index, 3);
}

// The bead {kBead, 20, 30} adds 20 to HP and 30 to critical, hence 1020 and 730 from 1000 and 700.
// An enemy is given a bare card id, so it has no bead and no growth: 145 attack against 165 for
// the level 2 piece. With no weapon, the PvP setter ignores the bead and the order passed along
// with it.
TEST_F(BattleChar, WeaponSettersTakeAttackOrderAndEffectsFromTheirSource) {
    // The friend setter takes no weapon argument; it reads this global, so the weapon and the
    // order are set before the rows run.
    BattleSys::mFriend.weapon = info(kWeapon, 2, {kBead, 20, 30});
    BattleSys::mFriend.atkOrder = {1, 1, 2};
    struct Row {
        const char* name;
        std::function<void(TCharacter_BattleData&)> set;
        std::int32_t atk, def, critical, hpMax;
        Order order;
        std::string hidden;
    };
    // Effect 23 of the weapon becomes this hidden buff for the player, PvP and friend, but an
    // enemy wearing the same weapon does not get it.
    const std::string skippedForPve = "{23,4,0,32767}";
    // clang-format off
    const std::vector<Row> rows{
        // the owned piece's grown attack, its order value and socket 0 (entry 3 is not a socket)
        {"own",        [](auto& d) { BattleSet::setMyTeamWpAbility(d, kOwnWeaponIdx); }, 165, 50, 730, 1020, {1, 2, 3}, skippedForPve},
        // none equipped: the table weapon's order and effects, not its attack
        {"own none",   [](auto& d) { BattleSet::setMyTeamWpAbility(d, -1); },            100, 57, 700, 1000, {3, 1, 0}, ""},
        // the table's base attack, no growth, PvE rules
        {"enemy",      [](auto& d) { BattleSet::setEnemyWpAbility(d, kWeapon); },        145, 50, 700, 1000, {2, 3, 0}, ""},
        {"enemy none", [](auto& d) { BattleSet::setEnemyWpAbility(d, 0); },              100, 50, 700, 1000, {9, 9, 9}, ""},
        {"pvp",        [](auto& d) { BattleSet::setPvpWpAbility(d, info(kWeapon, 2, {kBead, 20, 30}), {2, 2, 1}); },
                                                                                          165, 50, 730, 1020, {2, 2, 1}, skippedForPve},
        {"pvp none",   [](auto& d) { BattleSet::setPvpWpAbility(d, info(0, 2, {kBead, 20, 30}), {2, 2, 1}); },
                                                                                          100, 50, 700, 1000, {9, 9, 9}, ""},
        {"friend",     [](auto& d) { BattleSet::setFriendWpAbility(d); },                165, 50, 730, 1020, {1, 1, 2}, skippedForPve},
    };
    // clang-format on
    for (const Row& r : rows) {
        TCharacter_BattleData d = fresh();
        r.set(d);
        EXPECT_EQ(d.atk, r.atk) << r.name;
        EXPECT_EQ(d.def, r.def) << r.name;
        EXPECT_EQ(d.critical, r.critical) << r.name;
        EXPECT_EQ(d.Hp_Max, r.hpMax) << r.name;
        // A setter that raises the maximum, as from 1000 to 1020, also has to fill current HP up
        // to it.
        EXPECT_EQ(d.Hp_Now, d.Hp_Max) << r.name;
        EXPECT_EQ(d.AtkOrder, r.order) << r.name;
        EXPECT_EQ(buffs(d.hideBuffState), r.hidden) << r.name;
    }
}

// The armour gives 20 defence at level 1 and 30 at level 2, so 50 becomes 70 or 80. Its effect 91
// stores the slot it came from as value 2: Other 4, Head 5, Body 6, Hand 8. That is why the rows
// use different slots.
TEST_F(BattleChar, ArmourSettersAddDefenceAndRecordTheirSlot) {
    struct Row {
        const char* name;
        std::function<void(TCharacter_BattleData&)> set;
        std::int32_t def, hpMax, critical;
        std::string hidden;
    };
    // clang-format off
    const std::vector<Row> rows{
        // socket 1 of the owned piece (AddAble 4-6)
        {"own",        [](auto& d) { BattleSet::setMyTeamArmorAbility(d, kOwnArmorIdx, EEftLevel::Head); }, 80, 1011, 712, "{91,1,5,32767}"},
        {"own none",   [](auto& d) { BattleSet::setMyTeamArmorAbility(d, -1, EEftLevel::Head); },           50, 1000, 700, ""},
        {"enemy",      [](auto& d) { BattleSet::setEnemyArmorAbility(d, kArmor, EEftLevel::Other); },       70, 1000, 700, "{91,1,4,32767}"},
        {"enemy none", [](auto& d) { BattleSet::setEnemyArmorAbility(d, 0, EEftLevel::Other); },            50, 1000, 700, ""},
        {"pvp",        [](auto& d) { BattleSet::setPvpArmorAbility(d, info(kArmor, 2, {kBead, 3, 4}), EEftLevel::Hand); },
                                                                                                             80, 1003, 704, "{91,1,8,32767}"},
        {"friend",     [](auto& d) { BattleSet::setFriendArmorAbility(d, info(kArmor, 1, {}), EEftLevel::Body); },
                                                                                                             70, 1000, 700, "{91,1,6,32767}"},
    };
    // clang-format on
    for (const Row& r : rows) {
        TCharacter_BattleData d = fresh();
        r.set(d);
        EXPECT_EQ(d.def, r.def) << r.name;
        EXPECT_EQ(d.Hp_Max, r.hpMax) << r.name;
        EXPECT_EQ(d.critical, r.critical) << r.name;
        // Armour must leave the attack order alone, so the marker is still there.
        EXPECT_EQ(d.AtkOrder, (Order{9, 9, 9})) << r.name;
        EXPECT_EQ(buffs(d.hideBuffState), r.hidden) << r.name;
    }
}

// Suit entries pair a number of worn pieces with an effect id: one piece brings effect 70, two
// pieces also bring 71 and 72. With only the weapon worn the attack bonus stays and the
// {23,2,0,32767} buff is missing. An enemy wearing both pieces lacks that buff too, because effect
// 23 is left out under the PvE rules.
TEST_F(BattleChar, SuitEffectsFollowTheWornPiecesAndThePveRules) {
    TSuit suit;
    suit.suitID = 1;
    // Zeros fill the places of pieces this suit does not have.
    suit.equipID = {kWeapon, kArmor, 0, 0, 0, 0};
    suit.suitEff = {TSuitCoef{1, 70}, TSuitCoef{2, 71}, TSuitCoef{2, 72}};
    GData::mSuitDic.insert_or_assign(std::uint16_t{1}, suit);
    // The value is in ten-thousandths: 1000 is 10 %, which takes attack from 100 to 110. The two
    // equal numbers are the bounds of a roll, so the result is fixed.
    GData::mSuitEffDic.insert_or_assign(std::uint16_t{70}, TSuitEffect{70, 6, {1000, 1000}});
    GData::mSuitEffDic.insert_or_assign(std::uint16_t{71}, TSuitEffect{71, 23, {2, 2}});
    // a composite suit effect lists effect 254 once per part, which adds nothing
    GData::mSuitEffDic.insert_or_assign(std::uint16_t{72}, TSuitEffect{72, 254, {6, 7, 0}});
    // {6, 7, 0} yields two entries, as the zero is not a part.
    const auto composite = BattleSet::getSkillEftList(72, false);
    ASSERT_EQ(composite.size(), 2u);
    EXPECT_EQ(composite[1].skillEftID, 254);

    struct Row {
        const char* name;
        std::function<void(TCharacter_BattleData&)> set;
        std::int32_t atk;
        std::string hidden;
    };
    // An empty place for the setters that take ids; the player's setter takes bag indexes and uses
    // -1 instead.
    const int n = 0;
    // clang-format off
    const std::vector<Row> rows{
        {"own",         [](auto& d) { BattleSet::setMyTeamSuitAbility(d, kOwnWeaponIdx, kOwnArmorIdx, -1, -1, -1, -1); }, 110, "{23,2,0,32767}"},
        {"own one",     [](auto& d) { BattleSet::setMyTeamSuitAbility(d, kOwnWeaponIdx, -1, -1, -1, -1, -1); },           110, ""},
        {"enemy",       [n](auto& d) { BattleSet::setEnemySuitAbility(d, kWeapon, kArmor, n, n, n, n); },                  110, ""},
        // ids are cut to 16 bits
        {"pvp",         [n](auto& d) { BattleSet::setPvpSuitAbility(d, kWeapon + 65536, kArmor, n, n, n, n); },            110, "{23,2,0,32767}"},
        {"friend none", [n](auto& d) { BattleSet::setFriendSuitAbility(d, n, n, n, n, n, n); },                            100, ""},
    };
    // clang-format on
    for (const Row& r : rows) {
        TCharacter_BattleData d = fresh();
        r.set(d);
        EXPECT_EQ(d.atk, r.atk) << r.name;
        EXPECT_EQ(buffs(d.hideBuffState), r.hidden) << r.name;
    }
}

using EftEngine = BattleSetFixture;

// The engine treats a second buff with the same id in one of several ways. Some sum value 1, some
// are appended as a separate buff, and some sum only if value 2 matches, as 102 does with 9 and 9
// but not with 9 and 8. Which parameter becomes value 2 also depends on the effect: the second for
// 70, the third for 102, the fourth for 18, the sixth for 79.
TEST_F(EftEngine, HiddenBuffsMergeSumOrAppendByKind) {
    struct Call {
        EEftLevel source;
        TEquipEft eft;
    };
    struct Row {
        const char* name;
        bool isPveAi;
        std::vector<Call> calls;
        // Sums are kept in 16 bits: 40000 + 40000 = 80000, less 65536, is 14464. For effect 91 the
        // weapon's entry is kept over the head's in either order, while from one source the later
        // value 2 replaces 1.
        std::string hidden;
    };
    const auto W = EEftLevel::Weapon;
    const auto H = EEftLevel::Head;
    const auto C = EEftLevel::Character;
    // The fixture card's occupation is 2.
    // clang-format off
    const std::vector<Row> rows{
        {"merge sums",         false, {{W, {2, {3, 3}}}, {H, {2, {4, 4}}}},                     "{2,7,0,32767}"},
        {"merge wraps",        false, {{W, {2, {40000, 40000}}}, {H, {2, {40000, 40000}}}},     "{2,14464,0,32767}"},
        {"append",             false, {{W, {70, {3, 8}}}, {H, {70, {3, 8}}}},                   "{70,3,8,32767}{70,3,8,32767}"},
        {"91 weapon first",    false, {{W, {91, {1}}}, {H, {91, {2}}}},                         "{91,1,3,32767}"},
        {"91 head first",      false, {{H, {91, {2}}}, {W, {91, {1}}}},                         "{91,1,3,32767}"},
        {"91 same source",     false, {{C, {91, {1}}}, {C, {91, {2}}}},                         "{91,2,12,32767}"},
        {"by value 2 same",    false, {{W, {102, {5, 5, 9}}}, {H, {102, {6, 6, 9}}}},           "{102,11,9,32767}"},
        {"by value 2 apart",   false, {{W, {102, {5, 5, 9}}}, {H, {102, {6, 6, 8}}}},           "{102,5,9,32767}{102,6,8,32767}"},
        {"pve skips 18",       true,  {{W, {18, {5, 5}}}},                                      ""},
        {"18 for others",      false, {{W, {18, {5, 5, 0, 44}}}},                               "{18,5,44,32767}"},
        {"65 only pve",        false, {{W, {65, {5, 6}}}},                                      ""},
        {"65 pve",             true,  {{W, {65, {5, 6}}}},                                      "{65,5,6,32767}"},
        {"4 other occupation", false, {{W, {4, {5, 5, 0, 1, 3}}}},                              ""},
        {"4 own occupation",   false, {{W, {4, {5, 5, 0, 1, 2}}}},                              "{4,5,1,32767}"},
        {"79 second value p5", false, {{W, {79, {5, 5, 0, 1, 0, 33}}}},                         "{79,5,33,32767}"},
        {"301 by p2",          false, {{W, {301, {5, 6, 3}}}},                                  ""},
        {"331",                true,  {{W, {331, {5, 6}}}, {H, {331, {1, 6}}}},                 "{331,6,6,32767}"},
        {"stat effects none",  false, {{W, {6, {100, 100}}}},                                   ""},
    };
    // clang-format on
    for (const Row& r : rows) {
        TCharacter_BattleData d = fresh();
        for (const Call& c : r.calls) {
            // A call passes one effect, so merging happens against the record's existing hidden
            // buffs and not within a single list.
            const std::array<TEquipEft, 1> effects{c.eft};
            BattleSet::setEquipEftAbility(d, effects, static_cast<std::uint8_t>(c.source), r.isPveAi);
        }
        EXPECT_EQ(buffs(d.hideBuffState), r.hidden) << r.name;
    }
}

// The steps share one record, so their order matters: the 500 HP left by the second step is what
// the bead checks compare against.
TEST_F(EftEngine, AnEmptyEntryEndsTheListAndTheRecordEndsFull) {
    TCharacter_BattleData d = fresh();
    d.Hp_Now = 1;
    // Effect 6 at 5000 would raise attack from 100 to 150; it stands behind the empty entry and is
    // not reached. The refill at the end of the call still runs, taking HP from 1 to 1000.
    const std::array<TEquipEft, 2> stopped{TEquipEft{}, TEquipEft{6, {5000, 5000}}};
    BattleSet::setEquipEftAbility(d, stopped, 3, false);
    EXPECT_EQ(d.atk, 100);
    EXPECT_EQ(d.Hp_Now, 1000);

    // lowering HP lowers the current HP; skill points never end below 1
    const std::array<TEquipEft, 2> lower{TEquipEft{29, {5000, 5000}}, TEquipEft{77, {500, 500}}};
    BattleSet::setEquipEftAbility(d, lower, 3, false);
    EXPECT_EQ(d.Hp_Max, 500);
    EXPECT_EQ(d.Hp_Now, 500);
    EXPECT_EQ(d.Skill_Max, 1);

    // a bead whose first group is empty applies neither effect; an unknown bead nothing
    TBeadItem bead;
    bead.itemID = 901;
    bead.effGrp1 = {159};
    GData::mBeadItemDic.insert_or_assign(901, bead);
    BattleSet::setEnchantAbility(d, {901, 10, 10}, EEftLevel::Weapon, false);
    BattleSet::setEnchantAbility(d, {902, 10, 10}, EEftLevel::Weapon, false);
    EXPECT_EQ(d.Hp_Max, 500);
}

// A draw that is made needlessly, or left out, shifts the random numbers of everything after it,
// so the number of draws is checked as well as the result. Effects dropped by the PvE, occupation
// or field rules are rejected before rolling. Effect 66 is the exception: it draws first and then
// decides who gets the buff.
TEST_F(EftEngine, DrawsComeInTheirOrderAndOnlyWhereTheyAreDue) {
    struct Row {
        const char* name;
        bool isPveAi;
        TEquipEft eft;
        // Values handed out in order. For the chance of 50, a draw of 10 hits and a draw of 50
        // misses, so the draw must be below the chance. For a range, the draw is the value itself:
        // 2000 out of 1000 to 2000 means 20 %, so attack becomes 120.
        std::vector<double> draws;
        std::string hidden;
        std::int32_t atk;
    };
    // clang-format off
    const std::vector<Row> rows{
        // effect 66 draws its chance for everyone, but only an enemy gets the buff
        {"66 player",        false, {66, {7, 8, 50}},          {10},     "",               100},
        {"66 enemy",         true,  {66, {7, 8, 50}},          {10},     "{66,7,8,32767}", 100},
        {"66 enemy missed",  true,  {66, {7, 8, 50}},          {50},     "",               100},
        {"skipped no draw",  true,  {18, {1, 9}},              {},       "",               100},
        {"roll kind",        false, {2, {1, 9}},               {4},      "{2,4,0,32767}",  100},
        // occupation 3 only: no roll
        {"limited no draw",  false, {6, {1, 9, 0, 3}},         {},       "",               100},
        {"limit by field",   false, {6, {1000, 2000, 0, 0, 0, 0, 0, 0, 0, 12}}, {},        "", 100},
        {"stat roll",        false, {6, {1000, 2000}},         {2000},   "",               120},
    };
    // clang-format on
    for (const Row& r : rows) {
        // Built before the script is injected, so the record's own setup cannot use up a scripted
        // draw.
        TCharacter_BattleData d = fresh();
        engine::testkit::ScriptedRandom rnd;
        for (double v : r.draws) rnd.push(v);
        GData::mRandomSeed.inject(&rnd);
        const std::array<TEquipEft, 1> effects{r.eft};
        BattleSet::setEquipEftAbility(d, effects, 3, r.isPveAi);
        // The script is local to this pass of the loop, so it is taken out before it goes out of
        // scope.
        GData::mRandomSeed.inject(nullptr);
        // Equal counts catch a draw too many or too few, and nothing remaining shows that the
        // whole script was used.
        EXPECT_EQ(rnd.calls().size(), r.draws.size()) << r.name;
        EXPECT_EQ(rnd.remaining(), 0u) << r.name;
        EXPECT_EQ(buffs(d.hideBuffState), r.hidden) << r.name;
        EXPECT_EQ(d.atk, r.atk) << r.name;
    }
    // the field limit holds on its field
    BattleSys::mBattleField = 12;
    TCharacter_BattleData d = fresh();
    const std::array<TEquipEft, 1> onField{TEquipEft{6, {1000, 1000, 0, 0, 0, 0, 0, 0, 0, 12}}};
    BattleSet::setEquipEftAbility(d, onField, 3, false);
    EXPECT_EQ(d.atk, 110);
}

}  // namespace BattleSetTest
