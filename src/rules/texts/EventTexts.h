#pragma once

#include <cstdint>

// The event screens: the event square, the level rewards, the money event and the VIP ranks.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace EventTexts {

inline constexpr std::int32_t UseKeyAsk = 50258;           // use keys on the group? (format)
inline constexpr std::int32_t LevelRewardStep = 50207;     // the reward at the level (format)
inline constexpr std::int32_t LevelRewardClaimed = 50204;  // the level reward received (format)
inline constexpr std::int32_t LevelRewardFailed = 50212;   // the level reward was not received
inline constexpr std::int32_t NotOpen = 50098;             // the event is not open
inline constexpr std::int32_t Failed = 110014;             // the event's request failed
inline constexpr std::int32_t VipLoopTime = 145014;        // the VIP rank's loop time (format)
inline constexpr std::int32_t VipRotaryCount = 145015;     // the VIP rank's rotary count (format)
inline constexpr std::int32_t VipRotaryTime = 145016;      // the VIP rank's rotary time (format)
inline constexpr std::int32_t VipSearchTime = 145017;      // the VIP rank's search time (format)
inline constexpr std::int32_t VipNewBenefit = 145018;      // a benefit new at this rank (format)
inline constexpr std::int32_t VipMoreBenefit = 145019;     // a benefit increased at this rank (format)
inline constexpr std::int32_t CoopRewardAnnounce = 60109;  // a player's co-op reward, with the group word (format)
inline constexpr std::int32_t CoopGroup1 = 60111;          // group 1's word
inline constexpr std::int32_t CoopGroup2 = 60112;          // group 2's word

inline constexpr std::int32_t KeysShort = 50254;    // not enough keys
inline constexpr std::int32_t KeyTimeOver = 50257;  // the key's time is over
inline constexpr std::int32_t GroupClosed = 50259;  // the stage group is closed
inline constexpr std::int32_t NoStages = 50307;     // no stage is open in the group
inline constexpr std::int32_t PointNow = 50234;     // the points now

inline constexpr std::int32_t StageClosed = 50099;   // the event stage has closed
inline constexpr std::int32_t KeyUseFailed = 50255;  // the key could not be used
inline constexpr std::int32_t KeyClosed = 50256;     // the event takes no keys now

}  // namespace EventTexts
