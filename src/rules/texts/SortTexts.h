#pragma once

#include <cstdint>

// The names of the sort orders.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace SortTexts {

inline constexpr std::int32_t SortKindBase = 120000;     // plus the sort kind: its name
inline constexpr std::int32_t SortDefault = 120001;      // sort kind 1
inline constexpr std::int32_t SortDescending = 120101;   // high to low
inline constexpr std::int32_t SortAscending = 120102;    // low to high
inline constexpr std::int32_t SortDescending3 = 120104;  // high to low, sort kind 3
inline constexpr std::int32_t SortAscending3 = 120103;   // low to high, sort kind 3

inline constexpr std::int32_t OrderHighToLow = 20042;  // high to low
inline constexpr std::int32_t OrderLowToHigh = 20043;  // low to high
inline constexpr std::int32_t OrderDefault = 20031;    // the default order
inline constexpr std::int32_t UiLowToHigh = 20044;     // UI table: the direction low to high
inline constexpr std::int32_t UiHighToLow = 20045;     // UI table: the direction high to low

inline constexpr std::int32_t FilterCharTitle = 20058;  // the character filter's title
inline constexpr std::int32_t FilterItemTitle = 20023;  // the other items' filter title
inline constexpr std::int32_t FilterBeadTitle = 20038;  // the beads' filter title

}  // namespace SortTexts
