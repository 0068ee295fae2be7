#pragma once

#include "packet/PacketData.h"

#include <cstdint>
#include <vector>

// One entry of a new pay-bag list as the server sends it: id, times bought, seconds left of its sale.
struct TNewPayBagEntry {
    std::uint8_t id = 0;
    std::uint8_t count = 0;
    std::uint32_t seconds = 0;
};

// Reads byte n, then n entries; a list cut short gives what was read whole and leaves the read error set.
inline std::vector<TNewPayBagEntry> ReadNewPayBagList(PacketData& datastr) {
    std::vector<TNewPayBagEntry> list;
    const auto n = datastr.Get<std::uint8_t>();
    for (int i = 0; i < n; ++i) {
        TNewPayBagEntry entry;
        entry.id = datastr.Get<std::uint8_t>();
        entry.count = datastr.Get<std::uint8_t>();
        entry.seconds = datastr.Get<std::uint32_t>();
        if (datastr.HasReadError()) break;
        list.push_back(entry);
    }
    return list;
}

// Purchases left of a bundle limited to `limit` and bought `bought` times; never below 0.
inline std::uint8_t PayBagLeft(std::uint8_t limit, std::uint8_t bought) {
    return bought < limit ? static_cast<std::uint8_t>(limit - bought) : 0;
}
