#pragma once

#include "support/net/BagRoad.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// The game server's side of the crafting page, read with the road's own codec: a request (5,32) names the product
// kind (2 weapon, 3 armour, 4 item), the recipe, the units and the held stack of each material. It is checked
// against the server's own recipes, the laboratory level, the account's stacks (each holding the recipe's need
// times the units), its coins and the room left in the product's bag; one that does not hold is answered 0 with a
// refused check. A taken one spends the materials ((5,14), or (5,13) for an emptied stack) and the coins ((3,0)),
// gives the product (an item by (5,14) or (5,12), a weapon or armour piece by (5,8)) and then answers 1, so that
// the client's rebuilt list already counts what was spent. A scripted 0 answers without a change.
namespace peers::maker {

using Material = bagwire::Material;
struct Request {
    std::uint8_t kind = 0;
    std::uint16_t recipe = 0;
    std::uint16_t units = 0;
    std::vector<Material> materials;
    friend bool operator==(const Request&, const Request&) = default;
};
// The byte layout alone (length exact); none when cut short or overlong.
std::optional<Request> readRequest(std::span<const std::uint8_t> payload);

struct Recipe {
    std::uint8_t level = 0;
    std::uint32_t cost = 0;
    // Item id and need per unit, the first id 0 ending the list.
    std::array<std::pair<std::uint16_t, std::uint16_t>, 6> materials{};
};
struct State {
    // By product kind and id.
    std::map<std::pair<std::uint8_t, std::uint16_t>, Recipe> recipes;
    std::uint8_t labLevel = 0;
    // Results to answer next without a change (0); a taken request answers 1 when none is left.
    std::deque<std::uint8_t> scripted;
};

// Registers (5,32) on the road, answered from `state` (which the caller keeps to script and read).
void AddMaking(BagRoad& road, std::shared_ptr<State> state);

}  // namespace peers::maker
