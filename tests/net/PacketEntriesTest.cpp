/*
 * Exercises how PacketData writes and reads single values, strings and records. Input comes either
 * from hex text through loaded or from the test's own Push calls, whose bytes written turns back
 * into hex for comparison. Reads move one shared index forward, so each Get in a test starts where
 * the one before it stopped and their order matters. A typed read that finds too little data
 * leaves a zero value and an error that IsGetError reports.
 */
#include "packet/PacketData.h"

#include "PacketTestUtil.h"
#include "SampleRecords.h"
#include "data/TCommItemData.h"

#include <gtest/gtest.h>

using packet_test::loaded;
using packet_test::written;
// The sample records share names with the store's records; inside their namespace they are the ones meant.
namespace sample {

namespace {

// Pointers other than a text are not values.
template <class T>
concept Pushable = requires(PacketData pd, T v) {
    pd.Push(v);
};
static_assert(Pushable<std::int32_t> && Pushable<std::u16string> && Pushable<TDate> && Pushable<TCommItemData>);
static_assert(!Pushable<const int*>);

}  // namespace

TEST(PacketEntries, IsGetErrorTellsWhetherTheLastTypedReadConsumedAnything) {
    // Three bytes cannot fill a four-byte integer, so the read gives 0 and leaves the index at 0
    // rather than taking the part that is there.
    PacketData three = loaded("01 02 03");
    EXPECT_EQ(three.Get<std::int32_t>(), 0);
    EXPECT_EQ(three.Index(), 0);
    EXPECT_TRUE(three.IsGetError());

    PacketData four = loaded("01 02 03 04");
    EXPECT_EQ(four.Get<std::int32_t>(), 0x04030201);
    EXPECT_FALSE(four.IsGetError());
    // The index already stands at 4 of 4, so this raw read finds nothing, yet the flag keeps the
    // result of the typed read before it.
    four.GetBytes(1);
    EXPECT_FALSE(four.IsGetError()) << "raw reads are not typed reads";
    four.Get<std::uint8_t>();
    EXPECT_TRUE(four.IsGetError());

    PacketData empty = loaded("00 00");
    EXPECT_EQ(empty.Get<std::u16string>(), u"");
    EXPECT_FALSE(empty.IsGetError()) << "an empty string consumes its two length bytes";
}

TEST(PacketEntries, StringFormsOnBothSides) {
    struct Case {
        bool isUTF8;
        const char* bytes;
    };
    // The prefix is 2 in both forms, though four bytes follow it as UTF-16 and two as UTF-8, so in
    // the wide form it counts units, not bytes.
    for (const Case& c : {Case{false, "02 00 41 00 42 00"}, Case{true, "02 00 41 42"}}) {
        PacketData pd;
        pd.Push(std::u16string(u"AB"), c.isUTF8);
        EXPECT_EQ(written(pd), c.bytes);
        EXPECT_EQ(pd.Get<std::u16string>(c.isUTF8), u"AB");
        EXPECT_EQ(pd.Index(), pd.Size());
    }
    PacketData view;
    view.Push(std::u16string_view(u"ABC").substr(1));
    EXPECT_EQ(written(view), "02 00 42 00 43 00");
}

TEST(PacketEntries, ANullStringAppendsNothing) {
    PacketData pd;
    pd.Push(static_cast<const char16_t*>(nullptr));
    pd.Push(static_cast<const char16_t*>(nullptr), true);
    EXPECT_EQ(pd.Size(), 0);
    EXPECT_FALSE(pd.HasData());
}

TEST(PacketEntries, Utf8FlagChangesNothingForNumbersAndCommonItems) {
    PacketData plain;
    PacketData flagged;
    for (PacketData* pd : {&plain, &flagged}) {
        const bool isUTF8 = pd == &flagged;
        pd->Push<std::int32_t>(-3, isUTF8);
        pd->Push(2.5f, isUTF8);
        // Kind 0 is written as its single byte and the 4, 1 and 2 are left out, while kind 6 also
        // writes its rarity and both parameters: 1001 goes out as E9 03 00 00.
        pd->Push(TCommItemData{0, 4, {1, 2}}, isUTF8);
        pd->Push(TCommItemData{6, 3, {1001, 5}}, isUTF8);
    }
    EXPECT_EQ(written(plain), "FD FF FF FF 00 00 20 40 00 06 03 E9 03 00 00 05 00 00 00");
    EXPECT_EQ(written(flagged), written(plain));
    EXPECT_EQ(flagged.Get<std::int32_t>(true), -3);
    EXPECT_EQ(flagged.Get<float>(true), 2.5f);
    EXPECT_EQ(flagged.Get(TCommItemData{}, true).itemKind, 0);
    EXPECT_EQ(flagged.Get(TCommItemData{}, true).itemPraAy, (std::array<std::int32_t, 2>{1001, 5}));
}

TEST(PacketEntries, RecordTemplatesAreCopiedOrFilledInPlace) {
    // A copy is filled and returned; the template keeps everything, arrays included.
    const TBeadItem tmpl{7, {9, 9, 9, 9}, {9, 9, 9, 9}};
    PacketData pd = loaded("01 00 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00");
    const TBeadItem copy = pd.Get(tmpl);
    EXPECT_EQ(copy.id, 1);
    EXPECT_EQ(copy.effGrp1[3], 8);
    EXPECT_EQ(tmpl.id, 7);
    EXPECT_EQ(tmpl.effGrp0[0], 9);

    // In place: the very object passed is filled and returned.
    pd.Clear();
    pd.Push(TDate{1, 2, 3, 4});
    TDate target{9, 9, 9, 9};
    TDate& same = pd.GetInPlace(target);
    EXPECT_EQ(&same, &target);
    EXPECT_EQ(target.Hour, 4);
    EXPECT_FALSE(pd.IsGetError());

    // Without a template a record starts from its defaults: the common item's two parameters.
    PacketData item = loaded("05 01 0A 00 00 00 0B 00 00 00");
    EXPECT_EQ(item.Get<TCommItemData>().itemPraAy, (std::array<std::int32_t, 2>{10, 11}));
}

TEST(PacketEntries, ARecordReadOnAnExhaustedBufferReportsTheError) {
    PacketData pd = loaded("05");
    pd.Get<std::uint8_t>();
    // No byte is left, so the number fields read as 0 and overwrite the template's 7 and 9s
    // instead of keeping them.
    const TBeadItem r = pd.Get(TBeadItem{7, {9, 9, 9, 9}, {9, 9, 9, 9}});
    EXPECT_EQ(r.id, 0);
    EXPECT_EQ(r.effGrp0, (std::array<std::uint16_t, 4>{}));
    EXPECT_TRUE(pd.IsGetError());

    const TCommItemData item = pd.Get(TCommItemData{6, 3, {1, 2}});
    EXPECT_EQ(item.itemKind, 0) << "the kind reads 0, so the rest is kept";
    EXPECT_EQ(item.itemRarity, 3);
    EXPECT_TRUE(pd.IsGetError());
}

}  // namespace sample
