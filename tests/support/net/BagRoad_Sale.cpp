/*
 * Answers bag sales (5,31) and search team requests (8,13). The handlers at the end copy the
 * account's bags into a flat model, let AnswerSale or AnswerSearchTeam judge the request on that
 * copy, and carry the result back only when it was accepted. Model and bags are matched by one
 * number, order times 1000 plus position, so each place that builds or splits it must use the same
 * formula. A sale is all or nothing: one bad entry refuses the whole request.
 */
#include "support/net/BagRoad_Sale.h"

#include "support/net/BagRoad.h"
#include "support/net/WireCodec.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <type_traits>

namespace peers::bag_sale {
namespace {

constexpr std::uint8_t kMainBag = 5;
constexpr std::uint8_t kSubRemoveCard = 6;
constexpr std::uint8_t kSubRemoveItem = 13;
constexpr std::uint8_t kSubItemCard = 14;
constexpr std::uint8_t kSubSale = 31;
constexpr std::uint8_t kMainSearch = 8;
constexpr std::uint8_t kSubSearchTeam = 13;

// Order 2, position 17 becomes 2017. A position is one byte, at most 255, so it never spills into
// the thousands and the two functions below recover both parts exactly.
std::int32_t CardIndex(std::uint8_t order, std::uint8_t position) {
    return static_cast<std::int32_t>(order) * 1000 + position;
}
std::uint8_t Order(std::int32_t index) { return static_cast<std::uint8_t>(index / 1000); }
std::uint8_t Position(std::int32_t index) { return static_cast<std::uint8_t>(index % 1000); }

namespace BagRoad_Sale_cpp {
// Works for cards and item stacks alike, since both have an `index`; gives end() when nothing
// matches.
template <class Entry>
typename std::vector<Entry>::iterator Find(std::vector<Entry>& list, std::int32_t index) {
    return std::find_if(list.begin(), list.end(), [index](const Entry& e) { return e.index == index; });
}
}  // namespace BagRoad_Sale_cpp

// The refusal is a single byte, and OnSale relies on that length to tell it from the longer
// success answer.
Answer SaleRefused() { return {kMainBag, kSubSale, {1}}; }

// Holds the index and not an iterator, because erasing from the vectors while selling would
// invalidate iterators.
struct ItemSale {
    std::int32_t index;
    std::uint16_t id;
    std::uint16_t count;
};

}  // namespace

// Runs in two passes: the first reads and checks every entry, the second changes the model and
// writes the answers. No refusal is possible once the second has begun.
std::vector<Answer> AnswerSale(std::span<const std::uint8_t> request, BagModel& bag) {
    wire::Reader in(request);
    const std::uint8_t type = in.u8();
    const std::uint8_t count = in.u8();
    if (in.failed() || type < 1 || type > 4 || count == 0) return {SaleRefused()};
    std::vector<std::int32_t> cards;
    std::vector<ItemSale> items;
    std::set<std::int32_t> named;
    // For type 4 this points at the armour list but is not used; items take their own branch.
    std::vector<OwnedCard>* list = type == 1 ? &bag.characters : type == 2 ? &bag.weapons : &bag.armour;
    for (std::uint8_t i = 0; i < count; ++i) {
        const std::uint8_t order = in.u8();
        const std::uint8_t position = in.u8();
        const std::uint16_t id = in.u16();
        // Only item entries carry a unit count, so an entry is 6 bytes for type 4 and 4 bytes for
        // the others.
        const std::uint16_t units = type == 4 ? in.u16() : 0;
        if (in.failed()) return {SaleRefused()};
        const std::int32_t index = CardIndex(order, position);
        // Each entry is checked against the untouched model, so a repeat has to be refused here.
        // Two entries of 3 units from a stack of 5 would each pass, and the second would then take
        // 3 from the 2 left.
        if (!named.insert(index).second) return {SaleRefused()};
        if (type == 4) {
            auto held = BagRoad_Sale_cpp::Find(bag.items, index);
            if (held == bag.items.end() || held->id != id || units == 0 || units > held->count) return {SaleRefused()};
            items.push_back({index, id, units});
        } else {
            auto owned = BagRoad_Sale_cpp::Find(*list, index);
            if (owned == list->end() || owned->id != id || owned->locked || owned->inUse) return {SaleRefused()};
            cards.push_back(index);
        }
    }
    if (in.remaining() != 0) return {SaleRefused()};

    std::vector<Answer> out;
    std::uint32_t coins = 0;
    std::uint32_t unitsSold = 0;
    for (const std::int32_t index : cards) {
        // Looked up again for each card, as the previous erase may have moved it. The removal
        // message needs the id, so it is written before the erase.
        auto owned = BagRoad_Sale_cpp::Find(*list, index);
        wire::Writer w;
        w.u8(type).u8(Order(index)).u8(Position(index)).u16(owned->id);
        out.push_back({kMainBag, kSubRemoveCard, w.bytes()});
        list->erase(owned);
        coins += bag.cardPrice;
        ++unitsSold;
    }
    for (const ItemSale& sale : items) {
        auto held = BagRoad_Sale_cpp::Find(bag.items, sale.index);
        wire::Writer w;
        w.u8(Order(sale.index)).u8(Position(sale.index));
        // Selling a whole stack sends its removal; selling part sends the stack with what remains.
        // Of 5 units, selling 2 keeps 3 under the same serial.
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
    // The first count is of entries, the last of units: two stacks sold for 3 and 2 units give 2
    // and 5. A card counts as one of each.
    done.u8(0).u32(coins).u32(static_cast<std::uint32_t>(cards.size() + items.size())).u32(0).u32(unitsSold);
    out.push_back({kMainBag, kSubSale, done.bytes()});
    return out;
}

// Reads all five slots even after a fault and gathers the verdict in `stands`, so there is one
// answer for every outcome.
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
        // A slot of zeros is an empty place and stays -1. It skips the duplicate test, so a team
        // may have several.
        if (order == 0 && position == 0 && id == 0) continue;
        member = CardIndex(order, position);
        auto owned = BagRoad_Sale_cpp::Find(bag.characters, member);
        // The insert runs only for a held card with the right id, and it fails if an earlier slot
        // already named that card.
        if (owned == bag.characters.end() || owned->id != id || !seen.insert(member).second) stands = false;
    }
    // A full request is 21 bytes: the team number and five slots of 4.
    if (in.failed() || in.remaining() != 0) stands = false;
    // An accepted team replaces all five places of the old one; a refused request leaves it alone.
    if (stands) bag.searchTeamMembers[team] = members;
    return {{kMainSearch, kSubSearchTeam, {team, static_cast<std::uint8_t>(stands ? 0 : 1)}}};
}

}  // namespace peers::bag_sale

// ---- the family on the bag road ----

namespace peers {
namespace {

using Reply = ServerPeer::Reply;

template <class Card>
std::vector<bag_sale::OwnedCard> Cards(const LoginData::Bag<Card>& bag) {
    std::vector<bag_sale::OwnedCard> out;
    for (std::size_t o = 0; o < bag.orders.size(); ++o)
        for (const Card& c : bag.orders[o]) {
            bag_sale::OwnedCard card;
            // The vector counts orders from 0 and the index from 1, so the first order's position
            // 7 becomes 1007.
            card.index = static_cast<std::int32_t>((o + 1) * 1000 + c.index);
            if constexpr (std::is_same_v<Card, LoginData::CharCard>) {
                card.id = c.cardId;
            } else {
                card.id = c.id;
                // Equipment is in use when its wearer differs from the default place. Characters
                // have no such field here and keep the default of `inUse`.
                card.inUse = c.wearer != LoginData::BagPos{};
            }
            card.locked = (c.flags & 1u) != 0;
            out.push_back(card);
        }
    return out;
}

// Drops from the bag every card the model no longer holds.
template <class Card>
void KeepOnly(LoginData::Bag<Card>& bag, const std::vector<bag_sale::OwnedCard>& kept) {
    for (std::size_t o = 0; o < bag.orders.size(); ++o)
        std::erase_if(bag.orders[o], [&](const Card& c) {
            // Must be the same formula as in Cards, or cards that are still held would be dropped.
            const auto index = static_cast<std::int32_t>((o + 1) * 1000 + c.index);
            return std::none_of(kept.begin(), kept.end(),
                                [index](const bag_sale::OwnedCard& k) { return k.index == index; });
        });
}

// A fresh copy for each request, so nothing done to it reaches the real bags by itself. Prices and
// the number of teams are not set here and keep BagModel's defaults.
bag_sale::BagModel Model(const BagRoad::Bags& bags) {
    bag_sale::BagModel model;
    model.characters = Cards(bags.characters);
    model.weapons = Cards(bags.weapons);
    model.armour = Cards(bags.armor);
    for (std::size_t o = 0; o < bags.items.orders.size(); ++o)
        for (const LoginData::ItemCard& c : bags.items.orders[o])
            model.items.push_back({static_cast<std::int32_t>((o + 1) * 1000 + c.index), c.id, c.count, c.sn});
    return model;
}

std::vector<Reply> Replies(const std::vector<bag_sale::Answer>& answers) {
    std::vector<Reply> out;
    for (const bag_sale::Answer& a : answers) out.push_back({a.main, a.sub, a.payload});
    return out;
}

// The bytes 4, 1 and 10 read "04 01 0a".
std::string Bytes(std::span<const std::uint8_t> payload) {
    std::string out;
    for (const std::uint8_t b : payload) out += fmt::format("{}{:02x}", out.empty() ? "" : " ", b);
    return out;
}

std::vector<Reply> OnSale(BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& frame) {
    bag_sale::BagModel model = Model(bags);
    const std::vector<bag_sale::Answer> answers = bag_sale::AnswerSale(frame.payload, model);
    // The sale's own answer is the last one, after the removals and stack updates.
    const bool sold = !answers.empty() && answers.back().payload.size() > 1 && answers.back().payload[0] == 0;
    if (!sold) {
        road.Note(frame, false, fmt::format("sale refused: {}", Bytes(frame.payload)));
        return Replies(answers);
    }
    // The pieces a sold character wore are free again.
    const auto soldCharacters = Model(bags).characters;
    // The real bags are still unchanged, so a character found there but not in the model was sold.
    // This has to run before KeepOnly, which would remove the difference. Sales of other kinds
    // find none.
    for (const bag_sale::OwnedCard& before : soldCharacters) {
        if (std::any_of(model.characters.begin(), model.characters.end(),
                        [&](const bag_sale::OwnedCard& k) { return k.index == before.index; }))
            continue;
        const LoginData::BagPos at{static_cast<std::uint8_t>(before.index / 1000),
                                   static_cast<std::uint8_t>(before.index % 1000)};
        for (auto* bag : {&bags.weapons, &bags.armor})
            for (auto& order : bag->orders)
                for (LoginData::EquipCard& piece : order)
                    if (piece.wearer == at) piece.wearer = {};
    }
    KeepOnly(bags.characters, model.characters);
    KeepOnly(bags.weapons, model.weapons);
    KeepOnly(bags.armor, model.armour);
    // Items need more than KeepOnly: a stack that was sold in part stays and takes over the
    // model's lower count.
    for (std::size_t o = 0; o < bags.items.orders.size(); ++o)
        std::erase_if(bags.items.orders[o], [&](LoginData::ItemCard& c) {
            const auto index = static_cast<std::int32_t>((o + 1) * 1000 + c.index);
            const auto left = std::find_if(model.items.begin(), model.items.end(),
                                           [index](const bag_sale::OwnedItem& k) { return k.index == index; });
            if (left == model.items.end()) return true;
            c.count = left->count;
            return false;
        });
    // An accepted sale has at least its type and count bytes, so both can be read here.
    road.Note(frame, true,
              fmt::format("sale of kind {}, {} entries: {}", frame.payload[0], frame.payload[1], Bytes(frame.payload)));
    return Replies(answers);
}

}  // namespace

void AddSaleAndSearchTeam(BagRoad& road) {
    road.Handle(5, 31, OnSale);
    // The accepted search teams of each account's bags, kept beside them for as long as the road lives.
    auto teams =
        std::make_shared<std::map<const BagRoad::Bags*, std::map<std::int32_t, std::array<std::int32_t, 5>>>>();
    road.Handle(8, 13, [teams](BagRoad& r, BagRoad::Bags& bags, const wire::ClientFrame& frame) {
        bag_sale::BagModel model = Model(bags);
        // Model does not fill in the teams, so the account's earlier ones are put in first;
        // otherwise saving the model back would lose them.
        model.searchTeamMembers = (*teams)[&bags];
        const std::vector<bag_sale::Answer> answers = bag_sale::AnswerSearchTeam(frame.payload, model);
        // Byte 1 of the two-byte answer is the result, 0 when the team was accepted.
        const bool kept = answers.size() == 1 && answers[0].payload.size() == 2 && answers[0].payload[1] == 0;
        if (kept) (*teams)[&bags] = model.searchTeamMembers;
        r.Note(frame, kept, fmt::format("search team: {}", Bytes(frame.payload)));
        return Replies(answers);
    });
}

}  // namespace peers
