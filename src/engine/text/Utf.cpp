/*
 * Converts between UTF-8, UTF-16 and little-endian UTF-16 bytes, and holds small ASCII helpers for
 * both string types. Decoding into a string runs in two stages: a strict pass sizes the output and
 * decodes it in bulk, and only if that pass reports malformed input does a slower lenient pass
 * start again from the first byte and put U+FFFD in place of the bad parts. Both stages must agree
 * on well-formed text, so a change to one needs the same change in the other. The strict functions
 * can also be called directly with a buffer of the caller's; they then report failure and repair
 * nothing.
 */
#include "engine/text/Utf.h"

#include "engine/text/Utf8Decode.h"

#include <bit>
#include <cstring>

namespace engine::text {

namespace {

constexpr bool isContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// Expects a code point up to U+10FFFF that is not a surrogate; toUtf8 replaces lone surrogates
// before calling. Each continuation byte carries six bits: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u16string decodeUtf16Le(const std::uint8_t* data, std::size_t size) {
    std::u16string out;
    out.reserve(size / 2 + (size & 1));
    const std::size_t pairs = size / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        const char16_t c = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        // The pair is copied only when a whole second unit exists. If that unit is not a low
        // surrogate, just the high one is replaced, and the second is judged on its own in the
        // next round.
        if (isHighSurrogate(c) && i + 1 < pairs) {
            const char16_t d = static_cast<char16_t>(data[2 * i + 2] | (data[2 * i + 3] << 8));
            if (isLowSurrogate(d)) {
                out.push_back(c);
                out.push_back(d);
                ++i;
                continue;
            }
        }
        out.push_back(isSurrogate(c) ? ReplacementChar : c);
    }
    if (size & 1) out.push_back(ReplacementChar);
    return out;
}

// Fast paths for well-formed text, which is nearly all text. They give exactly what the engine's lenient
// converters give for such input, and false for anything else, which is then left to those converters.
bool utf8ToUtf16IfWellFormed(const std::uint8_t* p, std::size_t n, std::u16string& out) {
    // The size must be set before decoding, because the decoder writes through a raw pointer.
    // After a false return `out` holds leftovers, which toUtf16 overwrites.
    const std::size_t units = utf16UnitsOfUtf8(p, n);
    out.resize(units);
    return decodeUtf8IfWellFormed(p, n, out.data(), units);
}

bool utf16LeIfWellFormed(const std::uint8_t* p, std::size_t units, std::u16string& out) {
    out.resize(units);
    return decodeUtf16LeIfWellFormed(p, units, out.data());
}

std::u16string toUtf16Lenient(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t b = p[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // Lead byte: number of continuation bytes and the allowed range of the first one, which excludes
        // overlong forms, surrogates and values above U+10FFFF.
        std::size_t need = 0;
        std::uint8_t lo = 0x80, hi = 0xBF;
        char32_t cp = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            // These limits apply to the first continuation byte only. E0 9F would encode a value
            // below U+0800, ED A0 would start the surrogates at U+D800, F0 8F would stay below
            // U+10000, and F4 90 would reach U+110000.
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            // Stray continuation bytes and the leads C0, C1 and F5 to FF can start no sequence, so
            // each one gives its own U+FFFD.
            out.push_back(ReplacementChar);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (std::size_t k = 0; k < need; ++k, ++j) {
            const std::uint8_t c = j < n ? p[j] : 0;
            const bool inRange = j < n && (k == 0 ? (c >= lo && c <= hi) : isContinuation(c));
            if (!inRange) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok) {
            appendCodePoint(out, cp);
        } else {
            // The valid prefix is one maximal subpart; the byte that broke it starts afresh.
            out.push_back(ReplacementChar);
        }
        // j is at least i + 1, so the loop moves on even after a failure. E2 82 41 gives one
        // U+FFFD and then 'A', since j stops at 41; E0 80 80 gives three, because 80 is already
        // refused as the first continuation byte.
        i = j;
    }
    return out;
}

}  // namespace

std::size_t utf16UnitsOfUtf8(const std::uint8_t* p, std::size_t n) {
    // One unit per byte that is not a continuation byte and two per four-byte lead, counted eight bytes at a time.
    // Every sequence accepted below writes exactly what its bytes counted, so the writes stay inside `units`
    // whatever the input.
    std::size_t units = n;
    std::size_t i = 0;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL, kOnes = 0x0101010101010101ULL;
    for (; n - i >= 8; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        // Shifting the word left by one brings each byte's bit 6 up to its bit 7, so the mask
        // keeps a flag where bit 7 is set and bit 6 is clear. Bits that cross into a neighbouring
        // byte land in its low bits and are masked away. Byte order does not matter, as the flags
        // are only counted.
        const std::uint64_t continuation = w & ~(w << 1) & kHigh;
        const std::uint64_t fourByteLead = w & (w << 1) & (w << 2) & (w << 3) & kHigh;
        // The flags are moved to bit 0 of each byte, and the multiplication adds all eight into
        // the top byte. The sum is at most 8, so it cannot overflow that byte.
        units -= ((continuation >> 7) * kOnes) >> 56;
        units += ((fourByteLead >> 7) * kOnes) >> 56;
    }
    // A continuation byte adds -1, which works on the unsigned total because it wraps around. F0
    // 9F 98 80 starts at 4 units, gains 1 for the lead and loses 3, leaving the 2 units of a
    // surrogate pair.
    for (; i < n; ++i) units += (p[i] >= 0xF0) - ((p[i] & 0xC0) == 0x80);
    return units;
}

// `units` is only compared with where the decoder stopped; it does not limit the writes. The
// caller must therefore pass the count from utf16UnitsOfUtf8 for the same bytes and provide room
// for it.
bool decodeUtf8IfWellFormed(const std::uint8_t* p, std::size_t n, char16_t* out, std::size_t units) {
    return detail::decodeUtf8Checked(p, n, out) == out + units;
}

bool decodeUtf16LeIfWellFormed(const std::uint8_t* p, std::size_t units, char16_t* out) {
    if (units == 0) return true;  // an empty span may carry a null pointer
    char16_t* o = out;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(o, p, 2 * units);
    } else {
        for (std::size_t i = 0; i < units; ++i) o[i] = static_cast<char16_t>(p[2 * i] | p[2 * i + 1] << 8);
    }
    // The surrogate check reads the units already copied to `out`, which avoids assembling them
    // from bytes twice.
    for (std::size_t i = 0; i < units; ++i) {
        if (!isSurrogate(o[i])) continue;
        if (!isHighSurrogate(o[i]) || i + 1 == units || !isLowSurrogate(o[i + 1])) return false;
        ++i;
    }
    return true;
}

// A surrogate value passed as `cp` is appended unchanged, so callers have to exclude it. For
// U+1F600 the remainder is 0xF600: its upper bits 0x3D give D83D and its lower ten bits 0x200 give
// DE00.
void appendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else if (cp <= 0x10FFFF) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(ReplacementChar);
    }
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        std::size_t units = 1;
        char32_t cp = codePointAt(text, i, &units);
        // c is a surrogate in a valid pair too, so the length of 1 is what identifies a lone one.
        if (units == 1 && isSurrogate(c)) cp = ReplacementChar;
        appendUtf8(out, cp);
        i += units;
    }
    return out;
}

// Only the fast path decodes into the storage of `out`; the fallback builds a separate string and
// assigns it.
void toUtf16(std::string_view utf8, std::u16string& out) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(utf8.data());
    if (!utf8ToUtf16IfWellFormed(p, utf8.size(), out)) out = toUtf16Lenient(utf8);
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    toUtf16(utf8, out);
    return out;
}

void fromUtf16Le(std::span<const std::uint8_t> bytes, std::u16string& out) {
    // An odd size must skip the fast path, which counts whole units and would silently drop the
    // last byte.
    if (bytes.size() % 2 != 0 || !utf16LeIfWellFormed(bytes.data(), bytes.size() / 2, out))
        out = decodeUtf16Le(bytes.data(), bytes.size());
}

std::u16string fromUtf16Le(std::span<const std::uint8_t> bytes) {
    std::u16string out;
    fromUtf16Le(bytes, out);
    return out;
}

std::u16string fromUtf16Le(std::string_view bytes) {
    return fromUtf16Le(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Writes the low byte first whatever the machine's byte order, so U+20AC gives AC 20. Lone
// surrogates pass through unchanged.
std::vector<std::uint8_t> toUtf16Le(std::u16string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 2);
    for (char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return out;
}

std::u16string asciiLower(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) c = asciiToLower(c);
    return out;
}

std::u16string asciiUpper(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) c = asciiToUpper(c);
    return out;
}

bool equalsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b) {
    // Case mapping never changes the length, so different sizes settle the answer; the check also
    // keeps b[i] in range.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiToLower(a[i]) != asciiToLower(b[i])) return false;
    return true;
}

// Text of nothing but white space gives an empty view. The result points into the storage of `s`
// and must not outlive it.
std::u16string_view trimAsciiSpace(std::u16string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isAsciiSpace(s[b])) ++b;
    while (e > b && isAsciiSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string_view trimAsciiSpace(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isAsciiSpace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && isAsciiSpace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::u16string fromAscii(std::string_view ascii) {
    std::u16string out;
    out.reserve(ascii.size());
    for (char c : ascii) {
        const auto b = static_cast<unsigned char>(c);
        // Each byte is judged alone, so a two-byte UTF-8 letter becomes two U+FFFD.
        out.push_back(b < 0x80 ? static_cast<char16_t>(b) : ReplacementChar);
    }
    return out;
}

}  // namespace engine::text
