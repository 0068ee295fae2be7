#pragma once

#include <cstdint>

// Words that many screens share: the level and time words put by a number, the time left, a locked choice.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace CommonTexts {

inline constexpr std::int32_t Level = 50241;    // level
inline constexpr std::int32_t Days = 50089;     // days
inline constexpr std::int32_t Hours = 50090;    // hours
inline constexpr std::int32_t Minutes = 50091;  // minutes
inline constexpr std::int32_t Seconds = 50251;  // seconds
// Not open to the player yet: a forging above their level, a search time above their VIP rank.
inline constexpr std::int32_t Locked = 10071;

inline constexpr std::int32_t TimeLeftExpired = 10059;   // a time that has passed
inline constexpr std::int32_t UnderAMinuteLeft = 60076;  // less than a minute left
inline constexpr std::int32_t MinutesLeft = 60073;       // minutes left (format)
inline constexpr std::int32_t HoursLeft = 60074;         // hours left (format)
inline constexpr std::int32_t DaysLeft = 60075;          // days left (format)
inline constexpr std::int32_t TimeLeft = 10139;          // the time left, before it

inline constexpr std::int32_t DataError = 20140;  // the data is in error
inline constexpr std::int32_t Cancel = 50017;     // cancel: a box's cancelling answer, the friend card's cancel
// The friend card's closing button; the lost connection's reconnecting one.
inline constexpr std::int32_t Close = 50019;
inline constexpr std::int32_t NotOpenYet = 60067;  // not open yet: the meal banner, the information centre

inline constexpr std::int32_t SpanHours = 10057;    // hours, in a time span spelled out
inline constexpr std::int32_t SpanSeconds = 10058;  // seconds, in a time span spelled out

inline constexpr std::int32_t Ok = 50249;  // OK: a box's confirming answer

// Answers the server gives in several places, and the declining button's caption.
inline constexpr std::int32_t ServerRefused = 20141;   // refused: a stage that did not load, a sale, a search team
inline constexpr std::int32_t RequestFailed = 110014;  // cannot be done now: the event page, a co-op room, a stage
inline constexpr std::int32_t NameRefused = 50113;     // the name cannot be used
inline constexpr std::int32_t BattleRefused = 80035;   // the battle was refused: the ladder, the endless tower
inline constexpr std::int32_t Decline = 50250;         // the box's "no", the full bag's and the store's cancel
// A claim's answer: the first purchase's gifts, a mail's package, the first week's bonus.
inline constexpr std::int32_t Claimed = 60007;       // claimed, after the list of items
inline constexpr std::int32_t ClaimRefused = 60083;  // the claim was refused

// A switch's state: the battle's and the settings' sound, the chat's channel filters.
inline constexpr std::int32_t SwitchOn = 50239;
inline constexpr std::int32_t SwitchOff = 50240;

}  // namespace CommonTexts
