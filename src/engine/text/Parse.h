#pragma once

#include <concepts>
#include <optional>
#include <string_view>

namespace engine::text {

template <class T>
concept ParseInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// Invariant integer parsing: optional white space around, one optional sign ('-' only when T is signed or the
// value is zero), ASCII digits. Anything else, an empty text and a value outside T fail.
template <ParseInteger T>
std::optional<T> parseInt(std::u16string_view text);
template <ParseInteger T>
std::optional<T> parseInt(std::string_view text);

// Invariant decimal parsing: optional white space around, one optional sign, digits with an optional '.' and
// exponent ("1.5", ".5", "2.", "1e-3"), or NaN / Infinity (any case). No group separators. A value too large for
// the type fails; one too small becomes zero.
std::optional<float> parseFloat(std::u16string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::u16string_view text);
std::optional<double> parseDouble(std::string_view text);

// The integer types parseInt is built for, once: the declarations here and the definitions in Parse.cpp expand it.
// clang-format off
#define ENGINE_TEXT_PARSE_INT_TYPES(X) \
    X(signed char)                     \
    X(unsigned char)                   \
    X(short)                           \
    X(unsigned short)                  \
    X(int)                             \
    X(unsigned int)                    \
    X(long)                            \
    X(unsigned long)                   \
    X(long long)                       \
    X(unsigned long long)
// clang-format on

#define ENGINE_TEXT_PARSE_INT(T)                                       \
    extern template std::optional<T> parseInt<T>(std::u16string_view); \
    extern template std::optional<T> parseInt<T>(std::string_view);
ENGINE_TEXT_PARSE_INT_TYPES(ENGINE_TEXT_PARSE_INT)
#undef ENGINE_TEXT_PARSE_INT

}  // namespace engine::text
