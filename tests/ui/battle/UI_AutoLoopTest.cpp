// The repeat dialog: its count rules, the setting panel's switch, ticks and buttons, the budget rounding, the
// saved setting, the actions of the check and message panels, and the reward grid with its recycled rows.

#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "data/TRoleData.h"
#include "data/TShopData.h"
#include "data/TShopSaveData.h"
#include "data/TTextData.h"
#include "engine/render/Raster.h"
#include "engine/testkit/ScreenCapture.h"
#include "engine/testkit/TestEngine.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/Panel.h"
#include "rules/EProductType.h"
#include "stage/GStageRound.h"
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/battle/UI_AutoLoop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace UI_AutoLoopTest_cpp {

// SetUp hands out 95 crystals, a multiple of neither price, so budgets have to round down: to 9 x
// 10 = 90 for AP and to 3 x 30 = 90 for reborn.
constexpr std::uint32_t kApPrice = 10;
constexpr std::uint32_t kRebornPrice = 30;
constexpr std::uint16_t kVipRounds = 20;

void Text(std::int32_t id, std::u16string text) { GData::mCommonStrDic.insert_or_assign(id, TTextData{id, text}); }

class UI_AutoLoopTest : public ui_test::ScreenCaptureTest {
protected:
    UI_AutoLoopTest() : ScreenCaptureTest(Drawing::EveryFrame) {}
    void SetUp() override {
        ui_test::InstallLayouts(t);
        GData::ResetStore();
        GStageRound::ResetStatics();
        GData::mStoreSaveDic[static_cast<std::uint16_t>(EProductType::APRecover)] = {7, kApPrice, 0, 0, 0};
        GData::mStoreSaveDic[static_cast<std::uint16_t>(EProductType::BattleReborn)] = {12, kRebornPrice, 0, 0, 0};
        TVip vip;
        vip.vipID = 1;
        vip.loopTime = kVipRounds;
        GData::mVipDataList = {vip};
        GData::mRoleData.vipRank = 1;
        GData::mRoleData.freeMoney = 95;
        Text(50260, u"On");
        Text(50261, u"Off");
        Text(50266, u" rounds");
        Text(50269, u" crystals");
        Text(50274, u"Repeat stopped");
    }
    // The dialog is closed and given one frame before the statics are reset, so that it does not
    // run on emptied data.
    void TearDown() override {
        UI_AutoLoop::CloseAndDestroy();
        t.step();
        GStageRound::ResetStatics();
        GData::ResetStore();
    }
    // Waits at most 60 steps for the layout, then two more frames before a test reads the panel.
    // ASSERT needs a function that returns void, so EXPECT is used; after a timeout the pointer is
    // still returned and the test goes on.
    UI_AutoLoop* Loaded() {
        UI_AutoLoop* s = UI_AutoLoop::Inst();
        EXPECT_TRUE(t.stepUntil([s] { return s->IsLoaded(); }, 60));
        t.step(2);
        return s;
    }
    // The driver is bound to the current instance's object. After CloseAndDestroy a new one is
    // needed, so tests that reopen the dialog call this again.
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t, &UI_AutoLoop::Inst()->object()); }
    static std::string At(const std::string& path) { return "UI_AutoLoop/" + path; }
    // Replaces the reward list, so repeated calls do not add up. Items 0, 3, 6 and so on get kind
    // 5, the others 6, and the first parameter runs from 1 to n.
    void Rewards(int n) {
        GStageRound::mRoundInfo.grandTotalBattleItem.clear();
        for (int i = 0; i < n; ++i) {
            TCommItemData item;
            item.itemKind = static_cast<std::uint8_t>(i % 3 == 0 ? 5 : 6);
            item.itemRarity = 1;
            item.itemPraAy = {i + 1, 1};
            GStageRound::mRoundInfo.grandTotalBattleItem.push_back(item);
        }
    }
    std::string Shot(const char* name) {
        t.step(5);
        return engine::testkit::saveCapture(*capture, name);
    }
};

// The step grows every 15 repeats, at 16, 31, 46 and 61, by a factor that rises by 2: 1 x 2 = 2, 2
// x 4 = 8, 8 x 6 = 48, 48 x 8 = 384. At that rate ten growths make 3,715,891,200, more than a
// signed 32-bit number holds.
TEST_F(UI_AutoLoopTest, LongPressStepsGrowInSixtyFourBitsUpToTheCap) {
    UI_AutoLoop* s = UI_AutoLoop::Inst();
    // Base 1: the step after each repeat.
    std::int64_t value = 0;
    std::vector<std::int64_t> steps;
    for (int a = 1; a <= 200; ++a) {
        const std::int64_t before = value;
        value = s->AddCount(value, 4'000'000'000'000LL, 1, a, false);
        steps.push_back(value - before);
    }
    struct Row {
        int repeat;
        std::int64_t step;
    };
    for (const Row& r : {Row{1, 1}, Row{15, 1}, Row{16, 2}, Row{30, 2}, Row{31, 8}, Row{46, 48}, Row{61, 384}}) {
        SCOPED_TRACE(r.repeat);
        EXPECT_EQ(steps[static_cast<std::size_t>(r.repeat - 1)], r.step);
    }
    // The counter stops after ten growths; the step never passes the cap and never wraps below zero.
    EXPECT_EQ(s->mRecordAddCount, 10);
    for (std::int64_t step : steps) EXPECT_GE(step, 0);
    EXPECT_EQ(value, UI_AutoLoop::kBudgetCap);
    // With a price as base the first growth is price × price × 2, and a counter above 9 grows no more.
    value = 0;
    // Repeat 1 has to start again from the base, or the ten growths of the loop above would carry
    // over. Fifteen steps of 10 make 150, and repeat 16 adds 10 x 10 x 2 = 200, which gives 350.
    for (int a = 1; a <= 16; ++a) value = s->AddCount(value, 1'000'000, kApPrice, a, true);
    EXPECT_EQ(s->mNowAddValue, 200);
    EXPECT_EQ(value, 15 * 10 + 200);
    // These calls matter for the step they leave in s, not for their result. The value passed
    // stays 0, and repeats 31 and 46, which do grow the step at base 1, must leave it at 200.
    for (int a = 17; a <= 60; ++a) s->AddCount(0, 1'000'000, kApPrice, a, true);
    EXPECT_EQ(s->mNowAddValue, 200);
    // Over the maximum: whole prices only.
    EXPECT_EQ(s->AddCount(90, 95, kApPrice, 1, true), 90);
    EXPECT_EQ(s->AddCount(9, 95, 1, 1, false), 10);
    struct Reduce {
        std::int64_t value, base, minVal;
        std::int64_t want;
    };
    // 5 - 10 stops at the minimum 0, 25 - 10 stays 15 without rounding to a multiple of the base,
    // and a value already at its minimum of 1 stays there.
    for (const Reduce& r : {Reduce{5, 10, 0, 0}, Reduce{25, 10, 0, 15}, Reduce{2, 1, 1, 1}, Reduce{1, 1, 1, 1}}) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(s->ReduceCount(r.value, r.base, r.minVal, 1), r.want);
    }
}

TEST_F(UI_AutoLoopTest, TheSettingPanelSwitchesTheModeAndCountsWithinTheCrystalsHeld) {
    UI_AutoLoop::OpenSettingUI();
    UI_AutoLoop* s = Loaded();
    auto ui = Ui();
    EXPECT_FALSE(s->mSetting.isOpenRoundMode);
    EXPECT_TRUE(ui.active(At("G1/SettingMask")));
    EXPECT_EQ(ui.find(At("G1"))->transform().localPosition().x, 0.0f);
    EXPECT_EQ(ui.find(At("G3"))->transform().localPosition().x, 10000.0f);
    ui.click(At("G1/B_Open"));
    EXPECT_TRUE(s->mSetting.isOpenRoundMode);
    EXPECT_EQ(s->mSetting.roundCount, kVipRounds);
    EXPECT_FALSE(ui.active(At("G1/SettingMask")));
    EXPECT_EQ(ui.sprite(At("G1/B_Open/Background")), "btn_022");
    // The numbers are the state after a tap, and the taps build on one another. Rounds begin at
    // their limit, so the first B2 adds nothing. AP goes to 10, back to 0 and no lower. Reborn
    // climbs by 30 to 90, where another tap changes nothing because 120 would exceed the 95 held.
    struct Row {
        const char* button;
        std::uint16_t rounds;
        std::int32_t ap;
        std::int32_t reborn;
    };
    // Crystals 95: AP at price 10 stops at 90, continues at price 30 at 90.
    const std::vector<Row> taps = {
        {"RoundCount/CrystalCount/B2", kVipRounds, 0, 0},  {"RoundCount/CrystalCount/B1", kVipRounds - 1, 0, 0},
        {"Ap/CrystalCount/B2", kVipRounds - 1, 10, 0},     {"Ap/CrystalCount/B1", kVipRounds - 1, 0, 0},
        {"Ap/CrystalCount/B1", kVipRounds - 1, 0, 0},      {"Reborn/CrystalCount/B2", kVipRounds - 1, 0, 30},
        {"Reborn/CrystalCount/B2", kVipRounds - 1, 0, 60}, {"Reborn/CrystalCount/B2", kVipRounds - 1, 0, 90},
        {"Reborn/CrystalCount/B2", kVipRounds - 1, 0, 90},
    };
    for (const Row& r : taps) {
        SCOPED_TRACE(r.button);
        ui.click(At(std::string("G1/") + r.button));
        EXPECT_EQ(s->mSetting.roundCount, r.rounds);
        EXPECT_EQ(s->mSetting.useRecoverApCount, r.ap);
        EXPECT_EQ(s->mSetting.useRebornBattleCount, r.reborn);
    }
    EXPECT_EQ(ui.plainText(At("G1/Reborn/CrystalCount/L_Num")), u"90");
    // Rounds below 3 reduce to 1.
    s->mSetting.roundCount = 2;
    ui.click(At("G1/RoundCount/CrystalCount/B1"));
    EXPECT_EQ(s->mSetting.roundCount, 1);
    // Ticks and the level choice; names that do not parse change nothing.
    ui.click(At("G1/Team/CheckBox3/B1"));
    EXPECT_EQ(s->mSetting.stopWhenCharLvMax, 2);
    // The names have no number, a letter in its place, another prefix, and a number too large for
    // 32 bits, which must not wrap into a valid choice.
    for (const char* name : {"CheckBox", "CheckBoxX", "Box2", "CheckBox99999999999"}) s->B_TeamLvMaxName(name);
    EXPECT_EQ(s->mSetting.stopWhenCharLvMax, 2);
    ui.click(At("G1/Friend/CheckBox2/B1"));
    ui.click(At("G1/Shake/CheckBox1/B1"));
    // The wait lets the ticks reach their final alpha, since the checks below compare with exactly
    // 1 and 0.
    t.stepFor(0.2f);
    EXPECT_TRUE(s->mSetting.isRandomFriend);
    EXPECT_FALSE(s->mSetting.isShake);
    EXPECT_EQ(ui.alpha(At("G1/Friend/CheckBox2/B1/S1")), 1.0f);
    EXPECT_EQ(ui.alpha(At("G1/Friend/CheckBox1/B1/S1")), 0.0f);
    EXPECT_EQ(ui.alpha(At("G1/Team/CheckBox3/B1/S1")), 1.0f);
    EXPECT_EQ(ui.alpha(At("G1/Team/CheckBox1/B1/S1")), 0.0f);
    // Off again: everything to 0 and the options covered.
    ui.click(At("G1/B_Open"));
    EXPECT_EQ(s->mSetting.roundCount, 0);
    EXPECT_EQ(s->mSetting.useRebornBattleCount, 0);
    EXPECT_TRUE(ui.active(At("G1/SettingMask")));
}

TEST_F(UI_AutoLoopTest, TheSavedSettingComesBackInvertedBooleansAndAll) {
    TStageRoundSetting stored;
    stored.isOpenRoundMode = true;
    stored.roundCount = 5;
    stored.stopWhenBattleLose = true;
    stored.autoRecoverAp = true;
    stored.useRecoverApCount = 500;  // more than the 95 held: 90 when the panel opens
    stored.useRebornBattleCount = 60;
    stored.isShake = false;
    stored.stopWhenCharLvMax = 1;
    GPlayerPrefs::StageRoundSetting(stored);
    UI_AutoLoop::OpenSettingUI();
    UI_AutoLoop* s = Loaded();
    // The most whole prices of 10 that fit into 95 make 90. The 60 is within reach and already two
    // prices of 30, so it stays.
    EXPECT_EQ(s->mSetting.useRecoverApCount, 90);
    EXPECT_EQ(s->mSetting.useRebornBattleCount, 60);
    auto ui = Ui();
    EXPECT_EQ(ui.alpha(At("G1/RoundCount/CheckBox/B1/S1")), 1.0f);
    EXPECT_EQ(ui.alpha(At("G1/Shake/CheckBox1/B1/S1")), 0.0f);
    ui.click(At("G1/B_Ok"));
    t.step(2);
    // One field differs from what was stored. Comparing whole structs shows that the other fields,
    // true and false alike, survive the round trip.
    TStageRoundSetting want = stored;
    want.useRecoverApCount = 90;
    EXPECT_EQ(GPlayerPrefs::StageRoundSetting(), want);
    EXPECT_EQ(GStageRound::StageRoundSetting(), want);
    // A price of 0 leaves a budget as it is.
    GData::mStoreSaveDic[static_cast<std::uint16_t>(EProductType::APRecover)].Price = 0;
    GPlayerPrefs::StageRoundSetting(stored);
    UI_AutoLoop::OpenSettingUI();
    // The value is read with no frame in between, so OpenSettingUI itself has to take the setting
    // over. A price of 0 cannot be divided by, so the 500 stays although it exceeds the crystals
    // held.
    EXPECT_EQ(UI_AutoLoop::Inst()->mSetting.useRecoverApCount, 500);
}

TEST_F(UI_AutoLoopTest, CheckAndMessageActionsRunOnce) {
    // The counters run on through all three dialogs, so an action run twice or left over from an
    // earlier dialog shows up in a later total.
    int yes = 0, no = 0;
    UI_AutoLoop::OpenCheckUI([&] { ++yes; }, [&] { ++no; });
    Loaded();
    Ui().click(At("G2/B_Ok"));
    t.step(2);
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(UI_AutoLoop::ExistAndVisible());
    UI_AutoLoop::OpenStopMsg(
        u"Title", u"Text", [&] { ++yes; }, nullptr, false, u"", u"", 495);
    Loaded();
    EXPECT_FALSE(Ui().active(At("G4/B_Cancel")));
    EXPECT_EQ(Ui().plainText(At("G4/L_TitleMsg")), u"Title");
    Ui().click(At("G4/B_Ok"));
    t.step(2);
    EXPECT_EQ(yes, 2);
    UI_AutoLoop::OpenStopMsg(
        u"Title", u"Text", [&] { ++yes; }, [&] { ++no; }, true, u"Again", u"Leave", 499);
    Loaded();
    EXPECT_TRUE(Ui().active(At("G4/B_Cancel")));
    EXPECT_EQ(Ui().plainText(At("G4/B_Cancel/Label")), u"Leave");
    Ui().click(At("G4/B_Cancel"));
    t.step(2);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 2);
}

TEST_F(UI_AutoLoopTest, TheRewardGridBuildsAtMostFiveRowsAndRecyclesThemWhileScrolling) {
    // Four cells make a row, so rows is items / 4 rounded up, while objects stops at five. Five
    // items need 2 rows with 8 cells, 3 of them hidden; 21 items need 6 rows but still 5 objects.
    struct Row {
        int items;
        std::size_t objects;
        int rows;
        int hiddenInLast;
    };
    for (const Row& r : {Row{4, 1, 1, 0}, Row{5, 2, 2, 3}, Row{20, 5, 5, 0}, Row{21, 5, 6, 3}, Row{40, 5, 10, 0}}) {
        SCOPED_TRACE(r.items);
        Rewards(r.items);
        UI_AutoLoop::OpenInfoUI();
        UI_AutoLoop* s = Loaded();
        ASSERT_EQ(s->mRewards.mRewardList.size(), r.objects);
        EXPECT_EQ(s->mRewards.mVerticalCount, r.rows);
        const UI_AutoLoop::THorizontalObect& last = s->mRewards.mRewardList.back();
        int hidden = 0;
        for (const UI_AutoLoop::TReward& cell : last.cardAy) hidden += cell.rewardObj->activeSelf() ? 0 : 1;
        // With more than five rows the last object is not on the last data row. For 21 items it
        // starts on data row 4 with items 16 to 19, a full row, so the 3 does not apply.
        if (r.rows <= 5) {
            EXPECT_EQ(hidden, r.hiddenInLast);
        }
        UI_AutoLoop::CloseAndDestroy();
        t.step();
    }
    // Ten rows: one row down recycles the top row to show data row 5; a jump to the end refills each row once.
    Rewards(40);
    UI_AutoLoop::OpenInfoUI();
    UI_AutoLoop* s = Loaded();
    engine::Panel* panel = Ui().find(At("G3/Reward/RewardPanel"))->getComponent<engine::Panel>();
    ASSERT_TRUE(panel);
    s->mRewards.mRowFills.fill(0);
    // The offset turns negative when scrolling down. A row is 160 high, so 170 is one row and 10
    // more, with data row 1 on top.
    panel->setClipOffset({0.0f, -170.0f});
    t.step();
    EXPECT_EQ(s->mRewards.mNowDataIdx, 1);
    EXPECT_EQ(s->mRewards.mObjListIdx, 1);
    // Object 0 leaves the top and comes back below the others as data row 5, whose items are 5 x 4
    // = 20 to 23.
    EXPECT_EQ(s->mRewards.mRewardList[0].groupObj->name(), "group_20_23");
    EXPECT_EQ(s->mRewards.mRowFills[0], 1);
    panel->setClipOffset({0.0f, -160.0f * 5 - 10.0f});
    t.step();
    EXPECT_EQ(s->mRewards.mNowDataIdx, 5);
    // Twenty rows and a jump of twelve: only the last five moves refill, so each row object once.
    UI_AutoLoop::CloseAndDestroy();
    t.step();
    Rewards(80);
    UI_AutoLoop::OpenInfoUI();
    s = Loaded();
    panel = Ui().find(At("G3/Reward/RewardPanel"))->getComponent<engine::Panel>();
    s->mRewards.mRowFills.fill(0);
    panel->setClipOffset({0.0f, -160.0f * 12 - 10.0f});
    t.step();
    EXPECT_EQ(s->mRewards.mNowDataIdx, 12);
    // Twelve moves shared by five objects would refill two of them three times and three of them
    // twice if every move did its own refill.
    for (int fills : s->mRewards.mRowFills) EXPECT_EQ(fills, 1);
    for (const UI_AutoLoop::THorizontalObect& row : s->mRewards.mRewardList) {
        const std::string& name = row.groupObj->name();
        // For a name such as group_48_51, substr(6) leaves 48_51, std::stoi stops at the
        // underscore, and 48 / 4 is data row 12. The five objects cover rows 12 to 16.
        const int first = std::stoi(name.substr(6));
        EXPECT_GE(first / 4, 12) << name;
        EXPECT_LT(first / 4, 17) << name;
    }
    Rewards(0);
}

TEST_F(UI_AutoLoopTest, Captures) {
    UI_AutoLoop::OpenSettingUI();
    Loaded();
    EXPECT_FALSE(Shot("ui_autoloop_setting_off").empty());
    Ui().click(At("G1/B_Open"));
    EXPECT_FALSE(Shot("ui_autoloop_setting_on").empty());
    UI_AutoLoop::CloseAndDestroy();
    t.step();
    Rewards(21);
    GStageRound::mRoundInfo.roundCount = 3;
    GStageRound::mRoundInfo.roundLastCount = 1;
    UI_AutoLoop::OpenInfoUI();
    Loaded();
    // Scrolled as the scroll view does it: the panel up by a row, its clip window down by as much.
    engine::SceneObject* scrolled = Ui().find(At("G3/Reward/RewardPanel"));
    const engine::Vec3 at = scrolled->transform().localPosition();
    // The two moves of 170 cancel out on screen, so the clip window stays in place while the rows
    // slide under it. The offset alone would move the window itself.
    scrolled->transform().setLocalPosition({at.x, at.y + 170.0f, at.z});
    scrolled->getComponent<engine::Panel>()->setClipOffset({0.0f, -170.0f});
    EXPECT_FALSE(Shot("ui_autoloop_progress_scrolled").empty());
    UI_AutoLoop::CloseAndDestroy();
    t.step();
    UI_AutoLoop::OpenCheckUI([] {}, [] {});
    Loaded();
    EXPECT_FALSE(Shot("ui_autoloop_check").empty());
    UI_AutoLoop::CloseAndDestroy();
    t.step();
    UI_AutoLoop::OpenStopMsg(
        u"Repeat stopped", u"The bag is full.", [] {}, nullptr, false, u"", u"", 495);
    Loaded();
    EXPECT_FALSE(Shot("ui_autoloop_message_one").empty());
    // This opens over the one-button message without closing it, so the same dialog has to switch
    // to two buttons and new texts.
    UI_AutoLoop::OpenStopMsg(
        u"Connection lost", u"Reconnect?", [] {}, [] {}, true, u"Again", u"Leave", 499);
    Loaded();
    EXPECT_FALSE(Shot("ui_autoloop_message_two").empty());
}

}  // namespace UI_AutoLoopTest_cpp
