// The way back after a figure or a battle failed to load: which screen it closes and where the player lands.

#include "battle/BattlePhaseCtrl.h"
#include "battle/BattleSys.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/character/UI_CharacterInfomationMini.h"
#include "ui/character/UI_SkillGet.h"
#include "ui/frame/EPage.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/home/UI_Home.h"

#include <gtest/gtest.h>

namespace {

class PreLoadErrorBackTest : public ::testing::Test {
protected:
    PreLoadErrorBackTest() {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        UI_MainBottom::ClearPageStack();
        BattleSys::mBattleMode = 0;
    }
    ~PreLoadErrorBackTest() override {
        BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
        BattleSys::mBattleMode = 0;
        UI_MainBottom::ClearPageStack();
        GData::ResetStore();
    }
    bool HomeOpened() {
        return t.stepUntil([] { return UI_MainBottom::NowLvAPage().Page == EPage::HOME && UI_Home::ExistAndVisible(); },
                           200);
    }
    int Lines(std::string_view sender, std::string_view text) {
        int n = 0;
        for (const engine::LogLine& line : t.log().lines()) n += line.sender == sender && line.text == text;
        return n;
    }

    engine::testkit::TestEngine t;
};

TEST_F(PreLoadErrorBackTest, ABattleBeingSetUpGoesBackToTheStageListOrHome) {
    BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleSetting;
    GPlayerPrefs::UnFinishStageID(1003);
    GFunction::PreLoadErrorBack();
    EXPECT_EQ(GPlayerPrefs::UnFinishStageID(), 0) << "a story stage returns to the stage list";
    t.step(3);
    EXPECT_FALSE(UI_Home::IsExist());

    BattleSys::mBattleMode = 2;
    GFunction::PreLoadErrorBack();
    EXPECT_TRUE(HomeOpened());
}

// The small information screen is the one that asked for the figure: closing it is the whole way back. The
// skill-get screen closes and the player lands home.
TEST_F(PreLoadErrorBackTest, TheScreenThatAskedForTheFigureCloses) {
    BattlePhaseCtrl::BattlePhase = EBattlePhase::BattleEnd;
    UI_CharacterInfomationMini::Inst();
    UI_SkillGet::Inst();
    GFunction::PreLoadErrorBack();
    t.step(3);
    EXPECT_FALSE(UI_CharacterInfomationMini::IsExist());
    EXPECT_TRUE(UI_SkillGet::IsExist()) << "only the small information screen";
    EXPECT_FALSE(UI_Home::IsExist());

    GFunction::PreLoadErrorBack();
    EXPECT_TRUE(HomeOpened());
    EXPECT_FALSE(UI_SkillGet::IsExist());

    // At home, only the interaction scene is stepped out of.
    UI_Home::Inst()->NowScene(UI_Home::EHomeScene::Main);
    GFunction::PreLoadErrorBack();
    EXPECT_EQ(Lines("UI_Home", "EscBack"), 0);
    UI_Home::Inst()->NowScene(UI_Home::EHomeScene::Interact);
    GFunction::PreLoadErrorBack();
    EXPECT_EQ(Lines("UI_Home", "EscBack"), 1);
}

}  // namespace
