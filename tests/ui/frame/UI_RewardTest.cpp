/*
 * Plays the reward pop-up through its full cycle: rewards and callback are set, it is shown,
 * frames are stepped until its opening ends, and OK or a direct close sends it away again. The
 * rewards and the callback are static on UI_Reward, so they are set without an open pop-up and
 * outlive a closing until they are cleared or replaced. One instance serves every showing within a
 * test. Since opening and closing run over frames, the tests wait for a state with a frame limit
 * and do not expect it straight after a call.
 */
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider.h"
#include "engine/render/Raster.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Label.h"
#include "rules/GFunction.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_Reward.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class UI_RewardTest : public ui_test::ScreenCaptureTest {
protected:
    UI_RewardTest() : ScreenCaptureTest(Drawing::EveryFrame) {}

    void SetUp() override {
        ui_test::InstallLayouts(t);
        GData::ResetStore();
        GData::mCommonStrDic.insert_or_assign(1, TTextData{1, u"Gold"});
        GData::mCommonStrDic.insert_or_assign(2, TTextData{2, u"Gems"});
        // The leading space belongs to the entry: "Gems" and " (free)" must join to "Gems (free)".
        GData::mCommonStrDic.insert_or_assign(50299, TTextData{50299, u" (free)"});
    }
    void TearDown() override { GData::ResetStore(); }

    // Shows the pop-up and steps until its layout is there.
    UI_Reward* Open() {
        UI_Reward* ui = UI_Reward::Inst();
        ui->Show(true);
        // EXPECT, because ASSERT cannot be used in a function that returns a value. After 200
        // frames without a layout the test is marked failed but still goes on with this pointer.
        EXPECT_TRUE(t.stepUntil([ui] { return ui->IsLoaded(); }, 200));
        return ui;
    }
    // Also false while there is no collider yet, so the layout has to be loaded before a false
    // result means that OK is switched off.
    static bool OkEnabled(UI_Reward* ui) { return ui->mCollider && ui->mCollider->enabled(); }
    static bool EffectShown(UI_Reward* ui) { return ui->mEffObj && ui->mEffObj->activeSelf(); }
    // The scale tween switches itself off at its end, so a tween that exists and is disabled marks
    // a finished opening.
    static bool Opened(UI_Reward* ui) { return ui->mTweenScale && !ui->mTweenScale->enabled(); }
    static std::u16string NameOf(engine::SceneObject* widget) {
        return widget->findDescendant("L_Name")->getComponent<engine::Label>()->text();
    }
};

TEST_F(UI_RewardTest, OneOrTwoRewardsBounceInAndOkWaitsForTheOpening) {
    UI_Reward::SetReward1(1, 4, 0, 1500);
    UI_Reward* ui = Open();
    ASSERT_TRUE(ui->mRewardObj1 && ui->mRewardObj2);
    EXPECT_FALSE(ui->mRewardObj2->activeSelf());
    // A single reward stands in the middle at x = 0; with a second one the first moves left to
    // -110.
    EXPECT_EQ(ui->mRewardObj1->transform().localPosition().x, 0.0f);
    EXPECT_EQ(NameOf(ui->mRewardObj1.get()), u"Gold") << "the name stands alone";
    EXPECT_FALSE(OkEnabled(ui)) << "no OK while the rewards pop in";
    EXPECT_FALSE(EffectShown(ui));
    ASSERT_TRUE(t.stepUntil([ui] { return Opened(ui); }, 100));
    EXPECT_TRUE(OkEnabled(ui));
    EXPECT_TRUE(EffectShown(ui));
    ui->BtnOkClick();
    // The closing has to end before new rewards are set, because it clears the second one: a
    // SetReward2 made too early would be lost.
    ASSERT_TRUE(t.stepUntil([] { return !UI_Reward::ExistAndVisible(); }, 100));

    UI_Reward::SetReward1(1, 4, 0, 1500);
    UI_Reward::SetReward2(2, 5, 1, 300);
    // The layout is loaded by now, so the widgets are filled within Show itself and can be checked
    // without a step.
    ui->Show(true);
    EXPECT_TRUE(ui->mRewardObj2->activeSelf());
    EXPECT_EQ(ui->mRewardObj1->transform().localPosition().x, -110.0f);
    EXPECT_EQ(NameOf(ui->mRewardObj2.get()), u"Gems (free)");
    ASSERT_TRUE(t.stepUntil([ui] { return Opened(ui); }, 100));
    t.step(5);
    const std::string path = engine::testkit::saveCapture(*capture, "ui_reward_two");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(engine::io::exists(path));
}

TEST_F(UI_RewardTest, TheCallbackRunsOnceAfterTheClosingAndTheSecondRewardIsForgotten) {
    int calls = 0;
    bool hiddenWhenCalled = false;
    UI_Reward::SetReward1(1, 4, 0, 10);
    UI_Reward::SetReward2(21, 3, 0, 5);
    UI_Reward::SetCallBack([&] {
        ++calls;
        // Visibility is noted inside the callback, because a check after the wait could not tell
        // which of the two came first.
        hiddenWhenCalled = !UI_Reward::ExistAndVisible();
    });
    UI_Reward* ui = Open();
    ASSERT_TRUE(t.stepUntil([ui] { return Opened(ui); }, 100));
    ui->BtnOkClick();
    EXPECT_EQ(calls, 0) << "the callback waits for the pop-up to shrink away";
    EXPECT_FALSE(OkEnabled(ui));
    EXPECT_FALSE(EffectShown(ui));
    ASSERT_TRUE(t.stepUntil([&] { return calls > 0; }, 100));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hiddenWhenCalled);
    EXPECT_TRUE(UI_Reward::IsExist()) << "hidden, not destroyed";
    EXPECT_EQ(UI_Reward::mReward2().itemKind, 0);
    EXPECT_EQ(UI_Reward::mReward1().itemKind, 1) << "the first reward keeps its value";
    EXPECT_FALSE(UI_Reward::HasCallBack());

    // The next pop-up shows one reward and runs no old callback.
    ui->Show(true);
    // Nothing set a second reward since the closing put its itemKind to 0, so the second widget is
    // off again.
    EXPECT_FALSE(ui->mRewardObj2->activeSelf());
    ASSERT_TRUE(t.stepUntil([ui] { return Opened(ui); }, 100));
    ui->CloseUIReward();
    ASSERT_TRUE(t.stepUntil([] { return !UI_Reward::ExistAndVisible(); }, 100));
    EXPECT_EQ(calls, 1);

    // A callback that announces the next reward gets it on the glass.
    UI_Reward::SetCallBack([ui] {
        // Setting both rewards here proves the order of the closing: the old second reward and
        // callback are cleared first and the callback runs last. Were the clearing done
        // afterwards, itemKind would end as 0 and not 2.
        UI_Reward::SetReward1(1, 4, 0, 20);
        UI_Reward::SetReward2(2, 5, 1, 30);
        ui->Show(true);
    });
    ui->Show(true);
    ASSERT_TRUE(t.stepUntil([ui] { return Opened(ui); }, 100));
    ui->BtnOkClick();
    // forward() tells the new opening apart from other runs of the tween; enabled() alone says
    // only that it is moving.
    ASSERT_TRUE(t.stepUntil([ui] { return ui->mTweenScale->enabled() && ui->mTweenScale->forward(); }, 100));
    EXPECT_TRUE(UI_Reward::ExistAndVisible());
    EXPECT_EQ(UI_Reward::mReward2().itemKind, 2);
}

TEST_F(UI_RewardTest, TheBackKeyDuringTheOpeningClosesAtOnceWithoutTheEffectOrTheHint) {
    int calls = 0;
    UI_Reward::SetReward1(8, 5, 3, 1);  // a lucky bag
    UI_Reward::SetCallBack([&] { ++calls; });
    UI_Reward* ui = Open();
    t.step(2);
    // Guards the test itself: had the opening ended within two frames, the close below would take
    // the ordinary way.
    ASSERT_FALSE(Opened(ui));
    ui->CloseUIReward();
    ASSERT_TRUE(t.stepUntil([&] { return calls > 0; }, 100));
    EXPECT_FALSE(UI_Reward::ExistAndVisible());
    EXPECT_FALSE(EffectShown(ui));
    EXPECT_FALSE(OkEnabled(ui));
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible()) << "the lucky-bag hint belongs to the end of the opening";
    EXPECT_EQ(calls, 1);

    // Opened to its end, the lucky bag brings its hint.
    ui->Show(true);
    // No SetReward1 is needed, because the first reward survives the closing and the bag is shown
    // again.
    ASSERT_TRUE(t.stepUntil([ui] { return Opened(ui); }, 100));
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().strID, 60134);
}

}  // namespace
