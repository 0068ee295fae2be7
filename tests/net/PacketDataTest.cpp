/*
 * Pins down the byte buffer that packets, tables and save files are read from and written to.
 * Pushes append at Size, reads advance Index, and Data shows the whole backing array, which can be
 * longer than the valid bytes. Two error signals are kept apart: IsGetError tells about the latest
 * read, while HasReadError stays up until the buffer is cleared, released or given a new view. The
 * later tests cover views onto foreign bytes and files, where a scrambled save puts a random mask
 * byte before the data. Most cases load bytes from hex text, act, and compare bytes, index and
 * errors.
 */
#include "packet/PacketData.h"

#include "PacketTestUtil.h"
#include "SampleRecords.h"
#include "app/GDefine.h"
#include "engine/assets/TextAsset.h"
#include "engine/io/Files.h"
#include "engine/io/TempDir.h"
#include "engine/testkit/CaptureLog.h"
#include "engine/testkit/ScriptedRandom.h"
#include "engine/text/Utf.h"
#include "ui/system/UI_Downloading.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using packet_test::hex;
using packet_test::hexOf;
using packet_test::loaded;
using packet_test::written;

namespace {

// A record whose only field is a fixed byte array, so that a one-byte input cuts it in the middle
// of the array.
struct TwoBytes {
    std::array<std::uint8_t, 2> bytes{};
};
RECORD_FIELDS(TwoBytes, bytes);

// One write and its result: push runs on a new buffer, and bytes is the hex text of the valid
// bytes expected afterwards.
struct WriteCase {
    const char* what;
    std::function<void(PacketData&)> push;
    const char* bytes;
};

}  // namespace

TEST(PacketData, NewBufferIsEmptyAndEveryReadGivesZero) {
    PacketData pd;
    EXPECT_EQ(pd.Size(), 0);
    EXPECT_EQ(pd.Index(), 0);
    EXPECT_FALSE(pd.HasData());
    EXPECT_TRUE(pd.Data().empty());
    EXPECT_FALSE(pd.IsLUR());
    EXPECT_TRUE(PacketData(true).IsLUR());

    // All reads share one buffer, so a read that moved the index or created an array would show in
    // the checks of its own round or at the end.
    const std::vector<std::function<bool(PacketData&)>> reads = {
        [](PacketData& p) { return p.Get<bool>() == false; },
        [](PacketData& p) { return p.Get<std::uint8_t>() == 0; },
        [](PacketData& p) { return p.Get<std::int16_t>() == 0; },
        [](PacketData& p) { return p.Get<std::uint16_t>() == 0; },
        [](PacketData& p) { return p.Get<std::int32_t>() == 0; },
        [](PacketData& p) { return p.Get<std::uint32_t>() == 0; },
        [](PacketData& p) { return p.Get<std::int64_t>() == 0; },
        [](PacketData& p) { return p.Get<std::uint64_t>() == 0; },
        [](PacketData& p) { return p.Get<float>() == 0.0f; },
        [](PacketData& p) { return p.Get<double>() == 0.0; },
        [](PacketData& p) { return p.Get<std::u16string>().empty(); },
        [](PacketData& p) { return p.Get<std::u16string>(true).empty(); },
        [](PacketData& p) { return p.GetString(3, false).empty(); },
        [](PacketData& p) { return p.GetBytes(1).empty(); },
    };
    for (std::size_t i = 0; i < reads.size(); ++i) {
        EXPECT_TRUE(reads[i](pd)) << "read " << i;
        EXPECT_TRUE(pd.IsGetError()) << "read " << i;
        EXPECT_EQ(pd.Index(), 0) << "read " << i;
    }
    // HasData asks whether an array exists at all, not whether bytes are left to read.
    EXPECT_FALSE(pd.HasData()) << "reading allocates nothing";
}

TEST(PacketData, ValuesAreWrittenLittleEndianWithoutPadding) {
    // A text starts with a two-byte length that counts UTF-16 units or, for UTF-8, bytes, not
    // letters: U+1F600 gets 02 00 as a surrogate pair and 04 00 as UTF-8.
    const std::vector<WriteCase> cases = {
        {"int 1", [](PacketData& p) { p.Push<std::int32_t>(1); }, "01 00 00 00"},
        {"ushort 0x1234", [](PacketData& p) { p.Push<std::uint16_t>(0x1234); }, "34 12"},
        {"true", [](PacketData& p) { p.Push(true); }, "01"},
        {"false", [](PacketData& p) { p.Push(false); }, "00"},
        {"byte", [](PacketData& p) { p.Push<std::uint8_t>(0xAB); }, "AB"},
        {"short -2", [](PacketData& p) { p.Push<std::int16_t>(-2); }, "FE FF"},
        {"uint", [](PacketData& p) { p.Push<std::uint32_t>(0xDEADBEEF); }, "EF BE AD DE"},
        {"long -1", [](PacketData& p) { p.Push<std::int64_t>(-1); }, "FF FF FF FF FF FF FF FF"},
        {"ulong", [](PacketData& p) { p.Push<std::uint64_t>(0x0102030405060708); }, "08 07 06 05 04 03 02 01"},
        {"float 1", [](PacketData& p) { p.Push(1.0f); }, "00 00 80 3F"},
        {"double -2", [](PacketData& p) { p.Push(-2.0); }, "00 00 00 00 00 00 00 C0"},
        {"empty string", [](PacketData& p) { p.Push(std::u16string()); }, "00 00"},
        {"empty string UTF-8", [](PacketData& p) { p.Push(std::u16string(), true); }, "00 00"},
        {"AB", [](PacketData& p) { p.Push(u"AB"); }, "02 00 41 00 42 00"},
        {"AB UTF-8", [](PacketData& p) { p.Push(u"AB", true); }, "02 00 41 42"},
        {"e-acute UTF-8", [](PacketData& p) { p.Push(u"\u00E9", true); }, "02 00 C3 A9"},
        {"surrogate pair", [](PacketData& p) { p.Push(u"\U0001F600"); }, "02 00 3D D8 00 DE"},
        {"surrogate pair UTF-8", [](PacketData& p) { p.Push(u"\U0001F600", true); }, "04 00 F0 9F 98 80"},
        {"values in a row", [](PacketData& p) { p.Push<std::uint8_t>(7), p.Push<std::int16_t>(1), p.Push(true); },
         "07 01 00 01"},
    };
    for (const WriteCase& c : cases) {
        PacketData pd;
        c.push(pd);
        EXPECT_EQ(written(pd), c.bytes) << c.what;
        // Size counts valid bytes and Data().size() the array; on a new buffer they agree, as
        // growth reserves nothing extra.
        EXPECT_EQ(pd.Data().size(), static_cast<std::size_t>(pd.Size())) << c.what << ": the array fits exactly";
    }
}

TEST(PacketData, ValuesReadBackAndShortReadsMoveNothing) {
    // 17 bytes: the short takes 2, the float 4 (00 00 80 BF is 0xBF800000, or -1) and the ulong 8,
    // which puts the index at 14 with 01 02 03 left.
    PacketData pd = loaded("FE FF 00 00 80 BF 08 07 06 05 04 03 02 01 01 02 03");
    EXPECT_EQ(pd.Get<std::int16_t>(), -2);
    EXPECT_EQ(pd.Get<float>(), -1.0f);
    EXPECT_EQ(pd.Get<std::uint64_t>(), 0x0102030405060708u);
    EXPECT_FALSE(pd.IsGetError());
    ASSERT_EQ(pd.Index(), 14);

    // Three bytes left: an int reads 0 and leaves the index; smaller reads still work.
    EXPECT_EQ(pd.Get<std::int32_t>(), 0);
    EXPECT_EQ(pd.Index(), 14);
    EXPECT_TRUE(pd.IsGetError());
    EXPECT_EQ(pd.Get<std::uint16_t>(), 0x0201);
    EXPECT_EQ(pd.Get<std::uint8_t>(), 3);
    EXPECT_EQ(pd.Get<std::uint8_t>(), 0);
    EXPECT_EQ(pd.Index(), 17);
}

// Data cut inside a value, a text or a record shows however much of it was there, and stays shown until the
// buffer is cleared; reads that fit, an empty text among them, never set it.
TEST(PacketData, AReadPastTheEndLeavesAStickyReadError) {
    struct Case {
        const char* what;
        const char* bytes;
        std::function<void(PacketData&)> read;
        bool error;
    };
    // The error column is about HasReadError. Asking for a text of length 0 is no error here, even
    // on an empty buffer, since no byte was missing.
    const std::vector<Case> cases = {
        {"values that fit", "01 00 00 00 02", [](PacketData& p) { p.Get<std::int32_t>(), p.Get<std::uint8_t>(); },
         false},
        {"an empty text", "00 00", [](PacketData& p) { p.Get<std::u16string>(true); }, false},
        {"a text of no length", "", [](PacketData& p) { p.GetString(0, true); }, false},
        {"an int cut", "01 00 00", [](PacketData& p) { p.Get<std::int32_t>(); }, true},
        {"a text cut after its length", "03 00 41 42", [](PacketData& p) { p.Get<std::u16string>(true); }, true},
        {"a pooled text cut", "03 00 41", [](PacketData& p) { p.Get<engine::text::PooledText>(true); }, true},
        {"a text of given length cut", "41 00", [](PacketData& p) { p.GetString(2, false); }, true},
        {"a record cut after its first fields", "01 02 03", [](PacketData& p) { p.Get<sample::TDate>(); }, true},
        {"a byte array cut", "01", [](PacketData& p) { p.Get<TwoBytes>(); }, true},
        {"bytes cut", "01 02", [](PacketData& p) { p.GetBytes(3); }, true},
        {"a read of an empty buffer", "", [](PacketData& p) { p.Get<std::uint8_t>(); }, true},
    };
    for (const Case& c : cases) {
        // A new buffer for each case, because the error would otherwise carry over from one case
        // to the next.
        PacketData pd = loaded(c.bytes);
        c.read(pd);
        EXPECT_EQ(pd.HasReadError(), c.error) << c.what;
    }

    // The length 3 is read and the index stops at 2, but only two of the three bytes follow.
    // IsGetError speaks only for the length, so a caller who has to notice a cut text must ask
    // HasReadError.
    PacketData pd = loaded("03 00 41 42");
    pd.Get<std::u16string>(true);
    EXPECT_FALSE(pd.IsGetError()) << "the length was there";
    // The missing byte arrives too late: the length is already consumed, so the next read takes
    // 41, the first byte of the text, as a plain value.
    pd.PushBytes(hex("07"));
    EXPECT_EQ(pd.Get<std::uint8_t>(), 0x41);
    EXPECT_TRUE(pd.HasReadError()) << "later reads that fit do not clear it";
    pd.Clear();
    EXPECT_FALSE(pd.HasReadError());
    // Callers can raise the same error themselves, for instance when values that were read make no
    // sense; Clear and Release both take it down.
    pd.SetReadError();
    EXPECT_TRUE(pd.HasReadError());
    pd.Release();
    EXPECT_FALSE(pd.HasReadError());
}

TEST(PacketData, BoolIsTrueOnlyForOneAndAlwaysConsumesItsByte) {
    // 02 and FF read as false without an error, so a caller cannot tell them from 00.
    PacketData pd = loaded("00 01 02 FF");
    EXPECT_FALSE(pd.Get<bool>());
    EXPECT_TRUE(pd.Get<bool>());
    EXPECT_FALSE(pd.Get<bool>());
    EXPECT_EQ(pd.Index(), 3) << "the byte 02 is consumed";
    EXPECT_FALSE(pd.Get<bool>());
    EXPECT_FALSE(pd.IsGetError());
}

TEST(PacketData, StringReads) {
    struct Case {
        const char* what;
        const char* bytes;
        bool isUTF8;
        std::u16string text;
        int index;  // after the read
        bool error;
    };
    // The index shows how far a failed read gets. Length 5 in UTF-16 needs ten bytes and four are
    // there, so the text is empty, the index stays behind the length at 2 and IsGetError is false.
    // With a single byte not even the length can be read, and the index stays at 0.
    const std::vector<Case> cases = {
        {"UTF-16", "02 00 41 00 42 00", false, u"AB", 6, false},
        {"UTF-8", "02 00 41 42", true, u"AB", 4, false},
        {"UTF-8 two-byte letter", "02 00 C3 A9", true, u"\u00E9", 4, false},
        {"empty string consumes its prefix", "00 00 41 00", false, u"", 2, false},
        {"prefix says 5, four bytes remain", "05 00 41 00 42 00", false, u"", 2, false},
        {"UTF-8 prefix promises more", "05 00 41 42", true, u"", 2, false},
        {"one byte cannot hold a prefix", "05", false, u"", 0, true},
        {"malformed UTF-8 is replaced", "03 00 41 FF 42", true, u"A\uFFFDB", 5, false},
        {"truncated UTF-8 sequence", "02 00 E3 81", true, u"\uFFFD", 4, false},
        {"lone surrogate is replaced", "02 00 3D D8 41 00", false, u"\uFFFDA", 6, false},
        {"surrogate pair", "02 00 3D D8 00 DE", false, u"\U0001F600", 6, false},
    };
    for (const Case& c : cases) {
        PacketData pd = loaded(c.bytes);
        EXPECT_EQ(pd.Get<std::u16string>(c.isUTF8), c.text) << c.what;
        EXPECT_EQ(pd.Index(), c.index) << c.what;
        EXPECT_EQ(pd.IsGetError(), c.error) << c.what;
        // The pooled form reads the same bytes the same way.
        PacketData pooled = loaded(c.bytes);
        EXPECT_EQ(pooled.Get<engine::text::PooledText>(c.isUTF8), c.text) << c.what;
        EXPECT_EQ(pooled.Index(), c.index) << c.what;
        EXPECT_EQ(pooled.IsGetError(), c.error) << c.what;
    }
}

TEST(PacketData, PooledTextsOutliveTheBufferAndItsReuse) {
    PacketData pd;
    pd.Push(std::u16string_view(u"first"), true);
    pd.Push(std::u16string_view(u"second"), true);
    const engine::text::PooledText a = pd.Get<engine::text::PooledText>(true);
    const engine::text::PooledText b = pd.Get<engine::text::PooledText>(true);
    // The second text begins right where the first ends, with no terminator between them, so
    // data() of a pooled text must not be used as a C string.
    EXPECT_EQ(b.data(), a.data() + a.size());  // one block of the buffer's pool
    // Clearing, writing again and releasing destroy the bytes the texts were decoded from; the
    // texts must not point into the buffer's array, nor may their pool go away while they are in
    // use.
    pd.Clear();
    pd.Push(std::u16string_view(u"third"), false);
    const engine::text::PooledText c = pd.Get<engine::text::PooledText>(false);
    pd.Release();
    EXPECT_EQ(a, u"first");
    EXPECT_EQ(b, u"second");
    EXPECT_EQ(c, u"third");
}

TEST(PacketData, TextDecodesAsTheEnginesLenientConverters) {
    // Well-formed text takes a faster road; it must end where the engine's converters do, for any bytes.
    struct Case {
        const char* what;
        const char* bytes;
    };
    // The samples sit on the borders of valid UTF-8. In the second, seven plain letters put E3 81
    // 82 at bytes 7 to 9, across the end of the first eight. E0 9F BF would decode to U+07FF,
    // which fits in two bytes, ED A0 80 to the surrogate U+D800, and F4 90 80 80 to U+110000, one
    // past the last code point.
    const std::vector<Case> utf8 = {
        {"longer than one eight-byte step", "41 42 43 44 45 46 47 48 49 4A"},
        {"a letter across the step", "41 42 43 44 45 46 47 E3 81 82 48"},
        {"two, three and four bytes", "C3 A9 E3 81 82 F0 9F 98 80 7A"},
        {"four-byte letters, then a cut", "F0 9F 98 80 F0 9F 98 80 F0 9F 98 80 C3"},
        {"overlong two bytes", "C0 80"},
        {"overlong three bytes", "E0 80 80"},
        {"overlong just below U+0800", "E0 9F BF"},
        {"high surrogate", "ED A0 80"},
        {"low surrogate", "ED BF BF"},
        {"past U+10FFFF", "F4 90 80 80"},
        {"no such lead", "F5 80 80 80"},
        {"FF", "FF"},
        {"stray continuation", "80"},
        {"stray continuation between letters", "41 BF 42"},
        {"three bytes cut", "E3 81"},
        {"four bytes cut", "F0 9F 98"},
        {"lead at the end", "41 E3"},
        {"three bytes interrupted", "E3 41 81"},
        {"four bytes interrupted", "F0 9F 41 80"},
    };
    for (const Case& c : utf8) {
        const std::vector<std::uint8_t> raw = hex(c.bytes);
        PacketData pd;
        // Length and bytes are pushed separately, since pushing a text would encode it and could
        // not produce these malformed sequences.
        pd.Push(static_cast<std::uint16_t>(raw.size()));
        pd.PushBytes(raw);
        const std::string_view view(reinterpret_cast<const char*>(raw.data()), raw.size());
        EXPECT_EQ(pd.Get<std::u16string>(true), engine::text::toUtf16(view)) << c.what;
        // Even when the bytes are malformed the whole stated length is consumed; otherwise the
        // values after the text would be read from the wrong place.
        EXPECT_EQ(pd.Index(), pd.Size()) << c.what;
    }
    // 3D D8 is the high surrogate D83D and 00 DE the low one DE00, here paired, alone, in reverse
    // order and with a high one doubled before a pair.
    const std::vector<const char*> utf16 = {
        "41 00 3D D8 00 DE 42 00", "3D D8", "00 DE 41 00", "00 DE 3D D8", "3D D8 3D D8 00 DE", "3D D8 41 00",
    };
    for (const char* bytes : utf16) {
        const std::vector<std::uint8_t> raw = hex(bytes);
        PacketData pd;
        // The length counts units of two bytes, so each sample needs an even number of bytes.
        pd.Push(static_cast<std::uint16_t>(raw.size() / 2));
        pd.PushBytes(raw);
        EXPECT_EQ(pd.Get<std::u16string>(), engine::text::fromUtf16Le(raw)) << bytes;
    }
}

TEST(PacketData, LengthGivenStringReads) {
    struct Case {
        const char* what;
        std::uint16_t len;
        bool isUTF8;
        std::u16string text;
        int index;
    };
    // 41 00 42 00 43 00 reads as "ABC" in UTF-16 and as "A\0B\0C\0" in UTF-8.
    const std::vector<Case> cases = {
        {"UTF-16 two units", 2, false, u"AB", 4},  {"UTF-16 all", 3, false, u"ABC", 6},
        {"UTF-16 past the end", 4, false, u"", 0}, {"UTF-8 three bytes", 3, true, std::u16string(u"A\0B", 3), 3},
        {"UTF-8 past the end", 7, true, u"", 0},   {"length 0", 0, false, u"", 0},
        {"length 0 UTF-8", 0, true, u"", 0},
    };
    for (const Case& c : cases) {
        PacketData pd = loaded("41 00 42 00 43 00");
        EXPECT_EQ(pd.GetString(c.len, c.isUTF8), c.text) << c.what;
        EXPECT_EQ(pd.Index(), c.index) << c.what;
        // Length 0 sets IsGetError too, because it moves nothing, although it leaves HasReadError
        // alone. Four UTF-16 units would need eight bytes and only six are there, so that read
        // takes none of them.
        EXPECT_EQ(pd.IsGetError(), c.index == 0) << c.what << ": a read that moves nothing is an error";
    }
}

TEST(PacketData, StringsLongerThan16BitsAreCutToTheirLengthModulo65536) {
    // 65,539 units do not fit the two-byte length, which keeps 65,539 - 65,536 = 3. Just three
    // units are written as well: with the full text behind a length of 3, the next read would
    // start in the middle of it.
    const std::u16string text = std::u16string(65536, u'x') + u"abc";
    PacketData pd;
    pd.Push(text);
    EXPECT_EQ(written(pd), "03 00 78 00 78 00 78 00");
    EXPECT_EQ(pd.Get<std::u16string>(), u"xxx");

    PacketData utf8;
    // For UTF-8 the cut is made in encoded bytes: 65,537 leaves 1, the first x, and 65,536 below
    // leaves 0, so that text vanishes completely.
    utf8.Push(std::u16string(65535, u'x') + u"\u00E9", true);  // 65,537 bytes; the cut splits the letter
    EXPECT_EQ(written(utf8), "01 00 78");
    utf8.Clear();
    utf8.Push(std::u16string(65534, u'x') + u"\u00E9", true);  // 65,536 bytes
    EXPECT_EQ(written(utf8), "00 00");
}

TEST(PacketData, TheArrayGrowsToExactlyWhatIsWrittenAndKeepsOldBytes) {
    PacketData pd;
    pd.PushBytes(hex("01 02 03 04 05"));
    EXPECT_EQ(hexOf(pd.Data()), "01 02 03 04 05");
    pd.Clear();
    EXPECT_EQ(pd.Size(), 0);
    // Clear resets the size but neither shortens nor wipes the array, so two new bytes replace
    // only the first two of five. The int below then needs 2 + 4 = 6 bytes, and the array grows by
    // one.
    pd.Push<std::uint16_t>(0xBBAA);
    EXPECT_EQ(hexOf(pd.Data()), "AA BB 03 04 05") << "the array keeps its length and its last three bytes";
    pd.Push<std::int32_t>(-1);
    EXPECT_EQ(hexOf(pd.Data()), "AA BB FF FF FF FF");

    // Allocating changes the array alone: three zero bytes are added while Size stays at 6, so
    // they cannot be read as data.
    pd.AllocateSize(9);
    EXPECT_EQ(hexOf(pd.Data()), "AA BB FF FF FF FF 00 00 00");
    pd.AllocateSize(2);
    pd.AllocateSize(-5);
    EXPECT_EQ(pd.Data().size(), 9u) << "never shrinks";
    EXPECT_EQ(pd.Size(), 6);

    PacketData fresh;
    // A negative size creates nothing, whereas 0 creates an array without elements; a scrambled
    // save treats the two differently, as the file tests show.
    fresh.AllocateSize(-1);
    EXPECT_FALSE(fresh.HasData());
    fresh.AllocateSize(0);
    EXPECT_TRUE(fresh.HasData());
    EXPECT_TRUE(fresh.Data().empty());

    pd.Release();
    EXPECT_FALSE(pd.HasData());
    EXPECT_EQ(pd.Size(), 0);
    EXPECT_EQ(pd.Index(), 0);
}

TEST(PacketData, MoveDataToHead) {
    // After two bytes are read, 03 04 05 move to the front and Size falls to 3. The 04 05 at the
    // end are leftovers of the old place, outside the valid bytes.
    PacketData pd = loaded("01 02 03 04 05");
    pd.Get<std::uint16_t>();
    pd.MoveDataToHead();
    EXPECT_EQ(pd.Index(), 0);
    EXPECT_EQ(pd.Size(), 3);
    EXPECT_EQ(hexOf(pd.Data()), "03 04 05 04 05") << "the array keeps its length";
    EXPECT_EQ(pd.Get<std::uint8_t>(), 3);

    // Two more bytes bring the index to the size, so nothing is left to move and the buffer
    // becomes empty.
    pd.Get<std::uint16_t>();
    ASSERT_EQ(pd.Index(), pd.Size());
    pd.MoveDataToHead();
    EXPECT_EQ(pd.Index(), 0);
    EXPECT_EQ(pd.Size(), 0);

    PacketData none;
    none.MoveDataToHead();
    EXPECT_EQ(none.Size(), 0);
    EXPECT_FALSE(none.HasData());
}

TEST(PacketData, PushBytesAppendsOnlyValidSlices) {
    const std::vector<std::uint8_t> src = hex("10 11 12 13");
    struct Case {
        const char* what;
        int index;
        int size;
        const char* bytes;
    };
    // A slice that does not fit is refused whole, not shortened: index 3 with size 2 appends
    // nothing, not even the 13 that exists. In the last case 2 plus the largest int does not fit
    // an int, so the bounds check must not rely on that sum.
    const std::vector<Case> cases = {
        {"a slice", 1, 2, "11 12"},
        {"the whole array", 0, 4, "10 11 12 13"},
        {"the last byte", 3, 1, "13"},
        {"size 0", 1, 0, ""},
        {"negative size", 0, -1, ""},
        {"negative index", -1, 2, ""},
        {"runs past the end", 3, 2, ""},
        {"starts past the end", 4, 1, ""},
        {"index and size overflow int", 2, std::numeric_limits<int>::max(), ""},
    };
    for (const Case& c : cases) {
        PacketData pd;
        pd.PushBytes(src, c.index, c.size);
        EXPECT_EQ(written(pd), c.bytes) << c.what;
    }
    PacketData pd;
    pd.PushBytes(std::span<const std::uint8_t>());
    EXPECT_FALSE(pd.HasData()) << "an empty array appends nothing";
}

TEST(PacketData, GetBytes) {
    PacketData pd = loaded("01 02 03");
    EXPECT_TRUE(pd.GetBytes(0).empty());
    EXPECT_TRUE(pd.GetBytes(-1).empty());
    // Asking for more than is left returns nothing instead of the part that is there, and the
    // index stays, so smaller reads can still follow.
    EXPECT_TRUE(pd.GetBytes(4).empty());
    EXPECT_EQ(pd.Index(), 0);
    EXPECT_EQ(hexOf(pd.GetBytes(2)), "01 02");
    EXPECT_EQ(hexOf(pd.GetBytes(1)), "03");
    EXPECT_TRUE(pd.GetBytes(1).empty());
    EXPECT_EQ(pd.Index(), 3);
}

// A table is read from its asset's bytes where they stand: reads, texts and cut reads behave as on a copy, and
// nothing the buffer does afterwards changes those bytes or keeps reading them.
TEST(PacketData, ReadInPlaceReadsTheBytesWithoutTakingThem) {
    // A ushort 5, the text "AB" with its length 2, and the byte 9: 2 + 2 + 4 + 1 = 9 bytes.
    const std::vector<std::uint8_t> bytes = hex("05 00 02 00 41 00 42 00 09");
    struct Case {
        const char* what;
        std::function<void(PacketData&)> after;
        const char* array;  // the buffer's own array afterwards; "" for none
        std::int32_t size;
    };
    const Case cases[] = {
        {"a write copies the bytes first and appends after them", [](PacketData& pd) { pd.Push<std::uint8_t>(0xEE); },
         "05 00 02 00 41 00 42 00 09 EE", 10},
        {"moving the unread bytes to the head works on a copy",
         [](PacketData& pd) {
             // Seven bytes remain after the ushort and move to the front of the copy; the final 00
             // 09 are what positions 7 and 8 held before.
             pd.Get<std::uint16_t>();
             pd.MoveDataToHead();
         },
         "02 00 41 00 42 00 09 00 09", 7},
        {"clear ends the view", [](PacketData& pd) { pd.Clear(); }, "", 0},
        {"release ends the view", [](PacketData& pd) { pd.Release(); }, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PacketData pd;
        pd.ReadInPlace(bytes);
        // The buffer points straight at the caller's bytes, so they must stay alive and unmoved
        // for as long as the view is read.
        EXPECT_EQ(pd.Data().data(), bytes.data()) << "no copy";
        EXPECT_EQ(pd.Size(), 9);
        EXPECT_EQ(pd.Get<std::uint16_t>(), 5);
        EXPECT_EQ(pd.Get<engine::text::PooledText>(), u"AB");
        EXPECT_EQ(pd.Get<std::uint8_t>(), 9);
        EXPECT_FALSE(pd.HasReadError());
        EXPECT_EQ(pd.Get<std::uint32_t>(), 0u);
        EXPECT_TRUE(pd.HasReadError()) << "a read past the end is an error, as on a copy";

        // Viewing again starts over at the first byte, so every case begins with nothing read and
        // no error.
        pd.ReadInPlace(bytes);
        EXPECT_FALSE(pd.HasReadError()) << "a new view starts clean";
        c.after(pd);
        EXPECT_EQ(hexOf(bytes), "05 00 02 00 41 00 42 00 09") << "the viewed bytes are never written";
        EXPECT_NE(pd.Data().data(), bytes.data());
        // Clearing a view leaves no array behind, unlike clearing a buffer with its own array,
        // which keeps its old bytes.
        EXPECT_EQ(hexOf(pd.Data()), c.array);
        EXPECT_EQ(pd.Size(), c.size);
    }

    // The buffer starts with bytes of its own to show that an empty view replaces them and does
    // not leave AA BB readable.
    PacketData pd = loaded("AA BB");
    pd.ReadInPlace(std::span<const std::uint8_t>());
    EXPECT_EQ(pd.Size(), 0) << "no bytes read as an empty table";
    EXPECT_EQ(pd.Get<std::int32_t>(), 0);
    // A null asset also reads as an empty table, so a caller need not check for it first.
    pd.ReadInPlace(nullptr);
    EXPECT_EQ(pd.Size(), 0);
    // The debug text is a static shared with the download screen, so it is emptied before the
    // check and again after it.
    UI_Downloading::mDebugStr.clear();
    const engine::assets::TextAsset asset("binarydata/Item_C", hex("01 02"));
    pd.ReadInPlace(&asset);
    EXPECT_EQ(pd.Data().data(), asset.bytes().data());
    EXPECT_EQ(pd.Get<std::uint16_t>(), 0x0201);
    EXPECT_EQ(UI_Downloading::mDebugStr, GDefine::_Debug ? u"binarydata/Item_C" : u"")
        << "debug builds show the name on the download screen";
    UI_Downloading::mDebugStr.clear();
}

// Gives each test its own folder and a scripted source of masks, which makes the bytes of a
// scrambled file predictable.
class PacketDataFile : public ::testing::Test {
protected:
    void SetUp() override { PacketData::SetSaveMaskRandom(&masks); }
    // PacketData holds the source in a static pointer, while masks dies with the fixture; without
    // the reset a later scrambled save would use a destroyed object.
    void TearDown() override { PacketData::SetSaveMaskRandom(nullptr); }

    std::string fileBytes(const std::string& path) {
        auto bytes = engine::io::readAll(path);
        // A missing file gives a text that hex output cannot contain, so it is not mistaken for an
        // empty file.
        return bytes ? hexOf(*bytes) : "<none>";
    }

    engine::io::testing::TempDir dir;
    engine::testkit::ScriptedRandom masks;
};

TEST_F(PacketDataFile, ScrambledSaveAndReadBack) {
    const std::string path = dir.path("save/stage/StageSave.dat");
    // The mask must be queued before the save draws it. It becomes the first byte of the file, and
    // each data byte is changed by it: 01 turns into 11 and 02 into 12.
    masks.push(0x10);
    PacketData pd = loaded("01 02");
    pd.SaveToFile(path, true);
    EXPECT_EQ(fileBytes(path), "10 11 12");
    ASSERT_EQ(masks.calls().size(), 1u);
    EXPECT_EQ(masks.calls()[0], (engine::testkit::ScriptedRandom::Call{"next", {0, 256}, 0x10}))
        << "every mask from 0 to 255 can be drawn";
    // Saving goes through a temporary file next to the target, which must not be left over.
    EXPECT_FALSE(engine::io::exists(path + ".tmp"));

    PacketData in;
    in.ReadFromFile(path, true);
    // Size counts the mask byte too, so two data bytes give 3, and the index starts at 1 to keep
    // the mask from being read as data.
    EXPECT_EQ(in.Size(), 3);
    EXPECT_EQ(in.Index(), 1);
    EXPECT_EQ(in.Get<std::uint8_t>(), 1);
    EXPECT_EQ(in.Get<std::uint8_t>(), 2);
    EXPECT_EQ(in.Get<std::uint8_t>(), 0);
    EXPECT_TRUE(in.IsGetError());
}

TEST_F(PacketDataFile, PlainSaveReplacesTheOldFile) {
    const std::string path = dir.path("plain.dat");
    PacketData big = loaded("09 09 09 09");
    big.SaveToFile(path, false);
    PacketData pd = loaded("01 02 03");
    // The array still has three bytes after this, but only the 07 pushed next is valid; writing
    // the whole array would put 02 03 into the file as well.
    pd.Clear();
    pd.Push<std::uint8_t>(7);
    pd.SaveToFile(path, false);
    EXPECT_EQ(fileBytes(path), "07") << "only the valid bytes, and the old file is gone";
    EXPECT_TRUE(masks.calls().empty());

    // Starts with bytes and a moved index to show that reading a file replaces both.
    PacketData in = loaded("AA BB");
    in.Get<std::uint8_t>();
    in.ReadFromFile(path, false);
    EXPECT_EQ(in.Size(), 1);
    EXPECT_EQ(in.Index(), 0) << "a plain read starts at the file's first byte";
    EXPECT_EQ(in.Get<std::uint8_t>(), 7);
    EXPECT_EQ(hexOf(in.Data()), "07") << "the array is the file";
}

TEST_F(PacketDataFile, EmptyBuffersAndMissingFiles) {
    // No array: an empty file and no mask. An array with nothing valid: the mask alone.
    const std::string none = dir.path("none.dat");
    PacketData().SaveToFile(none, true);
    EXPECT_EQ(fileBytes(none), "");
    EXPECT_TRUE(masks.calls().empty());

    const std::string cleared = dir.path("cleared.dat");
    masks.push(0x5A);
    // The array exists but has no valid bytes, so a mask is drawn and written with nothing behind
    // it.
    PacketData pd = loaded("01");
    pd.Clear();
    pd.SaveToFile(cleared, true);
    EXPECT_EQ(fileBytes(cleared), "5A");

    PacketData missing = loaded("01 02");
    missing.Get<std::uint8_t>();
    // A missing file leaves the index at 0 even for a scrambled read; only the size tells that the
    // old bytes no longer count.
    missing.ReadFromFile(dir.path("missing.dat"), true);
    EXPECT_EQ(missing.Size(), 0);
    EXPECT_EQ(missing.Index(), 0) << "nothing left to read";
    EXPECT_TRUE(missing.HasData()) << "the old array stays";

    PacketData empty;
    // The file exists but lacks even a mask byte, so the index is set to 1 while the size is 0.
    // Each read below has to cope with -1 bytes remaining, and moving the data must not turn that
    // into a size.
    empty.ReadFromFile(none, true);
    EXPECT_EQ(empty.Size(), 0);
    EXPECT_EQ(empty.Index(), 1);
    EXPECT_EQ(empty.Get<std::uint8_t>(), 0);
    EXPECT_TRUE(empty.Get<std::u16string>().empty());
    EXPECT_TRUE(empty.GetBytes(1).empty());
    empty.MoveDataToHead();
    EXPECT_EQ(empty.Size(), 0) << "an index past the end does not make the size negative";
    EXPECT_EQ(empty.Index(), 0);
}

TEST_F(PacketDataFile, AFailedSaveKeepsTheOldFile) {
    const std::string path = dir.path("keep.dat");
    loaded("01").SaveToFile(path, false);
    ASSERT_EQ(fileBytes(path), "01");
    // A folder where the temporary file would go makes the write fail.
    ASSERT_TRUE(engine::io::createDirectories(path + ".tmp"));
    engine::testkit::CaptureLog log;
    // The sink is global and points at a local object, so it is taken off again right after the
    // save, before log goes out of scope.
    engine::setLogSink(&log);
    const bool saved = loaded("02 03").SaveToFile(path, false);
    engine::setLogSink(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "cannot save " + path)) << log.dump();
    // The target is replaced only once the temporary file is complete, so a save that fails
    // earlier leaves the old contents readable.
    EXPECT_EQ(fileBytes(path), "01");
    // The folder blocks only the temporary name of keep.dat; saving to another path still works
    // after the failure.
    EXPECT_TRUE(loaded("04").SaveToFile(dir.path("other.dat"), false));
}
