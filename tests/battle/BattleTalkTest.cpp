/*
 * Checks which talk group speaks during a battle, how often it may do so, and how its lines then
 * run through the phases. The talk function fills the talk tables and starts the talk; check runs
 * one condition check and reads the chosen line list back from the speaker's card. BattleTalk
 * keeps the used-up groups as bits in mConditionCheck until SetBattleTalk starts a new wave, so
 * the order of these calls decides the results. The fixture restores this static state before and
 * after each test.
 */
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "battle/BattleTalk.h"
#include "data/GData.h"
#include "engine/time/FrameClock.h"
#include "support/battle/BattleFixture.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BattleTalkTest {

constexpr std::uint16_t kTalk = 5;

// Talk 5 of the given groups; line lists 1-8 of one line each, said by card 100 + list for 1.5 s.
void talk(std::vector<TBattleTalkGrp> groups) {
    TBattleTalk t;
    t.talkID = kTalk;
    // Groups beyond those given keep their default code 0. There is no bounds check, so at most as
    // many groups may be passed as talkGrp holds.
    for (std::size_t i = 0; i < groups.size(); ++i) t.talkGrp[i] = groups[i];
    GData::mBattleTalkDic.insert_or_assign(kTalk, t);
    for (std::uint16_t list = 1; list <= 8; ++list) {
        engine::TableVec<TBattleTalkStr> lines;
        lines.push_back(TBattleTalkStr{static_cast<std::uint16_t>(100 + list), u"line", 1500});
        GData::mBattleTalkStrDic.insert_or_assign(list, lines);
    }
    BattleTalk::SetBattleTalk(kTalk);
}

// BattleTalk is static and outlives the fixture, so it is restored both on construction and on
// destruction. Tests with several rows also call again between them.
struct Talk : battlerig::BattleFixture {
    Talk() { again(); }
    ~Talk() override { again(); }
    void again() {
        reset();
        BattleTalk::SetBattleTalk(0);
        BattleTalk::mTalkData.clear();
        BattleTalk::talkPhase = false;
        // Enemy 6 is the one fighter the conditions can look at. With HP 100 and an SP maximum of
        // 100, a value in a row reads directly as a percentage.
        place(6, 100).Skill_Max = 100;
        BattleSys::mTurnNum = 1;
        // The logs are cleared last, so that entries made by the setup above do not enter the
        // counts of a test.
        t.log().clear();
        log.clear();
    }
    // Which line list the check chose (0: none fired).
    static std::uint16_t check() {
        if (!BattleTalk::CheckTalkPhase()) return 0;
        return BattleTalk::mTalkData.empty() ? 0 : static_cast<std::uint16_t>(BattleTalk::mTalkData[0].charID - 100);
    }
};

TEST_F(Talk, EveryGroupThatHoldsIsUsedUpAndTheLastSpeaks) {
    using G = TBattleTalkGrp;
    struct Row {
        std::string name;
        // A group consists of its code, a number, the byte of the enemy cell and the line list.
        // {3, 50, 1, 1} speaks list 1 once the enemy on cell byte 1 has 50 % HP or less: 50 of 100
        // fires, 51 does not.
        std::vector<G> groups;
        std::uint32_t turn;
        std::int32_t hp, sp, spMax;
        std::vector<std::uint16_t> checks;  // the list chosen at each check of the wave
        // One bit per group, the first group lowest. A group that fired is used up even if a later
        // one spoke in its place; a condition that failed or cannot be tested leaves its bit at 0.
        std::uint8_t used;
    };
    // Enemy cell byte 1 is model index 6.
    const Row rows[]{
        {"two at once: the later speaks, the earlier never",
         {{1, 0, 0, 1}, {1, 0, 0, 2}},
         1,
         100,
         0,
         100,
         {2, 0},
         0b11},
        {"code 0 is used up unheard", {{0, 0, 0, 1}}, 1, 100, 0, 100, {0, 0}, 0b1},
        {"code 2 on its round", {{2, 3, 0, 1}}, 3, 100, 0, 100, {1, 0}, 0b1},
        {"code 2 before it", {{2, 3, 0, 1}}, 2, 100, 0, 100, {0}, 0},
        {"code 3 at the share", {{3, 50, 1, 1}}, 1, 50, 0, 100, {1}, 0b1},
        {"code 3 above it", {{3, 50, 1, 1}}, 1, 51, 0, 100, {0}, 0},
        {"code 3 on a fallen enemy", {{3, 10, 1, 1}}, 1, 0, 0, 100, {1}, 0b1},
        {"code 3 on a cell of nobody", {{3, 100, 2, 1}}, 1, 100, 0, 100, {0, 0}, 0},
        {"code 4 full for 100", {{4, 100, 1, 1}}, 1, 100, 100, 100, {1}, 0b1},
        {"code 4 with a maximum of 0", {{4, 0, 1, 1}}, 1, 100, 0, 0, {0, 0}, 0},
        {"code 8 on a multiple", {{8, 2, 0, 1}}, 4, 100, 0, 100, {1}, 0b1},
        {"code 8 off it", {{8, 2, 0, 1}}, 3, 100, 0, 100, {0}, 0},
        {"code 8 with period 0", {{8, 0, 0, 1}}, 4, 100, 0, 100, {0, 0}, 0},
        {"code 5 never", {{5, 0, 0, 1}}, 1, 100, 0, 100, {0}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        again();
        BattleSys::mTurnNum = r.turn;
        TCharacter_BattleData& e = *BattleSys::charData(6);
        e.Hp_Now = r.hp;
        e.Skill_Now = r.sp;
        e.Skill_Max = r.spMax;
        talk(r.groups);
        for (std::uint16_t want : r.checks) EXPECT_EQ(check(), want);
        // The groups left empty are code 0: used up at the first check.
        const auto own = static_cast<std::uint8_t>((1u << r.groups.size()) - 1u);
        EXPECT_EQ(BattleTalk::mConditionCheck & own, r.used);
        EXPECT_EQ(BattleTalk::mConditionCheck & ~own & 0xFF, 0xFF & ~own);
    }
}

TEST_F(Talk, AnUntestableGroupSaysSoOncePerWave) {
    // Neither group can be tested: the first has a period of 0, the second asks for the SP of a
    // cell where nobody stands. That makes two warnings, and the second check adds none.
    talk({{8, 0, 0, 1}, {4, 0, 2, 2}});
    check();
    check();
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 2);
    BattleTalk::SetBattleTalk(kTalk);
    check();
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 4) << "a new wave says it again";
}

TEST_F(Talk, ANewWaveLetsEveryGroupSpeakAgain) {
    talk({{1, 0, 0, 3}});
    EXPECT_EQ(check(), 3);
    EXPECT_EQ(check(), 0);
    BattleTalk::SetBattleTalk(kTalk);
    EXPECT_EQ(check(), 3);
    BattleTalk::SetBattleTalk(0);
    EXPECT_EQ(check(), 0);
    BattleTalk::SetBattleTalk(999);
    EXPECT_EQ(check(), 0) << "an unknown talk has eight groups of code 0";
    // A group of code 0 is used up without speaking, so a single check sets all eight bits.
    EXPECT_EQ(BattleTalk::mConditionCheck, 0xFF);
}

// The lines through the phase machine: each for its time, 0 ms the next frame, none before the screen is ready,
// the talk's end after the last.
TEST_F(Talk, LinesFollowEachOtherByTheirTimesThroughThePhases) {
    // List 9 is not among the lists 1 to 8 that talk writes, so it can be filled beforehand
    // without being overwritten.
    engine::TableVec<TBattleTalkStr> lines;
    lines.push_back(TBattleTalkStr{101, u"first", 100});
    lines.push_back(TBattleTalkStr{102, u"second", 0});
    GData::mBattleTalkStrDic.insert_or_assign(std::uint16_t{9}, lines);
    talk({{1, 0, 0, 9}});
    UI_Battle::isLoadComplete = false;
    // With a delay of 0 the check runs within this call, which is why the talk phase is expected
    // before the first step.
    BattlePhaseCtrl::SetBattlePhase(EBattlePhase::TurnStartTalkCheck, 0.0f);
    ASSERT_EQ(BattlePhaseCtrl::BattlePhase, EBattlePhase::TurnStartTalk);
    // One step is 0.05 s, so the line of 100 ms shown at the third step lasts two more and gives
    // way at the fifth. The line of 0 ms ends at the sixth.
    auto step = [] { BattlePhaseCtrl::CheckBattlePhaseForUpdate(0.05f); };
    step();
    step();
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_PrintSimpleAvg"), 0u) << "waits for the screen";
    UI_Battle::isLoadComplete = true;
    step();
    // The arguments are the speaker's card and the time in seconds. The time passes through a
    // float, so the exact comparison needs 0.1f; the double 0.1 would differ.
    EXPECT_EQ(lastPort("UIport_PrintSimpleAvg"), (std::vector<double>{101, 0.1f}));
    step();
    EXPECT_EQ(log.count(BattleLogKind::ScreenPort, "UIport_PrintSimpleAvg"), 1u) << "0.1 s not yet over";
    step();
    EXPECT_EQ(lastPort("UIport_PrintSimpleAvg"), (std::vector<double>{102, 0.0}));
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, EBattlePhase::TurnStartTalk);
    step();
    EXPECT_EQ(BattlePhaseCtrl::BattlePhase, EBattlePhase::ActPhase) << "after the last line";
    // The flag is shared beyond this test and has to go back to the value the test began with.
    UI_Battle::isLoadComplete = false;
}

TEST_F(Talk, TheFlagSetsTheGameSpeed) {
    struct Row {
        std::uint8_t aiKind;
        bool on;
        float before, after;
    };
    // Switching on sets the speed to 1.0. Switching off sets 1.4 for kind 2 and leaves the speed
    // alone for kinds 0 and 1; the odd value 1.2 shows that nothing is written there.
    const Row rows[]{{0, true, 1.4f, 1.0f}, {2, false, 1.0f, 1.4f}, {1, false, 1.0f, 1.0f}, {0, false, 1.2f, 1.2f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.aiKind) + (r.on ? " on" : " off"));
        BattleSys::mAIKind = r.aiKind;
        engine::clock().setTimeScale(r.before);
        BattleTalk::SetTalkPhase(r.on);
        EXPECT_EQ(BattleTalk::talkPhase, r.on);
        EXPECT_FLOAT_EQ(engine::clock().timeScale(), r.after);
    }
    BattleSys::mAIKind = 0;
    engine::clock().setTimeScale(1.0f);
}

}  // namespace BattleTalkTest
