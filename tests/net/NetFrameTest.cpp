// Client frames byte by byte against the servers' own codec, and the send step's choice of socket and errors.

#include "engine/testkit/TestEngine.h"
#include "net/NetFrame.h"
#include "net/NetTestUtil.h"
#include "net/PacketTestUtil.h"
#include "net/handlers/LURProtocol.h"
#include "packet/PacketData.h"
#include "support/net/WireCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace NetFrameTest_cpp {

using packet_test::hex;
using packet_test::hexOf;

// Checks below XOR their expected bytes with this mask, and the cutter in Cut is given the same
// one, so builder and reader must agree on it.
constexpr std::uint8_t kMask = 0x3C;
const std::u16string kKey = u"0123456789abcdefg";

// Scrambling is an XOR with the mask, so running it a second time restores the plain bytes. The
// frame is taken by value, which leaves the caller's copy masked.
std::vector<std::uint8_t> Unscrambled(std::vector<std::uint8_t> frame) {
    wire::scramble(frame, kMask);
    return frame;
}

// Reads built frames back through the servers' cutter. A broken stream or leftover bytes fail the
// test here, but execution goes on, because a helper that returns a value cannot use the ASSERT
// macros; callers check the frame count themselves.
std::vector<wire::ClientFrame> Cut(const std::vector<std::uint8_t>& scrambled) {
    wire::ClientFrameCutter cutter(kMask, "0123456789abcdefg");
    auto frames = cutter.feed(scrambled);
    EXPECT_FALSE(cutter.broken());
    EXPECT_EQ(cutter.pending(), 0u);
    return frames;
}

TEST(NetFrame, ABufferNeverWrittenSendsTenBytesSignedZero) {
    const PacketData pd;
    // Unmasked, the bytes are the marker DD 90, the length 10 as 0A 00, main 7, sub 10, then the
    // signature: a 16-bit character count of 1 and the UTF-16 character "0" as 30 00. That is 6 +
    // 2 + 2 = 10 bytes.
    EXPECT_EQ(hexOf(Unscrambled(NetFrame::BuildClientFrame(pd, 7, 10, kKey, kMask))), "DD 90 0A 00 07 0A 01 00 30 00");
}

// What the signature covers decides whether a server can check it: exactly the payload only for a buffer whose
// array is as long as what it sends.
TEST(NetFrame, TheSignatureCoversTheWholeArray) {
    // Each fill brings a fresh buffer into one state. A full signature has 28 two-byte characters,
    // so a signed frame is 6 + 2 + 56 = 64 bytes plus the payload, while one signed "0" is 10
    // bytes.
    struct Case {
        const char* name;
        std::function<void(PacketData&)> fill;
        std::size_t frameSize;
        enum { Zero, OverPayload, OverArray } signature;
    };
    const std::vector<std::uint8_t> twenty(20, 0x41);
    const Case cases[] = {
        {"written since made", [](PacketData& pd) { pd.PushBytes(hex("01 02 03 04 05")); }, 64 + 5, Case::OverPayload},
        {"cleared, then written shorter",
         [&](PacketData& pd) {
             pd.PushBytes(twenty);
             // Clear resets the size but keeps the 20-byte array. The four bytes written next are
             // the whole payload, giving 64 + 4 = 68, yet the signature still runs over all 20
             // bytes, old ones included.
             pd.Clear();
             pd.PushBytes(hex("0A 0B 0C 0D"));
         },
         68, Case::OverArray},
        {"released and sent",
         [&](PacketData& pd) {
             pd.PushBytes(twenty);
             pd.Release();
         },
         10, Case::Zero},
        {"released, then written again",
         [&](PacketData& pd) {
             pd.PushBytes(twenty);
             // Release gives up the array as well, so a later write starts a new one that is
             // exactly as long as its payload, and the signature matches again.
             pd.Release();
             pd.PushBytes(hex("0A 0B 0C"));
         },
         64 + 3, Case::OverPayload},
        {"an empty array", [](PacketData& pd) { pd.AllocateSize(0); }, 64, Case::OverPayload},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PacketData pd;
        c.fill(pd);
        const std::vector<std::uint8_t> frame = NetFrame::BuildClientFrame(pd, 5, 3, kKey, kMask);
        const auto cut = Cut(frame);
        ASSERT_EQ(cut.size(), 1u);
        const wire::ClientFrame& f = cut[0];
        EXPECT_EQ(frame.size(), c.frameSize);
        EXPECT_EQ(f.lengthField, c.frameSize) << "the length counts the header and the signature";
        EXPECT_EQ(f.main, 5);
        EXPECT_EQ(f.sub, 3);
        // Data() can be longer than what is sent, as in the cleared case, so it is cut to Size()
        // before the comparison.
        EXPECT_EQ(hexOf(f.payload), hexOf(pd.Data().first(static_cast<std::size_t>(pd.Size()))));
        switch (c.signature) {
            case Case::Zero: EXPECT_EQ(f.signature, u"0"); break;
            case Case::OverPayload:
                EXPECT_EQ(f.signature.size(), 28u);
                EXPECT_TRUE(f.signatureMatchesPayload);
                break;
            case Case::OverArray:
                EXPECT_FALSE(f.signatureMatchesPayload);
                // The payload check fails for this case, so the signature is recomputed over the
                // full array to show which bytes it does cover.
                EXPECT_EQ(f.signature, wire::sign(pd.Data(), "0123456789abcdefg"));
                break;
        }
    }
}

TEST(NetFrame, EveryByteIsMaskedAndTheLengthIsLittleEndian) {
    PacketData pd;
    // With 300 payload bytes the frame is 364 long, 0x016C, so both length bytes are non-zero and
    // a swapped order would show. The 1C that follows main and sub is the signature's count of 28
    // characters.
    pd.PushBytes(std::vector<std::uint8_t>(300, 0x00));
    const std::vector<std::uint8_t> frame = NetFrame::BuildClientFrame(pd, 1, 2, kKey, kMask);
    ASSERT_EQ(frame.size(), 364u);
    EXPECT_EQ(hexOf(std::span(frame).first(8)),
              hexOf(std::vector<std::uint8_t>{0xDD ^ kMask, 0x90 ^ kMask, 0x6C ^ kMask, 0x01 ^ kMask, 0x01 ^ kMask,
                                              0x02 ^ kMask, 0x1C ^ kMask, 0x00 ^ kMask}));
    EXPECT_EQ(frame.back(), kMask) << "a zero payload byte goes out as the mask";
}

TEST(NetFrame, APayloadPastTheSixteenBitLengthIsNotFramed) {
    PacketData fits;
    // 64 bytes of header and signature leave room for 65,471 payload bytes, which gives the
    // largest length the field can hold, 65,535. One byte more would need 65,536, and the builder
    // returns an empty frame.
    fits.PushBytes(std::vector<std::uint8_t>(0xFFFF - 64, 1));
    EXPECT_EQ(NetFrame::BuildClientFrame(fits, 1, 1, kKey, kMask).size(), 0xFFFFu);
    PacketData tooLong;
    tooLong.PushBytes(std::vector<std::uint8_t>(0xFFFF - 63, 1));
    EXPECT_TRUE(NetFrame::BuildClientFrame(tooLong, 1, 1, kKey, kMask).empty());
}

// ---- sending on the sockets, over the fake network

class SendMsgTest : public ::testing::Test {
protected:
    // The reset comes first, since it puts the shared statics back before the sockets are made.
    // Both endpoints accept, but nothing connects until a test calls ConnectBoth.
    SendMsgTest() {
        net_test::ResetNetState();
        t.net().endpoint("game.test", 5172).accept();
        t.net().endpoint("second.test", 5173).accept();
        game = net_test::MakeSocket(GData::mQEVSocket);
        second = net_test::MakeSocket<LURProtocol>(GData::mLURSocket, QEVSocket::LUR_SOCKET_NAME);
    }
    ~SendMsgTest() override { net_test::ResetNetState(); }

    void ConnectBoth() {
        game->SocketConnect("game.test", 5172);
        second->SocketConnect("second.test", 5173);
        // A failed ASSERT leaves this helper alone, not the test that called it, so the test's own
        // checks still run after a failed connection.
        ASSERT_TRUE(t.stepUntil([&] { return game->Connected() && second->Connected(); }, 20));
    }

    // Cuts everything the client has written to that peer since the connection, with the mask and
    // key the client itself uses. A new cutter on each call means the result starts from the first
    // frame again.
    static std::vector<wire::ClientFrame> Sent(engine::testkit::FakeNetwork::Peer peer) {
        const Secrets& s = Secrets::Get();
        wire::ClientFrameCutter cutter(s.COMMAND_XOR_BYTE, engine::text::toUtf8(s.COMMAND_SHA1_KEY));
        return cutter.feed(peer.written());
    }

    engine::testkit::TestEngine t;
    net_test::RecordingProtocol* game = nullptr;
    LURProtocol* second = nullptr;
};

TEST_F(SendMsgTest, TheBuffersFlagPicksTheSocketAndTheBufferStaysAsItWas) {
    ConnectBoth();
    PacketData toGame;
    toGame.Push(std::int32_t{20205});
    toGame.Push(std::u16string(u"player"));
    // The constructor's flag marks the buffer for the second socket; SendMsg takes no socket
    // argument, so the choice rests on this flag.
    PacketData toSecond(true);
    toSecond.Push(std::uint8_t{4});
    toGame.SendMsg(1, 1, false);
    toGame.SendMsg(1, 1, false);
    toSecond.SendMsg(3, 2, false);

    const auto gameFrames = Sent(t.net().endpoint("game.test", 5172).peer());
    ASSERT_EQ(gameFrames.size(), 2u) << "the same buffer is sent again unchanged";
    wire::Reader r(gameFrames[1].payload);
    EXPECT_EQ(r.i32(), 20205);
    EXPECT_EQ(r.text(), u"player");
    EXPECT_TRUE(gameFrames[1].signatureMatchesPayload) << "signed with the key of Secrets";
    // Sending must not move the read position, or a resend of the same buffer would not start from
    // the same state.
    EXPECT_EQ(toGame.Index(), 0);
    const auto secondFrames = Sent(t.net().endpoint("second.test", 5173).peer());
    ASSERT_EQ(secondFrames.size(), 1u);
    EXPECT_EQ(secondFrames[0].main, 3);
    EXPECT_EQ(hexOf(secondFrames[0].payload), "04");
}

// The sockets exist but were never told to connect. A send then has to drop the message quietly,
// without setting an error or opening a connection by itself.
TEST_F(SendMsgTest, WithoutALiveSocketNothingIsSentAndNothingReported) {
    PacketData pd;
    pd.Push(std::int32_t{1});
    pd.SendMsg(1, 1, false);
    EXPECT_EQ(game->ConnectError(), 0);
    EXPECT_EQ(t.net().endpoint("game.test", 5172).connectAttempts(), 0);
}

TEST_F(SendMsgTest, AFailedSendSetsErrorThreeOnTheChosenSocketOnlyUnlessPassed) {
    ConnectBoth();
    t.net().endpoint("game.test", 5172).peer().close();
    PacketData echo;
    // The quiet send has to come first: once the second one has set the error, a zero could no
    // longer be seen.
    echo.SendMsg(1, 9, true);
    EXPECT_EQ(game->ConnectError(), 0) << "passError keeps quiet";
    PacketData pd;
    pd.SendMsg(5, 3, false);
    EXPECT_EQ(game->ConnectError(), QEVSocket::ERR_SEND);
    EXPECT_EQ(second->ConnectError(), 0);
}

TEST_F(SendMsgTest, AnOversizedPayloadIsLoggedAndNotSent) {
    ConnectBoth();
    PacketData pd;
    // 70,000 is past the 65,471 payload bytes that fit, so no frame is built. The connection stays
    // up and keeps error 0; the log line is the sign of the lost message.
    pd.PushBytes(std::vector<std::uint8_t>(70000, 0));
    pd.SendMsg(5, 3, false);
    EXPECT_TRUE(t.net().endpoint("game.test", 5172).peer().written().empty());
    EXPECT_TRUE(t.log().contains(engine::LogLevel::Error, "do not fit in a frame"));
    EXPECT_EQ(game->ConnectError(), 0);
}

}  // namespace NetFrameTest_cpp
