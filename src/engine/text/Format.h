#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::text {

namespace detail {
template <class T>
concept FormatInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;
}

// One argument of the composite formatter. Strings are viewed, not copied, so an argument must not outlive the
// value it was made from; format() builds and uses them within one call.
class FormatArg {
public:
    enum class Type : std::uint8_t { Signed, Unsigned, Float, Double, Bool, Char, Utf16, Utf8, DateTime, TimeSpan };

    // Integers keep their width in bytes, which hex output of negative values depends on.
    template <detail::FormatInteger T>
    FormatArg(T value) : type_(std::is_signed_v<T> ? Type::Signed : Type::Unsigned), bytes_(sizeof(T)) {
        if constexpr (std::is_signed_v<T>)
            v_.i = value;
        else
            v_.u = value;
    }
    FormatArg(float value) : type_(Type::Float) { v_.f = value; }
    FormatArg(double value) : type_(Type::Double) { v_.d = value; }
    FormatArg(bool value) : type_(Type::Bool) { v_.b = value; }
    FormatArg(char16_t value) : type_(Type::Char) { v_.c = value; }
    // A single byte; only ASCII makes sense here, anything else reads as U+FFFD.
    FormatArg(char value) : type_(Type::Char) {
        v_.c = static_cast<unsigned char>(value) < 0x80 ? static_cast<char16_t>(value) : u'\uFFFD';
    }
    FormatArg(std::u16string_view value) : type_(Type::Utf16) { v_.s = {value.data(), value.size()}; }
    FormatArg(const std::u16string& value) : FormatArg(std::u16string_view(value)) {}
    FormatArg(const char16_t* value) : FormatArg(value ? std::u16string_view(value) : std::u16string_view()) {}
    // UTF-8, converted leniently.
    FormatArg(std::string_view value) : type_(Type::Utf8) { v_.s = {value.data(), value.size()}; }
    FormatArg(const std::string& value) : FormatArg(std::string_view(value)) {}
    FormatArg(const char* value) : FormatArg(value ? std::string_view(value) : std::string_view()) {}
    FormatArg(engine::DateTime value) : type_(Type::DateTime), kind_(value.kind()) { v_.i = value.ticks(); }
    FormatArg(engine::TimeSpan value) : type_(Type::TimeSpan) { v_.i = value.ticks(); }

    Type type() const { return type_; }
    // Width in bytes of an integer argument.
    int bytes() const { return bytes_; }
    std::int64_t asSigned() const { return v_.i; }
    std::uint64_t asUnsigned() const { return v_.u; }
    float asFloat() const { return v_.f; }
    double asDouble() const { return v_.d; }
    bool asBool() const { return v_.b; }
    char16_t asChar() const { return v_.c; }
    std::u16string_view asUtf16() const { return {static_cast<const char16_t*>(v_.s.data), v_.s.size}; }
    std::string_view asUtf8() const { return {static_cast<const char*>(v_.s.data), v_.s.size}; }
    engine::DateTime asDateTime() const { return engine::DateTime(v_.i, kind_); }
    engine::TimeSpan asTimeSpan() const { return engine::TimeSpan(v_.i); }

private:
    struct View {
        const void* data;
        std::size_t size;
    };
    union Value {
        std::int64_t i;
        std::uint64_t u;
        float f;
        double d;
        bool b;
        char16_t c;
        View s;
    };
    Value v_{};
    Type type_;
    std::uint8_t bytes_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The composite formatter: "{index[,alignment][:format]}" placeholders, "{{" and "}}" for braces. Formats are
// often downloaded texts, so nothing here throws: a malformed placeholder, or one whose index has no argument,
// is copied through as written and one warning is logged for the call. The culture is fixed (see Format.cpp).
std::u16string formatArgs(std::u16string_view format, std::span<const FormatArg> args);
// The same written over `out`, reusing its storage: a text rewritten while a screen counts makes no heap block once
// the storage has grown to the longest text. `out` must not be the format's own storage.
void formatArgsInto(std::u16string& out, std::u16string_view format, std::span<const FormatArg> args);

template <class... Args>
std::u16string format(std::u16string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return formatArgs(fmt, list);
}

template <class... Args>
void formatInto(std::u16string& out, std::u16string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    formatArgsInto(out, fmt, list);
}

// The same with a UTF-8 format and result, for log lines and file names.
std::string format8Args(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string format8(std::string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return format8Args(fmt, list);
}

// One value with one format specifier ("N0", "X2", "yyyy/MM/dd"), as a placeholder would write it.
std::u16string toString(const FormatArg& value, std::u16string_view format = {});

}  // namespace engine::text
