// The mission screen and its completion hint drawn at 720x1280 and written as captures: the daily tab with
// finished and open rows and a timed row's time left, the normal tab, a hint banner sliding in, the gift code
// page with an answer's message; the login calendar animating and settled, the event window's day layouts and a
// package, the prestige login window mid-climb, the rank-up and points windows, and the first-week bonus.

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
#include "support/ui/ScreenCaptureTest.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/event/UI_FirstWeekBonus.h"
#include "ui/event/UI_LoginRewardEvent.h"
#include "ui/event/UI_LoginRewardNew.h"
#include "ui/event/UI_Mission.h"
#include "ui/event/UI_MissionHint.h"
#include "ui/event/UI_PrestigeLoginNew.h"
#include "ui/event/UI_PrestigeLvUpNew.h"
#include "ui/event/UI_PrestigePoint.h"
#include "ui/system/UI_SerialCode.h"

#include <gtest/gtest.h>

#include <memory>

namespace MissionCaptureTest_cpp {

// Every test fills GData with fixed data, opens a window through its static entry points, lets it
// run for a set number of frames or seconds, and saves a picture through `capture`. No connection
// is opened here: answers that would come from a server are passed straight to the windows'
// handlers or pushed into their queues. The moment of a capture matters, so tests that photograph
// an animation also check the window's own flag that it is still running.
class MissionCaptureTest : public ui_test::ScreenCaptureTest {
protected:
    void SetUp() override {
        net_test::ResetNetState();
        GData::ResetStore();
        // The small sample tables supply everything the windows look up besides the missions; rows
        // written later replace sample rows with the same key.
        support::sample::loadIntoStore(support::sample::sampleTables(support::sample::kSmall));
        UI_Mission::ResetStatics();
        UI_MissionHint::ResetStatics();
        const char16_t* titles[] = {u"Defeat 5 slimes",  u"Clear the forest road", u"Win 3 class battles",
                                    u"Enhance a weapon", u"Log in today",          u"Spend 50 energy"};
        for (std::uint16_t id = 1; id <= 6; ++id) {
            TMissionData row;
            row.ID = id;
            row.Condition.kind = static_cast<std::uint8_t>(EMissionCond::KillMobType);
            // The target grows with the id: 5 for mission 1, 10 for mission 2, up to 30 for
            // mission 6. The progress given to Hold is read against these.
            row.Condition.Pras = {0, 5u * id};
            // Odd missions pay coins and even ones crystals, so a list shows both icons; mission 4
            // pays 400 crystals.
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
        // The whole set is closed whichever test ran, so a test stopped halfway leaves no window
        // for the next one.
        UI_Mission::CloseAndDestroy();
        UI_MissionHint::CloseAndDestroy();
        UI_SerialCode::CloseAndDestroy();
        UI_LoginRewardNew::CloseAndDestroy();
        UI_LoginRewardEvent::CloseAndDestroy();
        UI_PrestigeLoginNew::CloseAndDestroy();
        UI_PrestigeLvUpNew::CloseAndDestroy();
        UI_PrestigePoint::CloseAndDestroy();
        UI_FirstWeekBonus::CloseAndDestroy();
        // The windows get three frames to go away before their statics and the store are reset
        // beneath them.
        t.step(3);
        UI_PrestigeLoginNew::ResetStatics();
        UI_PrestigePoint::ResetStatics();
        UI_FirstWeekBonus::ResetStatics();
        UI_Mission::ResetStatics();
        UI_MissionHint::ResetStatics();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    static void Hold(int kind, int slot, std::uint16_t id, std::uint32_t value, double end = 0) {
        TMission& m = GMissionMgr::MissionSlots(kind)[static_cast<std::size_t>(slot)];
        // The slot is cleared first, so flags and times of an earlier mission don't survive in it.
        m = {};
        m.mID = id;
        m.nowVal = value;
        m.endTimeUNIX = end;
    }
    template <class S>
    void Loaded() {
        // The existence check comes first because some windows are created only later, by their
        // own handlers. A failed ASSERT returns from this helper only; the calling test carries on
        // with its next line.
        ASSERT_TRUE(t.stepUntil([] { return S::IsExist() && S::Inst()->IsLoaded(); }, 300));
        // Thirty further frames let the opening movement finish. Tests that need an earlier moment
        // wait for loading themselves.
        t.step(30);
    }
};

TEST_F(MissionCaptureTest, TheMissionTabsAreDrawn) {
    const double now = GFunction::GetUtcNowFixedServerUnix();
    // Against targets of 5 * id: mission 1 is open at 2 of 5 with an hour and a half left, 2 and 3
    // are exactly finished, 4 is untouched at 0 of 20, and 5 is past its target at 30 of 25.
    Hold(3, 0, 1, 2, now + 5400);
    Hold(3, 1, 2, 10);
    Hold(3, 2, 3, 15);
    Hold(3, 3, 4, 0);
    Hold(3, 4, 5, 30);
    // The one normal mission, open at 12 of 30, is what the second capture shows.
    Hold(1, 0, 6, 12);
    UI_Mission::Inst()->Show(true);
    Loaded<UI_Mission>();
    // Five entries mean the screen opened on the daily tab; the normal tab would have one.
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
    // Shows that the hint is still running when the picture is taken, after the loading and
    // settling frames.
    EXPECT_TRUE(UI_MissionHint::mIsShowMissionHint);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "mission_hint"));
}

TEST_F(MissionCaptureTest, TheGiftCodePageIsDrawn) {
    UI_SerialCode::OpenSerialCode();
    Loaded<UI_SerialCode>();
    // The message state is set by hand in place of a server's answer, and two frames let the label
    // redraw.
    UI_SerialCode::Inst()->UpdateMessageState(2);
    t.step(2);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "gift_code"));
}

// A month of 30 daily packages of coins and crystals, every fifth one rare, and the 10th of March on the server's
// calendar.
void SampleMonth(engine::testkit::TestEngine& t) {
    // The clock is set to March because the month's packages are stored under key 3 below.
    t.wall().set(*engine::DateTime::tryMake(2026, 3, 10, 4));
    engine::TableVec<TLoginReward> days;
    for (int d = 0; d < 30; ++d) {
        // Packages 3100 to 3129, one for each day; the amount rises from 100 on the first day to
        // 3000 on the last.
        const auto id = static_cast<std::uint16_t>(3100 + d);
        TPackage p;
        p.packageID = id;
        p.item.itemKind = d % 2 == 0 ? 1 : 2;
        p.item.itemRarity = 1;
        p.item.itemPraAy = {0, 100 * (d + 1)};
        GData::mPackageDic.insert_or_assign(id, p);
        // d counts from 0, so d % 5 == 4 marks days 5, 10, 15 and so on up to 30 as rare.
        days.push_back(TLoginReward{id, d % 5 == 4});
    }
    GData::mLoginRewardDic.insert_or_assign(std::uint8_t{3}, days);
    GData::mRoleAccuData.loginDays = 38;
}

TEST_F(MissionCaptureTest, TheLoginCalendarIsDrawnAnimatingAndSettled) {
    SampleMonth(t);
    // The pending reward is queued before the window opens.
    GData::mLoginRewardDay.push(TLoginRewardGetInfo{3, 8});
    UI_LoginRewardNew::OpenLoginRewardDay(1);
    // Loaded() is not used here: its thirty settling frames would run past the eighth frame, where
    // the animation is captured.
    ASSERT_TRUE(t.stepUntil([] { return UI_LoginRewardNew::Inst()->IsLoaded(); }, 300));
    t.step(8);
    // The lock stands for the running animation. If the timing shifts, this fails rather than
    // letting a settled calendar pass as the animating picture.
    EXPECT_TRUE(UI_LoginRewardNew::Inst()->IsLock());
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "login_calendar_animating"));
    ASSERT_TRUE(t.stepUntil([] { return !UI_LoginRewardNew::Inst()->IsLock(); }, 300));
    t.step(30);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "login_calendar_settled"));
}

TEST_F(MissionCaptureTest, TheEventLoginWindowIsDrawn) {
    // Packages 3201 to 3210 cover the longest event below, whose ten days refer to exactly these
    // ids.
    for (std::uint16_t id = 1; id <= 10; ++id) {
        TPackage p;
        p.packageID = static_cast<std::uint16_t>(3200 + id);
        p.item.itemKind = id % 3 == 0 ? 2 : 1;
        p.item.itemRarity = 1;
        p.item.itemPraAy = {0, 50 * id};
        GData::mPackageDic.insert_or_assign(p.packageID, p);
    }
    // Builds an event whose day d hands out package 3200 + d, so an event of five days lists 3201
    // to 3205.
    const auto event = [](std::uint16_t id, std::uint8_t kind, int days) {
        TLoginEventData e;
        e.eventID = id;
        e.getKind = kind;
        e.titleName = u"Spring festival login";
        // Years are given as two digits; the event runs from the first hour of the month to its
        // last.
        e.startDate = {26, 3, 1, 0};
        e.endDate = {26, 3, 31, 23};
        for (int d = 1; d <= days; ++d) e.packList.push_back(static_cast<std::uint16_t>(3200 + d));
        GData::mEventRewardDic.insert_or_assign(id, e);
    };
    event(1, 3, 5);
    event(2, 3, 10);
    event(3, 1, 1);
    // Three queued events with five days, ten days and a single package, in the order of the three
    // captures that follow.
    GData::mLoginRewardEvent.push(TLoginEventInfo{1, 3});
    GData::mLoginRewardEvent.push(TLoginEventInfo{2, 6});
    GData::mLoginRewardEvent.push(TLoginEventInfo{3, 0});
    UI_LoginRewardEvent::Inst()->Show(true);
    Loaded<UI_LoginRewardEvent>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "login_event_layout0"));
    for (const char* name : {"login_event_layout3", "login_event_package"}) {
        // The window is shown again for each remaining queued event, and thirty frames let it
        // rebuild before the picture.
        UI_LoginRewardEvent::Inst()->Show(true);
        t.step(30);
        EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, name));
    }
}

TEST_F(MissionCaptureTest, ThePrestigeWindowsAreDrawn) {
    // Six ranks of its own in place of the sample's sixteen.
    GData::mVipDataList.clear();
    // Both lists are emptied and refilled together, so that a rank has the same index in each.
    GData::mVipLoginDataList.clear();
    for (std::uint32_t up : {50u, 80u, 100u, 200u, 300u, 400u}) {
        TVip row;
        // The id is taken from the size before the row is added, so ranks run from 1 to 6 without
        // gaps.
        row.vipID = static_cast<std::uint8_t>(GData::mVipDataList.size() + 1);
        row.upVal = up;
        for (std::size_t i = 0; i < 3; ++i) {
            row.itemData[i].itemKind = static_cast<std::uint8_t>(i == 1 ? 2 : 1);
            row.itemData[i].itemRarity = 1;
            row.itemData[i].itemPraAy = {0, static_cast<std::int32_t>(100 * (i + 1))};
        }
        GData::mVipDataList.push_back(row);
        TVipLogin login;
        login.vipID = row.vipID;
        login.itemData[0] = row.itemData[0];
        // The login reward repeats the first two of the rank's three items: 100 coins and 200
        // crystals.
        login.itemData[1] = row.itemData[1];
        GData::mVipLoginDataList.push_back(login);
    }
    GData::mRoleData.vipRank = 5;
    GData::mRoleData.vipPoint = 30;
    // The values are handed over before Show, so the window has them when it builds itself.
    UI_PrestigeLoginNew::SetPrestigeLogin(4, 3, 40);
    UI_PrestigeLoginNew::Inst()->Show(true);
    Loaded<UI_PrestigeLoginNew>();
    // 0.9 seconds on top of the settling frames has to land inside the climb; the IsTween check
    // below guards that timing.
    t.stepFor(0.9);
    EXPECT_TRUE(UI_PrestigeLoginNew::Inst()->IsTween());
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "prestige_login_climbing"));
    // Each window is closed before the next opens, so it can't appear in the following picture.
    UI_PrestigeLoginNew::CloseAndDestroy();
    UI_PrestigeLvUpNew::OpenUI(5, nullptr);
    Loaded<UI_PrestigeLvUpNew>();
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "prestige_rank_up"));
    UI_PrestigeLvUpNew::CloseAndDestroy();
    UI_PrestigePoint::SetPrestigePoint(4, 150);
    UI_PrestigePoint::Inst()->Show(true);
    Loaded<UI_PrestigePoint>();
    t.stepFor(2.5);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "prestige_points"));
}

TEST_F(MissionCaptureTest, TheFirstWeekBonusIsDrawnPressingAStamp) {
    // Days 1 to 7 point to packages 3301 to 3307, paying 50 crystals on day 1 and 350 on day 7.
    // Both tables are complete before the result arrives, since that opens the window.
    for (std::uint8_t day = 1; day <= 7; ++day) {
        const auto pkg = static_cast<std::uint16_t>(3300 + day);
        GData::mFirstWeekBonusInfoDic.insert_or_assign(day, TFirstWeekBonusInfo{day, pkg});
        TPackage p;
        p.packageID = pkg;
        p.item.itemKind = 2;
        p.item.itemRarity = 1;
        p.item.itemPraAy = {0, 50 * day};
        GData::mPackageDic.insert_or_assign(pkg, p);
    }
    // There is no Show call: handling the check's result creates the window, and Loaded waits for
    // it.
    UI_FirstWeekBonus::OnSendCheckTimeProtocolResult(0, 3);
    Loaded<UI_FirstWeekBonus>();
    t.stepFor(0.5);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "first_week_stamp"));
    // Two pictures of one run: the stamp half a second after settling, the reward at two seconds
    // in all.
    t.stepFor(1.5);
    EXPECT_TRUE(ui_test::SavedAndDrawn(*capture, "first_week_reward"));
}

}  // namespace MissionCaptureTest_cpp
