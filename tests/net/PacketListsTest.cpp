/*
 * Checks how PacketData reads lists and what it does once the data runs out. ReadList takes the
 * count from the buffer and ReadItems gets it from the caller; both hand over to an entry reader
 * that advances the same index. A failed read leaves an error behind that ends the current list,
 * keeps a later one from starting and makes CutShort log one line and return true.
 */
#include "packet/PacketData.h"

#include "PacketTestUtil.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using packet_test::loaded;

TEST(PacketLists, ACountedListReadsItsEntriesAndStopsAtTheFirstCut) {
    struct Case {
        const char* name;
        const char* bytes;
        bool wide;  // a 16-bit count instead of one byte
        std::vector<std::uint16_t> entries;
        bool cut;
        std::int32_t indexAfter;
    };
    const Case cases[] = {
        {"empty", "00", false, {}, false, 1},
        {"whole", "02 0A 00 0B 00", false, {10, 11}, false, 5},
        {"whole, 16-bit count", "02 00 0A 00 0B 00", true, {10, 11}, false, 6},
        {"the rest stays unread", "01 0A 00 FF", false, {10}, false, 3},
        // The cut entry is handed back as far as it was read (a number that does not fit takes nothing); the
        // caller's check drops the list.
        {"cut inside an entry", "03 0A 00 0B", false, {10, 0}, true, 3},
        {"a count the data cannot hold", "FF FF 0A 00", true, {10, 0}, true, 4},
        {"no count", "", false, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PacketData pd = loaded(c.bytes);
        int reads = 0;
        const auto readOne = [&](PacketData& p) {
            ++reads;
            return p.Get<std::uint16_t>();
        };
        // The type argument is the width of the count on the wire, so it has to match the case: 02
        // 00 is a count of 2 when read wide, but a count of 2 followed by a stray zero when read
        // as one byte.
        const std::vector<std::uint16_t> got =
            c.wide ? pd.ReadList<std::uint16_t>(readOne) : pd.ReadList<std::uint8_t>(readOne);
        EXPECT_EQ(got, c.entries);
        EXPECT_EQ(reads, static_cast<int>(c.entries.size())) << "no entry is read past the cut";
        EXPECT_EQ(pd.HasReadError(), c.cut);
        EXPECT_EQ(pd.Index(), c.indexAfter);
    }
}

TEST(PacketLists, EntryReadersTakeTheBufferTheIndexOrNothing) {
    // Three lists lie one after another, 02 05 06, then 03 07 08 09, then 02 01 02, so each
    // ReadList must stop exactly at its last entry for the next one to find its count.
    PacketData pd = loaded("02 05 06 03 07 08 09 02 01 02");
    const std::vector<std::pair<int, std::uint8_t>> indexed = pd.ReadList<std::uint8_t>([](PacketData& p, int i) {
        return std::pair{i, p.Get<std::uint8_t>()};
    });
    EXPECT_EQ(indexed, (std::vector<std::pair<int, std::uint8_t>>{{0, 5}, {1, 6}}));

    const std::vector<std::uint8_t> captured = pd.ReadList<std::uint8_t>([&] { return pd.Get<std::uint8_t>(); });
    EXPECT_EQ(captured, (std::vector<std::uint8_t>{7, 8, 9}));

    int sum = 0;
    pd.ReadList<std::uint8_t>([&](PacketData& p) { sum += p.Get<std::uint8_t>(); });
    EXPECT_EQ(sum, 3) << "an entry reader that returns nothing stores as it reads";
    EXPECT_FALSE(pd.HasReadError());
}

TEST(PacketLists, EntriesAfterAnEarlierCutAreNotRead) {
    PacketData pd = loaded("01");
    // Too short for sixteen bits, the one byte stays unread. The list below could still take it,
    // so it is the earlier error that stops the reading, not a lack of data.
    pd.Get<std::uint16_t>();
    int reads = 0;
    const auto entries = pd.ReadItems(3, [&](PacketData& p) {
        ++reads;
        return p.Get<std::uint8_t>();
    });
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(pd.ReadItems(-1, [](PacketData& p) { return p.Get<std::uint8_t>(); }).empty())
        << "a negative count reads nothing";
}

TEST(PacketLists, ACutShortMessageLeavesOneErrorLineUnderItsReader) {
    engine::test::LogCapture log;
    PacketData whole = loaded("01 00");
    whole.Get<std::uint16_t>();
    EXPECT_FALSE(whole.CutShort("Reader", "the list (1,2)"));
    EXPECT_TRUE(log.lines().empty());

    PacketData cut = loaded("01");
    cut.Get<std::uint16_t>();
    EXPECT_TRUE(cut.CutShort("Reader", "the list (1,2)"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].sender, "Reader");
    EXPECT_EQ(log.lines()[0].text, "the list (1,2) is cut short; dropped");
}
