#pragma once

#include "packet/RecordFields.h"

#include <cstdint>

// One roulette slot as the server lists it: the item's group and its id within the group.
struct TRotaryItemInfo {
    std::uint8_t groupId = 0;
    std::uint8_t itemId = 0;
};
RECORD_FIELDS(TRotaryItemInfo, groupId, itemId);
