#pragma once

#include <cstdint>

// Lengths, in characters, of the fixed text fields.
class GWideCharConst {
public:
    static constexpr std::int32_t Len_16 = 16;
    static constexpr std::int32_t Len_32 = 32;
    static constexpr std::int32_t Len_64 = 64;
    static constexpr std::int32_t Len_100 = 100;
    static constexpr std::int32_t Len_200 = 200;
};
