#pragma once

#include <cstdint>

// The guild screens' answers to the server's replies.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace GuildTexts {

inline constexpr std::int32_t ApplyAccepted = 50161;   // an applicant's application answered (format)
inline constexpr std::int32_t MemberOut = 50137;       // a member left (format)
inline constexpr std::int32_t ApplyCancelled = 50160;  // the guild was left (format)
inline constexpr std::int32_t ApplySent = 50119;       // the application was sent (format)
inline constexpr std::int32_t GuildCreated = 50110;    // the guild was made (format)
inline constexpr std::int32_t CreateResult5 = 50109;   // the name is taken (format)
inline constexpr std::int32_t CreateWait = 50162;      // a guild can be made again after (format)

}  // namespace GuildTexts
