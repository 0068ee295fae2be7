/*
 * Pins down the GUtil helpers: flag bits, index checks, membership, appending, number conversion
 * and objects created on demand. The tables of cases stream their inputs into the failure message,
 * so a broken row can be told from its neighbours. Flag and index helpers answer an out-of-range
 * position with false or unchanged data, while a conversion that can't be done throws, with the
 * exception type telling the kind of failure. The tests share no state but the static counter in
 * Holder.
 */
#include "app/GUtil.h"

#include "engine/core/Containers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Low (binary 011) shares only bit value 2 with AB (binary 110), which gives the tests a partial
// overlap.
enum class EFlags : std::int32_t { None = 0, A = 2, B = 4, AB = 6, Low = 3 };
// Attack lies above 127, so a conversion passing through a signed byte would turn it negative.
enum class GUtilAiType : std::uint8_t { Idle = 0, Attack = 200 };

TEST(GUtilTest, MaskTables) {
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(GUtil::FlagTrueValue[k], 1u << k);
        // The complement is computed in unsigned int, so for k = 0 it is 0xFFFFFFFE; the cast cuts
        // it to the byte 0xFE.
        EXPECT_EQ(GUtil::FlagFalseValue[k], static_cast<std::uint8_t>(~(1u << k)));
    }
}

TEST(GUtilTest, GetFlagOnIntegersAndArrays) {
    struct ByteCase {
        std::uint8_t flag;
        std::int32_t index;
        bool set;
    };
    // Flag positions count from 1, so in a byte 8 is the top bit. Positions 0, 9 and -1 are
    // outside and read as unset, even when every bit is set.
    const ByteCase bytes[] = {
        {0x80, 8, true},   {0x80, 0, false}, {0x80, 7, false}, {0xFF, 9, false},
        {0xFF, -1, false}, {0x01, 1, true},  {0x00, 1, false},
    };
    for (const ByteCase& c : bytes) EXPECT_EQ(GUtil::GetFlag(c.flag, c.index), c.set) << int(c.flag) << " " << c.index;

    struct WideCase {
        std::uint32_t flag;
        std::int32_t index;
        bool set;
    };
    const WideCase words[] = {{0x0100, 9, true}, {0x0100, 1, false}, {0x8000, 16, true}, {0xFFFF, 17, false}};
    for (const WideCase& c : words)
        EXPECT_EQ(GUtil::GetFlag(static_cast<std::uint16_t>(c.flag), c.index), c.set) << c.flag << " " << c.index;
    // Position 33 must be rejected before any shift, since shifting a 32-bit value by 32 is
    // undefined.
    const WideCase dwords[] = {
        {0x80000000u, 32, true}, {0x80000000u, 33, false}, {0x80000000u, 31, false}, {0x00010000u, 17, true}};
    for (const WideCase& c : dwords) EXPECT_EQ(GUtil::GetFlag(c.flag, c.index), c.set) << c.flag << " " << c.index;

    // Positions run on through the array: 9 is the lowest bit of the second byte, clear in 0x80,
    // and 17 is past the end.
    const std::vector<std::uint8_t> two = {0x01, 0x80};
    EXPECT_TRUE(GUtil::GetFlag(two, 1));
    EXPECT_TRUE(GUtil::GetFlag(two, 16));  // bit 7 of the second byte
    EXPECT_FALSE(GUtil::GetFlag(two, 9));
    EXPECT_FALSE(GUtil::GetFlag(two, 17));
    EXPECT_FALSE(GUtil::GetFlag(two, 0));
    EXPECT_FALSE(GUtil::GetFlag(std::vector<std::uint8_t>{}, 1));  // no array, no flag
}

TEST(GUtilTest, SetFlagChangesOnlyInRange) {
    EXPECT_EQ(GUtil::SetFlag(std::uint8_t{0xFF}, 8, false), 0x7F);
    EXPECT_EQ(GUtil::SetFlag(std::uint8_t{0x00}, 9, true), 0x00);
    EXPECT_EQ(GUtil::SetFlag(std::uint8_t{0x00}, 1, true), 0x01);
    EXPECT_EQ(GUtil::SetFlag(std::uint8_t{0x01}, 1, true), 0x01);
    EXPECT_EQ(GUtil::SetFlag(std::uint8_t{0xFF}, 0, false), 0xFF);

    std::vector<std::uint8_t> flags = {0x00, 0x00};
    // Position 10 is zero-based bit 9, which is byte 1, bit 1, hence 0x02. The returned span only
    // views the vector, so it must not outlive its storage.
    const std::span<std::uint8_t> back = GUtil::SetFlag(flags, 10, true);
    EXPECT_EQ(flags, (std::vector<std::uint8_t>{0x00, 0x02}));
    EXPECT_EQ(back.data(), flags.data());  // the same array
    GUtil::SetFlag(flags, 17, true);
    GUtil::SetFlag(flags, 0, true);
    EXPECT_EQ(flags, (std::vector<std::uint8_t>{0x00, 0x02}));
    GUtil::SetFlag(flags, 10, false);
    EXPECT_EQ(flags, (std::vector<std::uint8_t>{0x00, 0x00}));
}

TEST(GUtilTest, CheckIndexHandsBackOnlyValidElements) {
    const std::vector<int> list = {10, 20, 30};
    const std::array<int, 2> array = {5, 6};
    engine::GrowList<int> grow;
    grow.push(1);

    struct Case {
        std::int32_t index;
        bool valid;
    };
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, false}, Case{-1, false}}) {
        // The value -7 is not in the list, so a failed check that wrote to the output would show.
        int data = -7;
        EXPECT_EQ(GUtil::CheckIndex(list, c.index), c.valid) << c.index;
        EXPECT_EQ(GUtil::CheckIndex(list, c.index, data), c.valid) << c.index;
        EXPECT_EQ(data, c.valid ? list[static_cast<std::size_t>(c.index)] : -7) << c.index;
    }
    int data = -7;
    EXPECT_TRUE(GUtil::CheckIndex(array, 1, data));
    EXPECT_EQ(data, 6);
    EXPECT_FALSE(GUtil::CheckIndex(array, 2, data));
    EXPECT_TRUE(GUtil::CheckIndex(grow, 0));
    EXPECT_FALSE(GUtil::CheckIndex(grow, 1));
    EXPECT_FALSE(GUtil::CheckIndex(std::vector<int>{}, 0));
    // The cast gives the null pointer a container type; a null container has no valid index.
    EXPECT_FALSE(GUtil::CheckIndex(static_cast<const std::vector<int>*>(nullptr), 0));
    EXPECT_FALSE(GUtil::CheckIndex(static_cast<const std::vector<int>*>(nullptr), 0, data));
    EXPECT_TRUE(GUtil::CheckIndex(&list, 1, data));
    EXPECT_EQ(data, 20);
}

TEST(GUtilTest, MembershipAndFlagSets) {
    EXPECT_TRUE(GUtil::In(3, {1, 2, 3}));
    EXPECT_FALSE(GUtil::In(4, {1, 2, 3}));
    EXPECT_FALSE(GUtil::In(1, std::vector<int>{}));
    // A list can only be walked, not indexed, so membership may not rely on random access.
    EXPECT_TRUE(GUtil::In(std::u16string(u"b"), std::list<std::u16string>{u"a", u"b"}));

    struct Case {
        EFlags set;
        EFlags element;
        bool have;
    };
    // Every bit of the element must be present: 6 & 3 is 2, not 3, so Low fails. None asks for no
    // bits and is therefore held even by None.
    const Case cases[] = {
        {EFlags::AB, EFlags::A, true},      {EFlags::AB, EFlags::Low, false}, {EFlags::AB, EFlags::None, true},
        {EFlags::None, EFlags::None, true}, {EFlags::A, EFlags::AB, false},   {EFlags::AB, EFlags::AB, true},
    };
    for (const Case& c : cases) EXPECT_EQ(GUtil::Have(c.set, c.element), c.have) << int(c.set) << " " << int(c.element);
    EXPECT_TRUE(GUtil::Have(6, 2));
    EXPECT_FALSE(GUtil::Have(6, 3));
    // A negative value is refused, not read as a set with all bits on.
    EXPECT_THROW(GUtil::Have(-1, 1), std::overflow_error);
}

TEST(GUtilTest, AddAndAddRange) {
    const std::vector<int> empty;
    EXPECT_EQ(GUtil::Add(empty, 5), std::vector<int>{5});
    const std::vector<int> origin = {1, 2};
    EXPECT_EQ(GUtil::Add(origin, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(origin, (std::vector<int>{1, 2}));  // unchanged

    EXPECT_EQ(GUtil::AddRange(origin, std::list<int>{3, 4}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(origin, (std::vector<int>{1, 2}));
    std::vector<int> moved = {7, 8};
    // Taken before the move, because afterwards the source no longer owns this buffer.
    const int* storage = moved.data();
    const std::vector<int> same = GUtil::AddRange(std::move(moved), std::vector<int>{});
    EXPECT_EQ(same.data(), storage);  // an empty set gives the very array back
    EXPECT_EQ(same, (std::vector<int>{7, 8}));
}

TEST(GUtilTest, ConversionTable) {
    // Successes.
    EXPECT_EQ(GUtil::ToInt(2.5), 2);
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(GUtil::ToInt(3.5), 4);
    EXPECT_EQ(GUtil::ToInt(-2.5), -2);
    EXPECT_EQ(GUtil::ToInt(2.6f), 3);
    EXPECT_EQ(GUtil::ToInt(true), 1);
    EXPECT_EQ(GUtil::ToByte(false), 0);
    EXPECT_EQ(GUtil::ToByte(true), 1);
    EXPECT_EQ(GUtil::ToByte(u" 7 "), 7);
    EXPECT_EQ(GUtil::ToByte(std::string("\t255\n")), 255);
    EXPECT_EQ(GUtil::ToByte(std::u16string(u"+0")), 0);
    // The sign alone is no error; what counts is whether the value fits, and minus zero does.
    EXPECT_EQ(GUtil::ToByte("-0"), 0);
    EXPECT_EQ(GUtil::ToByte(GUtilAiType::Attack), 200);
    EXPECT_EQ(GUtil::ToByte(EFlags::AB), 6);
    EXPECT_EQ(GUtil::ToUshort(65535), 65535);
    // The lowest int is written as a subtraction because 2147483648 itself does not fit in an int.
    EXPECT_EQ(GUtil::ToInt(std::int64_t{-2147483648LL}), -2147483647 - 1);
    EXPECT_EQ(GUtil::ToInt("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(GUtil::ToInt(6), 6);  // a day of the week

    // Failures, by kind.
    EXPECT_THROW(GUtil::ToByte(256), std::overflow_error);
    EXPECT_THROW(GUtil::ToByte(-1), std::overflow_error);
    // Well-formed text with a value out of range is an overflow; malformed text is an invalid
    // argument.
    EXPECT_THROW(GUtil::ToByte(u"-1"), std::overflow_error);
    EXPECT_THROW(GUtil::ToByte("256"), std::overflow_error);
    EXPECT_THROW(GUtil::ToInt("99999999999999999999999"), std::overflow_error);
    EXPECT_THROW(GUtil::ToUshort(65536.0), std::overflow_error);
    // NaN compares false with both limits, so a check only for "too small" or "too large" would
    // let it through.
    EXPECT_THROW(GUtil::ToInt(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
    EXPECT_THROW(GUtil::ToInt(3e9), std::overflow_error);
    // The whole text must be a decimal number once outer whitespace is dropped.
    EXPECT_THROW(GUtil::ToByte(u"7a"), std::invalid_argument);
    EXPECT_THROW(GUtil::ToByte(u""), std::invalid_argument);
    EXPECT_THROW(GUtil::ToByte(u"+"), std::invalid_argument);
    EXPECT_THROW(GUtil::ToByte(u"1 2"), std::invalid_argument);
    EXPECT_THROW(GUtil::ToByte(u"0x1"), std::invalid_argument);
    EXPECT_THROW(GUtil::ToInt(static_cast<const char16_t*>(nullptr)), std::bad_cast);
    EXPECT_THROW(GUtil::ToInt(static_cast<const char*>(nullptr)), std::bad_cast);
}

// Counts constructions, so a test can tell a reused object from a new one.
struct Holder {
    static inline int created = 0;
    Holder() { ++created; }
};

TEST(GUtilTest, GetUnitCreatesOnce) {
    // The counter outlives a test run, so repeating the test in one process needs this reset.
    Holder::created = 0;
    std::unique_ptr<Holder> slot;
    Holder& first = GUtil::GetUnit(slot);
    Holder& second = GUtil::GetUnit(slot);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first, slot.get());
    EXPECT_EQ(Holder::created, 1);

    std::shared_ptr<Holder> shared;
    // Either call may be evaluated first: one fills the slot and the other finds it filled, so the
    // count rises by just one, to 2.
    EXPECT_EQ(&GUtil::GetUnit(shared), &GUtil::GetUnit(shared));
    EXPECT_EQ(Holder::created, 2);
}

}  // namespace
