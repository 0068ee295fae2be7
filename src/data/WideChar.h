#pragma once

#include "app/GWideCharConst.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A text held as UTF-16 characters, named for a width that nothing enforces: conversions keep every character.
// Values of different widths are different types, so they never compare equal. No record carries one, so no wire
// form is fixed for it.
template <std::int32_t Width>
struct WideChar {
    static constexpr std::int32_t kWidth = Width;

    std::u16string Text;

    WideChar() = default;
    WideChar(std::u16string_view text) : Text(text) {}
    WideChar(const std::u16string& text) : Text(text) {}
    WideChar(const char16_t* text) : Text(text ? text : u"") {}
    operator std::u16string() const { return Text; }
    std::u16string ToString() const { return Text; }

    // Ordinal and case-sensitive.
    friend bool operator==(const WideChar& a, const WideChar& b) { return a.Text == b.Text; }
    template <std::int32_t Other>
    bool Equals(const WideChar<Other>& other) const {
        if constexpr (Other != Width)
            return false;
        else
            return Text == other.Text;
    }
    std::size_t GetHashCode() const { return std::hash<std::u16string>{}(Text); }
};

using WideChar16 = WideChar<GWideCharConst::Len_16>;
using WideChar32 = WideChar<GWideCharConst::Len_32>;
using WideChar64 = WideChar<GWideCharConst::Len_64>;
using WideChar100 = WideChar<GWideCharConst::Len_100>;
using WideChar200 = WideChar<GWideCharConst::Len_200>;

template <std::int32_t Width>
struct std::hash<WideChar<Width>> {
    std::size_t operator()(const WideChar<Width>& value) const { return value.GetHashCode(); }
};
