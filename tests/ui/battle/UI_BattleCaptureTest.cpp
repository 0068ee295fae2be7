// Pictures of the battle screen on its content layout: the opening, a wave, the boss, a timed round running out,
// the enemy's round and the finish views.

#include "battle/BattleSys.h"
#include "engine/widgets/EventListener.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/battle/UI_Battle.h"

#include <gtest/gtest.h>

namespace {

TEST_F(BattleScreenCapture, OpeningWaveBossRoundsAndFinish) {
    t.setDelta(125000);
    // A battle of three waves: the tap on the opening goes to the fight start, which shows the first wave with it.
    BattleSys::mMaxWave = 3;
    UI_Battle& s = Load();
    // The battle's background, loaded by name from its bundle, under its holder.
    EXPECT_TRUE(t.stepUntil([&s] { return !s.mFieldPanel.mBackgroundSet_BG->children().empty(); }, 10));
    Save("battle_screen_victory_condition");
    engine::EventListener::get(*s.mOpeningBanners.mInfo_Start1_Object)
        .onClick(s.mOpeningBanners.mInfo_Start1_Object.get());
    t.step();
    Save("battle_screen_wave_1_of_3");
    UI_Battle::OpenBossEffect();
    s.mOpeningBanners.mInfo_Wave_Object->setActive(false);
    s.mOpeningBanners.mInfo_Start2_Object->setActive(false);
    Save("battle_screen_boss");
    s.mOpeningBanners.mInfo_BossEffects_Object->setActive(false);

    // A rushing enemy's full cut-in: the field dark, the speed lines and the rush banner turned its way.
    UI_Battle::UIport_BackGroundDarkControl(0.0f, false, 0.2f);
    UI_Battle::UIport_RushModeControl(true, false);
    UI_Battle::UIport_PrintBigAttack(6, 1, 2);
    EXPECT_TRUE(UI_Battle::BigAttack_Object_Active()) << "the battle waits for the cut-in";
    EXPECT_TRUE(s.mCutInPanel.mBigAttack_Object[2]->activeInHierarchy());
    EXPECT_FALSE(s.mCutInPanel.mBigAttack_Object[0]->activeSelf());
    t.step(2);
    Save("battle_screen_cut_in_darkness");
    // Without timing effects in the variant, the picture holds the battle and shows for 0.7 s.
    t.step(3);
    EXPECT_FALSE(UI_Battle::BigAttack_Object_Active());
    // The print time ran out in that frame; the next one takes the picture down.
    EXPECT_TRUE(s.mCutInPanel.mBigAttackParent->activeSelf());
    t.step();
    EXPECT_FALSE(s.mCutInPanel.mBigAttackParent->activeSelf());
    UI_Battle::UIport_RushModeControl(false, false);
    UI_Battle::UIport_BackGroundDarkControl(1.0f, false, 0.0f);

    // A Tower round with little time left: the timer is red.
    UI_Battle::ResetBattleScreen();
    UI_Battle::isLoadComplete = true;
    BattleSys::mBattleMode = 10;
    s.RoundStartWidgets(UI_Battle::WhoRound_We);
    UI_Battle::UIport_SetBattleTimeBar();
    UI_Battle::BattleState = BattleControlState::Rire_Time;
    UI_Battle::UIport_Switch_AttackCheck(true);
    UI_Battle::PrepareTime_Now = 4.6;
    t.step();
    EXPECT_EQ(s.mInfoLinesPanel.RoundTimeLabel->text(), u"4");
    EXPECT_EQ(s.mInfoLinesPanel.RoundTimeLabel->color(), engine::Color(1, 0, 0, 1));
    Save("battle_screen_tower_timer_red");

    s.RoundStartWidgets(UI_Battle::WhoRound_Enemy);
    UI_Battle::UIport_Print_Round(UI_Battle::WhoRound_Enemy);
    Save("battle_screen_enemy_round");
    s.mFieldPanel.mRoundObject_Enemy->setActive(false);

    UI_Battle::UIport_GameFinishView(1);
    Save("battle_screen_win");
    UI_Battle::UIport_GameFinishView(2);
    Save("battle_screen_lose");
}

// The co-op chat bubbles, a partner's markup shown as typed, and the end-round question over the field.
TEST_F(BattleScreenCapture, ThreeCoopBubblesAndTheEndRoundQuestion) {
    BattleSys::mBattleMode = static_cast<std::int32_t>(EBattle::Connect);
    UI_Battle& s = Load();
    if (s.mOpeningBanners.mInfo_Start1_Object) s.mOpeningBanners.mInfo_Start1_Object->setActive(false);
    UI_Battle::UIport_ShowChatMsg(u"Aoi", 0, 1);
    UI_Battle::UIport_ShowChatMsg(u"[ff0000]Ren[-]", 1, 2);
    UI_Battle::UIport_ShowChatMsg(u"Mio", 2, 3);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(s.mChatPanel.mChatShowObj[std::size_t(k)]->activeSelf());
    Save("battle_screen_coop_bubbles");
    s.OpenTip(
        u"End this round?", [] {}, [] {});
    EXPECT_TRUE(s.mTipWindow.mInfoTipWindow->activeSelf());
    Save("battle_screen_end_round_question");
}

}  // namespace
