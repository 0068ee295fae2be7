/*
 * Drives BattleCharCtrl's phase machine by hand through attacks, fatal and special skills,
 * defence, falls and model exchanges, and checks what it leaves in the shared state and in the
 * rig's log. The battle lives in statics of BattleSys, GData and BattlePhaseCtrl, so the fixture
 * sets them up before a test and resets several of them after it. A typical test gives an order
 * such as Attack or FatalSkill, steps frames until a phase is reached, then compares the phases
 * passed, as integers of ECharPhase, and the positions of log entries. Tests with several rows
 * keep one battle, so they must put back whatever a row has changed.
 */
#include "battle/AI.h"
#include "battle/BattleCharCtrl.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/testkit/ScriptedRandom.h"
#include "present/ModelAnimController.h"
#include "support/battle/BattleRig.h"
#include "ui/battle/UI_Battle.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace BattleCharCtrlTest {

using battlerig::BattleRig;
using A = ESkillAnimation;
using C = ECharPhase;

// Seconds handed to the fighters' step for one frame; rig.Step() moves the models without it.
constexpr float kDt = 0.1f;
constexpr std::uint16_t kMember = 1;
constexpr std::uint16_t kEnemy = 300;
// Skills: a front-dash hit on one random opponent, a fatal skill and a special skill of effect 300, both in place
// on the caster.
constexpr std::uint16_t kHit = 11;
constexpr std::uint16_t kFatal = 20;
constexpr std::uint16_t kSelf300 = 30;

// A story battle in its acting phase: my member on stand 0 (a two-step chain, x -300) against enemies on 6 and 7
// (x +300, +450). Frames are stepped by hand: the models' timelines, then the fighters' step.
struct Machine : ::testing::Test {
    // As a member, the rig exists before the constructor's body runs and goes only after the
    // destructor's body has finished.
    BattleRig rig;

    Machine() {
        rig.SetDeltas(100000, 100000);
        rig.AddChars({{.id = kMember, .wpID = 1, .actionID = 1, .npcID = 10}, {.id = kEnemy, .actionID = 1}});
        rig.AddWeapons({{.id = 1, .atkID = {1, 2, 0}}});
        rig.AddSkills({{.id = kHit, .dashPos = 2, .effSubject = 70},
                       {.id = kFatal, .dashPos = 1, .effSubject = 12},
                       {.id = kSelf300, .skillEffID = 300, .dashPos = 1, .effSubject = 12}});
        // Both cards have actionID 1, so member and enemy share these lengths. Expected times are
        // built from them, such as 0.5 s for Attack_1 plus 0.2 s for Dash, so a change here moves
        // those results too.
        rig.AddAnims({{1,
                       {{A::Down, 0.3f},
                        {A::Dash, 0.2f},
                        {A::DashBack, 0.2f},
                        {A::Attack_1, 0.5f},
                        {A::Attack_2, 0.5f},
                        {A::Ability_1, 0.4f},
                        {A::Ability_2, 0.4f},
                        {A::Ability_3, 0.4f},
                        {A::Ability_4, 0.4f},
                        {A::Ability_5, 0.4f},
                        {A::Skill_1, 1.0f}}}});
        for (std::uint16_t id : {kMember, kEnemy}) {
            TBattleCharData& card = GData::mBattleCharDic[id];
            // Both attacks use kHit at 1 power each, so a full chain takes 10 down to 8. The third
            // entry stays blank because the order {1, 2, 0} never names it.
            card.skillConsumeAy = {TSkillConsume{kHit, 1, 0}, TSkillConsume{kHit, 1, 0}, TSkillConsume{}};
            card.fatalSkillID = TFatalConsume{kFatal, 2, 0};
            // Index 1 is the one that SpecialSkill(0, 1) asks for.
            card.otherSkill[1] = TSpecialSconsume{kSelf300, 0};
        }
        TPlayerLvData lv;
        lv.lv = 1;
        lv.bp = 10;
        GData::mPlayerLvDic.insert_or_assign(std::uint16_t{1}, lv);
        rig.SetMode(EBattle::Normal);
        BattleSys::mOriginPos[0] = {-300.0f, 0.0f, 0.0f};
        BattleSys::mOriginPos[6] = {300.0f, 0.0f, 0.0f};
        BattleSys::mOriginPos[7] = {450.0f, 0.0f, 0.0f};
        // These statics outlive a test, so they are set to known values whatever ran before. With
        // 10 power on each side, a missing or double payment shows up as a plain difference from
        // 10.
        BattleSys::mAtkCmdInfo.clear();
        BattleSys::mNowActPower = 10;
        BattleSys::mEnemyNowAct = 10;
        BattleSys::mIsClickPause = false;
        BattleSys::mBFMode = false;
        BattleSys::mBFCharNum = 0;
        BattleSys::mDownTime = 0;
        BattleSys::mTotalUseActPower = 0;
        BattleSys::mSkillCount = 0;
        BattlePhaseCtrl::BattlePhase = EBattlePhase::ActPhase;
        place(0, kMember, 2);
        place(6, kEnemy, 1);
        // Cleared last, so that a test's log begins with its own orders and not with the setup.
        rig.Log().clear();
    }
    // Leaves no acting battle behind in the statics: the queued commands are dropped and the phase
    // is moved out of ActPhase.
    ~Machine() override {
        BattleSys::mAtkCmdInfo.clear();
        BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
        BattleSys::mIsClickPause = false;
        BattleSys::mBFMode = false;
        BattleSys::mBFCharNum = 0;
    }

    // Puts a card on a stand and gives it the two-step chain. rig.Place comes first because the
    // stand's record is dereferenced right after it. The record's order picks a step's skill and
    // the model's list its animation, so the two must agree. The current skill is loaded last,
    // since getAtkID reads the order just written.
    ModelAnimController* place(std::uint8_t stand, std::uint16_t card, std::int32_t aiMode) {
        ModelAnimController* m = rig.Place(stand, card);
        TCharacter_BattleData& d = *BattleSys::charData(stand);
        d.AtkOrder = {1, 2, 0};
        m->SetAtkAniList({1, 2});
        m->modAI->mAIMode = aiMode;
        BattleSys::charInfo(stand)->skill = BattleSys::getAtkID(stand, 0);
        return m;
    }
    ModelAnimController* model(std::uint8_t idx) { return BattleSys::model(idx); }
    C phase(std::uint8_t idx) { return BattleSys::charInfo(idx)->mCharPhase; }

    // The models move before the fighters, so a phase that waits for an animation or a dash sees
    // its end in the same frame. The other way round it would notice one frame late.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            rig.Step();
            BattleCharCtrl::CheckCharPhaseForUpdate(kDt);
        }
    }
    // Tests the condition before each frame, so one that already holds costs no frame, and once
    // more after the last frame. The limit turns a phase that never ends into a failed assertion
    // instead of an endless loop. Waiting for Idle only works if the order given before has
    // already left Idle.
    bool frameUntil(const std::function<bool()>& done, int maxFrames = 200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // The phases fighter idx went through, in order.
    std::vector<int> phasesOf(std::uint8_t idx) {
        std::vector<int> out;
        // An entry holds the fighter first and its phase second. Reading the log also catches
        // phases that begin and end within one frame, which polling phase() would miss.
        for (const BattleLogEntry& e : rig.Log().ofKind(BattleLogKind::CharPhase))
            if (e.numbers.at(0) == idx) out.push_back(int(e.numbers.at(1)));
        return out;
    }
    std::vector<std::vector<double>> numbersOf(BattleLogKind kind, std::string_view name) {
        std::vector<std::vector<double>> out;
        for (const BattleLogEntry& e : rig.Log().ofKind(kind, name)) out.push_back(e.numbers);
        return out;
    }
    // The position in the log of the first entry of kind and name with these leading numbers; -1 when none.
    long indexOf(BattleLogKind kind, std::string_view name, std::vector<double> lead) {
        const auto& all = rig.Log().entries();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const BattleLogEntry& e = all[i];
            // An empty name accepts entries of any name. Entries shorter than lead are skipped
            // before std::equal, which would otherwise read past their end. Since -1 is lower than
            // every position, a test should check for a match before it compares two results.
            if (e.kind != kind || (!name.empty() && e.name != name) || e.numbers.size() < lead.size()) continue;
            if (std::equal(lead.begin(), lead.end(), e.numbers.begin())) return long(i);
        }
        return -1;
    }
};

TEST_F(Machine, ATappedChainStaysAtItsTargetThenDashesHomeWithItsCoolDown) {
    ASSERT_TRUE(BattleCharCtrl::Attack(0));
    ASSERT_TRUE(frameUntil([&] { return phase(0) == C::Idle; })) << rig.Log().dump();
    // The first step dashes to the target and stays there: the chain goes on.
    EXPECT_EQ(phasesOf(0), (std::vector<int>{6, 7, 8, 9, 10, 0})) << rig.Log().dump();
    // The member started at -300 and the enemy stands at 300, so an x above 100 means it has not
    // gone home.
    EXPECT_GT(model(0)->Position().x, 100.0f);
    EXPECT_EQ(model(0)->CurAtkAniIdx(), 1);
    EXPECT_EQ(BattleSys::mNowActPower, 9u);
    EXPECT_EQ(BattleSys::charInfo(0)->skill.skillID, kHit);

    rig.Log().clear();
    // The second tap plays index 1. Entry 2 of the order is 0, so this step is the last: the
    // member dashes home, its index returns to 0 and the cool-down is set.
    ASSERT_TRUE(BattleCharCtrl::Attack(0));
    // Asks for Idle and for no movement, so that the position below is not read from a model still
    // under way.
    ASSERT_TRUE(frameUntil([&] { return phase(0) == C::Idle && !model(0)->IsOnMove(); })) << rig.Log().dump();
    // The last step plays where the fighter stands, then it dashes home and its chain starts again.
    EXPECT_EQ(phasesOf(0), (std::vector<int>{6, 7, 8, 9, 10, 0})) << rig.Log().dump();
    EXPECT_EQ(rig.Log().count(BattleLogKind::Dash, "Back"), 1u);
    EXPECT_FLOAT_EQ(model(0)->Position().x, -300.0f);
    EXPECT_EQ(model(0)->CurAtkAniIdx(), 0);
    EXPECT_TRUE(BattleSys::charInfo(0)->hasSetCD);
    EXPECT_EQ(BattleSys::mTotalUseActPower, 2);
    // The attack ends from the dash home's arrival.
    const long arrive = indexOf(BattleLogKind::Dash, "Arrive", {0});
    ASSERT_GE(arrive, 0);
    EXPECT_GT(indexOf(BattleLogKind::CharPhase, {}, {0, 9}), arrive);
}

// After a step the chain goes on from where the member stands while it can still act; when it cannot, it goes home
// keeping its place in the chain. A last step without cool-down ends the chain where the member stands.
TEST_F(Machine, BetweenStepsAMemberStaysOnlyWhileItCanActAndGoesHomeOnlyAfterACoolDown) {
    struct Row {
        std::string name;
        std::uint32_t powerAfterFirst;  // action power left for the second tap
        bool noCoolDown;
        int taps;
        float endX;
        std::uint8_t chainPos;
    };
    // The front dash stops 160 short of the enemy, at 300 - 160 = 140. In the third row 20 points
    // of buff 28 take the whole 2 s off, so there is no cool-down and the member stays at 140 with
    // its chain back at 0.
    const Row rows[]{
        {"power left: stays at the target", 9, false, 1, 140.0f, 1},
        {"no power left: home, chain kept", 0, false, 1, -300.0f, 1},
        {"a chain without cool-down ends in place", 9, true, 2, 140.0f, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BattleSys::mNowActPower = 10;
        BattleSys::charData(0)->BuffState.clear();
        // Buff 28 takes 0.1 s per point off the chain's 2 s cool-down.
        if (r.noCoolDown) BattleSys::charData(0)->BuffState.push_back(TBuffInfo{28, 20, 0, 1, 0});
        for (int tap = 0; tap < r.taps; ++tap) {
            ASSERT_TRUE(BattleCharCtrl::Attack(0)) << tap;
            // Set only after Attack has been accepted and paid for, so it bears on one thing:
            // whether the member can still act when the step ends. With 0 it goes home but keeps
            // index 1.
            if (tap == 0) BattleSys::mNowActPower = r.powerAfterFirst;
            ASSERT_TRUE(frameUntil([&] { return phase(0) == C::Idle && !model(0)->IsOnMove(); }));
        }
        EXPECT_FLOAT_EQ(model(0)->Position().x, r.endX);
        EXPECT_EQ(model(0)->CurAtkAniIdx(), r.chainPos);
        // Back to the start for the next row.
        BattleCharCtrl::OnAtkDashBack(0);
        // The rows share one battle. Without this the next row would start from where the last one
        // ended, with that row's skill and target.
        model(0)->PositionLocal(BattleSys::mOriginPos[0]);
        BattleSys::charInfo(0)->skill = BattleSys::getAtkID(0, 0);
        BattleSys::charInfo(0)->dashTargetIdx = 255;
        frame();
    }
}

TEST_F(Machine, TheBlockedTimeIsTheStepPlusTheDashPlusTheChainsCoolDown) {
    ASSERT_TRUE(BattleCharCtrl::Attack(0));
    ASSERT_TRUE(frameUntil([&] { return phase(0) == C::Idle; }));
    ASSERT_TRUE(BattleCharCtrl::Attack(0));
    // No frame runs between the second tap and this line, yet its entry is already there: the
    // blocked time is predicted when the attack starts, not measured while it plays.
    const auto cds = numbersOf(BattleLogKind::ScreenPort, "UIport_SetMemberCdTime");
    ASSERT_EQ(cds.size(), 2u) << rig.Log().dump();
    // Step 0.5 s and dash 0.2 s, no mask; then step 0.5 s and the chain's 2 s, mask kind 1.
    EXPECT_EQ(cds[0].at(0), 0);
    EXPECT_NEAR(cds[0].at(1), 0.7, 1e-5);
    EXPECT_EQ(cds[0].at(2), 0);
    EXPECT_NEAR(cds[1].at(1), 2.5, 1e-5);
    EXPECT_EQ(cds[1].at(2), 1);
}

TEST_F(Machine, APveEnemyPlaysItsChainOnceThenGoesHomeAndEndsItsAttack) {
    // The fixture only gives stand 7 its home position; the fighter itself is placed here.
    place(7, kEnemy, 1);
    BattleCharCtrl::EnemyAttack(7, 0);
    ASSERT_TRUE(frameUntil([&] { return phase(7) == C::Idle && !model(7)->IsOnMove(); })) << rig.Log().dump();
    // The list is a loop: 11 opens the attack, then 12, 7, 8, 9, 10 is one step and 13 leads back
    // to 12. After two steps 12 finds nothing left to play, so 14 and 0 end the attack.
    EXPECT_EQ(phasesOf(7), (std::vector<int>{11, 12, 7, 8, 9, 10, 13, 12, 7, 8, 9, 10, 13, 12, 14, 0}))
        << rig.Log().dump();
    EXPECT_EQ(BattleSys::charInfo(7)->enemyTargetIdx, 0);
    EXPECT_TRUE(BattleSys::charInfo(7)->hasSetCD);
    EXPECT_EQ(model(7)->CurAtkAniIdx(), 0);
    EXPECT_FLOAT_EQ(model(7)->Position().x, 450.0f);
    EXPECT_EQ(rig.Log().count(BattleLogKind::Call, "AI::resetTime"), 1u);
    EXPECT_GE(indexOf(BattleLogKind::ModelPlay, "End", {7, double(int(A::Attack_1))}), 0);
    EXPECT_GE(indexOf(BattleLogKind::ModelPlay, "End", {7, double(int(A::Attack_2))}), 0);
}

TEST_F(Machine, InAClassMatchAnEnemysStepEndsInItsRestingPhase) {
    rig.SetMode(EBattle::Class);
    // Set by hand because Attack, unlike EnemyAttack, is given no target. The phases then match
    // those of a member's tapped step and not the 11 to 14 of a story enemy.
    BattleSys::charInfo(6)->enemyTargetIdx = 0;
    ASSERT_TRUE(BattleCharCtrl::Attack(6));
    ASSERT_TRUE(frameUntil([&] { return phase(6) == C::Idle; }));
    EXPECT_EQ(phasesOf(6), (std::vector<int>{6, 7, 8, 9, 10, 0})) << rig.Log().dump();
}

// The fatal skill's cut-in closes touch and pauses the battle; type 0 reopens both when the cut-in ends, type 1
// only when the skill's animation has ended.
TEST_F(Machine, FatalTypesReopenTouchAndPauseAfterTheCutInOrAfterTheAnimation) {
    for (std::uint8_t type : {0, 1}) {
        SCOPED_TRACE(int(type));
        GData::mBattleCharDic[kMember].fatalSkillID.fatalType = type;
        // The skill empties Skill_Now and costs 2 power, so both are filled up again for the
        // second type.
        BattleSys::charData(0)->Skill_Now = BattleSys::charData(0)->Skill_Max;
        BattleSys::charInfo(0)->isDefend = false;
        BattleSys::mIsClickPause = false;
        BattleSys::mNowActPower = 10;
        rig.Log().clear();
        ASSERT_TRUE(BattleCharCtrl::FatalSkill(0, false, 0));
        EXPECT_TRUE(BattleSys::isClickPause());
        EXPECT_EQ(phase(0), C::FatalSkillWaitPicStart);
        EXPECT_EQ(BattleSys::charData(0)->Skill_Now, 0);
        EXPECT_EQ(BattleSys::mNowActPower, 8u);
        // One frame takes the fighter from the start of the cut-in to its end. Type 0 has lifted
        // the pause by then, while type 1 still holds it.
        frame();
        ASSERT_EQ(phase(0), C::FatalSkillWaitPicEnd);
        EXPECT_EQ(BattleSys::isClickPause(), type == 1);
        // The enemy outside the skill is hidden only while a type 1 skill plays.
        EXPECT_EQ(model(6)->Visible(), type == 0);
        ASSERT_TRUE(frameUntil([&] { return phase(0) == C::Idle; })) << rig.Log().dump();
        EXPECT_EQ(phasesOf(0), (std::vector<int>{21, 22, 23, 24, 25, 0}));
        const long end = indexOf(BattleLogKind::ModelPlay, "End", {0, double(int(A::Skill_1))});
        const long reopen = indexOf(BattleLogKind::ScreenPort, "UIport_CloseTouch", {1});
        // The battle's own pause entry has no name (the models' carry theirs).
        long resume = -1;
        // Searched by hand because indexOf takes an empty name as any name and could return a
        // model's pause entry instead.
        for (std::size_t i = 0; i < rig.Log().entries().size() && resume < 0; ++i) {
            const BattleLogEntry& e = rig.Log().entries()[i];
            if (e.kind == BattleLogKind::Pause && e.name.empty() && e.numbers == std::vector<double>{0})
                resume = long(i);
        }
        ASSERT_GE(end, 0);
        ASSERT_GE(reopen, 0);
        ASSERT_GE(resume, 0);
        // Checks both directions at once: for type 0 the entry must come before the animation's
        // end, for type 1 it must not.
        EXPECT_EQ(reopen < end, type == 0) << rig.Log().dump();
        EXPECT_EQ(resume < end, type == 0);
        EXPECT_FALSE(BattleSys::isClickPause());
        EXPECT_TRUE(model(6)->Visible());
        EXPECT_FALSE(model(0)->isAnyPause());
    }
    EXPECT_EQ(BattleSys::mSkillCount, 2);
}

TEST_F(Machine, AFatalSkillAimedAtTheCasterUsesSlot0AndDashesOnlyWhenAway) {
    // Gives the fatal skill the dashPos that kHit uses for its front dash, while its effSubject
    // still aims it at the caster. Whether it dashes then depends only on where the caster stands:
    // not at its home of -300, but from 0.
    GData::mSkillDic[kFatal].dashPos = 2;
    for (float x : {-300.0f, 0.0f}) {
        SCOPED_TRACE(x);
        model(0)->PositionLocal({x, 0.0f, 0.0f});
        BattleSys::charData(0)->Skill_Now = BattleSys::charData(0)->Skill_Max;
        // A leftover value: it must not turn up as the timeline's targetStandIdx, which is
        // expected to be 0.
        BattleSys::charInfo(0)->dashStand = 3;
        BattleSys::mNowActPower = 10;
        ASSERT_TRUE(BattleCharCtrl::FatalSkill(0, false, 0));
        // Two frames carry the fighter past the cut-in, so that the timeline of Skill_1 is the
        // running one.
        frame(2);
        const TFatalSkillObject* t = model(0)->RunningTimeline();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->type, A::Skill_1);
        EXPECT_EQ(t->primaryTarget, 0);
        EXPECT_EQ(t->targetStandIdx, 0);
        EXPECT_EQ(t->needDash, x != -300.0f);
        // Ends the animation by hand instead of playing out its 1.0 s.
        model(0)->FireAnimationEnd();
        ASSERT_TRUE(frameUntil([&] { return phase(0) == C::Idle && !model(0)->IsOnMove(); }));
    }
}

// Without a cut-in there is nothing to stop the battle for, so the log must hold no pause and no
// touch entry. The last check compares exactly, which is why it widens 0.2f to double: the literal
// 0.2 is a different number.
TEST_F(Machine, ASpecialSkillOfEffect300SkipsTheCutIn) {
    ASSERT_TRUE(BattleCharCtrl::SpecialSkill(0, 1));
    ASSERT_TRUE(frameUntil([&] { return phase(0) == C::Idle; })) << rig.Log().dump();
    EXPECT_EQ(phasesOf(0), (std::vector<int>{27, 30, 31, 0}));
    EXPECT_EQ(rig.Log().count(BattleLogKind::ScreenPort, "UIport_PrintBigAttack"), 0u);
    EXPECT_EQ(rig.Log().count(BattleLogKind::Pause), 0u);
    EXPECT_EQ(rig.Log().count(BattleLogKind::ScreenPort, "UIport_CloseTouch"), 0u);
    EXPECT_GE(indexOf(BattleLogKind::ModelPlay, "Play", {0, double(int(A::Ability_2))}), 0) << rig.Log().dump();
    // Back on its stand the caster clears the field's darkness.
    EXPECT_EQ(numbersOf(BattleLogKind::ScreenPort, "UIport_BackGroundDarkControl"),
              (std::vector<std::vector<double>>{{1.0, 1.0, double(0.2f)}}));
}

TEST_F(Machine, ASpecialSkillPlaysTheAbilityOfItsKind) {
    struct Row {
        std::int32_t kind;
        A anim;
    };
    // Kinds 0 to 4 play Ability_1 to Ability_5 in order; 7 lies outside that range and falls back
    // to Ability_1.
    for (const Row& r : {Row{0, A::Ability_1}, Row{1, A::Ability_2}, Row{2, A::Ability_3}, Row{3, A::Ability_4},
                         Row{4, A::Ability_5}, Row{7, A::Ability_1}}) {
        SCOPED_TRACE(r.kind);
        BattleCharCtrl::parms(0)->mSpecialSkillKind = r.kind;
        // Called directly, without the phases that lead to it, so that only the choice by
        // mSpecialSkillKind is tested.
        BattleCharCtrl::SpecialSkillWaitPicEnd(0);
        EXPECT_EQ(model(0)->CurrentPlaySkill(), r.anim);
    }
}

TEST_F(Machine, AFallWaitsUntilNoAttackIsUnderWayAgainstTheFighter) {
    ASSERT_TRUE(BattleCharCtrl::Attack(0));
    // Both orders are given before any frame runs, so the fall is requested while the member's
    // attack on stand 6 is still under way. Down logs no phase at that point: 38 appears only
    // after the member has returned to 0.
    BattleSys::charData(6)->Hp_Now = 0;
    BattleCharCtrl::Down(6);
    ASSERT_TRUE(frameUntil([&] { return phase(6) == C::DownEnd; })) << rig.Log().dump();
    const long memberDone = indexOf(BattleLogKind::CharPhase, {}, {0, 0});
    const long fall = indexOf(BattleLogKind::CharPhase, {}, {6, 38});
    ASSERT_GE(memberDone, 0);
    EXPECT_GT(fall, memberDone) << rig.Log().dump();
    EXPECT_EQ(phasesOf(6), (std::vector<int>{38, 39, 40, 41}));
    EXPECT_FALSE(model(6)->BoxColliderOn());
    EXPECT_FALSE(model(6)->modAI->enabled());
    // Counts my side's falls, so an enemy's leaves it at 0.
    EXPECT_EQ(BattleSys::mDownTime, 0);
}

TEST_F(Machine, MyFallsAreCountedUpTo255) {
    place(1, kMember, 2);
    // The first fall raises 254 to 255 and the second must leave it there.
    BattleSys::mDownTime = 254;
    for (std::uint8_t idx : {0, 1}) {
        BattleSys::charData(idx)->Hp_Now = 0;
        BattleCharCtrl::Down(idx);
    }
    // Nobody is attacking either member, so a single frame is enough for both falls to start.
    frame();
    EXPECT_EQ(phase(0), C::DownWaitActStart);
    EXPECT_EQ(phase(1), C::DownWaitActStart);
    EXPECT_EQ(BattleSys::mDownTime, 255);
}

TEST_F(Machine, ADashTheFlyingModelWouldIgnoreIsGivenOnceItLands) {
    model(0)->SetOnFly(true);
    ASSERT_TRUE(BattleCharCtrl::Attack(0));
    // For these frames the member is held in Attack and no dash is begun. Once the model has
    // landed the kept dash goes out exactly once, and the phases are those of an attack that was
    // never delayed.
    frame(5);
    EXPECT_EQ(phase(0), C::Attack);
    EXPECT_EQ(rig.Log().count(BattleLogKind::Dash, "To"), 0u);
    model(0)->SetOnFly(false);
    ASSERT_TRUE(frameUntil([&] { return phase(0) == C::Idle; })) << rig.Log().dump();
    EXPECT_EQ(rig.Log().count(BattleLogKind::Call, "BattleCharCtrl::dashIssued"), 1u);
    EXPECT_EQ(rig.Log().count(BattleLogKind::Dash, "Arrive"), 1u);
    EXPECT_EQ(phasesOf(0), (std::vector<int>{6, 7, 8, 9, 10, 0}));
}

TEST_F(Machine, ADashWaitingForAModelThatLeftIsDropped) {
    model(0)->SetOnFly(true);
    ASSERT_TRUE(BattleCharCtrl::Attack(0));
    // The new model has the same stand and the same card, so only the model's own identity shows
    // that the waiting dash was meant for another. A dash kept by stand alone would move the
    // newcomer.
    BattleSys::removeModel(0);
    place(0, kMember, 2);
    frame(3);
    EXPECT_EQ(rig.Log().count(BattleLogKind::Call, "BattleCharCtrl::dashIssued"), 0u);
}

// One step of a fighter in a waiting phase, by the model's state: the phase it ends in.
TEST_F(Machine, EachWaitMovesOnWhenItsModelIsFreeEnough) {
    // The waits differ in what they let pass. HitWaitStart needs a model that neither flies nor
    // plays, FlyWaitStart accepts one that plays but not one that flies, and AttackWaitActStart
    // the reverse. ModelChangeIn, SkillToChar, SkillSplit and CanNotAct are not moved on by this
    // step even when the model is free.
    enum Model { Free, Playing, Flying };
    struct Row {
        C from;
        Model state;
        C expected;
    };
    // clang-format off
    const Row rows[]{
        {C::IdleWaitStart, Free, C::Idle},            {C::IdleWaitStart, Playing, C::IdleWaitStart},
        {C::IdleWaitStart, Flying, C::IdleWaitStart}, {C::DashBackWaitStart, Free, C::Idle},
        {C::AttackWaitActStart, Flying, C::Idle},     {C::AttackWaitActStart, Playing, C::AttackWaitActStart},
        {C::HitWaitStart, Free, C::Idle},             {C::HitWaitStart, Flying, C::HitWaitStart},
        {C::HitWaitStart, Playing, C::HitWaitStart},  {C::FlyWaitStart, Playing, C::Idle},
        {C::FlyWaitStart, Flying, C::FlyWaitStart},   {C::DownWaitActStart, Free, C::DownEnd},
        {C::DownWaitActStart, Playing, C::DownWaitActStart},
        {C::ModelChangeOutStart, Playing, C::ModelChangeOutStart},
        {C::ModelChangeIn, Free, C::ModelChangeIn},   {C::SkillToChar, Free, C::SkillToChar},
        {C::SkillSplit, Free, C::SkillSplit},         {C::CanNotAct, Free, C::CanNotAct},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(int(r.from)) + " " + std::to_string(int(r.state)));
        ModelAnimController* m = model(6);
        // The rows reuse one model, so flight and animation are cleared before the row's state is
        // set. Playing gets a length of 10 s, and the models are not stepped here, so the
        // animation cannot run out during the check.
        m->SetOnFly(r.state == Flying);
        m->StopAnimation();
        m->SetIsPlaying(false);
        if (r.state == Playing) {
            m->SetPlayTime(A::Hit, 10.0f);
            m->Play(A::Hit);
        }
        BattleSys::charInfo(6)->mCharPhase = r.from;
        BattleCharCtrl::CheckCharPhaseForUpdate(kDt);
        EXPECT_EQ(phase(6), r.expected);
    }
}

TEST_F(Machine, TheTutorialsHitStepLeavesAHitMemberWeak) {
    // Answers 2 for this one step and 0 for any other, so the result below depends on that step
    // alone.
    UI_NoviceTeaching::mScriptedCheckStep = [](std::int32_t group, std::int32_t step) {
        return group == 221 && step == 221010 ? 2 : 0;
    };
    // Both fighters start in the same phase, so the difference comes from who they are: stand 0
    // plays Weak, while stand 6 takes the usual way through setCharIdle. Both end in Idle.
    for (std::uint8_t idx : {0, 6}) BattleSys::charInfo(idx)->mCharPhase = C::HitWaitStart;
    BattleCharCtrl::CheckCharPhaseForUpdate(kDt);
    EXPECT_EQ(model(0)->CurrentPlaySkill(), A::Weak);
    EXPECT_NE(model(6)->CurrentPlaySkill(), A::Weak);
    EXPECT_EQ(numbersOf(BattleLogKind::Call, "BattleSys::setCharIdle"), (std::vector<std::vector<double>>{{6}}));
    EXPECT_EQ(phase(0), C::Idle);
    EXPECT_EQ(phase(6), C::Idle);
}

TEST_F(Machine, AnExchangedOutModelIsRemovedAndItsStandRests) {
    BattleSys::charInfo(6)->isChangeModel = true;
    // The model is neither flying nor playing, so one step finishes the exchange. The stand's
    // charInfo outlives the model and is still read below, but the entry in mMecaCtrlDic is gone.
    BattleSys::charInfo(6)->mCharPhase = C::ModelChangeOutStart;
    BattleCharCtrl::CheckCharPhaseForUpdate(kDt);
    EXPECT_FALSE(BattleSys::mMecaCtrlDic.contains(6));
    EXPECT_FALSE(BattleSys::charInfo(6)->isChangeModel);
    EXPECT_EQ(phase(6), C::Idle);
}

TEST_F(Machine, TheRedirectingPhasesRunTheAttackStartTheyName) {
    struct Row {
        C set;
        std::vector<int> seen;
    };
    // Each list starts with the phase that is set, followed by the attack start it leads to, the
    // end of the attack and Idle: 13, 12, 14, 0. No frame is run, so the whole way is gone inside
    // one SetCharPhase call.
    for (const Row& r : {Row{C::EnemyAttackNext, {13, 12, 14, 0}}, Row{C::MindAttackDashCenterEnd, {17, 18, 20, 0}},
                         Row{C::MindAttackNext, {19, 18, 20, 0}}}) {
        SCOPED_TRACE(int(r.set));
        rig.Log().clear();
        // No chain left to play: each start finds its repeat count at 0 and ends the attack at its stand.
        BattleCharCtrl::SetCharPhase(6, r.set, 0.0f);
        EXPECT_EQ(phasesOf(6), r.seen);
    }
}

TEST_F(Machine, AnIdleFighterLiftsAStrayPauseUnlessThePlayerPaused) {
    // The order of the two passes matters: the first leaves the model without a pause, so the
    // second starts from the same state.
    for (bool clickPause : {false, true}) {
        SCOPED_TRACE(clickPause);
        BattleSys::mIsClickPause = clickPause;
        model(6)->Pause(false);
        BattleCharCtrl::CheckCharPhaseForUpdate(kDt);
        EXPECT_EQ(model(6)->isAnyPause(), clickPause);
    }
}

TEST_F(Machine, TheRestingPhaseOfADefenderIsDefend) {
    BattleSys::charInfo(6)->isDefend = true;
    // The resting phase is chosen from isDefend at the moment of the call, so the flag has to be
    // changed before it.
    BattleCharCtrl::SetCharIdlePhase(6);
    EXPECT_EQ(phase(6), C::Defend);
    BattleSys::charInfo(6)->isDefend = false;
    BattleCharCtrl::SetCharIdlePhase(6);
    EXPECT_EQ(phase(6), C::Idle);
}

TEST_F(Machine, ARefusedAttackPaysNothingAndATapHearsTheRefusal) {
    struct Row {
        std::string name;
        bool actPhase;
        bool hideEnemy;
        bool aiOn;
        std::size_t sounds;
        std::size_t tips;
    };
    const Row rows[]{
        {"the gate refuses a tap", false, false, false, 1, 0},
        {"the gate refuses the AI", false, false, true, 0, 0},
        {"no target for a tap", true, true, false, 1, 1},
        {"no target for the AI", true, true, true, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        rig.Log().clear();
        // Outside ActPhase the order is refused before a target matters: there is a sound for a
        // tap but no tip. In ActPhase, buff 58 on the only enemy leaves no target, and a tap gets
        // both.
        BattlePhaseCtrl::BattlePhase = r.actPhase ? EBattlePhase::ActPhase : EBattlePhase::TurnEnd;
        BattleSys::charData(6)->BuffState.clear();
        if (r.hideEnemy) BattleSys::charData(6)->BuffState.push_back(TBuffInfo{58, 0, 0, 1, 0});
        model(0)->modAI->isAiOn = r.aiOn;
        EXPECT_FALSE(BattleCharCtrl::Attack(0));
        // Builds r.sounds copies of the entry {4}, so 0 expects an empty list and not an entry
        // holding 0.
        EXPECT_EQ(numbersOf(BattleLogKind::Sound, {}), std::vector<std::vector<double>>(r.sounds, {4}));
        EXPECT_EQ(rig.Log().count(BattleLogKind::ScreenPort, "UIport_TipLable_Ptrint"), r.tips);
        EXPECT_EQ(phase(0), C::Idle);
        EXPECT_EQ(BattleSys::mNowActPower, 10u);
        EXPECT_FALSE(BattleSys::charInfo(0)->hasAttack);
    }
}

TEST_F(Machine, ADefenceCostsTheSidesPowerButAPveEnemysAndSoundsOnlyForATap) {
    struct Row {
        std::string name;
        EBattle mode;
        std::uint8_t idx;
        bool aiOn;
        std::uint32_t myPower;
        std::uint32_t enemyPower;
        std::size_t sounds;
    };
    // A defence costs 1 power from the pool of the fighter's own side: 10 to 9 in mNowActPower for
    // a member, or in mEnemyNowAct for a class match enemy. A story enemy pays nothing. Auto play
    // silences the sound but does not change the price.
    const Row rows[]{
        {"a tapped member", EBattle::Normal, 0, false, 9, 10, 1},
        {"a member on auto play", EBattle::Normal, 0, true, 9, 10, 0},
        {"a story enemy", EBattle::Normal, 6, false, 10, 10, 0},
        {"a class match enemy", EBattle::Class, 6, false, 10, 9, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        rig.Log().clear();
        rig.SetMode(r.mode);
        BattleSys::mNowActPower = 10;
        BattleSys::mEnemyNowAct = 10;
        BattleSys::mIsDefended = 0;
        // Stands 0 and 6 each serve two rows, so hasAttack is cleared before the order and
        // isDefend after it; otherwise the second row would start with the first one's flags.
        BattleSys::charInfo(r.idx)->hasAttack = false;
        model(r.idx)->modAI->isAiOn = r.aiOn;
        ASSERT_TRUE(BattleCharCtrl::Defend(r.idx));
        EXPECT_EQ(phase(r.idx), C::Defend);
        EXPECT_TRUE(BattleSys::charInfo(r.idx)->isDefend);
        EXPECT_EQ(BattleSys::mIsDefended, 1);
        EXPECT_EQ(BattleSys::mNowActPower, r.myPower);
        EXPECT_EQ(BattleSys::mEnemyNowAct, r.enemyPower);
        EXPECT_EQ(numbersOf(BattleLogKind::Sound, {}), std::vector<std::vector<double>>(r.sounds, {1}));
        BattleSys::charInfo(r.idx)->isDefend = false;
    }
}

TEST_F(Machine, EachDefenceTriggerRollsOnceVisibleBuffsFirst) {
    GData::mSkillDic[40] = TSkill{.skillID = 40, .skillEffID = 3};
    GData::mSkillDic[41] = TSkill{.skillID = 41, .skillEffID = 2};
    TCharacter_BattleData& d = *BattleSys::charData(0);
    // Added first but rolled last, since the visible list goes before the hidden one. The second
    // number is the chance in percent and the third the skill to run.
    d.hideBuffState.push_back(TBuffInfo{371, 50, 41, 1, 0});
    d.BuffState.push_back(TBuffInfo{371, 50, 40, 1, 0});
    d.BuffState.push_back(TBuffInfo{371, 50, 41, 1, 0});
    // The first visible trigger hits (10 < 50) and its buff lands (its landing and value draws), the second misses
    // (50), the hidden one hits (49) and its effect takes its value draw.
    engine::testkit::ScriptedRandom rnd{10, 0, 0, 50, 49, 0};
    rig.InjectRandom(&rnd);
    ASSERT_TRUE(BattleCharCtrl::Defend(0));
    // rnd is a local object, so the rig has to let go of it before the test returns.
    rig.InjectRandom(nullptr);
    // The bounds tell the draws apart: {0, 100} is a chance and {0, 1} a value. The sequence is
    // trigger, landing, value, then the missed trigger alone, then trigger and value. Skill 41's
    // effect takes no landing draw.
    std::vector<std::vector<double>> bounds;
    for (const auto& c : rnd.calls()) bounds.push_back(c.args);
    EXPECT_EQ(bounds, (std::vector<std::vector<double>>{{0, 100}, {0, 100}, {0, 1}, {0, 100}, {0, 100}, {0, 1}}));
    // Skill 40's buff is on the defender.
    EXPECT_TRUE(std::any_of(d.BuffState.begin(), d.BuffState.end(), [](const TBuffInfo& b) { return b.buffID == 3; }));
}

TEST_F(Machine, APveEnemysFatalSkillCostsNoPowerAndOpensNoRush) {
    struct Row {
        EBattle mode;
        std::uint32_t enemyPower;
        bool rush;
    };
    // The fatal skill costs 2, so the class match enemy goes from 10 to 8 and opens the rush as
    // its first fighter. The story enemy keeps its 10, yet its Skill_Now is emptied all the same.
    for (const Row& r : {Row{EBattle::Normal, 10, false}, Row{EBattle::Class, 8, true}}) {
        SCOPED_TRACE(int(r.mode));
        rig.SetMode(r.mode);
        BattleSys::mEnemyNowAct = 10;
        BattleSys::mBFMode = false;
        BattleSys::mBFCharNum = 0;
        BattleSys::charData(6)->Skill_Now = BattleSys::charData(6)->Skill_Max;
        ASSERT_TRUE(BattleCharCtrl::FatalSkill(6, true, 0));
        EXPECT_EQ(BattleSys::charData(6)->Skill_Now, 0);
        EXPECT_EQ(BattleSys::mEnemyNowAct, r.enemyPower);
        EXPECT_EQ(BattleSys::mBFMode, r.rush);
        EXPECT_EQ(BattleSys::mBFCharNum, r.rush ? 1 : 0);
        // No frame runs here, so the cut-in's pause would stay on into the next row unless it is
        // lifted by hand.
        BattleSys::pauseOff();
    }
    // Only my side's fatal skills raise this count; two by an enemy leave it at 0.
    EXPECT_EQ(BattleSys::mSkillCount, 0);
}

TEST_F(Machine, TheRushBonusCountsTheFightersAlreadyInTheRush) {
    BattleSys::mBFMode = true;
    BattleSys::mBFCharNum = 2;
    BattleSys::charData(0)->Skill_Now = BattleSys::charData(0)->Skill_Max;
    ASSERT_TRUE(BattleCharCtrl::FatalSkill(0, false, 0));
    // The bonus is looked up before the caster joins: with 2 fighters in the rush it is entry 2 -
    // 1 = 1, and only then does the count become 3. Raising the count first would pick entry 2.
    EXPECT_FLOAT_EQ(BattleSys::charInfo(0)->bfDamageUp, BattleConst::RUSH_DAMAGE_UP[1]);
    EXPECT_EQ(BattleSys::mBFCharNum, 3);
}

TEST_F(Machine, AFatalSkillInTheTutorialAdvancesAtMostOneStep) {
    // Says yes only to 201 with 201053. The recorded calls show {201, 18} tried first and refused,
    // then the accepted pair, and nothing after it.
    rig.ScriptTutorial([](std::int32_t id, std::int32_t step) { return id == 201 && step == 201053; });
    BattleSys::charData(0)->Skill_Now = BattleSys::charData(0)->Skill_Max;
    ASSERT_TRUE(BattleCharCtrl::FatalSkill(0, false, 0));
    EXPECT_EQ(rig.NoviceCalls(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{201, 18}, {201, 201053}}));
}

}  // namespace BattleCharCtrlTest
