#include "SpecialsRig.h"

#include "battle/AI.h"
#include "battle/ConnectBattle.h"

#include <string>

namespace BattleCutInTest {

using namespace specialsrig;
using L = BattleLogKind;

struct CutIn : SpecialsRig {
    CutIn() {
        place(0);
        place(1);
        place(6);
        place(7);
        place(8);
        rig.Log().clear();
    }
    void fullSp(std::uint8_t idx) { BattleSys::charData(idx)->Skill_Now = BattleSys::charData(idx)->Skill_Max; }
};

// The caster is counted into the rush before its cut-in: with others in it the voice becomes the combined one and
// the picture takes a later slot (the fifth and every later one share slot 5), with the rush display on.
TEST_F(CutIn, TheVoiceAndThePictureSlotFollowTheRushCount) {
    struct Row {
        std::string name;
        bool rush;
        std::uint8_t count;
        std::uint16_t npc;
        std::vector<double> voice;
        double slot;
        bool rushShown;
    };
    const Row rows[]{
        {"no rush", false, 0, 10, {1006}, 0, false},
        {"the first of a rush", true, 1, 10, {1006}, 0, false},
        {"the second", true, 2, 10, {1007}, 1, true},
        {"the third", true, 3, 10, {1008}, 2, true},
        {"the sixth", true, 6, 10, {1008}, 5, true},
        {"the eighth", true, 8, 10, {1008}, 5, true},
        {"no voice id", true, 2, 0, {}, 1, true},
        {"the last voice id", false, 0, 40000, {4000006}, 0, false},
        {"past the voice ids", false, 0, 40001, {}, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        rig.Log().clear();
        GData::mBattleCharDic[kMember].npcID = r.npc;
        BattleSys::mBFMode = r.rush;
        BattleSys::mBFCharNum = r.count;
        BattleCharCtrl::FatalSkillPic(0);
        EXPECT_EQ(sounds(), r.voice);
        EXPECT_EQ(numbersOf(L::ScreenPort, "UIport_PrintBigAttack"),
                  (std::vector<std::vector<double>>{{0, kFatal, r.slot}}));
        const std::vector<std::vector<double>> rushShown{{1, 1}};
        EXPECT_EQ(numbersOf(L::ScreenPort, "UIport_RushModeControl"),
                  r.rushShown ? rushShown : std::vector<std::vector<double>>{});
        EXPECT_EQ(phase(0), C::FatalSkillWaitPicStart);
        EXPECT_TRUE(BattleSys::isClickPause());
        BattleSys::pauseOff();
    }
}

TEST_F(CutIn, ASpecialSkillKeepsTheFirstSlotAndThePlainVoiceInARush) {
    BattleSys::mBFMode = true;
    BattleSys::mBFCharNum = 3;
    BattleCharCtrl::parms(0)->mSpecialSkillKind = 0;
    BattleCharCtrl::SpecialSkillPic(0);
    EXPECT_EQ(sounds(), (std::vector<double>{1006}));
    EXPECT_EQ(numbersOf(L::ScreenPort, "UIport_PrintBigAttack"), (std::vector<std::vector<double>>{{0, kSpecial, 0}}));
    EXPECT_EQ(rig.Log().count(L::ScreenPort, "UIport_RushModeControl"), 0u);
    EXPECT_EQ(phase(0), C::SpecialSkillWaitPicStart);
    EXPECT_EQ(BattleSys::mBFCharNum, 3);
}

// A full cut-in darkens the field fully and leaves only the caster and its targets, each listed once, on it and
// moving; a normal one darkens by half and hides nobody. Only my caster busies my boxes.
TEST_F(CutIn, AFullCutInLeavesOnlyTheCasterAndItsTargetsOnTheField) {
    struct Row {
        std::uint8_t caster;
        std::uint8_t fatalType;
        double dark;
    };
    for (const Row& r : {Row{0, 0, 0.5}, Row{0, 1, 0.0}, Row{6, 1, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "caster " << int(r.caster) << " type " << int(r.fatalType));
        rig.Log().clear();
        for (std::uint8_t i : {0, 1, 6, 7, 8}) model(i)->Visible(true);
        GData::mBattleCharDic[BattleSys::charData(r.caster)->CardId].fatalSkillID.fatalType = r.fatalType;
        const std::uint8_t a = r.caster < 6 ? 6 : 0;
        const std::uint8_t b = r.caster < 6 ? 7 : 1;
        info(r.caster).skillEff = {TSkillEffInfo{kFatal, {a}}, TSkillEffInfo{kFatal, {a, b}}};
        BattleCharCtrl::FatalSkillPic(r.caster);
        EXPECT_EQ(numbersOf(L::ScreenPort, "UIport_BackGroundDarkControl"),
                  (std::vector<std::vector<double>>{{r.dark, r.caster < 6 ? 1.0 : 0.0, double(0.2f)}}));
        const std::vector<std::uint8_t> list = BattleCharCtrl::parms(r.caster)->mFatalTargetList;
        if (r.fatalType == 1) {
            EXPECT_EQ(list, (std::vector<std::uint8_t>{r.caster, a, b}));
        } else {
            EXPECT_EQ(list, (std::vector<std::uint8_t>{r.caster}));
        }
        for (std::uint8_t i : {0, 1, 6, 7, 8}) {
            const bool inSkill = i == r.caster || i == a || i == b;
            EXPECT_EQ(model(i)->Visible(), r.fatalType == 0 || inSkill) << int(i);
            EXPECT_EQ(model(i)->isAnyPause(), r.fatalType == 0 || !inSkill) << int(i);
        }
        EXPECT_EQ(rig.Log().count(L::ScreenPort, "UIport_CharacterBoxStateSet") > 0, r.caster < 6);
        BattleSys::pauseOff();
        for (std::uint8_t i : {0, 1, 6, 7, 8}) BattleSys::BattleTeam[i % 6].MainState = 0;
    }
}

// The whole fatal skill and the whole special skill from the event log: picture, animation, the dash home and the
// field given back.
TEST_F(CutIn, TheFatalAndTheSpecialSkillRunThroughTheirPhasesInOrder) {
    fullSp(0);
    ASSERT_TRUE(BattleCharCtrl::FatalSkill(0, false, 0));
    ASSERT_TRUE(frameUntil([&] { return phase(0) == C::Idle; })) << rig.Log().dump();
    EXPECT_EQ(phasesOf(0), (std::vector<int>{21, 22, 23, 24, 25, 0}));
    expectInOrder({{L::Sound, {}, {1006}},
                   {L::ScreenPort, "UIport_TimeStopControl", {0}},
                   {L::ScreenPort, "UIport_CloseTouch", {0}},
                   {L::ScreenPort, "UIport_PrintBigAttack", {0, kFatal, 0}},
                   {L::ScreenPort, "UIport_BackGroundDarkControl", {0.5, 1}},
                   {L::CharPhase, {}, {0, 22}},
                   {L::CharPhase, {}, {0, 23}},
                   {L::ScreenPort, "UIport_CloseTouch", {1}},
                   {L::ScreenPort, "UIport_TimeStopControl", {1}},
                   {L::ModelPlay, "Play", {0, double(int(A::Skill_1))}},
                   {L::ModelPlay, "End", {0, double(int(A::Skill_1))}},
                   {L::CharPhase, {}, {0, 24}},
                   {L::CharPhase, {}, {0, 25}},
                   {L::ScreenPort, "UIport_BackGroundDarkControl", {1, 1}},
                   {L::CharPhase, {}, {0, 0}}});

    rig.Log().clear();
    BattleSys::mNowActPower = 10;
    ASSERT_TRUE(BattleCharCtrl::SpecialSkill(0, 0));
    ASSERT_TRUE(frameUntil([&] { return phase(0) == C::Idle; })) << rig.Log().dump();
    EXPECT_EQ(phasesOf(0), (std::vector<int>{27, 28, 29, 30, 31, 0}));
    expectInOrder({{L::Sound, {}, {1006}},
                   {L::ScreenPort, "UIport_PrintBigAttack", {0, kSpecial, 0}},
                   {L::CharPhase, {}, {0, 28}},
                   {L::CharPhase, {}, {0, 29}},
                   {L::ModelPlay, "Play", {0, double(int(A::Ability_1))}},
                   {L::ModelPlay, "End", {0, double(int(A::Ability_1))}},
                   {L::CharPhase, {}, {0, 30}},
                   {L::CharPhase, {}, {0, 31}},
                   {L::ScreenPort, "UIport_BackGroundDarkControl", {1, 1}},
                   {L::CharPhase, {}, {0, 0}}});
}

// While another living fighter is still in its fatal skill or in its special skill's acting phases the field
// stays half dark; the picture waits of a special skill and a fallen fighter do not count.
TEST_F(CutIn, TheFieldStaysHalfDarkWhileAnotherCasterActs) {
    struct Row {
        std::string name;
        C other;
        bool otherAlive;
        double dark;
    };
    const Row rows[]{
        {"nobody else", C::Idle, true, 1.0},
        {"another fatal skill", C::FatalSkillWaitActStart, true, 0.5},
        {"its cut-in", C::FatalSkill, true, 0.5},
        {"a special skill acting", C::SpecialSkillWaitActEnd, true, 0.5},
        {"a special picture", C::SpecialSkillWaitPicStart, true, 1.0},
        {"a fallen caster", C::FatalSkillWaitActStart, false, 1.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        rig.Log().clear();
        info(7).mCharPhase = r.other;
        BattleSys::charData(7)->Hp_Now = r.otherAlive ? 100 : 0;
        BattleCharCtrl::BackgroundColorReturn(0);
        EXPECT_EQ(numbersOf(L::ScreenPort, "UIport_BackGroundDarkControl"),
                  (std::vector<std::vector<double>>{{r.dark, 1, double(0.2f)}}));
    }
}

// Home after its fatal skill an enemy gets its AI timer back, my member only with its AI on; a queued fatal tap is
// cast then.
TEST_F(CutIn, HomeAfterItsSkillTheCasterRestsAndItsTimerRestarts) {
    struct Row {
        std::uint8_t idx;
        bool aiOn;
        std::size_t timer;
    };
    for (const Row& r : {Row{6, false, 1}, Row{0, false, 0}, Row{0, true, 1}}) {
        SCOPED_TRACE(testing::Message() << int(r.idx) << " ai " << r.aiOn);
        rig.Log().clear();
        model(r.idx)->modAI->isAiOn = r.aiOn;
        info(r.idx).mCharPhase = C::FatalSkillWaitActEnd;
        BattleCharCtrl::OnFatalDashBack(r.idx);
        EXPECT_EQ(phase(r.idx), C::Idle);
        EXPECT_EQ(rig.Log().count(L::Call, "AI::resetTime"), r.timer);
    }
    fullSp(0);
    info(0).isPreClickFatal = true;
    info(0).mCharPhase = C::SpecialSkillWaitActEnd;
    BattleCharCtrl::OnSpecialDashBack(0);
    EXPECT_EQ(phase(0), C::FatalSkillWaitPicStart);
}

// Only a fatal skill does the rush's bookkeeping at its end; in a co-op battle another client rolls for, the enemy
// goes on with its next received action after either skill.
TEST_F(CutIn, HomeAfterItsSkillTheRushAndTheReceivedActionsGoOn) {
    struct Row {
        std::string name;
        void (*home)(std::uint8_t);
        bool rolls;
        std::size_t rushRestarts;
        std::size_t queueLeft;
    };
    const Row rows[]{
        {"fatal", BattleCharCtrl::OnFatalDashBack, false, 1, 0},
        {"special", BattleCharCtrl::OnSpecialDashBack, false, 0, 0},
        {"fatal, this client rolls", BattleCharCtrl::OnFatalDashBack, true, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        rig.Log().clear();
        rig.SetMode(EBattle::Connect);
        BattleSys::mIsNeedRandAct = r.rolls;
        BattleSys::mBFMode = true;
        ConnectBattle::mEnemyActionQueue[0] = {TEnemyAction{}};
        info(6).mCharPhase = C::FatalSkillWaitActEnd;
        r.home(6);
        EXPECT_EQ(rig.Log().count(L::Call, "setBFCountOn"), r.rushRestarts);
        EXPECT_EQ(ConnectBattle::mEnemyActionQueue[0].size(), r.queueLeft);
    }
    ConnectBattle::mEnemyActionQueue[0].clear();
}

TEST_F(CutIn, TheDeveloperPanelCastsOnlyForMyMembers) {
    BattleCharCtrl::clickSpeciallSkill(6, 0);
    EXPECT_EQ(phase(6), C::Idle);
    BattleCharCtrl::clickSpeciallSkill(0, 0);
    EXPECT_EQ(phase(0), C::SpecialSkillWaitPicStart);
}

}  // namespace BattleCutInTest
