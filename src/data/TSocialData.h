#pragma once

#include "packet/RecordFields.h"

#include <cstdint>
#include <string>

// A friend, a friend request or a helper partner, with the friend's leader card.
struct TFriendData {
    std::uint8_t friendIdx = 0;
    std::uint32_t friendId = 0;
    std::u16string friendName;
    std::uint32_t friendLv = 0;
    std::uint32_t lastOnline = 0;
    std::uint16_t friendLeaderId = 0;
    std::uint16_t friendLeaderLv = 0;
    std::uint32_t friendLeaderHp = 0;
    std::uint16_t friendLeaderAtk = 0;
    std::uint16_t friendLeaderDef = 0;
    std::uint8_t friendCritical = 0;
    std::uint16_t friendCriticalDmg = 0;
    std::uint16_t friendFlyDmg = 0;
    std::u16string friendMessage;
    std::uint8_t friendType = 1;
    std::uint8_t isGetFriendPoint = 1;
    std::uint8_t isOpenSkill = 0;
    std::uint16_t wpID = 0;
    std::uint8_t breakCount = 0;

    // The leader's battle value by the shared formula, in single precision.
    std::int32_t BattleVal() const;
    // Only who the friend is and the leader's main values: what choosing a mail receiver needs. The rest is 0.
    TFriendData Clone() const;
};
RECORD_FIELDS(TFriendData, friendIdx, friendId, friendName, friendLv, lastOnline, friendLeaderId, friendLeaderLv,
              friendLeaderHp, friendLeaderAtk, friendLeaderDef, friendCritical, friendCriticalDmg, friendFlyDmg,
              friendMessage, friendType, isGetFriendPoint, isOpenSkill, wpID, breakCount);

// A guild. Shared by reference: the store's own guild and the guild lists hold std::shared_ptr<TGuildData>.
struct TGuildData {
    std::int32_t guildID = 0;
    std::u16string guildName;
    std::uint16_t guildPicId = 0;
    std::uint16_t guildMemberCount = 0;
    std::uint16_t guildMemberMaxCount = 0;
    std::uint8_t isOpenApply = 0;
    std::uint16_t guildBaseLv = 0;
    std::uint16_t guildAtkBaseLv = 0;
    std::uint16_t guildDefBaseLv = 0;
    std::uint16_t guildEnergyBaseLv = 0;
    std::u16string guildMessage;
    std::int32_t guildBaseNeedValue = 0;
    std::int32_t guildAtkBaseNeedValue = 0;
    std::int32_t guildDefBaseNeedValue = 0;
    std::int32_t guildEnergyBaseNeedValue = 0;
};
RECORD_FIELDS(TGuildData, guildID, guildName, guildPicId, guildMemberCount, guildMemberMaxCount, isOpenApply,
              guildBaseLv, guildAtkBaseLv, guildDefBaseLv, guildEnergyBaseLv, guildMessage, guildBaseNeedValue,
              guildAtkBaseNeedValue, guildDefBaseNeedValue, guildEnergyBaseNeedValue);

// A guild member or applicant, shared by reference like TGuildData.
struct TGuildMemberData {
    std::uint32_t playerId = 0;
    std::u16string playerName;
    std::uint32_t playerLv = 0;
    std::uint32_t lastOnline = 0;
    std::uint16_t leaderId = 0;
    std::uint16_t leaderLv = 0;
    std::uint32_t leaderHp = 0;
    std::uint16_t leaderAtk = 0;
    std::uint16_t leaderDef = 0;
    std::uint8_t leaderCritical = 0;
    std::uint16_t leaderCriticalDmg = 0;
    std::uint16_t leaderFlyDmg = 0;
    std::u16string playerMessage;
    std::uint8_t isOpenSkill = 0;
    std::uint16_t wpID = 0;
    std::uint8_t breakCount = 0;
    std::uint8_t guildRank = 0;
    std::int32_t guildPoint = 0;
};
RECORD_FIELDS(TGuildMemberData, playerId, playerName, playerLv, lastOnline, leaderId, leaderLv, leaderHp, leaderAtk,
              leaderDef, leaderCritical, leaderCriticalDmg, leaderFlyDmg, playerMessage, isOpenSkill, wpID, breakCount,
              guildRank, guildPoint);

// One row of a chat list; StickerID 255 is no sticker, TimeUnix in Unix seconds.
struct TChatData {
    bool isRead = false;
    std::uint8_t StickerID = 255;
    std::uint8_t RoomKind = 0;
    std::uint16_t ChannelID = 0;
    std::uint32_t SpeakerID = 0;
    std::uint32_t ReceiverID = 0;
    std::u16string SpeakerName;
    std::u16string ContentStr;
    double TimeUnix = 0;

    // A read row with nothing else in it: the chat screens show it blank.
    bool IsEmpty() const {
        return isRead && StickerID == 255 && RoomKind == 0 && ChannelID == 0 && SpeakerID == 0 && ReceiverID == 0 &&
               SpeakerName.empty() && ContentStr.empty() && TimeUnix == 0;
    }
};
RECORD_FIELDS(TChatData, isRead, StickerID, RoomKind, ChannelID, SpeakerID, ReceiverID, SpeakerName, ContentStr,
              TimeUnix);

// A member slot of the co-op room.
struct TConnBattMemInfo {
    std::uint32_t playerID = 0;
    std::uint8_t playerLv = 1;
    std::uint16_t cardID = 0;
    std::u16string playerName;
    std::int32_t damage = 0;
    std::int32_t colorKind = 0;
    bool isReady = false;
    bool isHost = false;
};
RECORD_FIELDS(TConnBattMemInfo, playerID, playerLv, cardID, playerName, damage, colorKind, isReady, isHost);

// The profession a co-op room asks for.
enum class EConnBattRequire : std::uint8_t {
    All = 0,
    Rookie = 1,
    Master = 2,
    Warrior = 3,
    Guarder = 4,
    Shooter = 5,
    Magician = 6,
    Healer = 7,
};

// A room found by a search. Its handler fills it field by field (require is an enum).
struct TConnBattSearRoom {
    std::int32_t roomID = 0;
    std::uint16_t connectID = 0;
    EConnBattRequire require = EConnBattRequire::All;
    std::uint32_t hostID = 0;
    std::u16string hostName;
    std::uint8_t hostLv = 1;
    std::uint16_t hostHeadID = 0;
    std::uint16_t nowNum = 1;
    std::uint8_t isLock = 0;
    std::u16string message;
};

// An invitation to a co-op room, with the room's password.
struct TConnInvite {
    std::uint32_t playerID = 0;
    std::u16string playerName;
    std::uint8_t playerLv = 0;
    std::uint32_t roomID = 0;
    std::uint16_t cardID = 0;
    std::uint8_t cardLv = 0;
    std::uint32_t lastOnline = 0;
    std::u16string roomPw;
};
RECORD_FIELDS(TConnInvite, playerID, playerName, playerLv, roomID, cardID, cardLv, lastOnline, roomPw);
