#pragma once

#include <cstdint>

// Words that many screens put after or before a number.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace CommonTexts {

inline constexpr std::int32_t Level = 50241;    // level
inline constexpr std::int32_t Days = 50089;     // days
inline constexpr std::int32_t Hours = 50090;    // hours
inline constexpr std::int32_t Minutes = 50091;  // minutes
inline constexpr std::int32_t Seconds = 50251;  // seconds

}  // namespace CommonTexts
