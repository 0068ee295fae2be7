/*
 * Turns hex text into packets and packets back into hex, so that tests can state wire bytes as
 * readable strings.
 */
#pragma once

#include "packet/PacketData.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace packet_test {

inline int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "02 00 41" -> {0x02, 0x00, 0x41}.
inline std::vector<std::uint8_t> hex(std::string_view text) {
    std::vector<std::uint8_t> out;
    int high = -1;
    for (char c : text) {
        const int v = hexDigit(c);
        // Separators are skipped without dropping a pending high digit, so 4 1 reads as 0x41 just
        // like 41 does; a single digit left at the end adds no byte.
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// Upper case with one space between bytes; expected strings must use exactly this form, as in 0A
// FF.
inline std::string hexOf(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The valid bytes, as hex.
inline std::string written(const PacketData& pd) { return hexOf(pd.Data().first(static_cast<std::size_t>(pd.Size()))); }

inline PacketData loaded(std::string_view hexBytes) {
    PacketData pd;
    pd.PushBytes(hex(hexBytes));
    return pd;
}

}  // namespace packet_test
