/*
 * Checks the shared battle state of BattleSys and BattlePhaseCtrl with tables of rows: mode tests,
 * combatant indices, HP, SP and cost rules, the readers of saved waves and opposing teams, the
 * reset at battle start, and the phase groups. A test writes the static state directly, calls a
 * query or reader and compares the answer with its row. The readers get bytes built by a
 * wire::Writer and wrapped by packetOf, so the write order in monster, equip and fighter has to
 * match the read order of setBattleWave and setPvpInfo. Because the state is static, rows
 * overwrite or clear what the row before left.
 */
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/TSkill.h"
#include "packet/PacketData.h"
#include "stage/GStageMgr.h"
#include "support/battle/BattleFixture.h"
#include "support/net/WireCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

namespace BattleStateTest {

constexpr std::uint8_t kNull = BattleConst::STAND_IDX_NULL;

PacketData packetOf(const wire::Writer& w) {
    PacketData pd;
    pd.PushBytes(w.bytes());
    return pd;
}

using BattleStateFixture = battlerig::BattleFixture;

// One row per mode: the eleven mode tests in the order of the header.
struct ModeRow {
    int mode;
    std::string expected;  // pve save friend explore change item time timeReal needRand pveAi mainStage
};

// Packs the eleven answers into one string, so a failing row shows by position which test differs.
// The calls have to stay in the order listed at ModeRow::expected: in 11001110010, the row of mode
// 10, the seventh character is isBattleTime.
std::string modeBits() {
    std::string s;
    for (bool b :
         {BattleSys::isPveMode(), BattleSys::isSaveMode(), BattleSys::isFriendBattle(), BattleSys::isExploreBuff(),
          BattleSys::isBattleChange(), BattleSys::isBattleItemUse(), BattleSys::isBattleTime(),
          BattleSys::isBattleTimeReal(), BattleSys::isNeedRandAct(), BattleSys::isPveAiAct(), BattleSys::isMainStage()})
        s += b ? '1' : '0';
    return s;
}

using BattleModes = BattleStateFixture;

TEST_F(BattleModes, EachModeAnswersItsTestsOnAStoryStage) {
    // 1001 lies in the story range, so the last character depends on the mode alone: it is 1 for
    // mode 0 and 0 for the other rows.
    GStageMgr::StageID = 1001;
    // clang-format off
    const std::vector<ModeRow> rows{
        {0,  "11111100011"},
        {1,  "01000000000"},
        {2,  "00000000000"},
        {3,  "00111100000"},
        {4,  "00000000000"},
        {5,  "10001101000"},
        {6,  "10001101110"},
        {7,  "10101100010"},
        {8,  "10101100010"},
        {9,  "11001100010"},
        {10, "11001110010"},
        {11, "00000000000"},
        {-1, "00000000000"},
    };
    // clang-format on
    for (const ModeRow& r : rows) {
        BattleSys::mBattleMode = r.mode;
        EXPECT_EQ(modeBits(), r.expected) << "mode " << r.mode;
    }
}

TEST_F(BattleModes, CoopRollsEnemyActionsOnlyWhileThisClientIsTheRoller) {
    // The flag matters for mode 5 alone: with it the ninth and tenth characters, isNeedRandAct and
    // isPveAiAct, turn from 0 to 1. Mode 6 answers 1 to both without the flag as well, and mode 1
    // keeps 0 with it.
    BattleSys::mIsNeedRandAct = true;
    // clang-format off
    const std::vector<ModeRow> rows{
        {5, "10001101110"},
        {6, "10001101110"},
        {1, "01000000000"},
    };
    // clang-format on
    for (const ModeRow& r : rows) {
        BattleSys::mBattleMode = r.mode;
        EXPECT_EQ(modeBits(), r.expected) << "mode " << r.mode;
    }
}

TEST_F(BattleModes, OnlyAStoryStageIsTheMainStage) {
    // The two pairs on either side of each border fix the story range at 1 to 9999. No mode is set
    // here, so the test relies on the fixture starting in a mode that can be the main stage, which
    // in the table above is mode 0.
    for (const auto& [stage, main] :
         std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {9999, true}, {10000, false}}) {
        GStageMgr::StageID = stage;
        EXPECT_EQ(BattleSys::isMainStage(), main) << stage;
    }
}

using CombatantIndex = BattleStateFixture;

// Tries all 256 values of the byte, in which bit n stands for cell n of the enemy side. A value
// either forms a body that has a model index from 6 to 23 or converts to kNull.
TEST_F(CombatantIndex, EveryByteConvertsToAnEnemyBodyOrToNone) {
    int bodies = 0;
    for (int mask = 0; mask < 256; ++mask) {
        const std::uint8_t idx = BattleSys::enemyByteToModIdx(static_cast<std::uint8_t>(mask));
        if (idx == kNull) continue;
        ++bodies;
        ASSERT_GE(idx, 6) << mask;
        ASSERT_LT(idx, 24) << mask;
        // A body's team slot is its lowest cell.
        EXPECT_EQ(BattleSys::modelToTeamIdx(idx), std::countr_zero(static_cast<unsigned>(mask))) << mask;
    }
    // 18 is the size of the index range 6 to 23. The count catches a shape that is lost or added,
    // which the range checks inside the loop would let through.
    EXPECT_EQ(bodies, 18);
    EXPECT_EQ(BattleSys::enemyByteToModIdx(63), 23);
    EXPECT_EQ(BattleSys::enemyByteToModIdx(27), 21);
    for (int mask : {0, 5, 64, 255}) EXPECT_EQ(BattleSys::enemyByteToModIdx(static_cast<std::uint8_t>(mask)), kNull);
}

TEST_F(CombatantIndex, IndicesFrom24UpNameNoFighterAnywhere) {
    struct Row {
        // The three numberings of a fighter. Model indices 0 to 5 are my stands, 6 to 11 the
        // single enemy cells and 12 to 23 the larger bodies. The team index counts 0 to 5 within
        // one side, and the info index adds 6 to it for enemies: body 14 has team index 2 and info
        // index 8.
        int mod, team, info;
    };
    // clang-format off
    const std::vector<Row> rows{
        {0, 0, 0}, {5, 5, 5}, {6, 0, 6}, {11, 5, 11}, {12, 0, 6}, {14, 2, 8}, {17, 3, 9},
        {20, 3, 9}, {21, 0, 6}, {22, 1, 7}, {23, 0, 6},
        {24, kNull, kNull}, {100, kNull, kNull}, {101, kNull, kNull}, {143, kNull, kNull},
        {207, kNull, kNull}, {255, kNull, kNull},
    };
    // clang-format on
    for (const Row& r : rows) {
        const auto idx = static_cast<std::uint8_t>(r.mod);
        EXPECT_EQ(BattleSys::modelToTeamIdx(idx), r.team) << r.mod;
        EXPECT_EQ(BattleSys::modelToInfoIdx(idx), r.info) << r.mod;
        const bool fighter = r.mod < 24;
        EXPECT_EQ(BattleSys::charData(idx) != nullptr, fighter) << r.mod;
        EXPECT_EQ(BattleSys::charInfo(idx) != nullptr, fighter) << r.mod;
        // The lookup alone inserts an entry. With a model entry present for every tested index,
        // isCharExist can only refuse 24 and above because of the index itself.
        BattleSys::mMecaCtrlDic[idx];
        // charData returns null from 24 up, hence the test. A reset record has Index -1, so an
        // index has to be set before the fighter counts as existing.
        if (TCharacter_BattleData* rec = BattleSys::charData(idx)) rec->Index = 0;
        EXPECT_EQ(BattleSys::isCharExist(idx), fighter) << r.mod;
        // The maximum stays at least 1 even for an index without a record, so a share of HP
        // computed from it does not divide by zero.
        EXPECT_EQ(BattleSys::getCharMaxHp(idx) >= 1, true);
        EXPECT_FALSE(BattleSys::isFirstHit(idx, 255));
    }
    // Body 21 shares its record and info entry with the single cell 6, because both have cell 0 as
    // their lowest. A write through either index is seen through the other.
    EXPECT_EQ(BattleSys::charData(21), &BattleSys::EnemyTeam[0]);
    EXPECT_EQ(BattleSys::charInfo(21), &BattleSys::mCharBattleInfo[6]);
}

TEST_F(CombatantIndex, FirstHitFlagsAreKeptByInfoIndex) {
    // The outer index is the attacker's info entry, the inner one the target's info index, here 6.
    BattleSys::mCharBattleInfo[2].isFirstHit[6] = true;
    // 6, 12, 15, 19, 21 and 23 all have cell 0 as their lowest: one info entry.
    for (std::uint8_t target : {6, 12, 15, 19, 21, 23}) EXPECT_TRUE(BattleSys::isFirstHit(2, target)) << +target;
    for (std::uint8_t target : {0, 7, 24, 143}) EXPECT_FALSE(BattleSys::isFirstHit(2, target)) << +target;
    // An attacker index without an info entry answers false, just as a target without one does.
    EXPECT_FALSE(BattleSys::isFirstHit(24, 6));
}

using CombatantRules = BattleStateFixture;

// The rows show how each effect moves a stored maximum of 100. Effect 3 with 500 adds 50 and
// effect 29 with 500 takes 50 away, while 159 and 209 add and subtract their value as it stands:
// 100 + 50 - 20 gives 130. Effect 209 with 500 would end at -400 and is raised to 1. Effect 7
// leaves the maximum alone.
TEST_F(CombatantRules, MaximumHpFoldsTheHpBuffsAndNeverFallsBelowOne) {
    TBattleCharData row;
    row.charID = 77;
    row.hp.baseNum = 1000;
    row.hp.maxNum = 1000;
    GData::mBattleCharDic.insert_or_assign(std::uint16_t{77}, row);
    struct Row {
        std::vector<std::pair<std::uint16_t, std::uint16_t>> buffs;
        std::int32_t expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {{},                       100},
        {{{3, 500}},               150},
        {{{29, 500}},              50},
        {{{159, 30}},              130},
        {{{209, 500}},             1},
        {{{3, 500}, {209, 20}},    130},
        {{{7, 9000}},              100},
    };
    // clang-format on
    for (std::uint8_t idx : {1, 21}) {
        for (const Row& r : rows) {
            TCharacter_BattleData& rec = *BattleSys::charData(idx);
            // Starts from an empty record, or the buffs of the row before would add up with those
            // of this one. The card has to be set again afterwards.
            rec = {};
            rec.CardId = 77;
            rec.Hp_Max = 100;
            for (const auto& [id, v] : r.buffs) rec.BuffState.push_back({id, v, 0, 1, 0});
            EXPECT_EQ(BattleSys::getCharMaxHp(idx), r.expected) << +idx << " " << r.buffs.size();
            const std::uint16_t ids[] = {209, 29};
            // isSkillEffNow asks whether the fighter holds one of the listed effects. The
            // expectation looks at the last buff only, which is enough because a row containing
            // 209 or 29 has it in last place.
            EXPECT_EQ(BattleSys::isSkillEffNow(idx, ids),
                      !r.buffs.empty() && (r.buffs.back().first == 209 || r.buffs.back().first == 29));
        }
    }
}

TEST_F(CombatantRules, AnAttackGainsLessSpWhenOneOfItsPartsDealsDamage) {
    auto skill = [](std::int32_t id, std::uint16_t eff, std::vector<std::uint16_t> pars = {}) {
        TSkill s;
        s.skillID = static_cast<std::uint16_t>(id);
        s.skillEffID = eff;
        // The copy has no bounds check, so a row must not name more parts than skillPar has room
        // for.
        std::copy(pars.begin(), pars.end(), s.skillPar.begin());
        GData::mSkillDic.insert_or_assign(static_cast<std::uint16_t>(id), s);
    };
    // Effect 254 marks a skill composed of the skills named in its parameters. Skill 10 gains 4
    // and skill 11 gains 5 on their own; the composed skill 12 gains 4 and 14 gains 5. Skill 99
    // has no table row here and gains 5.
    skill(10, 1);
    skill(11, 2);
    skill(12, 254, {11, 13, 0, 10});
    skill(13, 31);
    skill(14, 254, {11, 0, 13});
    struct Row {
        std::uint16_t skill, sp;
    };
    for (const Row& r : std::vector<Row>{{10, 4}, {11, 5}, {12, 4}, {14, 5}, {99, 5}})
        EXPECT_EQ(BattleSys::getSpPlusAtk(0, r.skill), r.sp) << r.skill;
    // The list of parts ends at the first 0: skill 12 names 11, 13, 0 and 10 but lists only 11 and
    // 13. A skill that is not composed lists itself.
    EXPECT_EQ(BattleSys::getSkillList(12, true), (std::vector<std::int32_t>{11, 13}));
    EXPECT_EQ(BattleSys::getSkillList(11, true), (std::vector<std::int32_t>{11}));
    // The buffer form lists the same parts, also into a buffer that held a longer list before.
    BattleSys::SkillParts buffer{};
    // The filler makes leftovers visible: should the returned span be longer than the real list, a
    // 77 would turn up in the comparison. The order of ids also puts a shorter list after a longer
    // one.
    buffer.fill(77);
    for (const std::uint16_t id : {12, 11, 14, 99}) {
        const std::span<const std::int32_t> parts = BattleSys::getSkillList(id, true, buffer);
        EXPECT_EQ(std::vector<std::int32_t>(parts.begin(), parts.end()), BattleSys::getSkillList(id, true)) << id;
    }
}

TEST_F(CombatantRules, AnActionCostsAtLeastOne) {
    // A stored cost of 0 is raised to 1, other values pass unchanged. An index without a fighter
    // costs 1 too.
    for (const auto& [consume, cost] : std::vector<std::pair<std::uint8_t, std::uint16_t>>{{0, 1}, {1, 1}, {3, 3}}) {
        BattleSys::charInfo(8)->skill.consumeVal = consume;
        EXPECT_EQ(BattleSys::getCharCostBp(8), cost);
    }
    EXPECT_EQ(BattleSys::getCharCostBp(24), 1);
}

using SavedBattle = BattleStateFixture;

// One monster on the wire takes six bytes: level, enemy index, monster id and AI id. Returning the
// writer allows further writes to be chained.
wire::Writer& monster(wire::Writer& w, std::uint8_t lv, std::uint8_t idx, std::uint16_t id, std::uint16_t ai) {
    return w.u8(lv).u8(idx).u16(id).u16(ai);
}

// A save holds the number of waves, then for each wave the boss byte, the number of drops with two
// bytes each, and the number of monsters with their entries. A count of 0 or below means no
// entries and is accepted. A count that is too large, a monster on my side or bytes that run out
// refuse the whole save and leave no wave behind.
TEST_F(SavedBattle, WavesAreReadAsSavedOrTheResumeIsRefused) {
    struct Row {
        const char* name;
        std::function<void(wire::Writer&)> write;
        bool accepted;
        std::size_t waves;
    };
    const std::vector<Row> rows{
        {"no wave", [](wire::Writer& w) { w.i32(0); }, true, 0},
        {"negative count", [](wire::Writer& w) { w.i32(-3); }, true, 0},
        {"empty wave", [](wire::Writer& w) { w.i32(1).u8(5).i32(0).i32(0); }, true, 1},
        {"two waves",
         [](wire::Writer& w) {
             w.i32(2).u8(1).i32(1).u8(6).u8(3).i32(2);
             monster(w, 10, 6, 300, 4);
             monster(w, 11, 143, 301, 0);
             w.u8(0).i32(0).i32(1);
             monster(w, 12, 23, 302, 0);
         },
         true, 2},
        {"count above a start message", [](wire::Writer& w) { w.i32(256); }, false, 0},
        {"drop count above a start message", [](wire::Writer& w) { w.i32(1).u8(0).i32(300); }, false, 0},
        {"monster on my side",
         [](wire::Writer& w) {
             w.i32(1).u8(0).i32(0).i32(1);
             monster(w, 1, 3, 300, 0);
         },
         false, 0},
        {"cut short", [](wire::Writer& w) { w.i32(1).u8(0).i32(0).i32(2).u8(1).u8(6); }, false, 0},
    };
    for (const Row& r : rows) {
        // Three waves from earlier are put in first, so a reader that appends to them, or returns
        // early without clearing, gives the wrong size.
        BattleSys::mBattleWave.assign(3, TBattleWave{});
        wire::Writer w;
        r.write(w);
        PacketData pd = packetOf(w);
        EXPECT_EQ(BattleSys::setBattleWave(pd), r.accepted) << r.name;
        EXPECT_EQ(BattleSys::mBattleWave.size(), r.waves) << r.name;
    }
    const auto& waves = BattleSys::mBattleWave;
    // The last row was refused, so the list is empty here and what follows comes from the second
    // read alone.
    ASSERT_TRUE(waves.empty());
    wire::Writer w;
    w.i32(2).u8(1).i32(1).u8(6).u8(3).i32(2);
    monster(w, 10, 6, 300, 4);
    monster(w, 11, 143, 301, 0);
    w.u8(0).i32(0).i32(1);
    monster(w, 12, 23, 302, 0);
    PacketData pd = packetOf(w);
    ASSERT_TRUE(BattleSys::setBattleWave(pd));
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[0].boss, 1);
    ASSERT_EQ(waves[0].dropList.size(), 1u);
    EXPECT_EQ(waves[0].dropList[0].dropIdx, 6);
    EXPECT_EQ(waves[0].dropList[0].prizeRare, 3);
    ASSERT_EQ(waves[0].monsterList.size(), 2u);
    EXPECT_EQ(waves[0].monsterList[0].monsterID, 300);
    EXPECT_EQ(waves[0].monsterList[0].aiID, 4);
    // Index 143 names no fighter. It is stored as kNull and the monster stays in the list, whereas
    // index 3 on my side makes the reader refuse the save.
    EXPECT_EQ(waves[0].monsterList[1].idx, kNull);
    EXPECT_EQ(waves[1].monsterList.at(0).idx, 23);
    EXPECT_EQ(waves[1].monsterList.at(0).lv, 12);
}

// Writes one piece of equipment: id, level and six numbers. The third of them, 3, is read back as
// enchant[0].value2.
void equip(wire::Writer& w, std::uint16_t id, std::uint8_t lv) {
    w.u16(id).u8(lv).u16(1).u16(2).u16(3).u16(0).u16(0).u16(0);
}

// Writes one fighter in the order setPvpInfo reads it. The attack order is preceded by its length,
// of which up to three steps fit into atkOrder: two are accepted, four are refused. The potentials
// follow only if their flag is 1; writing them without it would shift the reading of the next
// fighter.
void fighter(wire::Writer& w, std::uint8_t stand, std::uint16_t charID, bool potential, std::uint8_t orderLen = 3) {
    w.u8(stand).u16(charID).u16(40).u8(2).u8(1);
    equip(w, 500, 7);
    w.u8(orderLen);
    for (std::uint8_t i = 0; i < orderLen; ++i) w.u8(static_cast<std::uint8_t>(i + 1));
    for (int a = 0; a < 5; ++a) equip(w, static_cast<std::uint16_t>(600 + a), 1);
    w.u8(potential ? 1 : 0);
    if (potential) w.u16(0x11).u16(0x22).u16(0x33);
}

TEST_F(SavedBattle, TheOpposingTeamReadsPotentialsOnlyWithItsFlag) {
    struct Row {
        const char* name;
        std::function<void(wire::Writer&)> write;
        bool accepted;
        std::size_t fighters;
    };
    const std::vector<Row> rows{
        {"none", [](wire::Writer& w) { w.i32(0); }, true, 0},
        {"two",
         [](wire::Writer& w) {
             w.i32(2);
             fighter(w, 6, 31, false);
             fighter(w, 9, 32, true);
         },
         true, 2},
        {"short attack order",
         [](wire::Writer& w) {
             w.i32(1);
             fighter(w, 6, 31, false, 2);
         },
         true, 1},
        {"attack order of four steps",
         [](wire::Writer& w) {
             w.i32(1);
             fighter(w, 6, 31, false, 4);
         },
         false, 0},
        {"count above a start message", [](wire::Writer& w) { w.i32(1000); }, false, 0},
        {"cut short",
         [](wire::Writer& w) {
             w.i32(2);
             fighter(w, 6, 31, false);
         },
         false, 0},
    };
    for (const Row& r : rows) {
        BattleSys::mPvpInfo.assign(2, TPvpInfo{});
        wire::Writer w;
        r.write(w);
        PacketData pd = packetOf(w);
        EXPECT_EQ(BattleSys::setPvpInfo(pd), r.accepted) << r.name;
        EXPECT_EQ(BattleSys::mPvpInfo.size(), r.fighters) << r.name;
        // A refusal has to leave an error in the log and an accepted team must not. The log is
        // cleared after each row, or one refusal would count for the rows that follow.
        EXPECT_EQ(t.log().contains(engine::LogLevel::Error, "BattleSys"), !r.accepted) << r.name;
        t.log().clear();
    }
    wire::Writer w;
    w.i32(2);
    fighter(w, 6, 31, false);
    fighter(w, 9, 32, true);
    PacketData pd = packetOf(w);
    ASSERT_TRUE(BattleSys::setPvpInfo(pd));
    const TPvpInfo& a = BattleSys::mPvpInfo.at(0);
    const TPvpInfo& b = BattleSys::mPvpInfo.at(1);
    EXPECT_EQ(a.stand, 6);
    EXPECT_EQ(a.weapon.cardID, 500);
    EXPECT_EQ(a.weapon.enchant[0].value2, 3);
    EXPECT_EQ(a.atkOrder, (std::array<std::uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(a.armor[4].cardID, 604);
    EXPECT_FALSE(a.isPotential);
    EXPECT_EQ(a.potentialBinary[0], 0);
    // The second fighter also proves the alignment: its stand is 9 only if the reader skipped the
    // potentials of the first one, which has no flag.
    EXPECT_EQ(b.stand, 9);
    EXPECT_EQ(b.charID, 32);
    EXPECT_EQ(b.potentialBinary, (std::array<std::uint16_t, 3>{0x11, 0x22, 0x33}));
}

using BattleStartState = BattleStateFixture;

TEST_F(BattleStartState, ResettingKeepsTheModeIdentityCountersAndModels) {
    // Everything set from here on differs from its reset value, so each later check tells kept
    // from reset. The mode, battle number, wave counter, waves and models survive; the remaining
    // fields go back to their start values.
    BattleSys::mBattleMode = 9;
    BattleSys::mBattleSN = 55;
    BattleSys::mNowWave = 3;
    BattleSys::mBattleWave.assign(2, TBattleWave{});
    BattleSys::mMecaCtrlDic[4];
    BattleSys::mIsFirstTurn = false;
    BattleSys::mIsClickPause = true;
    BattleSys::mAtkLockCount = 0.05f;
    BattleSys::mGoldenFinger = true;
    BattleSys::EnemyAiRush = true;
    BattleSys::BattleTeam[2].Hp_Now = 0;
    BattleSys::mCharBattleInfo[11].isFirstHit[3] = true;
    BattleSys::mAtkSoundDic[7] = 1.0;
    BattleSys::BattleSysStart();
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, EBattlePhase::BattleSetting);
    EXPECT_EQ(BattleSys::mBattleMode, 9);
    EXPECT_EQ(BattleSys::mBattleSN, 55u);
    EXPECT_EQ(BattleSys::mNowWave, 3u);
    EXPECT_EQ(BattleSys::mBattleWave.size(), 2u);
    EXPECT_EQ(BattleSys::mMecaCtrlDic.size(), 1u);
    EXPECT_TRUE(BattleSys::mIsFirstTurn);
    EXPECT_FALSE(BattleSys::mIsClickPause);
    EXPECT_EQ(BattleSys::mAtkLockCount, -1.0f);
    EXPECT_FALSE(BattleSys::mGoldenFinger);
    EXPECT_FALSE(BattleSys::EnemyAiRush);
    EXPECT_EQ(BattleSys::EnemyAi[5], EAiType::Attack);
    // A reset record has 1 HP and Index -1: it is not marked as fallen, but as belonging to no
    // fighter.
    EXPECT_EQ(BattleSys::BattleTeam[2].Hp_Now, 1);
    EXPECT_EQ(BattleSys::BattleTeam[2].Index, -1);
    EXPECT_FALSE(BattleSys::mCharBattleInfo[11].isFirstHit[3]);
    EXPECT_EQ(BattleSys::mCharBattleInfo[11].mCharPhase, ECharPhase::CanNotAct);
    EXPECT_TRUE(BattleSys::mAtkSoundDic.empty());
}

TEST(BattlePhaseGroups, EachGroupCoversItsPhases) {
    // The phases are chosen at the borders of the groups, where a wrong comparison shows first.
    // Groups overlap: 19 to 23 are mind phases and turn end phases at once, and 65 belongs to both
    // win and lose.
    struct Row {
        int phase;
        std::string expected;  // mind waitAtkBuff atkBuff win lose turnEnd
    };
    // clang-format off
    const std::vector<Row> rows{
        {0, "000000"}, {8, "000000"}, {13, "000000"}, {14, "000001"}, {18, "000001"}, {19, "100001"},
        {23, "100001"}, {24, "000001"}, {28, "010001"}, {29, "001001"}, {41, "001001"}, {42, "000001"},
        {46, "000001"}, {47, "000101"}, {58, "000101"}, {59, "000011"}, {64, "000011"}, {65, "000111"},
    };
    // clang-format on
    for (const Row& r : rows) {
        BattlePhaseCtrl::BattlePhase = static_cast<EBattlePhase>(r.phase);
        std::string s;
        for (bool b : {BattlePhaseCtrl::IsMindPhase(), BattlePhaseCtrl::IsConnectWaitAtkBuffPhase(),
                       BattlePhaseCtrl::IsConnectAtkBuffPhase(), BattlePhaseCtrl::IsWinPhase(),
                       BattlePhaseCtrl::IsLosePhase(), BattlePhaseCtrl::IsTurnEndPhase()})
            s += b ? '1' : '0';
        EXPECT_EQ(s, r.expected) << r.phase;
    }
    // The phase is static and this test has no fixture to restore it, so it puts a resting phase
    // back for the tests that follow.
    BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
}

TEST(FighterPhaseGroups, EachGroupCoversItsPhases) {
    // In these rows a phase of a narrower group is also an act phase, and the fatal and special
    // ones are attack phases too. The special group has a gap: 27, 30 and 31 belong to it, 28 and
    // 29 belong to no group.
    struct Row {
        int phase;
        std::string expected;  // act atk fatal special hit downAct skillChange
    };
    // clang-format off
    const std::vector<Row> rows{
        {0, "0000000"}, {5, "0000000"}, {6, "1100000"}, {20, "1100000"}, {22, "1110000"}, {25, "1110000"},
        {26, "0000000"}, {27, "1101000"}, {28, "0000000"}, {29, "0000000"}, {30, "1101000"}, {31, "1101000"},
        {32, "1000100"}, {34, "1000100"}, {35, "0000000"}, {37, "0000000"}, {38, "1000010"}, {40, "1000010"},
        {41, "0000000"}, {42, "0000000"}, {45, "0000000"}, {46, "1000001"}, {47, "1000001"},
    };
    // clang-format on
    for (const Row& r : rows) {
        TCharBattleInfo info;
        info.mCharPhase = static_cast<ECharPhase>(r.phase);
        std::string s;
        for (bool b : {info.IsActPhase(), info.IsAtkPhase(), info.IsFatalPhase(), info.IsSpecialPhase(),
                       info.IsHitPhase(), info.IsDownActPhase(), info.IsSkillChangeModel()})
            s += b ? '1' : '0';
        EXPECT_EQ(s, r.expected) << r.phase;
    }
}

}  // namespace BattleStateTest
