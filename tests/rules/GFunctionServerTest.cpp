// Waiting for the servers, the heart-beats, the automatic login and the background notifications.

#include "app/FrameTaskManager.h"
#include "app/GDefine.h"
#include "data/GData.h"
#include "data/GPlayerPrefs.h"
#include "engine/codec/Hash.h"
#include "engine/testkit/TestEngine.h"
#include "net/handlers/LURProtocol.h"
#include "rules/GFunction.h"
#include "rules/GNotification.h"
#include "rules/RulesTestUtil.h"
#include "support/net/ServerPeer.h"
#include "ui/system/UI_Login.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The greeting handler of the game connection as the handlers' subsystem wires it: the login screen continues
// the login when it shows, otherwise the saved account logs in again.
class AutoLoginProtocol : public QEVProtocol {
    ENGINE_COMPONENT(AutoLoginProtocol, QEVProtocol)

public:
    // Only declared here, because its body needs the message table, and the table names member
    // functions of this class and so has to follow the complete class.
    AutoLoginProtocol();
    void NetMsg_001_001(PacketData&) { GFunction::AutoLogin(); }
    // The result is one byte, and 0 means success. The raw value is kept for the test, and the
    // connection is marked as logged in or not from the same byte.
    void NetMsg_001_000(PacketData& pd) {
        loginResult = pd.Get<std::uint8_t>();
        NowIsLogin(loginResult == 0);
    }
    // -1 lies outside the range of the byte read above, so it can be told apart from every result
    // the server could send.
    int loginResult = -1;
};

// Ties the pair (1,0) and the pair (1,1) to their handlers. It is a constant at namespace scope,
// so it lives as long as any component that has been given it.
constexpr auto kAutoLoginTable =
    MakeNetMsgTable(NET_MSG(AutoLoginProtocol, NetMsg_001_000), NET_MSG(AutoLoginProtocol, NetMsg_001_001));
AutoLoginProtocol::AutoLoginProtocol() { SetNetMsgTable(kAutoLoginTable); }

// Declared ahead of the engine wherever it is used. Objects are destroyed in reverse order, so the
// store is emptied before the engine starts and again after it has shut down and can no longer
// touch the tables.
struct StoreGuard {
    StoreGuard() { GData::ResetStore(); }
    ~StoreGuard() { GData::ResetStore(); }
};

// Runs the whole path over a real connection: the server greets with (1,1), the handler calls
// AutoLogin, the client sends its own (1,1) with the saved account, and the server's (1,0) with
// byte 0 completes the login.
TEST(AutoLoginTest, ASavedAccountLogsInAgainWhenTheGameServerGreets) {
    StoreGuard guard;
    engine::testkit::TestEngine t{[](engine::EngineConfig& c) {
        c.workerPolicy = engine::WorkerPolicy::Threaded;
        c.sockets.reset();  // the system's sockets, against the test game server on loopback
    }};
    peers::ServerPeer game;
    // The peer answers a login request with the single byte 0, which NetMsg_001_000 reads as
    // success.
    game.on(1, 1, [](const wire::ClientFrame&) {
        return std::vector<peers::ServerPeer::Reply>{{1, 0, wire::Writer().u8(0).bytes()}};
    });
    // The @goo mark in the name is what makes the kind byte of the request a 2 further down.
    GPlayerPrefs::AccountName(u"tester@goo");
    GPlayerPrefs::Password(u"secret");
    engine::scene::createObject("GameClock")->addComponent<peers::GameClockDriver>();
    AutoLoginProtocol* socket = engine::scene::createObject("QEVSocket")->addComponent<AutoLoginProtocol>();
    // AutoLogin takes no argument, so the connection has to be in GData before connecting, as the
    // greeting may arrive any time after that.
    GData::mQEVSocket = socket;

    // Frames with no game time, so that no reply wait can time out while the other threads work.
    t.setDelta(0);
    socket->SocketConnect(peers::ServerPeer::kHost, game.port());
    // An ASSERT, as nothing below makes sense without a finished login. The real-time limit keeps
    // a lost reply from hanging the test, since game time stands still.
    ASSERT_TRUE(t.stepUntil([&] { return socket->loginResult == 0; }, 50'000'000, std::chrono::seconds(20)));

    const std::vector<wire::ClientFrame> requests = game.requests();
    // Exactly one request: the greeting must not lead to a second login. It is also an ASSERT
    // because requests[0] is read next.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].main, 1);
    EXPECT_EQ(requests[0].sub, 1);
    EXPECT_TRUE(requests[0].signatureMatchesPayload);
    // The reader moves on with each call, so these checks follow the layout of the message:
    // version, account, password, the hex SHA-256 of the account, and the account kind. Zero bytes
    // remaining shows that nothing comes after them.
    wire::Reader r(requests[0].payload);
    EXPECT_EQ(r.i32(), GDefine::VERSION);
    EXPECT_EQ(r.text(), u"tester@goo");
    EXPECT_EQ(r.text(), u"secret");
    EXPECT_EQ(engine::text::toUtf8(r.text()), engine::codec::sha256Hex("tester@goo"));
    EXPECT_EQ(r.u8(), 2) << "bound to Google";
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_TRUE(socket->NowIsLogin());
    EXPECT_FALSE(socket->IsWaitServer()) << "the result ended the login wait";
    EXPECT_FALSE(game.streamBroken());
}

// The guard is declared before the engine on purpose of order: the store is reset first and the
// engine is built on the clean tables, then torn down before the second reset.
class GFunctionServerTest : public ::testing::Test {
protected:
    StoreGuard guard;
    engine::testkit::TestEngine t;
};

// AutoLogin needs a saved name, a saved password and no login screen on display. The first three
// rows each break one condition, and the last meets them all.
TEST_F(GFunctionServerTest, NoLoginWithoutACompleteSavedAccountOrWhileTheLoginScreenShows) {
    QEVProtocol* socket = rules_test::GreetedGameSocket(t);
    struct Case {
        std::u16string account;
        std::u16string password;
        bool loginShown;
        bool sends;
    };
    const std::vector<Case> cases = {{u"", u"pw", false, false},
                                     {u"guest", u"", false, false},
                                     {u"guest", u"pw", true, false},
                                     {u"guest", u"pw", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::text::toUtf8(c.account + u"/" + c.password));
        // Every row has to start without a pending wait, otherwise IsWaitServer below would report
        // an earlier state and not the effect of this call.
        socket->ForceStopWaitServer();
        GPlayerPrefs::AccountName(c.account);
        GPlayerPrefs::Password(c.password);
        if (c.loginShown) UI_Login::Inst()->Show(true);
        // The list of sent frames grows over the whole test, so the row is judged by the
        // difference.
        const std::size_t before = rules_test::Sent(t).size();
        GFunction::AutoLogin();
        EXPECT_EQ(rules_test::Sent(t).size(), before + (c.sends ? 1 : 0));
        EXPECT_EQ(socket->IsWaitServer(), c.sends);
        if (c.sends) {
            EXPECT_EQ(socket->WaitSubKind(), 0) << "waits for the result (1,0)";
            EXPECT_EQ(socket->ReSendMsgData(), nullptr) << "a login is never kept for a resend";
        }
        // The screen shown in the third row has to be gone before the fourth, which expects a
        // login to be sent. The step gives the engine a frame to finish the removal.
        UI_Login::CloseAndDestroy();
        t.step();
    }
}

// The kind comes from a mark found anywhere in the account name: @fb gives 1, @goo gives 2, and a
// name without either gives 0.
TEST_F(GFunctionServerTest, BoundAccountsAreToldByTheirMarks) {
    struct Case {
        std::u16string account;
        std::uint8_t kind;
        bool bound;
    };
    // In a@goo@fb both marks are present and @fb wins. In x@gooy the mark is followed by another
    // letter and still counts, so it need not end the name.
    for (const Case& c : {Case{u"123@fb", 1, true}, Case{u"a@goo@fb", 1, true}, Case{u"x@gooy", 2, true},
                          Case{u"guest", 0, false}, Case{u"", 0, false}}) {
        SCOPED_TRACE(engine::text::toUtf8(c.account));
        GPlayerPrefs::AccountName(c.account);
        EXPECT_EQ(GFunction::GetLoginKind(), c.kind);
        EXPECT_EQ(GFunction::ChkIsBindAccount(u""), c.bound);
    }
    GPlayerPrefs::AccountName(u"guest");
    // A non-empty argument is searched for in place of the usual marks: ues is part of guest, so
    // the answer is true for an account that counts as unbound otherwise.
    EXPECT_TRUE(GFunction::ChkIsBindAccount(u"ues"));
    EXPECT_EQ(GFunction::SHAEncrypt(u""), u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_F(GFunctionServerTest, WaitingForTheServersCoversBothConnections) {
    int ran = 0;
    // The task runs up to its first wait inside this call. With no connection there is nothing to
    // wait for, so the callback has run before the next line.
    FrameTaskManager::StartFrameTaskEx(GFunction::WaitForServerResponse([&] { ++ran; }));
    EXPECT_EQ(ran, 1) << "no connection at all: at once";
    EXPECT_FALSE(GFunction::IsWaitServer());

    QEVProtocol* game = rules_test::GreetedGameSocket(t);
    LURProtocol* second = engine::scene::createObject("LURSocket")->addComponent<LURProtocol>();
    GData::mLURSocket = second;
    t.step();
    // Just the second connection waits now, which shows that IsWaitServer looks at both and not at
    // the game connection alone.
    second->StartWaitServer(120, 2, [] {});
    EXPECT_TRUE(GFunction::IsWaitServer()) << "the second connection waits";
    FrameTaskManager::StartFrameTaskEx(GFunction::WaitForServerResponse([&] { ++ran; }));
    // The game connection starts waiting before the second one stops, so at no moment are both
    // idle. The task therefore has to stay pending through the three frames that follow.
    game->StartWaitServer(5, 3, [] {});
    second->StopWaitServer(true);
    t.step(3);
    EXPECT_EQ(ran, 1) << "the game connection still waits";
    game->StopWaitServer(true);
    t.step(2);
    EXPECT_EQ(ran, 2);
}

TEST_F(GFunctionServerTest, AHeartBeatBeatsEveryThirtySecondsAndReopeningForgetsItsStamps) {
    rules_test::GreetedGameSocket(t);
    // A frame now lasts one second of game time, so the step counts below can be read as seconds.
    t.setDelta(1'000'000);
    GFunction::OpenQEVClientHeart();
    EXPECT_TRUE(GFunction::IsQEVClientHeartOn());
    EXPECT_FALSE(GFunction::IsLURClientHeartOn());
    // Counts the heart-beat frames (1,8) among all frames sent so far. The comparison is evaluated
    // first and adds 0 or 1.
    const auto beats = [&] {
        std::size_t n = 0;
        for (const wire::ClientFrame& f : rules_test::Sent(t)) n += f.main == 1 && f.sub == 8;
        return n;
    };
    // 29 s bring no beat, and the two further steps reach 31 s, where the first one is seen. After
    // 120 more the total is 151 s, so four beats fit and a fifth at 155 s does not.
    t.step(29);
    EXPECT_EQ(beats(), 0u) << "the first beat is 30 s away";
    t.step(2);
    EXPECT_EQ(beats(), 1u);
    EXPECT_GT(GData::mQEVSendTime, 0.0);
    // No reply ever came: no time-out, however long.
    t.step(120);
    EXPECT_EQ(beats(), 4u) << "at 31, 62, 93 and 124 s";
    EXPECT_FALSE(GData::mQEVSocket->IsReLogin());

    // No reply has arrived, so the receive stamp is set by hand; without it the zero after
    // reopening would prove nothing. The send stamp is already above zero from the beats.
    GData::mQEVGetTime = 5.0;
    GFunction::CloseQEVClientHeart();
    EXPECT_FALSE(GFunction::IsQEVClientHeartOn());
    GFunction::OpenQEVClientHeart();
    EXPECT_EQ(GData::mQEVSendTime, 0.0);
    EXPECT_EQ(GData::mQEVGetTime, 0.0);
}

// The base fixture, and with it the store reset, is complete before this constructor runs, so the
// texts added here survive into the test.
class NotificationTest : public GFunctionServerTest {
protected:
    NotificationTest() {
        rules_test::CommonMarkers({15061, 15117, 60086, 60087, 60088, 60089, 60090, 60091, 60092, 60093, 60094, 60095});
    }
    engine::testkit::FakeNotificationService& notifications() { return *t.services().notifications; }
};

// The action-point notice comes when the points are really full: the next point at its recovery time, then
// one every 180 s.
TEST_F(NotificationTest, TheActionPointNoticeComesWhenThePointsAreFull) {
    // A recovery time is an absolute time and 0.0 means that none is known, so the clock is first
    // moved well away from its start.
    t.stepFor(100.0);
    struct Case {
        std::uint16_t now;
        std::uint16_t max;
        double nextPointIn;  // seconds from now; 0: no recovery time known
        std::int64_t delay;  // -1: nothing scheduled
    };
    // At 40 of 50 ten points are missing: the first comes in 60 s and nine more at 180 s each,
    // 1680 s in all. Half a second is rounded up to 1. Without a recovery time all 100 points
    // count in full, 100 * 180 = 18000. Full points schedule nothing.
    const std::vector<Case> cases = {
        {40, 50, 60.0, 60 + 9 * 180}, {49, 50, 0.5, 1}, {0, 100, 0.0, 18000}, {50, 50, 60.0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << "/" << c.max);
        notifications().clearCalls();
        GData::mRoleData.nowAct = c.now;
        GData::mRoleData.maxAct = c.max;
        GData::mRoleData.actRecTime = c.nextPointIn > 0 ? GFunction::GetRealTimeTotalSecs() + c.nextPointIn : 0.0;
        GNotification::ScheduleNotification();
        if (c.delay < 0) {
            EXPECT_EQ(notifications().count("schedule"), 0);
            continue;
        }
        ASSERT_EQ(notifications().scheduled().size(), 1u);
        const auto& n = notifications().scheduled().back();
        EXPECT_EQ(n.delaySeconds, c.delay);
        EXPECT_EQ(n.title, u"C15117");
        EXPECT_EQ(n.subtitle, u"C15061");
        // The id is saved with the preferences so that CancelNotify can find the notice again
        // later.
        EXPECT_EQ(GPlayerPrefs::AndroidNotifyID(), n.id);
        GNotification::CancelNotify();
    }
}

TEST_F(NotificationTest, TheFeastNoticeIsForTheLastLaterFeastOrTheFirstOneTomorrow) {
    // The last two numbers are the hours in which a feast begins and ends: 12 to 14 and 18 to 20.
    GData::mDailyApInfoList = {TDailyApInfo{1, 0, 0, 12, 14}, TDailyApInfo{2, 0, 0, 18, 20}};
    struct Case {
        int hour, minute;
        std::int64_t delay;
    };
    // At 23:30 no feast is left today, so the notice waits for 12:00 tomorrow, 12 h 30 min away.
    // At 10:00 both are still ahead and the later one counts: 18:00 is 8 h away. At 12:00 the
    // 18:00 feast is 6 h away.
    for (const Case& c : {Case{23, 30, 12 * 3600 + 30 * 60}, Case{10, 0, 8 * 3600}, Case{12, 0, 6 * 3600}}) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        notifications().clearCalls();
        // The server calendar is UTC+8.
        t.wall().set(engine::DateTime::tryMake(2024, 5, 1, c.hour, c.minute).value().addHours(-8));
        GNotification::ScheduleFeastNotification();
        ASSERT_EQ(notifications().scheduled().size(), 1u);
        const auto& n = notifications().scheduled().back();
        EXPECT_EQ(n.delaySeconds, c.delay);
        // The subtitle can be any of several texts numbered 60086 to 60095, so just the part they
        // share is compared.
        EXPECT_EQ(n.subtitle.substr(0, 4), u"C600");
        EXPECT_EQ(GPlayerPrefs::AndroidNotifyID_Feast(), n.id);
        // The first call cancels the notice and forgets its id; the second finds none and must not
        // reach the service, hence a count of 1.
        GNotification::CancelNotify();
        GNotification::CancelNotify();
        EXPECT_EQ(notifications().count("cancel"), 1) << "cancelling twice is harmless";
    }
    // Without any feast there is no time to wait for, so nothing may be scheduled.
    GData::mDailyApInfoList.clear();
    notifications().clearCalls();
    GNotification::ScheduleFeastNotification();
    EXPECT_EQ(notifications().count("schedule"), 0);
}

}  // namespace
