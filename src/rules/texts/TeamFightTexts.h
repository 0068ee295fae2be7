#pragma once

#include <cstdint>

// The co-op rooms: the room list, a new room and the invitations.
// Ids of the common text table (GFunction::GetCommStr): code names the text it shows rather than its number.
namespace TeamFightTexts {

inline constexpr std::int32_t Invite = 110045;           // invite
inline constexpr std::int32_t Invited = 110046;          // invited
inline constexpr std::int32_t InviteAsk = 110047;        // invite the friend? (format)
inline constexpr std::int32_t InviteAll = 110049;        // invite every friend
inline constexpr std::int32_t InviteAllWait = 110050;    // invite every friend again after seconds (format)
inline constexpr std::int32_t AllRooms = 110043;         // every room
inline constexpr std::int32_t FriendRooms = 110042;      // rooms whose host is a friend
inline constexpr std::int32_t HostLevel = 110008;        // the host's level, before it
inline constexpr std::int32_t RequirementBase = 110900;  // first of the room requirements' names
inline constexpr std::int32_t ApCost = 110039;           // the battle's stamina cost (format)
inline constexpr std::int32_t CreateOk = 110040;         // create the room
inline constexpr std::int32_t ModifyOk = 110041;         // change the room
inline constexpr std::int32_t DefaultMessage = 110003;   // a new room's message

inline constexpr std::int32_t KickAsk = 110024;  // send the member out of the room? (format)

inline constexpr std::int32_t BattleLeft = 110038;     // the co-op battle was left, its room is gone
inline constexpr std::int32_t NoInvite = 110051;       // no invitation to answer
inline constexpr std::int32_t RoomGone = 110048;       // the room is gone
inline constexpr std::int32_t RoomLocked = 110053;     // the room is locked
inline constexpr std::int32_t NotAllReady = 110021;    // not every member is ready
inline constexpr std::int32_t EmptyPassword = 110002;  // the room password is empty

inline constexpr std::int32_t NoFight = 110052;  // no co-op fight is open

inline constexpr std::int32_t CreateResult3 = 110015;    // the room was not opened: the server's result 3
inline constexpr std::int32_t RoomFull = 110016;         // the room is full
inline constexpr std::int32_t RoomClosed = 110017;       // the room has closed
inline constexpr std::int32_t WrongPassword = 110019;    // the room password is wrong
inline constexpr std::int32_t JoinResult2 = 110020;      // the room was not joined: the server's result 2
inline constexpr std::int32_t Removed = 110025;          // the player was sent out of the room
inline constexpr std::int32_t BattleBegun = 110027;      // the room's battle has begun
inline constexpr std::int32_t SettingsChanged = 110044;  // the host changed the room's settings

inline constexpr std::int32_t MemberLost = 111004;  // a member lost the connection (format)
inline constexpr std::int32_t MemberLeft = 111005;  // a member left the battle (format)

}  // namespace TeamFightTexts
