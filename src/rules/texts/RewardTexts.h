#pragma once

#include <cstdint>

// The names of rewards and of what they cost.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace RewardTexts {

inline constexpr std::int32_t GachaTicket = 15004;      // after the gacha name
inline constexpr std::int32_t EnergyCharge = 12;        // before the charged amount
inline constexpr std::int32_t PublicOrderBase = 15010;  // plus the order's kind: its name (format)
inline constexpr std::int32_t RewardKind1 = 10079;      // reward kind 1
inline constexpr std::int32_t RewardKind2 = 10080;      // reward kind 2
inline constexpr std::int32_t MinusReward = 10008;      // what is paid (format)
inline constexpr std::int32_t MoneyKind1 = 50299;       // money kind 1
inline constexpr std::int32_t MoneyKind2 = 50298;       // money kind 2

inline constexpr std::int32_t MoneyFull = 10065;    // the money is at its most
inline constexpr std::int32_t CoinFull = 10066;     // the coins are at their most
inline constexpr std::int32_t GiftBoxFull = 60098;  // the gift box is full

inline constexpr std::int32_t EventPoint = 51000;      // an event-point reward
inline constexpr std::int32_t RotaryPass = 60100;      // a roulette pass reward
inline constexpr std::int32_t InstructTicket = 15082;  // an instruction ticket reward

}  // namespace RewardTexts
