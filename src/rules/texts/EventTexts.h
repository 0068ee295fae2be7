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

inline constexpr std::int32_t VipLoginRewards = 145011;      // the VIP rank's login rewards (format)
inline constexpr std::int32_t VipLoginStreak = 145012;       // days logged in a row and the points gained (format)
inline constexpr std::int32_t VipRankReached = 145010;       // the VIP rank reached (format)
inline constexpr std::int32_t VipRank = 145006;              // the VIP rank (format)
inline constexpr std::int32_t VipPointsGained = 145007;      // the VIP points gained (format)
inline constexpr std::int32_t VipPointsToNext = 145008;      // the VIP points to the next rank (format)
inline constexpr std::int32_t FirstWeekGot = 60084;          // today's first-week bonus is in the gift box
inline constexpr std::int32_t FirstWeekGotLast = 60085;      // the last first-week bonus is in the gift box
inline constexpr std::int32_t LoginEventDates = 70008;       // the login event's first and last day (format)
inline constexpr std::int32_t LoginDays = 70001;             // logged in so many days (format)
inline constexpr std::int32_t ResignAsk = 10114;             // sign the missed day for the price? (format)
inline constexpr std::int32_t LevelRewardClaim = 50211;      // claim: a level reward's button
inline constexpr std::int32_t LevelRewardCollected = 50203;  // a level reward collected
inline constexpr std::int32_t LevelRewardLevelLow = 50202;   // the level is too low for the reward
inline constexpr std::int32_t LevelRewardNotYet = 50201;     // a level reward not reached yet
inline constexpr std::int32_t PointAdded = 50235;            // before the points added
inline constexpr std::int32_t PointTotal = 50236;            // before the points in all

inline constexpr std::int32_t TopUpCrystals = 10097;  // top up so many crystals (format)
inline constexpr std::int32_t TopUpDays = 10098;      // top up on so many days (format)
inline constexpr std::int32_t SpendCrystals = 10100;  // spend so many crystals (format)

}  // namespace EventTexts
