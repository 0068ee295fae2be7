#pragma once

// The one set of read helpers of the table loaders: table strings, the two item forms, dates, bounded counts,
// first-wins adds, the format error, and the frame every loader shares (its containers emptied, its rows read
// block by block, one progress step).

#include "app/LoadProgress.h"
#include "data/TCommItemData.h"
#include "data/TCommRecords.h"
#include "engine/core/Log.h"
#include "engine/text/PooledText.h"
#include "packet/PacketData.h"
#include "packet/RecordFields.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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

// A count of the file's width (int, uint, ushort...; 0 or less: none), bounded by the bytes that remain.
template <class N = std::int32_t>
std::int32_t Count(PacketData& pd) {
    return CappedCount(pd, static_cast<std::int64_t>(pd.Get<N>()));
}
inline std::int32_t UCount(PacketData& pd) { return Count<std::uint32_t>(pd); }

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

// ---- fields ----

// A little-endian number at `at`.
template <class T>
T LoadLE(const std::uint8_t* at) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a number of the file's width");
    T v;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, at, sizeof(T));
    } else {
        using U =
            std::conditional_t<sizeof(T) == 1, std::uint8_t,
                               std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                  std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
        U u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | static_cast<U>(at[i]) << (8 * i));
        std::memcpy(&v, &u, sizeof(T));
    }
    return v;
}

// Whether n more bytes remain to be read.
inline bool Fits(const PacketData& pd, std::int64_t n) {
    return n <= static_cast<std::int64_t>(pd.Size()) - pd.Index();
}

// The next n bytes (n > 0) in place, consumed as one typed read (IsGetError tells of it), when they all remain;
// else null, with what remains consumed and the read an error, as a run of reads past the end leaves the buffer.
inline const std::uint8_t* Take(PacketData& pd, std::int32_t n) {
    if (Fits(pd, n)) {
        const std::uint8_t* at = pd.Data().data() + pd.Index();
        pd.SkipBytes(n - 1);
        pd.Get<std::uint8_t>();
        return at;
    }
    pd.SkipBytes(n);
    pd.Get<std::uint8_t>();
    return nullptr;
}

// The fixed-width fields of a row between its texts and lists, in file order: their bounds checked once, then each
// read without a check of its own. A row cut short keeps the fields that stand whole before the cut and reads zeros
// from the first field the cut reaches, and it leaves the buffer as reads past the end do.
class Fixed {
public:
    static constexpr std::int32_t kMaxBytes = 256;

    // Inlined, so that a row's fields stay in registers: made out of line in the larger readers, the run came back
    // through memory and its first read waited on the stores that had just written it.
    [[gnu::always_inline]] Fixed(PacketData& pd, std::int32_t bytes) {
        assert(bytes <= kMaxBytes);
        const std::int64_t left = static_cast<std::int64_t>(pd.Size()) - pd.Index();
        if (left > 0) {
            at_ = pd.Data().data() + pd.Index();
            whole_ = static_cast<std::size_t>(left < bytes ? left : bytes);
        }
        Take(pd, bytes);
#ifndef NDEBUG
        bytes_ = static_cast<std::size_t>(bytes);
#endif
    }

    template <class T>
    [[gnu::always_inline]] T get() {
        assert(read_ + sizeof(T) <= bytes_);
        const T v = read_ + sizeof(T) <= whole_ ? LoadLE<T>(at_ + read_) : T{};
        read_ += sizeof(T);
        return v;
    }
    // A flag byte: true only for 1, as the buffer reads it.
    bool flag() { return get<std::uint8_t>() == 1; }

private:
    const std::uint8_t* at_ = nullptr;
    // How many of the row's bytes stand in the file, and how many its reads have taken.
    std::size_t whole_ = 0;
    std::size_t read_ = 0;
#ifndef NDEBUG
    std::size_t bytes_ = 0;
#endif
};

// n numbers of one width into out, read as one block when they all stand in the file; a list cut short is read
// number by number, as far as the bytes go and zeros after, as it always was.
template <class T, class List>
void Numbers(PacketData& pd, std::int32_t n, List& out) {
    out.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    if (n <= 0) return;
    const std::int64_t bytes = static_cast<std::int64_t>(n) * static_cast<std::int64_t>(sizeof(T));
    if (Fits(pd, bytes)) {
        const std::uint8_t* at = Take(pd, static_cast<std::int32_t>(bytes));
        for (auto& v : out) {
            v = LoadLE<T>(at);
            at += sizeof(T);
        }
        return;
    }
    for (auto& v : out) v = pd.Get<T>();
}

// A table string: a 16-bit byte count and UTF-8.
inline std::u16string Str(PacketData& pd) { return pd.Get<std::u16string>(true); }
inline engine::text::PooledText PooledStr(PacketData& pd) { return pd.Get<engine::text::PooledText>(true); }

// The common item rule: a kind byte, and only for a kind other than 0 the rarity and both parameters.
inline TCommItemData Item(PacketData& pd) { return pd.Get<TCommItemData>(); }

// Ten bytes that always stand in full, kind 0 included.
inline TCommItemData FixedItem(PacketData& pd) {
    TCommItemData item;
    item.itemKind = pd.Get<std::uint8_t>();
    item.itemRarity = pd.Get<std::uint8_t>();
    item.itemPraAy[0] = pd.Get<std::int32_t>();
    item.itemPraAy[1] = pd.Get<std::int32_t>();
    return item;
}

template <std::size_t N>
void FixedItems(PacketData& pd, std::array<TCommItemData, N>& out) {
    for (TCommItemData& item : out) item = FixedItem(pd);
}

// Year (from 2000), month, day, hour: four bytes.
inline TDate Date(PacketData& pd) {
    TDate d;
    d.Year = pd.Get<std::uint8_t>();
    d.Month = pd.Get<std::uint8_t>();
    d.Day = pd.Get<std::uint8_t>();
    d.Hour = pd.Get<std::uint8_t>();
    return d;
}

// ---- rows ----

// The first row of a key wins; a later one is dropped silently.
template <class Dic, class K, class V>
void AddFirst(Dic& dic, const K& key, V&& row) {
    dic.try_emplace(key, std::forward<V>(row));
}

// A row read by the record's own field list, strings in the table form: for the rows whose bytes stand in the
// order and widths of the record's fields.
template <PacketRecord R>
R Record(PacketData& pd) {
    return pd.Get<R>(true);
}

// The key of a row: the member a key pointer names, or what a callable gives.
template <class Row, class Key>
auto RowKey(const Row& row, Key& key) {
    if constexpr (std::is_member_object_pointer_v<std::remove_cvref_t<Key>>)
        return row.*key;
    else
        return key(row);
}

// A block of `count` rows (a count of the file's width, bounded by the bytes left), each read by readRow(pd) and
// kept under key(row) when that key is new; key is a callable or the record's key member (&TRow::id).
// Buckets for n more keys at once, so that a table whose header gives its size never rehashes. n is bounded by the
// bytes left, and a bucket is a few bytes, so a damaged count costs little.
template <class Dic>
void ReserveMore(Dic& dic, std::int32_t n) {
    if constexpr (requires { dic.reserve(std::size_t{}); })
        if (n > 0) dic.reserve(dic.size() + static_cast<std::size_t>(n));
}

template <class N, class Dic, class ReadRow, class Key>
void KeyedBlock(PacketData& pd, Dic& dic, ReadRow&& readRow, Key&& key) {
    const std::int32_t n = Count<N>(pd);
    ReserveMore(dic, n);
    for (std::int32_t i = 0; i < n; ++i) {
        auto row = readRow(pd);
        const auto k = RowKey(row, key);
        AddFirst(dic, k, std::move(row));
    }
}

// Room for the n rows of a list that starts empty, up to a few thousand at once: n is bounded by the bytes left, not
// by the rows' size in memory, so a damaged count must not reserve far more than the file could fill. A list that
// already holds rows grows as it would.
inline constexpr std::int32_t kReserveRowsAtOnce = 4096;
template <class List>
void ReserveRows(List& list, std::int32_t n) {
    if constexpr (requires { list.reserve(std::size_t{}); })
        if (n > 0 && list.empty())
            list.reserve(static_cast<std::size_t>(n < kReserveRowsAtOnce ? n : kReserveRowsAtOnce));
}

// A block of `count` rows, as KeyedBlock counts them, each read by readRow(pd) and appended in file order.
template <class N, class List, class ReadRow>
void ListBlock(PacketData& pd, List& list, ReadRow&& readRow) {
    const std::int32_t n = Count<N>(pd);
    ReserveRows(list, n);
    for (std::int32_t i = 0; i < n; ++i) list.push_back(readRow(pd));
}

// Rows until the read index reaches the size; a row that consumed nothing ends the table, so data cut short
// cannot repeat forever. readRow returns false to stop.
template <class F>
void UntilEnd(PacketData& pd, F&& readRow) {
    while (pd.Index() < pd.Size()) {
        const std::int32_t start = pd.Index();
        if (!readRow()) return;
        if (pd.Index() == start) return;
    }
}

// The loader's own log line for a file it stops reading, "<file> format error!". The buffer keeps the read
// error, so that a malformed table fails its load as a cut one does.
inline void FormatError(PacketData& pd, std::string_view file) {
    pd.SetReadError();
    engine::log(engine::LogLevel::Error, "GData", std::string(file) + " format error!");
}

// The frame of a loader whose containers were emptied: read runs when the file has bytes (an empty file is a
// table without rows), then the table's progress step.
template <class Read>
void Table(PacketData& pd, Read&& read) {
    if (pd.Size() > 0) read();
    LoadProgress::GoNext();
}

// A table that is one keyed block: its dictionary emptied, the block read when the file has bytes, then the
// table's progress step.
template <class N, class Dic, class ReadRow, class Key>
void KeyedTable(PacketData& pd, Dic& dic, ReadRow&& readRow, Key&& key) {
    dic.clear();
    Table(pd, [&] { KeyedBlock<N>(pd, dic, readRow, key); });
}

// A table that is one list block, in the same frame.
template <class N, class List, class ReadRow>
void ListTable(PacketData& pd, List& list, ReadRow&& readRow) {
    list.clear();
    Table(pd, [&] { ListBlock<N>(pd, list, readRow); });
}

// ---- texts ----

// Every occurrence, left to right, as the table texts are written ("(0)" and "(1)").
inline void ReplaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    for (std::size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace tableread
