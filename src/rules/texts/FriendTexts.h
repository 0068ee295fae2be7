#pragma once

#include <cstdint>

// The friend screens: the player card's times and comment, the list's sort buttons.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace FriendTexts {

inline constexpr std::int32_t NoComment = 50028;      // a player without a comment
inline constexpr std::int32_t LongAgo = 50306;        // last online more than 30 days ago
inline constexpr std::int32_t MinutesAgo = 60016;     // after a count of minutes
inline constexpr std::int32_t HoursAgo = 60017;       // after a count of hours
inline constexpr std::int32_t DaysAgo = 60018;        // after a count of days
inline constexpr std::int32_t SortHighToLow = 50311;  // the sort direction, high to low
inline constexpr std::int32_t SortLowToHigh = 50312;  // the sort direction, low to high

inline constexpr std::int32_t AddResultBase = 50006;    // + the friend request's result 0 to 7
inline constexpr std::int32_t NoSuchPlayer = 50013;     // a search that found nobody
inline constexpr std::int32_t AgreeFull = 50014;        // an agreement the player's list has no room for
inline constexpr std::int32_t BadSearchId = 50015;      // a search input that is no other player's id
inline constexpr std::int32_t AddBtn = 50016;           // "add" on the card
inline constexpr std::int32_t RemoveBtn = 50018;        // "remove" on a friend's card
inline constexpr std::int32_t CheckListTitle = 50020;   // the request page's title
inline constexpr std::int32_t SearchTitle = 50021;      // the search page's title
inline constexpr std::int32_t FriendListTitle = 50022;  // the friend list page's title
inline constexpr std::int32_t RefuseAsk = 50023;        // {0}: refuse this player's request?
inline constexpr std::int32_t RefuseAllAsk = 50024;     // {0}: refuse that many requests?
inline constexpr std::int32_t RemoveAsk = 50025;        // {0}: remove this friend?
inline constexpr std::int32_t RefuseBtn = 50026;        // "refuse" on the check box
inline constexpr std::int32_t RemoveOkBtn = 50027;      // "remove" on the check box
inline constexpr std::int32_t IdPrefix = 50243;         // before a player's shown id
inline constexpr std::int32_t AttackRange = 20013;      // before a helper's attack range
inline constexpr std::int32_t NpcNoMessage = 50104;     // an NPC helper without a line for the stage step

inline constexpr std::int32_t InviteCopied = 50092;      // the own code is on the clipboard
inline constexpr std::int32_t InviteEntered = 50093;     // the player has entered somebody's code
inline constexpr std::int32_t InviteNotEntered = 50096;  // the player may still enter somebody's code
inline constexpr std::int32_t InviteFbTitle = 50214;     // {0}: the own code, the Facebook share's title
inline constexpr std::int32_t InviteLineText = 60096;    // {0}: the own code, the text posted to LINE

inline constexpr std::int32_t NotOnline = 15052;   // the receiver is not online
inline constexpr std::int32_t SendFailed = 15248;  // the message was not sent

inline constexpr std::int32_t PlayerNotFound =
    15054;  // the server knows no such player (a name asked for, a team to view)
inline constexpr std::int32_t AgreeResult2 = 50303;  // a friend request answered with result 2, by the name (format)
inline constexpr std::int32_t AgreeResult4 = 50008;  // a friend request answered with result 4, by the name (format)

inline constexpr std::int32_t SystemSpeaker = 15047;  // the chat's system speaker
inline constexpr std::int32_t FiveStarChat = 15048;   // a five-star card was drawn, said in the chat (format)
inline constexpr std::int32_t ChatInvite = 15247;     // an invitation to a co-op room, said in the chat (format)
inline constexpr std::int32_t Friends = 30006;  // friends: the friend menu's title, and the friend list as bag kind 5

inline constexpr std::int32_t InviteCodeTaken = 50095;  // the invitation code was taken, its gift follows
inline constexpr std::int32_t InviteCodeDone = 50097;   // an invitation code was entered before
inline constexpr std::int32_t InviteRefused = 50094;    // no player holds the invitation code

inline constexpr std::int32_t UiChatReceiverHint = 8028;  // UI table: the receiver field's hint
inline constexpr std::int32_t ChatChannelBad = 15206;     // a channel outside the range
inline constexpr std::int32_t ChatNoReceiver = 31711;     // a private message without a receiver's id
inline constexpr std::int32_t ChatEmptyInput = 15053;     // nothing typed
inline constexpr std::int32_t ChatNoRoom = 15042;         // the room chat without a co-op room
inline constexpr std::int32_t NoticeSpeaker = 15019;      // the chat's notice speaker
inline constexpr std::int32_t ChatMuted = 15071;          // too many messages, wait so long (format)
inline constexpr std::int32_t ChatChannelNow = 15045;     // the channel now (format)
inline constexpr std::int32_t ChatTitle = 30032;          // the chat's title

}  // namespace FriendTexts
