#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The sample price-point table: the store's 42 partial product ids, with the points, prices and kinds the sample
// content gives them. The sample table's full product ids are a store prefix followed by the partial id, and the
// test peers read a full id back to its row.
namespace peers {

struct PricePoint {
    std::string partialId;
    std::uint16_t point = 0;  // the crystals a purchase credits
    std::uint16_t price = 0;  // in the store's currency
    std::uint8_t kind = 0;    // 0 a currency pack; 2 to 4 the card pay-bags
};

// Store prefixes, the defaults of the store configurations.
inline constexpr std::string_view kGoogleProductPrefix = "com.tarvo.pirsk.a.";
inline constexpr std::string_view kAppleProductPrefix = "com.tarvo.pirsk.i.";
// The Huawei payment reads the partial id as the fourth dot-separated part of the full id.
inline constexpr std::string_view kHuaweiProductPrefix = "com.tarvo.pirsk.";

// In the store's list order: "c120" ... "c10300", then "p60a" ... "p2790b". Points are unique, so that a point
// names one row.
const std::vector<PricePoint>& SamplePricePoints();

// The first-purchase bit position (BitSavePos) the sample content gives the row at `index` of the list: the
// bonus bit is the position less one, and position 0 names none.
std::uint8_t SampleBitSavePos(std::size_t index);
// The first-purchase bit of the row crediting `point`; none for a row without one or a point no row credits.
std::optional<std::uint8_t> SampleFirstPurchaseBit(std::uint32_t point);

// The card pay-bag row the sample's timed offer `id` (from 1) sells: the rows after the currency packs in turn,
// all but the last two, which the level presents sell.
const PricePoint& SampleTimedOfferRow(std::uint32_t id);
// The row the sample's level-present series `series` (1 or 2) sells.
const PricePoint& SampleLevelPresentRow(std::uint32_t series);

// The row of a full store product id (the part after its last dot) or of a partial id.
std::optional<PricePoint> FindPricePoint(std::string_view productId);

}  // namespace peers
