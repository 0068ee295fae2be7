#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

inline constexpr char16_t ReplacementChar = u'\uFFFD';

// Lenient conversions: every malformed sequence (invalid UTF-8, a lone surrogate) becomes one U+FFFD, following
// the "maximal subpart" practice, so that a truncated or corrupt text never fails to convert.
std::u16string toUtf16(std::string_view utf8);
// The same into `out`, reusing its storage (hot loops such as table decoding).
void toUtf16(std::string_view utf8, std::u16string& out);
std::string toUtf8(std::u16string_view text);

// UTF-16 little endian as bytes. No BOM is written; a BOM that is read stays in the text as U+FEFF.
// An odd trailing byte and lone surrogates become U+FFFD.
std::u16string fromUtf16Le(std::span<const std::uint8_t> bytes);
std::u16string fromUtf16Le(std::string_view bytes);
void fromUtf16Le(std::span<const std::uint8_t> bytes, std::u16string& out);
std::vector<std::uint8_t> toUtf16Le(std::u16string_view text);

// Decoding into storage of the caller's (text pools). The UTF-16 length of n bytes of well-formed UTF-8 (for any
// other bytes a bound that the decoder below never writes past); the decoding into exactly that many units; and
// `units` units of UTF-16 little endian. Both give false for text that is not well formed — `out` is then partly
// written and the lenient converters above give the text.
std::size_t utf16UnitsOfUtf8(const std::uint8_t* p, std::size_t n);
bool decodeUtf8IfWellFormed(const std::uint8_t* p, std::size_t n, char16_t* out, std::size_t units);
bool decodeUtf16LeIfWellFormed(const std::uint8_t* p, std::size_t units, char16_t* out);

constexpr bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The code point starting at `i` (a lone surrogate reads as itself) and its length in units (1 or 2).
// `i` must be inside the text.
constexpr char32_t codePointAt(std::u16string_view s, std::size_t i, std::size_t* units = nullptr) {
    const char16_t c = s[i];
    if (isHighSurrogate(c) && i + 1 < s.size() && isLowSurrogate(s[i + 1])) {
        if (units) *units = 2;
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (static_cast<char32_t>(s[i + 1]) - 0xDC00);
    }
    if (units) *units = 1;
    return c;
}

// Appends a code point as UTF-16; a value outside Unicode becomes U+FFFD.
void appendCodePoint(std::u16string& out, char32_t cp);

// ASCII helpers for protocol-level text (numbers, keys, format strings); they leave other characters alone. The
// digit tests take any character type, so bytes and UTF-16 share them.
template <class C>
constexpr bool isAsciiDigit(C c) {
    return c >= C('0') && c <= C('9');
}
// A hex digit of either case gives its value, anything else -1.
template <class C>
constexpr int asciiHexValue(C c) {
    if (c >= C('0') && c <= C('9')) return static_cast<int>(c - C('0'));
    if (c >= C('a') && c <= C('f')) return static_cast<int>(c - C('a')) + 10;
    if (c >= C('A') && c <= C('F')) return static_cast<int>(c - C('A')) + 10;
    return -1;
}
constexpr bool isAsciiAlpha(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
// Tab, line feed, vertical tab, form feed, carriage return and space.
constexpr bool isAsciiSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
constexpr char16_t asciiToLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
constexpr char16_t asciiToUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

std::u16string asciiLower(std::u16string_view s);
std::u16string asciiUpper(std::u16string_view s);
bool equalsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b);
std::u16string_view trimAsciiSpace(std::u16string_view s);
std::string_view trimAsciiSpace(std::string_view s);

// Widens ASCII text without decoding; bytes above 0x7F become U+FFFD. For literals and protocol text.
std::u16string fromAscii(std::string_view ascii);

}  // namespace engine::text
