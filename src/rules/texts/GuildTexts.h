#pragma once

#include <cstdint>

// The guild screens: their pages, their questions and the answers to the server's replies.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace GuildTexts {

inline constexpr std::int32_t ApplyAccepted = 50161;   // an applicant's application answered (format)
inline constexpr std::int32_t MemberOut = 50137;       // a member left (format)
inline constexpr std::int32_t ApplyCancelled = 50160;  // the guild was left (format)
inline constexpr std::int32_t ApplySent = 50119;       // the application was sent (format)
inline constexpr std::int32_t GuildCreated = 50110;    // the guild was made (format)
inline constexpr std::int32_t CreateResult5 = 50109;   // the name is taken (format)
inline constexpr std::int32_t CreateWait = 50162;      // a guild can be made again after (format)

inline constexpr std::int32_t OpensAtLevel = 50177;      // the guild opens at the level (format)
inline constexpr std::int32_t MemberCount = 50126;       // members, before the count
inline constexpr std::int32_t MenuTitle = 50167;         // the guild menu's title
inline constexpr std::int32_t JobsTitle = 50174;         // the job pages' title
inline constexpr std::int32_t ApplyListTitle = 50172;    // the guild's application list title
inline constexpr std::int32_t BaseTitle = 50175;         // the guild base page's title
inline constexpr std::int32_t MembersTitle = 50173;      // the member list's title
inline constexpr std::int32_t CreateTitle = 50168;       // the create page's title
inline constexpr std::int32_t SearchTitle = 50169;       // the search page's title
inline constexpr std::int32_t ApplyTitle = 50170;        // the application page's title
inline constexpr std::int32_t CheckTitle = 50171;        // the applications page's title
inline constexpr std::int32_t GuildId = 50245;           // the guild id, before it
inline constexpr std::int32_t TopLevel = 50242;          // the guild base at the top level
inline constexpr std::int32_t NoMessage = 50178;         // a guild without a message
inline constexpr std::int32_t ApplyAsk = 50121;          // apply to the guild? (format)
inline constexpr std::int32_t WithdrawAsk = 50120;       // withdraw the application? (format)
inline constexpr std::int32_t CreateAsk = 50116;         // create the guild for the cost? (format)
inline constexpr std::int32_t CoinsNeeded = 50244;       // coins needed for the next level, before them
inline constexpr std::int32_t ContributionRate = 50138;  // the contribution rate (format)
inline constexpr std::int32_t BaseCoins = 50139;         // the base's coins (format)
inline constexpr std::int32_t Expel = 50144;             // expel
inline constexpr std::int32_t AddFriend = 50145;         // add as a friend
inline constexpr std::int32_t ExpelAsk = 50136;          // expel the member? (format)
inline constexpr std::int32_t Accept = 50146;            // accept

inline constexpr std::int32_t MessageSet = 50131;        // the guild message is set
inline constexpr std::int32_t Busy = 50124;              // the guild is busy, try again
inline constexpr std::int32_t ApplicantAnswer2 = 50179;  // the answers to an applicant, by the server's result
inline constexpr std::int32_t ApplicantAnswer3 = 50180;
inline constexpr std::int32_t ApplicantAnswer4 = 50122;
inline constexpr std::int32_t NameTooLong = 50112;     // the guild name is too long
inline constexpr std::int32_t MessageTooLong = 50183;  // the guild message is too long
inline constexpr std::int32_t QuitAsk = 50135;         // leave the guild?
inline constexpr std::int32_t DisbandAsk = 50129;      // disband the guild?
inline constexpr std::int32_t SearchTooShort = 50181;  // the search word is too short
inline constexpr std::int32_t NameTooShort = 50111;    // the guild name is too short
// The four facilities' names, each shown before its level.
inline constexpr std::int32_t FacilityNames[] = {50105, 50106, 50107, 50108};
// What each of the four facilities does, in the same order.
inline constexpr std::int32_t FacilityInfos[] = {50163, 50164, 50165, 50166};

inline constexpr std::int32_t NotInGuild = 15064;     // not in a guild
inline constexpr std::int32_t CreateResult2 = 50125;  // the answers to a new guild, by the server's result
inline constexpr std::int32_t CreateResult4 = 50114;
inline constexpr std::int32_t CreateResult7 = 50208;
// The answers to an application, by the server's result; result 0 (sent) is worded apart, with the guild's name.
inline constexpr std::int32_t ApplyAnswers[] = {0, 50124, 50122, 50117, 50123, 50209, 50118, 50208};
// The member ranks' names, indexed by the guild rank a member record holds.
inline constexpr std::int32_t JobNames[] = {50143, 50141, 50142};

inline constexpr std::int32_t Gone = 50115;          // the guild no longer exists
inline constexpr std::int32_t GoneAsMaster = 50130;  // the guild is gone, to its master
inline constexpr std::int32_t GoneAsMember = 50210;  // the guild is gone, to a member

inline constexpr std::int32_t PointsHead = 50140;   // before a member's points
inline constexpr std::int32_t HandOverAsk = 50133;  // hand the master's job to the member? (format)
inline constexpr std::int32_t DismissAsk = 50132;   // dismiss the sub-master? (format)
inline constexpr std::int32_t AppointAsk = 50134;   // appoint the sub-master? (format)

}  // namespace GuildTexts
