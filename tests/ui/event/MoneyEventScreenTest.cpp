// The money event screen on its layout and over the game connection, fed with the event reward road's own bytes:
// the named children, the tiers of an event (claimed, claimable, reached but greyed, locked with its progress) and
// the bar, a claim and its reply, replies the screen must not act on, the time left of a long top-up-days event,
// the introduction video once per event serial across a restart, and a data reply cut short.

#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/physics/Collider.h"
#include "engine/testkit/UiDriver.h"
#include "engine/text/PooledText.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenComponents.h"
#include "rules/GFunction.h"
#include "support/peers/EventRewardRoad.h"
#include "ui/event/UI_MoneyEvent.h"
#include "ui/frame/UI_MainBottom.h"
#include "ui/frame/UI_MsgBox.h"
#include "ui/frame/UI_Reward.h"
#include "ui/system/LoginBench.h"
#include "ui/system/UI_Connect.h"
#include "ui/system/UI_MovieTexture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MoneyEventScreenTest_cpp {

const std::string kRoot = "UI Root (2D)/Camera/UI_MoneyEvent/UI_MoneyEvent/";
constexpr std::uint32_t kDay = 86400;

std::string Row(int n) { return kRoot + "P_Items/G_Item_" + std::to_string(n) + "/"; }

class MoneyEventScreenTest : public login_test::LoginBench {
protected:
    void SetUp() override {
        LoginBench::SetUp();
        GData::ResetStore();
        GData::mQEVSocket = game;
        UI_MoneyEvent::ResetStatics();
        UI_MovieTexture::SetUI(0, true, nullptr);
        for (const auto& [id, text] :
             std::vector<std::pair<std::int32_t, std::u16string>>{{10060, u"Top-up event"},
                                                                  {10097, u"Top up {0}"},
                                                                  {10098, u"Top up on {0} days"},
                                                                  {10135, u"Topped up {0} of {1}"},
                                                                  {10136, u"{0} of {1} days"},
                                                                  {10139, u"Ends in"},
                                                                  {50098, u"The event is not running."}})
            GData::mCommonStrDic.insert_or_assign(id, TTextData{id, engine::text::PooledText(text)});
        game->SocketConnect(login_test::kGameHost, GDefine::GAME_SERVER_PORT);
        ASSERT_TRUE(t.stepUntil([this] { return game->Connected(); }, 20));
        Deliver(1, 1);
        game->ForceStopWaitServer();
        road = peers::EventRewardRoad::Sample(Now());
        road.events[0]->videoId = 0;
    }
    void TearDown() override {
        UI_MsgBox::CloseAndDestroy();
        UI_Reward::CloseAndDestroy();
        UI_MoneyEvent::CloseAndDestroy();
        UI_MovieTexture::CloseAndDestroy();
        t.step(2);
        UI_MoneyEvent::ResetStatics();
        GData::ResetStore();
        LoginBench::TearDown();
    }
    static std::uint32_t Now() { return static_cast<std::uint32_t>(GFunction::GetUtcNowFixedServerUnix()); }
    // The road's answer to (6,11) of a kind, as the server sends it.
    void DeliverEvent(std::uint8_t kind) {
        Deliver(6, 11, wire::Writer().raw(peers::EventRewardRoad::EventData(road, kind)));
    }
    // Asks for a kind as a banner does, answers with the road's event, and steps until the page is in.
    UI_MoneyEvent& Opened(std::uint8_t kind) {
        UI_MoneyEvent::OpenUI(kind);
        DeliverEvent(kind);
        EXPECT_TRUE(t.stepUntil(
            [this] {
                game->ForceStopWaitServer();
                return UI_MoneyEvent::IsExist() && UI_MoneyEvent::Inst()->IsLoaded();
            },
            300));
        SettleScreen();
        return *UI_MoneyEvent::Inst();
    }
    engine::testkit::UiDriver Ui() { return engine::testkit::UiDriver(t); }
    bool Wiggles(int n) {
        const engine::TweenRotation* tween =
            UI_MoneyEvent::Inst()->EvtItemList()[static_cast<std::size_t>(n - 1)].trBtnClear.get();
        return tween && tween->enabled();
    }
    peers::EventRewardRoad::State road;
};

TEST_F(MoneyEventScreenTest, EveryNamedChildOfTheLayoutIsThere) {
    UI_MoneyEvent& screen = Opened(1);
    std::vector<std::string> paths = {"TimeText",     "ChaInfo/InfoText", "Background/S1",
                                      "P_Items",      "ChaInfo/B_Play",   "ChaInfo/S_Bar",
                                      "ChaInfo/Info", "L2D_Camera",       "G_CharL2D"};
    for (const char* part : {"S_Class", "L_Name", "L_HpNum", "L_AtkNum", "L_DefNum"})
        paths.push_back(std::string("ChaInfo/Info/") + part);
    for (int k = 1; k <= 6; ++k) paths.push_back("ChaInfo/Info/S_Star" + std::to_string(k));
    for (int n = 1; n <= 2; ++n) {
        const std::string row = "P_Items/G_Item_" + std::to_string(n);
        const std::string s = std::to_string(n);
        for (const std::string& part :
             {std::string("/L_InfoText"), std::string("/L_NowVal"), "/B_Clear_" + s, "/B_Clear_" + s + "/Label",
              "/G_Reward_" + s + "_1", "/G_Reward_" + s + "_2", std::string("/Mask"), std::string("/Get")})
            paths.push_back(row + part);
    }
    for (const std::string& p : paths) EXPECT_NE(Ui().find(kRoot + p), nullptr) << p;
    // The sample's three tiers: the two template rows and one cloned after them, each with its wiggle.
    ASSERT_EQ(screen.EvtItemList().size(), 3u);
    for (const UI_MoneyEvent::TEvtItem& row : screen.EvtItemList()) {
        EXPECT_TRUE(row.btnClear) << "each row has its claim button";
        EXPECT_TRUE(row.trBtnClear);
    }
    EXPECT_NE(Ui().find(Row(3) + "B_Clear_3"), nullptr);
    EXPECT_NE(Ui().find(Row(3) + "G_Reward_3_2"), nullptr);
}

TEST_F(MoneyEventScreenTest, TiersShowClaimableGreyedAndLockedOnTheCounter) {
    GData::mMoneyEvtAccuData.totalRefill = 320;
    UI_MoneyEvent& screen = Opened(1);
    // Tier 0 reached and next: claimable and wiggling; tier 1 reached but not next: greyed; tier 2 locked.
    EXPECT_TRUE(Ui().active(Row(1) + "B_Clear_1"));
    EXPECT_TRUE(Wiggles(1));
    EXPECT_TRUE(Ui().active(Row(2) + "B_Clear_2")) << "a reached tier shows its button";
    EXPECT_FALSE(Wiggles(2));
    EXPECT_FALSE(Ui().active(Row(3) + "B_Clear_3"));
    EXPECT_EQ(Ui().plainText(Row(3) + "L_NowVal"), u"320/500");
    EXPECT_EQ(Ui().plainText(Row(1) + "L_NowVal"), u"");
    EXPECT_EQ(Ui().plainText(Row(1) + "L_InfoText"), u"Top up 100");
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Ui().alpha(Row(n) + "Get"), 0.0f) << n;
    ASSERT_NE(screen.ChargeBar(), nullptr);
    EXPECT_FLOAT_EQ(screen.ChargeBar()->fillAmount(), 0.64f);
    EXPECT_EQ(Ui().plainText(kRoot + "ChaInfo/InfoText"), u"Topped up 320 of 500");
    EXPECT_EQ(GData::mIsMoneyEvtHint & 1, 1) << "a claimable tier marks its kind for the other screens";

    // The greyed button takes no taps; tapping the claimable one sends kind, tier, serial.
    const engine::Collider* greyed = Ui().find(Row(2) + "B_Clear_2")->getComponent<engine::Collider>();
    ASSERT_NE(greyed, nullptr);
    EXPECT_FALSE(greyed->enabled());
    ASSERT_TRUE(Ui().tap(Row(1) + "B_Clear_1"));
    t.step(2);
    ASSERT_EQ(SentAs(6, 12).size(), 1u);
    EXPECT_EQ(SentAs(6, 12)[0].payload, (std::vector<std::uint8_t>{1, 0, 11, 0}));

    // The road's answer: claimed, mark 1. Tier 0 stamped, tier 1 the next claimable, the pop-up holds tier 0's prizes.
    road.events[0]->counter = 320;
    const std::vector<peers::ServerPeer::Reply> replies =
        peers::EventRewardRoad::Answer(road, {6, 12, 0, {}, SentAs(6, 12)[0].payload});
    ASSERT_EQ(replies.size(), 2u) << (road.faults.empty() ? "" : road.faults[0]);
    Deliver(6, 12, wire::Writer().raw(replies[0].payload));
    Deliver(6, 13, wire::Writer().raw(replies[1].payload));
    EXPECT_EQ(GData::mMoneyEvtDataAy[0].clearMark, 1);
    EXPECT_EQ(Ui().alpha(Row(1) + "Get"), 1.0f);
    EXPECT_FLOAT_EQ(Ui().alpha(Row(1) + "Mask"), UI_MoneyEvent::CLAIMED_DIM) << "a dim over the tier, not solid black";
    EXPECT_EQ(Ui().alpha(Row(2) + "Mask"), 0.0f);
    EXPECT_FALSE(Ui().active(Row(1) + "B_Clear_1"));
    EXPECT_TRUE(Wiggles(2));
    EXPECT_EQ(UI_Reward::mReward1().itemPraAy[1], 100);
    EXPECT_EQ(UI_Reward::mReward2().itemPraAy[1], 5000);
    EXPECT_EQ(GData::mIsMoneyEvtHint & 1, 1) << "tier 1 can be claimed next";
    EXPECT_EQ(GData::mIsMoneyEvtHint, peers::EventRewardRoad::Hints(road)) << "the server's hints arrived after";
}

TEST_F(MoneyEventScreenTest, AClaimReplyThatNamesNoTierChangesNothing) {
    GData::mMoneyEvtAccuData.totalRefill = 320;
    Opened(1);
    struct Case {
        std::uint8_t result, kind, mark;
        bool logged;
    };
    for (const Case c : {Case{0, 1, 1, false}, Case{1, 2, 1, false}, Case{1, 1, 0, true}, Case{1, 1, 4, true}}) {
        t.log().clear();
        Deliver(6, 12, wire::Writer().u8(c.result).u8(c.kind).u8(c.mark));
        EXPECT_EQ(GData::mMoneyEvtDataAy[0].clearMark, 0) << int(c.mark);
        EXPECT_TRUE(Wiggles(1)) << int(c.mark);
        EXPECT_EQ(Ui().alpha(Row(1) + "Get"), 0.0f);
        EXPECT_EQ(t.log().count(engine::LogLevel::Error), c.logged ? 1 : 0) << t.log().dump();
    }
    EXPECT_FALSE(UI_Reward::ExistAndVisible());
}

TEST_F(MoneyEventScreenTest, ALongTopUpDaysEventShowsNoTimeLeft) {
    struct Case {
        std::uint32_t daysLeft;
        bool shown;
    };
    for (const Case c : {Case{61, false}, Case{59, true}}) {
        road.events[1]->end = Now() + c.daysLeft * kDay;
        GData::mMoneyEvtDataAy[1] = {};
        UI_MoneyEvent& screen = Opened(2);
        ASSERT_NE(screen.TimeLabel(), nullptr);
        EXPECT_EQ(!Ui().plainText(kRoot + "TimeText").empty(), c.shown) << c.daysLeft;
        // Once a second the label is written again, unless the event is that long.
        screen.TimeLabel()->setText(u"x");
        t.step(60);
        EXPECT_EQ(Ui().plainText(kRoot + "TimeText") != u"x", c.shown) << c.daysLeft;
        UI_MoneyEvent::CloseAndDestroy();
        t.step(2);
    }
}

TEST_F(MoneyEventScreenTest, TheVideoPlaysOncePerSerialAlsoAcrossARestart) {
    road.events[0]->videoId = 3;
    UI_MoneyEvent::OpenUI(1);
    DeliverEvent(1);
    EXPECT_EQ(UI_MovieTexture::mNowPlayVideoID, 3) << "the first opening sets up the video";
    EXPECT_FALSE(UI_MovieTexture::mCanSkip);
    ASSERT_TRUE(UI_MovieTexture::mCloseEvt);
    UI_MovieTexture::mCloseEvt();  // the video screen closes
    ASSERT_TRUE(t.stepUntil(
        [this] {
            game->ForceStopWaitServer();
            return UI_MoneyEvent::IsExist() && UI_MoneyEvent::Inst()->IsLoaded();
        },
        300));
    EXPECT_TRUE(UI_MoneyEvent::ChkIsVideoWatched(1, 11));
    UI_MoneyEvent::Inst()->Show(false);  // stores the log
    UI_MoneyEvent::CloseAndDestroy();
    t.step(2);

    // A restart: the store is empty, the setting holds the log.
    GData::mVideoWatchLogDic.clear();
    GData::mMoneyEvtDataAy = {};
    GData::mVideoWatchLogDic = GPlayerPrefs::GetVideoWatchLog().value_or(GPlayerPrefs::VideoWatchLog{});
    EXPECT_TRUE(GData::mVideoWatchLogDic.contains(u"1_11"));
    UI_MovieTexture::SetUI(0, true, nullptr);
    Opened(1);
    EXPECT_EQ(UI_MovieTexture::mNowPlayVideoID, 0) << "the same serial opens the page without its video";

    // The open-state message drops the held data; a new serial plays its video once.
    UI_MoneyEvent::CloseAndDestroy();
    t.step(2);
    Deliver(6, 10, wire::Writer().u8(15));
    EXPECT_EQ(GData::mMoneyEvtDataAy[0].evtSN, 0);
    road.events[0]->evtSN = 12;
    UI_MoneyEvent::OpenUI(1);
    EXPECT_EQ(SentAs(6, 11).size(), 3u) << "no data held: asked again";
    DeliverEvent(1);
    EXPECT_EQ(UI_MovieTexture::mNowPlayVideoID, 3);
}

TEST_F(MoneyEventScreenTest, ADataReplyCutShortChangesNothing) {
    GData::mMoneyEvtAccuData.totalRefill = 320;
    Opened(1);
    const TMoneyEvent before = GData::mMoneyEvtDataAy[0];
    UI_MoneyEvent::CloseAndDestroy();
    t.step(2);
    std::vector<std::uint8_t> bytes = peers::EventRewardRoad::EventData(road, 1);
    bytes[2] = 9;                    // another video
    bytes.resize(bytes.size() - 5);  // the last tier's prizes cut
    UI_MoneyEvent::mNowEvtKind = 1;
    t.log().clear();
    Deliver(6, 11, wire::Writer().raw(bytes));
    t.step(5);
    EXPECT_EQ(GData::mMoneyEvtDataAy[0].VideoID, before.VideoID);
    EXPECT_EQ(GData::mMoneyEvtDataAy[0].mItemList.size(), 3u);
    EXPECT_FALSE(UI_MoneyEvent::IsExist()) << "nothing opens";
    EXPECT_EQ(t.log().count(engine::LogLevel::Error), 1) << t.log().dump();
    // A tier count the bytes cannot hold is cut short as well.
    bytes = peers::EventRewardRoad::EventData(road, 1);
    bytes[17] = 200;
    Deliver(6, 11, wire::Writer().raw(bytes));
    EXPECT_EQ(GData::mMoneyEvtDataAy[0].mItemList.size(), 3u);
    // A kind not running: its message, nothing opens.
    Deliver(6, 11, wire::Writer().u8(2));
    EXPECT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_FALSE(UI_MoneyEvent::IsExist());
}

}  // namespace MoneyEventScreenTest_cpp
