#pragma once

#include <cstdint>

// Texts of the stages and their maps.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace StageTexts {

inline constexpr std::int32_t SearchMapBase = 51300;  // plus the map id: the search map name
inline constexpr std::int32_t MapNameBase = 50700;    // plus the map id: the map name
inline constexpr std::int32_t StageHint = 60063;      // a stage and its city (format)
inline constexpr std::int32_t PkResult1 = 10031;      // the player battle won (format)
inline constexpr std::int32_t PkResult2 = 10032;      // the player battle lost (format)
inline constexpr std::int32_t PkResult3 = 10033;      // the player battle ended even
inline constexpr std::int32_t PkResultOther = 10034;  // the player battle did not happen
inline constexpr std::int32_t RoundMismatch = 10009;  // the round's number does not match
inline constexpr std::int32_t PkAsk = 10030;          // fight the player?
inline constexpr std::int32_t ResShort = 10001;       // not enough of a stage resource (format)

}  // namespace StageTexts
