/*
 * Each case asks charSkillPreSet which stands a skill would hit, then compares three things: the
 * stand it answers, the target lists left in the attacker's skillEff and the commands in
 * mAtkCmdInfo. The last tests call the lock functions and the command removal directly. Random
 * picks come from a script pushed before the call, so a wrong number of draws shows up as well as
 * a wrong target. The battle state is static, so the fixture rebuilds the field for each test, and
 * loops clear what one row could leave to the next.
 */
#include "battle/BattleCharCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleRig.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace BattleSkillPreSetTest {

using battlerig::BattleRig;
constexpr std::uint8_t kNull = BattleConst::STAND_IDX_NULL;
constexpr std::uint8_t kCenter = BattleConst::STAND_IDX_CENTER;
using Targets = std::vector<std::uint8_t>;

// The field: my 0 (full HP), 1 (half HP) and 2 (fallen); enemies 6 (full), 7 (30 %), 8 (30 %, hidden) and 9
// (fallen). Skill id 100 + code has that effSubject; 254-effect skills combine parts.
struct PreSet : ::testing::Test {
    BattleRig rig;
    engine::testkit::ScriptedRandom rnd;

    PreSet() {
        rig.AddChars({{.id = 1, .hp = 1000}});
        for (int code = 0; code <= 81; ++code) {
            TSkill s;
            s.skillID = static_cast<std::uint16_t>(100 + code);
            // The code doubles as the offset of the id, so a test picks a rule by number alone:
            // skill 110 has effSubject 10.
            s.effSubject = static_cast<std::uint8_t>(code);
            GData::mSkillDic[s.skillID] = s;
        }
        for (std::uint8_t stand : {0, 1, 2, 6, 7, 8, 9}) rig.Place(stand, 1);
        BattleSys::charData(1)->Hp_Now /= 2;
        BattleSys::charData(2)->Hp_Now = 0;
        // The multiplication has to come first, since 3 / 10 by itself is 0 in integers.
        BattleSys::charData(7)->Hp_Now = BattleSys::charData(7)->Hp_Max * 3 / 10;
        // With the same HP as 7, enemy 8 can only be left out of a lowest-ratio pick because it is
        // hidden, not because of its ratio.
        BattleSys::charData(8)->Hp_Now = BattleSys::charData(7)->Hp_Now;
        // Effect 58 is what hides a fighter.
        BattleSys::charData(8)->BuffState.push_back(TBuffInfo{58, 0, 0, 1, 0});
        BattleSys::charData(9)->Hp_Now = 0;
        BattleSys::mAtkCmdInfo.clear();
        // Injected last, so that nothing drawn during the setup can use up the script or appear in
        // calls().
        rig.InjectRandom(&rnd);
    }
    ~PreSet() override {
        // Members are destroyed in reverse order, rnd before rig, so the pointer to rnd is taken
        // back while it is still valid.
        rig.InjectRandom(nullptr);
        BattleSys::mAtkCmdInfo.clear();
    }

    // Registers a skill whose parts are the given skill ids, in order, replacing any entry with
    // that id. Slots not filled keep their TSkill default. The id is returned so the call can be
    // nested in preSet.
    static std::uint16_t composite(std::uint16_t id, std::initializer_list<std::uint16_t> parts) {
        TSkill s;
        s.skillID = id;
        s.skillEffID = BattleConst::SK_EFF_MULTISKILL;
        std::size_t i = 0;
        for (std::uint16_t p : parts) s.skillPar[i++] = p;
        GData::mSkillDic[id] = s;
        return id;
    }
    // The two member lists swap with the attacker's side: a stand below MAX_PEOPLE_NUM passes the
    // false list first, an enemy stand the true one.
    static std::uint8_t preSet(std::uint8_t idx, std::uint16_t skillID) {
        const bool enemy = idx >= BattleConst::MAX_PEOPLE_NUM;
        return BattleSys::charSkillPreSet(idx, skillID, BattleSys::getMemberList(enemy),
                                          BattleSys::getMemberList(!enemy));
    }
    // Gives one list per skillEff entry, in recorded order. An entry without targets appears as an
    // empty list, which differs from having no entry: a lock past the field expects the former, no
    // lock at all the latter.
    static std::vector<Targets> recorded(std::uint8_t idx) {
        std::vector<Targets> out;
        for (const TSkillEffInfo& e : BattleSys::charInfo(idx)->skillEff)
            out.emplace_back(e.target.begin(), e.target.end());
        return out;
    }
    static void buff(std::uint8_t idx, std::uint16_t id) {
        BattleSys::charData(idx)->BuffState.push_back({id, 0, 0, 1, 0});
    }
};

// A draw is an index into the candidates still left. For code 3 these are 0 and 1: the first 0
// takes stand 0, the second 0 takes stand 1, and with two targets the answer is the centre instead
// of a stand.
TEST_F(PreSet, EachCodeChoosesItsTargetsAndAnswersItsDashTarget) {
    struct Row {
        std::uint8_t attacker;
        int code;
        std::uint8_t lock;
        std::vector<double> draws;
        std::uint8_t answer;
        std::vector<Targets> recorded;
    };
    // clang-format off
    const Row rows[]{
        {0, 1, kNull, {1}, 1, {{1}}},                // one random living ally (0 or 1)
        {0, 3, kNull, {0, 0}, kCenter, {{0, 1}}},    // three wanted, two alive
        {0, 6, kNull, {}, 1, {{0, 1}}},              // the living team
        {6, 6, kNull, {}, 7, {{6, 7, 8}}},           // an enemy's team, hidden ones included
        {0, 10, kNull, {0}, 1, {{1}}},               // lowest HP ratio; the fallen ally is no candidate
        {0, 11, kNull, {0}, 0, {{0}}},
        {0, 12, kNull, {}, 0, {{0}}},
        {0, 40, kNull, {0}, 2, {{2}}},               // one random fallen ally
        {0, 45, kNull, {}, 1, {{2}}},
        {0, 70, kNull, {1}, 7, {{7}}},               // the hidden enemy 8 is skipped
        {0, 74, kNull, {0, 0}, kCenter, {{6, 7}}},
        {0, 75, kNull, {}, 7, {{6, 7, 8}}},
        {0, 76, 6, {}, 7, {{6, 7, 8}}},              // the lock's column
        {0, 77, 7, {}, 7, {{7}}},                    // the lock's row, on the enemy side
        {6, 77, 1, {}, 1, {{1}}},                    // a row on my side
        {6, 76, 12, {}, kNull, {{}}},                // a line past the field
        {6, 76, kNull, {}, kNull, {}},               // no lock: nothing recorded
        {0, 78, 6, {}, 6, {{6}}},
        {0, 79, kNull, {0}, 7, {{7}}},               // lowest of 6 and 7; hidden 8 skipped
        {0, 80, kNull, {0}, 6, {{6}}},
        {0, 0, kNull, {}, kNull, {}},
        {0, 7, kNull, {}, kNull, {}},
        {0, 81, kNull, {}, kNull, {}},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.attacker) + " code " + std::to_string(r.code));
        for (double d : r.draws) rnd.push(d);
        BattleSys::charInfo(r.attacker)->enemyTargetIdx = r.lock;
        // Cleared for each row, because the size check below must count this row's commands only.
        BattleSys::mAtkCmdInfo.clear();
        EXPECT_EQ(preSet(r.attacker, static_cast<std::uint16_t>(100 + r.code)), r.answer);
        // Rows share attackers, so this also shows that a call drops the previous record: code 0
        // expects no entries right after code 80 has left {6}.
        EXPECT_EQ(recorded(r.attacker), r.recorded);
        // A draw left over would also be taken by the next row and shift its picks.
        EXPECT_EQ(rnd.remaining(), 0u);
        std::size_t n = 0;
        for (const Targets& t : r.recorded) n += t.size();
        // One command is expected per recorded target, so {6, 7, 8} gives three.
        EXPECT_EQ(BattleSys::mAtkCmdInfo.size(), n);
    }
}

// In the row {170, 172} with draws 1, 0, 0, part 172 goes first: 1 takes 7 from {6, 7} and 0 takes
// the remaining 6. Part 170 then draws 0 and takes 6. The record is {7, 6}, {6}, while the answer
// is 6, from part 170.
TEST_F(PreSet, ACompositeSkillRecordsItsPartsLastFirstAndAnswersForItsFirst) {
    struct Row {
        std::initializer_list<std::uint16_t> parts;
        std::vector<double> draws;
        std::uint8_t answer;
        std::vector<Targets> recorded;
    };
    // clang-format off
    const Row rows[]{
        {{172, 172}, {1, 0}, kCenter, {{7, 6}, {7, 6}}},   // one draw shared by both parts
        {{170, 172}, {1, 0, 0}, 6, {{7, 6}, {6}}},         // each code draws its own
        {{100, 170}, {0}, kNull, {{6}}},                   // a first part outside the table
        {{112, 170}, {1}, 0, {{7}, {0}}},
        {{}, {}, kCenter, {}},                             // no parts at all
    };
    // clang-format on
    std::uint16_t id = 900;
    for (const Row& r : rows) {
        SCOPED_TRACE(id);
        for (double d : r.draws) rnd.push(d);
        EXPECT_EQ(preSet(0, composite(id, r.parts)), r.answer);
        EXPECT_EQ(recorded(0), r.recorded);
        EXPECT_EQ(rnd.remaining(), 0u);
        // Ids 900 to 904 give each row its own skill, clear of the fixture's 100 to 181.
        ++id;
    }
}

// Code 10 picks the lowest HP ratio. Both allies are the same character, so equal HP means a tie,
// and the draw must span two candidates, (0, 2); the scripted 1 takes the second.
TEST_F(PreSet, TwoAlliesSharingTheLowestRatioAreDrawnBetween) {
    BattleSys::charData(0)->Hp_Now = BattleSys::charData(1)->Hp_Now;
    rnd.push(1);
    EXPECT_EQ(preSet(0, 110), 1);
    // Stops the test here if nothing was drawn, as the next line indexes the first call.
    ASSERT_EQ(rnd.calls().size(), 1u);
    EXPECT_EQ(rnd.calls()[0].args, (std::vector<double>{0, 2}));
    // A hidden ally may still be the one healed.
    buff(1, 58);
    rnd.push(1);
    EXPECT_EQ(preSet(0, 110), 1);
}

// Skill 140 picks a random fallen ally, and 2 is the only one. Effect 1 is the counter-example:
// the target is the same but its collider stays off.
TEST_F(PreSet, AHealOnAFallenTargetSwitchesItsColliderOn) {
    for (std::uint16_t eff : {1, 5, 71, 375}) {
        SCOPED_TRACE(eff);
        GData::mSkillDic[140].skillEffID = eff;
        // Switched off in every round, since a round that turned it on would otherwise make the
        // next one pass.
        BattleSys::model(2)->boxColliderSwitch(false);
        rnd.push(0);
        EXPECT_EQ(preSet(0, 140), 2);
        EXPECT_EQ(BattleSys::model(2)->BoxColliderOn(), eff != 1);
    }
}

// Skill 178 is code 78, which aims at the lock; it is unrelated to effect 178 in the tests below.
// The new lock must be stored as well as answered. With effect 59 on the attacker, the hidden 8
// stays locked.
TEST_F(PreSet, AMemberWhoseLockHidesIsLockedAnewUnlessItIsMindControlled) {
    BattleSys::charInfo(0)->enemyTargetIdx = 8;
    EXPECT_EQ(preSet(0, 178), 6);
    EXPECT_EQ(BattleSys::charInfo(0)->enemyTargetIdx, 6);
    buff(0, 59);
    BattleSys::charInfo(0)->enemyTargetIdx = 8;
    EXPECT_EQ(preSet(0, 178), 8);
}

TEST_F(PreSet, AMembersLockStaysOnALivingVisibleEnemyUnlessAnotherForcesTheAim) {
    struct Row {
        std::uint8_t lock;
        // Effect 178 sits on the enemy that draws the aim, not on the member aiming.
        std::uint8_t forced;  // the enemy carrying effect 178, kNull for none
        std::uint8_t expected;
    };
    // clang-format off
    const Row rows[]{
        {7, kNull, 7}, {8, kNull, 6}, {9, kNull, 6}, {2, kNull, 6}, {kNull, kNull, 6},
        {7, 6, 6}, {6, 6, 6}, {7, 7, 7},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.lock) + " forced " + std::to_string(r.forced));
        // Both possible carriers are cleaned, or a forced target from an earlier row would still
        // decide this one.
        for (std::uint8_t e : {6, 7})
            std::erase_if(BattleSys::charData(e)->BuffState, [](auto& b) { return b.buffID == 178; });
        if (r.forced != kNull) buff(r.forced, 178);
        BattleSys::charInfo(0)->enemyTargetIdx = r.lock;
        BattleSys::checkAutoLock(0, true);
        EXPECT_EQ(BattleSys::charInfo(0)->enemyTargetIdx, r.expected);
    }
}

// An enemy on 6 aiming at my side: 0 at full HP, 1 at half.
TEST_F(PreSet, AFighterPickingItsOwnTargetKeepsForcedAndChainLocksElseGoesForTheWeak) {
    // The rows follow an order of precedence: a forced target, then a living lock outside a new
    // attack, then a member at half HP or less, then a random one. Exactly 0.5 still counts as
    // weak, while 0.6 leads to the random pick, which uses two draws.
    struct Row {
        std::string name;
        std::uint8_t lock;
        std::uint8_t forced;
        bool isAttack;
        // Position in the attack chain, set on the model: 0 with isAttack is a new attack, 1 is a
        // chain already under way.
        std::uint8_t chainPos;
        float hp1;  // member 1's HP share
        std::vector<double> draws;
        std::uint8_t expected;
    };
    // clang-format off
    const Row rows[]{
        {"a forced lock stays at a new attack", 0, 0, true, 0, 0.5f, {}, 0},
        {"another forced target is taken", 0, 1, false, 0, 0.5f, {}, 1},
        {"a living lock stays during a chain", 0, kNull, true, 1, 0.5f, {}, 0},
        {"a living lock stays outside an attack", 0, kNull, false, 0, 0.5f, {}, 0},
        {"a new attack goes for half HP", 0, kNull, true, 0, 0.5f, {0}, 1},
        {"above half HP a random one", 1, kNull, true, 0, 0.6f, {0, 0}, 0},
        {"no lock", kNull, kNull, false, 0, 0.4f, {0}, 1},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (std::uint8_t m : {0, 1})
            std::erase_if(BattleSys::charData(m)->BuffState, [](auto& b) { return b.buffID == 178; });
        if (r.forced != kNull) buff(r.forced, 178);
        BattleSys::charData(1)->Hp_Now = static_cast<std::int32_t>(BattleSys::charData(1)->Hp_Max * r.hp1);
        BattleSys::model(6)->CurAtkAniIdx(r.chainPos);
        BattleSys::charInfo(6)->enemyTargetIdx = r.lock;
        for (double d : r.draws) rnd.push(d);
        BattleSys::checkEnemyTargetIdx(6, r.isAttack);
        EXPECT_EQ(BattleSys::charInfo(6)->enemyTargetIdx, r.expected);
        EXPECT_EQ(rnd.remaining(), 0u);
    }
}

// The first and third commands differ only in the attacker, so removal has to match on the
// attacker and not on the target or the last value.
TEST_F(PreSet, AnAttackersCommandsAreForgottenAndNoOneElses) {
    BattleSys::insertToAtkCmdInfo(0, 6, 11);
    BattleSys::insertToAtkCmdInfo(0, 7, 12);
    BattleSys::insertToAtkCmdInfo(1, 6, 11);
    BattleSys::deleteFromAtkCmdInfo(0);
    ASSERT_EQ(BattleSys::mAtkCmdInfo.size(), 1u);
    EXPECT_TRUE(BattleSys::mAtkCmdInfo.contains(TAtkCmdInfo{1, 6, 11}));
}

}  // namespace BattleSkillPreSetTest
