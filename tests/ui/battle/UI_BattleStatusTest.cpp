// The battle's standing status on the loaded screen: HP bars by side and round, the members' attack-order marks,
// the action power with its bars, and the wave and turn numbers.

#include "data/GData.h"
#include "engine/scene/World.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/common/Com_AutoClose.h"

#include <gtest/gtest.h>

namespace {

// Drives the loaded battle screen through its static UIport_ calls and reads the result back from
// the widgets of its panels. A test loads the screen, places battle members or sets the battle's
// static values, makes the port call and then checks text, fill, sprite or visibility. What moves
// with time is stepped frame by frame at a fixed delta, so expected values follow from the frame
// count. HP bars are built here by hand, because the HP and attack-mark tests need one on a chosen
// seat.
class BattleScreenStatus : public BattleScreen {
protected:
    // A bar of the screen's own kind on seat idx, shown.
    UI_Battle::HpBarControl& Bar(UI_Battle& s, int idx) {
        UI_Battle::HpBarControl bar;
        bar.rootObject = engine::scene::instantiate(*s.mStatusPanel.mPlayerHpBar_P, s.mFieldPanel.mStandParent.get());
        bar.rootObject->setActive(true);
        bar.hpBar = FindUnder(bar.rootObject.get(), "Hp_Now")->getComponent<engine::Sprite>();
        bar.AtkIconBak = FindUnder(bar.rootObject.get(), "Icon2")->getComponent<engine::Sprite>();
        bar.AtkIconFront = FindUnder(bar.rootObject.get(), "Icon1")->getComponent<engine::Sprite>();
        // Seats from 6 up are the enemy's and get the auto-close component; a member's bar keeps
        // componentClass empty, which the HP test relies on when it skips the timer checks.
        if (idx >= 6) bar.componentClass = bar.rootObject->addComponent<Com_AutoClose>();
        // The reference returned is to the screen's own entry, so a test sees what the port calls
        // do to that bar.
        return s.mStatusPanel.mEnemyHpS[idx] = bar;
    }
};

TEST_F(BattleScreenStatus, HpBarsFollowTheSideTheRoundAndTheHp) {
    UI_Battle& s = Load();
    TCharacter_BattleData& member = place(1, 100);
    TCharacter_BattleData& enemy = place(7, 100);
    UI_Battle::HpBarControl& mine = Bar(s, 1);
    UI_Battle::HpBarControl& theirs = Bar(s, 7);
    struct Row {
        const char* what;
        TCharacter_BattleData* rec;
        int idx, hp;
        BattleControlState state;
        bool shown, autoHide;
        float fill;
    };
    // clang-format off
    const Row rows[] = {
        {"member hit",            &member, 1, 40, BattleControlState::Rire_Time,   true,  false, 0.4f},
        {"member down",           &member, 1, 0,  BattleControlState::Enemy_Round, false, false, 0.0f},
        {"member revived",        &member, 1, 25, BattleControlState::Rire_Time,   true,  false, 0.25f},
        {"enemy down, my round",  &enemy,  7, 0,  BattleControlState::Rire_Time,   false, false, 0.0f},
        {"enemy down, its round", &enemy,  7, 0,  BattleControlState::Enemy_Round, true,  true,  0.0f},
        {"enemy hit, its round",  &enemy,  7, 60, BattleControlState::Enemy_Round, true,  true,  0.6f},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        UI_Battle::HpBarControl& bar = row.idx < 6 ? mine : theirs;
        // Clears the timer an earlier row may have started. Rows five and six both expect
        // auto-hide, and without this the sixth would pass on the fifth's timer.
        if (bar.componentClass) bar.componentClass->Set_CancelCloseTime();
        row.rec->Hp_Now = row.hp;
        UI_Battle::BattleState = row.state;
        UI_Battle::UIport_EnemyHpBarControl_One(row.idx);
        EXPECT_EQ(bar.rootObject->activeSelf(), row.shown);
        // The fill is current HP over the 100 the character was placed with: 40 gives 0.4, and 0
        // gives an empty bar even where the bar stays shown.
        EXPECT_NEAR(bar.hpBar->fillAmount(), row.fill, 1e-4);
        if (bar.componentClass) {
            // CloseSwith reads false while the auto-close is running, hence the negation.
            EXPECT_EQ(!bar.componentClass->CloseSwith, row.autoHide);
            if (row.autoHide) {
                EXPECT_FLOAT_EQ(bar.componentClass->CloseTime, 3.0f);
            }
        }
    }
    // Seat 12 was given no bar, so the call has to return without touching one; there is no value
    // to check.
    UI_Battle::UIport_EnemyHpBarControl_One(12);  // no bar: nothing
}

TEST_F(BattleScreenStatus, TheAttackOrderMarkNamesTheSkillTypeAndFillsWithTheCoolDown) {
    UI_Battle& s = Load();
    TCharacter_BattleData& member = place(0);
    UI_Battle::HpBarControl& bar = Bar(s, 0);
    const TSkillConsume first = BattleSys::getAtkID(0, 0);
    UI_Battle::UIport_SetMemberComboCount(0, 1, 3, 0);
    // The sprite name ends in the skill type's number, so the expectation is built from the skill
    // the battle itself reports as first.
    EXPECT_EQ(bar.AtkIconFront->spriteName(), "MiniAttackIcon_" + std::to_string(int(first.skillType)));
    EXPECT_EQ(bar.AtkIconBak->spriteName(), bar.AtkIconFront->spriteName());
    EXPECT_FLOAT_EQ(bar.AtkIconFront->fillAmount(), 1.0f);

    // A cool-down of 1 s: the mark fills as it runs out, and one that overshoots reads 0 from the next frame on.
    UI_Battle::UIport_SetMemberCdTime(0, 1.0f, 0);
    // A quarter second into the 1 s cool-down leaves 0.75 s, so the mark is 1 - 0.75 = 0.25 full.
    t.setDelta(250000);
    t.step();
    EXPECT_NEAR(bar.AtkIconFront->fillAmount(), 0.25f, 1e-4);
    t.setDelta(300000);
    // Three frames of 0.3 s bring the total to 1.15 s, which leaves about -0.15 s. The fill must
    // stop at 1 and not follow the negative rest.
    t.step(3);
    EXPECT_LT(member.Attack_Cd_Now, 0.0f);
    EXPECT_FLOAT_EQ(bar.AtkIconFront->fillAmount(), 1.0f) << "refreshed on the overshooting frame too";
    // The negative rest lasts for one frame; the next one sets it to exactly 0 and the mark stays
    // full.
    t.step();
    EXPECT_EQ(member.Attack_Cd_Now, 0.0f);
    EXPECT_FLOAT_EQ(bar.AtkIconFront->fillAmount(), 1.0f);
}

TEST_F(BattleScreenStatus, ActionPowerShowsItsWholePartAndTheBarsEaseByATenth) {
    UI_Battle& s = Load();
    UI_Battle::UIport_SetFirePower(7.9f, 10.0f, 10.0f);
    // The text drops the fraction and does not round: 7.9 shows as 7.
    EXPECT_EQ(s.mStatusPanel.mActText->text(), u"7");
    // Both bars are emptied by hand so that the easing starts from a known point.
    s.mStatusPanel.mActBar->setFillAmount(0.0f);
    s.mStatusPanel.mActNextBar->setFillAmount(0.0f);
    float shown = 0.0001f;
    for (int f = 0; f < 3; ++f) {
        t.step();
        // Each frame closes a tenth of the remaining gap: about 0.79, 1.50 and 2.14 of 10 after
        // the first three frames.
        shown += (7.9f - shown) * 0.1f;
        EXPECT_NEAR(s.mStatusPanel.mActBar->fillAmount() * 10.0f, shown, 1e-3) << f;
    }
    // The gap of 7.9 shrinks by a factor of 0.9 a frame and is under 0.1 after about 42 frames, so
    // 200 leave ample room.
    t.step(200);
    const float settled = s.mStatusPanel.mActBar->fillAmount();
    EXPECT_NEAR(settled * 10.0f, 7.9f, 0.1f + 1e-3);
    t.step();
    EXPECT_EQ(s.mStatusPanel.mActBar->fillAmount(), settled) << "within 0.1 the bar stays";
    // This bar aims at 10 of 10. Stopping up to 0.1 short is 0.01 of the fill, and the rest of the
    // tolerance is rounding.
    EXPECT_NEAR(s.mStatusPanel.mActNextBar->fillAmount(), 1.0f, 0.011f);
}

TEST_F(BattleScreenStatus, WaveAndTurnNumbersAndTheClassBattlesDamageBonus) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        reset();
        // Set after reset() and before Load(), so that the screen comes up in this mode; the wave
        // and turn values can follow because the two port calls push them.
        BattleSys::mBattleMode = mode;
        UI_Battle& s = Load();
        BattleSys::mMaxWave = 3;
        BattleSys::mNowWave = 2;
        BattleSys::totalTurnNum = 5;
        UI_Battle::UIport_UpdateWaveNum();
        UI_Battle::UIport_UpdateTurnNum();
        EXPECT_EQ(s.mCountersPanel.mTurnLabel->text(), u"5");
        // The wave counter belongs to mode 0 only; mode 1 shows the damage label instead, while
        // the turn number appears in both.
        EXPECT_EQ(s.mCountersPanel.mWaveLabelParent->activeSelf(), mode == 0);
        if (mode == 0) {
            EXPECT_EQ(s.mCountersPanel.mWaveNowLabel->text(), u"2");
            EXPECT_EQ(s.mCountersPanel.mWaveMaxLabel->text(), u"3");
        } else {
            EXPECT_TRUE(s.mCountersPanel.mDamageLabel->object().activeSelf());
        }
    }
}

TEST_F(BattleScreenStatus, TheTowerRoundTimerWaitsForTheFirstActionTurnsRedAndNeverGoesBelowZero) {
    UI_Battle& s = Load();
    StopOpening();
    BattleSys::mBattleMode = 10;
    t.setDelta(250000);
    // The player's round as its banner leaves it (without the battle's own turn start and its talk).
    s.RoundStartWidgets(UI_Battle::WhoRound_We);
    UI_Battle::UIport_SetBattleTimeBar();
    UI_Battle::UIport_RoundTime_Control();
    UI_Battle::BattleState = BattleControlState::Rire_Time;
    // Three frames, 0.75 s, pass without an action. Had the timer been running, the text would
    // already read 29.
    t.step(3);
    ASSERT_TRUE(s.mInfoLinesPanel.mInfo_RoundTime->activeSelf());
    EXPECT_EQ(s.mInfoLinesPanel.RoundTimeLabel->text(), u"30") << "no action yet";
    // Stands for the first action; from here on the frames count against the 30 s.
    UI_Battle::UIport_Switch_AttackCheck(true);
    struct Row {
        int frames;
        const char16_t* text;
        bool red;
    };
    // clang-format off
    const Row rows[] = {{1, u"29", false}, {99, u"5", true}, {19, u"0", true}, {4, u"0", true}};
    // clang-format on
    for (const Row& row : rows) {
        // Frames add up over the rows: 1 leaves 29.75 s (29), 100 leave 5 s (5, already red), 119
        // leave 0.25 s (0, not yet over), and 123 are past the end and still read 0.
        t.step(row.frames);
        EXPECT_EQ(s.mInfoLinesPanel.RoundTimeLabel->text(), row.text);
        EXPECT_EQ(s.mInfoLinesPanel.RoundTimeLabel->color() == engine::Color(1, 0, 0, 1), row.red)
            << std::string(row.text, row.text + 1);
    }
    // Time runs out on the 120th frame and three more follow, so a count of one shows that the end
    // is not reported again.
    EXPECT_EQ(log.ofKind(BattleLogKind::ScreenPort, "RoundTimeUp").size(), 1u) << "the round ends once";

    // In the tutorial the timer reads "--" but at its listed steps.
    GData::mIsNovice = true;
    // Replaces the tutorial's step check, so that one listed step counts as reached without
    // running the tutorial.
    UI_NoviceTeaching::mScriptedCheckStep = [](std::int32_t script, std::int32_t step) {
        return script == 205 && step == 205040 ? 2 : 0;
    };
    UI_Battle::UIport_RoundTime_Control();
    EXPECT_EQ(s.mInfoLinesPanel.RoundTimeLabel->text(), u"0");
    UI_NoviceTeaching::mScriptedCheckStep = nullptr;
    UI_Battle::UIport_RoundTime_Control();
    EXPECT_EQ(s.mInfoLinesPanel.RoundTimeLabel->text(), u"--");
    // The flag is static and would outlast this test, so it is put back here.
    GData::mIsNovice = false;
}

}  // namespace
