/*
 * Drives the short loading indicator, the long loading screen and the background picture through
 * their static entry points, steps the engine frame by frame and reads the result from the screens
 * and from widgets found by path. The screens load over several frames, so a test waits for
 * IsLoaded before it reads their widgets. The two loading displays are linked: showing or hiding
 * the long one ends the short one. Tips, preload count and stage phase are static data shared with
 * the screens, which the fixture sets before each test.
 */
#include "data/GData.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"
#include "res/MMS.h"
#include "rules/GFunction.h"
#include "stage/GStageRound.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/QuickLoadingEff.h"
#include "ui/frame/UI_BackGround.h"
#include "ui/system/UI_LoadingLong.h"
#include "ui/system/UI_LoadingShort.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The screen's name occurs twice: an outer object holds an inner one of the same name. The inner
// object carries the panel whose alpha is read for the fade, and the labels and buttons lie below
// it.
const std::string kShort = "UI Root (2D)/Camera/UI_LoadingShort/UI_LoadingShort";
const std::string kLong = "UI Root (2D)/Camera/UI_LoadingLong/UI_LoadingLong";

class UI_LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui_test::InstallLayouts(t);
        GData::mTipStrDic.clear();
        // Three tips under keys 1 to 3, each text ending in its key ("tip 1" to "tip 3"), so that
        // a label tells which key it shows.
        for (std::uint16_t k = 1; k <= 3; ++k)
            GData::mTipStrDic.insert_or_assign(k, TTextUshortIdData{k, u"tip " + std::u16string(1, u'0' + k)});
        MMS::mNeeded = 0;
        GStageRound::mMainPhase = ERoundMainPhase::NONE;
        GStageRound::mUIPhaseCount = 0;
    }
    void TearDown() override {
        GData::mTipStrDic.clear();
        MMS::mNeeded = 0;
        GStageRound::mMainPhase = ERoundMainPhase::NONE;
    }
    UI_LoadingShort* Short() { return UI_LoadingShort::Inst(); }
    float ShortAlpha() { return ui.find(kShort)->getComponent<engine::Panel>()->alpha(); }

    // Must stay above ui, which is built from it: members are initialised in the order of their
    // declaration.
    engine::testkit::TestEngine t;
    engine::testkit::UiDriver ui{t};
};

TEST_F(UI_LoadingTest, TheShortIndicatorOpensOnceKeepsTheLastTextAndCreepsToItsTarget) {
    QuickLoadingEff::LoadingEnd();
    EXPECT_FALSE(UI_LoadingShort::IsExist()) << "ending before any start creates none";

    QuickLoadingEff::SetProgress(0.8f);  // lost: the opening resets the target
    QuickLoadingEff::LoadingStart(u"first");
    QuickLoadingEff::LoadingStart(u"second");
    EXPECT_TRUE(QuickLoadingEff::NowIsLoading());
    ASSERT_TRUE(t.stepUntil([this] { return Short()->IsLoaded(); }, 60));
    EXPECT_EQ(ui.text(kShort + "/L_Text"), u"second");
    // Thirty frames without any creep also prove that the 0.8 set before the opening was dropped.
    t.step(30);
    EXPECT_EQ(Short()->BarFill(), 0.0f) << "no target, no fill";
    EXPECT_FLOAT_EQ(ShortAlpha(), 1.0f);

    QuickLoadingEff::SetProgress(0.3f);
    t.step(100);
    // The bar grows by BAR_STEP until it has reached the target, so it ends between 0.3 and just
    // under one step more. The extra 1e-6 allows for float rounding.
    EXPECT_GE(Short()->BarFill(), 0.3f);
    EXPECT_LT(Short()->BarFill(), 0.3f + UI_LoadingShort::BAR_STEP + 1e-6f) << "stops within one step";
    QuickLoadingEff::LoadingStart(u"third");  // up already: only the text
    EXPECT_EQ(ui.text(kShort + "/L_Text"), u"third");
    EXPECT_GE(Short()->BarFill(), 0.3f);

    QuickLoadingEff::LoadingEnd();
    // The loading state ends at once, while the indicator stays visible until its fade is over.
    // Code that asks for one must not take it for the other.
    EXPECT_FALSE(QuickLoadingEff::NowIsLoading());
    EXPECT_TRUE(Short()->Visible()) << "fading out";
    t.step(20);
    EXPECT_FALSE(Short()->Visible());
    EXPECT_TRUE(UI_LoadingShort::IsExist()) << "kept for the next use";
}

TEST_F(UI_LoadingTest, ReopeningDuringTheFadeOutKeepsTheIndicatorUp) {
    QuickLoadingEff::LoadingStart(u"a");
    ASSERT_TRUE(t.stepUntil([this] { return Short()->IsLoaded(); }, 60));
    t.step(20);
    QuickLoadingEff::LoadingEnd();
    // Three frames are less than the fade takes, so the new start falls in the middle of it.
    t.step(3);
    QuickLoadingEff::LoadingStart(u"b");
    // Longer than a whole fade: if the old one were still running, it would have hidden the
    // indicator by now.
    t.step(30);
    EXPECT_TRUE(Short()->Visible());
    EXPECT_TRUE(ui.active(kShort));
    EXPECT_FLOAT_EQ(ShortAlpha(), 1.0f);
    EXPECT_EQ(Short()->BarFill(), 0.0f) << "the new opening starts the bar again";
}

TEST_F(UI_LoadingTest, EndingAnIndicatorWithoutItsFadeHidesItAtOnce) {
    QuickLoadingEff::LoadingStart(u"a");
    // The indicator must still be loading here, as this is the case in which there is no fade to
    // play and the end hides it directly.
    ASSERT_FALSE(Short()->IsLoaded());
    QuickLoadingEff::LoadingEnd();
    EXPECT_FALSE(Short()->Visible());
    // The load completes during these frames, and its completion must not bring the indicator back
    // up.
    t.step(30);
    EXPECT_FALSE(Short()->Visible()) << "the load ends hidden";
    EXPECT_FALSE(ui.active(kShort));
}

TEST_F(UI_LoadingTest, LoadingClearRunsItsActionAfterTheClearAndThenCloses) {
    QuickLoadingEff::LoadingStart(u"busy");
    ASSERT_TRUE(t.stepUntil([this] { return Short()->IsLoaded(); }, 60));
    int ran = 0;
    QuickLoadingEff::LoadingClear([&] {
        ++ran;
        EXPECT_TRUE(QuickLoadingEff::NowIsLoading()) << "still up while the action runs";
    });
    EXPECT_TRUE(Short()->Visible());
    // The action does not run inside the call but some frames later, so whatever it captures by
    // reference must live until then.
    EXPECT_EQ(ran, 0);
    ASSERT_TRUE(t.stepUntil([&] { return ran == 1; }, 100));
    EXPECT_FALSE(QuickLoadingEff::NowIsLoading());
    t.step(20);
    EXPECT_FALSE(Short()->Visible());
    // Checked again after 20 more frames: the action runs once and is not repeated while the
    // indicator fades.
    EXPECT_EQ(ran, 1);
}

TEST_F(UI_LoadingTest, TheLongScreenFollowsThePreloadAndEndsTheShortIndicator) {
    QuickLoadingEff::LoadingStart(u"short");
    ASSERT_TRUE(t.stepUntil([this] { return Short()->IsLoaded(); }, 60));
    GStageRound::mMainPhase = ERoundMainPhase::BATTLE;
    UI_LoadingLong::OpenUI(true);
    EXPECT_TRUE(UI_LoadingLong::mIsLoading);
    UI_LoadingLong* screen = UI_LoadingLong::Inst();
    ASSERT_TRUE(t.stepUntil([screen] { return screen->IsLoaded(); }, 60));
    EXPECT_FALSE(QuickLoadingEff::NowIsLoading()) << "showing the long screen ends the short one";
    EXPECT_EQ(GStageRound::mUIPhaseCount, 1);

    t.step(5);
    EXPECT_EQ(screen->BarScale(), 0.0f) << "nothing queued yet";
    UI_LoadingLong::mNeedNum = 10;
    // mNeeded counts what is still to load out of mNeedNum: (10 - 4) / 10 gives a bar of 0.6.
    MMS::mNeeded = 4;
    t.step();
    EXPECT_FLOAT_EQ(screen->BarScale(), 0.6f);

    // The tip is one of the table's; the arrows page through it and wrap at both ends.
    ASSERT_GE(screen->mCurTipKey, 1);
    ASSERT_LE(screen->mCurTipKey, 3);
    // Set by hand because the first tip is random. From the last key the right arrow wraps to 1,
    // and from 1 the left arrow goes back to 3.
    screen->mCurTipKey = 3;
    ui.click(kLong + "/B_RightArrow");
    EXPECT_EQ(screen->mCurTipKey, 1);
    EXPECT_EQ(ui.text(kLong + "/TipGrp/TipLabel"), u"tip 1");
    ui.click(kLong + "/B_LeftArrow");
    EXPECT_EQ(screen->mCurTipKey, 3);
    EXPECT_EQ(ui.text(kLong + "/TipGrp/TipLabel"), u"tip 3");
    EXPECT_EQ(UI_LoadingLong::GetTipStr(9), u"");

    // The short indicator is started again over the long screen, so that the last check has
    // something to end.
    QuickLoadingEff::LoadingStart(u"short again");
    UI_LoadingLong::OpenUI(false);
    EXPECT_FALSE(UI_LoadingLong::mIsLoading);
    EXPECT_TRUE(UI_LoadingLong::ExistAndVisible()) << "fading out";
    // Unlike the short indicator, the long screen does not survive its fade, so the pointer held
    // in screen must not be used after this wait.
    ASSERT_TRUE(t.stepUntil([] { return !UI_LoadingLong::IsExist(); }, 60)) << "destroyed at the end of its fade";
    EXPECT_FALSE(QuickLoadingEff::NowIsLoading()) << "hiding it ends the short one too";
}

TEST_F(UI_LoadingTest, RandomTipsCoverEveryKeyOfTheTable) {
    std::set<int> seen;
    // With three keys and a fairly even draw, 200 rounds leave practically no chance of missing
    // one.
    for (int i = 0; i < 200; ++i) seen.insert(UI_LoadingLong::GetRandomTipKey());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    GData::mRandomSeed = engine::Random(5);
    UI_LoadingLong::GetRandomTipKey();
    engine::Random fresh(5);
    // Both generators start from seed 5. Had the tip taken a number from the rules' generator, it
    // would be one draw ahead and the two values would differ.
    EXPECT_EQ(GData::mRandomSeed.next(), fresh.next()) << "a tip never draws from the rules' generator";
}

TEST_F(UI_LoadingTest, TheBackgroundPlacesAndPicksItsPicture) {
    struct Case {
        const char* name;
        int kind, bg;
        float ownAlpha, manualAlpha;
        float ownX, manualX;
    };
    // The order counts, as the cases run on the same instance: the third expects the alphas and
    // places the second left behind, while its picture name still changes to that of 5.
    const Case cases[] = {
        {"own picture in place", 0, 0, 1, 0, 0, 0},
        {"picture 3 at 6400", 1, 3, 0, 1, 0, 6400},
        {"kind 2 leaves both as they were", 2, 5, 0, 1, 0, 6400},
    };
    const std::string root = "UI Root (2D)/Camera/UI_BackGround/UI_BackGround/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_BackGround::Inst()->OpenBg(c.kind, c.bg);
        ASSERT_TRUE(t.stepUntil([] { return UI_BackGround::Inst()->IsLoaded(); }, 60));
        t.step(3);
        EXPECT_FLOAT_EQ(ui.find(root + "imgBg")->getComponent<engine::TextureWidget>()->alpha(), c.ownAlpha);
        EXPECT_FLOAT_EQ(ui.find(root + "imgBgManual")->getComponent<engine::TextureWidget>()->alpha(), c.manualAlpha);
        EXPECT_EQ(ui.find(root + "imgBg")->transform().localPosition().x, c.ownX);
        EXPECT_EQ(ui.find(root + "imgBgManual")->transform().localPosition().x, c.manualX);
        // Number 0 goes with the screen's own picture, so there is no name to compare for the
        // manual one.
        if (c.bg != 0) {
            EXPECT_EQ(ui.find(root + "imgBgManual")->getComponent<engine::TextureWidget>()->wantedName,
                      GFunction::GetBgPicFileName(c.bg));
        }
    }
    UI_BackGround::Inst()->Show(false);
    // Hiding switches off the outer object, so the path stops one level above the one used in the
    // loop.
    EXPECT_FALSE(ui.active("UI Root (2D)/Camera/UI_BackGround"));
}

}  // namespace
