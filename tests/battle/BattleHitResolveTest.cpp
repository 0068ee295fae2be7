/*
 * Resolves single hits, heals and other skill effects through BattleHit and checks what they leave
 * behind in HP, SP, bonuses, phases, power, combo and log. The randomness is scripted: a test
 * queues its draws in the order the code will ask for them and then makes the call, so the
 * expected numbers can be worked out by hand. The battle, the dictionaries and the player's state
 * are static and outlive a test, so table-driven cases call reset() before each row, and the
 * scripted generator has to be detached before the fixture dies.
 */
#include "HitRulesSupport.h"
#include "battle/BattleHit.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleFixture.h"
#include "ui/battle/UI_Battle.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace BattleHitResolveTest {

// A crystal draw that drops nothing: every hit of my side draws three after its own rolls.
constexpr double kNoCrystal = 9999;

using engine::testkit::ScriptedRandom;
using hitrules::buff;
using hitrules::skill;

// GData::mRandomSeed is handed a pointer to the member rnd, so the destructor detaches it;
// otherwise later draws would reach a destroyed object. The tutorial step is static too and goes
// back to 0 for the next test.
struct HitResolve : battlerig::BattleFixture {
    HitResolve() { tables(); }
    ~HitResolve() override {
        GData::mRandomSeed.inject(nullptr);
        UI_NoviceTeaching::mCurrentStep = 0;
    }
    // Hides the base reset, so that a row starts from a fresh battle with skill 600, the level
    // data and a zero turn damage in place again.
    static void reset() {
        BattleFixture::reset();
        tables();
    }
    static void tables() {
        // 50 fixed damage, 11 % of it drained; 4 crystals.
        skill(600, 31, {50, 50, 0, 11}, 1, 4);
        TPlayerLvData lv;
        lv.lv = 1;
        lv.bp = 100;
        // Overwrites the entry if it is already there, since this runs in the constructor and
        // again at each reset.
        GData::mPlayerLvDic.insert_or_assign(std::uint16_t{1}, lv);
        GData::mRoleData.roleLV = 1;
        BattleSys::mEnemyPlayerLv = 1;
        BattleSys::mEnemyTurnDamageHP = 0;
    }
    // Starts a new script: draws left over from the last one and its recorded calls are gone, so
    // rnd.calls() covers just what was drawn since the latest script().
    void script(const std::vector<double>& draws) {
        rnd = ScriptedRandom();
        for (double d : draws) rnd.push(d);
        GData::mRandomSeed.inject(&rnd);
    }
    // The fighter's launch or slam: the reaction's own phases once it plays them, its call until then.
    std::size_t reactions(std::string_view what, std::uint8_t idx, std::initializer_list<int> phases) const {
        // Matches are added up, so a launch counts as 1 only while it leaves a single trace:
        // either the call by name or one of the given phases.
        std::size_t n = 0;
        for (const BattleLogEntry& e : log.entries()) {
            if (e.kind == BattleLogKind::Call && e.name == what && !e.numbers.empty() && e.numbers[0] == idx) ++n;
            if (e.kind == BattleLogKind::CharPhase && e.numbers[0] == idx)
                for (int p : phases) n += e.numbers[1] == p ? 1 : 0;
        }
        return n;
    }
    ScriptedRandom rnd;
};

TEST_F(HitResolve, ADamageHitCarriesTheOutcomeToTargetAttackerGuardAndScreen) {
    TCharacter_BattleData& attacker = place(0, 50);
    attacker.hitBonusState = {buff(1, 1, 1), buff(2, 1, 32767)};
    TCharacter_BattleData& target = place(6, 100);
    // 21 % reflected; the enemy in cell 1 (model 7) guards 41 %.
    target.BuffState = {buff(373, 2100), buff(372, 4100, 3, 2)};
    target.beHitBonusState = {buff(1, 1, 3)};
    TCharacter_BattleData& guard = place(7, 100);
    script({50, kNoCrystal, kNoCrystal, kNoCrystal});
    BattleHit::onDamage(6, 0, 600, false, 0, {}, {}, {}, 0.0f);

    // Each share is taken from the full 50 and cut to a whole number: the guard's 41 % is 20.5, so
    // 20; the drain's 11 % is 5.5, so 5; the reflected 21 % is 10.5, so 10. The target keeps 100 -
    // 30 = 70 and the attacker 50 + 5 - 10 = 45.
    EXPECT_EQ(target.Hp_Now, 70) << "50 less the guard's 20";
    EXPECT_EQ(guard.Hp_Now, 80);
    EXPECT_EQ(attacker.Hp_Now, 45) << "5 drained, 10 reflected";
    EXPECT_EQ(target.Skill_Now, 8) << "the first hit of this attacker";
    EXPECT_TRUE(BattleSys::mCharBattleInfo[6].isFirstHit[0]);
    EXPECT_EQ(UI_Battle::mComboCount, 1);
    EXPECT_EQ(BattleSys::mEnemyTurnDamageHP, 30);
    // The third value of a bonus counts the hits it still lasts: the 1 runs out and is removed,
    // the 32767 stays in the list, and the target's 3 drops to 2.
    EXPECT_EQ(attacker.hitBonusState.size(), 1u) << "a bonus of one hit is used up";
    EXPECT_EQ(target.beHitBonusState.at(0).buffTurn, 2);
    const std::vector<BattleLogEntry> crystals = log.ofKind(BattleLogKind::Call, "BattleSys::dropCrystal");
    ASSERT_EQ(crystals.size(), 1u);
    EXPECT_EQ(crystals[0].numbers, (std::vector<double>{6, 0, 4}));
    std::vector<std::vector<double>> numbers;
    for (const BattleLogEntry& e : log.ofKind(BattleLogKind::ScreenPort, "UIport_DamageNumber_Control"))
        numbers.push_back(e.numbers);
    // Each row starts with the stand, then 1 for damage or 2 for healing, then the amount. The
    // order is part of the check: target, drain, reflection, guard.
    EXPECT_EQ(numbers, (std::vector<std::vector<double>>{{6, 1, 30, 0}, {0, 2, 5, 0}, {0, 1, 10, 0}, {7, 1, 20, 0}}));
    EXPECT_EQ(rnd.calls().size(), 4u) << "the damage roll and the three crystal draws";

    // The same attack again: no SP; the killing hit names the attacker, a hit on the fallen changes nothing of it.
    target.Hp_Now = 30;
    // The target takes 50 - 20 = 30, exactly its HP. The attacker gains 5 and loses 10, which
    // brings its 5 HP to 0, and its bombTarget stays empty because a reflected death names no
    // killer.
    attacker.Hp_Now = 5;
    script({50, kNoCrystal, kNoCrystal, kNoCrystal});
    BattleHit::onDamage(6, 0, 600, false, 0, {}, {}, {}, 0.0f);
    EXPECT_EQ(target.Skill_Now, 8);
    EXPECT_EQ(target.Hp_Now, 0);
    EXPECT_EQ(BattleSys::mCharBattleInfo[6].bombTarget, 0);
    EXPECT_TRUE(BattleSys::mCharBattleInfo[6].mIsToDownPhase);
    EXPECT_EQ(attacker.Hp_Now, 0) << "reflected to death";
    EXPECT_EQ(BattleSys::mCharBattleInfo[0].bombTarget, BattleConst::STAND_IDX_NULL);
    EXPECT_TRUE(BattleSys::mCharBattleInfo[0].mIsToDownPhase);
    // Cleared by hand so that the next hit has to set it again. bombTarget must still name 0, who
    // brought the target down, and not the later attacker 2.
    BattleSys::mCharBattleInfo[6].mIsToDownPhase = false;
    place(2);
    script({50, kNoCrystal, kNoCrystal, kNoCrystal});
    BattleHit::onDamage(6, 2, 600, false, 0, {}, {}, {}, 0.0f);
    EXPECT_EQ(BattleSys::mCharBattleInfo[6].bombTarget, 0);
    EXPECT_TRUE(BattleSys::mCharBattleInfo[6].mIsToDownPhase);
}

TEST_F(HitResolve, ALargeEnemyGivesItsFirstHitSpOncePerAttackWhicheverCellStrikes) {
    place(12);  // cells 0 and 3
    TCharacter_BattleData& target = place(1);
    // One draw for each hit, as an enemy's hit on my side draws no crystals in this mode. 8 SP
    // rather than 16 shows that the second hit no longer counts as a first one. The body at 12 is
    // noted under index 6, its cell 0.
    script({50, 50});
    BattleHit::onDamage(1, 12, 600, false, 0, {}, {}, {}, 0.0f);
    BattleHit::onDamage(1, 12, 600, false, 0, {}, {}, {}, 0.0f);
    EXPECT_EQ(target.Skill_Now, 8);
    EXPECT_TRUE(BattleSys::mCharBattleInfo[1].isFirstHit[6]);
}

TEST_F(HitResolve, WhoGetsComboAndCrystalsDependsOnSidesModeAndFatal) {
    struct Row {
        const char* name;
        int mode;
        std::uint8_t source, target;
        bool isFatal;
        int combo;
        std::size_t crystals;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"mine on an enemy",            0, 0, 6, false, 1, 1},
        {"enemy on mine, PvE",          0, 6, 0, false, 0, 0},
        {"enemy on mine, class match",  1, 6, 0, false, 1, 1},
        {"fatal: combo, no crystals",   0, 0, 6, true,  1, 0},
        {"mine on mine",                0, 1, 0, false, 0, 1},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        BattleSys::mBattleMode = r.mode;
        place(r.source);
        place(r.target);
        log.clear();
        // The script holds just the draws the row should need, so a crystal draw in a row without
        // crystals would find nothing left.
        if (r.crystals)
            script({50, kNoCrystal, kNoCrystal, kNoCrystal});
        else
            script({50});
        BattleHit::onDamage(r.target, r.source, 600, r.isFatal, 0, {}, {}, {}, 0.0f);
        EXPECT_EQ(UI_Battle::mComboCount, r.combo) << r.name;
        EXPECT_EQ(log.count(BattleLogKind::Call, "BattleSys::dropCrystal"), r.crystals) << r.name;
    }
}

TEST_F(HitResolve, AFighterBusyAttackingTakesTheHitWithoutItsLookAndTheTutorialEnemyStands) {
    place(0);
    TCharacter_BattleData& target = place(6, 20);
    BattleSys::mCharBattleInfo[6].mCharPhase = ECharPhase::EnemyAttack;
    script({50, kNoCrystal, kNoCrystal, kNoCrystal});
    // The hit passes a sound and an effect name, and neither reaches the log while the fighter
    // attacks; the 50 damage still takes its 20 HP to 0.
    BattleHit::onDamage(6, 0, 600, false, 42, "07_01_01_000", {}, {}, 0.0f);
    EXPECT_EQ(log.count(BattleLogKind::Effect), 0u);
    EXPECT_EQ(log.count(BattleLogKind::Sound), 0u);
    EXPECT_EQ(target.Hp_Now, 0);

    reset();
    place(0);
    TCharacter_BattleData& pupil = place(6, 20);
    GData::mIsNovice = true;
    UI_NoviceTeaching::mCurrentStep = 201006;
    // In this tutorial step 50 damage against 20 HP stops at 1, so the fighter is not marked to go
    // down. The single draw leaves no room for crystal draws. mIsNovice goes back to false right
    // after the hit, since the destructor resets just the step.
    script({50});
    BattleHit::onDamage(6, 0, 600, false, 0, {}, {}, {}, 0.0f);
    GData::mIsNovice = false;
    EXPECT_EQ(pupil.Hp_Now, 1);
    EXPECT_FALSE(BattleSys::mCharBattleInfo[6].mIsToDownPhase);
}

TEST_F(HitResolve, HealsByShareFixedAmountOrAttackWithCriticalsAndBonuses) {
    struct Row {
        const char* name;
        std::uint16_t effID;
        std::vector<std::uint16_t> par;
        std::uint8_t source;
        bool isFatal;
        std::vector<double> draws;
        std::string bounds;
        int color, heal;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"share of max HP and heal bonus", 375, {3000, 3000},      0,   false, {3000},    "3000-3001 ",        2, 33},
        {"fixed",                          71,  {40, 40},          0,   false, {40},      "40-41 ",            2, 44},
        {"fatal adds the rush bonus",      71,  {40, 40},          0,   true,  {40},      "40-41 ",            2, 64},
        {"attack-based",                   5,   {100, 100, 1000},  0,   false, {9999, 100}, "0-10000 100-101 ", 2, 220},
        {"attack-based critical",          5,   {100, 100, 1000},  1,   false, {0, 100},  "0-10000 100-101 ",  6, 320},
        {"an item has no attack",          5,   {100, 100, 1000},  207, false, {0, 100},  "0-10000 100-101 ",  2, 0},
        {"another effect heals nothing",   6,   {40, 40},          0,   false, {},        "",                  2, 0},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        place(0).atk = 200;
        TCharacter_BattleData& critter = place(1);
        critter.atk = 200;
        critter.critical = 10000;
        critter.criticalDamage = 5000;
        // 1000 means 10 % more healing, and bonuses are added together before they multiply. 30 %
        // of 100 HP gives 30 x 1.1 = 33. A fatal heal adds the healer's 0.5: 40 x (1 + 0.1 + 0.5)
        // = 64, not 66. The attack-based heal starts from 200, and a critical adds 5000 as 0.5,
        // which makes 320.
        place(2).healValUp = 1000;
        BattleSys::mCharBattleInfo[0].bfDamageUp = 0.5f;
        skill(610, r.effID, r.par);
        TItem item;
        // The same id and parameters also go in as an item, for the row with source 207. Its two
        // draws are still made, but the heal is 0, and the draw of 0 does not give it the critical
        // colour.
        item.itemID = 610;
        item.skillEffID = r.effID;
        std::size_t i = 0;
        for (std::uint16_t p : r.par) item.skillPar[i++] = p;
        GData::mItemDic.insert_or_assign(610, item);
        script(r.draws);
        const TDamageInfo d = BattleHit::healFunc(610, r.source, 2, r.isFatal, true);
        std::string bounds;
        // Joins the range of each draw in order. The upper end is one past the largest value, so
        // 40 to 40 shows as 40-41, and the critical roll comes before the amount.
        for (const auto& c : rnd.calls())
            bounds += std::to_string(int(c.args.at(0))) + "-" + std::to_string(int(c.args.at(1))) + " ";
        EXPECT_EQ(bounds, r.bounds) << r.name;
        EXPECT_EQ(d.hitColor, r.color) << r.name;
        EXPECT_EQ(d.heal, r.heal) << r.name;
        EXPECT_EQ(d.damage, 0) << r.name;
    }
}

TEST_F(HitResolve, AHealBringsTheFallenBackOnlyWhenItGivesHp) {
    skill(611, 71, {40, 40}, 1, 2);
    skill(612, 71, {0, 0});
    TCharacter_BattleData& healer = place(0);
    healer.healBonusState = {buff(1, 1, 1)};
    healer.hitBonusState = {buff(1, 1, 1)};
    TCharacter_BattleData& fallen = place(1, 0);
    // Lasts two heals and is gone after the second, so the heal of 0 below uses one up too.
    fallen.beHealBonusState = {buff(1, 1, 2)};
    BattleSys::mCharBattleInfo[1].mCharPhase = ECharPhase::DownEnd;

    script({0, kNoCrystal, kNoCrystal, kNoCrystal});
    BattleHit::onHeal(1, 0, 612, false, 0);
    EXPECT_EQ(fallen.Hp_Now, 0);
    EXPECT_EQ(BattleSys::mCharBattleInfo[1].mCharPhase, ECharPhase::DownEnd) << "a heal of 0 raises nobody";

    script({40, kNoCrystal, kNoCrystal, kNoCrystal});
    BattleHit::onHeal(1, 0, 611, false, 9);
    EXPECT_EQ(fallen.Hp_Now, 40);
    // Up again, with the revival's small hop.
    EXPECT_EQ(BattleSys::mCharBattleInfo[1].mCharPhase, ECharPhase::FlyWaitStart);
    EXPECT_EQ(lastPort("UIport_DamageNumber_Control"), (std::vector<double>{1, 2, 40, 0}));
    EXPECT_EQ(log.count(BattleLogKind::Sound), 1u);
    EXPECT_TRUE(healer.healBonusState.empty());
    EXPECT_EQ(healer.hitBonusState.size(), 1u) << "heals use up heal bonuses only";
    EXPECT_TRUE(fallen.beHealBonusState.empty());
    EXPECT_EQ(log.count(BattleLogKind::Call, "BattleSys::dropCrystal"), 2u);

    script({40, kNoCrystal, kNoCrystal, kNoCrystal});
    BattleHit::onHeal(1, 0, 611, false, 0);
    EXPECT_EQ(fallen.Hp_Now, 80) << "never above the maximum, and no second revival";
    script({40});
    // 80 + 40 would be 120, but HP stops at the maximum of 100.
    BattleHit::onHeal(1, 0, 611, true, 0);
    EXPECT_EQ(fallen.Hp_Now, 100);
    EXPECT_EQ(log.count(BattleLogKind::Call, "BattleSys::dropCrystal"), 3u) << "a fatal heal drops none";
}

TEST_F(HitResolve, SpecialEffectsLaunchSlamAndMovePointsOnlyWhereTheyMay) {
    struct Row {
        const char* name;
        std::uint16_t effID;
        std::uint16_t p0, p1;
        bool hidden;  // the source's hidden list holds 2 (1), 2 (2) and 75 (1): +2 to every launch
        bool onStage;
        std::uint8_t target;
        std::int32_t heavy;
        std::size_t reactions;  // launches and slams
        std::int32_t sp;        // the target's (or its bench record's) SP afterwards, from 50 of 100
        std::int64_t myPower;   // from 50
        std::int64_t enemyPower;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"launch stopped by heavy",   2,   3, 3,   false, true,  6, 3, 0, 50,  50, 50},
        {"hidden +2 beats heavy 3",   2,   2, 2,   true,  true,  6, 3, 1, 50,  50, 50},
        {"hidden +2 short of heavy",  2,   1, 1,   true,  true,  6, 3, 0, 50,  50, 50},
        {"116 ignores heavy",         116, 3, 3,   false, true,  6, 3, 1, 50,  50, 50},
        {"slam on the ground too",    75,  0, 0,   false, true,  6, 0, 1, 50,  50, 50},
        {"launch off the field",      2,   9, 9,   false, false, 6, 0, 0, 50,  50, 50},
        {"SP up at least 1",          73,  0, 0,   false, true,  6, 0, 0, 51,  50, 50},
        {"SP down to 0",              74,  90, 90, false, true,  0, 0, 0, 0,   50, 50},
        {"SP up to the maximum",      73,  90, 90, false, true,  0, 0, 0, 100, 50, 50},
        {"SP of a bench member",      73,  5, 5,   false, false, 7, 0, 0, 55,  50, 50},
        {"power up, my side",         80,  5, 5,   false, true,  0, 0, 0, 50,  55, 50},
        {"power down off the field",  81,  5, 5,   false, false, 6, 0, 0, 50,  45, 50},
        {"enemy power fixed in PvE",  81,  5, 5,   false, true,  6, 0, 0, 50,  50, 50},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        TCharacter_BattleData& source = place(0);
        // A launch must exceed heavy, not just equal it: 2 + 2 = 4 beats 3, while 1 + 2 = 3 does
        // not. The two entries for effect 2 are not summed; 1 + 3 = 4 would launch in the second
        // case as well.
        if (r.hidden) source.hideBuffState = {buff(2, 1), buff(2, 2), buff(75, 1)};
        if (r.onStage || r.target < 6) {
            TCharacter_BattleData& t = place(r.target);
            t.heavy = r.heavy;
            t.Skill_Now = 50;
        }
        // A target off the field from 6 up is a bench member, so 7 is slot 7 - 6 = 1. In the rows
        // with target 6 off the field, this record just has to keep its 50.
        BattleSys::SupTeam[1].Index = 1;
        BattleSys::SupTeam[1].Skill_Now = 50;
        BattleSys::mNowActPower = 50;
        BattleSys::mEnemyNowAct = 50;
        skill(620, r.effID, {r.p0, r.p1});
        // Placing fighters may log entries of its own, and reactions() counts the whole log.
        log.clear();
        BattleHit::onOther(620, 0, r.target, r.onStage, 0);
        const TCharacter_BattleData* t =
            r.onStage || r.target < 6 ? BattleSys::charData(r.target) : &BattleSys::SupTeam[1];
        // A slam is counted through the same name and phase as a launch. Phase 36 is left out, as
        // it would count one launch twice.
        EXPECT_EQ(reactions("Fly", r.target, {35}), r.reactions) << r.name;
        EXPECT_EQ(t->Skill_Now, r.sp) << r.name;
        EXPECT_EQ(BattleSys::mNowActPower, r.myPower) << r.name;
        EXPECT_EQ(BattleSys::mEnemyNowAct, r.enemyPower) << r.name;
    }

    // Outside the PvE modes the enemy's power moves; a transform needs an enemy and a character or AI.
    reset();
    log.clear();
    BattleSys::mBattleMode = 1;
    place(0);
    place(6);
    BattleSys::mEnemyNowAct = 50;
    skill(621, 81, {5, 5});
    BattleHit::onOther(621, 0, 6, true, 0);
    EXPECT_EQ(BattleSys::mEnemyNowAct, 45u);
    // 622 carries neither a character nor an AI, and 623 is aimed at my own side first, so neither
    // transforms anyone. The log is not cleared in between, so the final 1 is the total over all
    // three calls.
    skill(622, 300, {0, 0});
    skill(623, 300, {700, 3});
    const auto transforms = [&] {
        std::size_t n = 0;
        for (const BattleLogEntry& e : log.ofKind(BattleLogKind::CharPhase))
            n += e.numbers.at(1) == double(int(ECharPhase::SkillToChar)) ? 1 : 0;
        return n;
    };
    BattleHit::onOther(622, 0, 6, true, 0);
    BattleHit::onOther(623, 0, 0, true, 0);
    EXPECT_EQ(transforms(), 0u);
    BattleHit::onOther(623, 0, 6, true, 0);
    EXPECT_EQ(transforms(), 1u);

    // A sound plays whatever the effect; 65 does nothing else.
    skill(624, 65, {1, 1});
    BattleHit::onOther(624, 0, 6, true, 31);
    // The log was last cleared before the mode was set to 1, so a count of one also shows that the
    // earlier calls, which passed 0 as their sound, played none.
    EXPECT_EQ(log.count(BattleLogKind::Sound), 1u);
}

}  // namespace BattleHitResolveTest
