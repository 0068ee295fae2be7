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

inline constexpr std::int32_t EndTurn = 10149;      // end within so many turns (format)
inline constexpr std::int32_t ActTimes = 10150;     // act at most so many times (format)
inline constexpr std::int32_t SkillTimes = 10151;   // use skills at most so many times (format)
inline constexpr std::int32_t HealItem = 10152;     // use healing items at most so many times (format)
inline constexpr std::int32_t DownTimes = 10153;    // be knocked down at most so many times (format)
inline constexpr std::int32_t BattleVal = 10155;    // a team power of at most so much (format)
inline constexpr std::int32_t ClassMix = 10156;     // so many professions at most in the team (format)
inline constexpr std::int32_t TeamStar = 10158;     // the team's stars at most so many (format)
inline constexpr std::int32_t DefendTimes = 10168;  // defend at most so many times (format)
inline constexpr std::int32_t BeDamage = 10161;     // take at most so much damage (format)

inline constexpr std::int32_t NoEnergy = 10174;  // no tower energy left

inline constexpr std::int32_t Energy = 10167;         // the tower energy (format)
inline constexpr std::int32_t FloorTitle = 10166;     // the tower floor (format)
inline constexpr std::int32_t RewardStars = 10169;    // a star reward's stars (format)
inline constexpr std::int32_t StarsEarned = 10170;    // the stars earned (format)
inline constexpr std::int32_t RewardButton = 90006;   // the star rewards' button
inline constexpr std::int32_t RankStars = 10173;      // a ranked player's stars (format)
inline constexpr std::int32_t InfinityFloor = 10090;  // the endless tower's floor (format)

}  // namespace TowerTexts
