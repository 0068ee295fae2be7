#pragma once

#include "packet/RecordFields.h"

#include <cstdint>
#include <vector>

// One roulette slot as the server lists it: the item's group and its id within the group.
struct TRotaryItemInfo {
    std::uint8_t groupId = 0;
    std::uint8_t itemId = 0;
};
RECORD_FIELDS(TRotaryItemInfo, groupId, itemId);

// What entering the roulette gave: the event, the player's tickets, the slots and the two chances.
struct TRotaryEnterState {
    std::uint16_t eventId = 0;
    std::uint32_t ticketNum = 0;
    std::vector<TRotaryItemInfo> itemInfo;
    std::uint16_t maxChance = 0;
    std::uint16_t chance = 0;
};
