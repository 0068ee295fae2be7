#pragma once

#include <cstdint>

// The endless tower: its conditions and its rankings.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace TowerTexts {

inline constexpr std::int32_t DebuffTimes = 10154;          // a debuff at most so many times (format)
inline constexpr std::int32_t WithOrWithoutInTeam = 10157;  // with or without in the team (format)
inline constexpr std::int32_t CharStar = 10159;             // a character of so many stars (format)
inline constexpr std::int32_t NoDefend = 10160;             // without defending
inline constexpr std::int32_t With = 10162;                 // with
inline constexpr std::int32_t Without = 10163;              // without
// ---- the tower's rankings ----
inline constexpr std::int32_t RankTop100Title = 10092;   // the top 100's view
inline constexpr std::int32_t RankFriendsTitle = 10093;  // the friends' view
inline constexpr std::int32_t RankFloor = 10094;         // the floor reached (format)

inline constexpr std::int32_t NoInfinity = 10088;  // the endless tower is not open

}  // namespace TowerTexts
