#pragma once

#include <cstdint>

// The city defence event's screens.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace DefenceTexts {

inline constexpr std::int32_t GuildTotal = 130001;        // the guild's total, before its number
inline constexpr std::int32_t OwnTotal = 130002;          // the player's own total, before its number
inline constexpr std::int32_t Points = 130003;            // after a number of points
inline constexpr std::int32_t RewardPoints = 130004;      // the reward points of a battle (format)
inline constexpr std::int32_t TimeLeft = 130005;          // before the time the event has left
inline constexpr std::int32_t GuildBoard = 130006;        // the guild board's title
inline constexpr std::int32_t PersonBoard = 130007;       // the personal boards' title
inline constexpr std::int32_t GuildPoints = 130008;       // the guild's points (format)
inline constexpr std::int32_t GuildRank = 130009;         // the guild's rank (format)
inline constexpr std::int32_t OwnPoints = 130010;         // the player's points (format)
inline constexpr std::int32_t EventOver = 130011;         // the event is over
inline constexpr std::int32_t PointRewards = 130013;      // the guild point rewards' tab
inline constexpr std::int32_t PointRewardInfo = 130014;   // the guild's points now (format)
inline constexpr std::int32_t PointRewardTitle = 130015;  // a guild point reward's bound (format)
inline constexpr std::int32_t NoReward = 130016;          // a battle that earned no reward points
inline constexpr std::int32_t RankRewards = 130018;       // the guild rank rewards' tab
inline constexpr std::int32_t RankRewardInfo = 130019;    // the guild's rank now (format)
inline constexpr std::int32_t RankRewardTitle = 130020;   // a guild rank reward's ranks (format)
inline constexpr std::int32_t OwnRewards = 130021;        // the own point rewards' tab
inline constexpr std::int32_t OwnRewardInfo = 130022;     // the player's points now (format)
inline constexpr std::int32_t OwnRewardTitle = 130023;    // an own point reward's bound (format)
inline constexpr std::int32_t PastTotal = 130025;         // the past board's total (format)
inline constexpr std::int32_t PastOwn = 130026;           // the player's past points (format)
inline constexpr std::int32_t ToPastBoard = 130027;       // the toggle on the current board
inline constexpr std::int32_t ToNowBoard = 130028;        // the toggle on the past board
inline constexpr std::int32_t NoFinalBoard = 130029;      // no finished event in this city

inline constexpr std::int32_t FrontierInfoTitle = 50186;   // the frontier's info title
inline constexpr std::int32_t FrontierRankTitle = 50187;   // the frontier's rank rewards title
inline constexpr std::int32_t FrontierPointTitle = 50190;  // the frontier's point rewards title
inline constexpr std::int32_t NoFrontier = 50192;          // no frontier event is open
inline constexpr std::int32_t RankRange = 50185;           // a reward's rank range (format)
inline constexpr std::int32_t FrontierDates = 50191;       // the frontier's start and end dates (format)
inline constexpr std::int32_t Closed = 130024;             // the city defence is closed

inline constexpr std::int32_t Ended = 130030;  // the defence has ended, back to the home page

}  // namespace DefenceTexts
