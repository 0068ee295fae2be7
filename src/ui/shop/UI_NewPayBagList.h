#pragma once

#include "data/TOfferReplies.h"

#include <cstdint>

// Purchases left of a bundle limited to `limit` and bought `bought` times; never below 0.
inline std::uint8_t PayBagLeft(std::uint8_t limit, std::uint8_t bought) {
    return bought < limit ? static_cast<std::uint8_t>(limit - bought) : 0;
}
