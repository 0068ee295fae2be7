#pragma once

#include "data/TCommItemData.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The small records that many tables and messages share.

// One line of a reward list: the reward, the value that earns it, a second value, and whether it is taken.
struct TCommReward {
    TCommItemData commonItem;
    std::int32_t getValue = 0;
    std::int32_t getValue2 = 0;
    bool isGet = false;
};
RECORD_FIELDS(TCommReward, commonItem, getValue, getValue2, isGet);

// What a reward-list page shows.
struct TCommRewardGrp {
    std::u16string btnName;
    std::u16string infoText;
    std::u16string rewardTitleFormat;
    std::vector<TCommReward> rewardList;
    bool isTower = false;
};
RECORD_FIELDS(TCommRewardGrp, btnName, infoText, rewardTitleFormat, rewardList, isTower);

// One equipment or skill effect; parms[0] and parms[1] are the inclusive range its value is rolled from.
struct TEquipEft {
    std::uint16_t skillEftID = 0;
    std::array<std::uint16_t, 10> parms{};
};
RECORD_FIELDS(TEquipEft, skillEftID, parms);

// One material of a cost: which item and how many (three bytes in the tables).
struct TItemComsume {
    std::uint16_t itemID = 0;
    std::uint8_t itemNum = 0;
};
RECORD_FIELDS(TItemComsume, itemID, itemNum);

// A date to the hour; Year counts from 2000.
struct TDate {
    std::uint8_t Year = 0;
    std::uint8_t Month = 0;
    std::uint8_t Day = 0;
    std::uint8_t Hour = 0;
};
RECORD_FIELDS(TDate, Year, Month, Day, Hour);

// A date to the minute; Year counts from 2000.
struct TDateCustom {
    std::uint8_t Year = 0;
    std::uint8_t Month = 0;
    std::uint8_t Day = 0;
    std::uint8_t Hour = 0;
    std::uint8_t Minute = 0;
};
RECORD_FIELDS(TDateCustom, Year, Month, Day, Hour, Minute);
