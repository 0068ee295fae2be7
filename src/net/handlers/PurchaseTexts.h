#pragma once

#include <cstdint>

// The answers to a purchase that both halves of main 14, the store and the offers, show.
inline constexpr std::int32_t STR_PURCHASE_FAILED = 15026;
inline constexpr std::int32_t STR_PURCHASE_DONE = 15029;
