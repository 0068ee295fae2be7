#pragma once

#include "packet/RecordFields.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The battle table, the AI charts and the battle talk: what the battle flow, the battle AI and the talk read.

// One battle: its maps, its music and the talk of each wave.
struct TBattleData {
    std::uint16_t battleID = 0;
    std::array<std::uint16_t, 5> map{};
    std::uint16_t monsterMusic = 0;
    std::uint16_t bossMusic = 0;
    std::uint8_t showWinProp = 0;
    // The BattleTalk row of wave w at w - 1; 0 for no talk.
    std::array<std::uint16_t, 10> talk{};

    // The talk row of a wave counted from 1; 0 for a wave the battle has no entry for.
    std::uint16_t GetWaveTalk(std::int32_t wave) const {
        return wave >= 1 && static_cast<std::size_t>(wave) <= talk.size() ? talk[static_cast<std::size_t>(wave - 1)]
                                                                          : 0;
    }
};
RECORD_FIELDS(TBattleData, battleID, map, monsterMusic, bossMusic, showWinProp, talk);

// One action rule of an AI chart; all zeros is an empty slot.
struct TActDetermine {
    std::uint16_t actPattern = 0;
    std::uint16_t actCondition = 0;
    std::uint16_t actPar = 0;
    std::uint16_t actPar2 = 0;
    std::uint8_t actTarget = 0;
    std::uint8_t actPriority = 0;

    bool IsEmpty() const {
        return actPattern == 0 && actCondition == 0 && actPar == 0 && actPar2 == 0 && actTarget == 0 &&
               actPriority == 0;
    }
};
RECORD_FIELDS(TActDetermine, actPattern, actCondition, actPar, actPar2, actTarget, actPriority);

// One enemy behaviour pattern (a monster's AI id): its equipment and up to sixteen action rules.
struct TAI {
    static constexpr std::size_t kRuleCount = 16;

    std::uint16_t patternID = 0;
    std::uint16_t wpEquip = 0;
    // Two bytes each in the table, so never above 65535.
    std::int32_t headEquip = 0;
    std::int32_t bodyEquip = 0;
    std::int32_t pantsEquip = 0;
    std::int32_t handEquip = 0;
    std::int32_t otherEquip = 0;
    std::uint8_t actTimes = 0;
    std::array<TActDetermine, kRuleCount> skillEft{};

    // The rule at idx; an empty rule for an index outside the chart, so a rule number from a table or the
    // server never reads past the sixteen.
    TActDetermine GetRule(std::int32_t idx) const {
        return idx >= 0 && static_cast<std::size_t>(idx) < skillEft.size() ? skillEft[static_cast<std::size_t>(idx)]
                                                                           : TActDetermine{};
    }
};
RECORD_FIELDS(TAI, patternID, wpEquip, headEquip, bodyEquip, pantsEquip, handEquip, otherEquip, actTimes, skillEft);

// One talk group: when it fires, its two parameters and its lines in the battle talk texts.
struct TBattleTalkGrp {
    std::uint8_t condition = 0;
    std::uint8_t parm1 = 0;
    std::uint8_t parm2 = 0;
    std::uint16_t talkStrID = 0;
};
RECORD_FIELDS(TBattleTalkGrp, condition, parm1, parm2, talkStrID);

struct TBattleTalk {
    std::uint16_t talkID = 0;
    std::array<TBattleTalkGrp, 8> talkGrp{};
};
RECORD_FIELDS(TBattleTalk, talkID, talkGrp);
