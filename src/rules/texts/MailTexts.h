#pragma once

#include <cstdint>

// The mail and the gift box: the times, the delete mode, the claims, the writing page.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace MailTexts {

inline constexpr std::int32_t LongAgo = 60019;          // sent long ago
inline constexpr std::int32_t DeleteMode = 60014;       // the delete mode's button
inline constexpr std::int32_t DeleteModeOn = 60015;     // the same button while the mode is on
inline constexpr std::int32_t DeleteAsk = 60020;        // delete the chosen mails?
inline constexpr std::int32_t PlayerMailTitle = 60023;  // a player's mail
inline constexpr std::int32_t SystemMailTitle = 60024;  // a notice of the game
inline constexpr std::int32_t SelfSelectHint = 60133;   // a gift whose content the player chooses
inline constexpr std::int32_t NothingToClaim = 60033;   // no gift can be claimed now
inline constexpr std::int32_t ClaimedMany = 60006;      // so many gifts claimed (format)
inline constexpr std::int32_t CardBag = 1031;           // characters, before the bag's count
inline constexpr std::int32_t WeaponBag = 1032;         // weapons, before the bag's count
inline constexpr std::int32_t ArmorBag = 1033;          // armour, before the bag's count
inline constexpr std::int32_t NoReceiver = 60012;       // a mail without a receiver
inline constexpr std::int32_t NoTitle = 60013;          // a mail without a title
inline constexpr std::int32_t WriteTitle = 60021;       // the writing page's title
inline constexpr std::int32_t ReplyTitle = 60022;       // the reply page's title
inline constexpr std::int32_t GuildReceiver = 50219;    // every guild member, as the receiver

inline constexpr std::int32_t SendResult1 = 60008;       // a mail refused by the server, result 1
inline constexpr std::int32_t SendResult2 = 60009;       // result 2
inline constexpr std::int32_t SendResult3 = 60010;       // result 3
inline constexpr std::int32_t SendResult4 = 60011;       // result 4
inline constexpr std::int32_t GuildSendResult2 = 50217;  // a guild mail refused, result 2
inline constexpr std::int32_t GuildSendResult3 = 50218;  // result 3

}  // namespace MailTexts
