#pragma once

#include <cstdint>

// Texts of a character: profession, gender, morale and its marks.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace CharacterTexts {

inline constexpr std::int32_t StrengthenBonus = 60115;  // the strengthening bonus
inline constexpr std::int32_t Profession1 = 27995;      // profession 1
inline constexpr std::int32_t Profession2 = 27998;      // profession 2
inline constexpr std::int32_t Profession3 = 27996;      // profession 3
inline constexpr std::int32_t Profession4 = 27997;      // profession 4
inline constexpr std::int32_t Profession5 = 27999;      // profession 5
inline constexpr std::int32_t Profession6 = 60071;      // profession 6
inline constexpr std::int32_t Gender1 = 10164;          // gender 1
inline constexpr std::int32_t Gender2 = 10165;          // gender 2
inline constexpr std::int32_t MoraleBase = 60050;       // minus the morale level: its name
inline constexpr std::int32_t RarityHead = 60113;       // before the rarity mark

}  // namespace CharacterTexts
