#pragma once

#include <cstdint>

// Texts of the account screens: the new character's name, the binding, the movie.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace SystemTexts {

inline constexpr std::int32_t NameTooLong = 60065;    // the name is too long
inline constexpr std::int32_t NameDirty = 60027;      // the name holds a blocked word
inline constexpr std::int32_t NameRejected = 60066;   // the name was refused, the reasons follow
inline constexpr std::int32_t MovieFailed = 10085;    // the movie did not play
inline constexpr std::int32_t BoundWith = 60181;      // the account is bound to (format)
inline constexpr std::int32_t BoundFacebook = 60182;  // the social account
inline constexpr std::int32_t BoundOther = 60183;     // the other account
inline constexpr std::int32_t NotBound = 60180;       // the account is bound to nothing

}  // namespace SystemTexts
