#pragma once

#include "data/TCommItemData.h"
#include "packet/RecordFields.h"

#include <array>
#include <cstdint>

// One prize step of a money event: the value it needs and its two prizes.
struct TMoneyEvtItemData {
    std::uint32_t needVal = 0;
    std::array<TCommItemData, 2> PrizeAy{};
};
RECORD_FIELDS(TMoneyEvtItemData, needVal, PrizeAy);
