// Cutting server frames out of received chunks into the ring, without a socket.

#include "net/NetReceiver.h"
#include "net/PacketTestUtil.h"
#include "support/net/WireCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace NetReceiverTest_cpp {

using packet_test::hex;
using packet_test::hexOf;
using Cut = NetReceiver::CutResult;

constexpr std::uint8_t kMask = 0x5A;

// The mask is applied to each byte by itself, with no regard to its position, so a stream may be
// split anywhere and its chunks masked separately, as the tests below do.
std::vector<std::uint8_t> Scrambled(std::vector<std::uint8_t> bytes) {
    wire::scramble(bytes, kMask);
    return bytes;
}

// Server frames carry no signature: six header bytes, then the payload. Frame(2, 3, "01 02 03") is
// 9 bytes long.
std::vector<std::uint8_t> Frame(std::uint8_t main, std::uint8_t sub, std::string_view payloadHex = "") {
    return wire::serverFrame(main, sub, hex(payloadHex));
}

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// "main_sub:payload" of every queued message, in order; the ring is emptied.
std::vector<std::string> Drain(NetReceiver& r) {
    std::vector<std::string> out;
    while (!r.Empty()) {
        TNetMsg& m = r.Front();
        out.push_back(std::to_string(m.MsgNo) + "_" + std::to_string(m.SubNo) + ":" +
                      hexOf(m.Value.Data().first(static_cast<std::size_t>(m.Value.Size()))));
        // A queued message must have its read position at the start, since a handler reads from
        // there.
        EXPECT_EQ(m.Value.Index(), 0);
        r.PopFront();
    }
    return out;
}

using Strings = std::vector<std::string>;

TEST(NetReceiver, ChunksCutIntoFramesAsTheyComplete) {
    const std::vector<std::uint8_t> a = Frame(2, 3, "01 02 03");
    const std::vector<std::uint8_t> b = Frame(120, 44, "FF");
    const std::vector<std::uint8_t> both = Join({a, b});
    struct Case {
        const char* name;
        // Chunks and expected results go in step: afterEach[i] is what the ring holds after
        // chunks[i], and Drain empties it before the next chunk is fed.
        std::vector<std::vector<std::uint8_t>> chunks;
        std::vector<Strings> afterEach;
    };
    // The first frame takes bytes 0 to 8 and the second 9 to 15. A split at 3 therefore falls in
    // the first header, and one at 7 comes after a single payload byte; in both, nothing may be
    // queued until the rest arrives.
    const Case cases[] = {
        {"two frames glued in one chunk", {both}, {{"2_3:01 02 03", "120_44:FF"}}},
        {"split inside the header",
         {std::vector(both.begin(), both.begin() + 3), std::vector(both.begin() + 3, both.end())},
         {{}, {"2_3:01 02 03", "120_44:FF"}}},
        {"split inside the payload, the rest glued to the next frame",
         {std::vector(both.begin(), both.begin() + 7), std::vector(both.begin() + 7, both.end())},
         {{}, {"2_3:01 02 03", "120_44:FF"}}},
        {"one byte at a time",
         [&] {
             std::vector<std::vector<std::uint8_t>> bytes;
             for (std::uint8_t x : a) bytes.push_back({x});
             return bytes;
         }(),
         [&] {
             // One entry for each of the nine bytes, all empty but the last: the frame appears
             // with its final byte and not before.
             std::vector<Strings> expected(a.size());
             expected.back() = {"2_3:01 02 03"};
             return expected;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetReceiver r;
        for (std::size_t i = 0; i < c.chunks.size(); ++i) {
            EXPECT_EQ(r.Feed(Scrambled(c.chunks[i]), kMask), Cut::Ok);
            EXPECT_EQ(Drain(r), c.afterEach[i]) << "after chunk " << i;
        }
    }
}

TEST(NetReceiver, ALengthBelowTheHeaderCutsTheHeaderAloneAndTheNextByteStartsAFrame) {
    NetReceiver r;
    // A length field of 2: six bytes are cut all the same, and the next frame starts right after them.
    EXPECT_EQ(r.Feed(Scrambled(Join({wire::serverFrame(1, 1, {}, 2), Frame(1, 2, "BB")})), kMask), Cut::Ok);
    EXPECT_EQ(Drain(r), (Strings{"1_1:", "1_2:BB"}));
}

// The second marker byte is 91 instead of 90. With no way to tell where the next frame begins, the
// receiver drops the whole buffer, so message 1_2 behind it is lost although it is well formed.
TEST(NetReceiver, ABadHeaderDropsEveryBufferedByteAndTheFramesBehindIt) {
    NetReceiver r;
    EXPECT_EQ(r.Feed(Scrambled(Join({Frame(1, 1, "01"), hex("DD 91 06 00 01 02"), Frame(1, 2, "02")})), kMask),
              Cut::BadHeader);
    EXPECT_EQ(Drain(r), (Strings{"1_1:01"})) << "the frame before it was already queued";
    EXPECT_EQ(r.RecBuffer().Size(), 0);
    EXPECT_FALSE(r.RecBuffer().HasData()) << "the buffer is released";
    EXPECT_EQ(r.Feed(Scrambled(Frame(4, 4)), kMask), Cut::Ok) << "cutting resumes with the next chunk";
    EXPECT_EQ(Drain(r), (Strings{"4_4:"}));
}

// The marker is not looked at until a full six-byte header is there, so three wrong bytes still
// give Ok and stay buffered.
TEST(NetReceiver, FewerThanSixBytesWaitEvenWhenTheyCannotBeAFrame) {
    NetReceiver r;
    EXPECT_EQ(r.Feed(Scrambled(hex("00 00 00")), kMask), Cut::Ok);
    EXPECT_EQ(r.RecBuffer().Size(), 3);
}

// The ring holds one message fewer than MAX_CMDS, so of 1024 six-byte frames 1023 are queued and
// the last stays in the receive buffer.
TEST(NetReceiver, AFullRingStopsCuttingAndKeepsTheRest) {
    NetReceiver r;
    std::vector<std::uint8_t> many;
    for (int i = 0; i < NetReceiver::MAX_CMDS; ++i) {
        const auto f = wire::serverFrame(1, static_cast<std::uint8_t>(i), {});
        many.insert(many.end(), f.begin(), f.end());
    }
    EXPECT_EQ(r.Feed(Scrambled(many), kMask), Cut::RingFull);
    EXPECT_EQ(r.Count(), NetReceiver::MAX_CMDS - 1);
    EXPECT_TRUE(r.Full());
    EXPECT_EQ(r.RecBuffer().Size(), 6) << "the 1024th frame is not lost";
    r.PopFront();
    // Feeding no bytes still runs the cutting step, which is how a frame held back by a full ring
    // gets queued once a slot is free.
    EXPECT_EQ(r.Feed({}, kMask), Cut::Ok);
    EXPECT_EQ(r.Count(), NetReceiver::MAX_CMDS - 1);
    EXPECT_EQ(r.RecBuffer().Size(), 0);

    // An incomplete frame behind a full ring is no reason to complain.
    NetReceiver partial;
    // Without its last byte the 1024th frame is five bytes. The 1023 before it fill the ring, but
    // nothing complete is waiting, so the result is Ok and not RingFull.
    many.resize(many.size() - 1);
    EXPECT_EQ(partial.Feed(Scrambled(many), kMask), Cut::Ok);
}

TEST(NetReceiver, TheRingWrapsAndPaysOutInOrder) {
    NetReceiver r;
    // Three rounds of 700 pass 2100 messages through 1024 slots, so the second round already runs
    // over the end of the ring. Emptying it each round keeps it from filling up.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::uint8_t> chunk;
        for (int i = 0; i < 700; ++i) {
            const auto f =
                wire::serverFrame(static_cast<std::uint8_t>(round), static_cast<std::uint8_t>(i % 256), hex("01"));
            chunk.insert(chunk.end(), f.begin(), f.end());
        }
        ASSERT_EQ(r.Feed(Scrambled(chunk), kMask), Cut::Ok);
        ASSERT_EQ(r.Count(), 700);
        for (int i = 0; i < 700; ++i) {
            // The sub number is one byte, so the expected order repeats after 255: message 256
            // carries 0 again.
            ASSERT_EQ(r.Front().SubNo, i % 256);
            r.PopFront();
        }
    }
}

TEST(NetReceiver, AReadNeverTakesMoreThanTheBufferHasRoomFor) {
    NetReceiver r;
    EXPECT_EQ(r.ReadSpace().size(), static_cast<std::size_t>(NetReceiver::MAX_REC_BUFFER));
    // A frame of 65,535 bytes without its last byte waits in the buffer.
    std::vector<std::uint8_t> big = wire::serverFrame(1, 1, std::vector<std::uint8_t>(0xFFFF - 6, 7));
    big.pop_back();
    EXPECT_EQ(r.Feed(Scrambled(big), kMask), Cut::Ok);
    EXPECT_EQ(r.ReadSpace().size(), static_cast<std::size_t>(NetReceiver::MAX_REC_BUFFER) - big.size());
    EXPECT_EQ(r.Feed(Scrambled({7}), kMask), Cut::Ok);
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Front().Value.Size(), 0xFFFF - 6);
}

TEST(NetReceiver, SlotBuffersAreReusedAndClearedAfterUse) {
    NetReceiver r;
    EXPECT_EQ(r.Feed(Scrambled(Frame(1, 1, "01 02 03 04")), kMask), Cut::Ok);
    // The reference stays usable after PopFront because the slot belongs to the ring: popping
    // resets its contents and does not destroy it.
    TNetMsg& slot = r.Front();
    const std::uint8_t* array = slot.Value.Data().data();
    r.PopFront();
    EXPECT_EQ(slot.Value.Size(), 0);
    EXPECT_EQ(slot.MsgNo, 0);
    // Clear takes the ring back to its first slot. Without it the next message would land in the
    // following slot, and comparing the array pointers would say nothing about reuse.
    r.Clear();
    EXPECT_EQ(r.Feed(Scrambled(Frame(1, 1, "05")), kMask), Cut::Ok);
    EXPECT_EQ(r.Front().Value.Data().data(), array) << "the slot's array is kept";
}

}  // namespace NetReceiverTest_cpp
