#pragma once

#include <cstdint>

// The battle's fixed numbers that the settings and the resources share with the battle.
class BattleConst {
public:
    // Members of one team.
    static constexpr std::int32_t MAX_PEOPLE_NUM = 6;
    // Stand indices from here on are behind the field.
    static constexpr std::int32_t STAND_OVER_FIELD = 100;
};
