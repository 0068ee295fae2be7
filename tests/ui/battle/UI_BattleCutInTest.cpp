// The cut-in's darkness over the field with its speed lines, and the rush banner, on the loaded screen.

#include "ui/battle/BattleScreenFixture.h"

#include <gtest/gtest.h>

namespace UI_BattleCutInTest_cpp {

// Drives the darkness layer, its speed lines and the rush banner through the screen's static ports
// and reads the widgets back. Each frame is 0.1 s, so a fade's progress can be worked out from the
// number of steps. The layer keeps its alpha from one call to the next, and the fade tests rely on
// that as their starting point.
class BattleScreenCutIn : public BattleScreen {
protected:
    BattleScreenCutIn() { t.setDelta(100000); }

    // Adds one turn to a negative angle, so a half turn reported as -180 compares equal to 180.
    static float ZTurn(const UI_Battle::Obj& obj) {
        const float z = obj->transform().localEulerAngles().z;
        return z < 0.0f ? z + 360.0f : z;
    }
};

TEST_F(BattleScreenCutIn, DarknessFadesTheLayerLinearlyAndShowsSpeedLinesTowardTheActingSide) {
    UI_Battle& s = Load();
    engine::Sprite& layer = *s.mCutInPanel.mBattle_BigAttackBackground;
    const UI_Battle::Obj& lines = s.mCutInPanel.mBigAttack_SpeedLine;
    struct Row {
        const char* what;
        float dark;
        bool myTeam;
        float alpha;
        bool lines;
        float turn;
    };
    // clang-format off
    const Row rows[] = {
        {"half dark",              0.5f,  true,  0.5f, false, 0.0f},
        {"full dark, my side",     0.0f,  true,  1.0f, true,  0.0f},
        {"full dark, enemy",       0.0f,  false, 1.0f, true,  180.0f},
        {"just below the lines",   0.19f, false, 0.81f, true, 180.0f},
        {"at the lines' edge",     0.2f,  true,  0.8f, false, 0.0f},
        {"cleared",                1.0f,  true,  0.0f, false, 0.0f},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows depend on their order, since each fade starts where the last one ended. The
        // second row goes from 0.5 to 1.0, so its first frame must give 0.625.
        const float from = layer.alpha();
        // The argument is the brightness left: 0.19 leads to an alpha of 0.81. The lines show
        // below 0.2 and stay off at exactly 0.2.
        UI_Battle::UIport_BackGroundDarkControl(row.dark, row.myTeam, 0.4f);
        EXPECT_EQ(lines->activeSelf(), row.lines);
        if (row.lines) {
            EXPECT_NEAR(ZTurn(lines), row.turn, 1e-3);
        }
        t.step();  // a quarter of the fade
        EXPECT_NEAR(layer.alpha(), from + (row.alpha - from) * 0.25f, 1e-4);
        // Three more frames complete the 0.4 s.
        t.step(3);
        EXPECT_NEAR(layer.alpha(), row.alpha, 1e-5);
    }
}

TEST_F(BattleScreenCutIn, ANewDarknessTakesOverFromTheFadeInProgress) {
    UI_Battle& s = Load();
    engine::Sprite& layer = *s.mCutInPanel.mBattle_BigAttackBackground;
    UI_Battle::UIport_BackGroundDarkControl(0.0f, true, 1.0f);
    t.step(5);
    EXPECT_NEAR(layer.alpha(), 0.5f, 1e-4);
    // Replaces the first fade halfway. The new one starts at the current 0.5 and lasts two frames,
    // so one step gives 0.25.
    UI_Battle::UIport_BackGroundDarkControl(1.0f, true, 0.2f);
    t.step();
    EXPECT_NEAR(layer.alpha(), 0.25f, 1e-4);
    // Runs well past the time the first fade would have ended; if it were still alive, it would
    // pull the alpha up again.
    t.step(20);
    EXPECT_NEAR(layer.alpha(), 0.0f, 1e-5);
}

TEST_F(BattleScreenCutIn, TheRushBannerShowsTurnedTowardTheRushingSide) {
    UI_Battle& s = Load();
    const UI_Battle::Obj& rush = s.mInfoLinesPanel.mInfo_RushMode;
    EXPECT_FALSE(rush->activeSelf());
    UI_Battle::UIport_RushModeControl(true, false);
    EXPECT_TRUE(rush->activeSelf());
    EXPECT_NEAR(ZTurn(rush), 180.0f, 1e-3);
    // The banner is already showing here, so this covers a change of side without hiding it in
    // between.
    UI_Battle::UIport_RushModeControl(true, true);
    EXPECT_NEAR(ZTurn(rush), 0.0f, 1e-3);
    UI_Battle::UIport_RushModeControl(false, true);
    EXPECT_FALSE(rush->activeSelf());
}

}  // namespace UI_BattleCutInTest_cpp
