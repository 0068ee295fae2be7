// The event square drawn at 720x1280 and written as captures: the banner page with an always open group, a keyed
// one and a timed one, then a group's stage page with a cleared, a half-cleared and a collection stage.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/event/UI_EventSquare.h"

#include <gtest/gtest.h>

#include <memory>

namespace EventSquareCaptureTest_cpp {

// The six stages made in SetUp take the ids 100701 to 100706, two for each group.
constexpr std::int32_t kFirstStage = 100701;

class EventSquareCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    // Fills the store in layers: the sample tables first, then the banner list is emptied so that
    // just the three groups made here are left, then their stages. The layouts are installed last,
    // before a test opens the screen.
    void SetUp() override {
        net_test::ResetNetState();
        GData::ResetStore();
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        UI_EventSquare::ResetStatics();
        GData::mActBannerList.clear();
        const engine::DateTime now = GFunction::GetFixedServerLocalTime();
        for (std::uint8_t g = 1; g <= 3; ++g) {
            TActStageGroupData group;
            group.groupId = g;
            group.sortIdx = g;
            group.imgStr = engine::text::PooledText(u"CHBANNER0" + std::u16string(1, char16_t(u'0' + g)));
            GData::mActBannerList.push_back(group);
        }
        // Group 2 needs a key item and then opens for 30 minutes. The list counts from 0, so index
        // 1 is group 2 and index 2 the timed group 3.
        GData::mActBannerList[1].commItem = TCommItemData{32, 1, {1, 1}};
        GData::mActBannerList[1].keyOpenTime = 30;
        GData::mActBannerList[2].openTimeLimit = GData::mActBannerList[2].closeTimeLimit = true;
        // The window is set around the current server time, from a day ago to five hours ahead, so
        // the group is open whenever the test runs.
        GData::mActBannerList[2].actOpenTime = now.addDays(-1);
        GData::mActBannerList[2].actCloseTime = now.addHours(5);
        // i / 2 deals the stages out in pairs: 0 and 1 to group 1, 2 and 3 to group 2, 4 and 5 to
        // group 3. Level, cost and reward grow with i, so rows can be told apart in the picture; i
        // = 1 gives level 15, cost 9 and a reward of 1000.
        for (std::int32_t i = 0; i < 6; ++i) {
            const std::int32_t id = kFirstStage + i;
            TStageData data;
            data.stageID = id;
            data.stageLevel = static_cast<std::uint16_t>(10 + 5 * i);
            data.energyCost = static_cast<std::uint16_t>(8 + i);
            // Every third stage (i = 2 and 5) has no clear count; the others have three. The stage
            // state set at the end of the loop follows the same pattern: 1, 2, 1, 1, 2, 1.
            data.clearTimes = static_cast<std::uint8_t>(i % 3 == 2 ? 0 : 3);
            data.clearReward = TCommItemData{1, 1, {0, 500 * (i + 1)}};
            if (i == 2) data.clearCollectItemAy = {TCommItemData{1, 1, {0, 100}}, TCommItemData{1, 1, {0, 200}}};
            data.rewardListAy.push_back(TCommItemData{1, 1, {0, 100}});
            GData::mStageDic.insert_or_assign(id, data);
            // The group stored with the stage, 1 + i / 2, has to name the same group whose
            // stageList receives the id on the next line.
            GData::mActStageDic.insert_or_assign(id, TActStageData{id, std::uint8_t(1 + i / 2), std::uint8_t(i), u""});
            GData::mActBannerList[static_cast<std::size_t>(i / 2)].stageList.push_back(id);
            GData::ReNewStageStat(id, static_cast<std::uint8_t>(i % 3 == 2 ? 1 : i % 3 + 1));
        }
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        UI_EventSquare::CloseAndDestroy();
        t.step(3);
        UI_EventSquare::ResetStatics();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    void Loaded() {
        ASSERT_TRUE(t.stepUntil([] { return UI_EventSquare::IsExist() && UI_EventSquare::Inst()->IsLoaded(); }, 300));
        // The 120 frames after loading let the page come to rest before it is captured.
        t.step(120);
    }
};

TEST_F(EventSquareCaptureTest, TheBannerAndStagePagesAreDrawn) {
    UI_EventSquare::Inst()->OpenEventSquare(0);
    Loaded();
    ASSERT_EQ(UI_EventSquare::Inst()->mBannerList.size(), 3u);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "event_square_banners"));
    // The chosen group is static state and has to be set before the stage page is opened, since
    // the page lists the stages of that group. Group 1 holds 100701 and 100702, hence the two
    // boxes.
    UI_EventSquare::mBannerIdxData.groupId = 1;
    UI_EventSquare::Inst()->OpenEventSquare(1);
    t.step(120);
    ASSERT_EQ(UI_EventSquare::mStageBoxList.size(), 2u);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "event_square_stages"));
}

}  // namespace EventSquareCaptureTest_cpp
