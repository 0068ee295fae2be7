/*
 * Builds a fixed table of price rows from short text ids and answers lookups on it by list
 * position, by point value and by product id. The rows are parsed once, on the first call, and
 * then shared by the lookups. The list order is itself data: first-purchase bits and the offer and
 * present rows are computed from a row's index, so moving an id shifts them.
 */
#include "support/billing/PricePoints.h"

namespace peers {

namespace price_points {

// "c120": a currency pack of 120 crystals. "p60a": the first card pay-bag sold at 60; its crystals are the price
// times ten plus the letter's place, which keeps every row's points apart.
PricePoint FromId(std::string_view id) {
    PricePoint row;
    row.partialId = std::string(id);
    std::uint32_t number = 0;
    std::size_t at = 1;
    for (; at < id.size() && id[at] >= '0' && id[at] <= '9'; ++at) number = number * 10 + (id[at] - '0');
    // The id must not be empty here, since its first character is read without a check.
    if (id.front() == 'c') {
        row.point = static_cast<std::uint16_t>(number);
        // Adding 2 before dividing by 4 rounds to the nearest whole price: 770 gives 772 / 4 =
        // 193, where plain division would give 192.
        row.price = static_cast<std::uint16_t>((number + 2) / 4);
        row.kind = 0;
    } else {
        const int letter = at < id.size() ? id[at] - 'a' : 0;
        // For "p90b" the letter is 1, so the point is 901, the price 90 and the kind 3.
        row.point = static_cast<std::uint16_t>(number * 10 + letter);
        row.price = static_cast<std::uint16_t>(number);
        row.kind = static_cast<std::uint8_t>(2 + letter);
    }
    return row;
}

}  // namespace price_points

const std::vector<PricePoint>& SamplePricePoints() {
    static const std::vector<PricePoint> rows = [] {
        constexpr std::string_view kIds[] = {"c120",   "c340",   "c770",   "c1570",  "c3415",  "c4570",  "c10300",
                                             "p60a",   "p60b",   "p90a",   "p90b",   "p120a",  "p120b",  "p120c",
                                             "p150a",  "p150b",  "p150c",  "p180a",  "p180b",  "p210a",  "p210b",
                                             "p300a",  "p300b",  "p300c",  "p450a",  "p450b",  "p450c",  "p750a",
                                             "p750b",  "p750c",  "p1350a", "p1350b", "p1490a", "p1490b", "p1790a",
                                             "p1790b", "p1990a", "p1990b", "p2490a", "p2490b", "p2790a", "p2790b"};
        std::vector<PricePoint> out;
        for (std::string_view id : kIds) out.push_back(price_points::FromId(id));
        return out;
    }();
    return rows;
}

std::uint8_t SampleBitSavePos(std::size_t index) { return static_cast<std::uint8_t>(index % 8); }

std::optional<std::uint8_t> SampleFirstPurchaseBit(std::uint32_t point) {
    const std::vector<PricePoint>& rows = SamplePricePoints();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].point != point) continue;
        const std::uint8_t pos = SampleBitSavePos(i);
        // Index 0 and every eighth row after it have no bit: "c340" at index 1 has bit 0, "p60a"
        // at index 7 has bit 6, and "p60b" at index 8 has none.
        if (pos == 0) return std::nullopt;
        return static_cast<std::uint8_t>(pos - 1);
    }
    return std::nullopt;
}

namespace price_points {

constexpr std::size_t kFirstCardRow = 7;  // after "c120" ... "c10300"
constexpr std::size_t kLevelPresentRows = 2;

}  // namespace price_points

const PricePoint& SampleTimedOfferRow(std::uint32_t id) {
    const std::vector<PricePoint>& rows = SamplePricePoints();
    // 42 rows less 7 and 2 leave 33 to cycle through: id 33 gives "p2490b" and id 34 wraps to
    // "p60a". Id 0 counts as id 1.
    const std::size_t count = rows.size() - price_points::kFirstCardRow - price_points::kLevelPresentRows;
    return rows[price_points::kFirstCardRow + (id == 0 ? 0 : (id - 1) % count)];
}

const PricePoint& SampleLevelPresentRow(std::uint32_t series) {
    const std::vector<PricePoint>& rows = SamplePricePoints();
    const std::size_t first = rows.size() - price_points::kLevelPresentRows;
    return rows[first + (series == 0 ? 0 : (series - 1) % price_points::kLevelPresentRows)];
}

std::optional<PricePoint> FindPricePoint(std::string_view productId) {
    const std::size_t dot = productId.rfind('.');
    // Without a dot the whole text is taken as the partial id.
    const std::string_view partial = dot == std::string_view::npos ? productId : productId.substr(dot + 1);
    for (const PricePoint& row : SamplePricePoints())
        if (row.partialId == partial) return row;
    return std::nullopt;
}

}  // namespace peers
