// The mission screen and its completion hint drawn at 720x1280 and written as captures: the daily tab with
// finished and open rows and a timed row's time left, the normal tab, a hint banner sliding in, and the gift code
// page with an answer's message.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/PooledText.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/event/UI_Mission.h"
#include "ui/event/UI_MissionHint.h"
#include "ui/system/UI_SerialCode.h"

#include <gtest/gtest.h>

#include <memory>

namespace MissionCaptureTest_cpp {

class MissionCaptureTest : public ::testing::Test {
protected:
    MissionCaptureTest()
        : capture(std::make_shared<engine::render::CaptureBackend>()), t(ui_test::DrawnInto(capture)) {}
    void SetUp() override {
        net_test::ResetNetState();
        GData::ResetStore();
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        UI_Mission::ResetStatics();
        UI_MissionHint::ResetStatics();
        const char16_t* titles[] = {u"Defeat 5 slimes",  u"Clear the forest road", u"Win 3 class battles",
                                    u"Enhance a weapon", u"Log in today",          u"Spend 50 energy"};
        for (std::uint16_t id = 1; id <= 6; ++id) {
            TMissionData row;
            row.ID = id;
            row.Condition.kind = static_cast<std::uint8_t>(EMissionCond::KillMobType);
            row.Condition.Pras = {0, 5u * id};
            row.PrizeAy[0].itemKind = id % 2 == 0 ? 2 : 1;
            row.PrizeAy[0].itemRarity = 1;
            row.PrizeAy[0].itemPraAy = {0, 100 * id};
            GData::mMissionDataDic.insert_or_assign(id, row);
            GData::mMissionStr.insert_or_assign(
                id, TTwoTextData{id, engine::text::PooledText(titles[id - 1]),
                                 engine::text::PooledText(u"Progress counts on every server day.")});
        }
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        UI_Mission::CloseAndDestroy();
        UI_MissionHint::CloseAndDestroy();
        UI_SerialCode::CloseAndDestroy();
        t.step(3);
        UI_Mission::ResetStatics();
        UI_MissionHint::ResetStatics();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    static void Hold(int kind, int slot, std::uint16_t id, std::uint32_t value, double end = 0) {
        TMission& m = GMissionMgr::MissionSlots(kind)[static_cast<std::size_t>(slot)];
        m = {};
        m.mID = id;
        m.nowVal = value;
        m.endTimeUNIX = end;
    }
    template <class S>
    void Loaded() {
        ASSERT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 300));
        t.step(30);
    }
    std::shared_ptr<engine::render::CaptureBackend> capture;
    engine::testkit::TestEngine t;
};

TEST_F(MissionCaptureTest, TheMissionTabsAreDrawn) {
    const double now = GFunction::GetUtcNowFixedServerUnix();
    Hold(3, 0, 1, 2, now + 5400);
    Hold(3, 1, 2, 10);
    Hold(3, 2, 3, 15);
    Hold(3, 3, 4, 0);
    Hold(3, 4, 5, 30);
    Hold(1, 0, 6, 12);
    UI_Mission::Inst()->Show(true);
    Loaded<UI_Mission>();
    ASSERT_EQ(UI_Mission::Inst()->TempMissionList().size(), 5u);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "mission_daily"));
    ASSERT_TRUE(engine::testkit::UiDriver(t).tap("UI Root (2D)/Camera/UI_Mission/UI_Mission/P_Tab/B_Tab_2"));
    t.step(10);
    EXPECT_EQ(UI_Mission::Inst()->NowSelPage(), UI_Mission::PAGE_NORMAL);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "mission_normal"));
}

TEST_F(MissionCaptureTest, AHintIsDrawn) {
    UI_MissionHint::AddMissionHint(2);
    Loaded<UI_MissionHint>();
    EXPECT_TRUE(UI_MissionHint::mIsShowMissionHint);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "mission_hint"));
}

TEST_F(MissionCaptureTest, TheGiftCodePageIsDrawn) {
    UI_SerialCode::OpenSerialCode();
    Loaded<UI_SerialCode>();
    UI_SerialCode::Inst()->UpdateMessageState(2);
    t.step(2);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "gift_code"));
}

}  // namespace MissionCaptureTest_cpp
