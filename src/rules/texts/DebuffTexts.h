#pragma once

#include <cstdint>

// The names of the six debuffs, by their effect.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace DebuffTexts {

inline constexpr std::int32_t Effect30 = 11000;   // effect 30
inline constexpr std::int32_t Effect138 = 11001;  // effect 138
inline constexpr std::int32_t Effect59 = 11002;   // effect 59
inline constexpr std::int32_t Effect67 = 11003;   // effect 67
inline constexpr std::int32_t Effect68 = 11004;   // effect 68
inline constexpr std::int32_t Effect79 = 11005;   // effect 79

}  // namespace DebuffTexts
