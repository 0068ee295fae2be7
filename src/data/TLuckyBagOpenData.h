#pragma once

#include "data/TCommItemData.h"
#include "packet/RecordFields.h"

#include <cstdint>
#include <vector>

// What opening a lucky bag gave, waiting to be shown.
struct TLuckyBagOpenData {
    std::uint16_t luckyBagId = 0;
    std::uint8_t kind = 0;
    std::vector<TCommItemData> luckyBagPrizeAy;
};
RECORD_FIELDS(TLuckyBagOpenData, luckyBagId, kind, luckyBagPrizeAy);
