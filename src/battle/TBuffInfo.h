#pragma once

#include "packet/RecordFields.h"

#include <cstdint>

// One buff on a fighter, as the co-op messages carry it (12 bytes).
struct TBuffInfo {
    std::uint16_t buffID = 0;
    std::uint16_t buffVal1 = 0;
    std::uint16_t buffVal2 = 0;
    std::int16_t buffTurn = 0;
    std::int32_t srcVal = 0;
};
RECORD_FIELDS(TBuffInfo, buffID, buffVal1, buffVal2, buffTurn, srcVal);
