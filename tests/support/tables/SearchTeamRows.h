#pragma once

// The search teams' rows put straight into the store, for the tests of the screen and of the messages.

#include "data/GData.h"
#include "rules/GFunction.h"

#include <cstdint>

namespace support::rows {

// Search map 3 whose event group `group` holds events 7 and 8 (texts 70 and 80), each finding `count` of item 507
// or 508 (kind 3); and cards 101 to 105 at level 10 with 50 experience, in bag order 1 at indices 1 to 5.
inline void PutSearchMapAndMembers(std::uint16_t group, std::int32_t count) {
    TSearchTeamReward events;
    events.groupId = group;
    for (std::uint16_t id : {7, 8}) {
        TSearchEvtData evt;
        evt.evtId = id;
        evt.evtStrId = static_cast<std::uint16_t>(id * 10);
        evt.commItem.itemKind = 3;
        evt.commItem.itemPraAy = {500 + id, count};
        events.evtData.push_back(evt);
    }
    TSearchTeamData map;
    map.mapId = 3;
    map.rewardData.push_back(events);
    GData::mSearchTeamDataList = {map};
    for (std::uint8_t i = 1; i <= 5; ++i) {
        TCharacterData card;
        card.CardID = static_cast<std::uint16_t>(100 + i);
        card.Level = 10;
        card.Exp = 50;
        card.BagOrder = 1;
        card.BagIndex = i;
        GFunction::Bag_AddCharacterData(card);
    }
}

}  // namespace support::rows
