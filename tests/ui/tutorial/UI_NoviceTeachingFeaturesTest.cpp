// The feature tutorials over the sample Guide records: each two-step feature from its screen's opening to its
// marked bit, the robbery's walk on the robbery screen's hooks, and a real screen opening its tutorial once.
#include "app/FrameTaskManager.h"
#include "data/GData.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"
#include "support/tables/GuideFeatureSample.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/bag/UI_EqEnhance.h"
#include "ui/event/UI_LoginRewardNew.h"
#include "ui/tutorial/UI_NoviceTeaching.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui_novice_features_test {

using T = UI_NoviceTeaching;
using Bytes = std::vector<std::uint8_t>;
namespace guide = support::sample::guide;

constexpr std::uint8_t kNoviceStep = 8;

class NoviceFeaturesTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreens(1001);
        T::ResetState();
        rules_test::GreetedGameSocket(t);
        GData::mNoviceStep = kNoviceStep;
        GData::mFirstTimeHintFlag = 0;
    }
    void TearDown() override {
        UI_EqEnhance::CloseAndDestroy();
        UI_LoginRewardNew::CloseAndDestroy();
        T::CloseAndDestroy();
        T::ResetState();
        EndScreens();
    }

    // The feature's tutorial has started and its first function has drawn its first data step.
    bool Drawn() { return T::IsExist() && T::Inst()->mIsInitialized && T::mCurrentSubStep >= 0; }
    bool Blocked() { return T::IsExist() && T::Inst()->mMask.mMaskBlock && T::Inst()->mMask.mMaskBlock->activeSelf(); }

    std::vector<Bytes> SentOf(std::uint8_t main, std::uint8_t sub) {
        std::vector<Bytes> out;
        for (const auto& f : rules_test::Sent(t))
            if (f.main == main && f.sub == sub) out.push_back(f.payload);
        return out;
    }

    // Starts feature `id` as its screen would and waits for its first data step.
    void Start(std::uint16_t id) {
        ASSERT_FALSE(T::CheckFirstTimeTeachCompletion(id));
        EXPECT_TRUE(GData::mIsInFirstTime);
        EXPECT_EQ(T::mCurrentData.id, id);
        ASSERT_TRUE(t.stepUntil([this] { return Drawn(); }, 300));
    }

    // One step of a feature's walk: its screen's hook asked at `hook` (0: the talk's line confirmed instead), whether
    // the hook is taken, then the step and data step it leaves, and the blocker (1 on, 0 off, -1 not checked).
    struct WalkRow {
        std::int32_t hook;
        bool taken;
        std::int32_t after;
        std::int32_t dataStep;
        int blocker;
    };
    void Walk(std::uint16_t feature, const std::vector<WalkRow>& rows) {
        int n = 0;
        for (const WalkRow& r : rows) {
            SCOPED_TRACE(testing::Message() << "row " << n++ << " at step " << T::mCurrentStep);
            if (r.hook != 0)
                EXPECT_EQ(T::CheckFirstTimeTeach(feature, r.hook), r.taken);
            else
                T::NextDataStep();
            t.step();
            EXPECT_EQ(T::mCurrentStep, r.after);
            EXPECT_EQ(T::mCurrentSubStep, r.dataStep);
            if (r.blocker >= 0) {
                EXPECT_EQ(Blocked(), r.blocker == 1);
            }
        }
    }

    // The end every feature tutorial reaches: nothing of it is left, and its screen goes.
    void ExpectEnded() {
        EXPECT_FALSE(GData::mIsInFirstTime);
        EXPECT_EQ(T::mCurrentData.id, 0);
        EXPECT_TRUE(T::mCurrentData.stepData.empty());
        EXPECT_EQ(T::mCurrentStep, 0);
        t.step(3);
        EXPECT_FALSE(T::IsExist());
    }
};

// Every two-step feature: its record's one data step with both talk lines, then the end with its bit reported; a
// second opening and an opening with the bit already set start nothing.
TEST_F(NoviceFeaturesTest, EachTwoStepFeatureTalksOnceAndMarksItsBit) {
    for (const guide::FeatureTeach& f : guide::kTwoStepFeatures) {
        SCOPED_TRACE(testing::Message() << "feature " << f.id);
        GData::mFirstTimeHintFlag = 0;
        const std::size_t reports = SentOf(7, 1).size();
        Start(f.id);
        EXPECT_EQ(T::mCurrentStep, f.firstStep + 1);
        EXPECT_EQ(T::mCurrentSubStep, 0);
        const std::uint32_t first = f.id * guide::kFeatureTalkBase;
        EXPECT_EQ(T::mCurrentTalkIndex, first);
        EXPECT_TRUE(T::CheckFirstTimeTeachCompletion(f.id)) << "already running";
        EXPECT_EQ(T::mCurrentStep, f.firstStep + 1);
        T::NextDataStep();
        EXPECT_EQ(T::mCurrentTalkIndex, first + 1);
        EXPECT_TRUE(GData::mIsInFirstTime);
        EXPECT_FALSE(GFunction::GetNoviceFlagAtIdx(f.bit));
        T::NextDataStep();
        EXPECT_TRUE(GFunction::GetNoviceFlagAtIdx(f.bit));
        EXPECT_EQ(GData::mFirstTimeHintFlag, 1u << f.bit);
        ExpectEnded();
        t.step(2);
        const std::vector<Bytes> sent = SentOf(7, 1);
        ASSERT_EQ(sent.size(), reports + 1);
        EXPECT_EQ(sent.back(), (Bytes{kNoviceStep, f.bit}));

        EXPECT_TRUE(T::CheckFirstTimeTeachCompletion(f.id));
        EXPECT_FALSE(GData::mIsInFirstTime);
        EXPECT_EQ(T::mCurrentData.id, 0);
        t.step(3);
        EXPECT_FALSE(T::IsExist());
    }
}

// The home's interaction tutorial runs on its step whatever record is loaded; every other first function also
// compares the record, and a second function runs only at its own step.
TEST_F(NoviceFeaturesTest, FirstAndLastFunctionsKeepToTheirGuards) {
    GData::mIsInFirstTime = true;
    T::SetData({212, {TNoviceTeachStep{}}});
    T::mCurrentStep = 1800;
    T::Step218_000();
    EXPECT_EQ(T::mCurrentStep, 1801);
    EXPECT_EQ(T::mCurrentSubStep, 0);
    EXPECT_EQ(T::mNextStepFunction, &T::Step218_001);
    T::Step218_001();  // record 212 is not the home's: nothing ends
    EXPECT_TRUE(GData::mIsInFirstTime);

    T::SetData({212, {TNoviceTeachStep{}}});
    T::mCurrentStep = 1000;
    T::Step210_000();
    EXPECT_EQ(T::mCurrentStep, 1000);
    EXPECT_EQ(T::mCurrentSubStep, -1);
    T::mCurrentStep = 1200;
    T::Step212_001();
    EXPECT_EQ(T::mCurrentStep, 1200);
    EXPECT_TRUE(GData::mIsInFirstTime);
    EXPECT_EQ(GData::mFirstTimeHintFlag, 0);
}

// The five-step feature, which no screen starts yet, started as the engine starts a feature: marked played at once,
// its first talk's two lines lead to the second data step; its screen's hooks then hide the talk behind the blocker,
// draw the third and end it, with no second report; a hook at another step is refused.
TEST_F(NoviceFeaturesTest, TheFiveStepFeatureIsMarkedAtItsStartAndEndsOnItsHooks) {
    const auto record = GData::mNoviceTeachData.find(guide::kFiveStep);
    ASSERT_NE(record, GData::mNoviceTeachData.end());
    GData::mIsInFirstTime = true;
    T::SetData(record->second);
    T::mCurrentStep = 1700;
    FrameTaskManager::StartFrameTaskEx(T::WaitForUiLoading(&T::Step217_000, -1));
    ASSERT_TRUE(t.stepUntil([this] { return Drawn(); }, 300));
    EXPECT_EQ(T::mCurrentStep, 1701);
    EXPECT_TRUE(GFunction::GetNoviceFlagAtIdx(guide::kFiveStepBit));
    const std::vector<WalkRow> rows{
        {1702, false, 1701, 0, -1}, {0, true, 1701, 0, -1},    {0, true, 1702, 1, -1},
        {1702, true, 1703, 1, 1},   {1702, false, 1703, 1, 1}, {1703, true, 1704, 2, 0},
    };
    Walk(guide::kFiveStep, rows);
    EXPECT_TRUE(T::CheckFirstTimeTeach(guide::kFiveStep, 1704));
    ExpectEnded();
    t.step(2);
    EXPECT_EQ(SentOf(7, 1), (std::vector<Bytes>{{kNoviceStep, guide::kFiveStepBit}}));
}

// The robbery from its screen's opening to its end: the talks between the screen's hooks, the hooks asked at
// other steps refused, the feature marked at the exchange and reported with a wait for the server's answer, and
// the login calendar no longer held back once it is over.
TEST_F(NoviceFeaturesTest, TheRobberyWalksItsScreenToTheEndAndFreesTheCalendar) {
    const auto hook = [](std::int32_t step, std::int32_t after, std::int32_t data, bool taken = true,
                         int blocker = -1) {
        return WalkRow{step, taken, after, data, blocker};
    };
    const auto confirm = [](std::int32_t after, std::int32_t data) { return WalkRow{0, true, after, data, -1}; };
    Start(guide::kRobbery);
    EXPECT_EQ(T::mCurrentStep, 1403) << "1401 and 1402 are skipped";
    EXPECT_EQ(T::mCurrentSubStep, 0);
    GData::mLoginRewardDay.push(TLoginRewardGetInfo{1, 1});
    const std::vector<WalkRow> rows{
        hook(1405, 1403, 0, false),
        confirm(1403, 0),  // its second line
        confirm(1404, 1),
        confirm(1405, 2),
        confirm(1405, 2),  // nothing to run: the screen's page moves on
        hook(1406, 1405, 2, false),
        hook(1405, 1406, 3),  // another player's page
        hook(1406, 1407, 4),  // a material's page
        hook(1407, 1408, 5),  // an empty material
        confirm(1409, 6),
        confirm(1410, 7),
        confirm(1411, 8),
        hook(1411, 141101, 8),          // rob
        hook(141101, 1412, 8),          // the result page
        hook(1412, 1413, 9),            // its message is up
        hook(1413, 1414, 10),           // the message confirmed
        hook(1414, 1415, 10, true, 1),  // the exchange: marked and reported
        hook(1414, 1415, 10, false, 1),
        hook(1415, 1418, 10, true, 0),  // the server's answer
        hook(1418, 1419, 11, true, 0),  // the reward looked at
        confirm(1420, 12),
    };
    Walk(guide::kRobbery, rows);
    EXPECT_TRUE(GFunction::GetNoviceFlagAtIdx(10));
    EXPECT_EQ(SentOf(7, 1), (std::vector<Bytes>{{kNoviceStep, 10}}));
    GFunction::CheckLoginReward();
    EXPECT_FALSE(UI_LoginRewardNew::IsExist()) << "held back while the tutorial runs";
    T::NextDataStep();
    ExpectEnded();
    EXPECT_EQ(SentOf(7, 1).size(), 1u) << "the end marks nothing more";
    GFunction::CheckLoginReward();
    EXPECT_TRUE(UI_LoginRewardNew::IsExist());
    EXPECT_TRUE(T::CheckFirstTimeTeachCompletion(guide::kRobbery));
}

// The enhancing screen's showing opens its tutorial over it once; shown again after the tutorial, it starts none.
TEST_F(NoviceFeaturesTest, TheEnhancingScreenOpensItsTutorialOnceAndNeverAgain) {
    ui_test::CaptureSeries shots;
    UI_EqEnhance::SetEquip(-1, -1);
    UI_EqEnhance::Inst()->Show(true);
    Loaded<UI_EqEnhance>();
    EXPECT_TRUE(GData::mIsInFirstTime);
    ASSERT_TRUE(t.stepUntil([this] { return Drawn(); }, 300));
    t.step(30);
    EXPECT_EQ(T::mCurrentData.id, 210);
    EXPECT_EQ(T::mCurrentStep, 1001);
    EXPECT_TRUE(shots.Shot(*capture, "ui_tutorial_feature_enhance"));
    T::NextDataStep();
    T::NextDataStep();
    EXPECT_TRUE(GFunction::GetNoviceFlagAtIdx(7));
    ExpectEnded();

    UI_EqEnhance::Inst()->Show(false);
    t.step(2);
    UI_EqEnhance::Inst()->Show(true);
    t.step(30);
    EXPECT_FALSE(GData::mIsInFirstTime);
    EXPECT_FALSE(T::IsExist());
    EXPECT_EQ(SentOf(7, 1), (std::vector<Bytes>{{kNoviceStep, 7}}));
}

}  // namespace ui_novice_features_test
