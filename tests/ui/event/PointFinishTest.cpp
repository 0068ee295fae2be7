// The points result window on its layout: the rewards whose thresholds the stage crossed, the count-up with its
// OK button held back until the total has arrived, one reward pop-up after another, and the close that lets the
// stage's way back go on; and the way back itself, which waits for the window.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/PooledText.h"
#include "net/NetTestUtil.h"
#include "stage/GStageMgr.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/event/UI_PointFinish.h"
#include "ui/frame/UI_Reward.h"

#include <gtest/gtest.h>

#include <vector>

namespace PointFinishTest_cpp {

// Node path of the window's own root; each test appends a child's name, so "B_Right" becomes the
// full path the driver looks up.
const std::string kRoot = "UI Root (2D)/Camera/UI_PointFinish/UI_PointFinish/";

// The window reads its input from the static store and from its own statics, which outlive a test,
// so both ends of the fixture reset the store.
class PointFinishTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        net_test::ResetNetState();
        GData::ResetStore();
        // These texts carry only the prefix and its trailing space. The number and " pt" are added
        // by the window, which is why L1 is expected to read "Before: 120 pt".
        for (const auto& [id, text] : std::vector<std::pair<std::int32_t, std::u16string>>{
                 {50234, u"Before: "}, {50235, u"Added: "}, {50236, u"Total: "}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(text)});
        ui_test::InstallLayouts(t);
        // Starts as finished, so a test that later finds it false knows the flag was lowered after
        // the setup. Opened() lowers it by hand; the way-back test leaves that to the code it
        // runs.
        UI_PointFinish::mStepIsFinish = true;
    }
    void TearDown() override {
        UI_Reward::CloseAndDestroy();
        UI_PointFinish::CloseAndDestroy();
        // A few frames run between closing the windows and emptying the store, so anything they
        // still do in those frames finds its data.
        t.step(3);
        GData::ResetStore();
        net_test::ResetNetState();
    }
    // Point rewards at these thresholds, each a package whose item's amount is its threshold.
    static void Rewards(const std::vector<std::int32_t>& thresholds) {
        // Only the list is emptied. Packages of an earlier, longer call may stay in the
        // dictionary, but no list entry refers to them until their id is written again.
        GData::mFPointRewardList.clear();
        for (std::size_t i = 0; i < thresholds.size(); ++i) {
            // The id links a list entry to its package: the second threshold gets id 501 in both
            // places.
            const auto id = static_cast<std::uint16_t>(500 + i);
            GData::mFPointRewardList.push_back({.rewardKind = 2, .itemId = id, .rewardPoint = thresholds[i]});
            TPackage package;
            package.packageID = id;
            package.item.itemKind = 1;
            package.item.itemPraAy = {0, thresholds[i]};
            GData::mPackageDic.insert_or_assign(id, package);
        }
    }
    // Puts up the window without the stage's frame task, so it has to lower the finish flag itself
    // and have the rewards chosen before the window opens. The load wait uses EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    UI_PointFinish& Opened(std::int32_t now, std::int32_t add) {
        GData::mFrontierNowPoint = now;
        UI_PointFinish::mStepIsFinish = false;
        UI_PointFinish::SetShowRewardData(1);
        UI_PointFinish::OpenPointFinish(now, add);
        EXPECT_TRUE(t.stepUntil([] { return UI_PointFinish::Inst()->IsLoaded(); }, 300));
        return *UI_PointFinish::Inst();
    }
    // Rewards() stores each threshold as its item's amount, so the amounts read here tell which
    // thresholds were picked.
    std::vector<std::int32_t> Amounts() {
        std::vector<std::int32_t> out;
        for (const TCommItemData& item : UI_PointFinish::Inst()->RewardList()) out.push_back(item.itemPraAy[1]);
        return out;
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
};

TEST_F(PointFinishTest, TheRewardsAreThoseAboveTheOldPointsUpToTheTotal) {
    struct Case {
        std::vector<std::int32_t> thresholds;
        std::int32_t now, add;
        std::vector<std::int32_t> shown;
    };
    // The total counts as reached: 120 + 50 = 170 includes 170, and 120 + 30 = 150 stops at 150.
    // From 210 even the highest threshold, 200, is already behind, so nothing is shown.
    const Case cases[] = {
        {{100, 150, 170, 200}, 120, 50, {150, 170}},
        {{100, 150, 170, 200}, 120, 30, {150}},
        {{100, 150, 170, 200}, 190, 50, {200}},
        {{100, 150, 170, 200}, 210, 40, {}},
        {{}, 120, 50, {}},
    };
    for (const Case& c : cases) {
        Rewards(c.thresholds);
        Opened(c.now, c.add);
        EXPECT_EQ(Amounts(), c.shown) << c.now << " + " << c.add;
        UI_PointFinish::CloseAndDestroy();
        t.step(3);
    }
}

TEST_F(PointFinishTest, TheCountEndsInOkThenEachRewardThenTheClose) {
    Rewards({100, 150, 170, 200});
    // Deliberately not the 170 that 120 + 50 gives, so the last check can tell the announced
    // points from the window's own total.
    GData::mFrontierUpdatePoint = 175;
    UI_PointFinish& window = Opened(120, 50);
    EXPECT_EQ(Ui().plainText(kRoot + "L1"), u"Before: 120 pt");
    t.step(25);  // half a second: counting, no OK yet
    EXPECT_FALSE(Ui().activeSelf(kRoot + "B_Right"));
    t.step(30);
    EXPECT_TRUE(Ui().activeSelf(kRoot + "B_Right"));
    EXPECT_EQ(Ui().plainText(kRoot + "L2"), u"Added: 50 pt");
    EXPECT_EQ(Ui().plainText(kRoot + "L3"), u"Total: 170 pt");
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "point_finish"));

    ASSERT_TRUE(Ui().tap(kRoot + "B_Right"));
    // One pop-up a reward, in threshold order, the next once the one before has closed.
    for (const std::int32_t amount : {150, 170}) {
        // Visibility alone could still be the previous pop-up's; matching the amount ties the wait
        // to this reward.
        ASSERT_TRUE(t.stepUntil(
            [amount] {
                return UI_Reward::ExistAndVisible() && UI_Reward::Inst()->IsLoaded() &&
                       UI_Reward::mReward1().itemPraAy[1] == amount;
            },
            120))
            << amount;
        // Holds for the last reward too: the window finishes only after that pop-up has closed.
        EXPECT_FALSE(UI_PointFinish::mStepIsFinish);
        UI_Reward::Inst()->CloseUIReward();
    }
    ASSERT_TRUE(t.stepUntil([] { return UI_PointFinish::mStepIsFinish; }, 120));
    EXPECT_EQ(GData::mFrontierNowPoint, 175) << "the points the server announced meanwhile become the shown points";
    (void)window;
}

TEST_F(PointFinishTest, WithoutRewardsOkClosesAtOnceAndTheWayBackGoesOn) {
    Rewards({100, 150, 170, 200});
    // 210 lies above every threshold in the table, so the reward list must come out empty although
    // rewards exist.
    GData::mFrontierNowPoint = 210;
    GData::mSaveFrontierPoint = 40;
    // The test never opens the window itself; the frame task has to, working from the values set
    // above.
    FrameTaskManager::StartFrameTaskEx(GStageMgr::WaitPointFinish());
    ASSERT_TRUE(t.stepUntil([] { return UI_PointFinish::IsExist() && UI_PointFinish::Inst()->IsLoaded(); }, 300));
    // Longer than the 55 steps after which the counting test finds the OK button, so the tap below
    // has a target, and the flag is seen to wait for the tap rather than for the count.
    t.step(60);
    EXPECT_FALSE(UI_PointFinish::mStepIsFinish) << "the way back waits for the window";
    EXPECT_TRUE(UI_PointFinish::Inst()->RewardList().empty());
    ASSERT_TRUE(Ui().tap(kRoot + "B_Right"));
    ASSERT_TRUE(t.stepUntil([] { return UI_PointFinish::mStepIsFinish; }, 60));
    EXPECT_FALSE(UI_Reward::ExistAndVisible());
}

}  // namespace PointFinishTest_cpp
