/*
 * Decodes the five equipment requests, tests them against the bags, the rule tables and the
 * wallet, and builds the replies. AddEquipment binds the handlers to one shared State, so coins,
 * stones, tickets, scripted outcomes and the random generator carry over from one message to the
 * next. A handler has a read function turn the payload into a value, then tests it; wallet and
 * bags change only after the tests have passed. A refusal is noted on the road with its reason and
 * answered by a short failure message. Two messages form a pair: a decoration on an occupied
 * socket leaves its rolls in State::pending, and the confirm message settles them.
 */
#include "support/net/BagRoad_Equip.h"

#include "support/net/WireCodec.h"

#include <fmt/format.h>
#include <algorithm>
#include <utility>

namespace peers::equip {

namespace {

using Reply = ServerPeer::Reply;

LoginData::BagPos ReadPos(wire::Reader& r) {
    const std::uint8_t order = r.u8();
    return {order, r.u8()};
}
// The cast keeps the bit pattern, so a price read as -1 becomes 4294967295 and simply fails the
// comparison with the table's price.
std::uint32_t U32(wire::Reader& r) { return static_cast<std::uint32_t>(r.i32()); }
// Both halves matter: a payload cut short sets the failure flag, while one with extra bytes reads
// well but leaves a remainder.
bool Done(const wire::Reader& r) { return !r.failed() && r.remaining() == 0; }
namespace BagRoad_Equip_cpp {
std::string Pos(LoginData::BagPos at) { return fmt::format("{}/{}", at.first, at.second); }
}  // namespace BagRoad_Equip_cpp

Reply Property(std::uint16_t index, std::uint32_t value) {
    return {3, 0, wire::Writer().u16(index).u32(value).bytes()};
}
// The kind byte sits between index and value, so this overload is for properties that hold several
// counters, such as the three stones under index 10.
Reply Property(std::uint16_t index, std::uint8_t kind, std::uint32_t value) {
    return {3, 0, wire::Writer().u16(index).u8(kind).u32(value).bytes()};
}

Reply ItemChanged(const LoginData::BagPos& at, const LoginData::ItemCard& item) {
    return {5, 14, bagwire::itemRecord(at, item)};
}
Reply ItemRemoved(const LoginData::BagPos& at, std::uint16_t id) {
    return {5, 13, wire::Writer().u8(at.first).u8(at.second).u16(id).bytes()};
}

// Gives a pointer into the bag, so callers change the held card in place. It is null for an
// unknown kind, an empty place, or a place that holds a different id from the one the client
// named.
LoginData::EquipCard* PieceOf(BagRoad::Bags& bags, const PieceAt& p) {
    LoginData::EquipCard* card = p.kind == bagwire::kWeapon  ? bags.Weapon(p.at)
                                 : p.kind == bagwire::kArmor ? bags.Armor(p.at)
                                                             : nullptr;
    return card && card->id == p.id ? card : nullptr;
}
namespace BagRoad_Equip_cpp {
// A kind other than weapon falls through to the armour table. The handlers also require a card
// from PieceOf, which gives none for an unknown kind, so such a row is not used.
const Rules::Piece* RowOf(const Rules& rules, const PieceAt& p) {
    const auto& table = p.kind == bagwire::kWeapon ? rules.weapons : rules.armor;
    const auto it = table.find(p.id);
    return it == table.end() ? nullptr : &it->second;
}
}  // namespace BagRoad_Equip_cpp

// Draws one value from a group of effect id, minimum and maximum, both ends included. An effect id
// of 0 gives 0 without touching the generator, so later draws from the same seed do not shift. The
// bounds are sorted first because the distribution requires the lower one first: {7, 30, 10} draws
// from 10 to 30.
std::uint16_t Roll(std::mt19937& random, const std::array<std::uint16_t, 3>& group) {
    if (group[0] == 0) return 0;
    const std::uint16_t lo = std::min(group[1], group[2]);
    const std::uint16_t hi = std::max(group[1], group[2]);
    return static_cast<std::uint16_t>(std::uniform_int_distribution<int>(lo, hi)(random));
}

// Works in two passes: the first tests each record, the second stores them. A request refused at
// its last record therefore leaves the earlier battle items as they were.
std::vector<Reply> OnBattleItems(State& s, BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& frame) {
    // A record count of 0 serves both as the refusal and as the scripted empty answer; the note on
    // the road tells the two apart.
    const auto none = std::vector<Reply>{{5, 3, wire::Writer().u8(0).bytes()}};
    const auto slots = readBattleItems(frame.payload);
    if (!slots) {
        road.Note(frame, false, fmt::format("{} bytes are no battle items", frame.payload.size()));
        return none;
    }
    std::uint8_t last = 0;
    for (const BattleItemSlot& e : *slots) {
        // With last starting at 0, this one test refuses slot 0, repeats and a falling order.
        // Slots 1, 3, 6 pass; 2, 2 stops at the second record.
        if (e.slot <= last || e.slot > 6) {
            road.Note(frame, false, fmt::format("slot {} after {}: slots 1 to 6, ascending, once", e.slot, last));
            return none;
        }
        last = e.slot;
        if (e.empty()) {
            if (e.at != LoginData::BagPos{} || e.count != 0) {
                road.Note(frame, false, fmt::format("slot {}: an empty slot is four zeros", e.slot));
                return none;
            }
            continue;
        }
        const LoginData::ItemCard* item = bags.Item(e.at);
        const auto max = s.rules.takeMax.find(e.id);
        // A missing takeMax entry lifts just that limit; the count held in the stack still
        // applies. With 5 held and a most of 3, a count of 4 is refused.
        if (!item || item->id != e.id || e.count == 0 || e.count > item->count ||
            (max != s.rules.takeMax.end() && e.count > max->second)) {
            road.Note(frame, false,
                      fmt::format("slot {}: {} x{} at {} is not held so, or past its most", e.slot, e.id, e.count,
                                  BagRoad_Equip_cpp::Pos(e.at)));
            return none;
        }
    }
    // The first pass has shown each slot to be 1 to 6, so the index stays within 0 to 5. Slots the
    // request does not name keep their former contents.
    for (const BattleItemSlot& e : *slots) s.battleItems[e.slot - 1u] = e;
    road.Note(frame, true, fmt::format("{} battle item slots", slots->size()));
    // The flag works once, and after the slots were stored: the client sees an empty answer
    // although the request was accepted.
    if (s.emptyBattleItems) {
        s.emptyBattleItems = false;
        return none;
    }
    wire::Writer w;
    w.u8(static_cast<std::uint8_t>(slots->size()));
    for (const BattleItemSlot& e : *slots) w.u8(e.slot).u8(e.at.first).u8(e.at.second).u16(e.id).u8(e.count);
    return {{5, 3, w.bytes()}};
}

// Runs each check before the scripted outcome is taken, so a refused step uses up neither coins
// nor an entry of enhanceOutcomes.
std::vector<Reply> OnEnhance(State& s, BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& frame) {
    const auto refuse = [&](std::string why) {
        road.Note(frame, false, std::move(why));
        return std::vector<Reply>{{5, 22, wire::Writer().u8(0).bytes()}};
    };
    const auto step = readEnhance(frame.payload);
    if (!step) return refuse(fmt::format("{} bytes are no enhance step", frame.payload.size()));
    LoginData::EquipCard* card = PieceOf(bags, step->piece);
    const Rules::Piece* row = BagRoad_Equip_cpp::RowOf(s.rules, step->piece);
    if (!card || !row)
        return refuse(
            fmt::format("piece {} at {} is not held", step->piece.id, BagRoad_Equip_cpp::Pos(step->piece.at)));
    // The client names the level it wants, which exposes a stale view of the card: with level 4
    // held only 5 is accepted. Level 10 is the ceiling.
    if (step->level != card->level + 1 || step->level > 10)
        return refuse(fmt::format("level {} asked, {} held", step->level, card->level));
    // Rarity 3 at held level 4 gives 34, so the price is entry 24 of the table. The rarity test
    // must come first: for rarity 0 below level 10, at - 10 would wrap around to a huge unsigned
    // number.
    const std::size_t at = static_cast<std::size_t>(row->rarity) * 10 + card->level;
    const std::uint32_t price =
        row->rarity >= 1 && at - 10 < s.rules.enhancePrice.size() ? s.rules.enhancePrice[at - 10] : 0;
    // A price of 0 means that the table has no entry, so the step is refused even when the client
    // sent 0 as well.
    if (price == 0 || step->price != price)
        return refuse(fmt::format("price {} sent, the table's is {}", step->price, price));
    if (s.wallet.coins < price) return refuse(fmt::format("{} coins held, {} asked", s.wallet.coins, price));
    const std::size_t stone = StoneOf(row->rarity);
    if (s.wallet.stones[stone] == 0) return refuse(fmt::format("no stone {}", stone + 1));
    // A blessing is allowed from held level 7 and needs a ticket. Values above 1 are refused
    // whatever the wallet holds.
    if (step->bless > 1 || (step->bless == 1 && (card->level < 7 || s.wallet.blessTickets == 0)))
        return refuse(
            fmt::format("blessing {} at level {} with {} tickets", step->bless, card->level, s.wallet.blessTickets));
    const int outcome = s.enhanceOutcomes.empty() ? 1 : s.enhanceOutcomes.front();
    if (!s.enhanceOutcomes.empty()) s.enhanceOutcomes.pop_front();
    const std::uint8_t held = card->level;
    // A fall stops at level 0. From level 7, a positive outcome gives 8, zero leaves 7 and a
    // negative one gives 6.
    card->level = outcome > 0 ? static_cast<std::uint8_t>(held + 1) : outcome < 0 && held > 0 ? held - 1 : held;
    // Coins and stone are spent whatever the outcome was. The checks above ensure that neither
    // subtraction goes below zero.
    s.wallet.coins -= price;
    --s.wallet.stones[stone];
    road.Note(frame, true, fmt::format("piece {} level {} to {}", card->id, held, card->level));
    std::vector<Reply> out{{5, 22,
                            wire::Writer()
                                .u8(1)
                                .u8(step->piece.kind)
                                .u8(step->piece.at.first)
                                .u8(step->piece.at.second)
                                .u16(card->id)
                                .u8(card->level)
                                .bytes()},
                           Property(5, s.wallet.coins),
                           Property(10, static_cast<std::uint8_t>(stone + 1), s.wallet.stones[stone])};
    // The decrement comes before the value is used, so the ticket is spent here and the message
    // carries what is left.
    if (step->bless == 1) out.push_back(Property(30, 1, --s.wallet.blessTickets));
    return out;
}

// Pays for a bead and rolls its two values at once. A free socket takes them immediately; an
// occupied one keeps its old bead until OnDecorationConfirm, though bead and coins are already
// gone by then.
std::vector<Reply> OnDecoration(State& s, BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& frame) {
    const auto refuse = [&](std::string why) {
        road.Note(frame, false, std::move(why));
        return std::vector<Reply>{{5, 24, wire::Writer().u8(0).bytes()}};
    };
    const auto d = readDecoration(frame.payload);
    if (!d) return refuse(fmt::format("{} bytes are no decoration", frame.payload.size()));
    LoginData::EquipCard* card = PieceOf(bags, d->piece);
    const Rules::Piece* row = BagRoad_Equip_cpp::RowOf(s.rules, d->piece);
    if (!card || !row)
        return refuse(fmt::format("piece {} at {} is not held", d->piece.id, BagRoad_Equip_cpp::Pos(d->piece.at)));
    LoginData::ItemCard* bead = bags.Item(d->beadAt);
    const auto beadRow = s.rules.beads.find(d->beadId);
    if (!bead || bead->id != d->beadId || bead->count == 0 || beadRow == s.rules.beads.end())
        return refuse(fmt::format("bead {} at {} is not held", d->beadId, BagRoad_Equip_cpp::Pos(d->beadAt)));
    // Weapons and armour share one 16-bit fit mask: weapon kind 1 maps to bit 0, armour kind 1 to
    // bit 5. A weapon row with kind 0 gives -1, which has to be caught before the shift.
    const int bit = d->piece.kind == bagwire::kWeapon ? row->setKind - 1 : row->setKind + 4;
    if (bit < 0 || bit > 15 || ((beadRow->second.setKind >> bit) & 1) == 0)
        return refuse(fmt::format("bead {} does not fit piece {}", d->beadId, d->piece.id));
    if (d->slot < 1 || d->slot > 2 || !SocketOpen(row->rarity, card->level, d->slot))
        return refuse(fmt::format("socket {} of a rarity {} piece at level {}", d->slot, row->rarity, card->level));
    const std::uint32_t price = row->rarity < s.rules.decorationPrice.size() ? s.rules.decorationPrice[row->rarity] : 0;
    if (d->price != price) return refuse(fmt::format("price {} sent, the table's is {}", d->price, price));
    if (s.wallet.coins < price) return refuse(fmt::format("{} coins held, {} asked", s.wallet.coins, price));

    // A braced list is evaluated from left to right, so group0 draws before group1 and a given
    // seed repeats the same pair.
    const std::array<std::uint16_t, 2> rolled{Roll(s.random, beadRow->second.group0),
                                              Roll(s.random, beadRow->second.group1)};
    // Each socket takes three entries of abilities: the bead id, then its two rolled values.
    // Socket 1 starts at 0 and socket 2 at 3; a bead id of 0 marks a free socket.
    const std::size_t b = (d->slot - 1u) * 3u;
    const bool occupied = card->abilities[b] != 0;
    if (occupied) {
        // Stores a copy of the request rather than the card pointer, since the bags may change
        // before the answer comes. A roll already waiting is replaced.
        s.pending = {{*d, rolled}};
    } else {
        card->abilities[b] = d->beadId;
        card->abilities[b + 1] = rolled[0];
        card->abilities[b + 2] = rolled[1];
    }
    s.wallet.coins -= price;
    --bead->count;
    road.Note(frame, true,
              fmt::format("bead {} into socket {} of piece {}{}", d->beadId, d->slot, card->id,
                          occupied ? ", waiting to be kept" : ""));
    std::vector<Reply> out{{5, 24,
                            wire::Writer()
                                .u8(1)
                                .u8(d->piece.kind)
                                .u8(d->piece.at.first)
                                .u8(d->piece.at.second)
                                .u16(card->id)
                                .u8(d->slot)
                                .u16(d->beadId)
                                .u16(rolled[0])
                                .u16(rolled[1])
                                .bytes()}};
    // Must come before the erase below, which ends the use of the bead pointer: the stack it
    // points to is removed or overwritten there.
    out.push_back(bead->count == 0 ? ItemRemoved(d->beadAt, d->beadId) : ItemChanged(d->beadAt, *bead));
    if (bead->count == 0) {
        auto& order = bags.items.orders[d->beadAt.first - 1u];
        order.erase(std::remove_if(order.begin(), order.end(),
                                   [&](const LoginData::ItemCard& c) { return c.index == d->beadAt.second; }),
                    order.end());
    }
    out.push_back(Property(5, s.wallet.coins));
    return out;
}

// Settles the waiting roll: byte 1 keeps the old bead, 0 takes the new one, and a reply of 2 means
// refused. A malformed byte leaves the roll waiting, so a correct answer can still follow.
std::vector<Reply> OnDecorationConfirm(State& s, BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& frame) {
    const auto keepOld = readDecorationConfirm(frame.payload);
    if (!keepOld || *keepOld > 1 || !s.pending) {
        road.Note(frame, false, s.pending ? "a keep-or-reject byte is 0 or 1" : "no decoration waits");
        return {{5, 27, wire::Writer().u8(2).bytes()}};
    }
    // The binding holds a copy, so d and rolled stay valid after the reset on the next line.
    const auto [d, rolled] = *s.pending;
    s.pending.reset();
    if (*keepOld == 1) {
        road.Note(frame, true, fmt::format("piece {} keeps its old bead", d.piece.id));
        return {{5, 27, wire::Writer().u8(1).bytes()}};
    }
    // The piece is looked up again by place and id. If it has gone or changed since the roll, the
    // request is refused and the roll is already dropped.
    LoginData::EquipCard* card = PieceOf(bags, d.piece);
    if (!card) {
        road.Note(frame, false, fmt::format("piece {} is gone", d.piece.id));
        return {{5, 27, wire::Writer().u8(2).bytes()}};
    }
    const std::size_t b = (d.slot - 1u) * 3u;
    card->abilities[b] = d.beadId;
    card->abilities[b + 1] = rolled[0];
    card->abilities[b + 2] = rolled[1];
    road.Note(frame, true, fmt::format("piece {} takes bead {}", d.piece.id, d.beadId));
    return {{5, 27,
             wire::Writer()
                 .u8(0)
                 .u8(d.piece.kind)
                 .u8(d.piece.at.first)
                 .u8(d.piece.at.second)
                 .u16(d.piece.id)
                 .u8(d.slot)
                 .u16(d.beadId)
                 .u16(rolled[0])
                 .u16(rolled[1])
                 .bytes()}};
}

// The request carries no kind byte, so the weapon kind is filled in here. Each cost branch tests
// the wallet before taking from it, and an unknown cost type spends nothing.
std::vector<Reply> OnReorder(State& s, BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& frame) {
    const auto refuse = [&](std::string why) {
        road.Note(frame, false, std::move(why));
        return std::vector<Reply>{{5, 26, wire::Writer().u8(0).bytes()}};
    };
    const auto r = readReorder(frame.payload);
    if (!r) return refuse(fmt::format("{} bytes are no reorder", frame.payload.size()));
    LoginData::EquipCard* card = PieceOf(bags, PieceAt{bagwire::kWeapon, r->at, r->id});
    if (!card) return refuse(fmt::format("weapon {} at {} is not held", r->id, BagRoad_Equip_cpp::Pos(r->at)));
    std::vector<Reply> out;
    if (r->costType == 1) {
        if (s.wallet.crystals < s.rules.reorderCrystals)
            return refuse(fmt::format("{} crystals held, {} asked", s.wallet.crystals, s.rules.reorderCrystals));
        s.wallet.crystals -= s.rules.reorderCrystals;
        out.push_back(Property(6, s.wallet.crystals));
    } else if (r->costType == 2) {
        if (s.wallet.reorderTickets == 0) return refuse("no reorder ticket");
        out.push_back(Property(30, 2, --s.wallet.reorderTickets));
    } else {
        return refuse(fmt::format("cost type {}", r->costType));
    }
    // Both ends are included, giving 27 possible values, and the draw may repeat the order already
    // held. The distribution uses int because the standard does not allow it for 8-bit types.
    card->atkOrder = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 26)(s.random));
    road.Note(frame, true, fmt::format("weapon {} order {}", card->id, card->atkOrder));
    // The wallet change was queued first, so the result is put at the front to reach the client
    // ahead of it.
    out.insert(
        out.begin(),
        Reply{5, 26, wire::Writer().u8(1).u8(r->at.first).u8(r->at.second).u16(card->id).u8(card->atkOrder).bytes()});
    return out;
}

}  // namespace

// A count of 0 is refused. Each record takes 6 bytes, so two slots need exactly 13. Reads inside
// the loop go unchecked, and Done after it catches a payload that ran out.
std::optional<std::vector<BattleItemSlot>> readBattleItems(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    const std::uint8_t n = r.u8();
    if (r.failed() || n == 0) return std::nullopt;
    std::vector<BattleItemSlot> out;
    for (std::uint8_t i = 0; i < n; ++i) {
        BattleItemSlot e;
        e.slot = r.u8();
        e.at = ReadPos(r);
        e.id = r.u16();
        e.count = r.u8();
        out.push_back(e);
    }
    if (!Done(r)) return std::nullopt;
    return out;
}

// Exactly 11 bytes: kind, two for the place, two for the id, level, four for the price, and the
// blessing. Ranges are left to OnEnhance.
std::optional<EnhanceStep> readEnhance(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    EnhanceStep s;
    s.piece.kind = r.u8();
    s.piece.at = ReadPos(r);
    s.piece.id = r.u16();
    s.level = r.u8();
    s.price = U32(r);
    s.bless = r.u8();
    if (!Done(r)) return std::nullopt;
    return s;
}

std::optional<Decoration> readDecoration(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    Decoration d;
    d.piece.kind = r.u8();
    d.piece.at = ReadPos(r);
    d.piece.id = r.u16();
    d.beadAt = ReadPos(r);
    d.beadId = r.u16();
    d.slot = r.u8();
    d.price = U32(r);
    if (!Done(r)) return std::nullopt;
    return d;
}

// Checks the length alone; a byte such as 7 is returned and refused by the handler.
std::optional<std::uint8_t> readDecorationConfirm(std::span<const std::uint8_t> payload) {
    if (payload.size() != 1) return std::nullopt;
    return payload[0];
}

std::optional<Reorder> readReorder(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    Reorder o;
    o.at = ReadPos(r);
    o.id = r.u16();
    o.costType = r.u8();
    if (!Done(r)) return std::nullopt;
    return o;
}

// The result stays within 0 to 2, so it can index Wallet::stones directly. Messages number the
// stones from 1.
std::size_t StoneOf(std::uint8_t rarity) {
    switch (rarity) {
        case 4: return 1;
        case 5:
        case 6: return 2;
        default: return 0;
    }
}

// Rarity 3 at level 10 opens the first socket but not the second; a slot other than 1 or 2 is
// closed.
bool SocketOpen(std::uint8_t rarity, std::uint8_t level, std::uint8_t slot) {
    if (slot == 1) return rarity >= 3 && level >= 6;
    if (slot == 2) return rarity >= 4 && level >= 10;
    return false;
}

// Each registered handler holds its own shared_ptr, so the state outlives the caller's copy for as
// long as a handler exists.
void AddEquipment(BagRoad& road, std::shared_ptr<State> state) {
    const auto on = [state](auto fn) {
        return
            [state, fn](BagRoad& r, BagRoad::Bags& bags, const wire::ClientFrame& f) { return fn(*state, r, bags, f); };
    };
    road.Handle(5, 3, on(OnBattleItems));
    road.Handle(5, 22, on(OnEnhance));
    road.Handle(5, 24, on(OnDecoration));
    road.Handle(5, 26, on(OnReorder));
    road.Handle(5, 27, on(OnDecorationConfirm));
}

}  // namespace peers::equip
