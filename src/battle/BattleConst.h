#pragma once

#include <cstdint>

// The battle's fixed numbers. Only what other subsystems read so far; header-only until src/battle/ has sources.
class BattleConst {
public:
    // Members of one team.
    static constexpr std::int32_t MAX_PEOPLE_NUM = 6;
    // Stand indices from here on are behind the field.
    static constexpr std::int32_t STAND_OVER_FIELD = 100;
};
