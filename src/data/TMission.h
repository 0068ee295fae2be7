#pragma once

#include "packet/RecordFields.h"

#include <cstdint>

// One mission slot; mID 0 is an empty slot.
struct TMission {
    std::uint16_t mID = 0;
    std::uint32_t nowVal = 0;
    // End of a timed mission, Unix seconds.
    double endTimeUNIX = 0;
    bool isNew = false;
    // Its hint is still to be shown.
    bool isHint = true;
    // Progress waiting to be reported.
    std::uint32_t tempSendVal = 0;

    // Empties the slot; progress still waiting to be reported stays.
    void Clear() {
        mID = 0;
        nowVal = 0;
        endTimeUNIX = 0;
        isNew = false;
        isHint = true;
    }
};
RECORD_FIELDS(TMission, mID, nowVal, endTimeUNIX, isNew, isHint, tempSendVal);

// One mission of a server list.
struct TMissionPack {
    std::uint8_t mIdx = 0;
    std::uint16_t mID = 0;
    std::uint32_t mVal = 0;
};
RECORD_FIELDS(TMissionPack, mIdx, mID, mVal);

// A daily login reward to show.
struct TLoginRewardGetInfo {
    std::uint8_t getMonth = 0;
    std::uint8_t getNum = 0;
};
RECORD_FIELDS(TLoginRewardGetInfo, getMonth, getNum);
