#pragma once

#include "app/BattleLog.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "res/RMSPreLoadMgr.h"
#include "stage/GStageRound.h"
#include "support/battle/BattleFixture.h"
#include "support/battle/BattleRig.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/battle/UI_AutoLoop.h"
#include "ui/battle/UI_Battle.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <memory>

// The battle screen on its content layout, over the battle rules' fixture.
class BattleScreen : public battlerig::BattleFixture {
protected:
    BattleScreen() { ui_test::InstallLayouts(t); }
    ~BattleScreen() override {
        UI_Battle::CloseAndDestroy();
        UI_AutoLoop::CloseAndDestroy();
        t.step(2);
        UI_NoviceTeaching::mFirstTimeTeachStep = 0;
        GStageRound::mMainPhase = ERoundMainPhase::NONE;
        RMSPreLoadMgr::ClearResObjs();
    }

    // A fresh screen shown and loaded (the battle starts from its loading).
    UI_Battle& Load() {
        if (UI_Battle::IsExist()) {
            UI_Battle::CloseAndDestroy();
            t.step(2);
        }
        UI_Battle::ResetBattleScreen();
        UI_Battle::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded(); }, 60));
        return *UI_Battle::Inst();
    }

    // The loaded battle's own opening taken down, for a test that starts its own banners or rounds.
    static void StopOpening() {
        UI_Battle::ResetBattleScreen();
        UI_Battle::isLoadComplete = true;
    }

    static bool Enabled(const UI_Battle::Obj& button) {
        const auto* box = button ? button->getComponent<engine::BoxCollider>() : nullptr;
        return box && box->enabled();
    }
};

// The battle screen on its content layout, drawn by the capture backend for the tests that look at it: one wave, the
// battle started, the log attached.
class BattleScreenCapture : public ui_test::ScreenCaptureTest {
protected:
    BattleScreenCapture() : ScreenCaptureTest(Drawing::EveryFrame) {
        GData::ResetStore();
        battlerig::ResetBattleState();
        BattleSys::mMaxWave = 1;
        BattleSys::BattleSysStart();
        BattleLog::attach(&log);
        ui_test::InstallLayouts(t);
    }
    ~BattleScreenCapture() override {
        UI_Battle::CloseAndDestroy();
        t.step(2);
        BattleLog::detach();
        battlerig::ResetBattleState();
        RMSPreLoadMgr::ClearResObjs();
    }

    UI_Battle& Load() {
        UI_Battle::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_Battle::IsExist() && UI_Battle::Inst()->IsLoaded(); }, 60));
        return *UI_Battle::Inst();
    }

    // The next frame, written as <name>.png in the captures folder: a drawn picture, unlike the one saved before.
    void Save(const char* name) {
        t.step();
        EXPECT_TRUE(shots.Shot(*capture, name));
    }

    BattleLogSink log;
};
