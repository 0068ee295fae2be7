// The exploration view over the board: its gauges' colour bands and flash, the lock that keeps taps off its buttons,
// the menu row opening the exploration's panels, the item box growing with the pick-ups, and how it looks.

#include "data/GData.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/Format.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "rules/texts/StageTexts.h"
#include "stage/GStageAdvMgr.h"
#include "stage/GStageMgr.h"
#include "support/ui/CaptureChecks.h"
#include "support/ui/ScreenCaptureTest.h"
#include "ui/explore/UI_Explore.h"
#include "ui/explore/UI_ItemGear.h"
#include "ui/explore/UI_StageInfo.h"
#include "ui/explore/UI_TeamChange.h"
#include "ui/frame/GUIUpdate.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/kit/WidgetFind.h"

#include <gtest/gtest.h>

#include <string>

namespace explore_view_test {

// Both paths start at the view's root object. The flash is a sibling of the bar, so its colour and
// alpha have to be checked apart from the bar's.
constexpr const char* kFoodBar = "UI_Explore/G_Food/BarFood/Bar";
constexpr const char* kFoodFlash = "UI_Explore/G_Food/BarFood/ImgFlash";

// Each limit belongs to the band below it: exactly 0.5 is already in use while 0.6 is full, and
// exactly 0.2 is already running out while 0.21 is still in use.
TEST(ExploreBandTest, TheFillPicksTheBand) {
    const struct {
        float fill;
        engine::Color band;
    } cases[] = {{1.0f, GConst::CLR_RESFULL}, {0.6f, GConst::CLR_RESFULL}, {0.5f, GConst::CLR_INUSE},
                 {0.21f, GConst::CLR_INUSE},  {0.2f, GConst::CLR_RUNOUT},  {0.0f, GConst::CLR_RUNOUT}};
    for (const auto& c : cases) EXPECT_EQ(UI_Explore::ResBand(c.fill), c.band) << c.fill;
}

// The view reads static board and player data, so each test starts from known values and a newly
// shown view, and the tests change those statics before asking for a refresh.
class ExploreViewTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        StartScreens(7);
        // The buff panel test expects this word when its lists are empty.
        GData::mCommonStrDic.insert_or_assign(StageTexts::NoBuff, TTextData{StageTexts::NoBuff, u"None"});
        // Amounts and quotas share their index, with food at 0. Starting at 100 against a quota of
        // 100 leaves room for a test to cross the bands downwards.
        GStageMgr::mStageStepData.mapMoveQuotaAy = {100, 100};
        GStageAdvMgr::mResNow = {100, 100};
        GStageAdvMgr::mItemGotList.clear();
        GStageAdvMgr::mBuffList.clear();
        GStageAdvMgr::mDebuffList.clear();
        UI_Explore::Inst()->EnableUpdate(true);
        UI_Explore::Inst()->Show(true);
        Loaded<UI_Explore>();
    }
    void TearDown() override {
        // The panels go before the view because closing one hands the lock back to it. The statics
        // are reset afterwards, as they outlive the fixture.
        UI_ItemGear::CloseAndDestroy();
        UI_TeamChange::CloseAndDestroy();
        UI_StageInfo::CloseAndDestroy();
        UI_MsgBox::CloseAndDestroy();
        UI_Explore::CloseAndDestroy();
        GStageAdvMgr::mItemGotList.clear();
        GStageAdvMgr::mResNow = {};
        GStageMgr::mStageStepData = {};
        EndScreens();
    }
    UI_Explore& View() { return *UI_Explore::Inst(); }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &View().object()); }
    // The component itself is returned, since its enabled state, duration and factor show whether
    // the flash runs, how fast, and how far it has got.
    engine::TweenAlpha* Flash() { return FindUnder<engine::TweenAlpha>(&View().object(), "ImgFlash"); }
    // Food at a share of its maximum (which the exploration bonus may lift above the stage's quota).
    void Food(float share) {
        // The cast drops the fraction, so the fill can land just under the share but not
        // noticeably above it: with a maximum of 105, a share of 0.5 stores 52, a fill of about
        // 0.495, still in the band meant.
        GStageAdvMgr::mResNow[0] = static_cast<std::int32_t>(share * static_cast<float>(Max()));
        View().UpdateUI();
    }
    static std::int32_t Max() { return GStageAdvMgr::GetResMax(EResKind::Food); }
};

TEST_F(ExploreViewTest, AGaugeChangesBandOnlyWhenItsFillCrossesOne) {
    engine::testkit::UiDriver ui = Ui();
    Food(0.6f);
    EXPECT_EQ(ui.color(kFoodBar), GConst::CLR_RESFULL);
    EXPECT_FALSE(Flash()->enabled());
    Food(0.5f);
    EXPECT_EQ(ui.color(kFoodBar), GConst::CLR_INUSE);
    // The tween drives the flash's alpha, so it is levelled out here and only the colour is
    // compared.
    EXPECT_EQ(ui.color(kFoodFlash).withAlpha(1.0f), GConst::CLR_INUSE);
    EXPECT_TRUE(Flash()->enabled());
    EXPECT_FLOAT_EQ(Flash()->duration, 1.0f);
    // A refresh in the same band leaves the running flash as it is.
    t.step(10);
    // Ten steps have moved the tween off its start. No step runs between this reading and the next
    // check, so a restarted tween would show as a changed factor.
    const float factor = Flash()->tweenFactor();
    Food(0.3f);
    EXPECT_FLOAT_EQ(Flash()->tweenFactor(), factor);
    Food(0.21f);
    EXPECT_FLOAT_EQ(Flash()->duration, 1.0f);
    Food(0.2f);
    EXPECT_EQ(ui.color(kFoodBar), GConst::CLR_RUNOUT);
    EXPECT_FLOAT_EQ(Flash()->duration, 0.5f);
    // The expected fill is worked out from the stored whole number, because truncation may have
    // moved it off 0.2.
    EXPECT_FLOAT_EQ(ui.fill(kFoodBar), static_cast<float>(GStageAdvMgr::mResNow[0]) / static_cast<float>(Max()));
    Food(0.8f);
    EXPECT_EQ(ui.color(kFoodBar), GConst::CLR_RESFULL);
    EXPECT_FALSE(Flash()->enabled());
    // Switching the tween off alone could leave the sprite half visible at whatever alpha it had
    // reached.
    EXPECT_FLOAT_EQ(ui.alpha(kFoodFlash), 0.0f);
}

TEST_F(ExploreViewTest, TheNumbersFollowTheBoardAndThePlayer) {
    engine::testkit::UiDriver ui = Ui();
    GData::mRoleData.gameCoin = 12500;
    GData::mRoleData.nowAct = 30;
    GData::mRoleData.maxAct = 120;
    GStageAdvMgr::mItemGotList.resize(3);
    // This call also refreshes the view, so the coins, action points and pick-ups set above must
    // come before it.
    Food(1.2f);
    EXPECT_EQ(ui.text("UI_Explore/G_Food/L_Food"), engine::text::format(u"{0}", GStageAdvMgr::mResNow[0]));
    EXPECT_EQ(ui.color("UI_Explore/G_Food/L_Food"), engine::Color::green) << "above the maximum";
    EXPECT_EQ(ui.text("UI_Explore/G_Food/L_FoodMax"), engine::text::format(u"/{0}", Max()));
    EXPECT_EQ(ui.text("UI_Explore/G_Coin/L_Coin"), u"12500");
    EXPECT_EQ(ui.text("UI_Explore/G_AP/L_AP"), u"30");
    EXPECT_EQ(ui.text("UI_Explore/G_AP/L_APMax"), u"/120");
    EXPECT_FLOAT_EQ(ui.fill("UI_Explore/G_AP/S_APBar"), 0.25f);
    EXPECT_EQ(ui.text("UI_Explore/B_ItemBox/L_ItemNum"), u"3");
    // The player's action points set from the server reach the shown view.
    GUIUpdate::UpdateNowAct(90);
    // No UpdateUI is called here: the update has to reach the view by itself. The bar goes from 30
    // / 120 = 0.25 to 90 / 120 = 0.75.
    EXPECT_EQ(ui.text("UI_Explore/G_AP/L_AP"), u"90");
    EXPECT_FLOAT_EQ(ui.fill("UI_Explore/G_AP/S_APBar"), 0.75f);
    Food(0.4f);
    EXPECT_NE(ui.color("UI_Explore/G_Food/L_Food"), engine::Color::green);

    // A board without food to carry fills nothing; the frozen view keeps what it showed.
    GStageMgr::mStageStepData.mapMoveQuotaAy = {0, 100};
    // Nothing carried out of nothing allowed could become 0 / 0, so the bar must come out as a
    // plain zero.
    GStageAdvMgr::mResNow[0] = 0;
    View().UpdateUI();
    EXPECT_FLOAT_EQ(ui.fill(kFoodBar), 0.0f);
    View().Freeze();
    GStageAdvMgr::mResNow[0] = 70;
    View().UpdateUI();
    // The label still shows the 0 from before the freeze, not the 70 now on the board.
    EXPECT_EQ(ui.text("UI_Explore/G_Food/L_Food"), u"0");
}

TEST_F(ExploreViewTest, TheLockKeepsTapsOffTheMenuAndEachPanelTakesItBackOnLeaving) {
    engine::testkit::UiDriver ui = Ui();
    EXPECT_TRUE(View().IsLocked()) << "locked from the load until the board hands the turn over";
    EXPECT_TRUE(ui.active("UI_Explore/ScreenLock"));
    engine::Vec2 gear;
    ASSERT_TRUE(ui.screenPoint("UI_Explore/G_MenuBtn/B_Gear", gear));
    // The lock must be what receives a tap at the gear button's own position; being active would
    // not prove that it lies on top.
    EXPECT_EQ(ui.receiverAt(gear.x, gear.y), FindUnder(&View().object(), "ScreenLock"));
    View().UnLock();
    EXPECT_FALSE(ui.active("UI_Explore/ScreenLock"));

    ASSERT_TRUE(ui.tap("UI_Explore/G_MenuBtn/B_Party"));
    // The lock is back within the same tap, before the panel has loaded, so a second tap cannot
    // open another panel meanwhile.
    EXPECT_TRUE(View().IsLocked());
    t.stepUntil([] { return UI_TeamChange::IsExist() && UI_TeamChange::Inst()->IsLoaded(); }, 300);
    t.step(30);
    UI_TeamChange::Inst()->CloseOnClick();
    t.step(30);
    EXPECT_FALSE(View().IsLocked());

    ASSERT_TRUE(ui.tap("UI_Explore/G_MenuBtn/B_Info"));
    EXPECT_TRUE(View().IsLocked());
    t.stepUntil([] { return UI_StageInfo::IsExist() && UI_StageInfo::Inst()->IsLoaded(); }, 300);
    t.step(30);
    UI_StageInfo::Inst()->CloseStageInfo();
    t.step(30);
    EXPECT_FALSE(View().IsLocked());

    // Leaving asks first; staying gives the view back.
    ASSERT_TRUE(ui.tap("UI_Explore/G_MenuBtn/B_Exit"));
    t.step(30);
    ASSERT_TRUE(UI_MsgBox::Inst()->IsShow());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, GFunction::GetCommStr(StageTexts::ExitAsk));
    EXPECT_TRUE(View().IsLocked());
    // Staying is called directly here, without going through the box's button.
    View().CancelExitStage();
    EXPECT_FALSE(View().IsLocked());
}

TEST_F(ExploreViewTest, TheItemBoxAddsCellsOnlyForNewPickUpsFourARow) {
    engine::testkit::UiDriver ui = Ui();
    View().UnLock();
    // Counts only the active direct children, so a hidden child of the box does not pass for a
    // cell.
    auto cells = [this] {
        int n = 0;
        const engine::SceneObject* parent = FindUnder(&View().object(), "P_ItemBox");
        for (int i = 0; i < parent->childCount(); ++i) n += parent->child(i)->activeSelf() ? 1 : 0;
        return n;
    };
    GStageAdvMgr::mItemGotList.resize(2);
    View().BtnItemBoxClick();
    // Counted before any step runs, so the cells must be made during the click itself.
    EXPECT_EQ(cells(), 2);
    t.step(30);
    View().BtnCloseItemBoxClick();
    t.step(30);
    EXPECT_FALSE(ui.activeSelf("UI_Explore/G_ItemBox"));
    EXPECT_FALSE(View().IsLocked());
    View().BtnItemBoxClick();
    EXPECT_EQ(cells(), 2) << "nothing new picked up";
    GStageAdvMgr::mItemGotList.resize(5);
    View().BtnItemBoxClick();
    // Three cells join the two already there; building all five again would give seven.
    EXPECT_EQ(cells(), 5);
    const engine::SceneObject* fifth = FindUnder(&View().object(), "G_Items5_got");
    ASSERT_NE(fifth, nullptr);
    // With four to a row the fifth cell has index 4, which is column 0 of row 1: the starting x
    // again, and one gap further in y.
    EXPECT_FLOAT_EQ(fifth->transform().localPosition().x, View().cItemStartPos.x);
    EXPECT_FLOAT_EQ(fifth->transform().localPosition().y, View().cItemStartPos.y + View().cItemGap.y);
}

TEST_F(ExploreViewTest, TheBuffPanelListsTurnsLeftOrSaysNone) {
    engine::testkit::UiDriver ui = Ui();
    View().UnLock();
    ASSERT_TRUE(ui.tap("UI_Explore/B_Buff"));
    // Both lists were emptied in SetUp, so each label must fall back to the stored text on its
    // own.
    EXPECT_EQ(ui.text("UI_Explore/G_Buff/P_Buff/Buff/L_BuffList"), u"None");
    EXPECT_EQ(ui.text("UI_Explore/G_Buff/P_Buff/DeBuff/L_DeBuffList"), u"None");
    t.step(30);
    ASSERT_TRUE(ui.tap("UI_Explore/G_Buff/B_CloseBuff"));
    t.step(30);
    EXPECT_FALSE(ui.activeSelf("UI_Explore/G_Buff"));
    EXPECT_FALSE(View().IsLocked());
}

TEST_F(ExploreViewTest, CaptureTheViewAndTheGearListOverIt) {
    // Against a maximum of 100 these fill 0.45 and 0.15, so the picture shows the two lower bands
    // side by side.
    GStageAdvMgr::mResNow = {45, 15};
    GData::mRoleData.nowAct = 40;
    GData::mRoleData.maxAct = 60;
    View().UpdateUI();
    View().UnLock();
    t.step(5);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_view"));
    GData::PlayerItemBag = {};
    TItemData item;
    // The id has to be one the gear panel lists, or the captured list would be empty.
    item.ItemId = 20001;
    item.ItemCount = 3;
    GData::PlayerItemBag.push_back(item);
    View().BtnGearClick();
    Loaded<UI_ItemGear>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_gear_list"));
}

TEST_F(ExploreViewTest, CaptureTheItemBoxWithItsPickUps) {
    View().UnLock();
    // Five pick-ups, so the picture includes the wrap into a second row. They are added before the
    // click because opening the box is what creates their cells.
    for (std::uint8_t kind : {1, 2, 1, 2, 1}) {
        TStageGotReward got;
        got.itemReward.itemKind = kind;
        got.itemReward.itemRarity = 2;
        got.itemReward.itemPraAy = {0, 100};
        GStageAdvMgr::mItemGotList.push_back(got);
    }
    View().BtnItemBoxClick();
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "explore_item_box"));
}

}  // namespace explore_view_test
