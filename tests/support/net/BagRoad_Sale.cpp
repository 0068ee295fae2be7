#include "support/net/BagRoad_Sale.h"

#include "support/net/WireCodec.h"

#include <algorithm>
#include <set>

namespace peers::bag_sale {
namespace {

constexpr std::uint8_t kMainBag = 5;
constexpr std::uint8_t kSubRemoveCard = 6;
constexpr std::uint8_t kSubRemoveItem = 13;
constexpr std::uint8_t kSubItemCard = 14;
constexpr std::uint8_t kSubSale = 31;
constexpr std::uint8_t kMainSearch = 8;
constexpr std::uint8_t kSubSearchTeam = 13;

std::int32_t CardIndex(std::uint8_t order, std::uint8_t position) {
    return static_cast<std::int32_t>(order) * 1000 + position;
}
std::uint8_t Order(std::int32_t index) { return static_cast<std::uint8_t>(index / 1000); }
std::uint8_t Position(std::int32_t index) { return static_cast<std::uint8_t>(index % 1000); }

template <class Entry>
typename std::vector<Entry>::iterator Find(std::vector<Entry>& list, std::int32_t index) {
    return std::find_if(list.begin(), list.end(), [index](const Entry& e) { return e.index == index; });
}

Answer SaleRefused() { return {kMainBag, kSubSale, {1}}; }

struct ItemSale {
    std::int32_t index;
    std::uint16_t id;
    std::uint16_t count;
};

}  // namespace

std::vector<Answer> AnswerSale(std::span<const std::uint8_t> request, BagModel& bag) {
    wire::Reader in(request);
    const std::uint8_t type = in.u8();
    const std::uint8_t count = in.u8();
    if (in.failed() || type < 1 || type > 4 || count == 0) return {SaleRefused()};
    std::vector<std::int32_t> cards;
    std::vector<ItemSale> items;
    std::set<std::int32_t> named;
    std::vector<OwnedCard>* list = type == 1 ? &bag.characters : type == 2 ? &bag.weapons : &bag.armour;
    for (std::uint8_t i = 0; i < count; ++i) {
        const std::uint8_t order = in.u8();
        const std::uint8_t position = in.u8();
        const std::uint16_t id = in.u16();
        const std::uint16_t units = type == 4 ? in.u16() : 0;
        if (in.failed()) return {SaleRefused()};
        const std::int32_t index = CardIndex(order, position);
        if (!named.insert(index).second) return {SaleRefused()};
        if (type == 4) {
            auto held = Find(bag.items, index);
            if (held == bag.items.end() || held->id != id || units == 0 || units > held->count) return {SaleRefused()};
            items.push_back({index, id, units});
        } else {
            auto owned = Find(*list, index);
            if (owned == list->end() || owned->id != id || owned->locked || owned->inUse) return {SaleRefused()};
            cards.push_back(index);
        }
    }
    if (in.remaining() != 0) return {SaleRefused()};

    std::vector<Answer> out;
    std::uint32_t coins = 0;
    std::uint32_t unitsSold = 0;
    for (const std::int32_t index : cards) {
        auto owned = Find(*list, index);
        wire::Writer w;
        w.u8(type).u8(Order(index)).u8(Position(index)).u16(owned->id);
        out.push_back({kMainBag, kSubRemoveCard, w.bytes()});
        list->erase(owned);
        coins += bag.cardPrice;
        ++unitsSold;
    }
    for (const ItemSale& sale : items) {
        auto held = Find(bag.items, sale.index);
        wire::Writer w;
        w.u8(Order(sale.index)).u8(Position(sale.index));
        if (sale.count == held->count) {
            w.u16(sale.id);
            out.push_back({kMainBag, kSubRemoveItem, w.bytes()});
            bag.items.erase(held);
        } else {
            held->count = static_cast<std::uint16_t>(held->count - sale.count);
            w.u16(held->id).u32(held->sn).u8(0).u16(held->count).i32(0).u16(0);
            out.push_back({kMainBag, kSubItemCard, w.bytes()});
        }
        coins += bag.itemPrice * sale.count;
        unitsSold += sale.count;
    }
    wire::Writer done;
    done.u8(0).u32(coins).u32(static_cast<std::uint32_t>(cards.size() + items.size())).u32(0).u32(unitsSold);
    out.push_back({kMainBag, kSubSale, done.bytes()});
    return out;
}

std::vector<Answer> AnswerSearchTeam(std::span<const std::uint8_t> request, BagModel& bag) {
    wire::Reader in(request);
    const std::uint8_t team = in.u8();
    std::array<std::int32_t, 5> members{};
    bool stands = team >= 1 && team <= bag.searchTeams;
    std::set<std::int32_t> seen;
    for (std::int32_t& member : members) {
        const std::uint8_t order = in.u8();
        const std::uint8_t position = in.u8();
        const std::uint16_t id = in.u16();
        member = -1;
        if (order == 0 && position == 0 && id == 0) continue;
        member = CardIndex(order, position);
        auto owned = Find(bag.characters, member);
        if (owned == bag.characters.end() || owned->id != id || !seen.insert(member).second) stands = false;
    }
    if (in.failed() || in.remaining() != 0) stands = false;
    if (stands) bag.searchTeamMembers[team] = members;
    return {{kMainSearch, kSubSearchTeam, {team, static_cast<std::uint8_t>(stands ? 0 : 1)}}};
}

}  // namespace peers::bag_sale
