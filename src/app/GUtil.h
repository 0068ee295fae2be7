#pragma once

#include "engine/core/Mathf.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// Small generic helpers: numbered flags, index tests, array appends, membership, value conversions and lazy
// creation.
//
// Flags are numbered from 1: flag i is bit (i-1) % 8 of byte (i-1) / 8, and a wider integer is read as its
// bytes, least significant first, so flag i is bit i-1 of it.
//
// The conversions throw what the callers handle: std::overflow_error for a value the target cannot hold,
// std::invalid_argument for a text that is not a decimal integer, std::bad_cast for a missing text. A source
// kind without a conversion does not compile.
class GUtil {
public:
    static constexpr std::array<std::uint16_t, 8> FlagTrueValue = {1, 2, 4, 8, 16, 32, 64, 128};
    static constexpr std::array<std::uint8_t, 8> FlagFalseValue = {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F};

    // ---- flags; an index outside the range reads false and changes nothing ----
    static bool GetFlag(std::uint8_t flag, std::int32_t index) {
        if (index < 1 || index > 8) return false;
        const std::uint16_t mask = FlagTrueValue[static_cast<std::size_t>(index - 1)];
        return (flag & mask) == mask;
    }
    static bool GetFlag(std::uint16_t flag, std::int32_t index) {
        const std::array<std::uint8_t, 2> bytes = {static_cast<std::uint8_t>(flag),
                                                   static_cast<std::uint8_t>(flag >> 8)};
        return GetFlag(std::span<const std::uint8_t>(bytes), index);
    }
    static bool GetFlag(std::uint32_t flag, std::int32_t index) {
        const std::array<std::uint8_t, 4> bytes = {
            static_cast<std::uint8_t>(flag), static_cast<std::uint8_t>(flag >> 8),
            static_cast<std::uint8_t>(flag >> 16), static_cast<std::uint8_t>(flag >> 24)};
        return GetFlag(std::span<const std::uint8_t>(bytes), index);
    }
    // An empty array holds no flag.
    static bool GetFlag(std::span<const std::uint8_t> flagArray, std::int32_t index) {
        if (index < 1 || static_cast<std::size_t>(index - 1) / 8 >= flagArray.size()) return false;
        return GetFlag(flagArray[static_cast<std::size_t>(index - 1) / 8], (index - 1) % 8 + 1);
    }
    static std::uint8_t SetFlag(std::uint8_t flag, std::int32_t index, bool value) {
        if (index < 1 || index > 8) return flag;
        const auto k = static_cast<std::size_t>(index - 1);
        return value ? static_cast<std::uint8_t>(flag | FlagTrueValue[k])
                     : static_cast<std::uint8_t>(flag & FlagFalseValue[k]);
    }
    // Changes the array in place and hands the same array back.
    static std::span<std::uint8_t> SetFlag(std::span<std::uint8_t> flagArray, std::int32_t index, bool value) {
        if (index < 1 || static_cast<std::size_t>(index - 1) / 8 >= flagArray.size()) return flagArray;
        std::uint8_t& byte = flagArray[static_cast<std::size_t>(index - 1) / 8];
        byte = SetFlag(byte, (index - 1) % 8 + 1, value);
        return flagArray;
    }

    // ---- index tests: 0 <= Index < size; the element comes back through data only when it is true ----
    template <class C>
    requires requires(const C& c) { std::size(c); }
    static bool CheckIndex(const C& list, std::int32_t Index) {
        return Index >= 0 && static_cast<std::size_t>(Index) < std::size(list);
    }
    template <class C, class T>
    requires requires(const C& c, T& data) {
        std::size(c);
        data = c[0];
    }
    static bool CheckIndex(const C& list, std::int32_t Index, T& data) {
        if (!CheckIndex(list, Index)) return false;
        data = list[static_cast<std::size_t>(Index)];
        return true;
    }
    // A missing container holds no index.
    template <class C>
    static bool CheckIndex(const C* list, std::int32_t Index) {
        return list && CheckIndex(*list, Index);
    }
    template <class C, class T>
    static bool CheckIndex(const C* list, std::int32_t Index, T& data) {
        return list && CheckIndex(*list, Index, data);
    }

    // ---- membership and flag sets ----
    template <class T, std::ranges::input_range S>
    static bool In(const T& element, const S& set) {
        for (const auto& entry : set)
            if (entry == element) return true;
        return false;
    }
    template <class T>
    static bool In(const T& element, std::initializer_list<T> set) {
        return In(element, std::span<const T>(set.begin(), set.size()));
    }
    // Every bit of element is set in set; an element of 0 is always contained.
    template <class T>
    static bool Have(T set, T element) {
        const std::uint32_t s = convert<std::uint32_t>(set);
        const std::uint32_t e = convert<std::uint32_t>(element);
        return (s & e) == e;
    }

    // ---- arrays ----
    template <class T>
    static std::vector<T> Add(const std::vector<T>& originArray, const T& element) {
        std::vector<T> result;
        result.reserve(originArray.size() + 1);
        result.insert(result.end(), originArray.begin(), originArray.end());
        result.push_back(element);
        return result;
    }
    // An empty set hands the origin back as it came (moved in, its storage kept).
    template <class T, std::ranges::input_range R>
    static std::vector<T> AddRange(std::vector<T> originArray, R&& anotherSet) {
        for (auto&& element : anotherSet) originArray.push_back(element);
        return originArray;
    }

    // ---- conversions: integers and enumerations as they are, floating point rounded half to even, bool as
    // 0 or 1, text as a decimal integer with white space around and one sign ----
    template <class T>
    static std::int32_t ToInt(const T& source) {
        return convert<std::int32_t>(source);
    }
    template <class T>
    static std::uint16_t ToUshort(const T& source) {
        return convert<std::uint16_t>(source);
    }
    template <class T>
    static std::uint8_t ToByte(const T& source) {
        return convert<std::uint8_t>(source);
    }

    // ---- lazy creation: the slot's object, created on first use ----
    template <class T>
    static T& GetUnit(std::unique_ptr<T>& Unit) {
        if (!Unit) Unit = std::make_unique<T>();
        return *Unit;
    }
    template <class T>
    static T& GetUnit(std::shared_ptr<T>& Unit) {
        if (!Unit) Unit = std::make_shared<T>();
        return *Unit;
    }

private:
    template <class To, class From>
    static To integer(From value) {
        if (!std::in_range<To>(value)) throw std::overflow_error("value outside the target type");
        return static_cast<To>(value);
    }

    // Decimal text: white space around, one optional sign, ASCII digits. The two texts are UTF-8 and UTF-16.
    static long long parseDecimal(std::u16string_view text, bool& overflow);
    static long long parseDecimal(std::string_view text, bool& overflow);

    template <class To, class Text>
    static To text(Text value) {
        bool overflow = false;
        const long long number = parseDecimal(value, overflow);
        if (overflow || !std::in_range<To>(number)) throw std::overflow_error("number outside the target type");
        return static_cast<To>(number);
    }

    template <class To, class From>
    static To convert(const From& source) {
        using S = std::remove_cvref_t<From>;
        if constexpr (std::is_same_v<S, bool>) {
            return static_cast<To>(source ? 1 : 0);
        } else if constexpr (std::is_enum_v<S>) {
            return integer<To>(static_cast<std::underlying_type_t<S>>(source));
        } else if constexpr (std::is_same_v<S, char> || std::is_same_v<S, char16_t>) {
            static_assert(!sizeof(S*), "a character has no conversion; pass a number or a text");
        } else if constexpr (std::is_integral_v<S>) {
            return integer<To>(source);
        } else if constexpr (std::is_floating_point_v<S>) {
            const double rounded = engine::mathf::roundHalfEven(static_cast<double>(source));
            // NaN fails both comparisons and so overflows too.
            if (!(rounded >= static_cast<double>(std::numeric_limits<To>::min()) &&
                  rounded <= static_cast<double>(std::numeric_limits<To>::max())))
                throw std::overflow_error("value outside the target type");
            return static_cast<To>(rounded);
        } else if constexpr (std::is_convertible_v<const S&, std::u16string_view> && std::is_pointer_v<S>) {
            if (!source) throw std::bad_cast();
            return text<To>(std::u16string_view(source));
        } else if constexpr (std::is_convertible_v<const S&, std::string_view> && std::is_pointer_v<S>) {
            if (!source) throw std::bad_cast();
            return text<To>(std::string_view(source));
        } else if constexpr (std::is_convertible_v<const S&, std::u16string_view>) {
            return text<To>(std::u16string_view(source));
        } else if constexpr (std::is_convertible_v<const S&, std::string_view>) {
            return text<To>(std::string_view(source));
        } else {
            static_assert(!sizeof(S*), "no conversion from this type");
        }
    }
};
