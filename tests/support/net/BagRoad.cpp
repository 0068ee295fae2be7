/*
 * Keeps a per-account copy of the player's bags and wallet and answers game messages that change
 * it. A frame reaches On, which takes the road's lock, finds the handler by message key and the
 * bags by account, and lets the handler decode the payload, check it against the bags, change them
 * and build the reply records. Apply has to run for an account first, because it creates the entry
 * that On, Change and Of look up. One non-recursive mutex guards the handlers, bags, checks and
 * log, so code already running under it must use Note and the passed bags, not the methods that
 * lock.
 */
#include "support/net/BagRoad.h"

#include "engine/text/Utf.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>

namespace peers {

namespace bagwire {

namespace {

namespace BagRoad_cpp {
void WritePos(wire::Writer& w, const LoginData::BagPos& p) { w.u8(p.first).u8(p.second); }
}  // namespace BagRoad_cpp

// The part that weapon and armour records share: 10 bytes up to the flags, then 2 for each
// ability. The two callers each add 8 bytes after it, so both records come out equally long.
void WriteEquipBody(wire::Writer& w, const LoginData::EquipCard& c) {
    w.u16(c.id).u32(c.sn).u8(c.level);
    BagRoad_cpp::WritePos(w, c.wearer);
    w.u8(c.flags);
    for (const auto v : c.abilities) w.u16(v);
}

namespace BagRoad_cpp {
void WriteFiller(wire::Writer& w, int n) {
    for (int i = 0; i < n; ++i) w.u8(0);
}
}  // namespace BagRoad_cpp

// Takes 4 bytes in the order place, then id. The reads are separate statements because their order
// decides which byte lands in which field.
PieceRef ReadPiece(wire::Reader& r) {
    PieceRef p;
    p.at.first = r.u8();
    p.at.second = r.u8();
    p.id = r.u16();
    return p;
}

}  // namespace

std::optional<std::vector<LockEntry>> readLocks(std::span<const std::uint8_t> payload) {
    wire::Reader r(payload);
    const std::uint16_t count = r.u16();
    // An entry takes 6 bytes, so two entries need a payload of exactly 2 + 12 = 14 bytes. With the
    // length settled here, the reads below need no checks of their own.
    if (r.failed() || count == 0 || r.remaining() != count * 6u) return std::nullopt;
    std::vector<LockEntry> out(count);
    for (LockEntry& e : out) {
        e.bag = r.u8();
        e.at.first = r.u8();
        e.at.second = r.u8();
        e.id = r.u16();
        e.lock = r.u8();
    }
    return out;
}

std::optional<std::vector<Material>> readMaterials(wire::Reader& r) {
    const std::uint8_t n = r.u8();
    // The count is bounded before the vector is sized from it. A count of 0 is valid and gives an
    // empty list, which differs from the nullopt of a malformed one.
    if (r.failed() || n > 6) return std::nullopt;
    std::vector<Material> out(n);
    for (Material& m : out) {
        m.at.first = r.u8();
        m.at.second = r.u8();
        m.id = r.u16();
    }
    // One check after the loop covers every read in it. The reader then stands just behind the
    // list, where the caller goes on.
    if (r.failed()) return std::nullopt;
    return out;
}

std::optional<SlotChange> readSlotChange(std::span<const std::uint8_t> payload) {
    // Card place and id take 4 bytes, the slot 1 and the piece 4, which makes 9; a tenth byte is
    // the wear kind. The slot's range and the match between wear byte and slot are left to
    // OnEquipment, which has the bags to check against.
    if (payload.size() != 9 && payload.size() != 10) return std::nullopt;
    wire::Reader r(payload);
    SlotChange c;
    c.card.first = r.u8();
    c.card.second = r.u8();
    c.cardId = r.u16();
    c.slot = r.u8();
    c.piece = ReadPiece(r);
    if (r.remaining() == 1) c.wear = r.u8();
    return c;
}

std::optional<WholeEquipment> readWholeEquipment(std::span<const std::uint8_t> payload) {
    // 4 bytes for the card and 6 pieces of 4 bytes make 28. This length cannot be mistaken for a
    // one-slot change, so OnEquipment can try the two readers in turn.
    if (payload.size() != 28) return std::nullopt;
    wire::Reader r(payload);
    WholeEquipment e;
    e.card.first = r.u8();
    e.card.second = r.u8();
    e.cardId = r.u16();
    for (PieceRef& p : e.pieces) p = ReadPiece(r);
    return e;
}

std::vector<std::uint8_t> characterRecord(std::uint8_t order, const LoginData::CharCard& c) {
    wire::Writer w;
    w.u8(kCharacter).u8(order).u8(c.index);
    // These fields take 14 bytes; six equipment places add 12, the potential place 2 and the
    // filler 2, which gives the 30 bytes after the three-byte head. A field added here has to be
    // balanced against the filler.
    w.u16(c.cardId).u32(c.sn).u16(c.level).u32(c.exp).u8(c.rank).u8(c.flags);
    for (const auto& e : c.equips) BagRoad_cpp::WritePos(w, e);
    BagRoad_cpp::WritePos(w, c.potential);
    BagRoad_cpp::WriteFiller(w, 2);
    return w.bytes();
}

std::vector<std::uint8_t> weaponRecord(std::uint8_t order, const LoginData::EquipCard& c) {
    wire::Writer w;
    w.u8(kWeapon).u8(order).u8(c.index);
    WriteEquipBody(w, c);
    // The attack order takes the first of the 8 closing bytes, so the filler is one byte shorter
    // than in armorRecord.
    w.u8(c.atkOrder);
    BagRoad_cpp::WriteFiller(w, 7);
    return w.bytes();
}

std::vector<std::uint8_t> armorRecord(std::uint8_t order, const LoginData::EquipCard& c) {
    wire::Writer w;
    w.u8(kArmor).u8(order).u8(c.index);
    WriteEquipBody(w, c);
    BagRoad_cpp::WriteFiller(w, 8);
    return w.bytes();
}

std::vector<std::uint8_t> itemRecord(LoginData::BagPos at, const LoginData::ItemCard& item) {
    return wire::Writer()
        .u8(at.first)
        .u8(at.second)
        .u16(item.id)
        .u32(item.sn)
        .u8(0)
        .u16(item.count)
        .i32(0)
        .u16(0)
        .bytes();
}

std::optional<ServerPeer::Reply> giveItem(LoginData::Bag<LoginData::ItemCard>& items, std::uint16_t id,
                                          std::uint16_t count, std::uint16_t most) {
    // The first stack of the id takes the whole gift, and what exceeds the limit is dropped: 95
    // held plus 10 with a limit of 99 gives 99, and no second stack is opened. A stack that is
    // already full is still answered as changed.
    for (std::size_t o = 0; o < items.orders.size(); ++o)
        for (LoginData::ItemCard& held : items.orders[o])
            if (held.id == id) {
                // The sum is formed in 32 bits so that it is capped rather than wrapped: 65000 +
                // 1000 is 66000, which becomes 65535 under the default limit, while 16 bits would
                // leave 464.
                held.count =
                    static_cast<std::uint16_t>(std::min<std::uint32_t>(std::uint32_t{held.count} + count, most));
                return ServerPeer::Reply{5, 14, itemRecord({static_cast<std::uint8_t>(o + 1), held.index}, held)};
            }
    const auto [at, sn] = FreePlace(items);
    // Order 0 is how FreePlace reports a full bag, as real orders count from 1. The check also
    // protects the subtraction used as an index below.
    if (at.first == 0) return std::nullopt;
    const LoginData::ItemCard item{at.second, id, sn, std::min(count, most)};
    items.orders[at.first - 1u].push_back(item);
    return ServerPeer::Reply{5, 12, itemRecord(at, item)};
}

std::uint32_t heldItems(const LoginData::Bag<LoginData::ItemCard>& items, std::uint16_t id) {
    // Summed in 32 bits, since several 16-bit stacks together can exceed 65535.
    std::uint32_t n = 0;
    for (const auto& order : items.orders)
        for (const LoginData::ItemCard& held : order)
            if (held.id == id) n += held.count;
    return n;
}

}  // namespace bagwire

namespace {

namespace BagRoad_cpp {
// Looks a card up by its own index field, not by its position in the vector, so gaps in an order
// do no harm. The empty place 0/0 fails the order test and gives null, which lets callers pass an
// unworn slot's place directly. The pointer refers into the bag and holds only until that order's
// vector is changed or reallocated.
template <class Card>
Card* Find(LoginData::Bag<Card>& bag, LoginData::BagPos at) {
    if (at.first < 1 || static_cast<std::size_t>(at.first) > bag.orders.size()) return nullptr;
    for (Card& c : bag.orders[at.first - 1u])
        if (c.index == at.second) return &c;
    return nullptr;
}

std::string Pos(LoginData::BagPos at) { return fmt::format("{}/{}", at.first, at.second); }
}  // namespace BagRoad_cpp

}  // namespace

LoginData::CharCard* BagRoad::Bags::Character(LoginData::BagPos at) { return BagRoad_cpp::Find(characters, at); }
LoginData::EquipCard* BagRoad::Bags::Weapon(LoginData::BagPos at) { return BagRoad_cpp::Find(weapons, at); }
LoginData::EquipCard* BagRoad::Bags::Armor(LoginData::BagPos at) { return BagRoad_cpp::Find(armor, at); }
LoginData::ItemCard* BagRoad::Bags::Item(LoginData::BagPos at) { return BagRoad_cpp::Find(items, at); }

BagRoad::BagRoad() {
    // Every family of the road, one line each.
    AddLockAndEquipment(*this);
    AddGrowth(*this);
    AddSaleAndSearchTeam(*this);
    AddPotential(*this);
    AddWeaponForging(*this);
}

void BagRoad::Handle(std::uint8_t main, std::uint8_t sub, Handler handler) {
    std::lock_guard lock(mutex_);
    // The key packs both numbers into 16 bits, so (5,2) becomes 0x0502; Install splits it again
    // with the shift and the mask. Assigning through the key replaces a handler registered earlier
    // for the same message.
    handlers_[static_cast<std::uint16_t>(main << 8 | sub)] = std::move(handler);
}

void BagRoad::Install(ServerPeer& game, LoginRoad& login) {
    // The keys are copied so that the lock is free again before the game peer is called. Messages
    // that get their first handler after this point are not routed from the peer, whereas a
    // handler replaced later takes effect, because On looks it up for each frame.
    std::vector<std::uint16_t> keys;
    {
        std::lock_guard lock(mutex_);
        for (const auto& entry : handlers_) keys.push_back(entry.first);
    }
    for (const std::uint16_t key : keys) {
        // The account is asked for before this road's lock is taken: the login road calls Apply under its own.
        game.on(static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key & 0xFF),
                [this, &login](const wire::ClientFrame& f) { return On(login.AccountOf(f), f); });
    }
}

void BagRoad::Apply(const std::u16string& account, LoginData& data) {
    std::lock_guard lock(mutex_);
    const auto it = bags_.find(account);
    if (it == bags_.end()) {
        // The values follow the declaration order of Bags, in which items stand between weapons
        // and armour. Several neighbours share a type, so two swapped values would compile and
        // silently mix up the wallet or the two equipment bags.
        bags_.emplace(account,
                      Bags{data.charBag, data.weaponBag, data.itemBag, data.armorBag, data.role.coin, data.potentials,
                           data.role.freeGem, data.role.payGem, data.role.friendPoint, data.role.medals[1]});
        return;
    }
    // On a later login the model wins over the incoming data for just these fields; the rest of
    // the player data stays as the login road supplied it.
    data.role.coin = it->second.coins;
    data.potentials = it->second.potentials;
    data.role.freeGem = it->second.freeGem;
    data.role.payGem = it->second.payGem;
    data.role.friendPoint = it->second.friendPoint;
    data.role.medals[1] = it->second.medal2;
    data.charBag = it->second.characters;
    data.weaponBag = it->second.weapons;
    data.itemBag = it->second.items;
    data.armorBag = it->second.armor;
}

std::vector<ServerPeer::Reply> BagRoad::On(const std::u16string& account, const wire::ClientFrame& frame) {
    std::lock_guard lock(mutex_);
    const auto handler = handlers_.find(static_cast<std::uint16_t>(frame.main << 8 | frame.sub));
    const auto bags = bags_.find(account);
    if (handler == handlers_.end() || bags == bags_.end()) {
        Note(frame, false, handler == handlers_.end() ? "no handler" : "an account without bags");
        return {};
    }
    // The lock stays held while the handler runs, which keeps its check and its change of the bags
    // in one step. A handler that called Change, Of, Checks, Count, Handle or SetLog would lock
    // the same mutex twice.
    return handler->second(*this, bags->second, frame);
}

// Takes no lock itself, because its callers already hold it. The log function therefore runs under
// the lock too and must not call back into a locking method.
void BagRoad::Note(const wire::ClientFrame& frame, bool accepted, std::string what) {
    if (log_)
        log_(fmt::format("bag road: ({},{}) {}: {}", frame.main, frame.sub, accepted ? "taken" : "refused", what));
    // The text is moved only here, after the log line has been formatted from it.
    checks_.push_back({frame.main, frame.sub, accepted, std::move(what)});
}

void BagRoad::SetLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(mutex_);
    log_ = std::move(log);
}

bool BagRoad::Change(const std::u16string& account, const std::function<void(Bags&)>& change) {
    std::lock_guard lock(mutex_);
    const auto it = bags_.find(account);
    if (it == bags_.end()) return false;
    // The reference is meant for the duration of the call; keeping it would bypass the lock.
    change(it->second);
    return true;
}

std::optional<BagRoad::Bags> BagRoad::Of(const std::u16string& account) const {
    std::lock_guard lock(mutex_);
    const auto it = bags_.find(account);
    if (it == bags_.end()) return std::nullopt;
    // Returns a copy, so the caller can read it without the lock but does not see later changes.
    return it->second;
}

std::vector<BagRoad::Check> BagRoad::Checks() const {
    std::lock_guard lock(mutex_);
    return checks_;
}

int BagRoad::Count(std::uint8_t main, std::uint8_t sub, bool accepted) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(checks_.begin(), checks_.end(), [&](const Check& c) {
        return c.main == main && c.sub == sub && c.accepted == accepted;
    }));
}

// Links card and piece from both sides, the piece's wearer and the card's slot, as Dress does
// later. It edits only the data passed in, so it has to run before the first Apply for an account
// if the model is to be seeded with the dressed card.
void BagRoad::DressStartingCard(LoginData& data) {
    if (data.charBag.orders.empty() || data.charBag.orders[0].empty()) return;
    LoginData::CharCard& card = data.charBag.orders[0][0];
    const LoginData::BagPos wearer{1, card.index};
    const auto dress = [&](LoginData::Bag<LoginData::EquipCard>& bag, std::size_t slot) {
        for (std::size_t o = 0; o < bag.orders.size(); ++o) {
            for (LoginData::EquipCard& piece : bag.orders[o]) {
                // A piece with a wearer is passed over, so another card keeps what it has. If no
                // free piece is found, the slot stays as it was.
                if (piece.wearer != LoginData::BagPos{}) continue;
                piece.wearer = wearer;
                card.equips[slot] = {static_cast<std::uint8_t>(o + 1), piece.index};
                return;
            }
        }
    };
    dress(data.weaponBag, 0);
    dress(data.armorBag, 1);
}

// ---- the lock change and the equipment change ----

namespace {

using Reply = ServerPeer::Reply;
// Slots count from 0 here, with 0 the weapon and 1 to 5 armour; requests and check texts count
// from 1.
constexpr std::size_t kSlots = 6;

Reply EquipResult(std::uint8_t result) { return {5, 2, wire::Writer().u8(result).bytes()}; }

// The piece a reference names in the slot's bag: null with the reason when it is not the player's.
LoginData::EquipCard* Owned(BagRoad::Bags& bags, std::size_t slot, const bagwire::PieceRef& ref, std::string& why) {
    // Weapons and armour are separate bags, so the same place can hold a piece in both, and the
    // slot decides which is meant. The id is compared as well, which refuses a request whose place
    // now holds some other piece.
    LoginData::EquipCard* piece = slot == 0 ? bags.Weapon(ref.at) : bags.Armor(ref.at);
    if (!piece || piece->id != ref.id) {
        why = fmt::format("slot {}: no piece {} at {}", slot + 1, ref.id, BagRoad_cpp::Pos(ref.at));
        return nullptr;
    }
    return piece;
}

// One slot's outcome, already checked. The piece points into the account's bags, and Dress relies
// on that, since it finds places by comparing addresses.
struct Wearing {
    std::size_t slot = 0;
    LoginData::EquipCard* piece = nullptr;  // null: the slot is emptied
};

// Puts each slot's piece on the card and takes the former one off (every former piece first, so that a piece
// moved between two slots stays worn), then answers the card and every piece whose wearer changed, then 0.
std::vector<Reply> Dress(BagRoad::Bags& bags, LoginData::CharCard& card, LoginData::BagPos cardAt,
                         const std::vector<Wearing>& changes) {
    // A piece the change may affect, with the wearer it had before anything was altered.
    struct Touched {
        std::size_t slot;
        LoginData::BagPos at;
        LoginData::EquipCard* piece;
        LoginData::BagPos wearerBefore;
    };
    std::vector<Touched> touched;
    const auto touch = [&](std::size_t slot, LoginData::BagPos at) {
        LoginData::EquipCard* piece = slot == 0 ? bags.Weapon(at) : bags.Armor(at);
        if (!piece) return;
        // A piece can turn up both as the former one of a slot and as the new one of another; it
        // is listed once so that it gets at most one record.
        for (const Touched& t : touched)
            if (t.piece == piece) return;
        touched.push_back({slot, at, piece, piece->wearer});
    };
    const auto placeOf = [&](std::size_t slot, const LoginData::EquipCard* piece) {
        const auto& bag = slot == 0 ? bags.weapons : bags.armor;
        for (std::size_t o = 0; o < bag.orders.size(); ++o)
            for (const LoginData::EquipCard& p : bag.orders[o])
                if (&p == piece) return LoginData::BagPos{static_cast<std::uint8_t>(o + 1), p.index};
        return LoginData::BagPos{};
    };
    // This pass has to finish before any wearer is altered, or the remembered wearers would
    // already be the new ones and changed pieces would go unreported.
    for (const Wearing& change : changes) {
        touch(change.slot, card.equips[change.slot]);
        if (change.piece) touch(change.slot, placeOf(change.slot, change.piece));
    }
    // Take armour A in slot 2 and B in slot 3 being swapped. Handling slot by slot would give B
    // its wearer for slot 2 and then clear it again as slot 3's former piece. Clearing both first
    // leaves both worn.
    for (const Wearing& change : changes)
        if (auto* old = change.slot == 0 ? bags.Weapon(card.equips[change.slot]) : bags.Armor(card.equips[change.slot]))
            old->wearer = {};
    for (const Wearing& change : changes) {
        card.equips[change.slot] = change.piece ? placeOf(change.slot, change.piece) : LoginData::BagPos{};
        if (change.piece) change.piece->wearer = cardAt;
    }
    std::vector<Reply> out{{5, 5, bagwire::characterRecord(cardAt.first, card)}};
    for (const Touched& t : touched) {
        // After such a swap both pieces have the same wearer as before, so just the card record
        // and the result go out. Replacing weapon A with free weapon B instead sends the card, A,
        // B and the result.
        if (t.piece->wearer == t.wearerBefore) continue;
        out.push_back(
            {5, 5,
             t.slot == 0 ? bagwire::weaponRecord(t.at.first, *t.piece) : bagwire::armorRecord(t.at.first, *t.piece)});
    }
    out.push_back(EquipResult(0));
    return out;
}

std::vector<Reply> OnLock(BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& frame) {
    const auto entries = bagwire::readLocks(frame.payload);
    if (!entries) {
        road.Note(frame, false, fmt::format("{} bytes are no lock change", frame.payload.size()));
        return {};
    }
    // The lock is kept without an answer; an entry the bags do not hold is refused alone.
    for (const bagwire::LockEntry& e : *entries) {
        // An unknown bag kind, the item kind or an empty place leaves this null, and the check
        // after the switch then refuses the entry.
        std::uint8_t* flags = nullptr;
        std::uint16_t id = 0;
        switch (e.bag) {
            case bagwire::kCharacter:
                if (auto* c = bags.Character(e.at)) flags = &c->flags, id = c->cardId;
                break;
            case bagwire::kWeapon:
                if (auto* w = bags.Weapon(e.at)) flags = &w->flags, id = w->id;
                break;
            case bagwire::kArmor:
                if (auto* a = bags.Armor(e.at)) flags = &a->flags, id = a->id;
                break;
            default: break;
        }
        const std::string what =
            fmt::format("bag {} card {} at {} lock {}", e.bag, e.id, BagRoad_cpp::Pos(e.at), e.lock);
        // The lock value must be 0 or 1 because it is or-ed into bit 0 of the flags, and a larger
        // one would set other bits. Flags 6 with lock 1 become 7, and 7 with lock 0 become 6.
        if (!flags || id != e.id || e.lock > 1) {
            road.Note(frame, false, what + ": not the player's card, or no lock value");
            continue;
        }
        *flags = static_cast<std::uint8_t>((*flags & ~1u) | e.lock);
        road.Note(frame, true, what);
    }
    return {};
}

// Checks the whole request before touching the bags, so a refusal changes nothing. Both request
// forms are turned into the same list of slot changes, which Dress then applies.
std::vector<Reply> OnEquipment(BagRoad& road, BagRoad::Bags& bags, const wire::ClientFrame& frame) {
    // Records the reason and answers result 1, where a completed change ends with 0.
    const auto refuse = [&](std::string why) {
        road.Note(frame, false, std::move(why));
        return std::vector<Reply>{EquipResult(1)};
    };
    std::vector<Wearing> changes;
    LoginData::BagPos cardAt{};
    std::uint16_t cardId = 0;
    std::string what;
    if (const auto one = bagwire::readSlotChange(frame.payload)) {
        cardAt = one->card;
        cardId = one->cardId;
        if (one->slot < 1 || one->slot > kSlots) return refuse(fmt::format("slot byte {}", one->slot));
        const std::size_t slot = one->slot - 1u;
        const LoginData::CharCard* card = bags.Character(cardAt);
        if (!card || card->cardId != cardId)
            return refuse(fmt::format("no card {} at {}", cardId, BagRoad_cpp::Pos(cardAt)));
        // The wear byte goes with a slot that holds a piece, and only then.
        const bool holds = card->equips[slot] != LoginData::BagPos{};
        // An occupied slot thus needs the 10-byte form and an empty one the 9-byte form, whether a
        // piece is being put on or taken off.
        if (holds != one->wear.has_value())
            return refuse(fmt::format("slot {} {} a piece but the request has {} wear byte", slot + 1,
                                      holds ? "holds" : "holds no", one->wear ? "a" : "no"));
        if (one->wear && *one->wear != 1 && *one->wear != 2) return refuse(fmt::format("wear byte {}", *one->wear));
        if (one->piece.none() && one->piece.at != LoginData::BagPos{}) return refuse("a place without a piece id");
        Wearing w{slot, nullptr};
        if (!one->piece.none()) {
            std::string why;
            w.piece = Owned(bags, slot, one->piece, why);
            if (!w.piece) return refuse(why);
        }
        changes.push_back(w);
        what = fmt::format("card {} at {} slot {}: {}", cardId, BagRoad_cpp::Pos(cardAt), one->slot,
                           one->piece.none()
                               ? std::string("off")
                               : fmt::format("piece {} at {}", one->piece.id, BagRoad_cpp::Pos(one->piece.at)));
    } else if (const auto whole = bagwire::readWholeEquipment(frame.payload)) {
        cardAt = whole->card;
        cardId = whole->cardId;
        const LoginData::CharCard* card = bags.Character(cardAt);
        if (!card || card->cardId != cardId)
            return refuse(fmt::format("no card {} at {}", cardId, BagRoad_cpp::Pos(cardAt)));
        // Pieces are compared by address, so this catches one armour named for two slots. Letting
        // it through would leave two slots of the card pointing at a single piece.
        std::set<const LoginData::EquipCard*> named;
        what = fmt::format("card {} at {} whole:", cardId, BagRoad_cpp::Pos(cardAt));
        for (std::size_t slot = 0; slot < kSlots; ++slot) {
            const bagwire::PieceRef& ref = whole->pieces[slot];
            Wearing w{slot, nullptr};
            if (ref.none()) {
                if (ref.at != LoginData::BagPos{})
                    return refuse(fmt::format("slot {}: a place without an id", slot + 1));
            } else {
                std::string why;
                w.piece = Owned(bags, slot, ref, why);
                if (!w.piece) return refuse(why);
                if (!named.insert(w.piece).second) return refuse(fmt::format("slot {}: a piece named twice", slot + 1));
            }
            // Empty references are added too, with a null piece, so a whole change also clears the
            // slots it names nothing for.
            changes.push_back(w);
            what += ref.none() ? std::string(" -") : fmt::format(" {}", ref.id);
        }
    } else {
        return refuse(fmt::format("{} bytes are no equipment change", frame.payload.size()));
    }
    // A piece another card wears stays with it.
    for (const Wearing& w : changes)
        if (w.piece && w.piece->wearer != LoginData::BagPos{} && w.piece->wearer != cardAt)
            return refuse(fmt::format("slot {}: piece {} is worn by the card at {}", w.slot + 1, w.piece->id,
                                      BagRoad_cpp::Pos(w.piece->wearer)));
    road.Note(frame, true, what);
    // The lookup cannot give null: both branches found this card, and the lock has been held
    // since.
    return Dress(bags, *bags.Character(cardAt), cardAt, changes);
}

}  // namespace

void AddLockAndEquipment(BagRoad& road) {
    // Handle takes the road's lock, so this registration belongs in the constructor or another
    // place outside a running handler.
    road.Handle(2, 20, OnLock);
    road.Handle(5, 2, OnEquipment);
}

}  // namespace peers
