#pragma once

#include "net/RecordFields.h"

#include <cstdint>
#include <vector>

// The common reference to a reward or a cost: what kind of item (0 for none), its rarity and its parameters.
struct TCommItemData {
    std::uint8_t itemKind = 0;
    std::uint8_t itemRarity = 0;
    std::vector<std::int32_t> itemPraAy = {0, 0};
};
RECORD_FIELDS(TCommItemData, itemKind, itemRarity, itemPraAy);

// Read and written by itself in its own short form; as a field of another record it is an ordinary record.
template <>
inline constexpr bool kCommItemRule<TCommItemData> = true;
