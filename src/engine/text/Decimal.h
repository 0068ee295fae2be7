#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Integers written in plain decimal digits without the composite formatter and without the heap, for texts that
// change every frame or on every refilled row of a list (counts, levels, countdowns).
namespace engine::text {

// The most units a decimal of a 64-bit integer takes: a minus sign and 19 digits.
inline constexpr std::size_t kMaxDecimalUnits = 20;

// Writes value at the front of `out`: a '-' when it is negative, then at least minDigits digits (zero-padded; 1 to
// 19, clamped). Returns the units written; writes nothing and returns 0 when `out` is too short for the whole number.
std::size_t writeDecimal(std::span<char16_t> out, std::int64_t value, int minDigits = 1);
// The same in ASCII, for picture and file names.
std::size_t writeDecimal(std::span<char> out, std::int64_t value, int minDigits = 1);

// The number as text in the caller's buffer, valid while the buffer is.
inline std::u16string_view decimal(std::span<char16_t> buffer, std::int64_t value, int minDigits = 1) {
    return {buffer.data(), writeDecimal(buffer, value, minDigits)};
}

// Appends the number to `out`, which allocates only when `out` has to grow.
void appendDecimal(std::u16string& out, std::int64_t value, int minDigits = 1);
void appendDecimal(std::string& out, std::int64_t value, int minDigits = 1);

// Appends the number with its thousands grouped by commas ("-1,234,567"), as the "#,0" format writes it.
void appendGroupedDecimal(std::u16string& out, std::int64_t value);

}  // namespace engine::text
