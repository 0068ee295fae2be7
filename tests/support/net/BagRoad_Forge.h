#pragma once

#include "support/net/BagRoad.h"
#include "support/net/LoginScript.h"
#include "support/tables/SampleData.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

// The game server's side of the forging page, read with the road's own codec: a request (5,25) names the base
// weapon's place and id, the weapon it is to become and the held stack of every material of that forging row. It
// is checked against the server's own forging table (the pairing of the two weapons), the laboratory level, the
// account's weapon at that place, its coins and every material row that names an item (a row left empty between
// two materials does not end the list); one that does not hold is answered 0 with a refused check. A taken one
// spends the materials ((5,14), or (5,13) for an emptied stack) and the coins ((3,0)), turns the weapon at the base
// place into the forged one and answers 1 with that card. A scripted result answers without a change.
namespace peers::forge {

using Material = bagwire::Material;
// (5,25): [u8 order, u8 index, u16 base id, u16 main id, u8 n] then n × [u8 order, u8 index, u16 item id].
struct Request {
    LoginData::BagPos base{};
    std::uint16_t baseId = 0;
    std::uint16_t mainId = 0;
    std::vector<Material> materials;
    friend bool operator==(const Request&, const Request&) = default;
};
// The byte layout alone (length exact, at most six materials); none when cut short or overlong.
std::optional<Request> readRequest(std::span<const std::uint8_t> payload);

struct Row {
    std::uint16_t baseId = 0;
    std::uint8_t labLevel = 0;
    std::uint32_t price = 0;
    // Item id and count; id 0 is an empty row.
    std::array<std::pair<std::uint16_t, std::uint16_t>, 6> materials{};
};
struct State {
    std::map<std::uint16_t, Row> rows;  // by the weapon forged (main id)
    std::uint8_t labLevel = 0;
    // Weapons of the dual kind, whose forging shows two models.
    std::set<std::uint16_t> dualWeapons;
    // Results to answer next without a change; a taken request answers 1 when none is left.
    std::deque<std::uint8_t> scripted;
    // The coins a forging is paid from: the bags' own, unless the run keeps the player's coins elsewhere (the
    // equipment pages' wallet), which then must outlive the road's use.
    std::function<std::uint32_t&(BagRoad::Bags&)> coinsOf;
};

// Registers (5,25) on the road, answered from `state` (which the caller keeps to script and read).
void AddForging(BagRoad& road, std::shared_ptr<State> state);

// The forging table of a sample set and the weapons of the dual kind, at this laboratory level. It loads the tables
// through the client's loaders into this process's tables and empties those after.
State SampleForging(const support::sample::Scale& scale, std::uint8_t labLevel);

// The new player's forging weapons stand one enhance step below the level the enhance page offers forging at.
inline constexpr std::uint8_t kSampleForgeLevel = 9;
inline constexpr std::uint32_t kSampleForgeCoins = 100000;
// What the new player forges with, at that level: a weapon whose row the
// laboratory has reached and whose materials are held in full (of the dual kind when the table has one), another
// whose last material is one short, and one whose row needs a higher laboratory; the laboratory level itself (2,17);
// and coins for the enhance step to the top level and a forging on top of the player's own.
// The pieces follow the bag's own in its first order; the material stacks are raised to the counts, or added.
struct SampleWeapons {
    std::uint16_t ready = 0;
    std::uint16_t shortOne = 0;
    std::uint16_t locked = 0;
};
// Rows that need an item of `keepAway` are not picked for the first two: other content of the player relies on not
// holding those items.
SampleWeapons AddSampleForging(LoginData& d, const State& state, const std::set<std::uint16_t>& keepAway = {});

}  // namespace peers::forge
