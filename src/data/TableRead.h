#pragma once

#include "net/PacketData.h"
#include "net/RecordFields.h"

#include <cstdint>
#include <string>
#include <type_traits>

// Small helpers shared by the table loaders.
namespace tableread {

// A row count read from a file, bounded by the bytes that remain after it: a row past the end reads as zeros,
// so a larger count adds nothing but default rows, and a hostile one must not turn into billions of them.
// With bytesEach, bounded by how many items of that many bytes remain (for reserving room).
inline std::int32_t CappedCount(const PacketData& pd, std::int64_t count, std::int64_t bytesEach = 1) {
    if (count <= 0) return 0;
    const std::int64_t left = static_cast<std::int64_t>(pd.Size()) - pd.Index();
    const std::int64_t remaining = left > 0 ? left / (bytesEach > 1 ? bytesEach : 1) : 0;
    return static_cast<std::int32_t>(count < remaining ? count : remaining);
}

template <class R, class First, class... Rest>
First firstFieldOf(RecordFieldList<R, First, Rest...>);

// The value of a record's first field, which keys the generic tables.
template <class K, PacketRecord V>
K FirstField(const V& row) {
    using Field = decltype(firstFieldOf(RecordFieldsOf<V>{}));
    static_assert(std::is_same_v<typename Field::Type, K>, "the key type is the type of the record's first field");
    return row.*Field::member;
}

// A key in decimal, bytes included.
template <class K>
std::string KeyText(K key) {
    if constexpr (std::is_signed_v<K>)
        return std::to_string(static_cast<long long>(key));
    else
        return std::to_string(static_cast<unsigned long long>(key));
}

}  // namespace tableread
