/*
 * Reads a signed decimal integer from UTF-8 or UTF-16 text through one shared template. Malformed
 * text throws, while a number beyond the long long range sets overflow and returns 0, so callers
 * must test the flag before using the result.
 */
#include "app/GUtil.h"

#include "engine/text/Utf.h"

namespace {

template <class Char>
long long parseDecimalText(std::basic_string_view<Char> text, bool& overflow) {
    overflow = false;
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && engine::text::isAsciiSpace(static_cast<char16_t>(text[i]))) ++i;
    while (end > i && engine::text::isAsciiSpace(static_cast<char16_t>(text[end - 1]))) --end;
    bool negative = false;
    if (i < end && (text[i] == Char('+') || text[i] == Char('-'))) {
        negative = text[i] == Char('-');
        ++i;
    }
    if (i == end) throw std::invalid_argument("not a decimal integer");
    // Any magnitude above the int64 range only needs to be known as too large.
    constexpr unsigned long long limit = 9223372036854775808ull;  // -(min of long long)
    unsigned long long magnitude = 0;
    for (; i < end; ++i) {
        const auto c = static_cast<char16_t>(text[i]);
        if (!engine::text::isAsciiDigit(c)) throw std::invalid_argument("not a decimal integer");
        const auto digit = static_cast<unsigned long long>(c - u'0');
        // Tested before multiplying, so magnitude never passes limit: after 922337203685477580 a
        // digit of 8 still fits, since (limit - 8) / 10 is that same number, but 9 does not.
        if (overflow || magnitude > (limit - digit) / 10) {
            overflow = true;
            // The scan goes on so that a stray character further along still throws as malformed.
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (overflow) return 0;
    if (negative)
        return magnitude == limit ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
    // 2^63 is representable only with a minus sign.
    if (magnitude == limit) {
        overflow = true;
        return 0;
    }
    return static_cast<long long>(magnitude);
}

}  // namespace

long long GUtil::parseDecimal(std::u16string_view text, bool& overflow) { return parseDecimalText(text, overflow); }

long long GUtil::parseDecimal(std::string_view text, bool& overflow) { return parseDecimalText(text, overflow); }
