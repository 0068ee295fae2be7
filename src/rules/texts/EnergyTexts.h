#pragma once

#include <cstdint>

// The names of the energies and their recovery.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace EnergyTexts {

inline constexpr std::int32_t RobberyAp = 90011;    // energy kind 2, the robbery points
inline constexpr std::int32_t Energy3 = 80002;      // energy kind 3
inline constexpr std::int32_t Energy4 = 130017;     // energy kind 4
inline constexpr std::int32_t Energy5 = 10055;      // energy kind 5
inline constexpr std::int32_t Energy6 = 10056;      // energy kind 6
inline constexpr std::int32_t ClassAp = 15107;      // the class battle's points, now of most (format)
inline constexpr std::int32_t ClassApFull = 80050;  // the class battle's points are full
inline constexpr std::int32_t ClassApNext = 80049;  // the class battle's next point in

inline constexpr std::int32_t ApShort = 50075;  // not enough action points

}  // namespace EnergyTexts
