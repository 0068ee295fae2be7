#pragma once

#include "packet/RecordFields.h"

#include <cstdint>
#include <string>
#include <vector>

// Ranking boards, battle reports and robbery targets.

struct TClassBoard {
    std::uint32_t playerID = 0;
    std::u16string name;
    std::uint16_t headPicID = 0;
    std::int32_t point = 0;
    std::uint16_t winVal = 0;
    std::uint16_t loseVal = 0;
};
RECORD_FIELDS(TClassBoard, playerID, name, headPicID, point, winVal, loseVal);

// A row of the frontier, crusade and class boards.
struct TPlayerRank {
    std::int32_t playerId = 0;
    std::u16string playerName;
    std::uint16_t cardId = 0;
    std::uint16_t playerLv = 0;
    std::u16string playerMessage;
    std::int32_t playerPoint = 0;
    std::uint16_t winVal = 0;
    std::uint16_t loseVal = 0;
    std::int32_t playerRank = 0;
    double recordTime = 0;
};
RECORD_FIELDS(TPlayerRank, playerId, playerName, cardId, playerLv, playerMessage, playerPoint, winVal, loseVal,
              playerRank, recordTime);

// oldPoint: the points at the previous fetch.
struct TDefenceBoard {
    std::int32_t id = 0;
    std::int32_t rank = 0;
    std::u16string name;
    std::int32_t nowPoint = 0;
    std::int32_t oldPoint = 0;
};
RECORD_FIELDS(TDefenceBoard, id, rank, name, nowPoint, oldPoint);

struct TInFinityRankData {
    std::uint32_t playerID = 0;
    std::uint16_t headPic = 0;
    std::uint16_t playerLV = 0;
    std::u16string playerMsg;
    std::uint16_t arriveFloor = 0;
    std::uint32_t recordTime = 0;
};
RECORD_FIELDS(TInFinityRankData, playerID, headPic, playerLV, playerMsg, arriveFloor, recordTime);

struct TInFinityFriendData {
    std::uint32_t playerID = 0;
    std::uint16_t headPic = 0;
};
RECORD_FIELDS(TInFinityFriendData, playerID, headPic);

// A class or robbery report row.
struct TReportData {
    // Ids below this are the server's own teams, named from the NPC team table.
    static constexpr std::uint32_t kFirstPlayerId = 10000;

    std::uint32_t playerId = 0;
    std::u16string playerName;
    std::uint16_t playerLeaderId = 0;
    std::int32_t reportPoint = 0;
    std::uint8_t reportTimeDay = 0;
    std::uint8_t reportTimeMonth = 0;
    std::uint8_t reportState = 0;
    std::uint8_t rankReportKind = 0;
    std::uint16_t itemId = 0;
    std::uint8_t isSucFight = 0;
    std::uint8_t isNpc = 0;
    std::uint8_t dataIndex = 0;
};
RECORD_FIELDS(TReportData, playerId, playerName, playerLeaderId, reportPoint, reportTimeDay, reportTimeMonth,
              reportState, rankReportKind, itemId, isSucFight, isNpc, dataIndex);

struct TRobPlayer {
    // Ids below this are the server's own teams, named from the NPC team table.
    static constexpr std::uint32_t kFirstPlayerId = 10000;

    std::uint32_t playerID = 0;
    std::u16string name;
    std::uint16_t lv = 1;
    std::uint16_t cardID = 0;
};
RECORD_FIELDS(TRobPlayer, playerID, name, lv, cardID);

// The robbery targets of one fetch and when it was made.
struct TRobPlayerList {
    double getTime = 0;
    std::vector<TRobPlayer> pList;
};
RECORD_FIELDS(TRobPlayerList, getTime, pList);
