#pragma once

#include "data/TCommItemData.h"

#include <cstdint>

// The area map's walk answers (7,5) as the handler read them, handed to the map that follows them.

// What the point named held: 0 a road walked, 1 a city's stage list, 3 a treasure with the reward it gave, 4 a
// stage with the stage to start.
struct TMapWalkAnswer {
    std::uint8_t kind = 0;
    std::uint16_t pointId = 0;
    std::uint16_t stageId = 0;
    TCommItemData reward;
};

// A stage's start declined for want of energy: the walker goes back behind the point.
struct TMapWalkBack {
    std::uint16_t pointId = 0;
};
