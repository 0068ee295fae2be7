/*
 * Checks how a fighter's attack chain is read from its order bytes and its card's consume table:
 * which skill a step uses, where the chain stops, and its cool-down, price colour and action time.
 * The fixture puts card 1 into the static GData tables, and the tests rewrite stand 0's record
 * through member() before they ask BattleSys. An order entry counts the card's attacks from 1, so
 * 0, 4 or 9 names none. Steps count from 0 in getAtkID and isNotNextAtk, but from 1 in
 * setMyTeamAtkBar.
 */
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BattleChainTest {

struct BattleChain : battlerig::BattleFixture {
    BattleChain() {
        // Card 1's three attacks: skills 101, 102 and 103.
        TBattleCharData card;
        card.charID = 1;
        card.skillConsumeAy = {TSkillConsume{101, 3, 0}, TSkillConsume{102, 4, 0}, TSkillConsume{103, 5, 0}};
        GData::mBattleCharDic.insert_or_assign(std::uint16_t{1}, card);
    }
    // Writes into the static record and returns a reference to it, so a caller can go on to set
    // its buffs. Fields not set here keep what an earlier loop pass left.
    static TCharacter_BattleData& member(std::array<std::uint8_t, 3> order) {
        TCharacter_BattleData& rec = BattleSys::BattleTeam[0];
        rec.Index = 0;
        rec.CardId = 1;
        rec.AtkOrder = order;
        return rec;
    }
};

TEST_F(BattleChain, TheChainEndsAtAnEntryThatNamesNoAttack) {
    struct Row {
        std::array<std::uint8_t, 3> order;
        std::string lastSteps;              // isNotNextAtk of steps 0, 1, 2 ('T' ends the chain)
        std::vector<std::uint16_t> skills;  // getAtkID of steps 0, 1, 2
    };
    // clang-format off
    const std::vector<Row> rows{
        {{1, 0, 0}, "TTT", {101, 0, 0}},
        {{1, 2, 0}, "FTT", {101, 102, 0}},
        {{3, 2, 1}, "FFT", {103, 102, 101}},
        {{1, 1, 1}, "FFT", {101, 101, 101}},
        {{1, 4, 2}, "TTT", {101, 0, 102}},
        {{0, 2, 3}, "TFT", {0, 102, 103}},
        {{9, 9, 9}, "TTT", {0, 0, 0}},
    };
    // clang-format on
    for (const Row& r : rows) {
        member(r.order);
        std::string last;
        std::vector<std::uint16_t> skills;
        // A step is followed by another only if its own entry and the next one both name an
        // attack. With {0, 2, 3}, step 0 ends the chain although entry 2 is valid. getAtkID looks
        // at its own entry alone, so {1, 4, 2} still gives 102 for step 2.
        for (std::uint8_t step = 0; step < 3; ++step) {
            last += BattleSys::isNotNextAtk(0, step) ? 'T' : 'F';
            skills.push_back(BattleSys::getAtkID(0, step).skillID);
        }
        const std::string name = std::to_string(r.order[0]) + std::to_string(r.order[1]) + std::to_string(r.order[2]);
        EXPECT_EQ(last, r.lastSteps) << name;
        EXPECT_EQ(skills, r.skills) << name;
    }
    // Past the third step, and for a stand that is no fighter, nothing follows and there is no attack.
    EXPECT_TRUE(BattleSys::isNotNextAtk(0, 3));
    EXPECT_EQ(BattleSys::getAtkID(0, 3).skillID, 0);
    EXPECT_TRUE(BattleSys::isNotNextAtk(30, 0));
    EXPECT_EQ(BattleSys::getAtkID(30, 0).skillID, 0);
}

TEST_F(BattleChain, TheCoolDownFollowsBuffs28And54AndNeverGoesBelowZero) {
    struct Row {
        const char* name;
        std::vector<TBuffInfo> buffs, hidden;
        float expected;
    };
    // clang-format off
    const std::vector<Row> rows{
        {"plain",               {},           {},           2.0f},
        {"28 shortens",         {{28, 5}},    {},           1.5f},
        {"54 lengthens",        {{54, 5}},    {},           2.5f},
        {"hidden 28 and 54",    {},           {{28, 10}, {54, 3}}, 1.3f},
        {"visible and hidden",  {{28, 10}},   {{54, 5}},    1.5f},
        {"never below zero",    {},           {{28, 30}},   0.0f},
        {"other buffs",         {{18, 9}},    {{44, 9}},    2.0f},
    };
    // clang-format on
    std::uint16_t calls = 0;
    // The base is 2 s; each point of buff 28 takes off 0.1 s and each point of 54 adds 0.1 s, over
    // both lists. Hidden 28 at 10 with 54 at 3 gives 2 - 1.0 + 0.3 = 1.3; 28 at 30 would give -1
    // and is held at 0.
    for (const Row& r : rows) {
        TCharacter_BattleData& rec = member({1, 0, 0});
        rec.BuffState = r.buffs;
        rec.hideBuffState = r.hidden;
        EXPECT_FLOAT_EQ(BattleSys::getAtkCdTime(0), r.expected) << r.name;
        // Asking for the cool-down is not a plain read: each call for a fighter raises cdCount by
        // one, so an extra call in this loop would upset the count.
        EXPECT_EQ(BattleSys::charInfo(0)->cdCount, ++calls) << r.name;
    }
    EXPECT_EQ(BattleSys::getAtkCdTime(40), 0.0f);
}

}  // namespace BattleChainTest

namespace BattleChainTest {

TEST_F(BattleChain, TheBoxShowsTheNextStepColouredByItsPriceAgainstTheTable) {
    struct Row {
        std::uint8_t step;
        std::uint16_t cost;
        double colour;
    };
    member({1, 2, 3});
    // Steps 1, 2 and 3 cost 3, 4 and 5 in the table.
    for (const Row& r : {Row{1, 3, 0}, Row{1, 2, 1}, Row{1, 4, 2}, Row{3, 5, 0}, Row{3, 1, 1}, Row{2, 9, 2}}) {
        // The colour is 0 when the cost equals the table's, 1 when it is lower and 2 when it is
        // higher: step 2 costs 4, so 9 gives 2.
        BattleSys::setMyTeamAtkBar(0, r.step, r.cost);
        EXPECT_EQ(lastPort("UIport_SetMemberComboCount"),
                  (std::vector<double>{0, double(r.step), double(r.cost), r.colour}))
            << int(r.step) << " " << r.cost;
    }
}

TEST_F(BattleChain, TheStepsActionTimeIsItsAnimationsPredictedTime) {
    // Card 1's timelines: its second attack plays 0.8 s, its third 1.2 s.
    GData::mBattleCharDic[1].actionID = 5;
    // The timelines are filed under the card's actionID, 5, not under its card ID, 1.
    TCharSkillData timelines;
    timelines.charId = 5;
    for (auto [type, seconds] :
         {std::pair{ESkillAnimation::Attack_2, 0.8f}, std::pair{ESkillAnimation::Attack_3, 1.2f}}) {
        const auto at = static_cast<std::size_t>(ModelAnimController::SkillAnimIndex(type));
        if (timelines.skillAy.size() <= at) timelines.skillAy.resize(at + 1);
        TFatalSkillEvent ev;
        ev.eventType = 1;
        ev.timeSpan = seconds;
        timelines.skillAy[at].eventAy.push_back(ev);
    }
    GData::mCharSkillDataDic[5] = timelines;
    place(0);
    member({2, 3, 0});
    ModelAnimController* m = BattleSys::model(0);
    // Without a step argument BattleSys takes the step from the model's CurAtkAniIdx. Index 0
    // reads entry 2, hence Attack_2 and 0.8 s; index 1 reads entry 3, hence 1.2 s and skill 103.
    EXPECT_FLOAT_EQ(BattleSys::getAtkActTime(0), 0.8f);
    m->CurAtkAniIdx(1);
    EXPECT_FLOAT_EQ(BattleSys::getAtkActTime(0), 1.2f);
    EXPECT_EQ(BattleSys::getAtkID(0).skillID, 103);
    EXPECT_TRUE(BattleSys::isNotNextAtk(0));
    m->CurAtkAniIdx(2);  // entry 0: no attack
    EXPECT_FLOAT_EQ(BattleSys::getAtkActTime(0), 0.0f);
    m->CurAtkAniIdx(7);
    EXPECT_FLOAT_EQ(BattleSys::getAtkActTime(0), 0.0f);
    EXPECT_FLOAT_EQ(BattleSys::getAtkActTime(12), 0.0f);
}

}  // namespace BattleChainTest
