/*
 * Checks EnumUtil's lookups between numbers, enum members, names and list positions, using enums
 * registered through ENUM_MEMBERS with optional order and name attributes. The enums differ in one
 * trait each: a gap in the values, orders that agree with or reverse the values, a negative and a
 * shared value, or an order on only some members. Plain conversions place members by value,
 * attribute conversions by order, and the automatic ones choose between the two. Types that are
 * not enums go through the same calls and give neutral results.
 */
#include "app/EnumUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Shaped like the billing server's result codes: 6 is not a value.
enum class EResultCode : std::int32_t {
    Success = 0,
    E1 = 1,
    E2 = 2,
    E3 = 3,
    E4 = 4,
    E5 = 5,
    E7 = 7,
    E8 = 8,
    E9 = 9,
    E10 = 10,
    E11 = 11,
    Unknown = 255,
};
// Unknown is listed first although its value is the highest, so a result that followed the listing
// instead of the values would show up in the tests.
ENUM_MEMBERS(EResultCode, ENUM_MEMBER(EResultCode, Unknown), ENUM_MEMBER(EResultCode, Success),
             ENUM_MEMBER(EResultCode, E1), ENUM_MEMBER(EResultCode, E2), ENUM_MEMBER(EResultCode, E3),
             ENUM_MEMBER(EResultCode, E4), ENUM_MEMBER(EResultCode, E5), ENUM_MEMBER(EResultCode, E7),
             ENUM_MEMBER(EResultCode, E8), ENUM_MEMBER(EResultCode, E9), ENUM_MEMBER(EResultCode, E10),
             ENUM_MEMBER(EResultCode, E11));

// Shaped like the purchase channels, which carry orders.
enum class EChannel : std::int32_t { None = 0, Platform = 1, MyCard = 2 };
ENUM_MEMBERS(EChannel, ENUM_MEMBER(EChannel, None).WithOrder(0), ENUM_MEMBER(EChannel, Platform).WithOrder(1),
             ENUM_MEMBER(EChannel, MyCard).WithOrder(2));

enum class EReversed : std::int32_t { First = 0, Second = 1, Third = 2 };
// Each order is 2 minus the value, so a position by order and one by value differ for First and
// Third and meet only at Second.
ENUM_MEMBERS(EReversed, ENUM_MEMBER(EReversed, First).WithOrder(2), ENUM_MEMBER(EReversed, Second).WithOrder(1),
             ENUM_MEMBER(EReversed, Third).WithOrder(0));

// Negative values come after every other one; two names may share a value.
enum class ESigned : std::int32_t { Minus = -1, Zero = 0, Five = 5, AlsoFive = 5 };
// Five is listed before AlsoFive, and that decides which of the two answers for the shared value
// 5. The display names differ from the C++ names, so the two kinds cannot be mixed up unnoticed.
ENUM_MEMBERS(ESigned, ENUM_MEMBER(ESigned, Minus).WithName(u"minus"), ENUM_MEMBER(ESigned, Five).WithName(u"five"),
             ENUM_MEMBER(ESigned, Zero).WithName(u"zero"), ENUM_MEMBER(ESigned, AlsoFive).WithName(u"five again"));

// Only some members carry an order.
enum class EPartial : std::int32_t { A = 1, B = 2 };
ENUM_MEMBERS(EPartial, ENUM_MEMBER(EPartial, A), ENUM_MEMBER(EPartial, B).WithOrder(0));

namespace {

struct NotAnEnum {
    int x = 0;
    // EXPECT_EQ compares the returned struct with a default one and needs this operator.
    friend bool operator==(const NotAnEnum&, const NotAnEnum&) = default;
};

TEST(EnumUtilTest, DefinedValuesTable) {
    struct Case {
        std::int32_t value;
        bool defined;
        // For an undefined value this is the expected fallback, Success, the member with value 0;
        // it is not Unknown, the first one listed.
        EResultCode asEnum;
    };
    const Case cases[] = {
        {0, true, EResultCode::Success},   {5, true, EResultCode::E5},        {6, false, EResultCode::Success},
        {7, true, EResultCode::E7},        {11, true, EResultCode::E11},      {12, false, EResultCode::Success},
        {255, true, EResultCode::Unknown}, {-1, false, EResultCode::Success}, {256, false, EResultCode::Success},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnumUtil::IntCheckHaveEnum<EResultCode>(c.value), c.defined) << c.value;
        EXPECT_EQ(EnumUtil::IntToEnum<EResultCode>(c.value), c.asEnum) << c.value;
    }
    // The billing result arrives as a byte; narrow arguments widen by their own sign.
    EXPECT_FALSE(EnumUtil::CheckHaveEnum<EResultCode>(std::uint8_t{6}));
    // The unsigned byte 255 widens to 255 and finds Unknown, while the signed byte -1 below stays
    // -1 and finds nothing in this enum.
    EXPECT_TRUE(EnumUtil::CheckHaveEnum<EResultCode>(std::uint8_t{255}));
    EXPECT_TRUE(EnumUtil::CheckHaveEnum<EResultCode>(std::uint16_t{255}));
    EXPECT_EQ(EnumUtil::ToEnum<EResultCode>(std::uint8_t{6}), EResultCode::Success);
    EXPECT_EQ(EnumUtil::ToEnum<EResultCode>(std::uint8_t{255}), EResultCode::Unknown);
    EXPECT_EQ(EnumUtil::ToEnum<EResultCode>(std::int8_t{-1}), EResultCode::Success);  // -1, not 255
    EXPECT_EQ(EnumUtil::ToEnum<ESigned>(std::int8_t{-1}), ESigned::Minus);
    EXPECT_EQ(EnumUtil::ToEnum<ESigned>(std::int16_t{5}), ESigned::Five);  // the first member with the value

    EXPECT_FALSE(EnumUtil::IntCheckHaveEnum<int>(0));
    EXPECT_FALSE(EnumUtil::IntCheckHaveEnum<NotAnEnum>(0));
    // With a type that is not an enum the number is not passed through: 3 comes back as the type's
    // default value, 0.
    EXPECT_EQ(EnumUtil::IntToEnum<int>(3), 0);
    EXPECT_EQ(EnumUtil::IntToEnum<NotAnEnum>(3), NotAnEnum{});
}

TEST(EnumUtilTest, NamesTable) {
    EXPECT_EQ(EnumUtil::GetName(EResultCode::E7), "E7");
    EXPECT_EQ(EnumUtil::GetName(EResultCode::Unknown), "Unknown");
    // An undefined value of a real enum has no name at all, which differs from the empty string a
    // non-enum gets.
    EXPECT_EQ(EnumUtil::GetName(static_cast<EResultCode>(6)), std::nullopt);
    EXPECT_EQ(EnumUtil::GetName(ESigned::AlsoFive), "Five");  // shared value: the first member's name
    EXPECT_EQ(EnumUtil::GetName(7), "");                      // not an enumeration

    // Display names in value order (unsigned: the negative value last).
    EXPECT_EQ(EnumUtil::GetEnumNameAttribute<ESigned>(),
              (std::vector<std::u16string>{u"zero", u"five", u"five again", u"minus"}));
    // The same list, but optional: a type that is not an enum gives nullopt instead of a list.
    EXPECT_EQ(EnumUtil::GetAttributeName<ESigned>(), EnumUtil::GetEnumNameAttribute<ESigned>());
    EXPECT_EQ(EnumUtil::GetAttributeName<int>(), std::nullopt);
    // EChannel's members carry orders but no display names, and a missing name throws instead of
    // being left out of the list.
    EXPECT_THROW(EnumUtil::GetEnumNameAttribute<EChannel>(), std::out_of_range);
}

TEST(EnumUtilTest, PositionsAndValuesTable) {
    EXPECT_EQ(EnumUtil::SortEnum<EChannel>(),
              (std::vector<EChannel>{EChannel::None, EChannel::Platform, EChannel::MyCard}));
    EXPECT_EQ(EnumUtil::AutoSelectConverToIdx(EChannel::MyCard), 2);
    struct ValueCase {
        std::int32_t index;
        std::int32_t value;
    };
    // Positions 0 to 2 exist; 3 and -1 lie outside and read as 0, which a caller cannot tell from
    // the value of None.
    for (const ValueCase& c : {ValueCase{0, 0}, ValueCase{1, 1}, ValueCase{2, 2}, ValueCase{3, 0}, ValueCase{-1, 0}})
        EXPECT_EQ(EnumUtil::AutoSelectConverToValue<EChannel>(c.index), c.value) << c.index;

    // Orders that reverse the values: the attribute forms follow the orders, the plain ones the values.
    EXPECT_EQ(EnumUtil::SortEnum<EReversed>(),
              (std::vector<EReversed>{EReversed::Third, EReversed::Second, EReversed::First}));
    struct Row {
        EReversed member;
        std::int32_t plainIdx;
        std::int32_t attributeIdx;
    };
    // First has value 0 and order 2, so it stands at 0 by value and at 2 by order; the automatic
    // form must match the second number.
    const Row rows[] = {{EReversed::First, 0, 2}, {EReversed::Second, 1, 1}, {EReversed::Third, 2, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(EnumUtil::ConvertToIdx(r.member), r.plainIdx);
        EXPECT_EQ(EnumUtil::ConvertToIdxUseAttribute(r.member), r.attributeIdx);
        EXPECT_EQ(EnumUtil::AutoSelectConverToIdx(r.member), r.attributeIdx);
    }
    // Order 0 belongs to Third, whose value is 2; by value, position 0 is First with value 0.
    EXPECT_EQ(EnumUtil::ConvertToValueUseAttribute<EReversed>(0), 2);
    EXPECT_EQ(EnumUtil::ConvertToValue<EReversed>(0), 0);
    EXPECT_EQ(EnumUtil::ConvertToValue<EReversed>(2), 2);

    // Without any order the automatic forms are the plain ones.
    EXPECT_FALSE(EnumUtil::HasOrderAttribute<EResultCode>());
    // Eleven values, 0 to 5 and 7 to 11, come before 255, so Unknown stands at position 11.
    EXPECT_EQ(EnumUtil::AutoSelectConverToIdx(EResultCode::Unknown), 11);
    // Positions close the gap in the values: 0 to 5 hold the values 0 to 5, and position 6 holds
    // 7.
    EXPECT_EQ(EnumUtil::AutoSelectConverToValue<EResultCode>(6), 7);
    EXPECT_EQ(EnumUtil::ConvertToIdx(static_cast<EResultCode>(6)), 0);  // not found reads as the first
    // Read as unsigned, -1 is 4294967295 and follows 0, 5 and 5, which makes its position 3; the
    // way back gives -1 again.
    EXPECT_EQ(EnumUtil::ConvertToIdx(ESigned::Minus), 3);
    EXPECT_EQ(EnumUtil::ConvertToValue<ESigned>(3), -1);

    // One order is enough to choose the attribute forms, which then need it on every member.
    EXPECT_TRUE(EnumUtil::HasOrderAttribute<EPartial>());
    // B's order selects the attribute form for the whole enum, and A has none to look up.
    EXPECT_THROW(EnumUtil::AutoSelectConverToIdx(EPartial::A), std::out_of_range);
    // SortEnum does not fall back to value order: an enum without any orders throws.
    EXPECT_THROW(EnumUtil::SortEnum<EResultCode>(), std::out_of_range);

    // Types that are not enums have no positions, so both directions answer 0 and do not throw.
    EXPECT_EQ(EnumUtil::ConvertToIdx(5), 0);
    EXPECT_EQ(EnumUtil::ConvertToValue<int>(1), 0);
    EXPECT_EQ(EnumUtil::AutoSelectConverToValue<NotAnEnum>(0), 0);
}

TEST(EnumUtilTest, AttributesWithoutAValue) {
    // A default order equals an explicit order of 0, so the number alone does not tell whether one
    // was given.
    EXPECT_EQ(EnumOrderAttribute{}.Order, 0);
    EXPECT_TRUE(EnumNameAttribute{}.Name.empty());
}

}  // namespace
