/*
 * Sells products, exchanges and expansions to the client and keeps count of them. OnBuy and
 * OnExchange check a request against the store tables, charge the wallet if bags are given, hand
 * over the reward and count it. Expansions go through the Products list, which finds a product by
 * id and lets its judge decide. The list and the road's state have a lock each; the list releases
 * its own before running a product's functions, as these may take the road's. The On functions
 * take no lock, so their callers hold the state's.
 */
#include "support/peers/StoreRoad.h"

#include "support/billing/PricePoints.h"
#include "support/peers/RoadWire.h"

#include <algorithm>
#include <memory>

namespace StoreRoad_cpp {

using peers::roadwire::Replies;
using Product = peers::store_tables::Product;

// Price types paid in gems; a product of any other type is paid in coins.
constexpr std::uint8_t kCrystalTypes[] = {0, 1, 3};
constexpr std::uint8_t kCoinKind = 1;

bool PaidInCrystals(const Product& p) {
    return std::find(std::begin(kCrystalTypes), std::end(kCrystalTypes), p.type) != std::end(kCrystalTypes);
}

// Carries a balance to the client: index 5 is the coins, 6 the free gems, 7 the paid ones. The
// value is the new total, not the change.
peers::ServerPeer::Reply Property32(std::uint16_t index, std::uint32_t value) {
    return {3, 0, wire::Writer().u16(index).u32(value).bytes()};
}

// A refusal opens with 0 unless a forced result is given, while Granted opens with 1; the handlers
// read that byte to log the outcome.
peers::ServerPeer::Reply Refused(std::uint16_t id, std::uint8_t result = 0) {
    return {14, 16, wire::Writer().u8(result).u16(id).bytes()};
}

// The capacity products: the four expansions of 5 places and their maximums.
constexpr std::uint16_t kCharExpand = 2, kWeaponExpand = 3, kEquipExpand = 4, kFriendExpand = 6;
// The three bag maximums run in the order of their expansions, which BaseOf relies on. The friend
// pair, 19 and 6, is out of that step and has a case of its own there.
constexpr std::uint16_t kMaxChar = 16, kMaxWeapon = 17, kMaxEquip = 18, kMaxFriend = 19;
constexpr std::uint8_t kBagKindCharacter = 1, kBagKindWeapon = 2, kBagKindArmor = 3;
// A bag's size goes in units of 5 places: one expansion is a unit, the maximum 20.
constexpr std::uint8_t kMaxUnits = 20;
constexpr std::uint8_t kMaxFriendExpands = 10;

// The expansion a maximum product stands for; 0 for any other product.
std::uint16_t BaseOf(std::uint16_t id) {
    // For 17 this gives 17 - 16 + 2 = 3, the weapon expansion.
    return id >= kMaxChar && id <= kMaxEquip ? static_cast<std::uint16_t>(id - kMaxChar + kCharExpand)
           : id == kMaxFriend                ? kFriendExpand
                                             : 0;
}

// A purchase and an exchange both ask for an id and a count, and name the reward they expect: its kind, then (for
// any kind but 0) its rarity and two values.
struct Asked {
    // The defaults count: for kind 0 the last three fields are not read and stay 0, so Names then
    // expects zeros in the row as well.
    std::uint16_t id = 0;
    std::uint8_t count = 0;
    std::uint8_t kind = 0;
    std::uint8_t rarity = 0;
    std::int32_t p0 = 0;
    std::int32_t p1 = 0;
    bool whole = false;  // read to its end and no further

    template <class Row>
    bool Names(const Row& row) const {
        // All four parts have to agree with the table's row, so a client that shows another reward
        // is refused before it is charged.
        return kind == row.kind && rarity == row.rarity && p0 == row.p0 && p1 == row.p1;
    }
};

// A request is 4 bytes long for kind 0 and 13 for any other. The id is returned even when the read
// failed, because the refusal names it; callers check whole before they use the rest.
Asked ReadAsked(const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    Asked a;
    a.id = r.u16();
    a.count = r.u8();
    a.kind = r.u8();
    if (a.kind != 0) {
        a.rarity = r.u8();
        a.p0 = r.i32();
        a.p1 = r.i32();
    }
    a.whole = !r.failed() && r.remaining() == 0;
    return a;
}

// The answer that hands count of row over: its id, then the reward as it was asked, the amount times the count.
template <class Row>
std::vector<std::uint8_t> Granted(std::uint16_t id, const Row& row, std::uint8_t count) {
    // A row with a p1 of 10 bought 3 times is answered with 30. A reward of kind 0 ends after its
    // kind, as it does in the request.
    wire::Writer w;
    w.u8(1).u16(id).u8(1).u8(row.kind);
    if (row.kind != 0) w.u8(row.rarity).i32(row.p0).i32(row.p1 * count);
    return w.bytes();
}

// An item reward goes into the item bag, a stack holding at most 9,999 as the client counts it.
constexpr std::uint8_t kItemKind = 6;
constexpr std::uint32_t kStackMost = 9999;

// Whether the bags take amount of the reward's item; rewards of other kinds are not kept in a bag here.
bool Fits(const peers::BagRoad::Bags& bags, std::uint8_t kind, std::int32_t item, std::int64_t amount) {
    if (kind != kItemKind) return true;
    // GiveItem later narrows the item and the amount to 16 bits and relies on this range.
    if (item <= 0 || item > UINT16_MAX || amount <= 0) return false;
    const std::uint32_t held = peers::bagwire::heldItems(bags.items, static_cast<std::uint16_t>(item));
    // The sum is 64 bits wide, so a large order cannot wrap. With 9990 held, 9 more fit and 10
    // more do not.
    if (held + amount > kStackMost) return false;
    if (held != 0) return true;
    // A new stack takes a free place: an order of fewer than 254 stacks has one (places 1 to 254).
    const auto& orders = bags.items.orders;
    return orders.empty() || std::any_of(orders.begin(), orders.end(), [](const auto& o) { return o.size() < 254; });
}

// The reward's item put into the bag, its bag message into out; a reward of another kind changes no bag.
void GiveItem(peers::BagRoad::Bags& bags, std::uint8_t kind, std::int32_t item, std::int64_t amount, Replies& out) {
    // Fits has to pass first: the casts below keep their values only for an item up to 65535 and
    // an amount up to 9999.
    if (kind != kItemKind) return;
    if (auto given = peers::bagwire::giveItem(bags.items, static_cast<std::uint16_t>(item),
                                              static_cast<std::uint16_t>(amount), kStackMost))
        out.push_back(std::move(*given));
}

// An id without an entry counts as 0, so a first purchase needs no preparation.
std::uint8_t CountOf(const std::vector<std::pair<std::uint16_t, std::uint8_t>>& held, std::uint16_t id) {
    for (const auto& [held_id, n] : held)
        if (held_id == id) return n;
    return 0;
}

}  // namespace StoreRoad_cpp

namespace peers {

// A bag expansion costs 50 and can be bought 20 times; its maximum costs 800 once, against 20 x 50
// = 1000 for the single steps.
std::vector<store::Expansion> store::SampleExpansions() {
    return {{StoreRoad_cpp::kCharExpand, 50, 0, 20},  {StoreRoad_cpp::kWeaponExpand, 50, 0, 20},
            {StoreRoad_cpp::kEquipExpand, 50, 0, 20}, {StoreRoad_cpp::kFriendExpand, 50, 0, 7},
            {StoreRoad_cpp::kMaxChar, 800, 0, 1},     {StoreRoad_cpp::kMaxWeapon, 800, 0, 1},
            {StoreRoad_cpp::kMaxEquip, 800, 0, 1},    {StoreRoad_cpp::kMaxFriend, 400, 0, 1}};
}

std::uint8_t store::State::Bought(std::uint16_t id) const { return StoreRoad_cpp::CountOf(bought, id); }

// A product with a known id replaces the old one in place, and its position in the listing stays.
// Passing listed as false does not take an id off the listing.
void store::Products::Register(Product product, bool listed) {
    std::lock_guard lock(mutex_);
    // Copied first, because product has been moved from by the time the listing needs the id.
    const std::uint16_t id = product.id;
    auto it = std::find_if(products_.begin(), products_.end(), [id](const Product& p) { return p.id == id; });
    if (it != products_.end())
        *it = std::move(product);
    else
        products_.push_back(std::move(product));
    if (listed && std::find(listed_.begin(), listed_.end(), id) == listed_.end()) listed_.push_back(id);
}

// The id need not have a product yet; States passes over listed ids it cannot find.
void store::Products::List(std::uint16_t id) {
    std::lock_guard lock(mutex_);
    if (std::find(listed_.begin(), listed_.end(), id) == listed_.end()) listed_.push_back(id);
}

// Copies the other list under its lock and releases that before Register and List take this one's.
// With both held at once, two lists taking each other over could deadlock. Where ids clash, the
// other list's product replaces this one's.
void store::Products::TakeOver(const Products& other) {
    std::vector<Product> products;
    std::vector<std::uint16_t> listed;
    {
        std::lock_guard lock(other.mutex_);
        products = other.products_;
        listed = other.listed_;
    }
    for (Product& p : products) Register(std::move(p), false);
    for (const std::uint16_t id : listed) List(id);
}

// Takes no lock. The caller holds mutex_ and drops the pointer before releasing it, since Register
// can replace the element or move the vector's storage.
const store::Product* store::Products::Find(std::uint16_t id) const {
    const auto it = std::find_if(products_.begin(), products_.end(), [id](const Product& p) { return p.id == id; });
    return it == products_.end() ? nullptr : &*it;
}

bool store::Products::Has(std::uint16_t id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

// Takes the list's lock, so it is called without mutex_ held; States and Buy both call it outside
// their locked blocks.
void store::Products::Fault(const wire::ClientFrame& f, const std::string& what) const {
    std::lock_guard lock(mutex_);
    faults_.push_back(roadwire::Named(f) + " " + what);
}

std::vector<std::string> store::Products::Faults() const {
    std::lock_guard lock(mutex_);
    return faults_;
}

// Gathers the products' functions under the lock and runs them after it. A malformed request is
// noted as a fault and still answered, with a count of 0.
std::vector<ServerPeer::Reply> store::Products::States(const wire::ClientFrame& f) const {
    wire::Reader r(f.payload);
    const std::uint16_t type = r.u16();
    std::vector<std::function<Record()>> records;
    std::vector<std::shared_ptr<const std::function<void(const wire::ClientFrame&)>>> told;
    // Products can share one asked function. Comparing the pointers makes it run once a request
    // instead of once a product.
    const auto take = [&records, &told](const Product& p) {
        records.push_back(p.record);
        if (p.asked && std::find(told.begin(), told.end(), p.asked) == told.end()) told.push_back(p.asked);
    };
    if (r.failed() || r.remaining() != 0) {
        Fault(f, "carried " + std::to_string(f.payload.size()) + " bytes, expected 2");
    } else {
        std::lock_guard lock(mutex_);
        constexpr std::uint16_t kEveryProduct = 0;
        if (type == kEveryProduct) {
            // The count goes out as one byte, so the gathering stops at 255 records. Products
            // without a record function are left out.
            for (const std::uint16_t id : listed_)
                if (const Product* p = Find(id); p && p->record && records.size() < 255) take(*p);
        } else if (const Product* p = Find(type); p && p->record) {
            // A product asked for by its id is answered even if it is not listed.
            take(*p);
        }
    }
    // The records are read outside the list's lock: each takes its own road's.
    for (const auto& tell : told) (*tell)(f);
    wire::Writer w;
    w.u8(static_cast<std::uint8_t>(records.size()));
    // The asked functions have already run, so a change they make to a road's state shows in these
    // records.
    for (const auto& record : records) {
        const Record rec = record();
        w.u16(rec.id).u32(rec.price).u32(rec.param).u8(rec.bought).u8(rec.most);
    }
    return {{14, 13, w.bytes()}};
}

// Reads no more than the product id; the judge gets the whole frame and parses it again. An
// unknown product, or one without a judge, leaves a fault and gets no reply.
std::vector<ServerPeer::Reply> store::Products::Buy(const wire::ClientFrame& f, BagRoad::Bags* bags) const {
    wire::Reader r(f.payload);
    const std::uint16_t id = r.u16();
    // A copy of the function, so that it can run once the lock is released: an expansion's judge
    // takes the road's lock.
    Judge judge;
    if (!r.failed()) {
        std::lock_guard lock(mutex_);
        if (const Product* p = Find(id)) judge = p->judge;
    }
    if (!judge) {
        Fault(f, r.failed() ? "is cut short before its product" : "buys product " + std::to_string(id) + ", not sold");
        return {};
    }
    return judge(f, bags);
}

// The checks go from the request's form to the wallet, and a refusal returns before a balance or a
// count has changed. Without bags there is nothing to charge or fill, yet the purchase is counted
// and granted all the same.
std::vector<ServerPeer::Reply> StoreRoad::OnBuy(State& s, BagRoad::Bags* bags, const wire::ClientFrame& f) {
    const StoreRoad_cpp::Asked asked = StoreRoad_cpp::ReadAsked(f);
    const std::uint16_t id = asked.id;
    const std::uint8_t count = asked.count;
    if (!asked.whole) {
        roadwire::Fault(s, f, "is not a product id, a count and a reward");
        return {StoreRoad_cpp::Refused(id)};
    }
    const StoreRoad_cpp::Product* p = store_tables::Find(id);
    if (!p) {
        roadwire::Fault(s, f, "asks for product " + std::to_string(id) + ", which is not sold");
        return {StoreRoad_cpp::Refused(id)};
    }
    if (!asked.Names(*p)) {
        roadwire::Fault(s, f, "names a reward unlike product " + std::to_string(id) + "'s");
        return {StoreRoad_cpp::Refused(id)};
    }
    // A limit of 0 is no limit. With a limit of 5 and 3 already bought, 2 more pass and 3 more are
    // refused.
    if (count == 0 || (p->limit != 0 && s.Bought(id) + count > p->limit)) {
        roadwire::Fault(s, f, "asks for " + std::to_string(count) + " past the limit");
        return {StoreRoad_cpp::Refused(id)};
    }
    // Used up by the first request that passes the checks above; a faulty request leaves it
    // waiting for the next.
    if (s.refuseNext != 0) {
        const std::uint8_t forced = std::exchange(s.refuseNext, 0);
        return {StoreRoad_cpp::Refused(id, forced)};
    }
    StoreRoad_cpp::Replies out;
    // A discount of 0 means there is none, and the full price holds.
    const std::uint32_t unit = p->discount != 0 ? p->discount : p->price;
    const std::uint64_t cost = std::uint64_t{unit} * count;
    const std::int64_t amount = std::int64_t{p->p1} * count;
    // Checked before the payment, so an order the bag cannot take costs nothing.
    if (bags && !StoreRoad_cpp::Fits(*bags, p->kind, p->p0, amount)) {
        roadwire::Fault(s, f,
                        "asks for " + std::to_string(amount) + " of item " + std::to_string(p->p0) +
                            ", which the bag does not take");
        return {StoreRoad_cpp::Refused(id)};
    }
    if (bags) {
        if (StoreRoad_cpp::PaidInCrystals(*p)) {
            if (std::uint64_t{bags->freeGem} + bags->payGem < cost) return {StoreRoad_cpp::Refused(id)};
            // Free gems go first: with 30 free and 100 paid, a cost of 50 leaves 0 and 80. The
            // check above ensures that the paid gems cover the rest.
            const auto free = static_cast<std::uint32_t>(std::min<std::uint64_t>(bags->freeGem, cost));
            bags->freeGem -= free;
            bags->payGem -= static_cast<std::uint32_t>(cost - free);
            out.push_back(StoreRoad_cpp::Property32(6, bags->freeGem));
            out.push_back(StoreRoad_cpp::Property32(7, bags->payGem));
        } else {
            if (bags->coins < cost) return {StoreRoad_cpp::Refused(id)};
            bags->coins -= static_cast<std::uint32_t>(cost);
        }
        if (p->kind == StoreRoad_cpp::kCoinKind)
            bags->coins += static_cast<std::uint32_t>(std::min<std::int64_t>(std::int64_t{p->p1} * count, UINT32_MAX));
        // Sent after both the charge and a coin reward, so that one message carries the final
        // balance. A gem purchase of another kind leaves the coins alone and sends none.
        if (!StoreRoad_cpp::PaidInCrystals(*p) || p->kind == StoreRoad_cpp::kCoinKind)
            out.push_back(StoreRoad_cpp::Property32(5, bags->coins));
        StoreRoad_cpp::GiveItem(*bags, p->kind, p->p0, amount, out);
    }
    auto held = std::find_if(s.bought.begin(), s.bought.end(), [id](const auto& e) { return e.first == id; });
    if (held == s.bought.end())
        s.bought.emplace_back(id, count);
    else
        held->second = static_cast<std::uint8_t>(held->second + count);
    // Keeps one entry for each order, while bought adds the counts up by id for the limit.
    s.purchases.emplace_back(id, count);
    // The product's save, as the exchanges' (90): what the row's limit counts on the client.
    out.push_back({3, 0, wire::Writer().u16(88).u16(id).u8(s.Bought(id)).bytes()});
    // Has to stay last: the handler registered with the bag road takes the final reply as the
    // purchase's outcome.
    out.push_back({14, 16, StoreRoad_cpp::Granted(id, *p, count)});
    return out;
}

std::uint8_t store::State::Exchanged(std::uint16_t id) const { return StoreRoad_cpp::CountOf(exchanged, id); }

// Follows the same order as OnBuy, but the price is in coins whatever the row, and no refusal can
// be forced.
std::vector<ServerPeer::Reply> StoreRoad::OnExchange(State& s, BagRoad::Bags* bags, const wire::ClientFrame& f) {
    const StoreRoad_cpp::Asked asked = StoreRoad_cpp::ReadAsked(f);
    const std::uint16_t id = asked.id;
    const std::uint8_t count = asked.count;
    const StoreRoad_cpp::Replies refused{{14, 18, wire::Writer().u8(0).u16(id).bytes()}};
    if (!asked.whole) {
        roadwire::Fault(s, f, "is not an exchange id, a count and a target");
        return refused;
    }
    const store_tables::Exchange* e = store_tables::FindExchange(id);
    if (!e) {
        roadwire::Fault(s, f, "asks for exchange " + std::to_string(id) + ", which is not offered");
        return refused;
    }
    if (!asked.Names(*e)) {
        roadwire::Fault(s, f, "names a target unlike exchange " + std::to_string(id) + "'s");
        return refused;
    }
    // An exchange with a last opens once that earlier one has been made up to its limit: with a
    // limit of 3, two exchanges still keep it closed. A last other than 0 has to be the id of a
    // row in the table.
    const bool stepOpen = e->last == 0 || s.Exchanged(e->last) >= store_tables::FindExchange(e->last)->limit;
    if (count == 0 || !stepOpen || (e->limit != 0 && s.Exchanged(id) + count > e->limit)) {
        roadwire::Fault(s, f,
                        "asks for " + std::to_string(count) + " of exchange " + std::to_string(id) +
                            " past its limit or before its step");
        return refused;
    }
    StoreRoad_cpp::Replies out;
    const std::int64_t amount = std::int64_t{e->p1} * count;
    if (bags && !StoreRoad_cpp::Fits(*bags, e->kind, e->p0, amount)) {
        roadwire::Fault(s, f,
                        "asks for " + std::to_string(amount) + " of item " + std::to_string(e->p0) +
                            ", which the bag does not take");
        return refused;
    }
    if (bags) {
        const std::uint64_t cost = std::uint64_t{e->coins} * count;
        if (bags->coins < cost) return refused;
        bags->coins -= static_cast<std::uint32_t>(cost);
        out.push_back(StoreRoad_cpp::Property32(5, bags->coins));
        // This kind pays out free gems, p1 for each unit, and the new balance follows the coins'.
        if (e->kind == store_tables::kMoneyKind) {
            bags->freeGem += static_cast<std::uint32_t>(std::int64_t{e->p1} * count);
            out.push_back(StoreRoad_cpp::Property32(6, bags->freeGem));
        }
        StoreRoad_cpp::GiveItem(*bags, e->kind, e->p0, amount, out);
    }
    auto held = std::find_if(s.exchanged.begin(), s.exchanged.end(), [id](const auto& x) { return x.first == id; });
    // The insertion can move the vector's storage, so held is set again from its result. The new
    // entry starts at 0 and the count is added below, as for an old one.
    if (held == s.exchanged.end()) held = s.exchanged.emplace(s.exchanged.end(), id, std::uint8_t{0});
    held->second = static_cast<std::uint8_t>(held->second + count);
    out.push_back({3, 0, wire::Writer().u16(90).u16(id).u8(held->second).bytes()});
    out.push_back({14, 18, StoreRoad_cpp::Granted(id, *e, count)});
    return out;
}

std::vector<ServerPeer::Reply> StoreRoad::OnTimers(State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 0)) return {};
    wire::Writer w;
    std::uint16_t n = 0;
    // The number of timed rows goes out ahead of them, so the table is gone through twice. With 3
    // timed products the reply is 2 + 3 x 6 = 20 bytes.
    for (const store_tables::Product& p : store_tables::kProducts)
        n = static_cast<std::uint16_t>(n + (p.timed ? 1 : 0));
    w.u16(n);
    for (const store_tables::Product& p : store_tables::kProducts)
        if (p.timed) w.u16(p.id).u32(store_tables::kTimedSecs);
    return {{14, 17, w.bytes()}};
}

std::vector<ServerPeer::Reply> StoreRoad::OnExchangeTimes(State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 0)) return {};
    wire::Writer w;
    // Has to test the same flag as the loop below, or the count would not match the rows that
    // follow it.
    const auto n = std::count_if(std::begin(store_tables::kExchanges), std::end(store_tables::kExchanges),
                                 [](const store_tables::Exchange& e) { return e.timed; });
    w.u16(static_cast<std::uint16_t>(n));
    for (const store_tables::Exchange& e : store_tables::kExchanges)
        if (e.timed) w.u16(e.id).u32(store_tables::kExchangeSecs);
    return {{14, 19, w.bytes()}};
}

// A price point without a first-purchase bit changes nothing.
void StoreRoad::CreditPack(std::uint32_t point) {
    const std::optional<std::uint8_t> bit = SampleFirstPurchaseBit(point);
    if (!bit) return;
    Change([&](State& s) {
        // Bit 10 goes into byte 10 / 8 = 1 as 1 << 2 = 4. A bit past the array is dropped, and
        // setting one again changes nothing.
        if (*bit / 8u < s.firstCharge.size()) s.firstCharge[*bit / 8u] |= static_cast<std::uint8_t>(1u << (*bit % 8u));
    });
}

std::vector<ServerPeer::Reply> StoreRoad::OnCrystals(State& s, const wire::ClientFrame& f) {
    if (!roadwire::Sized(s, f, 0)) return {};
    wire::Writer w;
    // Nine zero bytes come before the first-charge flags, which follow in the order they are
    // stored.
    w.u8(0).u16(0).u8(0).u16(0).u8(0).u16(0);
    for (std::uint8_t bits : s.firstCharge) w.u8(bits);
    return {{14, 20, w.bytes()}};
}

// Gives no value for a request that is cut short or names no expansion row, and the judge turns
// that into no reply. In (14,14) a first byte of 0 is success and 1 a refusal, the reverse of
// (14,16).
std::optional<std::vector<ServerPeer::Reply>> StoreRoad::OnExpand(State& s, BagRoad::Bags* bags,
                                                                  const wire::ClientFrame& f) {
    wire::Reader r(f.payload);
    const std::uint16_t id = r.u16();
    const std::uint32_t price = static_cast<std::uint32_t>(r.i32());
    auto row = std::find_if(s.expansions.begin(), s.expansions.end(), [id](const auto& e) { return e.id == id; });
    if (r.failed() || row == s.expansions.end()) return std::nullopt;
    const ServerPeer::Reply refused{14, 14, wire::Writer().u8(1).u16(id).bytes()};
    // The request names the price the client showed. If the row's differs, the purchase is refused
    // instead of charged at a price the player did not see.
    if (r.remaining() != 0 || price != row->price) {
        roadwire::Fault(s, f, "buys product " + std::to_string(id) + " at " + std::to_string(price));
        return StoreRoad_cpp::Replies{refused};
    }
    if (row->bought >= row->most) {
        roadwire::Fault(s, f, "buys product " + std::to_string(id) + " past its limit");
        return StoreRoad_cpp::Replies{refused};
    }
    StoreRoad_cpp::Replies out;
    if (bags) {
        if (std::uint64_t{bags->freeGem} + bags->payGem < price) return StoreRoad_cpp::Replies{refused};
        const std::uint32_t free = std::min(bags->freeGem, price);
        bags->freeGem -= free;
        bags->payGem -= price - free;
        out.push_back(StoreRoad_cpp::Property32(6, bags->freeGem));
        out.push_back(StoreRoad_cpp::Property32(7, bags->payGem));
    }
    ++row->bought;
    // The maximum is the rest of the expansion's purchases at once: the expansion is then bought out too.
    const std::uint16_t base = StoreRoad_cpp::BaseOf(id);
    // Buying 16 sets the bought count of 2 to its most, so a later single step is refused as past
    // its limit.
    if (base != 0)
        for (store::Expansion& e : s.expansions)
            if (e.id == base) e.bought = e.most;
    // Keeps the id as it was bought: a maximum is noted as itself, not as its expansion.
    s.expanded.push_back(id);
    const std::uint16_t grown = base != 0 ? base : id;
    const std::uint8_t units = base != 0 ? StoreRoad_cpp::kMaxUnits : 1;
    // The friend list is no bag: its count changes with or without bags and travels in the (14,14)
    // reply itself.
    if (grown == StoreRoad_cpp::kFriendExpand) {
        s.friendExpands = base != 0 ? StoreRoad_cpp::kMaxFriendExpands : static_cast<std::uint8_t>(s.friendExpands + 1);
        out.push_back({14, 14, wire::Writer().u8(0).u16(id).u8(s.friendExpands).bytes()});
        return out;
    }
    if (bags) {
        const auto grow = [&](std::uint8_t& capacity, std::uint8_t kind) {
            // The size is a single byte: 240 + 20 would wrap to 4, so it stops at 255.
            capacity = static_cast<std::uint8_t>(std::min(255, capacity + units));
            out.push_back({5, 4, wire::Writer().u8(capacity).u8(kind).bytes()});
        };
        if (grown == StoreRoad_cpp::kCharExpand) grow(bags->characters.capacity, StoreRoad_cpp::kBagKindCharacter);
        if (grown == StoreRoad_cpp::kWeaponExpand) grow(bags->weapons.capacity, StoreRoad_cpp::kBagKindWeapon);
        if (grown == StoreRoad_cpp::kEquipExpand) grow(bags->armor.capacity, StoreRoad_cpp::kBagKindArmor);
    }
    // The last reply again, as the bag road's handler reads the outcome from it.
    out.push_back({14, 14, wire::Writer().u8(0).u16(id).bytes()});
    return out;
}

void StoreRoad::InstallProducts(ServerPeer& game, BagRoad* bags) {
    const std::shared_ptr<Shared> shared = shared_;
    // The ids are copied at this point, so an expansion added to the state later gets no product.
    std::vector<std::uint16_t> ids;
    {
        std::lock_guard lock(shared->mutex);
        for (const store::Expansion& e : shared->state.expansions) ids.push_back(e.id);
    }
    for (const std::uint16_t id : ids) {
        store::Product product;
        product.id = id;
        // Looks the row up at each call, so the bought count is current. If the row is gone, the
        // record holds the id alone.
        product.record = [shared, id] {
            std::lock_guard lock(shared->mutex);
            for (const store::Expansion& e : shared->state.expansions)
                if (e.id == id) return store::Record{e.id, e.price, 0, e.bought, e.most};
            return store::Record{id};
        };
        product.judge = [shared](const wire::ClientFrame& f, BagRoad::Bags* held) {
            std::lock_guard lock(shared->mutex);
            return OnExpand(shared->state, held, f).value_or(roadwire::Replies{});
        };
        products_->Register(std::move(product), true);
    }
    const std::shared_ptr<store::Products> products = products_;
    game.on(14, 13, [products](const wire::ClientFrame& f) { return products->States(f); });
    // Without a bag road the purchase is taken by the game peer itself, and no wallet is charged.
    if (!bags) {
        game.on(14, 14, [products](const wire::ClientFrame& f) { return products->Buy(f, nullptr); });
        return;
    }
    // The bag road holds the wallet and the bags, so the purchase is its message.
    bags->Handle(14, 14, [products, ids](BagRoad& road, BagRoad::Bags& held, const wire::ClientFrame& f) {
        roadwire::Replies out = products->Buy(f, &held);
        // The bag road's log notes the purchases that change a bag or the friend list.
        const std::uint16_t id =
            f.payload.size() >= 2 ? static_cast<std::uint16_t>(f.payload[0] | f.payload[1] << 8) : 0;
        // Products that are not this road's expansions are not noted here. Success is a final
        // message of main 14 whose first byte is 0.
        if (!out.empty() && std::find(ids.begin(), ids.end(), id) != ids.end())
            road.Note(f, out.back().main == 14 && out.back().payload.front() == 0, "product " + std::to_string(id));
        return out;
    });
}

// Registers the store without a wallet: with null bags, OnBuy and OnExchange grant what passes
// their checks and charge nothing.
void StoreRoad::Install(ServerPeer& game) {
    const std::shared_ptr<Shared> shared = shared_;
    game.on(14, 16, [shared](const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        return OnBuy(shared->state, nullptr, f);
    });
    game.on(14, 17, [shared](const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        return OnTimers(shared->state, f);
    });
    game.on(14, 19, [shared](const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        return OnExchangeTimes(shared->state, f);
    });
    game.on(14, 20, [shared](const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        return OnCrystals(shared->state, f);
    });
    game.on(14, 18, [shared](const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        return OnExchange(shared->state, nullptr, f);
    });
}

// The plain Install still provides the timers and the crystals, which need no bags. The purchase
// and the exchange then go to the bag road, which passes its own bags to the handlers.
void StoreRoad::Install(ServerPeer& game, BagRoad& bags) {
    Install(game);
    const std::shared_ptr<Shared> shared = shared_;
    bags.Handle(14, 16, [shared](BagRoad& road, BagRoad::Bags& held, const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        std::vector<ServerPeer::Reply> out = OnBuy(shared->state, &held, f);
        const bool bought =
            !out.empty() && out.back().sub == 16 && !out.back().payload.empty() && out.back().payload.front() == 1;
        std::string what = "a request cut short";
        // The text needs the id's two bytes, the low one first, and the count: the bytes 5, 1, 2
        // read as product 261 x2.
        if (f.payload.size() >= 3)
            what = "product " + std::to_string(f.payload[0] | f.payload[1] << 8) + " x" + std::to_string(f.payload[2]);
        road.Note(f, bought, what);
        return out;
    });
    bags.Handle(14, 18, [shared](BagRoad& road, BagRoad::Bags& held, const wire::ClientFrame& f) {
        std::lock_guard lock(shared->mutex);
        std::vector<ServerPeer::Reply> out = OnExchange(shared->state, &held, f);
        // A refused exchange is an (14,18) message too, so the first byte decides: 1 is done, 0
        // refused.
        const bool done =
            !out.empty() && out.back().sub == 18 && !out.back().payload.empty() && out.back().payload.front() == 1;
        std::string what = "a request cut short";
        if (f.payload.size() >= 3)
            what = "exchange " + std::to_string(f.payload[0] | f.payload[1] << 8) + " x" + std::to_string(f.payload[2]);
        road.Note(f, done, what);
        return out;
    });
}

}  // namespace peers
