/*
 * Judges three requests about growing character cards and, when one holds, changes the bags and
 * builds the replies. Raw bytes go through a Read function, which checks them against a flat
 * BagModel copied from the live bags and gives back either a full request or the reason for
 * refusal. The On handlers then look the named places up again in the live bags, work out the
 * result from Rules, change the cards, stacks and coins, and answer. Checking comes wholly before
 * changing, so a refused request leaves the bags as they were and gets no reply, just a note on
 * the road. The rules are shared and constant; the bags are the state that changes.
 */
#include "support/net/BagRoad_Growth.h"

#include "support/net/BagRoad.h"

#include "engine/core/Log.h"
#include "support/net/WireCodec.h"
#include "support/tables/GrowthRows.h"

#include <fmt/format.h>
#include <algorithm>
#include <utility>

namespace peers::growth {

namespace {

// Logs the reason and hands the same text back in the result, so a handler can put it in its own
// note on the road.
template <class T>
Read<T> Refuse(std::string why) {
    engine::logf(engine::LogLevel::Warning, "BagRoad", "growth request refused: {}", why);
    return Read<T>{std::nullopt, std::move(why)};
}

// The four bytes that name a card or an item in these requests. The values are the client's claim
// until a lookup in the bag confirms that this id stands at this place.
struct Place {
    std::uint8_t order = 0;
    std::uint8_t index = 0;
    std::uint16_t id = 0;
};

// Takes the fields in wire order and does not test for a short payload itself; callers ask
// failed() before they rely on the values.
Place ReadPlace(wire::Reader& r) {
    Place p;
    p.order = r.u8();
    p.index = r.u8();
    p.id = r.u16();
    return p;
}

}  // namespace

// Searches by the stored page and slot, not by position in the vector. The pointer aims into
// cards, so it holds while that vector is left unchanged; null means the place is empty.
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

// A true request says the question was well formed, not that the event is running; OnSuccessUp
// takes that answer from the rules.
Read<bool> ReadSuccessUp(std::span<const std::uint8_t> payload) {
    if (!payload.empty()) return Refuse<bool>(fmt::format("(5,19) carries {} bytes, none expected", payload.size()));
    return Read<bool>{true, {}};
}

// Changes nothing and copies the bag's own cards into the request, so a caller never works with
// ids that were merely claimed. The cost must be known beforehand, since it depends on the main
// card's level, which the model does not carry.
Read<StrengthenRequest> ReadStrengthen(std::span<const std::uint8_t> payload, const BagModel& bag, std::uint32_t cost) {
    using R = StrengthenRequest;
    wire::Reader r(payload);
    const Place main = ReadPlace(r);
    const std::uint8_t n = r.u8();
    if (r.failed()) return Refuse<R>("(5,20) cut short before the material count");
    // The id has to match as well as the place: a client with an outdated view of its bag could
    // otherwise grow a different card that now stands there.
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
        // A main card among its own materials would be grown and then removed from the bag.
        if (m.order == main.order && m.index == main.index)
            return Refuse<R>(fmt::format("(5,20) material {} is the main card", i + 1));
        const BagCard* card = bag.Card(m.order, m.index);
        if (!card || card->cardId != m.id)
            return Refuse<R>(fmt::format("(5,20) material {} ({}) is not at {}/{}", i + 1, m.id, m.order, m.index));
        // Repeats are told by place, not by card id: two copies of one card in different slots are
        // both accepted, while one slot named twice would give its experience twice.
        const bool repeated = std::any_of(out.materials.begin(), out.materials.end(),
                                          [&](const BagCard& c) { return c.order == m.order && c.index == m.index; });
        if (repeated) return Refuse<R>(fmt::format("(5,20) material {} sent twice", i + 1));
        out.materials.push_back(*card);
    }
    // Leftover bytes mean the count and the list disagree, so the whole request is refused instead
    // of the tail being ignored.
    if (r.remaining() != 0) return Refuse<R>(fmt::format("(5,20) {} bytes past the materials", r.remaining()));
    if (bag.coins < cost) return Refuse<R>(fmt::format("(5,20) costs {} coins, {} owned", cost, bag.coins));
    return Read<R>{std::move(out), {}};
}

// Same scheme as ReadStrengthen, but the list is dictated by the row: the client may choose which
// stack pays for a material, not which materials or in what order.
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
    // Empty slots are dropped before counting, as the client does not send them. A row of item 10,
    // an empty slot and item 12 therefore expects n = 2, with item 10 first. A row without needs
    // expects n = 0.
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
        // The copied count is what the stack holds, not what the row takes; OnStarUp reads the
        // amount to take from the row again.
        out.items.push_back(*item);
    }
    if (r.remaining() != 0) return Refuse<R>(fmt::format("(5,21) {} bytes past the items", r.remaining()));
    if (bag.coins < cost) return Refuse<R>(fmt::format("(5,21) costs {} coins, {} owned", cost, bag.coins));
    return Read<R>{std::move(out), {}};
}

// ---- the server's own rules ----

namespace {

namespace BagRoad_Growth_cpp {
// A card without a row reads as all zeros instead of failing, so the callers need no separate
// branch for it.
CardRow RowOf(const Rules& rules, std::uint16_t cardId) {
    const auto it = rules.cards.find(cardId);
    return it == rules.cards.end() ? CardRow{} : it->second;
}
}  // namespace BagRoad_Growth_cpp

// Sums the experience of the levels already climbed, from 1 up to but not including the given one:
// level 3 adds rows 1 and 2, level 1 gives 0. A missing row adds nothing.
std::int32_t LevelExpSum(const Rules& rules, std::uint16_t level) {
    std::int32_t sum = 0;
    for (std::uint16_t lv = 1; lv < level; ++lv)
        if (const auto it = rules.levels.find(lv); it != rules.levels.end())
            sum += static_cast<std::int32_t>(it->second.exp);
    return sum;
}

// Rarity counts from 1 and the list from 0. With the default list, rarity 3 gives 70, while 0 or
// 12 falls back to the first entry, 50. An empty list gives 0, which leaves Strengthen no level to
// climb.
std::int32_t LevelMax(const Rules& rules, std::int32_t rare) {
    if (rules.levelMax.empty()) return 0;
    if (rare < 1 || static_cast<std::size_t>(rare) > rules.levelMax.size()) return rules.levelMax.front();
    return rules.levelMax[static_cast<std::size_t>(rare - 1)];
}

// Card ids that give a rank without being a copy of the main card: the first counts for a main
// card whose npc has origin rarity 4, the second for origin rarity 5.
constexpr std::uint16_t kRankUp4 = 29998;
constexpr std::uint16_t kRankUp5 = 29999;
constexpr std::int32_t kMaxRank = 5;

}  // namespace

// What one eaten card is worth to this main card: its base value, a tenth of all experience put
// into it, and a fifth more when both cards share the same occuType.
std::int32_t ExpOf(const Rules& rules, const CardState& main, const CardState& eat) {
    const CardRow mainRow = BagRoad_Growth_cpp::RowOf(rules, main.cardId);
    const CardRow eatRow = BagRoad_Growth_cpp::RowOf(rules, eat.cardId);
    const auto give = rules.giveExp.find(eatRow.giveExpID);
    if (give == rules.giveExp.end()) return 0;
    // Example: a base of 100 and 255 carried give 100 + 25 = 125, and with the same occuType 150.
    // Each step is cut to a whole number before the next, so merging them into one formula could
    // change results.
    const std::int32_t carried = LevelExpSum(rules, eat.level) + static_cast<std::int32_t>(eat.exp);
    // Single precision, truncated, as the server counts.
    std::int32_t result =
        static_cast<std::int32_t>(give->second) + static_cast<std::int32_t>(static_cast<float>(carried) * 0.1f);
    if (mainRow.occuType == eatRow.occuType) result = static_cast<std::int32_t>(static_cast<float>(result) * 1.2f);
    return result;
}

// Pure calculation on copies; OnStrengthen writes the outcome back. The experience is summed over
// all materials first, so their order does not matter.
Outcome Strengthen(const Rules& rules, const CardState& main, const std::vector<CardState>& eaten) {
    Outcome out;
    for (const CardState& eat : eaten) out.exp += ExpOf(rules, main, eat);
    const CardRow row = BagRoad_Growth_cpp::RowOf(rules, main.cardId);
    const std::int32_t cap = LevelMax(rules, row.rareVal);
    std::int32_t level = main.level;
    std::int32_t current = static_cast<std::int32_t>(main.exp) + out.exp;
    // Climbs one level per pass while the experience covers the current row, and stops at a
    // missing row or a negative total. With cap 50, level 48, rows of 100 and a total of 250, the
    // first pass leaves level 49 with 150 and the second reaches 50.
    if (level != cap) {
        for (std::int32_t pass = 0; pass < cap - main.level; ++pass) {
            const auto it = rules.levels.find(static_cast<std::uint16_t>(level));
            if (it == rules.levels.end()) break;
            const auto need = static_cast<std::int32_t>(it->second.exp);
            if (current < 0 || current < need) break;
            // Reaching the cap drops the surplus: the 50 left over in that example becomes 0.
            if (level + 1 == cap) {
                current = 0;
                level = cap;
                break;
            }
            current -= need;
            ++level;
        }
    } else {
        // A card already at the cap keeps its experience as it was, though out.exp still reports
        // what the materials were worth.
        current = static_cast<std::int32_t>(main.exp);
    }
    out.level = static_cast<std::uint16_t>(level);
    out.levelExp = static_cast<std::uint32_t>(current);

    std::int32_t gain = 0;
    // An npc without an entry counts as origin rarity 0, so neither rank-giving card works for it.
    const auto origin = rules.originRare.find(row.npcID);
    const std::uint8_t originRare = origin == rules.originRare.end() ? 0 : origin->second;
    for (const CardState& eat : eaten) {
        const CardRow e = BagRoad_Growth_cpp::RowOf(rules, eat.cardId);
        // A copy of the main card brings its own ranks along plus one for itself: a copy of rank 2
        // gives 3. This case is tested first, so a card cannot count by both ways.
        if (e.npcID == row.npcID && e.picID == row.picID && e.modelIdx == row.modelIdx)
            gain += eat.rank + 1;
        else if ((originRare == 4 && eat.cardId == kRankUp4) || (originRare == 5 && eat.cardId == kRankUp5))
            gain += 1;
    }
    // Clips the gain at the top rank: rank 3 with a gain of 3 is cut to 2 and ends at 5. The max
    // below keeps a card that already stands above the top from being lowered. The outcome holds
    // the resulting rank, not the gain.
    if (main.rank + gain >= kMaxRank + 1) gain = kMaxRank - main.rank;
    out.rank = static_cast<std::uint8_t>(main.rank + std::max(gain, 0));
    return out;
}

// The level's price times the number of materials: 200 coins and 3 materials make 600. Without a
// level row the price is the largest signed 32-bit number, which the coin check refuses for any
// smaller purse.
std::uint32_t StrengthenCost(const Rules& rules, const CardState& main, std::size_t materials) {
    const auto it = rules.levels.find(main.level);
    if (it == rules.levels.end()) return 2147483647u;
    return it->second.money * static_cast<std::uint32_t>(materials);
}

// ---- the family on the bag road ----

namespace {

using Reply = ServerPeer::Reply;
using Bags = BagRoad::Bags;

// Flattens the paged bags into a snapshot for the readers. The page number is the vector position
// plus one, because the wire counts pages from 1.
BagModel ModelOf(const Bags& bags) {
    BagModel m;
    for (std::size_t o = 0; o < bags.characters.orders.size(); ++o)
        for (const LoginData::CharCard& c : bags.characters.orders[o])
            m.cards.push_back({static_cast<std::uint8_t>(o + 1), c.index, c.cardId});
    for (std::size_t o = 0; o < bags.items.orders.size(); ++o)
        for (const LoginData::ItemCard& c : bags.items.orders[o])
            m.items.push_back({static_cast<std::uint8_t>(o + 1), c.index, c.id, c.count});
    m.coins = bags.coins;
    return m;
}

CardState StateOf(const LoginData::CharCard& c) { return {c.cardId, c.level, c.exp, c.rank}; }

// Erases by the stored slot number, so earlier removals on the same page do not mislead later
// ones. An unknown page is ignored. References into the page must not be used after this call.
template <class Card>
void Remove(LoginData::Bag<Card>& bag, std::uint8_t order, std::uint8_t index) {
    if (order == 0 || order > bag.orders.size()) return;
    auto& cards = bag.orders[order - 1];
    std::erase_if(cards, [&](const Card& c) { return c.index == index; });
}

Reply Coins(std::uint32_t coins) { return {3, 0, wire::Writer().u16(5).u32(coins).bytes()}; }

// A card answer: [u8 result, u8 order, u8 index] and the card's 30 bytes (a card record with the result in its
// kind byte).
std::vector<std::uint8_t> CardAnswer(std::uint8_t result, std::uint8_t order, const LoginData::CharCard& card) {
    std::vector<std::uint8_t> bytes = bagwire::characterRecord(order, card);
    bytes[0] = result;
    return bytes;
}

// The main card's state before the request is read, for the cost its level asks; none when there is no such card.
std::optional<LoginData::CharCard> Peek(Bags& bags, std::span<const std::uint8_t> payload) {
    if (payload.size() < 4) return std::nullopt;
    const LoginData::CharCard* card = bags.Character({payload[0], payload[1]});
    if (!card) return std::nullopt;
    return *card;
}

// A question with a payload is noted and left unanswered; a proper one gets a single byte, 1 or 0.
std::vector<Reply> OnSuccessUp(const Rules& rules, BagRoad& road, const wire::ClientFrame& frame) {
    const Read<bool> read = ReadSuccessUp(frame.payload);
    if (!read.request) {
        road.Note(frame, false, read.refused);
        return {};
    }
    road.Note(frame, true, fmt::format("success-up asked: {}", rules.successUp ? "on" : "off"));
    return {{5, 19, wire::Writer().u8(rules.successUp ? 1 : 0).bytes()}};
}

// The order matters: price from the peeked card, check, outcome from the untouched cards, write
// the main card, and remove the materials last.
std::vector<Reply> OnStrengthen(const Rules& rules, BagRoad& road, Bags& bags, const wire::ClientFrame& frame) {
    const std::optional<LoginData::CharCard> before = Peek(bags, frame.payload);
    // The material count sits at byte 4, after the main card's page, slot and two-byte id. It is
    // read ahead of the check just to work out the price; a missing card or a short payload gets
    // price 0 here and is refused by ReadStrengthen.
    const std::size_t n = frame.payload.size() > 4 ? frame.payload[4] : 0;
    const std::uint32_t cost = before ? StrengthenCost(rules, StateOf(*before), n) : 0;
    const Read<StrengthenRequest> read = ReadStrengthen(frame.payload, ModelOf(bags), cost);
    if (!read.request) {
        road.Note(frame, false, read.refused);
        return {};
    }
    const StrengthenRequest& req = *read.request;
    std::vector<CardState> eaten;
    // The request was checked against a model of these same bags, so the lookups are dereferenced
    // without a null test. The copies are taken while the materials are still in the bag.
    for (const BagCard& m : req.materials) eaten.push_back(StateOf(*bags.Character({m.order, m.index})));
    LoginData::CharCard& main = *bags.Character({req.main.order, req.main.index});
    const Outcome outcome = Strengthen(rules, StateOf(main), eaten);
    main.level = outcome.level;
    main.exp = outcome.levelExp;
    main.rank = outcome.rank;
    // Removing the materials moves the cards behind them: the answer is the card as it stands now.
    const LoginData::CharCard grown = main;
    std::vector<Reply> out;
    for (const BagCard& m : req.materials) {
        Remove(bags.characters, m.order, m.index);
        out.push_back({5, 6, wire::Writer().u8(bagwire::kCharacter).u8(m.order).u8(m.index).u16(m.cardId).bytes()});
    }
    // Cannot wrap below zero, as ReadStrengthen refused a purse smaller than the cost.
    bags.coins -= cost;
    out.push_back(Coins(bags.coins));
    // The success kind changes only the result byte; the experience worked out above is the same
    // for either kind.
    out.push_back({5, 20, CardAnswer(rules.successKind, req.main.order, grown)});
    road.Note(frame, true,
              fmt::format("card {} at {}/{} ate {} for {} exp and {} coins: level {} exp {} rank {}", grown.cardId,
                          req.main.order, req.main.index, req.materials.size(), outcome.exp, cost, outcome.level,
                          outcome.levelExp, outcome.rank));
    return out;
}

// Turns a card into the one its row names and pays with item stacks and coins. The row is found by
// the card's present id, so it is needed before the request can be read.
std::vector<Reply> OnStarUp(const Rules& rules, BagRoad& road, Bags& bags, const wire::ClientFrame& frame) {
    const std::optional<LoginData::CharCard> before = Peek(bags, frame.payload);
    const auto row = before ? rules.exceed.find(before->cardId) : rules.exceed.end();
    if (before && row == rules.exceed.end()) {
        road.Note(frame, false, fmt::format("(5,21) card {} has no star-up row", before->cardId));
        return {};
    }
    // Stands in when no card could be peeked, so that ReadStarUp still runs and states the reason
    // itself.
    static const ExceedRow kNone{};
    const ExceedRow& exceed = row == rules.exceed.end() ? kNone : row->second;
    const Read<StarUpRequest> read = ReadStarUp(frame.payload, ModelOf(bags), exceed.needs, exceed.cost);
    if (!read.request) {
        road.Note(frame, false, read.refused);
        return {};
    }
    const StarUpRequest& req = *read.request;
    std::vector<Reply> out;
    // Walks the row's slots in step with the sent items, skipping empty slots the way ReadStarUp
    // did. With slots of 2 pieces, empty and 5 pieces, the second item skips one slot and takes 5.
    std::size_t need = 0;
    for (const BagItem& it : req.items) {
        while (need < exceed.needs.size() && exceed.needs[need].itemId == 0) ++need;
        const std::uint32_t take = need < exceed.needs.size() ? exceed.needs[need].count : 0;
        ++need;
        LoginData::ItemCard& held = *bags.Item({it.order, it.index});
        held.count = static_cast<std::uint16_t>(held.count - take);
        if (held.count == 0) {
            // The removal ends the life of the held reference, so the message is filled from the
            // request's copy.
            Remove(bags.items, it.order, it.index);
            out.push_back({5, 13, wire::Writer().u8(it.order).u8(it.index).u16(it.itemId).bytes()});
        } else {
            out.push_back({5, 14, bagwire::itemRecord({it.order, it.index}, held)});
        }
    }
    LoginData::CharCard& card = *bags.Character({req.card.order, req.card.index});
    // Only the id changes; level, experience and rank carry over. The request still has the old
    // id, which the note below uses.
    card.cardId = exceed.afterID;
    bags.coins -= exceed.cost;
    out.push_back(Coins(bags.coins));
    out.push_back({5, 21, CardAnswer(1, req.card.order, card)});
    road.Note(frame, true,
              fmt::format("card {} at {}/{} rose to {} for {} items and {} coins", req.card.cardId, req.card.order,
                          req.card.index, card.cardId, req.items.size(), exceed.cost));
    return out;
}

}  // namespace

namespace {

// Indexes the sample rows by the keys the lookups use; for a repeated key the later row wins.
// Level caps and the success settings keep their defaults.
Rules RulesOf(const support::sample::GrowthRows& rows) {
    Rules rules;
    for (const TBattleCharData& c : rows.characters)
        rules.cards[c.charID] = {c.occuType, c.giveExpID, c.rareVal, c.npcID, c.picID, c.modelIdx};
    for (const TCharLvData& lv : rows.levels) rules.levels[lv.lv] = {lv.exp, lv.money};
    for (const TCharExpData& e : rows.giveExp) rules.giveExp[e.expID] = e.giveExp;
    for (const TCharExceed& e : rows.exceed) {
        ExceedRow row{e.afterID, {}, e.costMoney};
        // Empty slots are kept here, since both ReadStarUp and OnStarUp skip them on their own.
        for (const TItemComsume& m : e.material) row.needs.push_back({m.itemID, m.itemNum});
        rules.exceed[e.beforeID] = std::move(row);
    }
    return rules;
}

}  // namespace

// Built once, on the first call, and then shared by every caller; being constant, it cannot carry
// changes from one user to another.
std::shared_ptr<const Rules> SampleRules() {
    static const std::shared_ptr<const Rules> rules =
        std::make_shared<const Rules>(RulesOf(support::sample::growthRows(support::sample::kSmall)));
    return rules;
}

// The handlers hold the rules by shared pointer, so the caller may let go of its own. Null becomes
// a set without rows, under which star-ups are refused.
void AddGrowth(BagRoad& road, std::shared_ptr<const Rules> rules) {
    if (!rules) rules = std::make_shared<const Rules>();
    road.Handle(5, 19, [rules](BagRoad& r, Bags&, const wire::ClientFrame& f) { return OnSuccessUp(*rules, r, f); });
    road.Handle(5, 20,
                [rules](BagRoad& r, Bags& b, const wire::ClientFrame& f) { return OnStrengthen(*rules, r, b, f); });
    road.Handle(5, 21, [rules](BagRoad& r, Bags& b, const wire::ClientFrame& f) { return OnStarUp(*rules, r, b, f); });
}

}  // namespace peers::growth

namespace peers {

// The short form for callers with no rules of their own: it registers the sample rules.
void AddGrowth(BagRoad& road) { growth::AddGrowth(road, growth::SampleRules()); }

}  // namespace peers
