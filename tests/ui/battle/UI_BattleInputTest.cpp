// The battle screen played by touch on its content layout: taps on the member cards behind the tutorial gates,
// swipes, the long press, drag and tap locks through the battle camera, the tip labels and the detail panel.

#include "battle/AI.h"
#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiReach.h"
#include "present/ModelAnimController.h"
#include "ui/battle/BattleFieldModels.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/battle/Com_Battle_CharacterBox.h"
#include "ui/common/Com_LongClick.h"

#include <gtest/gtest.h>

#include <string>

namespace UI_BattleInputTest_cpp {

// Six members (cards 1-6) against one enemy (card 8) on stand 7, in my side's action state with power to spare.
class BattleInput : public BattleScreen {
protected:
    BattleInput() { InstallFieldModels(t.dataDir()); }
    // The tutorial hooks, the step and the novice flag are static and outlive the fixture, so they
    // are put back here; a script hook left set would still gate the card taps of the next test.
    ~BattleInput() override {
        UI_NoviceTeaching::mScriptedCheckStep = nullptr;
        UI_NoviceTeaching::mScriptedCheckNovice = nullptr;
        UI_NoviceTeaching::mCurrentStep = 0;
        GData::mIsNovice = false;
        RemoveFieldModels();
    }

    // Loads the screen, ends the opening, seats the fighters and starts my round, in that order,
    // then refreshes the cards and runs one step so they show the seated members.
    UI_Battle& Ready() {
        UI_Battle& s = Load();
        StopOpening();
        // The opening's banner, which a tap would otherwise meet first, has gone by.
        s.mOpeningBanners.mInfo_Start1_Object->setActive(false);
        // Stand i gets card i + 1, so stand and card numbers differ by one: the member on stand 0
        // is looked up in the card table under 1.
        for (std::uint8_t i = 0; i < 6; ++i) place(i, 100, std::uint16_t(i + 1));
        place(7, 100, 8);
        StartMyRound(t);
        UI_Battle::UIport_UpdateBoxData_All();
        t.step();
        // Cleared last, so that ports called while loading and starting the round do not enter a
        // test's counts.
        log.clear();
        return s;
    }

    // Where a person touches the object: its collider's centre on screen.
    static engine::Vec2 At(engine::SceneObject* obj) {
        // A missing object fails the test but does not end it; the touch then goes to the screen's
        // origin instead of dereferencing null.
        EXPECT_TRUE(obj);
        return obj ? engine::widgets::pressPoint(*obj).screen : engine::Vec2{};
    }
    static engine::SceneObject* Card(std::size_t n) {
        return &UI_Battle::Inst()->BattleCharacterBox_cs.at(n)->object();
    }
    // Throws for a stand without a model; Ready seats stands 0 to 5 and 7, so 6 and 8 are not
    // available here.
    static engine::SceneObject* Model(std::uint8_t stand) { return &BattleSys::mMecaCtrlDic.at(stand)->object(); }

    // Counts the calls of one screen port since the log was last cleared, which is why the table
    // tests clear it in each row.
    std::size_t Calls(std::string_view port) const { return log.ofKind(BattleLogKind::ScreenPort, port).size(); }
};

// Each row sets up a tutorial situation, taps card 0 and counts the attack ports that came
// through: one where the gate lets the tap pass, none where it holds it back.
TEST_F(BattleInput, ACardTapAttacksBehindTheTutorialGates) {
    Ready();
    struct Row {
        const char* name;
        bool novice;
        int script, step;
        bool attacks;
    };
    // The scripts gate in opposite ways: 205 lets a tap through at 553 but holds it at 546 and
    // 552, while 220 holds it at 220022 and lets it through at 220023. Script 206 has a row to
    // show that a script without a gate does not block.
    const Row rows[] = {
        {"outside the tutorial", false, 0, 0, true},    {"201 at a tapping step", true, 201, 201006, true},
        {"201 at step 4", true, 201, 4, true},          {"201 at step 20 goes on", true, 201, 20, true},
        {"201 at another step", true, 201, 5, false},   {"205 at 546", true, 205, 546, false},
        {"205 at 552", true, 205, 552, false},          {"205 elsewhere", true, 205, 553, true},
        {"220 at 220023", true, 220, 220023, true},     {"220 elsewhere", true, 220, 220022, false},
        {"another script goes on", true, 206, 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GData::mIsNovice = r.novice;
        const int script = r.script;
        // The script number is captured by value because the hook is static and stays set after
        // the row has ended. It answers 1 for that script whatever step it is asked about; the
        // step itself is read from mCurrentStep.
        UI_NoviceTeaching::mScriptedCheckStep = [script](std::int32_t g, std::int32_t) { return g == script ? 1 : 0; };
        UI_NoviceTeaching::mCurrentStep = r.step;
        log.clear();
        t.input().tap(At(Card(0)));
        t.step(2);
        EXPECT_EQ(Calls("OnClick_CharacterBox_Attack"), r.attacks ? 1u : 0u);
        // This compares the addresses of the two literals, not their text; as the names all
        // differ, it holds for the first row alone, where the port's arguments are checked as
        // well.
        if (r.name == rows[0].name) {
            EXPECT_EQ(lastPort("OnClick_CharacterBox_Attack"), (std::vector<double>{0, 0, 1}));
        }
    }
}

// Each row presses card 2, moves by d and releases. A defence needs more than 150 pixels to the
// right and a cast more than 150 upwards, so 150 itself does nothing.
TEST_F(BattleInput, ASwipeOfMoreThan150PixelsRightDefendsAndUpCasts) {
    UI_Battle& s = Ready();
    struct Row {
        const char* name;
        engine::Vec2 d;
        std::size_t defends, casts;
    };
    // The distance is taken along one axis, not along the path: {120, 120} is about 170 pixels
    // long and still does nothing. A smaller sideways part does no harm, as {160, 100} defends and
    // {-100, 160} casts.
    const Row rows[] = {
        {"right", {200, 0}, 1, 0},
        {"up", {0, 200}, 0, 1},
        {"exactly 150", {150, 0}, 0, 0},
        {"up 150", {0, 150}, 0, 0},
        {"equal diagonal", {120, 120}, 0, 0},
        {"left", {-200, 0}, 0, 0},
        {"down", {0, -200}, 0, 0},
        {"mostly right", {160, 100}, 1, 0},
        {"mostly up", {-100, 160}, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A defence or cast in an earlier row can change the member and use up power, so each row
        // starts again from an idle member with 10 power; otherwise "mostly right" would depend on
        // what "right" left behind.
        BattleSys::charInfo(2)->isDefend = false;
        BattleSys::charInfo(2)->hasAttack = false;
        BattleSys::charInfo(2)->mCharPhase = ECharPhase::Idle;
        BattleSys::BattleTeam[2].MainState = 0;
        BattleSys::mNowActPower = 10;
        log.clear();
        const engine::Vec2 from = At(Card(2));
        t.input().press(from);
        // One step before the move lets the screen take the press, so that the hint can be checked
        // while the finger is still on the card.
        t.step();
        EXPECT_TRUE(s.mInputPanel.mDoTaskPoint->activeSelf()) << "the action hint shows while pressed";
        EXPECT_TRUE(s.mInputPanel.mDoTaskPoint_Def->activeSelf());
        EXPECT_FALSE(s.mInputPanel.mDoTaskPoint_BigAttack->activeSelf()) << "no full skill gauge";
        t.input().moveTo(from + r.d, 4);
        t.input().release();
        // Six steps outlast the four given to the move, which leaves room for the release to be
        // handled before the counts are read.
        t.step(6);
        EXPECT_EQ(Calls("UIport_Def"), r.defends);
        EXPECT_EQ(Calls("UIport_BigAttack"), r.casts);
        EXPECT_FALSE(s.mInputPanel.mDoTaskPoint->activeSelf());
        // The recorded press position returns to zero after the release, so a later release cannot
        // be measured from an old starting point.
        EXPECT_EQ(s.mInputPanel.Box_MouseTouch_Pos, engine::Vec3{});
    }

    // Outside my side's action state the press records nothing: its release only hides the hint and the tip.
    UI_Battle::BattleState = BattleControlState::Enemy_Round;
    // Both are switched on by hand; were they hidden from the start, the checks below would pass
    // even if the release did nothing.
    s.mInputPanel.mDoTaskPoint->setActive(true);
    s.mInputPanel.mInfo_BigAttackDetailPrint->setActive(true);
    log.clear();
    t.input().press(At(Card(2)));
    // 300 pixels up is twice the distance a cast needs, so the missing cast comes from the battle
    // state and not from a short swipe.
    t.input().moveTo(At(Card(2)) + engine::Vec2{0, 300}, 4);
    t.input().release();
    t.step(7);
    EXPECT_EQ(Calls("UIport_BigAttack"), 0u);
    EXPECT_FALSE(s.mInputPanel.mDoTaskPoint->activeSelf());
    EXPECT_FALSE(s.mInputPanel.mInfo_BigAttackDetailPrint->activeSelf());
}

TEST_F(BattleInput, ALongPressOpensTheTipFrameAndItsTapDoesNotAttack) {
    UI_Battle& s = Ready();
    // Stand 0 holds card 1, so this is the pressed member's row; the 3 is the number the tip's
    // label is expected to show.
    GData::mBattleCharDic[1].fatalSkillID = {0, 3, 0};
    // The full gauge is what brings up the cast hint; in the swipe test, without it, the same
    // press leaves that hint hidden.
    BattleSys::BattleTeam[0].Skill_Now = BattleSys::BattleTeam[0].Skill_Max;
    t.input().press(At(Card(0)));
    // The finger stays down without moving for sixteen steps, long enough to pass the card's
    // long-press time, so the release that follows no longer counts as a tap.
    t.step(16);
    EXPECT_TRUE(s.mInputPanel.mInfo_BigAttackDetailPrint->activeSelf());
    EXPECT_EQ(s.mInputPanel.mInfo_BigAttackDetailPrint_SkillBp->text(), u"3");
    EXPECT_TRUE(s.mInputPanel.mDoTaskPoint_BigAttack->activeSelf()) << "it may cast";
    t.input().release();
    t.step(2);
    EXPECT_EQ(Calls("OnClick_CharacterBox_Attack"), 0u);
    EXPECT_FALSE(s.mInputPanel.mInfo_BigAttackDetailPrint->activeSelf()) << "the release closes it";
}

TEST_F(BattleInput, ADragFromAMemberLocksTheEnemyItIsReleasedOn) {
    UI_Battle& s = Ready();
    // Every member starts without a target, so that a target found later can only have come from
    // the drag.
    for (std::uint8_t m = 0; m < 6; ++m) BattleSys::charInfo(m)->enemyTargetIdx = BattleConst::STAND_IDX_NULL;
    // Onto one of my own models: nothing.
    t.input().press(At(Model(0)));
    t.input().moveTo(At(Model(1)), 5);
    // Three steps are fewer than the five of the move, so the line is checked in the middle of the
    // drag, before the release hides it.
    t.step(3);
    EXPECT_TRUE(s.mInputPanel.mDottedline_Object->activeSelf()) << "the line follows the drag";
    t.input().release();
    t.step(4);
    EXPECT_FALSE(s.mInputPanel.mDottedline_Object->activeSelf());
    EXPECT_EQ(BattleSys::charInfo(0)->enemyTargetIdx, BattleConst::STAND_IDX_NULL);
    EXPECT_FALSE(s.mInputPanel.mDottedline_Target[0]->activeSelf());

    // Onto the enemy: that member alone aims there, and marker 0 shows for a second.
    t.input().drag(At(Model(0)), At(Model(7)), 6);
    t.step(9);
    // The enemy is stored by its stand number, 7, not by its place in the enemy team.
    EXPECT_EQ(BattleSys::charInfo(0)->enemyTargetIdx, 7);
    EXPECT_EQ(BattleSys::charInfo(1)->enemyTargetIdx, BattleConst::STAND_IDX_NULL);
    EXPECT_TRUE(s.mInputPanel.mDottedline_Target[0]->activeSelf());
    // A little more than the marker's one second, so that the check does not fall on the very
    // frame it goes out.
    t.stepFor(1.1f);
    EXPECT_FALSE(s.mInputPanel.mDottedline_Target[0]->activeSelf());
}

// Unlike a drag, which starts at one member and sets that member's target alone, a tap on the
// enemy names no member, so all six take it as their target.
TEST_F(BattleInput, ATapOnAnEnemyLocksItForEveryMemberAndShowsItsPanel) {
    UI_Battle& s = Ready();
    t.input().tap(At(Model(7)));
    t.step(2);
    for (std::uint8_t m = 0; m < 6; ++m) EXPECT_EQ(BattleSys::charInfo(m)->enemyTargetIdx, 7) << int(m);
    EXPECT_TRUE(s.mInputPanel.mDottedline_Target[0]->activeSelf());
    EXPECT_TRUE(s.mBossPanel.mInfo_BossStateBox->activeSelf());
    EXPECT_EQ(UI_Battle::BossState_NowIndex, 7);

    // The panel refreshes only forced for the fighter shown, and never for an empty seat.
    const float full = s.mBossPanel.mBossState_Bar->fillAmount();
    // EnemyTeam is not indexed by stand, so stand 7 is converted first; using 7 directly would
    // address another entry.
    BattleSys::EnemyTeam[BattleSys::modelToTeamIdx(7)].Hp_Now = 50;
    // Stand 7 is already the fighter shown, so the unforced call returns with the bar as it was,
    // although Hp_Now has since dropped to 50.
    UI_Battle::Info_BossState_DataSet_forciblyChange(7, false);
    EXPECT_FLOAT_EQ(s.mBossPanel.mBossState_Bar->fillAmount(), full);
    UI_Battle::Info_BossState_DataSet_forciblyChange(7, true);
    EXPECT_FLOAT_EQ(s.mBossPanel.mBossState_Bar->fillAmount(), 50.0f / float(BattleSys::getCharMaxHp(7)));
    UI_Battle::Info_BossState_DataSet_forciblyChange(9, true);
    EXPECT_EQ(UI_Battle::BossState_NowIndex, 7);
}

TEST_F(BattleInput, EachTipKindShowsItsLabelForItsSeconds) {
    UI_Battle& s = Ready();
    const char* kNames[] = {"NotRange",       "FriendNotChange",  "CannotUse",     "AllDeadNotChange",
                            "EmptyNotChange", "OneDeadNotChange", "NoAliveChange", "MemberNumberOut"};
    // Kinds 1 to 8 each light one label, so kind 3 shows kNames[2], "CannotUse". Kinds 0 and 9 lie
    // just outside the range: the frame still opens, but no label in it lights.
    for (int kind = 0; kind <= 9; ++kind) {
        SCOPED_TRACE(kind);
        UI_Battle::UIport_TipLable_Ptrint(static_cast<std::uint8_t>(kind), 0.5f);
        EXPECT_TRUE(s.mInputPanel.mInfo_TipLable->activeSelf());
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(FindUnder(s.mInputPanel.mInfo_TipLable.get(), kNames[k])->activeSelf(), k + 1 == kind);
    }
    // No step runs inside the loop, so the time starts to count here, from the last call's half
    // second.
    t.stepFor(0.6f);
    EXPECT_FALSE(s.mInputPanel.mInfo_TipLable->activeSelf());
}

TEST_F(BattleInput, TheCardShowsItsMembersState) {
    UI_Battle& s = Ready();
    Com_Battle_CharacterBox& box = *s.BattleCharacterBox_cs.at(1);
    struct Row {
        const char* name;
        std::int32_t hp;
        int state;
        float cdNow, cdMax;
        float mask;
        const char* mark;  // null: hidden
        bool dead;
    };
    // The order of the rows matters. Cooling down gives 1.0 / 2.0 = 0.5, and defending fills the
    // mask whatever the cool-down says. State 3 leaves the mask untouched, so its 1.0 is what the
    // row before it left; moved behind another row, it would expect a different value.
    const Row rows[] = {
        {"cooling down", 100, 0, 1.0f, 2.0f, 0.5f, nullptr, false},
        {"defending", 100, 1, 1.0f, 2.0f, 1.0f, "UIb_001", false},
        {"out of range", 100, 2, 0, 1, 1.0f, "UIb_002", false},
        {"short of power", 100, 5, 0, 1, 1.0f, "UIb_003", false},
        {"abnormal", 100, 6, 0, 1, 1.0f, nullptr, false},
        {"state 3 keeps the mask", 100, 3, 0, 1, 1.0f, nullptr, false},
        {"dead", 0, 0, 1.0f, 2.0f, 0.0f, nullptr, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TCharacter_BattleData& m = BattleSys::BattleTeam[1];
        m.Hp_Now = r.hp;
        m.MainState = r.state;
        m.Attack_Cd_Now = r.cdNow;
        m.Attack_Cd_Max = r.cdMax;
        box.UpdateBoxData();
        EXPECT_FLOAT_EQ(box.Mask->fillAmount(), r.mask);
        EXPECT_EQ(box.StateSprite->object().activeSelf(), r.mark != nullptr);
        if (r.mark) {
            EXPECT_EQ(box.StateSprite->spriteName(), r.mark);
        }
        EXPECT_EQ(box.DieMask->object().activeSelf(), r.dead);
        // The bar is measured against the member's computed maximum, and not against a maximum
        // given in the row.
        EXPECT_FLOAT_EQ(box.HpBar->fillAmount(), float(r.hp) / float(BattleSys::getCharMaxHp(1)));
        if (r.dead) {
            // The row itself leaves MainState at 0: the card works out the death from Hp_Now being
            // 0, and greys its skill icons with it.
            EXPECT_EQ(box.CharacterData_Box.MainState, UI_Battle::MainState_Die);
            for (const auto& icon : box.SkillSprite) EXPECT_EQ(icon->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
        }
    }

    // A zero cool-down reported gives a full maximum; an empty skill maximum fills nothing.
    BattleSys::BattleTeam[1].Hp_Now = 100;
    BattleSys::BattleTeam[1].MainState = 0;
    BattleSys::BattleTeam[1].Skill_Max = 0;
    UI_Battle::UIport_SetMemberCdTime(1, 0.0f, 0);
    // The maximum is raised to 1 so that the mask's division of current by maximum stays defined:
    // 0 / 1 gives an empty mask.
    EXPECT_FLOAT_EQ(BattleSys::BattleTeam[1].Attack_Cd_Max, 1.0f);
    EXPECT_FLOAT_EQ(box.Mask->fillAmount(), 0.0f);
    EXPECT_EQ(box.Mask->fillDirection(), engine::FillDirection::Radial360);
    // Skill_Max is 0 here; a plain division would give NaN, which would fail this comparison.
    EXPECT_FLOAT_EQ(box.SkillBar->fillAmount(), 0.0f);
    // The last argument picks how the mask drains: 0 gave the radial fill above, 1 gives the
    // vertical one.
    UI_Battle::UIport_SetMemberCdTime(1, 2.0f, 1);
    EXPECT_EQ(box.Mask->fillDirection(), engine::FillDirection::Vertical);
    t.stepFor(1.0f);
    // One second of the two has gone, so 1 / 2 is left; the tolerance covers the frame-sized steps
    // in which time passes.
    EXPECT_NEAR(box.Mask->fillAmount(), 0.5f, 0.02f) << "the mask follows the live cool-down";

    // The attack being chained lights its icon; the full-skill frame takes its rush form outside the enemy's round.
    UI_Battle::UIport_SetMemberComboCount(1, 2, 0, 0);
    // The chain number counts from 1 and the icons from 0, so a chain of 2 lights icon 1 and
    // leaves icon 0 grey.
    EXPECT_EQ(box.SkillSprite[1]->color(), engine::Color::white);
    EXPECT_EQ(box.SkillSprite[0]->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    BattleSys::mBFMode = true;
    UI_Battle::UIport_CharacterBoxMaxSkill(1, true);
    EXPECT_TRUE(box.SkillMaxSprite_BF->activeSelf());
    EXPECT_FALSE(box.SkillMaxSprite->activeSelf());
    UI_Battle::BattleState = BattleControlState::Enemy_Round;
    // The rush mode is still on, but the restart picks the frame again from the current state, and
    // in the enemy's round that is the plain one.
    UI_Battle::UI_port_CharacterBoxMaxSkillReStart();
    EXPECT_FALSE(box.SkillMaxSprite_BF->activeSelf());
    EXPECT_TRUE(box.SkillMaxSprite->activeSelf());
    UI_Battle::UIport_CharacterBoxMaxSkill(1, false);
    EXPECT_FALSE(box.SkillMaxSprite->activeSelf());
    BattleSys::mBFMode = false;

    // A stand without a member hides the card's body.
    BattleSys::BattleTeam[1].Index = -1;
    // An Index of -1 marks the stand as empty; the refresh then hides the body instead of drawing
    // the old numbers.
    box.UpdateBoxData();
    EXPECT_FALSE(box.BoxObject->activeSelf());
}

TEST_F(BattleInput, ABuffRowPagesWhenItHoldsMoreThanSix) {
    UI_Battle& s = Ready();
    Com_Battle_CharacterBox& box = *s.BattleCharacterBox_cs.at(0);
    // Writes the row as text, one entry per slot: substr(9) cuts "condition" from the sprite's
    // name, so condition007 reads "007", and a hidden slot reads "-".
    const auto shown = [&box]() {
        std::string out;
        for (const auto& slot : box.BuffStateSprite)
            out += slot->object().activeSelf() ? slot->spriteName().substr(9) + " " : std::string("- ");
        return out;
    };
    struct Row {
        int count;
        std::vector<std::string> pages;
        bool back;
    };
    // A paging row lists its first page again at the end to prove the wrap: with 7 buffs the
    // second page holds 007 alone, and the turn after it brings back 001 to 006. Exactly 6 buffs
    // fit on one page and stand still.
    const Row rows[] = {
        {0, {"- - - - - - "}, true},
        {6, {"001 002 003 004 005 006 "}, false},
        {7, {"001 002 003 004 005 006 ", "007 - - - - - ", "001 002 003 004 005 006 "}, false},
        {13,
         {"001 002 003 004 005 006 ", "007 008 009 010 011 012 ", "013 - - - - - ", "001 002 003 004 005 006 "},
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.count);
        BattleSys::BattleTeam[0].BuffState.clear();
        for (int k = 1; k <= r.count; ++k) BattleSys::BattleTeam[0].BuffState.push_back({std::uint16_t(k)});
        // The refresh starts the row again at its first page, whatever page the previous row of
        // the table had reached.
        UI_Battle::UIport_UpdateBuffState(0);
        EXPECT_EQ(box.BuffBackObj->activeSelf(), r.back);
        EXPECT_EQ(box.BuffStateRunCheck, r.pages.size() > 1);
        for (std::size_t p = 0; p < r.pages.size(); ++p) {
            EXPECT_EQ(shown(), r.pages[p]) << "page " << p;
            // Slightly more than one page's time, so each check falls just after a turn. Three
            // waits add up to 0.15 seconds of excess, far too little to skip a page.
            t.stepFor(2.05f);
        }
    }
    // The icons are named by buff id, zero-padded to three digits.
    BattleSys::BattleTeam[0].BuffState = {{5}, {1000}};
    UI_Battle::UIport_UpdateBuffState(0);
    EXPECT_EQ(box.BuffStateSprite[0]->spriteName(), "condition005");
    // Three digits is the least width, not a limit: 1000 keeps all four.
    EXPECT_EQ(box.BuffStateSprite[1]->spriteName(), "condition1000");
}

TEST_F(BattleInput, WhileAnItemWaitsForItsTargetATapOnMyOwnModelPutsItAway) {
    UI_Battle& s = Ready();
    // The bag's window is out of the way while the item waits for a tap on the field.
    s.mItemPanel.mInfo_UseItemObject->setActive(false);
    UI_Battle::BattleState = BattleControlState::Choose_State;
    // An object whose name is no number (an effect's box) names no fighter, not member 0.
    engine::SceneObject* effect = engine::scene::createObject("EF30001");
    // Called directly, as a lock on that object would be. Reading the name as 0 would mean member
    // 0, and a tap on member 0 is what ends the choice further down, so the unchanged state proves
    // that the name was rejected.
    s.AllLocking(effect);
    EXPECT_EQ(UI_Battle::BattleState, BattleControlState::Choose_State);
    t.input().tap(At(Model(7)));
    t.step(2);
    EXPECT_EQ(UI_Battle::BattleState, BattleControlState::Choose_State) << "an enemy outside the item's targets";
    t.input().tap(At(Model(0)));
    t.step(2);
    EXPECT_EQ(UI_Battle::BattleState, BattleControlState::Rire_Time);
    // The window was hidden by hand at the start, so this shows that putting the item away does
    // not open it again.
    EXPECT_FALSE(s.mItemPanel.mInfo_UseItemObject->activeSelf());
}

}  // namespace UI_BattleInputTest_cpp

namespace UI_BattleInputTest_cpp {

TEST_F(BattleInput, APanelBoxRowPagesOnlyWhileItHoldsMoreThanItsSlots) {
    UI_Battle& s = Ready();
    UI_Battle::BuffState_Ptint& row = s.mChangePanel.mChangeBuffState[0];
    TCharacter_BattleData member;
    // Seven buffs are one more than the row's slots, the smallest count that makes it page.
    for (int k = 1; k <= 7; ++k) member.BuffState.push_back({std::uint16_t(k)});
    UI_Battle::BuffStatePrintControl(member, row);
    EXPECT_TRUE(row.BuffStateRunCheck);
    EXPECT_FALSE(row.back->activeSelf());
    // The member is a local record the screen knows nothing of, so the test drives the row itself,
    // one call per frame. After 101 frames the row has turned once, to the page that holds the
    // seventh buff alone.
    for (int f = 0; f < 101; ++f) {
        t.step();
        UI_Battle::BuffState_DynamicDisplay(member, row);
    }
    EXPECT_EQ(row.BuffState_Row, 1);
    EXPECT_TRUE(row.sprites[0]->object().activeSelf());
    EXPECT_FALSE(row.sprites[1]->object().activeSelf());
    // A still row takes no fade; a blanked row shows its back alone.
    member.BuffState.resize(2);
    // With two buffs left the row must stop running; the fade step called next would otherwise
    // change the icons' alpha.
    UI_Battle::BuffStatePrintControl(member, row);
    UI_Battle::StyleBuff(2, member, row);
    EXPECT_FLOAT_EQ(row.sprites[0]->alpha(), 1.0f);
    UI_Battle::BuffStatePrintClear(row);
    EXPECT_TRUE(row.back->activeSelf());
    for (const auto& slot : row.sprites) EXPECT_FALSE(slot->object().activeSelf());
}

}  // namespace UI_BattleInputTest_cpp
