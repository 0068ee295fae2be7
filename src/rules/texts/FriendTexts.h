#pragma once

#include <cstdint>

// The friend screens: the player card's times and comment, the list's sort buttons.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace FriendTexts {

inline constexpr std::int32_t NoComment = 50028;      // a player without a comment
inline constexpr std::int32_t LongAgo = 50306;        // last online more than 30 days ago
inline constexpr std::int32_t MinutesAgo = 60016;     // after a count of minutes
inline constexpr std::int32_t HoursAgo = 60017;       // after a count of hours
inline constexpr std::int32_t DaysAgo = 60018;        // after a count of days
inline constexpr std::int32_t SortHighToLow = 50311;  // the sort direction, high to low
inline constexpr std::int32_t SortLowToHigh = 50312;  // the sort direction, low to high
inline constexpr std::int32_t SortKindBase = 120000;  // + the sort kind: the sort button's text

}  // namespace FriendTexts
