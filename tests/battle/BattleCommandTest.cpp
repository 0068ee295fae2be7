/*
 * Checks the bookkeeping done around a battle action: how effect ids are classed, how hidden
 * effects and the attack chain are looked up, and how the skill pre-set calls choose their
 * targets. A pre-set call takes a caster, a skill and candidate stands and returns the stand to
 * aim at. It leaves two traces, a record appended to the caster's skillEff list and entries in the
 * static table mAtkCmdInfo, which BattlePreSet's helpers read back. Records pile up within a test,
 * so the order of the calls decides which index a later check must read.
 */
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace BattleCommandTest {

// "3-4,6,9-10" as the set {3, 4, 6, 9, 10}.
std::set<int> ids(const std::string& text) {
    std::set<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        // Without a dash find gives npos, so substr takes the whole part and from equals to: "6"
        // adds 6, "9-10" adds 9 and 10. A reversed range adds nothing, and std::stoi throws on an
        // empty part.
        const std::size_t dash = part.find('-');
        const int from = std::stoi(part.substr(0, dash));
        const int to = dash == std::string::npos ? from : std::stoi(part.substr(dash + 1));
        for (int id = from; id <= to; ++id) out.insert(id);
    }
    return out;
}

using BattleCommand = battlerig::BattleFixture;

TEST_F(BattleCommand, EveryEffectIdHasAtMostOneKind) {
    struct Kind {
        const char* name;
        bool (*test)(std::uint16_t);
        std::set<int> members;
    };
    const std::vector<Kind> kinds{
        {"attack", BattleSys::isAtkSkill, ids("1,31,94-97,115")},
        {"heal", BattleSys::isHealSkill, ids("5,71,375")},
        {"buff", BattleSys::isBuffSkill,
         ids("3-4,6-15,17-19,22,24-25,27-30,32-41,43-45,48,50-51,53-55,58-64,67-68,70,78-79,91-93,102-113,117,120-125,"
             "127-140,150-160,163-174,178-184,200-210,357-373,376")},
        {"other", BattleSys::isOtherSkill, ids("2,65-66,69,73-75,80-81,90,98-101,116,118,300,374")},
    };
    // These sizes guard the range text itself: a slip while editing a long list shows here, apart
    // from any change in the predicates.
    EXPECT_EQ(kinds[2].members.size(), 148u);
    EXPECT_EQ(kinds[3].members.size(), 18u);
    int any = 0;
    // The counter is an int because a std::uint16_t would wrap from 65535 to 0 and the loop would
    // never end.
    for (int id = 0; id <= 65535; ++id) {
        int found = 0;
        for (const Kind& k : kinds) {
            const bool is = k.test(static_cast<std::uint16_t>(id));
            EXPECT_EQ(is, k.members.contains(id)) << k.name << " " << id;
            found += is ? 1 : 0;
        }
        EXPECT_LE(found, 1) << id;
        any += found;
    }
    // 7 attack, 3 heal, 148 buff and 18 other ids make 176.
    EXPECT_EQ(any, 176);
}

TEST_F(BattleCommand, HiddenEffectsAreReadFromTheHiddenListOnly) {
    place(2).hideBuffState = {{301}};
    place(13).hideBuffState = {{66}, {174}};  // a body whose record is team slot 1
    // Stand 4 carries 301 in its visible list, so the false for stand 4 below shows that this list
    // is not consulted.
    BattleSys::BattleTeam[4].BuffState = {{301}};
    const std::array<std::uint16_t, 2> both{300, 301};
    const std::array<std::uint16_t, 1> only300{300};
    EXPECT_TRUE(BattleSys::isHideSkillEff(2, both));
    EXPECT_FALSE(BattleSys::isHideSkillEff(2, only300));
    EXPECT_FALSE(BattleSys::isHideSkillEff(2, std::span<const std::uint16_t>{}));
    EXPECT_FALSE(BattleSys::isHideSkillEff(4, both));
    // Both 7 and 16 find what was stored through 13: the three ids lead to one record.
    EXPECT_TRUE(BattleSys::isHideSkillEff(7, 174));
    EXPECT_TRUE(BattleSys::isHideSkillEff(16, 66));
    EXPECT_FALSE(BattleSys::isHideSkillEff(24, 301));
    EXPECT_FALSE(BattleSys::isHideSkillEff(143, 301));
}

TEST_F(BattleCommand, ACommandEnteredAgainStartsFromNoHits) {
    BattleSys::mAtkCmdInfo.clear();
    BattleSys::insertToAtkCmdInfo(2, 7, 500);
    // A count other than 0 is planted so that the second insert has something to wipe.
    BattleSys::mAtkCmdInfo[TAtkCmdInfo{2, 7, 500}] = 3;
    BattleSys::insertToAtkCmdInfo(2, 7, 500);
    ASSERT_EQ(BattleSys::mAtkCmdInfo.size(), 1u);
    EXPECT_EQ((BattleSys::mAtkCmdInfo.at(TAtkCmdInfo{2, 7, 500})), 0);
    // Another skill between the same two stands is a key of its own, hence three entries after the
    // next insert.
    BattleSys::insertToAtkCmdInfo(2, 7, 501);
    BattleSys::insertToAtkCmdInfo(207, 8, 30);
    EXPECT_EQ(BattleSys::mAtkCmdInfo.size(), 3u);
    // The lookup takes no skill but does mind the direction: 2 against 7 is found, 7 against 2 is
    // not.
    EXPECT_TRUE(BattleSys::checkAtkCmdInfo(2, 7));
    EXPECT_TRUE(BattleSys::checkAtkCmdInfo(207, 8));
    EXPECT_FALSE(BattleSys::checkAtkCmdInfo(7, 2));
    EXPECT_FALSE(BattleSys::checkAtkCmdInfo(2, 8));
}

TEST_F(BattleCommand, TheAttackChainListsItsStepsUpToItsEnd) {
    TBattleCharData card;
    card.charID = 5;
    card.skillConsumeAy = {TSkillConsume{11, 1, 0}, TSkillConsume{12, 2, 0}, TSkillConsume{13, 3, 0}};
    GData::mBattleCharDic.insert_or_assign(std::uint16_t{5}, card);
    struct Row {
        std::array<std::uint8_t, 3> order;
        std::vector<std::uint16_t> skills;
    };
    TCharacter_BattleData& rec = place(0, 100, 5);
    // A 0 ends the chain, and a full order ends after its third entry: {3, 1, 0} gives 13 then 11,
    // while {1, 1, 1} repeats 11 three times.
    for (const Row& r :
         {Row{{1, 0, 0}, {11}}, Row{{3, 1, 0}, {13, 11}}, Row{{2, 3, 1}, {12, 13, 11}}, Row{{1, 1, 1}, {11, 11, 11}}}) {
        rec.AtkOrder = r.order;
        std::vector<std::uint16_t> got;
        for (const TSkillConsume& s : BattleSys::getAllAtkID(0)) got.push_back(s.skillID);
        EXPECT_EQ(got, r.skills) << int(r.order[0]) << int(r.order[1]) << int(r.order[2]);
    }
}

// The pre-set: skill 40 attacks, skill 41 heals.
struct BattlePreSet : battlerig::BattleFixture {
    BattlePreSet() {
        // The shared reset leaves the command table as the last test left it.
        BattleSys::mAtkCmdInfo.clear();
        TSkill attack;
        attack.skillID = 40;
        // The kind follows from the effect id, not the skill id: 1 is in the attack list checked
        // above, 71 in the heal list.
        attack.skillEffID = 1;
        GData::mSkillDic.insert_or_assign(std::uint16_t{40}, attack);
        TSkill heal;
        heal.skillID = 41;
        heal.skillEffID = 71;
        GData::mSkillDic.insert_or_assign(std::uint16_t{41}, heal);
    }
    // Returns {-1} when the caster has no record at that index, so a missing record cannot pass
    // for one with no targets.
    static std::vector<int> recorded(std::uint8_t caster, std::size_t effect = 0) {
        const std::vector<TSkillEffInfo>& list = BattleSys::charInfo(caster)->skillEff;
        if (effect >= list.size()) return {-1};
        return {list[effect].target.begin(), list[effect].target.end()};
    }
    // Skill and hit count are dropped and equal pairs merge, so a target listed twice shows up
    // once.
    static std::set<std::pair<int, int>> commands() {
        std::set<std::pair<int, int>> out;
        for (const auto& [cmd, hits] : BattleSys::mAtkCmdInfo) out.insert({cmd.sourceIdx, cmd.targetIdx});
        return out;
    }
    // Initialised after the base fixture but before this constructor's body, so before a test
    // places its fighters. Who is alive is judged when the pre-set runs, not here.
    const std::vector<std::uint8_t> mine = BattleSys::getMemberList(false);
    const std::vector<std::uint8_t> enemies = BattleSys::getMemberList(true);
};

TEST_F(BattlePreSet, OneRecordsEveryListedTargetAndAimsByTheirNumber) {
    place(0);
    EXPECT_EQ(BattleSys::skillPreSetOne(0, 40, {}), BattleConst::STAND_IDX_NULL);
    EXPECT_EQ(recorded(0, 0), std::vector<int>{});
    EXPECT_EQ(BattleSys::skillPreSetOne(0, 40, {8}), 8);
    // The aim goes by the length of the list, not by distinct stands: 7 twice already counts as
    // several targets and gives the centre.
    EXPECT_EQ(BattleSys::skillPreSetOne(0, 40, {7, 7}), BattleConst::STAND_IDX_CENTER);
    EXPECT_EQ(recorded(0, 1), (std::vector<int>{8}));
    EXPECT_EQ(recorded(0, 2), (std::vector<int>{7, 7}));
    EXPECT_EQ(BattleSys::charInfo(0)->skillEff[2].skillID, 40);
    EXPECT_EQ(commands(), (std::set<std::pair<int, int>>{{0, 8}, {0, 7}}));
}

TEST_F(BattlePreSet, TeamRecordsTheLivingAndAimsAtTheSidesMiddle) {
    place(0);
    place(7);
    place(9, 0);
    place(18);  // a body on cells 4 and 5: not a single-cell member
    EXPECT_EQ(BattleSys::skillPreSetTeam(0, 40, enemies), 7);
    EXPECT_EQ(recorded(0), (std::vector<int>{7}));
    // The aim is stand 1 although only stand 0 is recorded, so it does not depend on who was hit.
    EXPECT_EQ(BattleSys::skillPreSetTeam(0, 40, mine), 1);
    EXPECT_EQ(recorded(0, 1), (std::vector<int>{0}));
    EXPECT_EQ(BattleSys::skillPreSetTeam(0, 40, std::span<const std::uint8_t>{}), BattleConst::STAND_IDX_NULL);
    // Nobody alive: an empty record, the aim all the same.
    BattleSys::EnemyTeam[1].Hp_Now = 0;
    EXPECT_EQ(BattleSys::skillPreSetTeam(0, 40, enemies), 7);
    // Index 3 is the fourth call, which means the call with the empty span also left a record, at
    // index 2.
    EXPECT_EQ(recorded(0, 3), std::vector<int>{});
}

TEST_F(BattlePreSet, AHealOnTheFallenSwitchesTheirCollidersOn) {
    place(0);
    // The colliders start switched off so that a switch to on can be seen.
    for (std::uint8_t s : {1, 2, 3}) {
        place(s, 0);
        BattleSys::model(s)->boxColliderSwitch(false);
    }
    EXPECT_EQ(BattleSys::skillPreSetTeamDead(0, 40, mine), 1);
    EXPECT_EQ(recorded(0), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(BattleSys::model(1)->BoxColliderOn());
    // Only stands 1 and 2 are listed, so 3 has to stay off until the next call names it.
    EXPECT_EQ(BattleSys::skillPreSetTeamDead(0, 41, std::vector<std::uint8_t>{1, 2}), 1);
    EXPECT_TRUE(BattleSys::model(1)->BoxColliderOn());
    EXPECT_TRUE(BattleSys::model(2)->BoxColliderOn());
    EXPECT_FALSE(BattleSys::model(3)->BoxColliderOn());
    BattleSys::skillPreSetOne(0, 41, {3, 0});
    EXPECT_TRUE(BattleSys::model(3)->BoxColliderOn());
    // A heal on a living target or by Team leaves colliders alone.
    BattleSys::model(0)->boxColliderSwitch(false);
    BattleSys::skillPreSetTeam(0, 41, mine);
    EXPECT_FALSE(BattleSys::model(0)->BoxColliderOn());
}

TEST_F(BattlePreSet, LinesRecordTheirLivingAndAimAtTheirStands) {
    place(0);
    place(7);
    place(10);
    place(11, 0);
    struct Row {
        const char* name;
        bool vertical;
        // Columns count across both sides: 0 is my front, 2 the enemy's front and 3 its back. A
        // column keeps its aim with no target recorded, whereas the row whose only fighter has
        // fallen gives 143.
        std::int32_t line;
        std::vector<int> targets;
        std::uint8_t aim;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"enemy back column",         true,  3,  {10}, 10},
        {"enemy front column",        true,  2,  {7},  7},
        {"my front column",           true,  0,  {},   1},
        {"past the columns",          true,  4,  {},   143},
        {"a negative column",         true,  -1, {},   143},
        {"the mid row",               false, 1,  {7, 10}, 7},
        {"the down row: nobody lives", false, 2, {},   143},
        {"past the rows",             false, 3,  {},   143},
    };
    // clang-format on
    std::size_t n = 0;
    for (const Row& r : rows) {
        const std::uint8_t aim = r.vertical ? BattleSys::skillPreSetVertical(0, 40, enemies, r.line)
                                            : BattleSys::skillPreSetHorizontal(0, 40, enemies, r.line);
        EXPECT_EQ(aim, r.aim) << r.name;
        // The index advances on each row because lines out of range append an empty record too.
        EXPECT_EQ(recorded(0, n++), r.targets) << r.name;
    }
    EXPECT_EQ(BattleSys::skillPreSetHorizontal(7, 40, mine, 0), 0);
    // Caster 7 has its own list, so this is its record 1. The aim is the empty stand 1, while the
    // target is the living stand 0.
    EXPECT_EQ(BattleSys::skillPreSetVertical(7, 40, mine, 0), 1);
    EXPECT_EQ(recorded(7, 1), (std::vector<int>{0}));
}

TEST_F(BattlePreSet, AnItemEntersCommandsButKeepsNoRecord) {
    place(0);
    place(6);
    // The item is no fighter and so has no skillEff to append to; its commands are entered under
    // source 207.
    EXPECT_EQ(BattleSys::skillPreSetOne(BattleConst::STAND_IDX_ITEM, 40, {6}), 6);
    EXPECT_EQ(BattleSys::skillPreSetTeam(BattleConst::STAND_IDX_ITEM, 40, mine), 1);
    for (const TCharBattleInfo& info : BattleSys::mCharBattleInfo) EXPECT_TRUE(info.skillEff.empty());
    EXPECT_EQ(commands(), (std::set<std::pair<int, int>>{{207, 6}, {207, 0}}));
    // A caster of no fighter keeps no record either, with a log line.
    BattleSys::skillPreSetOne(24, 40, {6});
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "no fighter"));
}

}  // namespace BattleCommandTest
