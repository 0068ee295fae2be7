#pragma once

// The UTF-8 decoder of the text converters, inline for the text pool, which decodes every text of the data
// tables and should not pay a call per text for it.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::text::detail {

// Eight ASCII bytes, loaded as one little-endian word, as eight units: spread in two words rather than stored
// byte by byte, which the compiler does not vectorise (the bytes may alias the units).
inline void widenAscii8(std::uint64_t w, char16_t* o) {
    if constexpr (std::endian::native == std::endian::little) {
        const auto spread = [](std::uint64_t x) {
            x = (x | x << 16) & 0x0000FFFF0000FFFFULL;
            return (x | x << 8) & 0x00FF00FF00FF00FFULL;
        };
        const std::uint64_t lo = spread(w & 0xFFFFFFFFULL), hi = spread(w >> 32);
        std::memcpy(o, &lo, 8);
        std::memcpy(o + 4, &hi, 8);
    } else {
        for (int k = 0; k < 8; ++k) o[k] = static_cast<char16_t>(w >> (56 - 8 * k) & 0xFF);
    }
}

// The end of what it wrote, or null at the first ill-formed sequence. It
// writes one unit per byte that is not a continuation byte and two per four-byte lead, and only for sequences it
// has checked, so it never writes more units than there are bytes, nor more than utf16UnitsOfUtf8 counts.
inline char16_t* decodeUtf8Checked(const std::uint8_t* p, std::size_t n, char16_t* o) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    const std::uint8_t* const e = p + n;
    while (p != e) {
        std::uint8_t b = *p;
        if (b < 0x80) {
            // Eight ASCII bytes at a time: most table texts are ASCII or start with it.
            while (e - p >= 8) {
                std::uint64_t w;
                std::memcpy(&w, p, 8);
                if (w & kHigh) break;
                widenAscii8(w, o);
                o += 8;
                p += 8;
            }
            if (p == e) break;
            b = *p;
            while (b < 0x80) {
                *o++ = b;
                if (++p == e) return o;
                b = *p;
            }
        } else if ((b & 0xF0) == 0xE0) {
            // Runs of three-byte letters (CJK) are the common case of the tables.
            do {
                if (e - p < 3) return nullptr;
                const std::uint32_t c1 = p[1], c2 = p[2];
                const std::uint32_t cp = (b & 0x0Fu) << 12 | (c1 & 0x3Fu) << 6 | (c2 & 0x3Fu);
                if (((c1 & 0xC0) != 0x80) | ((c2 & 0xC0) != 0x80) | (cp < 0x800) | ((cp & 0xF800) == 0xD800))
                    return nullptr;
                *o++ = static_cast<char16_t>(cp);
                p += 3;
                if (p == e) break;
                b = *p;
            } while ((b & 0xF0) == 0xE0);
        } else if (b >= 0xC2 && b <= 0xDF) {
            if (e - p < 2 || (p[1] & 0xC0) != 0x80) return nullptr;
            *o++ = static_cast<char16_t>((b & 0x1F) << 6 | (p[1] & 0x3F));
            p += 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (e - p < 4) return nullptr;
            const std::uint32_t c1 = p[1], c2 = p[2], c3 = p[3];
            const std::uint32_t cp = (b & 0x07u) << 18 | (c1 & 0x3Fu) << 12 | (c2 & 0x3Fu) << 6 | (c3 & 0x3Fu);
            if (((c1 & 0xC0) != 0x80) | ((c2 & 0xC0) != 0x80) | ((c3 & 0xC0) != 0x80) | (cp < 0x10000) |
                (cp > 0x10FFFF))
                return nullptr;
            *o++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            p += 4;
        } else {
            return nullptr;
        }
    }
    return o;
}

}  // namespace engine::text::detail
