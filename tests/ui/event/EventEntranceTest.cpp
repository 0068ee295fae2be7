// The event entrance on its layout: the named children, which banners are listed in which order (in review, all
// open, money event 2 over), banner objects made once and hidden when not needed, a refresh stopping the build
// before it, and the meal and calendar banners' taps.

#include "data/GData.h"
#include "engine/physics/Collider.h"
#include "engine/testkit/UiDriver.h"
#include "engine/widgets/ScrollView.h"
#include "ui/event/UI_EventEntrance.h"
#include "ui/event/UI_LoginRewardNew.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/system/LoginBench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EventEntranceTest_cpp {

// Object paths are spelled from the UI root, and the screen's name appears twice because the
// layout sits under an object of the same name.
const std::string kRoot = "UI Root (2D)/Camera/UI_EventEntrance/UI_EventEntrance/";
const std::string kList = kRoot + "BannerListRoot/BannerListPanel/SlidePanel/";

class EventEntranceTest : public login_test::LoginBench {
protected:
    // The bench comes first because it provides the game connection used here. The store is reset
    // before the socket, the string and the review flag are put in, as the reset would otherwise
    // wipe them. Tests start connected and with the server wait ended, so a tap can send at once.
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        UI_EventEntrance::ResetStatics();
        GData::mCommonStrDic.insert_or_assign(60067, TTextData{60067, u"Not open yet"});
        GData::mPlayerLoginInfo.NotInReview = true;
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
    }
    // Screens are closed first and get two frames while the store and the bench are still in
    // place; only then are the statics and the store cleared and the bench taken down.
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_LoginRewardNew::CloseAndDestroy();
        UI_EventEntrance::CloseAndDestroy();
        t.step(2);
        UI_EventEntrance::ResetStatics();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    // Shows the entrance and returns it with its banners finished. Tests that need to catch a
    // running build call Show themselves, because this helper waits the build out.
    UI_EventEntrance& Built() {
        UI_EventEntrance::Inst()->Show(true);
        EXPECT_TRUE(t.stepUntil([] { return UI_EventEntrance::Inst()->IsLoaded(); }, 300));
        Settle();
        return *UI_EventEntrance::Inst();
    }
    // Loading and building are separate phases: IsLoaded can be true while banners are still being
    // made. The extra frame comes after the build has reported its end.
    void Settle() {
        EXPECT_TRUE(t.stepUntil([] { return !UI_EventEntrance::Inst()->IsBuilding(); }, 300));
        t.step(1);
    }
    // Reads the static banner data, not scene objects, so the order can be checked without opening
    // the screen.
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& b : UI_EventEntrance::mBannerInfoList) out.push_back(b.textureName);
        return out;
    }
    // Counts objects that are switched on. The list's size can't serve for this, since entries
    // stay in it when their banners are hidden, and an entry may not have an object yet.
    static int ShownBanners() {
        int n = 0;
        for (const UI_EventEntrance::TBanner& b : UI_EventEntrance::Inst()->BannerList())
            n += b.mObj && b.mObj->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(EventEntranceTest, TheLayoutHoldsWhatTheScreenLooksUp) {
    Built();
    EXPECT_NE(Ui().find(kRoot + "Banner"), nullptr);
    const engine::SceneObject* view = Ui().find(kList);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->getComponent<engine::ScrollView>(), nullptr);
    for (const char* child : {"Banner", "Sprite", "Sprite2", "Hint"})
        EXPECT_NE(Ui().find(kRoot + "BannerListRoot/BannerTemp/" + child), nullptr) << child;
    // The template that banners are made from must itself stay switched off, or it would show as
    // an extra banner.
    EXPECT_FALSE(Ui().activeSelf(kRoot + "BannerListRoot/BannerTemp"));
}

// Each case sets the store and rebuilds the list from it. Bit n - 1 of the open mask belongs to
// money event n: 0x04 has only bit 2 set and brings in event 3, EV004. The last three names don't
// depend on the mask, but review takes EV007 out.
TEST_F(EventEntranceTest, TheListFollowsReviewOpenEventsAndAFinishedKindTwo) {
    struct Case {
        const char* name;
        bool notInReview;
        std::uint8_t open;
        bool kindTwoOver;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"in review", false, 0x0F, false, {"EV008", "EV005"}},
        {"nothing open", true, 0, false, {"EV008", "EV007", "EV005"}},
        {"all open", true, 0x0F, false, {"EV002", "EV003", "EV001", "EV004", "EV008", "EV007", "EV005"}},
        {"kind 2 over", true, 0x0F, true, {"EV003", "EV001", "EV004", "EV008", "EV007", "EV005"}},
        {"kind 3 only", true, 0x04, false, {"EV004", "EV008", "EV007", "EV005"}},
    };
    for (const Case& c : cases) {
        GData::mPlayerLoginInfo.NotInReview = c.notInReview;
        GData::mMoneyEvtOpenStat = c.open;
        GData::mMoneyEvtItemCntAy[1] = 3;
        // Index 1 is money event 2. With an item count of 3, a clearMark of 3 drops EV002 from the
        // list and a clearMark of 1 keeps it.
        GData::mMoneyEvtDataAy[1].clearMark = c.kindTwoOver ? 3 : 1;
        UI_EventEntrance::SetBannerInfo();
        EXPECT_EQ(Names(), c.expected) << c.name;
    }
    // The list is the one left by the loop's last case, kind 3 only: EV004 at index 0 and EV005 at
    // index 3.
    const auto& limited = UI_EventEntrance::mBannerInfoList;
    EXPECT_TRUE(limited[0].isLimitTime);   // EV003
    EXPECT_FALSE(limited[3].isLimitTime);  // EV008
}

TEST_F(EventEntranceTest, BannersAreMadeOnceAndHiddenWhenNotNeeded) {
    GData::mMoneyEvtOpenStat = 0x0F;
    GData::mMoneyEvtItemCntAy[1] = 3;
    UI_EventEntrance& screen = Built();
    ASSERT_EQ(screen.BannerList().size(), 7u);
    EXPECT_EQ(ShownBanners(), 7);
    const engine::SceneObject* last = screen.BannerList()[6].mObj.get();
    // Banners hang 172 apart from a first one at 137, so the seventh lies at 137 - 1032 = -895.
    EXPECT_FLOAT_EQ(last->transform().localPosition().y, 137.0f - 172.0f * 6);
    // The limited-time mark on a money event, none on the calendar.
    EXPECT_TRUE(Ui().activeSelf(kList + "Banner_0/Sprite") == false);  // EV002 is not limited
    EXPECT_TRUE(Ui().activeSelf(kList + "Banner_1/Sprite"));
    EXPECT_EQ(Ui().sprite(kList + "Banner_1/Sprite"), "UIw_48");

    // With no event open, three banners are needed: the first three objects are refilled and the
    // other four are switched off but kept.
    GData::mMoneyEvtOpenStat = 0;
    screen.RefreshList();
    Settle();
    EXPECT_EQ(screen.BannerList().size(), 7u);
    EXPECT_EQ(ShownBanners(), 3);
    EXPECT_FALSE(Ui().activeSelf(kList + "Banner_6"));

    GData::mMoneyEvtOpenStat = 0x0F;
    screen.RefreshList();
    Settle();
    EXPECT_EQ(screen.BannerList().size(), 7u);
    // The same address as before the shrink shows that the seventh banner was switched on again
    // and not made anew.
    EXPECT_EQ(screen.BannerList()[6].mObj.get(), last);
    EXPECT_EQ(ShownBanners(), 7);
}

TEST_F(EventEntranceTest, ARefreshDuringABuildStopsTheOlderBuild) {
    GData::mMoneyEvtOpenStat = 0x0F;
    UI_EventEntrance::Inst()->Show(true);
    // Waits for loading only. Built() would let the build finish, and there would be nothing left
    // for the refresh to stop.
    ASSERT_TRUE(t.stepUntil([] { return UI_EventEntrance::Inst()->IsLoaded(); }, 300));
    UI_EventEntrance& screen = *UI_EventEntrance::Inst();
    ASSERT_TRUE(screen.IsBuilding());
    GData::mMoneyEvtOpenStat = 0;
    screen.RefreshList();
    Settle();
    // Exactly one build was cut off, and what shows is the three banners of the second build, with
    // none of the first build's seven left over.
    EXPECT_EQ(screen.StoppedBuilds(), 1);
    EXPECT_EQ(ShownBanners(), 3);
    EXPECT_TRUE(Ui().active(kList + "Banner_0"));
}

// The limit is inclusive: at stage 9 the tap gives the message of string 60067 and sends nothing,
// at stage 10 it sends its request.
TEST_F(EventEntranceTest, TheMealBannerWaitsForStageTenAndTheCalendarOpensByPendingClaims) {
    GData::mNowStoryStageID = 9;
    UI_EventEntrance& screen = Built();
    screen.OnClickBannerFuctionType_2();
    t.step(2);
    EXPECT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"Not open yet");
    EXPECT_TRUE(SentAs(9, 1).empty());
    UI_MsgBox::CloseAndDestroy();
    t.step(2);
    GData::mNowStoryStageID = 10;
    screen.OnClickBannerFuctionType_2();
    t.step(2);
    EXPECT_EQ(SentAs(9, 1).size(), 1u);

    // The calendar's mode depends on the queue of login rewards waiting to be claimed: empty gives
    // 2, one entry gives 3.
    screen.OnClickBannerFuctionType_11();
    EXPECT_EQ(UI_LoginRewardNew::Inst()->OpenMode(), 2);
    GData::mLoginRewardDay.push(TLoginRewardGetInfo{});
    screen.OnClickBannerFuctionType_11();
    EXPECT_EQ(UI_LoginRewardNew::Inst()->OpenMode(), 3);
}

// The handlers are called directly in the test above; here a real tap on the banner must find its
// way to the right one. Stage 10 is set so that the meal sends a request that can be counted.
TEST_F(EventEntranceTest, ABannerTapReachesItsTypesHandler) {
    GData::mNowStoryStageID = 10;
    Built();
    // Nothing open: EV008, EV007, EV005; the meal is the third banner.
    ASSERT_TRUE(Ui().tap(kList + "Banner_2"));
    t.step(2);
    EXPECT_EQ(SentAs(9, 1).size(), 1u);
}

}  // namespace EventEntranceTest_cpp
