#pragma once

#include <cstdint>

// The modes of the mode menu, in the order of its entries B0 to B8.
enum class EQuestKind : std::uint8_t {
    Adventure = 0,
    Activity = 1,
    Class = 2,
    Defence = 3,
    Infinity = 4,
    Frontier = 5,
    Tower = 6,
    Fight = 7,
    Crusade = 8,
};

inline constexpr int ACT_NUM = 9;
