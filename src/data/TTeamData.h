#pragma once

#include "packet/RecordFields.h"

#include <array>
#include <cstdint>

// Card indexes are bag order x 1000 + index in the bag; -1 is an empty slot.

// One of the five battle teams: a card index per member slot, the friend's slot and the leader's slot.
struct TBattleTeam {
    std::array<std::int32_t, 10> charIdx{};
    std::uint8_t friendIdx = 0;
    std::uint8_t leaderIdx = 0;
};
RECORD_FIELDS(TBattleTeam, charIdx, friendIdx, leaderIdx);

// One of the six items carried into battle.
struct TBattleItemData {
    std::int32_t bagIndex = -1;
    std::uint8_t itemCount = 0;
};
RECORD_FIELDS(TBattleItemData, bagIndex, itemCount);

// An expedition team; startTimeStamp in Unix seconds.
struct TSearchTeam {
    std::array<std::int32_t, 5> charIdx{};
    std::uint8_t mapId = 1;
    std::uint8_t statekind = 0;
    std::int32_t startTimeStamp = 0;
    bool hasMember = false;
    std::int32_t selectTime = 0;

    // A copy of every field. The member array is copied too: a change to the copy's members must be written
    // back to reach the team it came from.
    TSearchTeam Clone() const { return *this; }
};
RECORD_FIELDS(TSearchTeam, charIdx, mapId, statekind, startTimeStamp, hasMember, selectTime);

// A member card of another player's team, as a team window shows it.
struct TTeamInfoData {
    std::uint8_t cardIdx = 0;
    std::uint16_t cardId = 0;
    std::uint16_t cardLv = 0;
    std::uint32_t cardHp = 0;
    std::uint16_t cardAtk = 0;
    std::uint16_t cardDef = 0;
    std::uint8_t cardSkillState = 0;
    std::uint16_t cardWpId = 0;
    std::uint8_t breakcount = 0;
    std::uint8_t cardCritical = 0;
    std::uint16_t cardCriticalDmg = 0;
    std::uint16_t cardFlyDmg = 0;
};
RECORD_FIELDS(TTeamInfoData, cardIdx, cardId, cardLv, cardHp, cardAtk, cardDef, cardSkillState, cardWpId, breakcount,
              cardCritical, cardCriticalDmg, cardFlyDmg);
