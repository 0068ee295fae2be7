/*
 * Checks the app-level rules against a simulated engine: the game clock and its heartbeats, the
 * store page, logging out, the login announcement and local notifications. The rules read and
 * write static data, so each test plants values there, calls a rule and then reads back the data,
 * the log or the recorded calls of the fake services. The clock update drives both connections,
 * each with its own due time, last send time and last reply time. Real time moves only when a test
 * steps the engine, which is why due times can be compared exactly.
 */
#include "app/Secrets.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testkit/TestEngine.h"
#include "engine/text/Utf.h"
#include "net/QEVSocket.h"
#include "rules/GFunction.h"
#include "rules/GMissionMgr.h"
#include "rules/GNotification.h"
#include "support/net/WireCodec.h"
#include "ui/system/UI_SystemAnnouncement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Frame length in microseconds, the unit the engine's delta takes.
constexpr std::int64_t kQuarterSecond = 250'000;

class GFunctionAppTest : public ::testing::Test {
protected:
    GFunctionAppTest() {
        GData::ResetStore();
        t.setDelta(kQuarterSecond);
    }
    // A destructor body runs before the members are destroyed, so the static data lets go of its
    // sockets while the engine still exists.
    ~GFunctionAppTest() override {
        GData::mSendWaitRequest = nullptr;
        GData::ResetStore();
    }

    // The slot is a reference into the static data, so filling it makes the new component the
    // connection that the clock update will find. The pointer is returned for direct checks.
    QEVSocket* AddSocket(engine::Ref<QEVSocket>& slot, std::string_view name) {
        QEVSocket* socket = engine::scene::createObject(name)->addComponent<QEVSocket>();
        slot = socket;
        return socket;
    }

    engine::testkit::TestEngine t;
};

TEST_F(GFunctionAppTest, TheGameClockAdvancesInSecondsAndWholeMilliseconds) {
    // Each pair is the starting second and the frame delta. In the third, 1.0 plus 0.0009 s is
    // 1000.9 ms, which must be stored as 1000.
    const std::vector<std::pair<double, float>> steps = {{0.0, 0.25f}, {0.25, 0.5f}, {1.0, 0.0009f}, {2.0, 0.0f}};
    const std::vector<std::int64_t> expectedMSec = {250, 750, 1000, 2000};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        GData::mGameSec = steps[i].first;
        GFunction::UpdateGameSec(steps[i].second);
        EXPECT_DOUBLE_EQ(GData::mGameSec, steps[i].first + static_cast<double>(steps[i].second));
        EXPECT_EQ(GData::mGameMSec, expectedMSec[i]) << "truncated, never rounded up";
    }
}

TEST_F(GFunctionAppTest, ABeatIsDueOnlyWhileTheHeartBeatIsOn) {
    // Ten seconds must pass first so that a due time of one second ago is still above zero. A
    // counter of zero means the heartbeat is off.
    t.stepFor(10.0);
    const double now = GFunction::GetRealTimeTotalSecs();

    GFunction::UpdateGameSec(0.25f);
    EXPECT_EQ(GData::mQEVCounter, 0.0) << "off: nothing moves";
    EXPECT_EQ(GData::mQEVSendTime, 0.0);

    // One timer is set a second ahead and the other a second back, so a single update shows both
    // outcomes and that the timers do not affect each other.
    GData::mQEVCounter = now + 1.0;
    GData::mLURCounter = now - 1.0;
    GFunction::UpdateGameSec(0.25f);
    EXPECT_EQ(GData::mQEVCounter, now + 1.0) << "not due yet";
    EXPECT_EQ(GData::mQEVSendTime, 0.0);
    EXPECT_EQ(GData::mLURCounter, now + 30.0) << "due: the next beat is armed";
    EXPECT_EQ(GData::mLURSendTime, now);
}

TEST_F(GFunctionAppTest, ADueBeatGoesOutOnItsOwnConnection) {
    constexpr const char* kHost = "game.test";
    constexpr std::uint16_t kPort = 5172;
    t.net().endpoint(kHost, kPort).accept();
    GData::mGameSec = 100.0;
    QEVSocket* game = AddSocket(GData::mQEVSocket, QEVSocket::QEV_SOCKET_NAME);
    game->SocketConnect(kHost, kPort);
    // Connecting takes several frames, so the test steps until it succeeds and gives up after 20.
    ASSERT_TRUE(t.stepUntil([&] { return game->Connected(); }, 20));

    // Half a second in the past makes both beats due at the first update.
    GData::mQEVCounter = GFunction::GetRealTimeTotalSecs() - 0.5;
    GData::mLURCounter = GData::mQEVCounter;  // the second connection is not there: its beat goes nowhere
    GFunction::UpdateGameSec(0.25f);
    GFunction::UpdateGameSec(0.25f);  // armed 30 s ahead: no second beat

    const Secrets& secrets = Secrets::Get();
    // The frames are cut from the raw bytes that reached the peer, using the client's own command
    // settings, so encoding and framing are checked along with the content.
    const std::vector<wire::ClientFrame> sent =
        wire::ClientFrameCutter(secrets.COMMAND_XOR_BYTE, engine::text::toUtf8(secrets.COMMAND_SHA1_KEY))
            .feed(t.net().endpoint(kHost, kPort).peer().written());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].main, 1);
    EXPECT_EQ(sent[0].sub, 8);
    EXPECT_EQ(sent[0].payload, std::vector<std::uint8_t>{0});
    // The send time is stamped even though there is no second connection, so it records that a
    // beat fell due and not that it was delivered.
    EXPECT_GT(GData::mLURSendTime, 0.0);
}

TEST_F(GFunctionAppTest, AnOverdueReplyReconnectsUnlessAReplyIsAwaited) {
    GData::mGameSec = 100.0;
    QEVSocket* game = AddSocket(GData::mQEVSocket, "QEVSocket");
    QEVSocket* second = AddSocket(GData::mLURSocket, "LURSocket");
    t.step();
    // Only the second connection is put into a wait, which is the one difference between the two
    // in this test.
    second->StartWaitServer(2, 1, QEVSocket::Action{});
    ASSERT_TRUE(second->IsWaitServer());
    const double now = GFunction::GetRealTimeTotalSecs();

    // The members are references, so the loops below write and read the live static timers, and
    // one body serves both connections.
    struct Timers {
        double& counter;
        double& sendTime;
        double& getTime;
    };
    for (const Timers& timers : {Timers{GData::mQEVCounter, GData::mQEVSendTime, GData::mQEVGetTime},
                                 Timers{GData::mLURCounter, GData::mLURSendTime, GData::mLURGetTime}}) {
        // The beat is still 5 s away, so a counter that jumps to 30 s ahead can only come from the
        // overdue branch.
        timers.counter = now + 5.0;
        timers.getTime = 10.0;
        // The last beat at 50.5 and the last reply at 10.0 are 40.5 s apart, just over the 40 s
        // limit.
        timers.sendTime = 50.5;
    }
    GFunction::UpdateGameSec(0.25f);
    for (const Timers& timers : {Timers{GData::mQEVCounter, GData::mQEVSendTime, GData::mQEVGetTime},
                                 Timers{GData::mLURCounter, GData::mLURSendTime, GData::mLURGetTime}}) {
        // Both sets of timers start over, including those of the waiting connection. The wait
        // holds back only the reconnect.
        EXPECT_EQ(timers.counter, now + 30.0);
        EXPECT_EQ(timers.sendTime, 0.0);
        EXPECT_EQ(timers.getTime, 0.0);
    }
    EXPECT_TRUE(game->IsReLogin()) << "the idle connection reconnects";
    EXPECT_FALSE(second->IsReLogin()) << "the waiting one is left to its wait";

    // Exactly 40 s between the last reply and the last beat is not overdue yet, nor is a beat with no reply.
    game->IsReLogin(false);
    GData::mQEVCounter = now + 5.0;
    GData::mQEVGetTime = 10.0;
    GData::mQEVSendTime = 50.0;
    GData::mLURCounter = now + 5.0;
    // Zero means that no reply has come yet. The gap would be 90 s, yet it must not count as
    // overdue.
    GData::mLURGetTime = 0.0;
    GData::mLURSendTime = 90.0;
    GFunction::UpdateGameSec(0.25f);
    EXPECT_EQ(GData::mQEVCounter, now + 5.0);
    EXPECT_EQ(GData::mLURCounter, now + 5.0);
    EXPECT_FALSE(game->IsReLogin());
}

TEST_F(GFunctionAppTest, TheStorePageOpensOnlyWhenItsAddressIsKnown) {
    // The store was just reset, so no address is known: the call logs a warning and opens nothing.
    GFunction::GoToAppStore({});
    EXPECT_TRUE(t.device().openedUrls().empty());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, "GoToAppStore"));

    // Both addresses are present, so a lookup under the wrong key would open the other page and be
    // noticed.
    GData::mWebUrlDic["GOOGLEPLAY"] = "https://store.example/app";
    GData::mWebUrlDic["APPSTORE"] = "https://other.example/app";
    GFunction::GoToAppStore({1, 2});
    EXPECT_EQ(t.device().openedUrls(), std::vector<std::string>{"https://store.example/app"});
    EXPECT_EQ(GFunction::GetWebUrl("MISSING"), "");
}

TEST_F(GFunctionAppTest, LogOutSignsOutOfTheAccountsOwnPlatform) {
    struct Case {
        std::u16string account;
        int socialLogOuts;
        int signOuts;
    };
    // The ending of the account name decides: "@fb" logs out of the social service, "@goo" signs
    // out of the sign-in service, and a guest or empty name calls neither.
    const std::vector<Case> cases = {{u"12345@fb", 1, 0}, {u"a.b@goo", 0, 1}, {u"guest01", 0, 0}, {u"", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account.begin(), c.account.end()));
        // The fakes add up calls over the whole test, so they are cleared to let each case count
        // from zero.
        t.services().social->clearCalls();
        t.services().signIn->clearCalls();
        // The rule takes no argument and reads the account from the saved preferences, so the name
        // has to be stored first.
        GPlayerPrefs::AccountName(c.account);
        GFunction::LogOutAccount();
        EXPECT_EQ(t.services().social->count("logOut"), c.socialLogOuts);
        EXPECT_EQ(t.services().signIn->count("signOut"), c.signOuts);
    }
}

TEST_F(GFunctionAppTest, TheAnnouncementEndsTheLoginChainWhenDue) {
    GFunction::CheckLoginReward();
    EXPECT_FALSE(UI_SystemAnnouncement::IsExist());
    GData::NeedShowBulletin = true;
    GFunction::CheckLoginReward();
    EXPECT_TRUE(UI_SystemAnnouncement::ExistAndVisible());
    EXPECT_TRUE(GData::NeedShowBulletin) << "the flag is the announcement's own business";
}

TEST_F(GFunctionAppTest, CancellingForgetsOnlyTheRememberedNotifications) {
    auto& notifications = *t.services().notifications;
    const int apId = notifications.schedule(600, u"AP", u"", u"", "");
    const int searchId = notifications.schedule(900, u"Search", u"", u"", "");
    // Cancelling works from the ids saved in the preferences. The feast id is deliberately left
    // unset, so only two cancels are expected.
    GPlayerPrefs::AndroidNotifyID(apId);
    GPlayerPrefs::AndroidNotifyID_Search(searchId);
    GNotification::CancelNotify();
    EXPECT_EQ(notifications.cancelled(), (std::vector<int>{apId, searchId}));
    EXPECT_TRUE(notifications.scheduled().empty());
    // The value -1 marks that no notification is remembered. Writing it back is what makes the
    // second cancel below do nothing, leaving the count at 2.
    EXPECT_EQ(GPlayerPrefs::AndroidNotifyID(), -1);
    EXPECT_EQ(GPlayerPrefs::AndroidNotifyID_Feast(), -1);
    EXPECT_EQ(GPlayerPrefs::AndroidNotifyID_Search(), -1);
    GNotification::CancelNotify();
    EXPECT_EQ(notifications.count("cancel"), 2) << "nothing left to cancel";

    // This switch silences the plain notification before it even logs. The search one ignores the
    // switch and still logs, though nothing gets scheduled here.
    GPlayerPrefs::IsNotifyApOFF(true);
    GNotification::ScheduleNotification();
    GNotification::ScheduleFeastNotification();
    GNotification::ScheduleSearchNotification();
    EXPECT_TRUE(notifications.scheduled().empty());
    EXPECT_FALSE(t.log().contains(engine::LogLevel::Info, "ScheduleNotification")) << "switched off";
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "ScheduleSearchNotification"));
}

}  // namespace
