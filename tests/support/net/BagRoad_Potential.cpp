/*
 * Answers the gene unlock (5,38) and the potential table requests (5,40) to (5,44) against rule
 * tables and the account's bags. Each handler decodes the payload, finds the card or record it
 * names, runs its checks and only then changes the bags, so a refusal leaves them as they were.
 * Payloads that do not read or name the wrong place are noted and get no reply; a broken rule gets
 * a refusal carrying the unchanged record. On success the item, coin or crystal updates come
 * before the final answer. The two halves meet in the potential record's card id, which an unlock
 * rewrites and the table rules use to find the card's groups.
 */
#include "support/net/BagRoad_Potential.h"

#include "support/net/BagRoad.h"
#include "support/net/WireCodec.h"
#include "support/tables/GrowthRows.h"
#include "support/tables/PotentialSample.h"

#include <fmt/format.h>
#include <algorithm>
#include <utility>
#include <vector>

namespace peers::potential {

// The fields are read without a check in between, and one test at the end covers them all. Nine
// bytes fail it too, since one would remain.
std::optional<GeneUnlockRequest> ReadGeneUnlock(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    GeneUnlockRequest req;
    req.card.order = r.u8();
    req.card.index = r.u8();
    req.card.id = r.u16();
    req.item.order = r.u8();
    req.item.index = r.u8();
    req.item.id = r.u16();
    if (r.failed() || r.remaining() != 0) return std::nullopt;
    return req;
}

namespace {

using Reply = ServerPeer::Reply;
using Bags = BagRoad::Bags;

namespace BagRoad_Potential_cpp {
// The character record's first byte is overwritten with the result, so the record has to keep that
// byte free for it. The answer is appended after `before`, which puts the bag updates ahead of it.
std::vector<Reply> Answer(std::uint8_t result, std::uint8_t order, const LoginData::CharCard& card,
                          std::vector<Reply> before) {
    std::vector<std::uint8_t> bytes = bagwire::characterRecord(order, card);
    bytes[0] = result;
    before.push_back({5, 38, std::move(bytes)});
    return before;
}
}  // namespace BagRoad_Potential_cpp

std::vector<Reply> OnGeneUnlock(const GeneRules& rules, BagRoad& road, Bags& bags, const wire::ClientFrame& frame) {
    const std::optional<GeneUnlockRequest> read = ReadGeneUnlock(frame.payload);
    if (!read) {
        road.Note(frame, false, fmt::format("(5,38) {} bytes, 8 expected", frame.payload.size()));
        return {};
    }
    const GeneUnlockRequest& req = *read;
    // Without the right card there is no character record to send back, so this failure is only
    // noted. The refusals further down can all answer, because from here on `card` is set.
    LoginData::CharCard* card = bags.Character({req.card.order, req.card.index});
    if (!card || card->cardId != req.card.id) {
        road.Note(frame, false,
                  fmt::format("(5,38) card {} is not at {}/{}", req.card.id, req.card.order, req.card.index));
        return {};
    }
    auto refuse = [&](std::string why) {
        road.Note(frame, false, std::move(why));
        return BagRoad_Potential_cpp::Answer(0, req.card.order, *card, {});
    };
    if (rules.refuseAll) return refuse(fmt::format("(5,38) card {} refused as scripted", card->cardId));
    const auto row = rules.rows.find(card->cardId);
    if (row == rules.rows.end()) return refuse(fmt::format("(5,38) card {} has no gene row", card->cardId));
    const GeneRow& gene = row->second;
    // The item id is compared with the row before the bag is searched, so a wrong item is reported
    // as such even when the account holds it.
    if (req.item.id != gene.itemID)
        return refuse(fmt::format("(5,38) item {}, the row needs {}", req.item.id, gene.itemID));
    LoginData::ItemCard* item = bags.Item({req.item.order, req.item.index});
    if (!item || item->id != req.item.id)
        return refuse(fmt::format("(5,38) item {} is not at {}/{}", req.item.id, req.item.order, req.item.index));
    // Count and coins are both checked before the first change. That keeps the two subtractions
    // below from wrapping and means no item is spent when the coins fall short.
    if (item->count < gene.itemCount)
        return refuse(fmt::format("(5,38) item {} owned {}, needs {}", item->id, item->count, gene.itemCount));
    if (bags.coins < gene.cost) return refuse(fmt::format("(5,38) costs {} coins, {} owned", gene.cost, bags.coins));

    std::vector<Reply> out;
    item->count = static_cast<std::uint16_t>(item->count - gene.itemCount);
    // An emptied stack leaves the bag. Orders count from 1 in the request and from 0 in the
    // vector, hence the minus one. After the erase `item` no longer points at this stack, so the
    // removal message is built from the request.
    if (item->count == 0) {
        auto& page = bags.items.orders[req.item.order - 1u];
        std::erase_if(page, [&](const LoginData::ItemCard& c) { return c.index == req.item.index; });
        out.push_back({5, 13, wire::Writer().u8(req.item.order).u8(req.item.index).u16(req.item.id).bytes()});
    } else {
        out.push_back({5, 14, bagwire::itemRecord({req.item.order, req.item.index}, *item)});
    }
    bags.coins -= gene.cost;
    // The message carries the new balance, not the amount spent.
    out.push_back({3, 0, wire::Writer().u16(5).u32(bags.coins).bytes()});
    // The old id is kept for the note, because the next step overwrites it in place; the card's
    // order and index do not change.
    const std::uint16_t before = card->cardId;
    card->cardId = gene.upgradeCardID;
    // The card's potential record goes with it: its tables stay the card's.
    for (LoginData::Potential& p : bags.potentials)
        if (card->potential == LoginData::BagPos{p.order, p.index}) p.cardId = card->cardId;
    road.Note(frame, true,
              fmt::format("card {} at {}/{} unlocked to {} for {} of item {} and {} coins", before, req.card.order,
                          req.card.index, card->cardId, gene.itemCount, gene.itemID, gene.cost));
    return BagRoad_Potential_cpp::Answer(1, req.card.order, *card, std::move(out));
}

}  // namespace

// Null rules become an empty set, in which no card has a gene row, so each unlock that names a
// held card is refused. The handler holds its own share of the rules and keeps them alive.
void AddGeneUnlock(BagRoad& road, std::shared_ptr<const GeneRules> rules) {
    if (!rules) rules = std::make_shared<const GeneRules>();
    road.Handle(5, 38,
                [rules](BagRoad& r, Bags& b, const wire::ClientFrame& f) { return OnGeneUnlock(*rules, r, b, f); });
}

// Built on the first call and then shared by all callers, which is why the pointer is to const.
std::shared_ptr<const GeneRules> SampleGeneRules() {
    static const std::shared_ptr<const GeneRules> rules = [] {
        auto out = std::make_shared<GeneRules>();
        // A negative price is raised to 0 before the cast; -1 would otherwise become 4294967295
        // coins. If a card id repeats, the later row replaces the earlier.
        for (const TGeneUnlockData& g : support::sample::geneRows(support::sample::kSmall))
            out->rows[g.cardID] = {g.upgradeCardID, g.itemID, g.itemCount,
                                   static_cast<std::uint32_t>(std::max(g.costMoney, 0))};
        return std::shared_ptr<const GeneRules>(out);
    }();
    return rules;
}

// ---- the potential tables ----

std::optional<TableRequest> ReadTableRequest(std::uint8_t sub, std::span<const std::uint8_t> payload) {
    if (sub < 40 || sub > 44) return std::nullopt;
    wire::Reader r(payload);
    TableRequest req;
    req.order = r.u8();
    req.index = r.u8();
    req.serial = r.i32();
    req.table = r.u8();
    // The common part is 7 bytes. The three words make a (5,40) request 13 bytes long, while
    // (5,42) to (5,44) must be exactly 7.
    if (sub == 40)
        for (std::uint16_t& w : req.words) w = r.u16();
    // The name's length is not limited here; OnTable checks it, so that a long name gets a refusal
    // instead of silence.
    if (sub == 41) req.name = r.text();
    if (r.failed() || r.remaining() != 0) return std::nullopt;
    return req;
}

// Unlike the gene rules, each call returns a new object, so refusals scripted through one pointer
// do not reach the holder of another.
std::shared_ptr<TableRules> SampleTableRules() {
    namespace S = support::sample;
    auto rules = std::make_shared<TableRules>();
    std::vector<std::vector<TPotentialTableData>> blocks;
    S::addPotentialGroups(blocks, S::kSmall);
    for (const auto& block : blocks)
        for (const TPotentialTableData& t : block) rules->groups[t.groupID] = t;
    std::vector<TBattleCharData> cards = S::growthRows(S::kSmall).characters;
    S::addPotentialCards(cards, S::kSmall);
    for (const TBattleCharData& c : cards) rules->cardGroups[c.charID] = c.potentialGroupID;
    std::vector<TCharLvData> levels = S::growthRows(S::kSmall).levels;
    S::addPotentialLevel(levels, S::kSmall);
    for (const TCharLvData& l : levels) rules->levelPoints[l.lv] = l.potentialPoint;
    return rules;
}

namespace {

// The pointer refers into the rules' map and is null for an unknown group id.
const TPotentialTableData* GroupOf(const TableRules& rules, std::uint8_t group) {
    const auto it = rules.groups.find(group);
    return it == rules.groups.end() ? nullptr : &it->second;
}

// A card without a row gets three zero ids, which the callers then look up like any other group.
std::array<std::uint8_t, 3> GroupsOf(const TableRules& rules, std::uint16_t cardId) {
    const auto it = rules.cardGroups.find(cardId);
    return it == rules.cardGroups.end() ? std::array<std::uint8_t, 3>{} : it->second;
}

// Bit i of a word stands for the node at position i in the group's list, not for node id i: the
// third node listed is bit 2, mask 4. A node that is not in the list counts as locked.
bool Unlocked(const TPotentialTableData& t, std::uint16_t word, std::uint8_t node) {
    for (std::size_t i = 0; i < t.potentialDatas.size() && i < 16; ++i)
        if (t.potentialDatas[i].nodeID == node) return ((word >> i) & 1) != 0;
    return false;
}

}  // namespace

// Word g belongs to the card's group g, so the order of the groups matters. With node costs 1, 2
// and 3, the word 0b101 has spent 1 + 3 = 4 points.
std::uint32_t SpentPoints(const TableRules& rules, std::uint16_t cardId, const std::array<std::uint16_t, 3>& words) {
    std::uint32_t spent = 0;
    const std::array<std::uint8_t, 3> groups = GroupsOf(rules, cardId);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const TPotentialTableData* t = GroupOf(rules, groups[g]);
        if (!t) continue;
        for (std::size_t i = 0; i < t->potentialDatas.size() && i < 16; ++i)
            if ((words[g] >> i) & 1) spent += t->potentialDatas[i].costPoint;
    }
    return spent;
}

namespace {

// Why new words are not an unlock the rule allows (empty when they are): no node taken back, every new node open by
// its prerequisites and the points already spent, and the costs within the points left.
std::string UnlockFault(const TableRules& rules, std::uint16_t cardId, std::uint16_t level,
                        const std::array<std::uint16_t, 3>& before, const std::array<std::uint16_t, 3>& after) {
    const std::array<std::uint8_t, 3> groups = GroupsOf(rules, cardId);
    // Counted from the old words over all three groups, so every new node in the request is
    // measured against the same figure.
    const std::uint32_t spent = SpentPoints(rules, cardId, before);
    const auto points = rules.levelPoints.find(level);
    // A level without a row gives 0 points, so only nodes that cost nothing could pass.
    const std::uint32_t total = points == rules.levelPoints.end() ? 0 : points->second;
    std::uint32_t cost = 0;
    bool any = false;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Bits set before and clear after are nodes taken back: 0b0110 to 0b0010 leaves 0b0100
        // here.
        if ((before[g] & ~after[g]) != 0) return fmt::format("word {} takes nodes back", g);
        const TPotentialTableData* t = GroupOf(rules, groups[g]);
        // A missing group has 0 nodes, so any added bit fails the range test below and the loop
        // never touches a null `t`.
        const std::size_t nodes = t ? std::min<std::size_t>(t->potentialDatas.size(), 16) : 0;
        const std::uint16_t added = static_cast<std::uint16_t>(after[g] & ~before[g]);
        // With 3 nodes, an added 0b1000 shifted by 3 leaves 1 and is refused. The shift is done on
        // an int, so 16 nodes give 0 and not an undefined shift.
        if ((added >> nodes) != 0) return fmt::format("word {} sets a bit past the group's {} nodes", g, nodes);
        for (std::size_t i = 0; i < nodes; ++i) {
            if (((added >> i) & 1) == 0) continue;
            // Prerequisites are looked up in the old word, so a node and the one it depends on
            // cannot be opened in the same request. A need of 0 is an unused entry.
            const TPotentialNodeData& n = t->potentialDatas[i];
            for (const std::uint8_t need : n.openCondNode)
                if (need != 0 && !Unlocked(*t, before[g], need))
                    return fmt::format("node {} of group {} needs node {} first", n.nodeID, t->groupID, need);
            if (spent < n.openCondPoint)
                return fmt::format("node {} of group {} opens at {} points spent, {} are", n.nodeID, t->groupID,
                                   n.openCondPoint, spent);
            // The cost is added up over all three groups. `any` is tracked apart from it, because
            // a node may cost 0 and still be an unlock.
            cost += n.costPoint;
            any = true;
        }
    }
    if (!any) return "no node unlocked";
    // With 4 spent, 3 asked and 6 in total, 7 exceeds 6 and the text says 2 of 6 left. The min
    // keeps that figure from wrapping if more is already spent than the level gives.
    if (spent + cost > total)
        return fmt::format("costs {} points, {} of {} left", cost, total - std::min(spent, total), total);
    return {};
}

// Here result 0 means done and 1 refused, the reverse of the gene unlock's answer.
std::vector<Reply> TableAnswer(std::uint8_t sub, std::uint8_t result, const LoginData::Potential& p,
                               std::vector<Reply> before) {
    wire::Writer w;
    w.u8(result).u8(p.order).u8(p.index);
    WritePotentialRecord(w, p);
    before.push_back({5, sub, w.bytes()});
    return before;
}

std::vector<Reply> OnTable(TableRules& rules, BagRoad& road, Bags& bags, const wire::ClientFrame& frame) {
    const std::optional<TableRequest> read = ReadTableRequest(frame.sub, frame.payload);
    if (!read) {
        road.Note(frame, false, fmt::format("(5,{}) {} bytes do not read", frame.sub, frame.payload.size()));
        return {};
    }
    const TableRequest& req = *read;
    const auto record =
        std::find_if(bags.potentials.begin(), bags.potentials.end(),
                     [&](const LoginData::Potential& p) { return p.order == req.order && p.index == req.index; });
    if (record == bags.potentials.end() || record->playerSN != req.serial) {
        road.Note(frame, false,
                  fmt::format("(5,{}) no potential record {} at {}/{}", frame.sub, req.serial, req.order, req.index));
        return {};
    }
    // Nothing below adds or removes potential records, so this reference and the one `refuse`
    // captures stay valid to the end.
    LoginData::Potential& p = *record;
    auto refuse = [&](std::string why) {
        road.Note(frame, false, fmt::format("(5,{}) {}", frame.sub, why));
        return TableAnswer(frame.sub, 1, p, {});
    };
    // The decoder accepts only subs 40 to 44, which keeps this index within 0 to 4.
    std::atomic<int>& scripted = rules.refuseNext[static_cast<std::size_t>(frame.sub - 40)];
    // The exchange lowers the counter only if it still holds the value just loaded. If the run's
    // own thread changes it in between, the request is judged by the normal rules. The test comes
    // before the table checks, so even a request that would fail anyway uses up one scripted
    // refusal.
    if (int left = scripted.load(); left > 0 && scripted.compare_exchange_strong(left, left - 1))
        return refuse("refused as scripted");
    if (req.table < 1 || req.table > 3) return refuse(fmt::format("table {} of 1 to 3", req.table));
    const std::size_t t = req.table - 1u;
    // Table 1 is open without a bit; bit 0 stands for table 2 and bit 1 for table 3.
    const bool open = t == 0 || ((p.unlockBits >> (t - 1)) & 1) != 0;
    if (frame.sub != 44 && !open) return refuse(fmt::format("table {} is not open", req.table));

    std::vector<Reply> out;
    std::string done;
    switch (frame.sub) {
        case 40: {
            // Card and record must point at each other. The level comes from the card, the groups
            // from the record's card id.
            const LoginData::CharCard* card = bags.Character(p.card);
            if (!card || card->potential != LoginData::BagPos{p.order, p.index})
                return refuse("the record's card is not in the bag");
            if (const std::string fault = UnlockFault(rules, p.cardId, card->level, p.words[t], req.words);
                !fault.empty())
                return refuse(fault);
            // The words replace the old ones outright, which loses nothing because UnlockFault has
            // refused any that drop a node.
            p.words[t] = req.words;
            done =
                fmt::format("table {} words {:04x} {:04x} {:04x}", req.table, req.words[0], req.words[1], req.words[2]);
            break;
        }
        case 41:
            // The size counts UTF-16 units, so a character outside the basic plane takes two of
            // the eight. An empty name is accepted.
            if (req.name.size() > kNameUnits)
                return refuse(fmt::format("a name of {} units, {} at most", req.name.size(), kNameUnits));
            p.names[t] = req.name;
            done = fmt::format("table {} named ({} units)", req.table, req.name.size());
            break;
        case 42:
            p.tableInUse = req.table;
            done = fmt::format("table {} in use", req.table);
            break;
        case 43: {
            const std::uint32_t spent = SpentPoints(rules, p.cardId, p.words[t]);
            // Spent points decide this, not set bits: a table whose open nodes all cost 0 is
            // refused.
            if (spent == 0) return refuse(fmt::format("table {} has nothing to reset", req.table));
            // Three points cost 150000 coins. The product is 64 bits wide so that it cannot wrap
            // before the comparison.
            const std::uint64_t cost = std::uint64_t{spent} * kResetCoinsPerPoint;
            if (bags.coins < cost) return refuse(fmt::format("the reset costs {} coins, {} owned", cost, bags.coins));
            bags.coins -= static_cast<std::uint32_t>(cost);
            p.words[t] = {};
            out.push_back({3, 0, wire::Writer().u16(5).u32(bags.coins).bytes()});
            done = fmt::format("table {} reset for {} coins", req.table, cost);
            break;
        }
        case 44: {
            if (open) return refuse(fmt::format("table {} is open already", req.table));
            // Table 1 has already been refused as open, so t is 1 or 2 and the shift by t - 2 runs
            // only for table 3, where it reads table 2's bit.
            const bool previous = t == 1 || ((p.unlockBits >> (t - 2)) & 1) != 0;
            if (!previous) return refuse(fmt::format("table {} before it is not open", req.table - 1));
            // Table 2 costs 500 crystals and table 3 costs 1000.
            const std::uint32_t cost = static_cast<std::uint32_t>(t) * kExpandCrystalsPerIndex;
            if (std::uint64_t{bags.freeGem} + bags.payGem < cost)
                return refuse(
                    fmt::format("the expansion costs {} crystals, {} owned", cost, bags.freeGem + bags.payGem));
            // Free crystals go first. A cost of 500 with 300 free and 400 paid leaves 0 free and
            // 200 paid.
            const std::uint32_t fromFree = std::min(bags.freeGem, cost);
            bags.freeGem -= fromFree;
            bags.payGem -= cost - fromFree;
            p.unlockBits = static_cast<std::uint8_t>(p.unlockBits | (1u << (t - 1)));
            // Both balances are sent, even if one did not change.
            out.push_back({3, 0, wire::Writer().u16(6).u32(bags.freeGem).bytes()});
            out.push_back({3, 0, wire::Writer().u16(7).u32(bags.payGem).bytes()});
            done = fmt::format("table {} opened for {} crystals", req.table, cost);
            break;
        }
        default: return {};
    }
    road.Note(frame, true, fmt::format("{} of record {}", done, p.playerSN));
    return TableAnswer(frame.sub, 0, p, std::move(out));
}

}  // namespace

// The five handlers share one rules object. With null rules it is empty: unlocks and resets are
// refused, while naming, selecting and expanding still work.
void AddPotentialTables(BagRoad& road, std::shared_ptr<TableRules> rules) {
    if (!rules) rules = std::make_shared<TableRules>();
    for (std::uint8_t sub = 40; sub <= 44; ++sub)
        road.Handle(5, sub,
                    [rules](BagRoad& r, Bags& b, const wire::ClientFrame& f) { return OnTable(*rules, r, b, f); });
}

}  // namespace peers::potential

namespace peers {

// The table rules are not handed back, so a run that wants to script refusals has to register its
// own with AddPotentialTables.
void AddPotential(BagRoad& road) {
    potential::AddGeneUnlock(road, potential::SampleGeneRules());
    potential::AddPotentialTables(road, potential::SampleTableRules());
}

}  // namespace peers
