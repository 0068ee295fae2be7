/*
 * Turns UTF-16 or byte text into numbers without consulting the locale. Both text widths share one
 * template each for integers and floats, and both trim the text first and reject it unless what is
 * left fits the grammar. Integers are accumulated in 64 bits and then fitted to the target type.
 * Floats are copied into an ASCII buffer as the grammar is checked, and std::from_chars converts
 * that buffer. Failure is reported as an empty optional, never as an exception for bad input.
 */
#include "engine/text/Parse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include "engine/text/Utf.h"

namespace engine::text {

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
// Unicode spaces such as U+00A0 are not trimmed, so a number next to one fails.
template <class C>
constexpr bool isSpace(C c) {
    return c == C(' ') || (c >= C('\t') && c <= C('\r'));
}

template <class C>
std::basic_string_view<C> trim(std::basic_string_view<C> s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Works on the magnitude alone and applies the sign at the end. White space between sign and
// digits fails, since trimming happens before the sign is taken off.
template <class T, class C>
std::optional<T> parseIntImpl(std::basic_string_view<C> text) {
    std::basic_string_view<C> s = trim(text);
    bool negative = false;
    if (!s.empty() && (s[0] == C('+') || s[0] == C('-'))) {
        negative = s[0] == C('-');
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (C c : s) {
        if (!isAsciiDigit(c)) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - C('0'));
        // Tests before multiplying, because unsigned overflow would wrap silently. With
        // 1844674407370955161 so far, a next digit 5 just reaches the 64-bit maximum and passes,
        // while 6 is refused.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative) {
        if constexpr (std::is_signed_v<T>) {
            // The negative range reaches one further than the positive. For signed char the limit
            // is 128: "-128" returns the minimum directly, as 128 has no positive signed char to
            // negate, and "-129" fails.
            const auto limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1;
            if (value > limit) return std::nullopt;
            if (value == limit) return std::numeric_limits<T>::min();
            return static_cast<T>(-static_cast<T>(value));
        } else {
            if (value != 0) return std::nullopt;
            return T{0};
        }
    }
    if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(value);
}

namespace Parse_cpp {
// Folds only A-Z of the first argument, so the second must already be lower case.
bool equalsIgnoreCase(std::string_view a, std::string_view lowerB) {
    if (a.size() != lowerB.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != lowerB[i]) return false;
    }
    return true;
}
}  // namespace Parse_cpp

template <class F, class C>
std::optional<F> parseFloatImpl(std::basic_string_view<C> text) {
    const std::basic_string_view<C> s = trim(text);
    // Narrow to ASCII while checking the grammar, so that from_chars sees only what we accept.
    std::string ascii;
    ascii.reserve(s.size());
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == C('+') || s[i] == C('-'))) {
        negative = s[i] == C('-');
        ++i;
    }
    // Only a minus is copied, since from_chars does not accept a leading plus.
    if (negative) ascii.push_back('-');

    const std::size_t bodyStart = i;
    std::size_t intDigits = 0, fracDigits = 0;
    long leadingZeros = 0;      // zeros before the first significant digit, across the point
    long significantPoint = 0;  // position of the point relative to the first significant digit
    bool seenSignificant = false;
    while (i < s.size() && isAsciiDigit(s[i])) {
        if (s[i] != C('0')) seenSignificant = true;
        // Counts integer digits from the first nonzero one: "0012.5" gives 2.
        if (seenSignificant) ++significantPoint;
        ascii.push_back(static_cast<char>(s[i++]));
        ++intDigits;
    }
    if (i < s.size() && s[i] == C('.')) {
        ascii.push_back('.');
        ++i;
        while (i < s.size() && isAsciiDigit(s[i])) {
            if (s[i] != C('0')) seenSignificant = true;
            if (!seenSignificant) ++leadingZeros;
            ascii.push_back(static_cast<char>(s[i++]));
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0) {
        // Not a number: maybe one of the special names.
        std::string word;
        for (std::size_t k = bodyStart; k < s.size(); ++k) {
            // Checked before narrowing, or a wide character could pass for a letter: U+016E would
            // shrink to 0x6E, 'n'.
            if (s[k] > C(0x7F)) return std::nullopt;
            word.push_back(static_cast<char>(s[k]));
        }
        if (Parse_cpp::equalsIgnoreCase(word, "infinity"))
            return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        if (Parse_cpp::equalsIgnoreCase(word, "nan")) return std::numeric_limits<F>::quiet_NaN();
        return std::nullopt;
    }
    long exponent = 0;
    if (i < s.size() && (s[i] == C('e') || s[i] == C('E'))) {
        ascii.push_back('e');
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == C('+') || s[i] == C('-'))) {
            expNegative = s[i] == C('-');
            ascii.push_back(static_cast<char>(s[i++]));
        }
        std::size_t expDigits = 0;
        while (i < s.size() && isAsciiDigit(s[i])) {
            // Stops growing at seven digits, at most 9,999,999, so a long exponent cannot
            // overflow. The buffer still receives every digit.
            if (exponent < 1'000'000) exponent = exponent * 10 + (s[i] - C('0'));
            ascii.push_back(static_cast<char>(s[i++]));
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;

    F value{};
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // A zero stays zero whatever its exponent; "0e9999" must not count as too large.
        if (!seenSignificant) return negative ? -F(0) : F(0);
        // Decimal magnitude of the first significant digit decides between overflow and underflow.
        const long magnitude = (significantPoint > 0 ? significantPoint : -leadingZeros) + exponent;
        // "1e400" has magnitude 1 + 400 = 401 and fails; "0.001e-400" has -2 - 400 = -402 and
        // becomes zero with its sign kept.
        if (magnitude > 0) return std::nullopt;
        return negative ? -F(0) : F(0);
    }
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) return std::nullopt;
    return value;
}

}  // namespace

template <ParseInteger T>
std::optional<T> parseInt(std::u16string_view text) {
    return parseIntImpl<T>(text);
}

template <ParseInteger T>
std::optional<T> parseInt(std::string_view text) {
    return parseIntImpl<T>(text);
}

std::optional<float> parseFloat(std::u16string_view text) { return parseFloatImpl<float>(text); }
std::optional<float> parseFloat(std::string_view text) { return parseFloatImpl<float>(text); }
std::optional<double> parseDouble(std::u16string_view text) { return parseFloatImpl<double>(text); }
std::optional<double> parseDouble(std::string_view text) { return parseFloatImpl<double>(text); }

#define ENGINE_TEXT_PARSE_INT(T)                                \
    template std::optional<T> parseInt<T>(std::u16string_view); \
    template std::optional<T> parseInt<T>(std::string_view);
// The template bodies are visible only here, so other sources can link parseInt only for the types
// in this list.
ENGINE_TEXT_PARSE_INT_TYPES(ENGINE_TEXT_PARSE_INT)
#undef ENGINE_TEXT_PARSE_INT

}  // namespace engine::text
