// Bit flags at their bounds, the first-time hint flags and their reports, and the index guards.

#include "data/GData.h"
#include "engine/testkit/TestEngine.h"
#include "rules/GFunction.h"
#include "rules/RulesTestUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

TEST(BitFlagsTest, ReadsAreZeroOrOneInRangeAndMinusOneOutside) {
    // One value and bit are read twice, as a byte and as a 16-bit word, because the two readers
    // differ in where their range ends.
    struct Case {
        std::int32_t value;
        std::int32_t bit;
        std::int32_t byteRead;
        std::int32_t ushortRead;
    };
    // Bit 8 of 0x80 shows the difference: it is outside a byte, so that read gives -1, but inside
    // a word, where it is simply 0.
    const std::vector<Case> cases = {
        {0x80, 7, 1, 1},     {0x80, 8, -1, 0},     {0x80, -1, -1, -1}, {0x7F, 7, 0, 0},
        {0x8000, 15, -1, 1}, {0x8000, 16, -1, -1}, {0x1FF, 8, -1, 1},  {0x01, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value << " bit " << std::dec << c.bit);
        EXPECT_EQ(GFunction::GetBit0_7(c.value, c.bit), c.byteRead);
        EXPECT_EQ(GFunction::GetBit0_15(c.value, c.bit), c.ushortRead);
    }

    // Bits count from the lowest bit of the first byte. Bit 15 is byte 15 / 8 = 1, bit 15 % 8 = 7,
    // which 0x80 has set, while bit 8 is the lowest bit of that byte.
    const std::array<std::uint8_t, 2> bytes = {0x00, 0x80};
    EXPECT_EQ(GFunction::GetBit0_n(bytes, 15), 1) << "bit 7 of the second byte";
    EXPECT_EQ(GFunction::GetBit0_n(bytes, 8), 0);
    EXPECT_EQ(GFunction::GetBit0_n(bytes, 16), -1);
    EXPECT_EQ(GFunction::GetBit0_n(bytes, -1), -1);
    EXPECT_EQ(GFunction::GetBit0_n(std::span<const std::uint8_t>(), 0), -1);
    // Counts the set bits over all bytes: eight in 0xFF and one in 0x01 make 9.
    EXPECT_EQ(GFunction::GetValueBitCount0_n(std::array<std::uint8_t, 2>{0xFF, 0x01}), 9);
    EXPECT_EQ(GFunction::GetValueBitCount0_n(std::span<const std::uint8_t>()), 0);
}

TEST(BitFlagsTest, WritesSetClearOrLeaveTheValueAlone) {
    struct ByteCase {
        std::uint8_t before;
        std::int32_t bit;
        std::int32_t value;
        std::uint8_t after;
    };
    // A positive value sets the bit and zero or a negative one clears it. So 5 at bit 3 turns 0x00
    // into 0x08, and -3 at bit 7 turns 0xFF into 0x7F. Bits 8 and -1 are outside the byte and
    // change nothing.
    for (const ByteCase& c : {ByteCase{0x00, 3, 5, 0x08}, ByteCase{0xFF, 3, 0, 0xF7}, ByteCase{0xFF, 7, -3, 0x7F},
                              ByteCase{0x00, 8, 1, 0x00}, ByteCase{0xFF, -1, 0, 0xFF}, ByteCase{0x08, 3, 1, 0x08}}) {
        SCOPED_TRACE(testing::Message() << int(c.before) << " bit " << c.bit << " := " << c.value);
        std::uint8_t b = c.before;
        GFunction::SetBit0_7(b, c.bit, c.value);
        EXPECT_EQ(b, c.after);
    }

    struct UshortCase {
        std::int32_t before;
        std::int32_t bit;
        std::int32_t value;
        std::int32_t after;
    };
    // Setting keeps the bits above the word but clearing does not: 0x1FFFF with bit 0 cleared
    // becomes 0xFFFE, not 0x1FFFE. An index of 16 is refused before either happens, so the high
    // bit survives.
    for (const UshortCase& c :
         {UshortCase{0x1FFFF, 0, 0, 0xFFFE},  // clearing drops bit 16 as well
          UshortCase{0x1FFFF, 15, 1, 0x1FFFF}, UshortCase{0, 15, 1, 0x8000}, UshortCase{0x1FFFF, 16, 0, 0x1FFFF}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.before << " bit " << std::dec << c.bit);
        std::int32_t v = c.before;
        GFunction::SetBit0_15(v, c.bit, c.value);
        EXPECT_EQ(v, c.after);
    }

    std::array<std::uint8_t, 2> bytes = {0, 0};
    GFunction::SetBit0_n(bytes, 15, 1);
    // Two bytes hold bits 0 to 15, so 20 and -1 must be ignored without writing past the array.
    GFunction::SetBit0_n(bytes, 20, 1);
    GFunction::SetBit0_n(bytes, -1, 1);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 2>{0x00, 0x80}));
    GFunction::SetBit0_n(bytes, 15, 0);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 2>{0, 0}));
}

TEST(BitFlagsTest, HintFlagWordsKeepTheirBounds) {
    EXPECT_TRUE(GFunction::GetFlagAtIdx(0x8000, 15));
    // All 16 bits are set, so false for index 16 or -1 can only come from the range check and not
    // from a clear bit.
    EXPECT_FALSE(GFunction::GetFlagAtIdx(0xFFFF, 16));
    EXPECT_FALSE(GFunction::GetFlagAtIdx(0xFFFF, -1));
    EXPECT_EQ(GFunction::SetFlagAtIdx(0x0001, 16, true), 0x0001);
    // Clearing at -1 must leave bit 0 alone, as a refused write returns the word it was given.
    EXPECT_EQ(GFunction::SetFlagAtIdx(0x0001, -1, false), 0x0001);
    EXPECT_EQ(GFunction::SetFlagAtIdx(0x0001, 15, true), 0x8001);
    EXPECT_EQ(GFunction::SetFlagAtIdx(0x8001, 0, false), 0x8000);
}

TEST(IndexGuardTest, AnIndexMustLieInsideAContainerThatExists) {
    const std::vector<int> list = {1, 2, 3};
    const std::array<std::uint8_t, 2> array = {0, 0};
    // A null container counts as having no valid index, so even index 0 is refused instead of
    // being looked up.
    const std::vector<int>* none = nullptr;
    EXPECT_TRUE(GFunction::ChkIdxInList(0, list));
    EXPECT_TRUE(GFunction::ChkIdxInList(2, &list));
    EXPECT_FALSE(GFunction::ChkIdxInList(3, list)) << "the length itself";
    EXPECT_FALSE(GFunction::ChkIdxInList(-1, list));
    EXPECT_FALSE(GFunction::ChkIdxInList(0, none));
    EXPECT_FALSE(GFunction::ChkIdxInBetterList(0, none));
    EXPECT_TRUE(GFunction::ChkIdxInAyRange(1, array));
    EXPECT_FALSE(GFunction::ChkIdxInAyRange(2, array));
    EXPECT_FALSE(GFunction::ChkIdxInAyRange(0, std::vector<int>{}));
}

class HintFlagTest : public ::testing::Test {
protected:
    HintFlagTest() { GData::ResetStore(); }
    ~HintFlagTest() override { GData::ResetStore(); }

    engine::testkit::TestEngine t;
};

// Setting a hint flag is reported as (7,1) with the tutorial step and the flag; flag 10 waits for the reply,
// flag 9 and flag 15 are not reported, and neither is a clear or a flag that is already set.
TEST_F(HintFlagTest, SettingAFlagReportsItOnceAsTheFlagsRuleSays) {
    QEVProtocol* socket = rules_test::GreetedGameSocket(t);
    // The step is sent as the first payload byte, so a report for flag 14 carries 42 and 14.
    GData::mNoviceStep = 42;
    struct Case {
        std::uint8_t idx;
        bool state;
        bool reported;
        bool waits;
    };
    // The cases share one flag word and their order matters. The second sees flag 0 already set by
    // the first, and the last clears it again.
    const std::vector<Case> cases = {
        {0, true, true, false},  {0, true, false, false},  // already set
        {14, true, true, false}, {9, true, false, false},  {15, true, false, false},
        {10, true, true, true},  {0, false, false, false},  // a clear is local
    };
    std::size_t reports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.idx) << (c.state ? " set" : " cleared"));
        // Setting flag 10 leaves the socket waiting, which would spoil the wait check of the case
        // after it.
        socket->ForceStopWaitServer();
        GFunction::SetNoviceFlagAtIdx(c.idx, c.state);
        EXPECT_EQ(GFunction::GetNoviceFlagAtIdx(c.idx), c.state);
        const std::vector<wire::ClientFrame> sent = rules_test::Sent(t);
        // Adds 1 for a reported case and 0 otherwise. The sent list covers the whole test, so its
        // size is compared with this running total.
        reports += c.reported;
        ASSERT_EQ(sent.size(), reports);
        if (c.reported) {
            EXPECT_EQ(sent.back().main, 7);
            EXPECT_EQ(sent.back().sub, 1);
            EXPECT_EQ(sent.back().payload, (std::vector<std::uint8_t>{42, c.idx}));
        }
        EXPECT_EQ(socket->IsWaitServer(), c.waits);
    }
    // Flag 0 was cleared at the end, so four bits remain. Flags 9 and 15 are among them: they are
    // stored even though they are never reported.
    EXPECT_EQ(GData::mFirstTimeHintFlag, (1u << 9) | (1u << 10) | (1u << 14) | (1u << 15));
}

}  // namespace
