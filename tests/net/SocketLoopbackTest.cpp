// The connections against the scriptable server peers over real loopback sockets and a threaded connect worker.
// Every wait is bounded by frames and wall time.

#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "net/handlers/LURProtocol.h"
#include "support/net/ServerPeer.h"
#include "support/net/WireCodec.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using net_test::RecordingProtocol;
using peers::ServerPeer;

// Clears the shared net state both before and after a test. As the fixture's first member it is
// built before the engine and the peer and destroyed after both, so no test starts from another's
// connection and the last reset comes once nothing is running.
struct NetStateGuard {
    NetStateGuard() { net_test::ResetNetState(); }
    ~NetStateGuard() { net_test::ResetNetState(); }
};

// The login request as the client sends it: version, account, password.
std::shared_ptr<PacketData> LoginRequest() {
    // The push order is the wire order: the first test reads back an `i32`, then two texts, and
    // expects no bytes after them.
    auto pd = std::make_shared<PacketData>();
    pd->Push(std::int32_t{GDefine::VERSION});
    pd->Push(std::u16string(u"tester@goo"));
    pd->Push(std::u16string(u"secret"));
    return pd;
}

class SocketLoopbackTest : public ::testing::Test {
protected:
    // The socket is also reached through `GData`, and the fixture keeps just a raw pointer that it
    // does not delete.
    SocketLoopbackTest() { socket = net_test::MakeSocket(GData::mQEVSocket); }

    // Frames run far faster than the worker and the peer's thread, so frames that wait for them let no game time
    // pass: no reply wait can time out meanwhile.
    bool Await(const std::function<bool()>& pred) {
        // The old delta is put back on failure too, so a later `StepGameTime` still advances the
        // clock. The result has to be asserted by the caller: false means that the frame or the 20
        // s limit ran out first.
        const std::int64_t delta = t.delta();
        t.setDelta(0);
        const bool held = t.stepUntil(pred, 50'000'000, std::chrono::seconds(20));
        t.setDelta(delta);
        return held;
    }
    // Frames of 20 ms of game time, while nothing is expected from the other threads.
    bool StepGameTime(const std::function<bool()>& pred) { return t.stepUntil(pred, 2000); }

    // Waits until both ends see the connection, but not for the greeting; tests that need it wait
    // for `Count(1, 1)`. A failed assertion here leaves just this helper, and the test body goes
    // on.
    void Connect() {
        socket->SocketConnect(ServerPeer::kHost, game.port());
        ASSERT_TRUE(Await([&] { return socket->Connected() && game.clientConnected(); }));
    }

    // The login of the greeting handler: the client answers the greeting with its login request; the login
    // result marks the connection logged in; the login-done message resends a request kept across a re-login.
    void ScriptLogin() {
        // The wait is for the result (1, 0) and keeps no packet (`nullptr`), since each new
        // connection's greeting builds the login afresh.
        socket->OnMessage(1, 1, [](RecordingProtocol& s, PacketData&) {
            LoginRequest()->SendMsg(1, 1, false);
            s.StartWaitServer(1, 0, nullptr);
        });
        // A first byte of 0 means success; the `u32` behind it is left unread.
        socket->OnMessage(1, 0, [](RecordingProtocol& s, PacketData& pd) {
            if (pd.Get<std::uint8_t>() == 0) s.NowIsLogin(true);
        });
        // On a first login `IsReLogin()` is false and nothing is resent.
        socket->OnMessage(2, 1, [](RecordingProtocol& s, PacketData&) {
            if (s.NowIsLogin() && s.IsReLogin()) s.ReSendMsg();
        });
        // One login request yields two messages, and their order matters: (1, 0) must set
        // `NowIsLogin` before the handler of (2, 1) tests it.
        game.on(1, 1, [](const wire::ClientFrame&) {
            return std::vector<ServerPeer::Reply>{{1, 0, wire::Writer().u8(0).u32(4242).bytes()}, {2, 1, {}}};
        });
    }

    NetStateGuard guard;
    // A threaded worker and real sockets make arrival times vary from run to run, so tests wait on
    // a condition and do not count frames until data arrives.
    engine::testkit::TestEngine t{[](engine::EngineConfig& c) {
        c.workerPolicy = engine::WorkerPolicy::Threaded;
        c.sockets.reset();  // the system's sockets
    }};
    ServerPeer game;
    RecordingProtocol* socket = nullptr;
};

TEST_F(SocketLoopbackTest, TheGreetingThenALoginRequestAndItsReply) {
    ScriptLogin();
    Connect();
    // (2, 1) is the last message of the exchange, so once it is counted the request and the login
    // result are in place as well.
    ASSERT_TRUE(Await([&] { return socket->Count(2, 1) == 1; }));

    const std::vector<wire::ClientFrame> requests = game.requests();
    ASSERT_EQ(requests.size(), 1u);
    const wire::ClientFrame& login = requests[0];
    EXPECT_EQ(login.main, 1);
    EXPECT_EQ(login.sub, 1);
    EXPECT_TRUE(login.signatureMatchesPayload);
    // The length field counts 64 bytes on top of the payload.
    EXPECT_EQ(login.lengthField, 64 + login.payload.size());
    wire::Reader r(login.payload);
    EXPECT_EQ(r.i32(), GDefine::VERSION);
    EXPECT_EQ(r.text(), u"tester@goo");
    EXPECT_EQ(r.text(), u"secret");
    EXPECT_EQ(r.remaining(), 0u);

    ASSERT_EQ(socket->Count(1, 0), 1u);
    // Index 0 holds the greeting, index 1 the login result and index 2 the login-done message.
    EXPECT_EQ(socket->received[1].payload, wire::Writer().u8(0).u32(4242).bytes());
    EXPECT_TRUE(socket->NowIsLogin());
    EXPECT_FALSE(socket->IsWaitServer()) << "the login result ended the login wait";
    EXPECT_FALSE(game.streamBroken());
}

TEST_F(SocketLoopbackTest, FramesSplitAcrossReadsAndGluedInOneRead) {
    Connect();
    ASSERT_TRUE(Await([&] { return socket->Count(1, 1) == 1; }));

    const ServerPeer::Reply split{5, 3, {1, 2, 3, 4, 5, 6, 7, 8}};
    for (const std::size_t cut : {std::size_t{3}, std::size_t{9}}) {
        SCOPED_TRACE(cut);
        const std::size_t before = socket->Count(5, 3);
        game.sendSplit(split, cut);
        // The client must hold exactly the first part before the rest is released; otherwise both
        // parts could arrive in one read and the split would go untested.
        ASSERT_TRUE(Await([&] { return socket->Receiver().RecBuffer().Size() == static_cast<int>(cut); }));
        // Two more frames give a premature dispatch the chance to show.
        t.step(2);
        EXPECT_EQ(socket->Count(5, 3), before) << "nothing is queued before the last byte";
        game.releaseHeld();
        ASSERT_TRUE(Await([&] { return socket->Count(5, 3) == before + 1; }));
        EXPECT_EQ(socket->received.back().payload, split.payload);
    }

    // Dropping the greeting and the split messages lets the indices below start at 0. The middle
    // message of the three has an empty payload, which must neither be skipped nor shift the one
    // after it.
    socket->received.clear();
    game.sendGlued({{1, 2, {0xA}}, {5, 3, {}}, {1, 2, {0xB}}});
    ASSERT_TRUE(Await([&] { return socket->received.size() == 3; }));
    EXPECT_EQ(socket->received[0].payload, std::vector<std::uint8_t>{0xA});
    EXPECT_EQ(socket->received[1].main, 5);
    EXPECT_EQ(socket->received[2].payload, std::vector<std::uint8_t>{0xB});
    EXPECT_EQ(socket->received[0].frame, socket->received[2].frame) << "one read, one frame";
}

TEST_F(SocketLoopbackTest, OneHundredFiftyQueuedMessagesTakeTwoFrames) {
    Connect();
    ASSERT_TRUE(Await([&] { return socket->Count(1, 1) == 1; }));
    socket->received.clear();
    game.sendGlued(std::vector<ServerPeer::Reply>(150, ServerPeer::Reply{1, 2, {0x55}}));
    // Stops at the first frame that delivers anything, so the size checked next is the share of a
    // single frame: indices 0 to 100, which is 101 messages. The remaining 49, indices 101 to 149,
    // come with the next step.
    ASSERT_TRUE(Await([&] { return !socket->received.empty(); }));
    EXPECT_EQ(socket->received.size(), 101u);
    t.step();
    ASSERT_EQ(socket->received.size(), 150u);
    EXPECT_EQ(socket->received[100].frame, socket->received[0].frame);
    EXPECT_EQ(socket->received[101].frame, socket->received[0].frame + 1);
    EXPECT_EQ(socket->received[149].frame, socket->received[0].frame + 1);
}

TEST_F(SocketLoopbackTest, ABurstLargerThanTheRingIsDeliveredWholeAndInOrder) {
    Connect();
    ASSERT_TRUE(Await([&] { return socket->Count(1, 1) == 1; }));
    socket->received.clear();
    constexpr int kBurst = 1024;
    std::vector<ServerPeer::Reply> burst;
    // The two payload bytes are the index, low byte first, so each message is distinct: 300
    // becomes 0x2C, 0x01. A lost, repeated or swapped message then shows up as a payload mismatch
    // at its index.
    for (int i = 0; i < kBurst; ++i)
        burst.push_back({1, 2, {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)}});
    game.sendGlued(burst);
    // An error also ends the wait, so a failed burst is reported at once and not after the 20 s
    // limit.
    ASSERT_TRUE(Await([&] { return socket->received.size() >= kBurst || socket->HandleErrorCount() > 0; }));

    ASSERT_EQ(socket->received.size(), static_cast<std::size_t>(kBurst));
    std::map<std::int64_t, int> perFrame;
    for (int i = 0; i < kBurst; ++i) {
        const auto& r = socket->received[static_cast<std::size_t>(i)];
        ASSERT_EQ(r.payload, burst[static_cast<std::size_t>(i)].payload) << i;
        ++perFrame[r.frame];
    }
    for (const auto& [frame, n] : perFrame) EXPECT_LE(n, QEVSocket::MAX_DISPATCH_PER_FRAME) << frame;
    // No error and still the first connection: the burst was not completed by way of a
    // reconnection. The receiver's queue is empty at the end.
    EXPECT_EQ(socket->HandleErrorCount(), 0);
    EXPECT_EQ(game.connectionCount(), 1);
    EXPECT_EQ(socket->Receiver().Count(), 0);
}

TEST_F(SocketLoopbackTest, AServerCloseOrResetIsAReceiveErrorAtTheNextFrame) {
    const struct {
        const char* name;
        void (ServerPeer::*end)();
        const char* logged;
    } cases[] = {{"close", &ServerPeer::closeConnection, "the server closed the connection"},
                 {"reset", &ServerPeer::resetConnection, "receive failed"}};
    Connect();
    int errors = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each connection brings its own greeting, so the second case, with `errors` at 1, waits
        // for a count of 2.
        ASSERT_TRUE(
            Await([&] { return socket->Connected() && socket->Count(1, 1) == static_cast<std::size_t>(errors) + 1; }));
        // Fetched again in each round, so that the descriptor polled below belongs to the current
        // connection. The cast relies on the fixture having chosen the system's sockets.
        auto* posix = dynamic_cast<engine::net::PosixTcpSocket*>(socket->ConnSocket().get());
        ASSERT_NE(posix, nullptr);
        t.log().clear();
        (game.*c.end)();
        // Nothing is read yet: the client's kernel has the end of the stream (or the reset) once poll says so.
        pollfd p{posix->descriptor(), POLLIN | POLLRDHUP, 0};
        // Without this wait the single step below could run before the end of the stream arrives
        // and see no error. No frame runs during it, so the error count must still be the old one.
        ASSERT_EQ(::poll(&p, 1, 10'000), 1);
        EXPECT_EQ(socket->HandleErrorCount(), errors);
        t.step();
        // `errors` is raised inside the check, so the connection count awaited below is 2 after
        // the close and 3 after the reset.
        EXPECT_EQ(socket->HandleErrorCount(), ++errors) << "handled, and a silent reconnection started";
        EXPECT_TRUE(t.log().contains(engine::LogLevel::Warning, c.logged)) << t.log().dump();
        EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
        ASSERT_TRUE(Await([&] { return game.connectionCount() == errors + 1; }));
    }
}

TEST_F(SocketLoopbackTest, AnUnansweredWaitTimesOutReconnectsSilentlyThreeTimesThenAsks) {
    net_test::SetCommStr(304, u"The server did not answer");
    game.greetOnConnect(false);
    socket->SocketConnect(ServerPeer::kHost, game.port());
    // `Await` lets no game time pass, so this is still the start of the wait when the connection
    // is up.
    double started = GData::mGameSec;
    for (int error = 1; error <= 4; ++error) {
        SCOPED_TRACE(error);
        ASSERT_TRUE(Await([&] { return game.connectionCount() == error && socket->Connected(); }));
        EXPECT_EQ(socket->WaitMainKind(), 1) << "the greeting wait";
        EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
        // Stops on the frame that sets the time-out, before the error is handled.
        ASSERT_TRUE(StepGameTime([&] { return socket->ConnectError() == QEVSocket::ERR_TIMEOUT; }));
        const double waited = GData::mGameSec - started;
        EXPECT_GT(waited, 5.0);
        EXPECT_LE(waited, 6.0 + 0.03) << "at most one frame past the rounded-up start plus 5 s";
        // The next frame handles it, and a reconnection starts its greeting wait at once.
        t.setDelta(0);
        // Stepping with no game time keeps `started` equal to the moment at which the next
        // greeting wait begins.
        t.step();
        t.setDelta(engine::testkit::TestEngine::kDefaultDelta);
        started = GData::mGameSec;
        // The count runs 1, 2, 3 and then 0: the fourth error starts no reconnection but resets
        // the count and opens the message box.
        EXPECT_EQ(socket->HandleErrorCount(), error % 4);
    }
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, u"The server did not answer" + net_test::DebugSuffix(0, 0, 1));
    ASSERT_TRUE(Await([&] { return !game.clientConnected(); }));
    t.step(20);
    EXPECT_EQ(game.connectionCount(), 4) << "the first connection and three silent ones; none while asking";
}

TEST_F(SocketLoopbackTest, AKeptRequestIsResentAfterTheReLogin) {
    ScriptLogin();
    game.on(5, 3, [](const wire::ClientFrame& f) { return std::vector<ServerPeer::Reply>{{5, 3, f.payload}}; });
    Connect();
    ASSERT_TRUE(Await([&] { return socket->NowIsLogin() && socket->Count(2, 1) == 1; }));

    // Set after the login, so that the one dropped request is the (5, 3) below.
    game.dropRequests(1);
    auto request = std::make_shared<PacketData>();
    request->Push(std::int32_t{77});
    request->SendMsg(5, 3, false);
    // The socket shares this packet, which is why the test can later see through `request` that
    // the reply emptied it.
    socket->StartWaitServer(5, 3, request, [] {});
    ASSERT_TRUE(Await([&] { return game.requestCount() == 2; })) << "the login, then the dropped request";
    ASSERT_TRUE(StepGameTime([&] { return socket->HandleErrorCount() == 1; }));
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible()) << "the first error reconnects silently";
    // Spans the whole recovery: new connection, greeting, login, login-done, resend and the echoed
    // reply.
    ASSERT_TRUE(Await([&] { return socket->Count(5, 3) == 1; }));

    const std::vector<wire::ClientFrame> requests = game.requests();
    // Leaves out the two logins, one per connection.
    std::vector<wire::ClientFrame> sent;
    for (const auto& r : requests)
        if (r.main == 5 && r.sub == 3) sent.push_back(r);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].connection, 1);
    EXPECT_EQ(sent[1].connection, 2) << "resent on the new connection";
    EXPECT_EQ(sent[1].payload, sent[0].payload);
    EXPECT_TRUE(sent[1].signatureMatchesPayload);
    EXPECT_EQ(socket->Count(1, 0), 2u) << "logged in twice";
    EXPECT_TRUE(socket->IsReLogin());
    EXPECT_FALSE(socket->IsWaitServer());
    EXPECT_FALSE(request->HasData()) << "the reply released the kept request";
    EXPECT_EQ(socket->HandleErrorCount(), 1);
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
}

TEST_F(SocketLoopbackTest, AReplyLaterThanTheTimeOutIsStillHandledWhileTheErrorReconnects) {
    Connect();
    ASSERT_TRUE(Await([&] { return socket->Count(1, 1) == 1; }));
    game.on(5, 3, [](const wire::ClientFrame&) { return std::vector<ServerPeer::Reply>{{5, 3, {0x01}}}; });
    // The peer still takes in requests while stalled but holds back its replies, so the request is
    // counted and the wait runs out.
    game.stall();
    auto request = std::make_shared<PacketData>();
    request->Push(std::uint8_t{1});
    request->SendMsg(5, 3, false);
    socket->StartWaitServer(5, 3, request, [] {});
    ASSERT_TRUE(Await([&] { return game.requestCount() == 1; }));
    ASSERT_TRUE(StepGameTime([&] { return socket->ConnectError() == QEVSocket::ERR_TIMEOUT; }));
    EXPECT_EQ(socket->Count(5, 3), 0u);

    game.resume();  // written before the next frame reads
    // A single step has to show both effects, which proves the order: the late reply is dispatched
    // before the pending time-out is handled.
    t.step();
    EXPECT_EQ(socket->Count(5, 3), 1u) << "dispatched first";
    EXPECT_EQ(socket->HandleErrorCount(), 1) << "then, in the same frame, the error reconnects";
    EXPECT_EQ(socket->ReSendMsgData(), nullptr) << "the reply released the kept request";
    ASSERT_TRUE(Await([&] { return game.connectionCount() == 2 && socket->Connected(); }));
}

TEST_F(SocketLoopbackTest, TheSecondServerHasItsOwnConnection) {
    ServerPeer second;
    second.on(3, 2, [](const wire::ClientFrame& f) { return std::vector<ServerPeer::Reply>{{3, 2, f.payload}}; });
    auto* lur = net_test::MakeSocket<RecordingProtocol>(GData::mLURSocket, QEVSocket::LUR_SOCKET_NAME);
    Connect();
    lur->SocketConnect(ServerPeer::kHost, second.port());
    ASSERT_TRUE(Await([&] { return lur->Connected() && lur->Count(1, 1) == 1 && socket->Count(1, 1) == 1; }));

    // The `true` sends this packet over the second connection: `second` counts one request and
    // `game` none.
    PacketData chat(true);
    chat.Push(std::u16string(u"hello"));
    chat.SendMsg(3, 2, false);
    ASSERT_TRUE(Await([&] { return lur->Count(3, 2) == 1; }));
    EXPECT_EQ(game.requestCount(), 0u);
    ASSERT_EQ(second.requestCount(), 1u);
    const auto payload = second.requests()[0].payload;
    wire::Reader r(payload);
    EXPECT_EQ(r.text(), u"hello");
    EXPECT_EQ(socket->Count(3, 2), 0u);
}

}  // namespace
