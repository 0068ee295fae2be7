/*
 * Pins the bytes that records take in a PacketData and what is read back from them, including the
 * cases where reading and writing differ. The compile-time checks come first: which field lists
 * are accepted, and which records Push takes because they read back as written. The tests then
 * write a record and compare the bytes as hex, or load bytes and read a record from them. Records
 * that do not read back as written go through RecordCodec::PushTypeData instead of Push. Reading
 * may start from a template record, which supplies array lengths and values that are not on the
 * wire. Each read moves the buffer's Index on, so comparing Index with Size shows whether
 * everything was consumed.
 */
#include "packet/RecordCodec.h"

#include "PacketTestUtil.h"
#include "SampleRecords.h"
#include "data/TCommItemData.h"
#include "packet/PacketData.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using packet_test::hex;
using packet_test::hexOf;
using packet_test::loaded;
using packet_test::written;
// The sample records share names with the store's records; inside their namespace they are the ones meant.
namespace sample {

namespace {

// Two bytes and nothing else, to see that a fresh buffer holds exactly what was written.
struct TTwoBytes {
    std::array<std::uint8_t, 2> b{};
};
RECORD_FIELDS(TTwoBytes, b);

struct TText {
    std::int32_t id = 0;
    std::u16string text;
};
RECORD_FIELDS(TText, id, text);

// The same record with its text pooled, as the data tables hold theirs.
struct TPooledText {
    std::int32_t id = 0;
    engine::text::PooledText text;
};
RECORD_FIELDS(TPooledText, id, text);

// The item stands between two other fields, so reading too many or too few bytes for it would
// spoil the name.
struct TItemSource {
    std::int32_t id = 0;
    TCommItemData source;
    std::u16string name;
};
RECORD_FIELDS(TItemSource, id, source, name);

// What the compile-time checks of RECORD_FIELDS see, built by hand so that the failing cases can be tested.
struct Shape {
    // With the usual alignment a is at offset 0, b at 1 and c at 4, with two bytes of padding
    // before c. If b is left out, the gap before c still looks like ordinary padding, so offsets
    // alone would not reveal it.
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::int32_t c = 0;
};
// Joins the member and its offset as the field lists need them; defined only for the four lists
// below.
#define SHAPE_FIELD(name) RecordField<&Shape::name, offsetof(Shape, name)>
using ShapeABC = RecordFieldList<Shape, SHAPE_FIELD(a), SHAPE_FIELD(b), SHAPE_FIELD(c)>;
using ShapeBAC = RecordFieldList<Shape, SHAPE_FIELD(b), SHAPE_FIELD(a), SHAPE_FIELD(c)>;
using ShapeAC = RecordFieldList<Shape, SHAPE_FIELD(a), SHAPE_FIELD(c)>;
using ShapeAAC = RecordFieldList<Shape, SHAPE_FIELD(a), SHAPE_FIELD(a), SHAPE_FIELD(c)>;
#undef SHAPE_FIELD
static_assert(recordfields_detail::listsEveryField(ShapeABC{}));
// Offsets must strictly rise. ABC gives 0, 1, 4 and passes; BAC gives 1, 0, 4 and AAC gives 0, 0,
// 4, and both fail.
static_assert(recordfields_detail::inDeclarationOrder(ShapeABC{}));
static_assert(!recordfields_detail::inDeclarationOrder(ShapeBAC{}), "two bytes swapped are caught");
static_assert(!recordfields_detail::listsEveryField(ShapeAC{}), "a byte hidden in padding is caught");
static_assert(!recordfields_detail::inDeclarationOrder(ShapeAAC{}), "a field named twice is caught");

// One member for each kind of type that a record must not contain.
struct Unsupported {
    std::int8_t signedByte = 0;
    std::vector<float> floats;
    std::array<std::u16string, 2> texts;
    char letter = 0;
};
// Tests a single member at a time, so one refused type can't hide behind another. The offset 0 is
// only a filler, since the check looks at types.
template <auto Member>
constexpr bool supported() {
    return recordfields_detail::fieldTypesSupported(RecordFieldList<Unsupported, RecordField<Member, 0>>{});
}
static_assert(!supported<&Unsupported::signedByte>() && !supported<&Unsupported::floats>() &&
              !supported<&Unsupported::texts>() && !supported<&Unsupported::letter>());

// Shape has field lists built by hand but no RECORD_FIELDS, and that is not enough to count as a
// record.
static_assert(PacketRecord<TDate> && PacketRecord<TCommItemData> && !PacketRecord<Shape> && !PacketRecord<int>);

// Push accepts only records that read back as written.
static_assert(RecordCodec::roundTrips<TDate>() && RecordCodec::roundTrips<TAllKinds>() &&
              RecordCodec::roundTrips<TBeadItem>() && RecordCodec::roundTrips<TMatItem>());
static_assert(!RecordCodec::roundTrips<TCounted>(), "a counted number array is read as empty");
static_assert(!RecordCodec::roundTrips<TMissionData>(), "a common item inside a record is read without parameters");
static_assert(!RecordCodec::roundTrips<TForgingData>(), "a counted record array depends on the template");
static_assert(!RecordCodec::roundTrips<Level1>(), "the fifth level is neither written nor read");
static_assert(RecordCodec::roundTrips<Level2>(), "four levels are");

}  // namespace

TEST(RecordCodec, FieldsAreWrittenInOrderWithNothingBetween) {
    PacketData pd;
    pd.Push(TDate{24, 5, 3, 10});
    EXPECT_EQ(written(pd), "18 05 03 0A");
    const TDate d = pd.Get<TDate>();
    EXPECT_EQ(std::vector<int>({d.Year, d.Month, d.Day, d.Hour}), std::vector<int>({24, 5, 3, 10}));
    EXPECT_FALSE(pd.IsGetError());

    // Holds negative numbers and bytes that all differ, so a wrong sign, width or byte order
    // changes the text below.
    TAllKinds all{0x01, true,  -2,          0x0304,        -5,      6,       -7,          8, 1.5f,
                  -0.5, u"Hi", {9, 10, 11}, {true, false}, {-1, 2}, {3, -4}, {0xAABBCCDD}};
    PacketData kinds;
    kinds.Push(all);
    // Numbers go lowest byte first, so 0x0304 is 04 03. The text is its count of UTF-16 units, 02
    // 00, followed by 48 00 69 00.
    EXPECT_EQ(written(kinds),
              "01 01 FE FF 04 03 FB FF FF FF 06 00 00 00 F9 FF FF FF FF FF FF FF 08 00 00 00 00 00 00 00 "
              "00 00 C0 3F 00 00 00 00 00 00 E0 BF 02 00 48 00 69 00 09 0A 0B 01 00 FF FF 02 00 "
              "03 00 00 00 FC FF FF FF DD CC BB AA");
    EXPECT_EQ(kinds.Get<TAllKinds>(), all);
    EXPECT_EQ(kinds.Index(), kinds.Size());
}

TEST(RecordCodec, FixedArraysReadTheirCountAndWriteEveryElement) {
    // The last byte, FF, belongs to nothing. It must stay unread, because the array lengths come
    // from the type and not from the data.
    PacketData pd = loaded("01 00  01 00 02 00 03 00 04 00  05 00 06 00 07 00 08 00  FF");
    const TBeadItem bead = pd.Get<TBeadItem>();
    EXPECT_EQ(pd.Index(), 18) << "2 + 8 + 8 bytes";
    EXPECT_EQ(bead.effGrp0, (std::array<std::uint16_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(bead.effGrp1, (std::array<std::uint16_t, 4>{5, 6, 7, 8}));

    PacketData out;
    out.Push(bead);
    EXPECT_EQ(written(out), "01 00 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00");

    PacketData bytes;
    bytes.Push(TTwoBytes{{0xC1, 0xC2}});
    EXPECT_EQ(hexOf(bytes.Data()), "C1 C2") << "a fresh buffer grows by the two bytes";
}

TEST(RecordCodec, CountedNumberArraysAreWrittenWholeButReadAsEmpty) {
    PacketData pd;
    // Push does not accept this record, as it fails the round trip check, so it is written
    // directly.
    RecordCodec::PushTypeData(pd, TCounted{0xA1, {1, 2, 3}, 0xA2});
    EXPECT_EQ(written(pd), "A1 01 00 00 00 02 00 00 00 03 00 00 00 A2") << "twelve bytes for the three ints";

    // The template's two sevens are there to show that the array is replaced by an empty one and
    // not kept.
    const TCounted back = pd.Get(TCounted{0, {7, 7}, 0});
    EXPECT_EQ(back.before, 0xA1);
    EXPECT_TRUE(back.values.empty()) << "nothing is read for it, and it replaces the template's array";
    EXPECT_EQ(back.after, 0x01) << "so the next field reads the first int's byte";
    EXPECT_EQ(pd.Index(), 2);
}

TEST(RecordCodec, CommonItemsHaveTheirOwnFormByThemselves) {
    struct Case {
        const char* what;
        TCommItemData item;
        const char* bytes;
    };
    const std::vector<Case> cases = {
        {"kind 0 is one byte", {0, 3, {1, 2}}, "00"},
        {"kind, rarity and both parameters", {6, 3, {1001, 5}}, "06 03 E9 03 00 00 05 00 00 00"},
        {"parameters are signed", {2, 1, {-1, 7}}, "02 01 FF FF FF FF 07 00 00 00"},
        {"zero parameters are still written", {2, 1, {0, 0}}, "02 01 00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        PacketData pd;
        pd.Push(c.item, true);
        EXPECT_EQ(written(pd), c.bytes) << c.what << " (isUTF8 changes nothing)";
        // The template is filled with nines, so a value that was not read would stand out.
        const TCommItemData back = pd.Get(TCommItemData{9, 9, {9, 9}});
        EXPECT_EQ(back.itemKind, c.item.itemKind) << c.what;
        // Kind 0 carries nothing more, so rarity and parameters come from the template. For the
        // first case the rarity read is 9, not the 3 that was pushed.
        if (c.item.itemKind != 0) {
            EXPECT_EQ(back.itemRarity, c.item.itemRarity) << c.what;
            EXPECT_EQ(back.itemPraAy, c.item.itemPraAy) << c.what;
        }
        EXPECT_EQ(pd.Index(), pd.Size()) << c.what;
    }

    // Kind 0 keeps the rest of the template.
    PacketData zero = loaded("00 05");
    // Only the kind is read. The 05 after it stays in the buffer and is not taken for the rarity.
    const TCommItemData kept = zero.Get(TCommItemData{6, 3, {1001, 5}});
    EXPECT_EQ(kept.itemKind, 0);
    EXPECT_EQ(kept.itemRarity, 3);
    EXPECT_EQ(kept.itemPraAy, (std::array<std::int32_t, 2>{1001, 5}));
    EXPECT_EQ(zero.Index(), 1);

    // Cut short: parameters that do not fit read as 0.
    PacketData cut = loaded("06 03 E9 03 00 00 05 00");
    // Kind, rarity and the first parameter take 1 + 1 + 4 = 6 bytes. The two bytes left can't make
    // an int, so the second parameter is 0 and the index stays at 6.
    const TCommItemData partial = cut.Get<TCommItemData>();
    EXPECT_EQ(partial.itemPraAy, (std::array<std::int32_t, 2>{1001, 0}));
    EXPECT_EQ(cut.Index(), 6);
}

TEST(RecordCodec, CommonItemsInsideARecordFollowTheGenericRules) {
    const TMissionData mission{0x0102, {TCommItemData{6, 3, {1001, 5}}, TCommItemData{0, 0, {0, 0}}}, u"M"};
    PacketData pd;
    RecordCodec::PushTypeData(pd, mission);
    // 2 bytes for the id, 10 for each item and 4 for the name make 26. Even the item of kind 0
    // takes its ten bytes here, where by itself it would take one.
    EXPECT_EQ(written(pd), "02 01 06 03 E9 03 00 00 05 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 4D 00")
        << "ten bytes per item, whatever its kind";

    // A table holds the form that is read: kind and rarity only.
    PacketData table = loaded("02 01  06 03  04 01  01 00 4D 00");
    // The nines show that the parameters are really set to 0; for an item of kind 0 read by itself
    // they would have been kept.
    TMissionData read{9, {TCommItemData{9, 9, {9, 9}}, TCommItemData{9, 9, {9, 9}}}, u"x"};
    table.GetInPlace(read);
    EXPECT_EQ(table.Index(), table.Size());
    EXPECT_EQ(read.id, 0x0102);
    EXPECT_EQ(read.PrizeAy[0], (TCommItemData{6, 3, {0, 0}})) << "the parameters are not on the wire: read as 0";
    EXPECT_EQ(read.PrizeAy[1], (TCommItemData{4, 1, {0, 0}}));
    EXPECT_EQ(read.name, u"M");

    // The same as a plain record field, one level down.
    PacketData nested = loaded("07 00 00 00  06 03  01 00 4E 00");
    TItemSource holder{0, TCommItemData{9, 9, {9, 9}}, u""};
    // The id takes 4 bytes, kind and rarity 2, and the name 4, so all ten bytes are used up.
    nested.GetInPlace(holder);
    EXPECT_EQ(nested.Index(), nested.Size());
    EXPECT_EQ(holder.source, (TCommItemData{6, 3, {0, 0}}));
    EXPECT_EQ(holder.name, u"N");
}

template <class Record>
void checkStringForms() {
    PacketData pd;
    // The flag asks for UTF-8 but has no effect on writing a record. It matters only for reading,
    // as the next checks show.
    pd.Push(Record{1, u"\u00E9"}, true);
    EXPECT_EQ(written(pd), "01 00 00 00 01 00 E9 00") << "records always write the UTF-16 form";

    // In the UTF-8 form the count is in bytes: C3 A9 is one character but counts as 2. The UTF-16
    // form of the same text counts 1.
    PacketData table = loaded("01 00 00 00 02 00 C3 A9");
    EXPECT_EQ(table.Get<Record>(true).text, u"\u00E9");
    table.Clear();
    table.PushBytes(hex("01 00 00 00 01 00 E9 00"));
    EXPECT_EQ(table.Get<Record>(false).text, u"\u00E9");
}

TEST(RecordCodec, StringsAreWrittenAsUtf16AndReadInTheFormAsked) {
    checkStringForms<TText>();
    checkStringForms<TPooledText>();
}

TEST(RecordCodec, AStringCutTo16BitsLogsTheSizeError) {
    engine::test::LogCapture log;
    PacketData pd;
    // 65536 is one more than 16 bits can hold and is cut to 0, so the record claims an empty text
    // and none is written.
    pd.Push(TText{2, std::u16string(65536, u'x')});
    EXPECT_EQ(written(pd), "02 00 00 00 00 00") << "the count 0 and no text";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].sender, "PacketData");
    EXPECT_EQ(log.lines()[0].text, "TText PacketData PushTypeData size error");

    log.clear();
    // 65535 is the largest 16-bit count. The buffer still holds the first record, which does not
    // matter, as only the log is checked.
    pd.Push(TText{3, std::u16string(65535, u'x')});
    EXPECT_TRUE(log.lines().empty()) << "the longest string that fits";
}

TEST(RecordCodec, NestingStopsAtTheFourthLevel) {
    // The values run from 1 to 7 in field order, so a missing number in the bytes names the field
    // that was skipped.
    Level1 deep;
    deep.v = 1;
    deep.next.v = 2;
    deep.next.next.v = 3;
    deep.next.next.next.a = 4;
    deep.next.next.next.deeper.v = 5;
    deep.next.next.next.b = 6;
    deep.tail = 7;
    PacketData pd;
    RecordCodec::PushTypeData(pd, deep);
    EXPECT_EQ(written(pd), "01 02 03 04 06 07") << "nothing for the fifth level; the fourth writes on";

    Level1 back;
    // These two values mark fields that the reader must leave untouched.
    back.next.next.next.deeper.v = 55;
    back.next.next.next.b = 66;
    pd.GetInPlace(back);
    const Level4& four = back.next.next.next;
    EXPECT_EQ(std::vector<int>({back.v, back.next.v, back.next.next.v, four.a}), std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(four.deeper.v, 55);
    EXPECT_EQ(four.b, 66) << "the fourth level stops at the field that holds the fifth";
    // Reading leaves the fourth level at the field it can't enter, so the byte 06 written for b
    // lands in tail, and the 07 stays unread at index 5.
    EXPECT_EQ(back.tail, 6);
    EXPECT_EQ(pd.Index(), 5);
}

TEST(RecordCodec, ArraysOfRecordsTakeTheirLengthFromTheTemplate) {
    const TForgingData forging{1, {TMatItem{10, 1}, TMatItem{11, 2}}, {TMatItem{20, 3}}, 99};
    PacketData pd;
    RecordCodec::PushTypeData(pd, forging);
    // The three-byte entry of extra follows the two of mats directly, with no count before it, so
    // the bytes alone don't tell how many there are.
    EXPECT_EQ(written(pd), "01 00 0A 00 01 0B 00 02 14 00 03 63 00 00 00");

    TForgingData withOne;
    // The reader has to know the length beforehand: one element here makes it read 14 00 03 as an
    // entry and 63 00 00 00 as the price.
    withOne.extra.resize(1);
    const TForgingData read = pd.Get(withOne);
    EXPECT_EQ(read.mats[1].itemID, 11);
    EXPECT_EQ(read.mats[1].count, 2);
    ASSERT_EQ(read.extra.size(), 1u);
    EXPECT_EQ(read.extra[0].itemID, 20);
    EXPECT_EQ(read.price, 99);
    EXPECT_EQ(withOne.extra[0].itemID, 0) << "the template is not changed";

    // The first read used the buffer up, so the same bytes are loaded again.
    pd.Clear();
    pd.PushBytes(hex("01 00 0A 00 01 0B 00 02 14 00 03 63 00 00 00"));
    // With no element to read, the price starts at the entry's bytes 14 00 03 63, which is
    // 0x63030014.
    EXPECT_EQ(pd.Get<TForgingData>().price, 0x63030014) << "an empty template reads no element";
}

TEST(RecordCodec, ReadsPastTheEndInsideARecordGiveZeros) {
    // No field of the template is zero or empty, so every zero in the result comes from the
    // reading.
    TAllKinds seed{1, true, 1, 1, 1, 1, 1, 1, 1, 1, u"x", {1, 1, 1}, {true, true}, {1, 1}, {1, 1}, {1}};
    PacketData pd = loaded("07 01 02");
    const TAllKinds r = pd.Get(seed);
    EXPECT_EQ(r.b, 7);
    EXPECT_TRUE(r.flag);
    EXPECT_EQ(r.s, 0) << "one byte left is not a short";
    // The short before it did not fit and consumed nothing, so the byte 02 is still there for the
    // array; the rest of it is filled with 0.
    EXPECT_EQ(r.bytes, (std::array<std::uint8_t, 3>{2, 0, 0})) << "a byte array takes what remains";
    EXPECT_TRUE(r.text.empty());
    EXPECT_EQ(r.ints, (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ(r.flags, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(pd.Index(), 3);
    EXPECT_FALSE(pd.IsGetError()) << "the record consumed something";

    EXPECT_EQ(pd.Get(seed), TAllKinds{}) << "on an exhausted buffer every field reads zero";
    // The error is set only when a read consumed nothing at all, unlike the partial read above.
    EXPECT_TRUE(pd.IsGetError());
}

TEST(RecordCodec, BoolArraysTakeAnyNonZeroByteAsTrue) {
    PacketData single = loaded("01 02");
    // The first byte goes to the field before, so the flag reads 02, which a single bool does not
    // accept as true.
    EXPECT_FALSE(single.Get<TAllKinds>().flag) << "a single bool is true only for 1";

    // Every field before the bool array reads zero, the text as empty.
    PacketData pd;
    // 42 bytes of single numbers and the flag, 2 for the count of the empty text and 3 for the
    // byte array make 47, so the bool array starts right after them.
    pd.PushBytes(std::vector<std::uint8_t>(47, 0));
    pd.PushBytes(hex("02 00"));
    EXPECT_EQ(pd.Get<TAllKinds>().flags, (std::array<bool, 2>{true, false}));
    // The two bools end at 47 + 2 = 49. The fields after them find no data and consume nothing.
    EXPECT_EQ(pd.Index(), 49);
}

}  // namespace sample
