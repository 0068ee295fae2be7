// Main 1 besides the login: the heart-beat reply, the server error and the day change, on both connections.

#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "net/NetTestUtil.h"
#include "net/handlers/LURProtocol.h"
#include "net/handlers/QEVProtocol.h"
#include "rules/GFunction.h"
#include "support/net/WireCodec.h"
#include "ui/frame/UI_MsgBox.h"

#include <gtest/gtest.h>

namespace {

// The handlers of main 1 are called directly on two socket objects, one for the game connection
// and one for the second, each with a payload built by the wire writer. Deliver packs the bytes
// into a PacketData and runs the chosen handler; the tests then read the socket's wait and login
// flags, the message box and the clock and day values in GData. Net state and store are reset
// before the sockets are made and again at the end, since both are shared with other tests.
class ConnectionMessagesTest : public ::testing::Test {
protected:
    ConnectionMessagesTest() {
        net_test::ResetNetState();
        GData::ResetStore();
        game = net_test::MakeSocket<QEVProtocol>(GData::mQEVSocket);
        second = net_test::MakeSocket<LURProtocol>(GData::mLURSocket, QEVSocket::LUR_SOCKET_NAME);
        // Text 100 is the frame, and a code's own text sits at 100 plus the code: 3 finds 103 and
        // 9 finds 109. Nothing is set for 142, so code 42 appears as its digits.
        net_test::SetCommStr(100, u"Server error: {0}");
        net_test::SetCommStr(103, u"the server is busy");
        net_test::SetCommStr(109, u"a newer version is out");
    }
    ~ConnectionMessagesTest() override {
        UI_MsgBox::Inst()->Close();
        GData::ResetStore();
        net_test::ResetNetState();
    }
    template <class Socket, class Handler>
    void Deliver(Socket* socket, Handler handler, const wire::Writer& w) {
        PacketData pd;
        pd.PushBytes(w.bytes());
        (socket->*handler)(pd);
    }

    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // engine is there for both the set-up and the clean-up.
    engine::testkit::TestEngine t;
    QEVProtocol* game = nullptr;
    LURProtocol* second = nullptr;
};

// The wait ends, the box carries the server's own text (or the code's digits), and its button reconnects the
// connection the error came on, except for code 9, which sends the player to the store instead.
TEST_F(ConnectionMessagesTest, AServerErrorEndsTheWaitAndItsButtonReconnectsOrOpensTheStore) {
    struct Case {
        bool onSecond;
        std::vector<std::uint8_t> payload;
        std::u16string text;
        bool reconnects;
    };
    // Keep the order in mind when adding a case: only the tested connection's flag is cleared, so
    // the last case before a switch must leave its own flag false, as code 9 does.
    const Case cases[] = {
        {false, {3}, u"Server error: the server is busy", true},
        {false, {42}, u"Server error: 42", true},
        {false, {9}, u"Server error: a newer version is out", false},
        {true, {3}, u"LURServer error: the server is busy", true},
        {true, {9}, u"LURServer error: a newer version is out", false},
        {false, {}, u"Server error: ?", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.onSecond ? "second " : "game ")
                                        << (c.payload.empty() ? -1 : int{c.payload[0]}));
        QEVSocket* socket = c.onSecond ? static_cast<QEVSocket*>(second) : game;
        // Clears the flag a previous case's button may have set on this connection.
        socket->IsReLogin(false);
        socket->StartWaitServer(5, 3, nullptr);
        // Proves that a wait is running, so that its end below is the handler's doing.
        ASSERT_TRUE(socket->IsWaitServer());
        wire::Writer w;
        for (std::uint8_t b : c.payload) w.u8(b);
        if (c.onSecond)
            Deliver(second, &LURProtocol::NetMsg_001_010, w);
        else
            Deliver(game, &QEVProtocol::NetMsg_001_010, w);
        EXPECT_FALSE(socket->IsWaitServer());
        EXPECT_EQ(UI_MsgBox::Inst()->Shown().msgStr, c.text);
        EXPECT_EQ(UI_MsgBox::Inst()->Shown().buttonCount, 1);
        ASSERT_TRUE(UI_MsgBox::Inst()->PressButton(UI_MsgBox::EButton::Ok));
        EXPECT_EQ(socket->IsReLogin(), c.reconnects);
        EXPECT_FALSE((c.onSecond ? static_cast<QEVSocket*>(game) : second)->IsReLogin()) << "only its own connection";
    }
    // Comes from the empty payload, which has no code to read and shows "?" instead.
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "cut short"));
}

TEST_F(ConnectionMessagesTest, HeartBeatRepliesAndTheDayChange) {
    // A value no clock reading gives, so an untouched time can be told from a written one.
    GData::mQEVGetTime = GData::mLURGetTime = -1;
    Deliver(game, &QEVProtocol::NetMsg_001_008, wire::Writer());
    EXPECT_EQ(GData::mQEVGetTime, GFunction::GetRealTimeTotalSecs());
    EXPECT_EQ(GData::mLURGetTime, -1) << "each connection keeps its own reply time";
    Deliver(second, &LURProtocol::NetMsg_001_008, wire::Writer());
    EXPECT_EQ(GData::mLURGetTime, GFunction::GetRealTimeTotalSecs());

    const int day = GData::mLoginDay;
    GData::mIsCheckLoginReward = true;
    const auto utcNow = static_cast<std::uint32_t>(GFunction::GetUtcNowTimeUnix());
    // The server's time is 120 seconds behind the client's, and the gap is server minus client,
    // hence -120.
    Deliver(game, &QEVProtocol::NetMsg_001_011, wire::Writer().u32(utcNow - 120));
    EXPECT_EQ(GData::mLoginDay, day + 1);
    EXPECT_FALSE(GData::mIsCheckLoginReward);
    EXPECT_DOUBLE_EQ(GData::mServerClientTimeGap.totalSeconds(), -120);
    // The second connection's day change reads and does nothing.
    Deliver(second, &LURProtocol::NetMsg_001_011, wire::Writer().u32(utcNow));
    EXPECT_EQ(GData::mLoginDay, day + 1);
}

}  // namespace
