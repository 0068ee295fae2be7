#pragma once

#include "engine/core/SmallVec.h"
#include "packet/RecordFields.h"

#include <cstdint>
#include <vector>

// One buff on a fighter, as the co-op messages carry it (12 bytes); a fresh one reads 0 throughout. Every fighter
// record holds six lists of them (the visible buffs, the hidden passives and four lists of hit bonuses). A list is
// never edited in place: readers walk a copy and writers store a fresh list whole, so that a caller holding the old
// list keeps a consistent snapshot while a hit's procs change the record.
struct TBuffInfo {
    // What the buff does: the effect id of the skill that made it.
    std::uint16_t buffID = 0;
    // The amount, for most ids in basis points.
    std::uint16_t buffVal1 = 0;
    // Per id a skill id, an occupation, a race, a mask of team slots or an NPC id; 0 where none is needed.
    std::uint16_t buffVal2 = 0;
    // Turns left (hits left in the bonus lists); BattleConst::BUFF_INFINITY never runs out.
    std::int16_t buffTurn = 0;
    // A value of the caster taken when the buff was made (its maximum HP, or its attack or defence from
    // passives), so that the amount does not follow the caster's later changes.
    std::int32_t srcVal = 0;

    friend bool operator==(const TBuffInfo&, const TBuffInfo&) = default;
};
RECORD_FIELDS(TBuffInfo, buffID, buffVal1, buffVal2, buffTurn, srcVal);

// The copy a reader walks, on the stack while the list is as short as lists are.
using TBuffCopy = engine::SmallVec<TBuffInfo, 32>;
inline TBuffCopy CopyOfBuffs(const std::vector<TBuffInfo>& list) {
    TBuffCopy copy;
    copy.assign(list.begin(), list.end());
    return copy;
}
