#pragma once

#include "app/BattleConst.h"

#include <cstdint>

// The outcome of one damage or heal computation, before anything is applied.
struct TDamageInfo {
    // HP the target loses (at least 1 from the damage formula; 0 from a heal).
    std::int32_t damage = 0;
    // How the number shows: 1 damage, 2 heal, 3 critical, 4 air hit, 5 critical air hit, 6 critical heal.
    std::int32_t hitColor = 0;
    // Occupation match: 0 none, 1 disadvantage, 2 advantage.
    std::int32_t occuKind = 0;
    // HP drained back to the attacker, or HP healed.
    std::int32_t heal = 0;
    // The combo factor shown, in percent (100: none).
    std::int32_t comboUp = 100;
    // HP the attacker loses by reflection.
    std::int32_t reflect = 0;
    // HP each guarding ally loses in place of the target, and those allies as the guard buff names them.
    std::int32_t changeVal = 0;
    std::uint8_t changeIdx = BattleConst::STAND_IDX_NULL;

    friend bool operator==(const TDamageInfo&, const TDamageInfo&) = default;
};
