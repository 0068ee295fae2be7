// The connection component over the fake network: connecting, dispatch, reply waits, errors and reconnection.

#include "app/FrameTaskManager.h"
#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "net/PacketTestUtil.h"
#include "net/handlers/LURProtocol.h"
#include "support/net/WireCodec.h"
#include "support/ui/ScreenLayouts.h"
#include "ui/system/UI_Connect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace QEVSocketTest_cpp {

using engine::testkit::FakeNetwork;
using engine::testkit::TestEngine;
using net_test::RecordingProtocol;
using packet_test::hex;
using packet_test::hexOf;

// The fixture sets up this one address to accept. A test that really connects elsewhere registers
// its own endpoint first.
constexpr const char* kHost = "game.test";
constexpr std::uint16_t kPort = 5172;

// The bytes come in by value, so the scrambling in place touches a copy and the caller's frames
// stay readable.
std::vector<std::uint8_t> Scrambled(std::vector<std::uint8_t> bytes) {
    wire::scramble(bytes, Secrets::Get().COMMAND_XOR_BYTE);
    return bytes;
}

// Joins the frames before scrambling, so they reach the socket as one piece and the receiver has
// to cut them apart itself.
void Deliver(FakeNetwork::Peer peer, std::initializer_list<std::vector<std::uint8_t>> frames) {
    std::vector<std::uint8_t> all;
    for (const auto& f : frames) all.insert(all.end(), f.begin(), f.end());
    peer.deliver(Scrambled(all));
}

// The payload is given as hex text. Without one the frame carries only its two numbers, as the
// greeting 1_1 does.
std::vector<std::uint8_t> Frame(std::uint8_t main, std::uint8_t sub, std::string_view payloadHex = "") {
    return wire::serverFrame(main, sub, hex(payloadHex));
}

// Starts a new cutter on each call, so the result holds the frames from the first written byte on,
// not only those since the last call.
std::vector<wire::ClientFrame> Sent(FakeNetwork::Peer peer) {
    const Secrets& s = Secrets::Get();
    return wire::ClientFrameCutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY)).feed(peer.written());
}

// Holds one engine over a fake network and one recording socket. The tests drive everything by
// stepping frames; the worker policy is a parameter so that the threaded fixture below can reuse
// the same setup.
class QEVSocketTest : public ::testing::Test {
protected:
    explicit QEVSocketTest(engine::WorkerPolicy policy = engine::WorkerPolicy::Inline)
        : t([policy](engine::EngineConfig& c) { c.workerPolicy = policy; }) {
        // GData and the other net state are static and outlive a test, so they are reset before
        // MakeSocket stores the new socket in GData::mQEVSocket.
        net_test::ResetNetState();
        t.net().endpoint(kHost, kPort).accept();
        socket = net_test::MakeSocket(GData::mQEVSocket);
    }
    // The destructor body runs before the members are destroyed, so the static state is reset
    // while the engine still lives.
    ~QEVSocketTest() override { net_test::ResetNetState(); }

    FakeNetwork::Endpoint& endpoint() { return t.net().endpoint(kHost, kPort); }

    // Connected, greeted, nothing waiting.
    void ConnectGreeted() {
        // A failed ASSERT in this helper leaves only the helper; the test that called it goes on
        // and fails further down.
        socket->SocketConnect(kHost, kPort);
        ASSERT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 20));
        // SocketConnect itself began to wait for 1_1, so this frame is what ends that wait.
        Deliver(endpoint().peer(), {Frame(1, 1)});
        ASSERT_TRUE(t.stepUntil([&] { return !socket->IsWaitServer(); }, 5));
        // Drops the recorded greeting, so that indexes and counts in the tests start at their own
        // first message.
        socket->received.clear();
    }

    UI_MsgBox& Box() { return *UI_MsgBox::Inst(); }

    TestEngine t;
    // A plain pointer that the fixture never deletes. Tests that make further sockets keep their
    // own pointers beside it.
    RecordingProtocol* socket = nullptr;
};

// ---- connecting

TEST_F(QEVSocketTest, AConnectWaitsForTheGreetingWithTheOverlayOpen) {
    ui_test::InstallLayouts(t);  // the overlay's label is part of its layout
    socket->SocketConnect(kHost, kPort);
    // The wait for 1_1 begins inside SocketConnect, before there is any connection, so the overlay
    // covers the connecting as well.
    EXPECT_TRUE(socket->IsWaitServer());
    EXPECT_EQ(socket->WaitMainKind(), 1);
    EXPECT_EQ(socket->WaitSubKind(), 1);
    // The greeting wait carries no leave action. If connecting keeps failing, the question to the
    // player therefore has only the reconnect button.
    EXPECT_FALSE(socket->HasLeaveWaitFunc());
    EXPECT_EQ(socket->ConnectIp(), kHost);
    EXPECT_TRUE(UI_Connect::ExistAndVisible());
    EXPECT_FALSE(socket->Connected()) << "the connect runs a frame later, on the worker";

    ASSERT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 20));
    EXPECT_EQ(endpoint().acceptedCount(), 1);
    EXPECT_FALSE(socket->NowIsConnecting()) << "the overlay's label shows after one to two seconds";
    ASSERT_TRUE(t.stepUntil([&] { return UI_Connect::Inst()->IsLoaded(); }, 20));
    // Two seconds reach the latest moment at which the label shows, but stay short of the time-out
    // that would end the wait.
    t.stepFor(2.0);
    EXPECT_TRUE(socket->NowIsConnecting());
    Deliver(endpoint().peer(), {Frame(1, 1)});
    t.step();
    ASSERT_EQ(socket->Count(1, 1), 1u);
    // The recording protocol notes the waiting state at the moment a message is handled, so this
    // looks at the handler's view and not at the state after the frame.
    EXPECT_FALSE(socket->received[0].waitServer) << "the wait ends before the handler runs";
    EXPECT_FALSE(UI_Connect::ExistAndVisible());
}

TEST_F(QEVSocketTest, AConnectOnAConnectedSocketReplacesTheConnectionAndItsGreetingWait) {
    ConnectGreeted();
    // The handle is taken now because after the second connect endpoint().peer() gives the newer
    // connection.
    FakeNetwork::Peer first = endpoint().peer();
    const std::uint32_t sn = socket->SocketSN();
    socket->SocketConnect(kHost, kPort);
    // The wait exists right after the call and is gone once the old connection has been closed, so
    // the replaced connection ends up without a greeting wait.
    EXPECT_TRUE(socket->IsWaitServer());
    // Both conditions are needed: the socket may still count as connected through the old
    // connection, and the accept alone does not show that the socket took up the new one.
    ASSERT_TRUE(t.stepUntil([&] { return endpoint().acceptedCount() == 2 && socket->Connected(); }, 20));
    EXPECT_TRUE(first.clientClosed()) << "the old socket is closed";
    EXPECT_GT(socket->SocketSN(), sn);
    EXPECT_FALSE(socket->IsWaitServer()) << "the disconnect ended the greeting wait";
}

TEST_F(QEVSocketTest, ARefusedConnectIsErrorTwoAndReconnectsSilently) {
    endpoint().refuse();
    socket->SocketConnect(kHost, kPort);
    // The count of handled errors moves only when a frame has dealt with the error, so reaching 1
    // means that the silent reconnection has been decided on.
    ASSERT_TRUE(t.stepUntil([&] { return socket->HandleErrorCount() == 1; }, 20));
    EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
    EXPECT_TRUE(socket->IsReLogin());
    EXPECT_TRUE(t.stepUntil([&] { return endpoint().connectAttempts() == 2; }, 20)) << "the same address again";
}

TEST_F(QEVSocketTest, DisConnectDropsWhatTheOldConnectionReceived) {
    ConnectGreeted();
    std::vector<std::uint8_t> many;
    // One frame handles at most 101 messages, so 150 of them leave 150 - 101 = 49 queued when the
    // socket disconnects.
    for (int i = 0; i < 150; ++i) {
        const auto f = Frame(1, 2, "07");
        many.insert(many.end(), f.begin(), f.end());
    }
    const auto half = Frame(5, 3, "01 02 03");
    // The last byte is left out, so the frame can't be cut and its bytes stay in the receive
    // buffer.
    many.insert(many.end(), half.begin(), half.end() - 1);
    endpoint().peer().deliver(Scrambled(many));
    t.step();
    ASSERT_EQ(socket->Count(1, 2), 101u);
    EXPECT_EQ(socket->Receiver().Count(), 49);
    EXPECT_GT(socket->Receiver().RecBuffer().Size(), 0);

    socket->DisConnect();
    // Both stores must be emptied: the queue of whole messages and the bytes not yet cut. Leftover
    // bytes would be joined to the start of the next connection's stream.
    EXPECT_EQ(socket->Receiver().Count(), 0);
    EXPECT_EQ(socket->Receiver().RecBuffer().Size(), 0);
    socket->SocketConnect(kHost, kPort);
    ASSERT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 20));
    Deliver(endpoint().peer(), {Frame(1, 1)});
    // Three frames could handle 303 messages, so any of the 49 left over would have shown up by
    // now.
    t.step(3);
    EXPECT_EQ(socket->Count(1, 2), 101u) << "none of the 49 queued messages reached the new connection";
    EXPECT_EQ(socket->Count(5, 3), 0u) << "nor did the half frame";
    EXPECT_EQ(socket->Count(1, 1), 1u);
}

// Connects on a real second thread, so that the time in which the worker is still connecting can
// be observed. The waits therefore also have a limit in seconds.
class QEVSocketThreadedTest : public QEVSocketTest {
protected:
    // No game time passes while the worker connects, so the greeting wait cannot time out meanwhile.
    QEVSocketThreadedTest() : QEVSocketTest(engine::WorkerPolicy::Threaded) { t.setDelta(0); }
};

TEST_F(QEVSocketThreadedTest, AConnectWhileTheWorkerStillConnectsIsDropped) {
    // Delays the accept, which keeps the worker connecting long enough for the second call to fall
    // into that time.
    endpoint().afterFrames(10);
    socket->SocketConnect(kHost, kPort);
    // The second connect must not come before the worker has begun, or it would test a different
    // state.
    ASSERT_TRUE(t.stepUntil([&] { return socket->Connecting(); }, 10, std::chrono::seconds(10)));
    socket->SocketConnect("other.test", kPort);
    // The attempt count below belongs to kHost's endpoint alone, so this address check is what
    // shows that the other host was never taken over.
    EXPECT_EQ(socket->ConnectIp(), kHost);
    ASSERT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 100000, std::chrono::seconds(10)));
    EXPECT_EQ(endpoint().connectAttempts(), 1);
    EXPECT_FALSE(socket->Connecting());
}

TEST_F(QEVSocketThreadedTest, AConnectSupersededByADisconnectReportsNothingAndIsClosed) {
    endpoint().afterFrames(5);
    socket->SocketConnect(kHost, kPort);
    ASSERT_TRUE(t.stepUntil([&] { return socket->Connecting(); }, 10, std::chrono::seconds(10)));
    socket->DisConnect();
    // The disconnect clears the connecting state at once, although the worker goes on with its
    // attempt and can't be called back.
    EXPECT_FALSE(socket->Connecting());
    // The worker's connection succeeds late; the socket takes it up only to close it.
    ASSERT_TRUE(t.stepUntil([&] { return endpoint().acceptedCount() == 1 && endpoint().peer().clientClosed(); }, 100000,
                            std::chrono::seconds(10)));
    // One more frame gives a late result the chance to be reported before the checks that nothing
    // was.
    t.step();
    EXPECT_FALSE(socket->Connected());
    // ConnectError holds an error not yet handled and HandleErrorCount those already handled, so
    // both must be 0 to show that nothing was reported.
    EXPECT_EQ(socket->ConnectError(), 0);
    EXPECT_EQ(socket->HandleErrorCount(), 0);
}

TEST_F(QEVSocketTest, TheProtocolsTakeTheirSocketIdsAndInitSocketMakesBoth) {
    // The fixture made only the first socket; after this call both GData pointers must be set.
    GData::InitSocket();
    t.step();
    ASSERT_TRUE(GData::mQEVSocket && GData::mLURSocket);
    EXPECT_EQ(GData::mQEVSocket->SocketID(), 1);
    EXPECT_EQ(GData::mLURSocket->SocketID(), 2);
    EXPECT_EQ(GData::mQEVSocket->object().name(), "QEVSocket");
    EXPECT_EQ(GData::mLURSocket->object().name(), "LURSocket");
    EXPECT_TRUE(GData::mLURSocket->object().scene()->isPersistent());
}

// ---- dispatch

TEST_F(QEVSocketTest, MessagesReachTheHandlersNamedByTheirNumbersInOrder) {
    ConnectGreeted();
    PacketData* seen = nullptr;
    // The payload 01 02 03 04 is read with the lowest byte first, which gives 0x04030201.
    socket->OnMessage(5, 3, [&](RecordingProtocol&, PacketData& pd) {
        seen = &pd;
        EXPECT_EQ(pd.Get<std::int32_t>(), 0x04030201);
    });
    // The unhandled 7_7 and the throwing 9_9 stand between two good messages, so 1_2 arrives only
    // if neither of them stops the dispatch.
    Deliver(endpoint().peer(), {Frame(5, 3, "01 02 03 04"), Frame(7, 7, "AA"), Frame(9, 9), Frame(1, 2, "BB")});
    t.step();
    ASSERT_EQ(socket->received.size(), 2u) << "no handler for 7_7; 9_9 throws";
    EXPECT_EQ(socket->received[0].main, 5);
    EXPECT_EQ(socket->received[1].main, 1);
    EXPECT_EQ(hexOf(socket->received[1].payload), "BB");
    // The pointer is used after the handler has returned on purpose: the PacketData object lives
    // on and only its content is dropped. A handler that needs the bytes later must copy them.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->Size(), 0) << "the payload buffer is emptied once the handler returns";
    // Each number is padded to three digits in the name, so 7_7 becomes NetMsg_007_007. A missing
    // handler is only information, a throwing one an error.
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "no handler NetMsg_007_007"));
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "NetMsg_009_009 failed: handler broke"));
}

TEST_F(QEVSocketTest, TheGameServerProtocolHasNoHandlersYetAndSkipsEveryMessage) {
    auto* plain = net_test::MakeSocket<QEVProtocol>(GData::mQEVSocket, "Plain");
    t.net().endpoint("plain.test", 1).accept();
    plain->SocketConnect("plain.test", 1);
    ASSERT_TRUE(t.stepUntil([&] { return plain->Connected(); }, 20));
    Deliver(t.net().endpoint("plain.test", 1).peer(), {Frame(1, 1), Frame(120, 44)});
    t.step();
    // The wait ends by the message's numbers alone, so a protocol without a handler for 1_1 still
    // gets past its greeting.
    EXPECT_FALSE(plain->IsWaitServer());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Info, "no handler NetMsg_120_044"));
}

TEST_F(QEVSocketTest, AReplyEndsItsWaitAndReleasesTheKeptRequestBeforeItsHandler) {
    ConnectGreeted();
    auto request = net_test::Request({1, 2, 3});
    socket->StartWaitServer(5, 3, request, [] {});
    Deliver(endpoint().peer(), {Frame(5, 3)});
    t.step();
    ASSERT_EQ(socket->Count(5, 3), 1u);
    EXPECT_FALSE(socket->received[0].waitServer);
    EXPECT_FALSE(request->HasData()) << "the kept request was released";
    EXPECT_EQ(socket->ReSendMsgData(), nullptr);
    EXPECT_EQ(socket->WaitMainKind(), 5) << "the awaited numbers stay";

    // A request held under other numbers keeps the socket waiting.
    auto held = net_test::Request({9});
    // StopWaitServer leaves the request kept, so the following wait for 2_1 runs beside a request
    // that belongs to 5_3.
    socket->StartWaitServer(5, 3, held, [] {});
    socket->StopWaitServer(false);
    socket->StartWaitServer(2, 1, nullptr);
    Deliver(endpoint().peer(), {Frame(2, 1)});
    t.step();
    ASSERT_EQ(socket->Count(2, 1), 1u);
    // IsWaitServer is true while either a wait runs or a request is kept. The reply ended the wait
    // for 2_1, but the request remains.
    EXPECT_TRUE(socket->received.back().waitServer);
    // A start second of 0 means that no time-out is being counted, even though the socket still
    // reports waiting.
    EXPECT_EQ(socket->CountStartSec(), 0u);
    EXPECT_TRUE(held->HasData());
}

// ---- waits

TEST_F(QEVSocketTest, AWaitStartedAt12_3TimesOutAtTheFirstCheckPast18) {
    // The start is rounded up to a whole second, 12.3 to 13, and five seconds are allowed from
    // there: 13 + 5 = 18. The error needs a time strictly greater than 18.
    GData::mGameSec = 12.3;
    socket->StartWaitServer(5, 3, [] {});
    EXPECT_EQ(socket->CountStartSec(), 13u);
    double before = 0.0;
    ASSERT_TRUE(t.stepUntil(
        [&] {
            if (socket->ConnectError() == QEVSocket::ERR_TIMEOUT) return true;
            // Reached only while there is no error, so this keeps the time of the last check that
            // let the wait go on.
            before = GData::mGameSec;
            return false;
        },
        400));
    EXPECT_GT(GData::mGameSec, 18.0);
    // Together with the line above, this pins the error to the very first check past 18: the one
    // before it was still at or below the limit.
    EXPECT_LE(before, 18.0);
}

TEST_F(QEVSocketTest, TheTimeOutIsNotCountedWhileAMessageBoxShows) {
    socket->StartWaitServer(5, 3, [] {});
    Box().ShowOneBtnMsg(u"busy", nullptr, {});
    // Eight seconds are more than the limit, which is five seconds plus less than one for the
    // rounding.
    t.stepFor(8.0);
    EXPECT_EQ(socket->ConnectError(), 0);
    Box().Close();
    t.step();
    // The box holds back the check but does not move the start second, so the wait is already
    // overdue when the box closes.
    EXPECT_EQ(socket->ConnectError(), QEVSocket::ERR_TIMEOUT) << "at the first frame after the box closes";
}

TEST_F(QEVSocketTest, AWaitStartedWhileAnotherRunsOrARequestIsKeptIsIgnored) {
    int leftFirst = 0, leftSecond = 0;
    socket->StartWaitServer(5, 3, [&] { ++leftFirst; });
    // Would replace both the numbers and the leave action if it were accepted; since it is
    // ignored, its request must not be kept either.
    socket->StartWaitServer(6, 1, net_test::Request({1}), [&] { ++leftSecond; });
    socket->StartWaitServer(6, 2, [&] { ++leftSecond; });
    EXPECT_EQ(socket->WaitMainKind(), 5);
    EXPECT_EQ(socket->ReSendMsgData(), nullptr);
    socket->LeaveWait({});
    EXPECT_EQ(leftFirst, 1) << "the first wait's leave action was kept";
    EXPECT_EQ(leftSecond, 0);

    // Four arguments choose the form with a request, and a null request there starts nothing.
    // Three arguments with nullptr, as further down, choose the form with only a leave action,
    // which does start a wait.
    socket->StartWaitServer(5, 3, nullptr, [] {});
    EXPECT_FALSE(socket->IsWaitServer()) << "no request, no wait";

    auto kept = net_test::Request({1});
    socket->StartWaitServer(5, 3, kept, [] {});
    socket->StopWaitServer(true);
    EXPECT_TRUE(socket->IsWaitServer()) << "the kept request keeps the socket waiting";
    // Rejected as a whole because a request is kept: neither the new request nor a new start
    // second is taken.
    socket->StartWaitServer(6, 1, net_test::Request({2}), [] {});
    EXPECT_EQ(socket->ReSendMsgData(), kept);
    EXPECT_EQ(socket->CountStartSec(), 0u);
    socket->StartWaitServer(6, 2, nullptr);
    EXPECT_EQ(socket->WaitMainKind(), 6) << "a wait without a request still starts";
    EXPECT_EQ(socket->ReSendMsgData(), kept);
    // Unlike StopWaitServer, this gives up the kept request as well and releases its data.
    socket->ForceStopWaitServer();
    EXPECT_FALSE(socket->IsWaitServer());
    EXPECT_FALSE(kept->HasData());
}

TEST_F(QEVSocketTest, AKeptRequestIsResentUnderTheAwaitedNumbers) {
    ConnectGreeted();
    auto request = net_test::Request({0x10, 0x20});
    // Sent first as 5_2 while the wait is for 5_3, so the two frames differ in their numbers and
    // show which ones the resend uses.
    request->SendMsg(5, 2, false);
    socket->StartWaitServer(5, 3, request, [] {});
    GData::mGameSec = 200.5;
    socket->ReSendMsg();
    // The resend starts the time-out count anew, with the same rounding up: 200.5 becomes 201.
    EXPECT_EQ(socket->CountStartSec(), 201u);
    const auto sent = Sent(endpoint().peer());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].sub, 2);
    EXPECT_EQ(sent[1].sub, 3);
    EXPECT_EQ(hexOf(sent[1].payload), "10 20");
    EXPECT_TRUE(sent[1].signatureMatchesPayload);
}

TEST_F(QEVSocketTest, WaitServerResponseCallsBackOnceNothingWaits) {
    int calls = 0;
    socket->WaitServerResponse([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "nothing waits: before the call returns";
    socket->StartWaitServer(5, 3, [] {});
    socket->WaitServerResponse([&] { ++calls; });
    // Nothing ends the wait in these three frames, so the callback must stay pending.
    t.step(3);
    EXPECT_EQ(calls, 1);
    socket->EndWaitServer(5, 3);
    t.step(2);
    EXPECT_EQ(calls, 2);
}

// ---- errors and reconnection

TEST_F(QEVSocketTest, ThreeErrorsReconnectSilentlyTheFourthAsksAndTheCountStartsAgain) {
    ConnectGreeted();
    // 303 is common text 300 plus the code of ERR_SEND.
    net_test::SetCommStr(303, u"send failed");
    for (int error = 1; error <= 5; ++error) {
        SCOPED_TRACE(error);
        socket->ConnectError(QEVSocket::ERR_SEND);
        // Read before the step, because handling the error in that step may already start the next
        // attempt.
        const int attempts = endpoint().connectAttempts();
        t.step();
        EXPECT_EQ(socket->ConnectError(), 0);
        const bool asks = error == 4;
        EXPECT_EQ(UI_MsgBox::ExistAndVisible(), asks);
        // Errors one to three give the counts 1, 2 and 3. The fourth asks and sets it to 0, so the
        // fifth is counted as 1 and is silent again.
        EXPECT_EQ(socket->HandleErrorCount(), asks ? 0 : error % 4);
        if (asks) {
            EXPECT_EQ(Box().Shown().msgStr, u"send failed" + net_test::DebugSuffix(0, 0, 1));
            EXPECT_EQ(Box().Shown().buttonCount, 1) << "no leave action: one button, which reconnects";
            t.step(5);
            EXPECT_EQ(endpoint().connectAttempts(), attempts) << "nothing reconnects until the player answers";
            ASSERT_TRUE(Box().PressButton(UI_MsgBox::EButton::Ok));
        }
        // The attempt count shows that a new connection was tried, since Connected alone could
        // still be true of the old one. Waiting for both lets the next error meet a connected
        // socket.
        ASSERT_TRUE(
            t.stepUntil([&] { return endpoint().connectAttempts() == attempts + 1 && socket->Connected(); }, 20));
    }
}

TEST_F(QEVSocketTest, TheErrorTextIsCommonText300PlusTheCode) {
    struct Case {
        std::int32_t code;
        std::u16string text300;
        std::u16string textOfCode;
        std::u16string shown;
    };
    // The code's own text wins. If it is empty, text 300 is used with the code put in for {0}, so
    // code 9 gives Error 9; if both are empty, the message is empty too.
    const Case cases[] = {
        {2, u"Error {0}", u"Cannot connect", u"Cannot connect"},
        {2, u"Error {0}", u"", u"Error 2"},
        {9, u"Error {0}", u"", u"Error 9"},
        {4, u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GData::mCommonStrDic.clear();
        net_test::SetCommStr(300, c.text300);
        net_test::SetCommStr(300 + c.code, c.textOfCode);
        // Three errors are silent, so it takes four to bring up the box. The fourth also sets the
        // count back to 0, which lets every case start alike.
        for (int i = 0; i < 4; ++i) {
            socket->ConnectError(c.code);
            t.step();
        }
        ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
        EXPECT_EQ(Box().Shown().msgStr, c.shown + net_test::DebugSuffix(0, 0, 1));
        // An open box would make the next case's question be dropped.
        Box().Close();
    }
}

TEST_F(QEVSocketTest, TheQuestionOffersToLeaveWhenTheWaitHasALeaveActionOrLetsTheStageRoundAsk) {
    net_test::SetCommStr(10051, u"Leave");
    net_test::SetCommStr(50019, u"Retry");
    struct Case {
        bool withLeave;
        bool inRound;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "leave " << c.withLeave << ", round " << c.inRound);
        GStageRound::mMainPhase = c.inRound ? ERoundMainPhase::BATTLE : ERoundMainPhase::NONE;
        GStageRound::mErrorConnectCount = 0;
        int left = 0;
        // Ends the wait and the request of the previous case; otherwise the StartWaitServer below
        // would be ignored.
        socket->ForceStopWaitServer();
        if (c.withLeave) socket->StartWaitServer(5, 3, net_test::Request({1}), [&] { ++left; });
        // This socket never connected, so the silent reconnections start no greeting wait and the
        // leave action survives until the question.
        for (int i = 0; i < 3; ++i) {
            socket->ConnectError(QEVSocket::ERR_TIMEOUT);
            t.step();
        }
        socket->ConnectError(QEVSocket::ERR_TIMEOUT);
        t.step();
        if (c.inRound) {
            EXPECT_FALSE(UI_MsgBox::ExistAndVisible()) << "the round shows its own text";
            // During a round the question is handed to the stage round as a call with its texts
            // and actions, and the message box stays closed.
            ASSERT_EQ(GStageRound::mErrorConnectCount, 1);
            const TErrorConnectCall& call = GStageRound::mLastErrorConnect;
            EXPECT_TRUE(call.isShowMsgBox);
            EXPECT_EQ(call.boxDepth, 499);
            EXPECT_FALSE(call.chkUIPhase);
            // Without a leave action no button texts are set and there is no action for no, but
            // the yes action is there in both cases.
            EXPECT_EQ(call.isSetBtnStr, c.withLeave);
            EXPECT_EQ(call.yesBtnStr, c.withLeave ? u"Retry" : u"");
            EXPECT_EQ(call.noBtnStr, c.withLeave ? u"Leave" : u"");
            EXPECT_EQ(static_cast<bool>(call.noFunc), c.withLeave);
            ASSERT_TRUE(call.yesFunc);
            if (c.withLeave) {
                call.noFunc();
                EXPECT_EQ(left, 1);
            }
        } else if (c.withLeave) {
            ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
            EXPECT_EQ(Box().Shown().buttonCount, 2);
            EXPECT_EQ(Box().Shown().btnLStr, u"Leave");
            EXPECT_EQ(Box().Shown().btnRStr, u"Retry");
            // The left button leaves: it runs the wait's leave action and gives up the kept
            // request.
            ASSERT_TRUE(Box().PressButton(UI_MsgBox::EButton::Left));
            EXPECT_EQ(left, 1);
            EXPECT_EQ(socket->ReSendMsgData(), nullptr);
            EXPECT_FALSE(UI_MsgBox::ExistAndVisible());
        } else {
            ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
            EXPECT_EQ(Box().Shown().buttonCount, 1);
            Box().Close();
        }
    }
}

TEST_F(QEVSocketTest, SilentReconnectsKeepTheRequestButDropItsLeaveAction) {
    ConnectGreeted();
    auto kept = net_test::Request({1});
    socket->StartWaitServer(5, 3, kept, [] {});
    // The first three time-outs reconnect silently and the fourth asks.
    for (int i = 0; i < 4; ++i) {
        socket->ServerTimeOut();
        t.step();
    }
    // Each reconnect started its greeting wait, which has no leave action.
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(Box().Shown().buttonCount, 1);
    EXPECT_EQ(socket->ReSendMsgData(), kept);
    const int attempts = endpoint().connectAttempts();
    ASSERT_TRUE(Box().PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_TRUE(t.stepUntil([&] { return endpoint().connectAttempts() > attempts && socket->Connected(); }, 20));
    EXPECT_EQ(socket->ConnectIp(), kHost);
    EXPECT_EQ(socket->ReSendMsgData(), kept) << "the request stays kept for the re-login";
}

TEST_F(QEVSocketTest, AQuestionDueWhileABoxShowsIsDroppedAndNothingReconnects) {
    for (int i = 0; i < 3; ++i) {
        socket->ConnectError(QEVSocket::ERR_RECEIVE);
        t.step();
    }
    Box().ShowOneBtnMsg(u"other", nullptr, {});
    socket->ConnectError(QEVSocket::ERR_RECEIVE);
    t.step();
    EXPECT_EQ(Box().Shown().msgStr, u"other");
    // The dropped question still counts as handled: error and count are cleared, so the next error
    // begins a new silent series.
    EXPECT_EQ(socket->HandleErrorCount(), 0);
    EXPECT_EQ(socket->ConnectError(), 0);
}

TEST_F(QEVSocketTest, OnlyConnectionAndTimeOutErrorsAskTheMaintenanceServiceAgain) {
    int asked = 0;
    // The callback refers to a local of this test while NetServices lives on, so it must not be
    // called after the test body has ended.
    NetServices::Get().LoadMaintainMsg = [&] { ++asked; };
    for (const std::int32_t code : {QEVSocket::ERR_TIMEOUT, QEVSocket::ERR_RECEIVE}) {
        for (int i = 0; i < 4; ++i) {
            socket->ConnectError(code);
            t.step();
        }
        Box().Close();
    }
    // Each code runs through a full series of four errors, but the service is asked only once in
    // all.
    EXPECT_EQ(asked, 1);
}

TEST_F(QEVSocketTest, DuringMaintenanceEveryErrorShowsTheMessageWhoseButtonQuits) {
    int quits = 0;
    NetServices::Get().QuitGame = [&] { ++quits; };
    // With this flag set the very first error shows the box; there is no silent series before it
    // and nothing is counted.
    GData::mNowIsMaintain = true;
    GData::mMaintainMsg = u"Down for maintenance";
    socket->ConnectError(QEVSocket::ERR_CONNECT);
    t.step();
    ASSERT_TRUE(UI_MsgBox::ExistAndVisible());
    EXPECT_EQ(Box().Shown().msgStr, u"Down for maintenance");
    EXPECT_EQ(socket->HandleErrorCount(), 0);
    EXPECT_EQ(endpoint().connectAttempts(), 0) << "no reconnection";
    ASSERT_TRUE(Box().PressButton(UI_MsgBox::EButton::Ok));
    EXPECT_EQ(quits, 1);
}

TEST_F(QEVSocketTest, LeavingAWaitWithoutALeaveActionGoesHomeOnlyOnceTheDataIsLoaded) {
    int home = 0;
    NetServices::Get().OpenHome = [&] { ++home; };
    auto kept = net_test::Request({1});
    socket->StartWaitServer(5, 3, kept, nullptr);
    // The empty argument gives no action either. The kept request is dropped, but going home has
    // to wait until the data is loaded.
    socket->LeaveWait({});
    EXPECT_FALSE(socket->IsWaitServer());
    EXPECT_FALSE(kept->HasData());
    EXPECT_EQ(home, 0);
    GData::mIsLoaded = true;
    socket->StartWaitServer(5, 3, nullptr);
    socket->LeaveWait({});
    EXPECT_EQ(home, 1);
}

TEST_F(QEVSocketTest, ReconnectGoesToTheLastAddressOrByTheObjectsName) {
    socket->Reconnect({});
    t.step(5);
    EXPECT_TRUE(socket->IsReLogin()) << "never connected: only the re-login flag";
    EXPECT_EQ(endpoint().connectAttempts(), 0);

    GDefine::GAME_SERVER_IP = "named.test";
    t.net().endpoint("named.test", 5172).accept();
    // Clearing the last address makes Reconnect choose by the object's name; with an address kept
    // it would go there again.
    socket->ConnectIp("");
    socket->Reconnect({});
    EXPECT_TRUE(t.stepUntil([&] { return socket->Connected(); }, 20));
    EXPECT_EQ(socket->ConnectIp(), "named.test");

    auto* second = net_test::MakeSocket<LURProtocol>(GData::mLURSocket, QEVSocket::LUR_SOCKET_NAME);
    GDefine::LUR_SERVER_IP = "second.test";
    t.net().endpoint("second.test", 5173).accept();
    second->ConnectIp("");
    second->Reconnect({});
    EXPECT_TRUE(t.stepUntil([&] { return second->Connected(); }, 20));

    auto* other = net_test::MakeSocket<LURProtocol>(GData::mLURSocket, "Elsewhere");
    other->ConnectIp("");
    other->Reconnect({});
    // No step is needed for this check, as SocketConnect would have started its greeting wait
    // before returning.
    EXPECT_FALSE(other->IsWaitServer()) << "any other name connects nowhere";
}

TEST_F(QEVSocketTest, AFullRingHoldsTheRestUntilTheHandlersMakeRoom) {
    ui_test::InstallLayouts(t);  // the overlay of the waits loads its layout; none may be missing
    ConnectGreeted();
    // More messages than the ring holds at once, so part of them has to wait in front of it until
    // earlier ones are handled.
    constexpr int kSent = 1030;
    std::vector<std::uint8_t> many;
    for (int i = 0; i < kSent; ++i) {
        // Empty and one-byte payloads alternate, so that a single lost or doubled message shifts
        // the pattern and is found below.
        const auto f = Frame(1, 2, i % 2 ? "01" : "");
        many.insert(many.end(), f.begin(), f.end());
    }
    endpoint().peer().deliver(Scrambled(many));
    // Ten frames handle 10 * 101 = 1010 messages and the eleventh the last 20, which makes 1030.
    for (int frame = 1; frame <= 11; ++frame) {
        SCOPED_TRACE(frame);
        t.step();
        EXPECT_EQ(socket->Count(1, 2), static_cast<std::size_t>(std::min(kSent, 101 * frame)));
    }
    for (int i = 0; i < kSent; ++i) ASSERT_EQ(socket->received[static_cast<std::size_t>(i)].payload.size(), i % 2u);
    EXPECT_EQ(socket->HandleErrorCount(), 0);
    EXPECT_EQ(t.log().count(engine::LogLevel::Warning), 0) << t.log().dump();

    endpoint().peer().close();
    t.step();
    EXPECT_EQ(socket->HandleErrorCount(), 1) << "the end of the stream is a receive error at the next frame";
}

// A lookup that blocks until the test lets it go, on a factory whose end the test can see. Static state only: on
// a broken build the worker runs on after the factory is gone and must touch nothing of it.
struct SlowLookups final : engine::net::SocketFactory {
    static inline std::atomic<bool> entered{false}, release{false}, destroyed{false};
    ~SlowLookups() override { destroyed = true; }
    std::optional<engine::net::Address> resolve(std::string_view) override {
        // Set before the loop, so the test knows that the worker is inside the lookup when it ends
        // the engine.
        entered = true;
        while (!release) std::this_thread::yield();
        // No address is found, so the connect ends here and createTcp has nothing to make.
        return std::nullopt;
    }
    std::shared_ptr<engine::net::TcpSocket> createTcp(const engine::net::Address&) override { return nullptr; }
};

// Uses no fixture, because the engine has to end in the middle of the test.
TEST(QEVSocketShutdown, AConnectWorkerKeepsTheSocketFactoryPastTheEngine) {
    net_test::ResetNetState();
    {
        TestEngine t([](engine::EngineConfig& c) {
            c.workerPolicy = engine::WorkerPolicy::Threaded;
            // The test keeps no pointer of its own to the factory, so its destruction shows that
            // the engine and the worker have both let go of it.
            c.sockets = std::make_shared<SlowLookups>();
        });
        auto* socket = net_test::MakeSocket(GData::mQEVSocket);
        socket->SocketConnect("slow.test", kPort);
        // The scope must not end before the worker is in the lookup, or nothing would be holding
        // the factory past the engine.
        ASSERT_TRUE(t.stepUntil([] { return SlowLookups::entered.load(); }, 1'000'000, std::chrono::seconds(20)));
    }
    EXPECT_FALSE(SlowLookups::destroyed) << "the worker still looks a name up";
    // Only now may the lookup return: the check above needs it still blocked after the engine has
    // gone.
    SlowLookups::release = true;
    // There is no engine left to step, so the wait for the worker is bounded by the clock alone.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!SlowLookups::destroyed && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    EXPECT_TRUE(SlowLookups::destroyed) << "and lets it go when done";
    net_test::ResetNetState();
}

}  // namespace QEVSocketTest_cpp
