// The money event and the level presents drawn at 720x1280 over the sample content and written as captures: an
// event with a claimed, a claimable, a greyed and a locked tier, and a bought present series with its claimable
// step first.

#include "data/GData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "net/NetTestUtil.h"
#include "rules/GFunction.h"
#include "support/tables/SampleData.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/FigureScreens.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/event/UI_LvPresent.h"
#include "ui/event/UI_MoneyEvent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace EventRewardCaptureTest_cpp {

class EventRewardCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        net_test::ResetNetState();
        GData::ResetStore();
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        UI_MoneyEvent::ResetStatics();
        ui_test::InstallLayouts(t);
    }
    void TearDown() override {
        UI_MoneyEvent::CloseAndDestroy();
        UI_LvPresent::CloseAndDestroy();
        t.step(3);
        UI_MoneyEvent::ResetStatics();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    template <class S>
    void Loaded() {
        ASSERT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 300));
        t.step(30);
    }
    static TCommItemData Prize(std::uint8_t kind, std::int32_t amount) {
        TCommItemData p;
        p.itemKind = kind;
        p.itemRarity = 1;
        p.itemPraAy = {0, amount};
        return p;
    }
};

TEST_F(EventRewardCaptureTest, AMoneyEventIsDrawn) {
    TMoneyEvent& e = GData::mMoneyEvtDataAy[0];
    e.evtSN = 11;
    e.clearMark = 1;
    e.endTimeUnix = static_cast<std::uint32_t>(GFunction::GetUtcNowFixedServerUnix()) + 3 * 86400 + 5000;
    for (const std::uint32_t need : {100u, 300u, 500u, 1000u})
        e.mItemList.push_back({need, {Prize(1, static_cast<std::int32_t>(need) * 10), Prize(2, 50)}});
    e.needValMax = 1000;
    GData::mMoneyEvtAccuData.totalRefill = 640;
    UI_MoneyEvent::mNowEvtKind = 1;
    UI_MoneyEvent::Inst()->Show(true);
    Loaded<UI_MoneyEvent>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "money_event"));
    // The claimed tier (the first row) shows through its mask, dimmed: its text, prize cards and frame keep their
    // colours, where a black cover would leave one.
    EXPECT_GT(ui_test::ColoursIn(capture->lastFrame(), {40, 400, 540, 500}), 8);
}

TEST_F(EventRewardCaptureTest, TheLevelPresentsAreDrawn) {
    engine::TableVec<TLvPresent> steps;
    for (const int lv : {10, 20, 30, 40, 50}) steps.push_back({static_cast<std::uint8_t>(lv), Prize(1, 100 * lv)});
    GData::mLvPresentDataDic.insert_or_assign(1, std::move(steps));
    GData::mLvPresentPID.insert_or_assign(1, u"com.game.lvpresent1");
    GData::mNowLvPresentData.insert_or_assign(1, TNowLvPresentData{1, 10, true});
    GData::mNowLvPresentData.insert_or_assign(2, TNowLvPresentData{2, 0, false});
    GData::mRoleData.roleLV = 30;
    UI_LvPresent::OpenLvPresent();
    Loaded<UI_LvPresent>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "level_presents"));
}

// The featured character of an event with the figure flag stands in the figure camera's picture, beside its panel.
class MoneyEventFigureTest : public ui_test::FigureScreenTest {
protected:
    MoneyEventFigureTest() : FigureScreenTest(std::make_shared<engine::render::CaptureBackend>()) {}
    void SetUp() override {
        net_test::ResetNetState();
        UI_MoneyEvent::ResetStatics();
        ASSERT_NO_FATAL_FAILURE(InstallFigureScreens({}));
        GData::mBattleCharDic[1] = {.charID = 1, .npcID = 1, .picID = 1, .rareVal = 5, .live2DActionId = 1};
    }
    void TearDown() override {
        UI_MoneyEvent::CloseAndDestroy();
        t.step(3);
        UI_MoneyEvent::ResetStatics();
        GData::ResetStore();
        net_test::ResetNetState();
    }
};

TEST_F(MoneyEventFigureTest, TheFeaturedCharacterIsDrawnBesideItsPanel) {
    TMoneyEvent& e = GData::mMoneyEvtDataAy[0];
    e.evtSN = 12;
    e.ShowCharID = 1;
    e.flagVal = 1;
    e.endTimeUnix = static_cast<std::uint32_t>(GFunction::GetUtcNowFixedServerUnix()) + 3 * 86400;
    e.mItemList.push_back({100, {}});
    e.needValMax = 100;
    UI_MoneyEvent::mNowEvtKind = 1;
    UI_MoneyEvent::Inst()->Show(true);
    ASSERT_TRUE(t.stepUntil([] { return UI_MoneyEvent::IsExist() && UI_MoneyEvent::Inst()->IsLoaded(); }, 300));
    t.step(30);
    ASSERT_TRUE(ui_test::SavedAndDrawn(*capture, "money_event_featured"));
    // The figure stands right of the character's panel (its face and dress: more than the backdrop's few colours).
    EXPECT_GT(ui_test::ColoursIn(capture->lastFrame(), {380, 700, 700, 1100}), 8) << t.log().dump();
    // Round the figure the camera's picture is clear: inside the picture's widget, left of the figure, the page
    // shows as it does with no picture at all.
    const auto pixel = [this](int x, int yFromTop) {
        const engine::render::Image& f = *capture->lastFrame();
        std::uint32_t v = 0;
        std::memcpy(&v, &f.rgba[(static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(f.width) + x) * 4], 4);
        return v;
    };
    const std::uint32_t beside = pixel(340, 100);
    engine::SceneObject* picture =
        engine::testkit::UiDriver(t).find("UI Root (2D)/Camera/UI_MoneyEvent/UI_MoneyEvent/CharTexture");
    ASSERT_NE(picture, nullptr);
    picture->setActive(false);
    t.step(2);
    EXPECT_EQ(pixel(340, 100), beside);
}

}  // namespace EventRewardCaptureTest_cpp
