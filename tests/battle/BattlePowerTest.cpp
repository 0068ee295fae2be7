/*
 * Places fighters in a battle fixture and checks how BattleSys works out and clamps action power,
 * skill points and HP, and what a change sets off: loss totals, messages to the screen, revival
 * and the tutorial's guards. The battle and table data live in statics, so the larger tables reset
 * the fixture before each row. A row then places its fighters, makes one call and compares the
 * statics and the log with its numbers. Placing has to come before the call, since the setters
 * work on the records and models that place() puts there.
 */
#include "app/BattleLog.h"
#include "battle/AI.h"
#include "battle/BattleMemory.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/ConnectBattle.h"
#include "data/GData.h"
#include "data/TRoleData.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleFixture.h"
#include "ui/battle/UI_Battle.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BattlePowerTest {

// Hides the base reset() with one that also refills the tables, so a loop over rows starts with
// the same level rows as the constructor gives. A loop that called BattleFixture::reset() by its
// full name would skip the refill.
struct BattlePower : battlerig::BattleFixture {
    BattlePower() { tables(); }
    static void reset() {
        BattleFixture::reset();
        tables();
    }
    // Assigning over existing keys lets this run after each reset, whether or not the old rows are
    // still there.
    static void tables() {
        // Levels 1 to 3 give 100, 120 and 140.
        for (std::uint16_t lv = 1; lv <= 3; ++lv) {
            TPlayerLvData row;
            row.lv = lv;
            row.bp = static_cast<std::uint16_t>(80 + 20 * lv);
            GData::mPlayerLvDic.insert_or_assign(lv, row);
        }
        // Card 9 is the link to NPC 900: rows with effects 350 and 355 name 900 as their third
        // value, and placing card 9 on a stand is what brings that NPC into the battle.
        TBattleCharData npc;
        npc.charID = 9;
        npc.npcID = 900;
        GData::mBattleCharDic.insert_or_assign(std::uint16_t{9}, npc);
    }
};

// The level is held to the ends of the table, so 9 reads the row of level 3 and 0 the row of level
// 1. Effects 18 and 350 then add to that power and 44 and 355 take from it: at level 1, a visible
// 18 of 30 and 44 of 10 give 100 + 30 - 10 = 120. A 44 of 500 stops at 1, not at 0.
TEST_F(BattlePower, MaxActPowerTakesTheLevelRowThenTheLivingFightersBuffs) {
    struct Row {
        const char* name;
        bool isEnemy;
        std::uint16_t level;
        std::uint8_t stand;  // carries the buffs
        // In the hidden list the third value narrows the effect. For 18 and 44 it is a mask of
        // team slots: 5 has bits 0 and 2, so slot 1 gets nothing, while 0 lets any slot through.
        // Stand 13 has team slot 1, so mask 2 fits it and 100 - 30 = 70. For 350 and 355 the value
        // is an NPC id, and 0 drops the condition.
        std::vector<TBuffInfo> buffs, hidden;
        // The NPC has to stand on the carrier's own side: with the carrier on 0, stand 3 gives 125
        // and stand 7 leaves 100.
        std::uint8_t npcStand;  // where NPC 900 stands (255: nowhere)
        bool buffedDead;
        std::uint32_t expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"level row",                    false, 2,  0,  {},                     {},                         255, false, 120},
        {"level past the table",         false, 9,  0,  {},                     {},                         255, false, 140},
        {"level 0 takes the first row",  false, 0,  0,  {},                     {},                         255, false, 100},
        {"enemy level",                  true,  3,  6,  {},                     {},                         255, false, 140},
        {"visible 18 and 44",            false, 1,  0,  {{18, 30}, {44, 10}},   {},                         255, false, 120},
        {"44 never below 1",             false, 1,  0,  {{44, 500}},            {},                         255, false, 1},
        {"a dead fighter's buff",        false, 1,  0,  {{18, 30}},             {},                         255, true,  100},
        {"hidden 18 bits 0,2 on slot 0", false, 1,  0,  {},                     {{18, 30, 5}},              255, false, 130},
        {"hidden 18 bits 0,2 on slot 2", false, 1,  2,  {},                     {{18, 30, 5}},              255, false, 130},
        {"hidden 18 bits 0,2 on slot 1", false, 1,  1,  {},                     {{18, 30, 5}},              255, false, 100},
        {"hidden 18 for every slot",     false, 1,  1,  {},                     {{18, 30, 0}},              255, false, 130},
        {"hidden 44 by slot, enemy",     true,  1,  13, {},                     {{44, 30, 2}},              255, false, 70},
        {"hidden 350, npc beside",       false, 1,  0,  {},                     {{350, 25, 900}},           3,   false, 125},
        {"hidden 350, npc opposite",     false, 1,  0,  {},                     {{350, 25, 900}},           7,   false, 100},
        {"hidden 350, npc nowhere",      false, 1,  0,  {},                     {{350, 25, 900}},           255, false, 100},
        {"hidden 355, npc beside",       true,  1,  8,  {},                     {{355, 25, 900}},           9,   false, 75},
        {"hidden 355 for any npc",       false, 1,  0,  {},                     {{355, 25, 0}},             255, false, 75},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        // The other side is held at level 1, so a query that read the wrong side's level would
        // give 100 in the rows of level 2, 3 and 9.
        GData::mRoleData.roleLV = r.isEnemy ? 1 : r.level;
        BattleSys::mEnemyPlayerLv = r.isEnemy ? r.level : 1;
        TCharacter_BattleData& rec = place(r.stand, r.buffedDead ? 0 : 100);
        rec.BuffState = r.buffs;
        rec.hideBuffState = r.hidden;
        if (r.npcStand != 255) place(r.npcStand, 100, 9);
        EXPECT_EQ(BattleSys::getMaxActPower(r.isEnemy), r.expected) << r.name;
    }
}

// The value is clamped first and the round's gain is added to the result, which is capped again:
// 40 shows 50 as next, 95 + 10 stops at 100, and 103 is stored as 100 with nothing left to gain.
TEST_F(BattlePower, PowerSettersClampAndTheBarsNextNeverPassesTheMaximum) {
    place(0);  // one member: a round start gives back 10 of 100
    struct Row {
        std::int64_t set;
        std::uint32_t now, next;
    };
    for (const Row& r : {Row{-5, 0, 10}, Row{40, 40, 50}, Row{95, 95, 100}, Row{103, 100, 100}}) {
        BattleSys::SetActBar(r.set);
        EXPECT_EQ(BattleSys::mNowActPower, r.now) << r.set;
        // The bar's message carries the current power, the power after the next round start and
        // the maximum, in that order.
        EXPECT_EQ(lastPort("UIport_SetFirePower"), (std::vector<double>{double(r.now), double(r.next), 100.0}))
            << r.set;
        // The enemy's power obeys the same bounds as mine, 0 and 100, though it is kept in its own
        // static.
        BattleSys::SetEnemyAct(r.set);
        EXPECT_EQ(BattleSys::mEnemyNowAct, r.now) << r.set;
    }
    // Every member's fatal-ready display follows each change, the empty stands' off.
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_CharacterBoxMaxSkill"), 4u * 6u);
}

// An index is not a record slot: enemy index 13 writes EnemyTeam[1] and bench index 7 writes
// SupTeam[1]. The upper bound is that record's own Skill_Max, so setting 150 gives 100, 80 and
// 100.
TEST_F(BattlePower, SkillPointSettersClampIntoTheirOwnRecords) {
    place(0);
    place(13).Skill_Max = 80;  // a multi-cell body: its record is team slot 1
    // The bench member is not put on a stand here, so its maxima are written into the record by
    // hand; without them the bench setters would have no known bound to clamp to.
    BattleSys::SupTeam[1].Skill_Max = 100;
    BattleSys::SupTeam[1].Hp_Max = 300;
    struct Row {
        std::int32_t set, member, enemy, bench;
    };
    for (const Row& r : {Row{-3, 0, 0, 0}, Row{60, 60, 60, 60}, Row{150, 100, 80, 100}}) {
        BattleSys::SetMyTeamSkill(0, r.set);
        BattleSys::SetEnemySkill(13, r.set);
        BattleSys::SetSupSkill(7, r.set);
        EXPECT_EQ(BattleSys::BattleTeam[0].Skill_Now, r.member) << r.set;
        EXPECT_EQ(BattleSys::EnemyTeam[1].Skill_Now, r.enemy) << r.set;
        EXPECT_EQ(BattleSys::SupTeam[1].Skill_Now, r.bench) << r.set;
    }
    // One box update for each of the three member calls; the enemy and bench setters add none.
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_UpdateBoxData_One"), 3u);
    // Lowered to 10 first, so that the fill to the maximum is a change that the next check can
    // see.
    BattleSys::SetMyTeamSkill(0, 10);
    BattleSys::SetMyTeamSkillMax(0);
    EXPECT_EQ(BattleSys::BattleTeam[0].Skill_Now, 100);
    EXPECT_EQ(lastPort("UIport_CharacterBoxMaxSkill"), (std::vector<double>{0.0, 0.0}));

    // Bench HP is held between 0 and the record's maximum: 500 stops at 300 and -1 at 0.
    BattleSys::SetSupHPBar(7, 500);
    EXPECT_EQ(BattleSys::SupTeam[1].Hp_Now, 300);
    BattleSys::SetSupHPBar(7, -1);
    EXPECT_EQ(BattleSys::SupTeam[1].Hp_Now, 0);
    // Indices outside the bench change nothing.
    BattleSys::SetSupSkill(3, 50);
    // A bench slot is the index minus 6, so 10 would be slot 4, past the last one. The 3 in the
    // call before belongs to a team stand, whose skill points have to stay 0 as well.
    BattleSys::SetSupSkill(10, 50);
    BattleSys::SetSupHPBar(10, 50);
    EXPECT_EQ(BattleSys::BattleTeam[3].Skill_Now, 0);
    EXPECT_EQ(BattleSys::SupTeam[1].Skill_Now, 100);
}

// A drop is counted against the HP actually stored, so from 60 to -9 is a loss of 60, not 69.
// Members add to the team's total only. For enemies a heal leaves the loss total alone but comes
// off the true total: 60 to 90 gives 0 and -30. The hit value for co-op has the opposite sign of
// the true loss.
TEST_F(BattlePower, HpSettersCountLossesAndKeepTheLastWavesBossOfKindEight) {
    struct Row {
        const char* name;
        std::uint8_t idx;
        std::int32_t hp;
        std::uint8_t winKind;
        // With 1 the battle is already on its last wave, with 2 it is not. The boss is held at 1
        // HP only if the win kind is 8, the wave is the last and IsBoss is set; it then loses 59
        // of its 60. Each of the three rows after it breaks one of these conditions and gets 0 HP
        // and a loss of 60.
        std::uint32_t maxWave;
        bool boss;
        std::int32_t now, loss, trueLoss, coop;
    };
    // Every fighter starts at 60 of 100.
    // clang-format off
    const std::vector<Row> rows{
        {"member hurt",                0,  20,  0, 1, false, 20,  40, 0,   0},
        {"member healed past max",     0,  150, 0, 1, false, 100, 0,  0,   0},
        {"member below zero",          0,  -9,  0, 1, false, 0,   60, 0,   0},
        {"enemy hurt",                 7,  10,  0, 1, false, 10,  50, 50,  -50},
        {"enemy healed",               7,  90,  0, 1, false, 90,  0,  -30, 30},
        {"multi-cell body hurt",       21, 0,   0, 1, false, 0,   60, 60,  -60},
        {"kind 8 boss, last wave",     7,  -40, 8, 1, true,  1,   59, 59,  -59},
        {"kind 8 boss, earlier wave",  7,  -40, 8, 2, true,  0,   60, 60,  -60},
        {"kind 8, not the boss",       7,  -40, 8, 1, false, 0,   60, 60,  -60},
        {"kind 7 boss, last wave",     7,  -40, 7, 1, true,  0,   60, 60,  -60},
    };
    // clang-format on
    for (const Row& r : rows) {
        reset();
        BattleSys::mWinKind = r.winKind;
        BattleSys::mMaxWave = r.maxWave;
        TCharacter_BattleData& rec = place(r.idx, 60);
        rec.IsBoss = r.boss;
        // Indices below MAX_PEOPLE_NUM are my stands; the others, bodies over several cells
        // included, go through the enemy setter.
        const bool mine = r.idx < BattleConst::MAX_PEOPLE_NUM;
        if (mine)
            BattleSys::SetMyTeamHPBar(r.idx, r.hp);
        else
            BattleSys::SetEnemyHPBar(r.idx, r.hp);
        EXPECT_EQ(rec.Hp_Now, r.now) << r.name;
        EXPECT_EQ(mine ? BattleSys::mTeamLossTotalHP : BattleSys::mEnemyLossTotalHP, r.loss) << r.name;
        EXPECT_EQ(BattleSys::mEnemyLossTotalTrueHP, r.trueLoss) << r.name;
        // Hit values are kept by fighter index, not by team slot: body 21 is found at 21, although
        // its record lies among the enemy team's.
        EXPECT_EQ(ConnectBattle::mHitInfo[r.idx].hpChangeValue, r.coop) << r.name;
        // The message goes out for members too, in spite of its name, and carries the index the
        // setter was given.
        EXPECT_EQ(lastPort("UIport_EnemyHpBarControl_One"), (std::vector<double>{double(r.idx)})) << r.name;
    }
    // The maximum HP with its buffs bounds a heal, not the record's.
    reset();
    // Effect 159 lifts the bound from the record's 100 to 150, so a heal to 1000 stops there.
    place(1, 60).BuffState = {{159, 50}};
    BattleSys::SetMyTeamHPBar(1, 1000);
    EXPECT_EQ(BattleSys::BattleTeam[1].Hp_Now, 150);
}

// Dead is not the opposite of existing. Stand 0 exists, stand 7 with 0 HP is dead, and the others
// are neither: a record without a model, a model without a record, and indices that name no
// fighter.
TEST_F(BattlePower, ExistenceNeedsAFighterRecordAndAModel) {
    place(0);
    place(7, 0);
    static constexpr std::uint8_t kOrder[] = {1, 1, 1};
    ASSERT_NE(UI_Battle::DeployModel(101, 1, 0, kOrder, false), nullptr);  // a co-op leader: no fighter record
    BattleSys::BattleTeam[2] = {};
    BattleSys::BattleTeam[2].Index = 2;
    BattleSys::BattleTeam[2].Hp_Now = 50;  // a record without a model
    struct Row {
        std::uint8_t idx;
        bool exists, dead;
    };
    for (const Row& r : {Row{0, true, false}, Row{7, false, true}, Row{2, false, false}, Row{101, false, false},
                         Row{24, false, false}, Row{255, false, false}}) {
        EXPECT_EQ(BattleSys::isCharExist(r.idx), r.exists) << int(r.idx);
        EXPECT_EQ(BattleSys::isCharDead(r.idx), r.dead) << int(r.idx);
    }
    // The list gives the six indices of a side whether or not anyone stands there; only 0 and 7
    // were placed with place().
    EXPECT_EQ(BattleSys::getMemberList(false), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(BattleSys::getMemberList(true), (std::vector<std::uint8_t>{6, 7, 8, 9, 10, 11}));
}

// The measure is the record's plain maximum, unlike the buffed bound of a heal: body 19 at 100 of
// 100 counts as full although effect 159 would let it rise to 150. A side with nobody on it is
// full, and 255 as the second argument excepts nobody.
TEST_F(BattlePower, FullHpComparesWithTheRecordsMaximumAndSkipsTheExcepted) {
    EXPECT_TRUE(BattleSys::IsAllMemberHpFull(true, 255));
    place(19, 100).BuffState = {{159, 50}};  // a multi-cell body, full by its record
    EXPECT_TRUE(BattleSys::IsAllMemberHpFull(true, 255));
    // One hurt fighter makes the whole side not full, and excepting its index makes the side full
    // again.
    place(8, 40);
    EXPECT_FALSE(BattleSys::IsAllMemberHpFull(true, 255));
    EXPECT_TRUE(BattleSys::IsAllMemberHpFull(true, 8));
    place(4, 0);  // fallen: not counted
    EXPECT_TRUE(BattleSys::IsAllMemberHpFull(false, 255));
}

// Runs once for a member and once for an enemy. Both get their collider back, lose their flags and
// go idle; the lock, the box state, the chain count and the switched-on AI are for the member
// alone.
TEST_F(BattlePower, ARevivedFighterStartsAfreshAndComesBackIntoPlay) {
    for (std::uint8_t idx : {std::uint8_t{3}, std::uint8_t{9}}) {
        reset();
        // The enemy pass expects two messages never to have been sent, so the ones from the
        // member's pass have to be gone.
        log.clear();
        // Card 1's first step costs 1; my side can pay it in its acting phase, with auto play on.
        TBattleCharData card;
        card.charID = 1;
        card.skillConsumeAy[0] = {100, 1, 2};
        GData::mBattleCharDic.insert_or_assign(std::uint16_t{1}, card);
        BattleSys::mNowActPower = 10;
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        BattleSys::mAIKind = 1;
        place(idx, 0).AtkOrder = {1, 0, 0};
        ModelAnimController* m = BattleSys::model(idx);
        // The state is spoiled on purpose, with the collider off, both flags on and an old lock on
        // 7, so that the checks after the revival can fail.
        m->boxColliderSwitch(false);
        TCharBattleInfo& info = *BattleSys::charInfo(idx);
        info.hasAttack = true;
        info.isDefend = true;
        info.enemyTargetIdx = 7;
        // setCharReborn takes no HP, so the record is raised to 30 before the call.
        BattleSys::charData(idx)->Hp_Now = 30;
        BattleSys::setCharReborn(idx);
        EXPECT_TRUE(m->BoxColliderOn()) << int(idx);
        EXPECT_FALSE(info.hasAttack) << int(idx);
        EXPECT_FALSE(info.isDefend) << int(idx);
        const bool mine = idx < BattleConst::MAX_PEOPLE_NUM;
        // The old lock is gone; a member's mask locks afresh, without the range test, on the first enemy stand
        // whose record does not hide (whether anyone stands there or not).
        EXPECT_EQ(info.enemyTargetIdx, mine ? 6 : 0) << int(idx);
        // An empty vector stands for a message that was never sent, which is the expectation for
        // the enemy.
        EXPECT_EQ(lastPort("UIport_CharacterBoxStateSet"),
                  mine ? (std::vector<double>{3.0, 0.0}) : std::vector<double>{})
            << int(idx);
        // The chain restarts at step 1 with the step's cost (at least 1).
        EXPECT_EQ(lastPort("UIport_SetMemberComboCount"),
                  mine ? (std::vector<double>{3.0, 1.0, 1.0, 0.0}) : std::vector<double>{})
            << int(idx);
        EXPECT_EQ(log.count(BattleLogKind::Call, "BattleSys::setCharIdle"), 1u) << int(idx);
        // A revived member follows the auto-play switch; an enemy's AI is only restarted.
        EXPECT_EQ(BattleSys::modelAI(idx)->isAiOn, mine) << int(idx);
    }
}

// A guarded fighter struck down to -5 ends at 1 HP, an unguarded one at 0. The guard depends on
// the mode, the teaching record, the step and the index together: step 221010 holds member 2 but
// not member 1, and step 201005 holds enemy 6 but not enemy 8.
TEST_F(BattlePower, TheTutorialKeepsItsGuardedFightersStanding) {
    struct Row {
        const char* name;
        std::uint8_t idx;
        bool novice, firstTime;
        std::uint16_t data;
        std::int32_t step;
        std::int32_t now;
    };
    // clang-format off
    const Row rows[] = {
        {"not in the tutorial",                  2, false, false, 201, 1,      0},
        {"the first battle guards every member", 2, true,  false, 201, 1,      1},
        {"221010 guards all but member 1",       2, true,  false, 221, 221010, 1},
        {"221010 lets member 1 fall",            1, true,  false, 221, 221010, 0},
        {"another record and step",              2, true,  false, 205, 500,    0},
        {"the falling enemy at 201005",          6, true,  false, 201, 201005, 1},
        {"the same enemy at 201007",             6, true,  false, 201, 201007, 1},
        {"no enemy at 201006",                   6, true,  false, 201, 201006, 0},
        {"only model 6 at 201005",               8, true,  false, 201, 201005, 0},
        {"enemies are not locked at 221010",     6, true,  false, 221, 221010, 0},
        {"first-time teaching guards my member", 2, false, true,  214, 1402,   1},
        {"another first-time teaching",          2, false, true,  211, 1101,   0},
        {"first-time teaching, an enemy",        8, false, true,  214, 1402,   0},
    };
    // clang-format on
    for (const Row& r : rows) {
        // The loss totals add up over calls, so without a reset the second row would find 120 and
        // not 60.
        reset();
        GData::mIsNovice = r.novice;
        GData::mIsInFirstTime = r.firstTime;
        UI_NoviceTeaching::mCurrentData.id = r.data;
        UI_NoviceTeaching::mCurrentStep = r.step;
        TCharacter_BattleData& rec = place(r.idx, 60);
        if (r.idx < BattleConst::MAX_PEOPLE_NUM)
            BattleSys::SetMyTeamHPBar(r.idx, -5);
        else
            BattleSys::SetEnemyHPBar(r.idx, -5);
        // Unlike the boss of win kind 8, which is charged 59, a guarded fighter ends at 1 but is
        // charged the full 60.
        EXPECT_EQ(rec.Hp_Now, r.now) << r.name;
        // The whole loss is counted before the fighter is put back on its feet.
        EXPECT_EQ(r.idx < BattleConst::MAX_PEOPLE_NUM ? BattleSys::mTeamLossTotalHP : BattleSys::mEnemyLossTotalHP, 60)
            << r.name;
    }
    // The last row leaves a teaching record, a step and the first-time flag in statics, which
    // would otherwise guard fighters in the tests that follow.
    UI_NoviceTeaching::ResetState();
    GData::mIsNovice = false;
    GData::mIsInFirstTime = false;
}

// The panel is refreshed with the index of whichever enemy changed; fighter 9 is not marked as a
// boss here.
TEST_F(BattlePower, AnEnemysHpChangeRefreshesTheBossPanel) {
    place(9, 60);
    BattleSys::SetEnemyHPBar(9, 30);
    EXPECT_EQ(lastPort("Info_BossState_BaseData"), (std::vector<double>{9}));
    BattleSys::SetMyTeamHPBar(0, 30);
    // Still 1 after the call on my side, so only the enemy setter sends this message.
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "Info_BossState_BaseData"), 1u);
}

}  // namespace BattlePowerTest
