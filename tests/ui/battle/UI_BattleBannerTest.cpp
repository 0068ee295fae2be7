// The battle screen's opening, wave, boss and round banners on the content layout: their timelines with and without
// a tap, what each round start does to the buttons and bars, and the boss banner's music that is never saved.

#include "battle/BattlePhaseCtrl.h"
#include "data/GPlayerPrefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/widgets/EventListener.h"
#include "present/AudioSys.h"
#include "present/MusicBox.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/common/Com_AutoClose.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class BattleScreenBanners : public BattleScreen {
protected:
    // Exact in binary, so that the banners' times add up to whole frames.
    static constexpr float kDelta = 0.125f;

    // The 125000 microseconds are kDelta in other units. The two must change together, or
    // SecondsToRound would report times that never passed.
    BattleScreenBanners() { t.setDelta(125000); }

    // Frames of kDelta until the first round belongs to the battle logic, as seconds; -1 when it never does.
    float SecondsToRound(int maxFrames = 200) {
        // The frame runs before the check, so f counts frames that have passed. The default of 200
        // frames ends the wait after 25 seconds, and -1 then fails the comparison with an expected
        // time.
        for (int f = 1; f <= maxFrames; ++f) {
            t.step();
            if (UI_Battle::BattleState != BattleControlState::StartPrepare) return float(f) * kDelta;
        }
        return -1.0f;
    }
};

TEST_F(BattleScreenBanners, OpeningTimelinesWithAndWithoutATap) {
    // A boss adds 3 seconds and a tap saves 2, independently of each other: 4.5 becomes 7.5 with a
    // boss, 2.5 with a tap and 5.5 with both. More waves add nothing, as 1 and 3 waves take the
    // same time.
    struct Row {
        int waves;
        bool boss, tap;
        float seconds;
    };
    // clang-format off
    const Row rows[] = {
        {1, false, false, 4.5f}, {1, true, false, 7.5f}, {3, false, false, 4.5f}, {3, true, false, 7.5f},
        {1, false, true,  2.5f}, {1, true, true,  5.5f},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.waves << " waves, boss " << row.boss << ", tap " << row.tap);
        reset();
        UI_Battle& s = Load();
        // Loading starts a battle with an opening of its own, so the log may already hold a start.
        // Counting from here lets the last check ask for exactly one more.
        const std::size_t fightsBefore = log.ofKind(BattleLogKind::ScreenPort, "OpenFireStartEffect").size();
        // The opening of the loaded battle is replaced by the one of the row.
        StopOpening();
        BattleSys::mMaxWave = static_cast<std::uint8_t>(row.waves);
        UI_Battle::UIport_Start_Control(u"Defeat every enemy", row.boss, UI_Battle::WhoRound_We);
        EXPECT_TRUE(s.mOpeningBanners.mInfo_Start1_Object->activeSelf());
        if (row.tap) {
            // The handler is called directly, without a search for what lies under a finger. The
            // first banner must give way to the second at once, with no frame in between.
            engine::EventListener::get(*s.mOpeningBanners.mInfo_Start1_Object)
                .onClick(s.mOpeningBanners.mInfo_Start1_Object.get());
            EXPECT_FALSE(s.mOpeningBanners.mInfo_Start1_Object->activeSelf());
            EXPECT_TRUE(s.mOpeningBanners.mInfo_Start2_Object->activeSelf());
            EXPECT_EQ(s.mOpeningBanners.mInfo_Wave_Object->activeSelf(), row.waves >= 2);
        }
        const float seconds = SecondsToRound();
        // Half a frame of tolerance leaves room for one frame count alone: 4.5 seconds are 36
        // frames of 0.125.
        EXPECT_NEAR(seconds, row.seconds, kDelta / 2);
        EXPECT_EQ(UI_Battle::BattleState, BattleControlState::Rire_Time);
        // (With several waves and no enemy on the field the battle moves on to its next wave's banner.)
        for (const UI_Battle::Obj* banner :
             {&s.mOpeningBanners.mInfo_Start1_Object, &s.mOpeningBanners.mInfo_Start2_Object,
              &s.mOpeningBanners.mInfo_BossEffects_Object, &s.mFieldPanel.mRoundObject_We})
            EXPECT_FALSE((*banner)->activeSelf()) << (*banner)->name();
        if (row.waves < 2) {
            EXPECT_FALSE(s.mOpeningBanners.mInfo_Wave_Object->activeSelf());
        }
        EXPECT_EQ(log.ofKind(BattleLogKind::ScreenPort, "OpenFireStartEffect").size(), fightsBefore + 1)
            << "the fight starts once";
    }
}

TEST_F(BattleScreenBanners, TheWaveBannerShowsTheWaveOfTheBattle) {
    UI_Battle& s = Load();
    BattleSys::mMaxWave = 3;
    BattleSys::mNowWave = 2;
    UI_Battle::OneWhoFirstRound = UI_Battle::WhoRound_We;
    UI_Battle::UIport_WaveControl(false);
    EXPECT_TRUE(s.mOpeningBanners.mInfo_Wave_Object->activeSelf());
    EXPECT_EQ(s.mOpeningBanners.mWave_Now->text(), u"2");
    EXPECT_EQ(s.mOpeningBanners.mWave_Max->text(), u"3");
    EXPECT_NEAR(SecondsToRound(), 2.5f, kDelta / 2);
}

TEST_F(BattleScreenBanners, RoundStartsSetTheButtonsAndTheEnemyBars) {
    UI_Battle& s = Load();
    UI_Battle::HpBarControl alive, fallen, member;
    for (auto* bar : {&alive, &fallen, &member}) {
        bar->rootObject = engine::scene::createObject("Bar", s.mFieldPanel.mStandParent.get());
        bar->componentClass = bar->rootObject->addComponent<Com_AutoClose>();
        bar->componentClass->Set_CloseTime(3.0f);
    }
    BattleSys::EnemyTeam[0].Hp_Now = 50;
    BattleSys::EnemyTeam[1].Hp_Now = 0;
    // Enemies are keyed from 6 up: 6 is EnemyTeam[0] with 50 HP and 7 is EnemyTeam[1] with none,
    // while 0 is a member. The list copies the bars, so their objects have to be set before this
    // line.
    s.mStatusPanel.mEnemyHpS = {{6, alive}, {7, fallen}, {0, member}};
    // The member's bar is on before the enemy's round, so a round start that hid every bar in the
    // map would be noticed.
    member.rootObject->setActive(true);

    UI_Battle::UIport_SetRoundStart(UI_Battle::WhoRound_Enemy);
    EXPECT_FALSE(Enabled(s.mButtonsPanel.mButton_Change));
    EXPECT_FALSE(Enabled(s.mButtonsPanel.mButton_Item));
    EXPECT_FALSE(Enabled(s.mButtonsPanel.mButton_Over));
    EXPECT_FALSE(alive.rootObject->activeSelf());
    EXPECT_TRUE(member.rootObject->activeSelf()) << "members' bars are left alone";
    EXPECT_TRUE(s.mFieldPanel.mRoundObject_Enemy->activeSelf());

    UI_Battle::UIport_SetRoundStart(UI_Battle::WhoRound_We);
    EXPECT_TRUE(Enabled(s.mButtonsPanel.mButton_Change));
    EXPECT_TRUE(Enabled(s.mButtonsPanel.mButton_Item));
    EXPECT_TRUE(Enabled(s.mButtonsPanel.mButton_Over));
    // HP decides which bars come back with the player's round: 50 brings the first one up, 0 keeps
    // the second one down.
    EXPECT_TRUE(alive.rootObject->activeSelf());
    EXPECT_TRUE(alive.componentClass->CloseSwith) << "up for the whole round";
    EXPECT_FALSE(fallen.rootObject->activeSelf());
    EXPECT_TRUE(s.mFieldPanel.mRoundObject_We->activeSelf());
    EXPECT_FALSE(s.mFieldPanel.mRoundObject_Enemy->activeSelf());

    // The first action of the round settles members and items.
    UI_Battle::UIport_Switch_AttackCheck(true);
    EXPECT_FALSE(Enabled(s.mButtonsPanel.mButton_Change));
    EXPECT_FALSE(Enabled(s.mButtonsPanel.mButton_Item));
    EXPECT_TRUE(Enabled(s.mButtonsPanel.mButton_Over));
}

TEST_F(BattleScreenBanners, TheBossBannerDucksTheMusicWithoutSavingIt) {
    AudioSys::Inst();
    MusicBox::Inst();
    GPlayerPrefs::BGMVol(0.8f);
    for (bool leaveEarly : {false, true}) {
        SCOPED_TRACE(leaveEarly ? "left during the banner" : "to its end");
        UI_Battle& s = Load();
        UI_Battle::OpenBossEffect();
        EXPECT_TRUE(s.mOpeningBanners.mInfo_BossEffects_Object->activeSelf());
        EXPECT_TRUE(UI_Battle::mBossVolumeDucked);
        // The ducking has to work beside the preference. A lowered value written there would
        // outlast the banner if the game ended while it was up.
        EXPECT_FLOAT_EQ(GPlayerPrefs::BGMVol(), 0.8f) << "the saved volume is never lowered";
        if (leaveEarly) {
            // Five frames are 0.625 seconds, so the screen is destroyed while the music is still
            // lowered. Closing then has to clear the flag, because the banner no longer reaches
            // its own end.
            t.step(5);
            UI_Battle::CloseAndDestroy();
            t.step(2);
        } else {
            // Forty frames are 5 seconds, enough for the banner to finish and clear the flag by
            // itself.
            t.step(40);
        }
        EXPECT_FALSE(UI_Battle::mBossVolumeDucked);
        EXPECT_FLOAT_EQ(GPlayerPrefs::BGMVol(), 0.8f);
    }
}

}  // namespace
