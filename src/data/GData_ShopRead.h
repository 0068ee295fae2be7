#pragma once

// Read helpers shared by the loaders of the gacha, store, reward, guild and home tables.

#include "data/GData.h"
#include "data/TCommItemData.h"
#include "data/TCommRecords.h"
#include "data/TableRead.h"
#include "net/PacketData.h"

#include <cstdint>
#include <string>
#include <utility>

namespace shopread {

inline std::u16string Str(PacketData& pd) { return pd.Get<std::u16string>(true); }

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

inline TDate Date(PacketData& pd) {
    TDate d;
    d.Year = pd.Get<std::uint8_t>();
    d.Month = pd.Get<std::uint8_t>();
    d.Day = pd.Get<std::uint8_t>();
    d.Hour = pd.Get<std::uint8_t>();
    return d;
}

// A signed row count (0 or less: none), bounded by the bytes that remain.
inline std::int32_t Count(PacketData& pd) { return tableread::CappedCount(pd, pd.Get<std::int32_t>()); }
inline std::int32_t UCount(PacketData& pd) { return tableread::CappedCount(pd, pd.Get<std::uint32_t>()); }

// The first row of a key wins; a later one is dropped silently.
template <class Dic, class K, class V>
void AddFirst(Dic& dic, const K& key, V&& row) {
    dic.try_emplace(key, std::forward<V>(row));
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

}  // namespace shopread
