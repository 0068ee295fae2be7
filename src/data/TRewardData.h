#pragma once

#include "data/TCommItemData.h"
#include "data/TCommRecords.h"
#include "engine/core/TableMemory.h"
#include "engine/text/PooledText.h"
#include "engine/time/DateTime.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Rewards for logging in, for levels, ranks and play: the login calendar, event login rewards, class rewards,
// level presents, daily action points, the first-week bonus, missions, banners and the defence and frontier
// rewards. Many rows name a package by id.

// One day of the monthly login calendar.
struct TLoginReward {
    std::uint16_t packageID = 0;
    bool isRare = false;
};
RECORD_FIELDS(TLoginReward, packageID, isRare);

// An event login-reward campaign.
struct TLoginEventData {
    std::uint16_t eventID = 0;
    // Package ids, one per day.
    engine::TableVec<std::uint16_t> packList{};
    engine::text::PooledText titleName{};
    std::uint8_t getKind = 0;
    engine::text::PooledText bgPicID{};
    TDate startDate{};
    TDate endDate{};
};
RECORD_FIELDS(TLoginEventData, eventID, packList, titleName, getKind, bgPicID, startDate, endDate);

// A pending event login reward (player state).
struct TLoginEventInfo {
    std::uint16_t eventID = 0;
    std::uint8_t day = 0;
};
RECORD_FIELDS(TLoginEventInfo, eventID, day);

// One reward line: the value it applies to and the reward.
struct TClassReward {
    std::int32_t parms = 0;
    TCommItemData commItem{};
};
RECORD_FIELDS(TClassReward, parms, commItem);

// Lucky-bag ids for a class rank.
struct TClassLuckyBag {
    std::int32_t rank = 0;
    engine::TableVec<std::uint16_t> luckyBag{};
};
RECORD_FIELDS(TClassLuckyBag, rank, luckyBag);

struct TLvPresent {
    std::uint8_t playerLv = 0;
    TCommItemData rewardData{};
};
RECORD_FIELDS(TLvPresent, playerLv, rewardData);

// A daily action-point gift window.
struct TDailyApInfo {
    std::uint8_t id = 0;
    std::uint8_t apType = 0;
    std::uint8_t apVal = 0;
    std::uint8_t startHour = 0;
    std::uint8_t endHour = 0;
};
RECORD_FIELDS(TDailyApInfo, id, apType, apVal, startHour, endHour);

// One day of the first-week bonus.
struct TFirstWeekBonusInfo {
    std::uint8_t id = 0;
    std::uint16_t packageId = 0;
};
RECORD_FIELDS(TFirstWeekBonusInfo, id, packageId);

struct TMissionCondition {
    std::uint8_t kind = 0;
    std::array<std::uint32_t, 2> Pras{};
};
RECORD_FIELDS(TMissionCondition, kind, Pras);

// One mission; PreID and NextID are its neighbours in its chain.
struct TMissionData {
    std::uint16_t ID = 0;
    std::uint8_t Lv = 0;
    std::uint16_t PreID = 0;
    std::uint16_t NextID = 0;
    TMissionCondition Condition;
    std::array<TCommItemData, 2> PrizeAy{};
};
RECORD_FIELDS(TMissionData, ID, Lv, PreID, NextID, Condition, PrizeAy);

// One home-screen banner, shown from startTime to endTime. Read field by field (it holds date-times).
struct TBannerData {
    std::uint16_t id = 0;
    std::u16string bannerName{};
    std::uint8_t sortOrder = 0;
    std::uint8_t functionType = 0;
    std::uint16_t parameter = 0;
    std::u16string url{};
    engine::DateTime startTime{engine::DateTime::UnixEpochTicks};
    engine::DateTime endTime{engine::DateTime::UnixEpochTicks};
};

// One frontier reward: kind 1 by rank (the two rank parameters), kind 2 by points.
struct TFrontierReward {
    std::uint8_t rewardKind = 0;
    std::uint16_t itemId = 0;
    std::int32_t rewardPoint = 0;
    std::int32_t rewardRankParm1 = 0;
    std::int32_t rewardRankParm2 = 0;
};
RECORD_FIELDS(TFrontierReward, rewardKind, itemId, rewardPoint, rewardRankParm1, rewardRankParm2);
