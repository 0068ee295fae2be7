#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

// The game server's reading of the gene unlock (5,38) on the bag road, with its own codec: the card and the item
// named by the request must be where it says, the card must have a gene row, and the item count and the coins
// must cover it. One that does not hold is refused with its reason; a run can also script a refusal.
namespace peers {
class BagRoad;
}

namespace peers::potential {

struct GeneRow {
    std::uint16_t upgradeCardID = 0;
    std::uint16_t itemID = 0;
    std::uint8_t itemCount = 0;
    std::uint32_t cost = 0;
};
struct GeneRules {
    std::map<std::uint16_t, GeneRow> rows;  // by card id
    // Every unlock is answered with result 0 (the card unchanged), as a server that turns it down.
    bool refuseAll = false;
};

struct Place {
    std::uint8_t order = 0;
    std::uint8_t index = 0;
    std::uint16_t id = 0;
    friend bool operator==(const Place&, const Place&) = default;
};
// (5,38): card (order, index, card id), item (order, index, item id); 8 bytes.
struct GeneUnlockRequest {
    Place card;
    Place item;
    friend bool operator==(const GeneUnlockRequest&, const GeneUnlockRequest&) = default;
};
// None when cut short or overlong.
std::optional<GeneUnlockRequest> ReadGeneUnlock(std::span<const std::uint8_t> payload);

// Registers (5,38) with these rules; the last registration wins.
void AddGeneUnlock(BagRoad& road, std::shared_ptr<const GeneRules> rules);

}  // namespace peers::potential
