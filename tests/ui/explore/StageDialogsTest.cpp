// The adventure's small dialogs: a stage's restrictions (all of them, or those the team breaks), the stage map's
// costs and terrain, and the clear reward's window with its wait, its one fade and its way back.

#include "data/GData.h"
#include "data/TTextData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/TestEngine.h"
#include "engine/widgets/Label.h"
#include "stage/GStageMgr.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/explore/UI_ExploreFinish.h"
#include "ui/explore/UI_StageInfo.h"
#include "ui/explore/UI_StageLimit.h"
#include "ui/kit/WidgetFind.h"

#include "ui/versus/tower/UI_InFinity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace stage_dialogs_test {

class StageDialogsTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        GData::ResetStore();
        ui_test::InstallLayouts(t);
        // clang-format off
        for (const auto& [id, text] : std::initializer_list<std::pair<std::int32_t, const char16_t*>>{
                 {50324, u"No "}, {10141, u"member >= {0}"}, {10142, u"member <= {0}"}, {10143, u"team >= {0}"},
                 {10144, u"team <= {0}"}, {10145, u"gender A"}, {10146, u"gender B"}, {10147, u"at most {0}"},
                 {10148, u"no rounds"}, {27995, u"P1"}, {27996, u"P3"},
                 {50802, u"Desert"}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text});
        // clang-format on
    }
    void TearDown() override {
        UI_StageLimit::CloseAndDestroy();
        UI_StageInfo::CloseAndDestroy();
        UI_ExploreFinish::CloseAndDestroy();
        UI_ExploreFinish::mOnCloseMode = 0;
        UI_InFinity::CloseAndDestroy();
        t.step(3);
        GStageMgr::StageID = 0;
        GData::ResetStore();
    }
    template <class S>
    S& Loaded() {
        EXPECT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 300));
        t.step(2);
        return *S::Inst();
    }
};

TEST_F(StageDialogsTest, TheRestrictionTextsInTheirTwoOrders) {
    TStageData s;
    s.stageID = 102101;
    s.classLimitFlag = 0b1010;  // professions 1 and 3
    s.teamBattlePowerLimit = -5000;
    s.singleBattlePowerLimit = 0;
    s.teamMemberNumLimit = 3;
    s.stageFlag = 0b11100;  // rounds limited, both genders
    GData::mStageDic.insert_or_assign(s.stageID, s);
    // Profession texts are looked up through the character rules; the lines only need their order here.
    const std::u16string all = UI_StageLimit::AllLimitText(s.stageID);
    EXPECT_NE(all.find(u"team <= 5000\ngender A\ngender B\nat most 3\nno rounds"), std::u16string::npos) << "all";
    EXPECT_NE(all.back(), u'\n');
    EXPECT_EQ(std::count(all.begin(), all.end(), u'\n'), 6);
    // Bit 0 allows every profession, whatever the other bits.
    s.classLimitFlag = 0b1011;
    GData::mStageDic.insert_or_assign(s.stageID, s);
    EXPECT_EQ(UI_StageLimit::AllLimitText(s.stageID).find(u"No "), std::u16string::npos);
    // Broken restrictions: the member count comes before the gender; a sixth profession can show.
    const std::u16string broken = UI_StageLimit::BrokenLimitText(s.stageID, {0b1000000, 1, 0, 1, 2, 0});
    EXPECT_NE(broken.find(u"team <= 5000\nat most 3\ngender B"), std::u16string::npos) << "broken";
    EXPECT_EQ(broken.rfind(u"No ", 0), 0u);
    EXPECT_EQ(UI_StageLimit::BrokenLimitText(s.stageID, {}), u"");

    UI_StageLimit::OpenStageAllLimit(s.stageID);
    UI_StageLimit& dialog = Loaded<UI_StageLimit>();
    EXPECT_EQ(FindUnder<engine::Label>(&dialog.object(), "L_Info")->text(), UI_StageLimit::AllLimitText(s.stageID));
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "stage_limits"));
}

TEST_F(StageDialogsTest, TheStageInfoShowsTheMapsCostsAndKeepsItsTextsWithoutAMap) {
    TStageData s;
    s.stageID = 102101;
    s.clearTimes = 0;
    TStageStepData step;
    step.advMapID = 1;
    step.terrianType = 2;
    step.mapMoveCostAy = {3, 4};
    step.mapMoveQuotaAy = {60, 80};
    s.stageStepDataAy.push_back(step);
    GData::mStageDic.insert_or_assign(s.stageID, s);
    UI_StageInfo::OpenStageInfo(s.stageID);
    UI_StageInfo& dialog = Loaded<UI_StageInfo>();
    t.step(30);
    auto text = [&](const char* group, const char* name) {
        return FindUnder<engine::Label>(FindUnder(&dialog.object(), group), name)->text();
    };
    EXPECT_EQ(text("Grp1", "L1"), u"60");
    EXPECT_EQ(text("Grp2", "L2"), u"4");
    EXPECT_EQ(text("G_Move", "L_MapType"), u"Desert");
    EXPECT_FLOAT_EQ(FindUnder(&dialog.object(), "G_Move")->transform().localPosition().x, 0.0f);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "stage_info"));
    dialog.CloseStageInfo();
    EXPECT_TRUE(t.stepUntil([] { return !UI_StageInfo::IsExist(); }, 60));

    // Without a stage map the layout's texts stay.
    GData::mStageDic.at(s.stageID).stageStepDataAy.clear();
    UI_StageInfo::OpenStageInfo(s.stageID);
    UI_StageInfo& plain = Loaded<UI_StageInfo>();
    EXPECT_EQ(FindUnder<engine::Label>(FindUnder(&plain.object(), "Grp1"), "L1")->text(), u"0");
}

TEST_F(StageDialogsTest, TheClearWindowWaitsForItsEffectFadesOnceAndResetsItsMode) {
    UI_ExploreFinish::mOnCloseMode = 0;
    UI_ExploreFinish::OpenExploreFinish(TCommItemData{1, 0, {0, 300}});
    UI_ExploreFinish& window = Loaded<UI_ExploreFinish>();
    engine::SceneObject* touch = FindUnder(&window.object(), "TouchObject");
    ASSERT_NE(touch, nullptr);
    // A touch before the effect has played does nothing.
    window.BtnCloseClick(touch);
    t.step(10);
    EXPECT_FALSE(window.IsCanClose());
    EXPECT_TRUE(UI_ExploreFinish::IsExist());
    // The name fades in (0.5 s), then the effect plays its 5 seconds.
    ASSERT_TRUE(t.stepUntil([&] { return window.IsCanClose(); }, 50 * 7));
    EXPECT_TRUE(FindUnder(&window.object(), "T_touch")->activeInHierarchy());
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "clear_window"));
    window.BtnCloseClick(touch);
    EXPECT_FALSE(window.IsCanClose());
    ASSERT_TRUE(t.stepUntil([] { return !UI_ExploreFinish::IsExist(); }, 120));
    EXPECT_EQ(UI_ExploreFinish::mOnCloseMode, 0);

    // Mode 1 leads to the endless tower and is put back to 0 by the close.
    UI_ExploreFinish::mOnCloseMode = 1;
    UI_ExploreFinish::OpenExploreFinish(TCommItemData{1, 0, {0, 300}});
    UI_ExploreFinish& again = Loaded<UI_ExploreFinish>();
    ASSERT_TRUE(t.stepUntil([&] { return again.IsCanClose(); }, 50 * 7));
    again.ClickNextStep();
    ASSERT_TRUE(t.stepUntil([] { return !UI_ExploreFinish::IsExist(); }, 120));
    EXPECT_EQ(UI_ExploreFinish::mOnCloseMode, 0);
    // The tower's screen is asked to open (without a game connection it asks for nothing more).
    EXPECT_TRUE(UI_InFinity::IsExist());
}

}  // namespace stage_dialogs_test
