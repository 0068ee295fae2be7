/*
 * Answers crafting requests: it checks one against the recipe table, the laboratory level and the
 * bags, then spends the materials and coins and adds the product. readRequest settles the byte
 * layout, and OnMake does the rest in two stages, all checks first and changes after, so a refusal
 * leaves the bags alone. A scripted result is used between the two stages, which means it too
 * changes nothing. The State is shared with whoever registered it, and scripted results are used
 * up from it as requests come in.
 */
#include "support/net/BagRoad_Maker.h"

#include "support/net/WireCodec.h"

#include <fmt/format.h>
#include <algorithm>
#include <utility>

namespace peers::maker {

namespace {

using Reply = ServerPeer::Reply;
constexpr std::uint32_t kStackMost = 9999;

namespace BagRoad_Maker_cpp {
std::string Pos(LoginData::BagPos at) { return fmt::format("{}/{}", at.first, at.second); }
}  // namespace BagRoad_Maker_cpp

// Counts the cards across all pages, as the capacity it is compared with covers the whole bag.
template <class Card>
std::size_t Held(const LoginData::Bag<Card>& bag) {
    std::size_t n = 0;
    for (const auto& order : bag.orders) n += order.size();
    return n;
}

// Unlike a request that is merely dropped, a refused one is both noted and answered, with result
// 0.
std::vector<Reply> OnMake(State& s, BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& frame) {
    const auto refuse = [&](std::string why) {
        road.Note(frame, false, std::move(why));
        return std::vector<Reply>{{5, 32, wire::Writer().u8(0).bytes()}};
    };
    const auto asked = readRequest(frame.payload);
    if (!asked) return refuse(fmt::format("{} bytes are no crafting request", frame.payload.size()));
    const auto found = s.recipes.find({asked->kind, asked->recipe});
    if (found == s.recipes.end()) return refuse(fmt::format("no recipe {} of kind {}", asked->recipe, asked->kind));
    const Recipe& recipe = found->second;
    if (recipe.level > s.labLevel)
        return refuse(
            fmt::format("recipe {} needs level {}, the laboratory is {}", asked->recipe, recipe.level, s.labLevel));
    // Only items can be made several at a time; any other kind must ask for exactly one.
    if (asked->units == 0 || (asked->kind != bagwire::kItem && asked->units != 1))
        return refuse(fmt::format("{} units of kind {}", asked->units, asked->kind));
    // The recipe's list ends at its first empty row: with two materials, an empty row and a third,
    // n is 2 and the third is not asked for.
    std::size_t n = 0;
    while (n < recipe.materials.size() && recipe.materials[n].first != 0) ++n;
    if (asked->materials.size() != n)
        return refuse(fmt::format("{} materials named, the recipe has {}", asked->materials.size(), n));
    // Keeps the stacks found by the checks for the spending loop. These pointers aim into the bag,
    // so nothing may be added to or erased from it until that loop is done.
    std::vector<LoginData::ItemCard*> stacks;
    for (std::size_t i = 0; i < n; ++i) {
        const Material& m = asked->materials[i];
        // The need grows with the units: 3 per unit and 20 units ask for 60 from a single stack.
        const std::uint32_t need = std::uint32_t{recipe.materials[i].second} * asked->units;
        LoginData::ItemCard* stack = bags.Item(m.at);
        if (m.id != recipe.materials[i].first || !stack || stack->id != m.id || stack->count < need)
            return refuse(fmt::format("material {} at {}: {} needed", m.id, BagRoad_Maker_cpp::Pos(m.at), need));
        stacks.push_back(stack);
    }
    // Worked out in 64 bits, because 100000 coins times 50000 units is 5000000000, more than 32
    // bits hold.
    const std::uint64_t price = std::uint64_t{recipe.cost} * asked->units;
    if (bags.coins < price) return refuse(fmt::format("{} coins held, {} asked", bags.coins, price));
    if (asked->kind == bagwire::kItem) {
        // With 9990 already held, 9 more are accepted and 10 are refused.
        const std::uint32_t held = bagwire::heldItems(bags.items, asked->recipe);
        if (held != 0 && held + asked->units > kStackMost)
            return refuse(fmt::format("a stack of {} cannot take {} more", held, asked->units));
    } else {
        const auto& bag = asked->kind == bagwire::kWeapon ? bags.weapons : bags.armor;
        if (Held(bag) >= bag.capacity) return refuse(fmt::format("the bag holds {} of {}", Held(bag), bag.capacity));
    }
    // Placed after the checks, so a refused request does not use up a scripted result.
    if (!s.scripted.empty()) {
        const std::uint8_t result = s.scripted.front();
        s.scripted.pop_front();
        road.Note(frame, true, fmt::format("recipe {} answered {} as scripted", asked->recipe, result));
        return {{5, 32, wire::Writer().u8(result).bytes()}};
    }

    std::vector<Reply> out;
    for (std::size_t i = 0; i < n; ++i) {
        const Material& m = asked->materials[i];
        stacks[i]->count = static_cast<std::uint16_t>(stacks[i]->count - recipe.materials[i].second * asked->units);
        if (stacks[i]->count > 0) {
            out.push_back({5, 14, bagwire::itemRecord(m.at, *stacks[i])});
            continue;
        }
        // The client is told of the emptied stack now, while the stack stays in the bag with count
        // 0 until the sweep below.
        out.push_back({5, 13, wire::Writer().u8(m.at.first).u8(m.at.second).u16(m.id).bytes()});
    }
    // Emptied stacks leave after every count is taken: an erase moves the stacks behind it.
    for (auto& order : bags.items.orders)
        std::erase_if(order, [](const LoginData::ItemCard& c) { return c.count == 0; });
    // The narrowing loses nothing: the price was found to be no more than the coins held.
    bags.coins -= static_cast<std::uint32_t>(price);
    out.push_back({3, 0, wire::Writer().u16(5).u32(bags.coins).bytes()});
    if (asked->kind == bagwire::kItem) {
        // The room was checked above: the product's stack takes the units or a free place is there.
        if (const auto given = bagwire::giveItem(bags.items, asked->recipe, asked->units)) out.push_back(*given);
    } else {
        auto& bag = asked->kind == bagwire::kWeapon ? bags.weapons : bags.armor;
        // The place counts pages from 1, hence the minus one when the page is picked below.
        const auto [at, sn] = bagwire::FreePlace(bag);
        LoginData::EquipCard made{};
        made.index = at.second;
        made.id = asked->recipe;
        made.sn = sn;
        bag.orders[at.first - 1u].push_back(made);
        const std::vector<std::uint8_t> record = asked->kind == bagwire::kWeapon ? bagwire::weaponRecord(at.first, made)
                                                                                 : bagwire::armorRecord(at.first, made);
        // (5,8) carries one byte more than the card record after its kind.
        wire::Writer w;
        // The record's own first byte is left out; the kind and a zero take its place.
        w.u8(asked->kind).u8(0).raw(std::span<const std::uint8_t>(record).subspan(1));
        out.push_back({5, 8, w.bytes()});
    }
    road.Note(frame, true, fmt::format("recipe {} made {} times", asked->recipe, asked->units));
    // The result goes out last, after the messages that bring the client's bag up to date.
    out.push_back({5, 32, wire::Writer().u8(1).bytes()});
    return out;
}

}  // namespace

// Checks the form alone: an unreadable material list or leftover bytes give none. Whether the
// kind, recipe and units make sense is left to OnMake.
std::optional<Request> readRequest(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    Request q;
    q.kind = r.u8();
    q.recipe = r.u16();
    q.units = r.u16();
    auto materials = bagwire::readMaterials(r);
    if (!materials || r.remaining() != 0) return std::nullopt;
    q.materials = std::move(*materials);
    return q;
}

// The state must not be null, as the handler dereferences it on each request. Holding it by shared
// pointer keeps it alive and lets the caller add scripted results later.
void AddMaking(BagRoad& road, std::shared_ptr<State> state) {
    road.Handle(5, 32, [state](BagRoad& r, BagRoad::Bags& bags, const wire::ClientFrame& f) {
        return OnMake(*state, r, bags, f);
    });
}

}  // namespace peers::maker
