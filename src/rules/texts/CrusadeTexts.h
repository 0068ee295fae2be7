#pragma once

#include <cstdint>

// The crusade: its page, a boss's detail, the help question, the reward panel, the info page and its ranking.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace CrusadeTexts {

inline constexpr std::int32_t RewardListButton = 60140;  // the milestone reward list's button
inline constexpr std::int32_t BossesDefeated = 60141;    // bosses defeated in the act (format)
inline constexpr std::int32_t RewardTitle = 60142;       // a milestone's title on the reward list (format)
inline constexpr std::int32_t MilestoneBosses = 60143;   // follows the next milestone's count
inline constexpr std::int32_t NextMilestone = 60144;     // the next milestone's caption
inline constexpr std::int32_t RewardOf = 60145;          // the boss whose reward this is (format)
inline constexpr std::int32_t DiscoverCoin = 60146;      // coins for finding the boss (format)
inline constexpr std::int32_t CrusadeCoin = 60147;       // coins for fighting it (format)
inline constexpr std::int32_t BonusCoin = 60148;         // the bonus coins (format)
inline constexpr std::int32_t Damage = 60149;            // follows a participant's damage
inline constexpr std::int32_t FriendsAsked = 60150;      // the friends were called for help
inline constexpr std::int32_t FriendsNotAsked = 60151;   // the boss is fought alone
inline constexpr std::int32_t AttackCost = 60168;        // the light attack's energy cost (format)
inline constexpr std::int32_t FullAttackCost = 60169;    // the full attack's energy cost (format)
inline constexpr std::int32_t Claim = 60170;             // a defeated boss's claim button
inline constexpr std::int32_t Remove = 60171;            // an expired boss's remove button
inline constexpr std::int32_t Defeated = 60172;          // a defeated boss's state
inline constexpr std::int32_t TimeOver = 60173;          // an expired boss's state
inline constexpr std::int32_t BossFell = 60174;          // the boss fell before its detail came
inline constexpr std::int32_t NoRanking = 61004;         // the ranking has nobody yet

inline constexpr std::int32_t Failed = 60152;            // the crusade's request failed
inline constexpr std::int32_t HelpAlreadyAsked = 60153;  // help was asked for already
inline constexpr std::int32_t EnergyShort = 60154;       // not enough crusade energy
inline constexpr std::int32_t BossDead = 60155;          // the boss has been defeated
inline constexpr std::int32_t BossExpired = 60156;       // the boss's time is over
inline constexpr std::int32_t Ended = 60157;             // the crusade has ended
inline constexpr std::int32_t BossHeld = 61001;          // a boss is held already
inline constexpr std::int32_t NoBossFound = 61002;       // the search found no boss

}  // namespace CrusadeTexts
