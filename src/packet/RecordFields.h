#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/SmallVec.h"
#include "engine/text/PooledText.h"
#include "packet/RecordFieldsEach.h"

// A record (a plain aggregate) declares the fields that the packet codec reads and writes, once, right after its
// definition:
//
//     struct TDate {
//         uint8_t Year = 0;
//         uint8_t Month = 0;
//         uint8_t Day = 0;
//         uint8_t Hour = 0;
//     };
//     RECORD_FIELDS(TDate, Year, Month, Day, Hour);
//
// The list is checked at compile time: every field, each once, in declaration order, and only types the codec
// knows. The checks run where a list is first walked in a unit (RecordFieldsOf, which every reader and writer goes
// through), not where it is declared: a record header is included by hundreds of units that never read one, and
// counting a record's fields by trial initialisation was a good part of their compile time. Fixed-count arrays are
// std::array (the count is read from the type); a std::vector of numbers is written whole but read as empty, and a
// std::vector of records is read into as many elements as the template holds.
#define RECORD_FIELDS(Type, ...)                                                                             \
    RECORD_FIELDS_OFFSETOF_BEGIN_                                                                            \
    constexpr auto recordFields(const Type*) {                                                               \
        return ::RecordFieldList<Type, RECORD_FIELDS_EACH_(RECORD_FIELDS_ENTRY_, Type, __VA_ARGS__)>{#Type}; \
    }                                                                                                        \
    RECORD_FIELDS_OFFSETOF_END_                                                                              \
    static_assert(std::is_aggregate_v<Type>, #Type ": a record is a plain aggregate (no constructors, no bases)")

// Field types of the codec. Numbers keep their wire widths; text is UTF-16, held as std::u16string or, in records
// that are read once and kept (data tables), as a pooled text of the reading buffer's pool.
template <class T>
inline constexpr bool kPacketText = std::is_same_v<T, std::u16string> || std::is_same_v<T, engine::text::PooledText>;

template <class T>
inline constexpr bool kPacketScalar =
    std::is_same_v<T, bool> || std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> ||
    std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> ||
    std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || kPacketText<T>;

template <class T>
inline constexpr bool kPacketArrayElement =
    std::is_same_v<T, std::uint8_t> || std::is_same_v<T, bool> || std::is_same_v<T, std::int16_t> ||
    std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>;

// Set by a record whose own wire form replaces the generic one when it is read or written by itself (and not as
// a field): a kind byte and, when the kind is not 0, a rarity byte and every int of its parameter array.
template <class T>
inline constexpr bool kCommItemRule = false;

template <auto Member, std::size_t Offset>
struct RecordField;

template <class R, class F, F R::*Member, std::size_t Offset>
struct RecordField<Member, Offset> {
    using Record = R;
    using Type = F;
    static constexpr F R::*member = Member;
    static constexpr std::size_t offset = Offset;
};

template <class R, class... Fields>
struct RecordFieldList {
    const char* name;
};

template <class T>
concept PacketRecord = requires {
    recordFields(static_cast<const T*>(nullptr));
};

template <PacketRecord T>
constexpr const char* recordName() {
    return recordFields(static_cast<const T*>(nullptr)).name;
}

// Calls f(Field{}) for each field in order while f returns true; false when f stopped it.
template <class R, class... Fields, class F>
constexpr bool forEachRecordField(RecordFieldList<R, Fields...>, F&& f) {
    return (... && f(Fields{}));
}

// How the codec treats a field's type.
enum class RecordFieldKind { Scalar, FixedArray, CountedArray, FixedRecordArray, CountedRecordArray, Record, Other };

namespace recordfields_detail {

template <class T>
struct ArrayOf {
    static constexpr bool fixed = false, counted = false;
};
template <class E, std::size_t N>
struct ArrayOf<std::array<E, N>> {
    using Element = E;
    static constexpr bool fixed = true, counted = false;
};
template <class E, class A>
struct ArrayOf<std::vector<E, A>> {
    using Element = E;
    static constexpr bool fixed = false, counted = true;
};
template <class E, std::size_t N>
struct ArrayOf<engine::SmallVec<E, N>> {
    using Element = E;
    static constexpr bool fixed = false, counted = true;
};

template <class T>
constexpr RecordFieldKind kindOf() {
    using A = ArrayOf<T>;
    if constexpr (kPacketScalar<T>) {
        return RecordFieldKind::Scalar;
    } else if constexpr (A::fixed || A::counted) {
        using E = typename A::Element;
        if constexpr (kPacketArrayElement<E>)
            return A::fixed ? RecordFieldKind::FixedArray : RecordFieldKind::CountedArray;
        else if constexpr (PacketRecord<E>)
            return A::fixed ? RecordFieldKind::FixedRecordArray : RecordFieldKind::CountedRecordArray;
        else
            return RecordFieldKind::Other;
    } else if constexpr (PacketRecord<T>) {
        return RecordFieldKind::Record;
    } else {
        return RecordFieldKind::Other;
    }
}

// Converts to any field type, so that T{AnyField...} compiles exactly up to T's field count.
struct AnyField {
    template <class U>
    operator U() const;
};

template <class T, std::size_t... I>
constexpr bool initialisableWith(std::index_sequence<I...>) {
    return requires { T{(static_cast<void>(I), AnyField{})...}; };
}

// T{N AnyFields} compiles exactly for N up to the field count: double until it fails, then halve the gap.
template <class T, std::size_t Valid, std::size_t Invalid>
constexpr std::size_t fieldCountBetween() {
    if constexpr (Invalid - Valid <= 1) {
        return Valid;
    } else {
        constexpr std::size_t mid = Valid + (Invalid - Valid) / 2;
        if constexpr (initialisableWith<T>(std::make_index_sequence<mid>{}))
            return fieldCountBetween<T, mid, Invalid>();
        else
            return fieldCountBetween<T, Valid, mid>();
    }
}

template <class T, std::size_t N = 1>
constexpr std::size_t aggregateFieldCount() {
    if constexpr (N > 1024)
        return 0;  // no record is that wide; the list check then fails
    else if constexpr (initialisableWith<T>(std::make_index_sequence<N>{}))
        return aggregateFieldCount<T, 2 * N>();
    else
        return fieldCountBetween<T, N / 2, N>();
}

// The checks of RECORD_FIELDS, on a list of fields.
template <class T, class... Fields>
constexpr bool listsEveryField(RecordFieldList<T, Fields...>) {
    if constexpr (std::is_aggregate_v<T>)
        return sizeof...(Fields) == aggregateFieldCount<T>();
    else
        return true;  // reported by the aggregate check
}

template <class T, class... Fields>
constexpr bool inDeclarationOrder(RecordFieldList<T, Fields...>) {
    constexpr std::size_t offsets[] = {Fields::offset..., 0};
    for (std::size_t i = 1; i < sizeof...(Fields); ++i)
        if (offsets[i] <= offsets[i - 1]) return false;
    return true;
}

template <class T, class... Fields>
constexpr bool fieldTypesSupported(RecordFieldList<T, Fields...>) {
    return (... && (kindOf<typename Fields::Type>() != RecordFieldKind::Other));
}

// The list of T, checked once per unit that walks it (the compiler names T in the instantiation below an error).
template <class T>
struct CheckedFields {
    using List = decltype(recordFields(static_cast<const T*>(nullptr)));
    static_assert(listsEveryField(List{}), "RECORD_FIELDS must name every field");
    static_assert(inDeclarationOrder(List{}), "RECORD_FIELDS must name the fields in declaration order");
    static_assert(fieldTypesSupported(List{}), "a field has a type that the record codec cannot read or write");
};

}  // namespace recordfields_detail

// The field list of a record, for everything that reads, writes or walks its fields.
template <PacketRecord T>
using RecordFieldsOf = typename recordfields_detail::CheckedFields<T>::List;

template <PacketRecord T, class F>
constexpr bool forEachRecordField(F&& f) {
    return forEachRecordField(RecordFieldsOf<T>{}, std::forward<F>(f));
}

template <class T>
inline constexpr RecordFieldKind kRecordFieldKind = recordfields_detail::kindOf<T>();

// offsetof on a record holding std::u16string or std::vector is conditionally supported; both compilers support it.
#if defined(__GNUC__) || defined(__clang__)
#define RECORD_FIELDS_OFFSETOF_BEGIN_ \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")
#define RECORD_FIELDS_OFFSETOF_END_ _Pragma("GCC diagnostic pop")
#else
#define RECORD_FIELDS_OFFSETOF_BEGIN_
#define RECORD_FIELDS_OFFSETOF_END_
#endif

#define RECORD_FIELDS_ENTRY_(Type, name) ::RecordField<&Type::name, offsetof(Type, name)>
