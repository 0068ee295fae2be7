#pragma once

#include "app/GUtil.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The display name that a member carries for EnumUtil.
struct EnumNameAttribute {
    std::u16string_view Name;
};

// The member's rank in the attribute order; an attribute without a value has order 0.
struct EnumOrderAttribute {
    std::int32_t Order = 0;
};

// One member of an enumeration as EnumUtil sees it.
template <class T>
struct EnumMember {
    T value;
    std::string_view name;
    std::optional<EnumNameAttribute> nameAttribute;
    std::optional<EnumOrderAttribute> orderAttribute;

    constexpr EnumMember WithName(std::u16string_view displayName) const {
        EnumMember m = *this;
        m.nameAttribute = EnumNameAttribute{displayName};
        return m;
    }
    constexpr EnumMember WithOrder(std::int32_t order) const {
        EnumMember m = *this;
        m.orderAttribute = EnumOrderAttribute{order};
        return m;
    }
};

// An enumeration becomes known to EnumUtil by listing its members once, next to its definition:
//
//     ENUM_MEMBERS(ECashFlow, ENUM_MEMBER(ECashFlow, None).WithOrder(0), ENUM_MEMBER(ECashFlow, Platform).WithOrder(1),
//                  ENUM_MEMBER(ECashFlow, MyCard).WithOrder(2));
//
// Any order will do; EnumUtil sorts them by value.
template <class T>
struct EnumMembers;

#define ENUM_MEMBER(Enum, Member) (::EnumMember<Enum>{Enum::Member, #Member, std::nullopt, std::nullopt})
#define ENUM_MEMBERS(Enum, ...)                                                           \
    template <>                                                                           \
    struct EnumMembers<Enum> {                                                            \
        static constexpr auto members = std::to_array<::EnumMember<Enum>>({__VA_ARGS__}); \
    }

template <class T>
concept RegisteredEnum = std::is_enum_v<T> && requires {
    EnumMembers<T>::members;
};

// Operations generic over one enumeration type T. Its member list holds the members in ascending order of their
// values taken as unsigned numbers (members sharing a value keep their listed order). A type that is not an
// enumeration gives the neutral results (false, the zero value, the empty text, no array, 0); an enumeration
// whose members are not listed does not compile.
//
// The attribute forms need the attribute on every member: a member without it is std::out_of_range. Members of
// equal order keep their member-list order after SortEnum.
class EnumUtil {
public:
    template <class T>
    static bool IntCheckHaveEnum(std::int32_t i) {
        if constexpr (!std::is_enum_v<T>) {
            return false;
        } else {
            for (const auto& m : memberList<T>())
                if (valueOf(m.value) == i) return true;
            return false;
        }
    }
    template <class T, class I>
    requires std::same_as<I, std::int32_t> || std::same_as<I, std::uint16_t> || std::same_as<I, std::uint8_t>
    static bool CheckHaveEnum(I i) { return IntCheckHaveEnum<T>(static_cast<std::int32_t>(i)); }

    template <class T>
    static T IntToEnum(std::int32_t i) {
        if constexpr (std::is_enum_v<T>) {
            for (const auto& m : memberList<T>())
                if (valueOf(m.value) == i) return m.value;
        }
        return T{};
    }
    template <class T, class I>
    requires std::same_as<I, std::int32_t> || std::same_as<I, std::int16_t> || std::same_as<I, std::uint16_t> ||
        std::same_as<I, std::uint8_t> || std::same_as<I, std::int8_t>
    static T ToEnum(I i) { return IntToEnum<T>(static_cast<std::int32_t>(i)); }

    // The member's name; "" for a type that is not an enumeration, nullopt for a value without a member.
    template <class T>
    static std::optional<std::string_view> GetName(T kind) {
        if constexpr (!std::is_enum_v<T>) {
            return std::string_view();
        } else {
            for (const auto& m : memberList<T>())
                if (m.value == kind) return m.name;
            return std::nullopt;
        }
    }

    // Each member's display name, in member-list order.
    template <class T>
    static std::vector<std::u16string> GetEnumNameAttribute() {
        static_assert(std::is_enum_v<T>, "GetEnumNameAttribute needs an enumeration");
        std::vector<std::u16string> names;
        for (const auto& m : memberList<T>()) {
            if (!m.nameAttribute) throw std::out_of_range("enumeration member without a display name");
            names.emplace_back(m.nameAttribute->Name);
        }
        return names;
    }
    // nullopt for a type that is not an enumeration.
    template <class T>
    static std::optional<std::vector<std::u16string>> GetAttributeName() {
        if constexpr (!std::is_enum_v<T>)
            return std::nullopt;
        else
            return GetEnumNameAttribute<T>();
    }

    // The members in ascending order of their EnumOrderAttribute.
    template <class T>
    static std::vector<T> SortEnum() {
        static_assert(std::is_enum_v<T>, "SortEnum needs an enumeration");
        const auto& list = memberList<T>();
        std::vector<std::pair<std::int32_t, T>> ranked;
        ranked.reserve(list.size());
        for (const auto& m : list) {
            if (!m.orderAttribute) throw std::out_of_range("enumeration member without an order");
            ranked.emplace_back(m.orderAttribute->Order, m.value);
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> sorted;
        sorted.reserve(ranked.size());
        for (const auto& r : ranked) sorted.push_back(r.second);
        return sorted;
    }

    // Positions: 0 also for a member that is not found. Values: 0 also for a position out of range.
    template <class T>
    static std::int32_t ConvertToIdx(T kind) {
        if constexpr (!std::is_enum_v<T>) {
            return 0;
        } else {
            const auto& list = memberList<T>();
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].value == kind) return static_cast<std::int32_t>(i);
            return 0;
        }
    }
    template <class T>
    static std::int32_t ConvertToIdxUseAttribute(T kind) {
        if constexpr (!std::is_enum_v<T>) {
            return 0;
        } else {
            const std::vector<T> sorted = SortEnum<T>();
            for (std::size_t i = 0; i < sorted.size(); ++i)
                if (sorted[i] == kind) return static_cast<std::int32_t>(i);
            return 0;
        }
    }
    template <class T>
    static std::int32_t AutoSelectConverToIdx(T kind) {
        return HasOrderAttribute<T>() ? ConvertToIdxUseAttribute(kind) : ConvertToIdx(kind);
    }

    template <class T>
    static std::int32_t ConvertToValue(std::int32_t Idx) {
        if constexpr (!std::is_enum_v<T>) {
            return 0;
        } else {
            const auto& list = memberList<T>();
            return GUtil::CheckIndex(list, Idx) ? valueOf(list[static_cast<std::size_t>(Idx)].value) : 0;
        }
    }
    template <class T>
    static std::int32_t ConvertToValueUseAttribute(std::int32_t Idx) {
        if constexpr (!std::is_enum_v<T>) {
            return 0;
        } else {
            const std::vector<T> sorted = SortEnum<T>();
            return GUtil::CheckIndex(sorted, Idx) ? valueOf(sorted[static_cast<std::size_t>(Idx)]) : 0;
        }
    }
    template <class T>
    static std::int32_t AutoSelectConverToValue(std::int32_t Idx) {
        return HasOrderAttribute<T>() ? ConvertToValueUseAttribute<T>(Idx) : ConvertToValue<T>(Idx);
    }

    // Whether some member carries an EnumOrderAttribute, which makes the AutoSelect forms use the attribute order.
    template <class T>
    static bool HasOrderAttribute() {
        if constexpr (!std::is_enum_v<T>) {
            return false;
        } else {
            for (const auto& m : memberList<T>())
                if (m.orderAttribute) return true;
            return false;
        }
    }

private:
    template <class T>
    static constexpr std::int32_t valueOf(T value) {
        static_assert(std::is_same_v<std::underlying_type_t<T>, std::int32_t>,
                      "EnumUtil compares values as signed 32-bit integers");
        return static_cast<std::int32_t>(value);
    }

    // The listed members, sorted once by their value as unsigned (stable, so shared values keep their order).
    template <class T>
    static const auto& memberList() {
        static_assert(RegisteredEnum<T>, "list the enumeration's members with ENUM_MEMBERS");
        static constexpr auto sorted = [] {
            auto list = EnumMembers<T>::members;
            for (std::size_t i = 1; i < list.size(); ++i)
                for (std::size_t j = i; j > 0 && unsignedValue(list[j].value) < unsignedValue(list[j - 1].value); --j)
                    std::swap(list[j], list[j - 1]);
            return list;
        }();
        return sorted;
    }
    template <class T>
    static constexpr std::uint32_t unsignedValue(T value) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    }
};
