/*
 * Writes 64-bit integers as decimal digits through one template shared by the char and char16_t
 * entry points. Digits are produced lowest first in a local array and copied out in reverse, but
 * only once the whole number is known to fit. The append functions go through a stack buffer that
 * holds any value.
 */
#include "engine/text/Decimal.h"

#include <algorithm>
#include <array>

namespace engine::text {

namespace {

namespace Decimal_cpp {
template <class Char>
std::size_t write(std::span<Char> out, std::int64_t value, int minDigits) {
    // The upper limit of 19 leaves one unit of the array for the sign.
    minDigits = std::clamp(minDigits, 1, static_cast<int>(kMaxDecimalUnits) - 1);
    // The magnitude taken unsigned, so that the smallest value has one too.
    const bool negative = value < 0;
    std::uint64_t u = negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::array<Char, kMaxDecimalUnits> digits{};
    std::size_t n = 0;
    // The loop runs at least once, so zero gives "0".
    do {
        digits[n++] = static_cast<Char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    while (n < static_cast<std::size_t>(minDigits)) digits[n++] = Char('0');
    const std::size_t total = n + (negative ? 1 : 0);
    if (total > out.size()) return 0;
    std::size_t at = 0;
    if (negative) out[at++] = Char('-');
    while (n > 0) out[at++] = digits[--n];
    return total;
}
}  // namespace Decimal_cpp

template <class Char>
void append(std::basic_string<Char>& out, std::int64_t value, int minDigits) {
    // Large enough for every value and clamped width, so write cannot return 0 here.
    std::array<Char, kMaxDecimalUnits> buffer{};
    out.append(buffer.data(), Decimal_cpp::write(std::span<Char>(buffer), value, minDigits));
}

}  // namespace

std::size_t writeDecimal(std::span<char16_t> out, std::int64_t value, int minDigits) {
    return Decimal_cpp::write(out, value, minDigits);
}

std::size_t writeDecimal(std::span<char> out, std::int64_t value, int minDigits) {
    return Decimal_cpp::write(out, value, minDigits);
}

void appendDecimal(std::u16string& out, std::int64_t value, int minDigits) { append(out, value, minDigits); }

void appendDecimal(std::string& out, std::int64_t value, int minDigits) { append(out, value, minDigits); }

void appendGroupedDecimal(std::u16string& out, std::int64_t value) {
    std::array<char16_t, kMaxDecimalUnits> buffer{};
    const std::u16string_view plain = decimal(buffer, value);
    const std::size_t sign = value < 0 ? 1 : 0;
    out.append(plain.substr(0, sign));
    const std::u16string_view digits = plain.substr(sign);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before index 1 and one before index 4. The sign was split off first so that it does
        // not count.
        if (i != 0 && (digits.size() - i) % 3 == 0) out.push_back(u',');
        out.push_back(digits[i]);
    }
}

}  // namespace engine::text
