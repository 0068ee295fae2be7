#include "support/net/BagRoad_Growth.h"

#include "engine/core/Log.h"
#include "support/net/WireCodec.h"

#include <fmt/format.h>
#include <algorithm>
#include <utility>

namespace peers::growth {

namespace {

template <class T>
Read<T> Refuse(std::string why) {
    engine::logf(engine::LogLevel::Warning, "BagRoad", "growth request refused: {}", why);
    return Read<T>{std::nullopt, std::move(why)};
}

struct Place {
    std::uint8_t order = 0;
    std::uint8_t index = 0;
    std::uint16_t id = 0;
};

Place ReadPlace(wire::Reader& r) {
    Place p;
    p.order = r.u8();
    p.index = r.u8();
    p.id = r.u16();
    return p;
}

}  // namespace

const BagCard* BagModel::Card(std::uint8_t order, std::uint8_t index) const {
    const auto it = std::find_if(cards.begin(), cards.end(),
                                 [&](const BagCard& c) { return c.order == order && c.index == index; });
    return it == cards.end() ? nullptr : &*it;
}

const BagItem* BagModel::Item(std::uint8_t order, std::uint8_t index) const {
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const BagItem& c) { return c.order == order && c.index == index; });
    return it == items.end() ? nullptr : &*it;
}

Read<bool> ReadSuccessUp(std::span<const std::uint8_t> payload) {
    if (!payload.empty()) return Refuse<bool>(fmt::format("(5,19) carries {} bytes, none expected", payload.size()));
    return Read<bool>{true, {}};
}

Read<StrengthenRequest> ReadStrengthen(std::span<const std::uint8_t> payload, const BagModel& bag, std::uint32_t cost) {
    using R = StrengthenRequest;
    wire::Reader r(payload);
    const Place main = ReadPlace(r);
    const std::uint8_t n = r.u8();
    if (r.failed()) return Refuse<R>("(5,20) cut short before the material count");
    const BagCard* owned = bag.Card(main.order, main.index);
    if (!owned || owned->cardId != main.id)
        return Refuse<R>(fmt::format("(5,20) main card {} is not at {}/{}", main.id, main.order, main.index));
    if (n == 0 || static_cast<std::size_t>(n) > kMaxMaterials)
        return Refuse<R>(fmt::format("(5,20) {} materials, 1 to 99 allowed", n));
    R out;
    out.main = *owned;
    for (std::uint8_t i = 0; i < n; ++i) {
        const Place m = ReadPlace(r);
        if (r.failed()) return Refuse<R>(fmt::format("(5,20) cut short in material {}", i + 1));
        if (m.order == main.order && m.index == main.index)
            return Refuse<R>(fmt::format("(5,20) material {} is the main card", i + 1));
        const BagCard* card = bag.Card(m.order, m.index);
        if (!card || card->cardId != m.id)
            return Refuse<R>(fmt::format("(5,20) material {} ({}) is not at {}/{}", i + 1, m.id, m.order, m.index));
        const bool repeated = std::any_of(out.materials.begin(), out.materials.end(),
                                          [&](const BagCard& c) { return c.order == m.order && c.index == m.index; });
        if (repeated) return Refuse<R>(fmt::format("(5,20) material {} sent twice", i + 1));
        out.materials.push_back(*card);
    }
    if (r.remaining() != 0) return Refuse<R>(fmt::format("(5,20) {} bytes past the materials", r.remaining()));
    if (bag.coins < cost) return Refuse<R>(fmt::format("(5,20) costs {} coins, {} owned", cost, bag.coins));
    return Read<R>{std::move(out), {}};
}

Read<StarUpRequest> ReadStarUp(std::span<const std::uint8_t> payload, const BagModel& bag,
                               const std::vector<ExceedNeed>& needs, std::uint32_t cost) {
    using R = StarUpRequest;
    wire::Reader r(payload);
    const Place card = ReadPlace(r);
    const std::uint8_t n = r.u8();
    if (r.failed()) return Refuse<R>("(5,21) cut short before the item count");
    const BagCard* owned = bag.Card(card.order, card.index);
    if (!owned || owned->cardId != card.id)
        return Refuse<R>(fmt::format("(5,21) card {} is not at {}/{}", card.id, card.order, card.index));
    std::vector<ExceedNeed> wanted;
    for (const ExceedNeed& need : needs)
        if (need.itemId != 0) wanted.push_back(need);
    if (static_cast<std::size_t>(n) != wanted.size())
        return Refuse<R>(fmt::format("(5,21) {} items, the row needs {}", n, wanted.size()));
    R out;
    out.card = *owned;
    for (std::uint8_t i = 0; i < n; ++i) {
        const Place p = ReadPlace(r);
        if (r.failed()) return Refuse<R>(fmt::format("(5,21) cut short in item {}", i + 1));
        if (p.id != wanted[i].itemId)
            return Refuse<R>(fmt::format("(5,21) item {} is {}, the row needs {}", i + 1, p.id, wanted[i].itemId));
        const BagItem* item = bag.Item(p.order, p.index);
        if (!item || item->itemId != p.id)
            return Refuse<R>(fmt::format("(5,21) item {} ({}) is not at {}/{}", i + 1, p.id, p.order, p.index));
        if (item->count < wanted[i].count)
            return Refuse<R>(fmt::format("(5,21) item {} owned {}, needs {}", p.id, item->count, wanted[i].count));
        out.items.push_back(*item);
    }
    if (r.remaining() != 0) return Refuse<R>(fmt::format("(5,21) {} bytes past the items", r.remaining()));
    if (bag.coins < cost) return Refuse<R>(fmt::format("(5,21) costs {} coins, {} owned", cost, bag.coins));
    return Read<R>{std::move(out), {}};
}

}  // namespace peers::growth
